// Renewing the helper program from its "_1" copy.
#include "HelperUpdate.h"

#include <gtest/gtest.h>

#include <utime.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each test works in a folder named after the process and the test, so runs side by side do not
// share files. Leftovers of the same name are removed before the start.
class HelperUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lobby_renew_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        program = dir / "Helper.exe";
        copy = dir / "Helper_1.exe";
    }
    void TearDown() override { fs::remove_all(dir); }

    static void Write(const fs::path& p, const std::string& s, time_t mtime) {
        std::ofstream(p, std::ios::binary) << s;
        // The time is set after the stream has closed, since writing would change it again. Fixed
        // times make the comparison independent of how fast the test runs.
        utimbuf t{mtime, mtime};
        ::utime(p.c_str(), &t);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir, program, copy;
};

// The copy is 3600 seconds newer, so it replaces the program. Contents and time come from the
// copy, but the permissions stay those of the old program. The copy remains for later, and the
// temporary file is gone.
TEST_F(HelperUpdate, NewerCopyReplacesTheProgramAndKeepsItsTime) {
    Write(program, "old", 1262304000);
    Write(copy, "new contents", 1262307600);
    fs::permissions(program, fs::perms::owner_all | fs::perms::group_read);
    EXPECT_EQ(RenewProgram(program, copy), RenewResult::Renewed);
    EXPECT_EQ(Read(program), "new contents");
    EXPECT_EQ(FileTimeText(program), FileTimeText(copy));
    EXPECT_EQ(fs::status(program).permissions(), fs::perms::owner_all | fs::perms::group_read);
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(dir / "Helper.exe.renew"));
}

// Both files must exist and the copy must be newer. A copy alone does not install a missing
// program.
TEST_F(HelperUpdate, NothingHappensForEqualTimesOrAMissingFile) {
    Write(program, "old", 1262304000);
    Write(copy, "new", 1262304000);
    EXPECT_EQ(RenewProgram(program, copy), RenewResult::NothingToDo);
    EXPECT_EQ(Read(program), "old");
    fs::remove(copy);
    EXPECT_EQ(RenewProgram(program, copy), RenewResult::NothingToDo);
    fs::remove(program);
    Write(copy, "new", 1262304000);
    EXPECT_EQ(RenewProgram(program, copy), RenewResult::NothingToDo);
    EXPECT_FALSE(fs::exists(program));
}

TEST_F(HelperUpdate, AFailedCopyLeavesTheProgramWhole) {
    Write(program, "old", 1262304000);
    Write(copy, "new", 1262307600);
    // The temporary name is taken by a folder, so the copy cannot be made.
    fs::create_directories(dir / "Helper.exe.renew" / "x");
    // The folder is not empty, so a plain remove cannot clear it out of the way either. The old
    // program is still whole because the new contents go to the temporary name first.
    EXPECT_EQ(RenewProgram(program, copy), RenewResult::Failed);
    EXPECT_EQ(Read(program), "old");
}

}  // namespace
