// The launcher starts the stand-in game as a real child process: what the
// game receives, where it runs, what the process list shows, and the lobby
// coming back when the game ends.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "FakeGameRecord.h"
#include "Launch.h"
#include "LaunchFakeHost.h"
#include "LaunchProcess.h"
#include "support/Files.h"
#include "support/Wait.h"

namespace {

namespace fs = std::filesystem;
using Events = std::vector<std::string>;

// The fake host, but games really start.
class ProcessHost : public LaunchFakeHost {
public:
    // The event is logged before the start is attempted, so a start that fails still leaves its
    // "start" entry in events.
    std::unique_ptr<GameProcess> StartGame(const fs::path& program, const fs::path& folder,
                                           const std::string& commandLine,
                                           std::string& error) override {
        events.push_back("start " + program.filename().string());
        return StartGameProcess(program, folder, commandLine, error);
    }
};

using support::ReadAll;

// Polls for something another process does; the bound only ends a broken run.
template <class F>
bool WaitFor(F done) {
    return support::Soon(done);
}

struct LaunchGame : testing::Test {
    void SetUp() override {
        host.Install(19);
        fs::copy_file(FAKEGAME_PATH, host.install / "Game019.exe",
                      fs::copy_options::overwrite_existing);
        // The name does not depend on the game number, so whichever game a test starts is looked
        // for in this one place.
        record = host.install / kFakeGameRecord;
    }
    // The game must be gone before the install folder is removed.
    void TearDown() override {
        // An empty file is enough as the signal, and the temporary stream closes it before the
        // polling starts. Tests that started no game write it too; for them the wait ends at once.
        std::ofstream(host.install / kFakeGameQuit) << "";
        EXPECT_TRUE(WaitFor([&] { return !launcher.IsGameRunning(); }));
    }

    // The launcher is built from the host, so the host has to be declared first; it is then also
    // destroyed last.
    ProcessHost host;
    cGameLauncher launcher{host};
    fs::path record;
};

TEST_F(LaunchGame, GameReceivesItsLineAndTheLobbyComesBack) {
    launcher.RequestGame(19, 0, 0, 0);
    ASSERT_EQ(host.sent.size(), 1u);
    // The server's answer is built by hand here, so the test drives both halves of the start: the
    // request that goes out and the payload that comes back.
    const auto payload = StartGamePayload(19, "gs1.example", 7100, 2500);
    launcher.StartGameProgram(*ReadGameStart(payload));
    ASSERT_TRUE(launcher.IsGameRunning());
    // The child runs on its own time, so a running game does not yet mean that there is a record
    // to read.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(record); }));

    auto got = ReadFakeGameRecord(record);
    // The name and password come from the host's user, the address and port from the payload, and
    // 19 is the game number. The blanks at both ends belong to the line.
    EXPECT_EQ(got["handover"], " alice pw1 gs1.example 7100 19 ");
    EXPECT_EQ(got["argc"], "1");  // nothing but the program's name
    // The child reports a resolved working folder, so the expected path is resolved too; a
    // temporary folder reached through a symbolic link would otherwise differ.
    EXPECT_EQ(fs::path(got["cwd"]), fs::canonical(host.install));
    EXPECT_EQ(got["windowmode"], "1");  // a one-seat machine in lobby kind 0
    EXPECT_EQ(got["envleft"], "0");
    // The last value of the payload replaces the user's credit as part of the start.
    EXPECT_EQ(host.user.credit, 2500);

    // State 3 puts the lobby out of the way while the game keeps running.
    launcher.OnOwnPlayerState(OwnEntry(3));
    EXPECT_EQ(host.Only({"minimise", "restore"}), (Events{"minimise"}));
    ASSERT_TRUE(launcher.IsGameRunning());

    // State 0 only arms the watch. As long as the child lives, checking it must not restore the
    // lobby, which the empty event list shows.
    launcher.OnOwnPlayerState(OwnEntry(0));
    EXPECT_TRUE(launcher.WatchArmed());
    launcher.CheckGameEnded();
    EXPECT_EQ(host.Only({"restore"}), Events{});

    std::ofstream(host.install / kFakeGameQuit) << "";
    // The check is called inside the poll because it is what notices the end of the child and
    // disarms the watch; waiting alone would change nothing.
    ASSERT_TRUE(WaitFor([&] {
        launcher.CheckGameEnded();
        return !launcher.WatchArmed();
    }));
    EXPECT_EQ(host.Only({"minimise", "restore"}), (Events{"minimise", "restore"}));
}

TEST_F(LaunchGame, PasswordIsNotInTheProcessList) {
    host.user.password = "s3cret-pw";
    launcher.RequestGame(19, 0, 0, 0);
    launcher.StartGameProgram(*ReadGameStart(StartGamePayload(19, "gs1.example", 7100, 0)));
    ASSERT_TRUE(launcher.IsGameRunning());
    ASSERT_TRUE(WaitFor([&] { return fs::exists(record); }));
    // The child is the one process running this test's Game019.exe.
    bool seen = false;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        // Many entries of /proc are not processes, and others may vanish or refuse access. With an
        // error code these are skipped instead of throwing.
        std::error_code ec;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", ec);
        // The folder is compared as well as the name, so a Game019.exe from another install
        // running at the same time is not taken for this one.
        if (ec || exe.filename() != "Game019.exe" ||
            exe.parent_path() != fs::canonical(host.install))
            continue;
        seen = true;
        EXPECT_EQ(ReadAll(entry.path() / "cmdline").find("s3cret-pw"), std::string::npos);
        EXPECT_EQ(ReadAll(entry.path() / "environ").find("s3cret-pw"), std::string::npos);
    }
    // Without this the test would pass with no process examined at all.
    EXPECT_TRUE(seen);
    // The password did reach the game, so its absence above is not because it was never handed
    // over.
    EXPECT_EQ(ReadFakeGameRecord(record)["handover"], " alice s3cret-pw gs1.example 7100 19 ");
}

TEST_F(LaunchGame, APasswordWithABlankKeepsTheLineAtFiveFields) {
    host.user.password = "two words%";
    launcher.RequestGame(19, 0, 0, 0);
    launcher.StartGameProgram(*ReadGameStart(StartGamePayload(19, "gs1.example", 7100, 0)));
    ASSERT_TRUE(launcher.IsGameRunning());
    ASSERT_TRUE(WaitFor([&] { return fs::exists(record); }));
    const std::string line = ReadFakeGameRecord(record)["handover"];
    // The blank becomes %20 and the percent sign %25. Left as it was, the password would split in
    // two and the line would have six fields.
    EXPECT_EQ(line, " alice two%20words%25 gs1.example 7100 19 ");
    std::istringstream fields(line);
    std::vector<std::string> tokens;
    for (std::string t; fields >> t;) tokens.push_back(t);
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(win::DecodeLineField(tokens[1]), "two words%");
}

TEST_F(LaunchGame, WindowModeFileFollowsTheGame) {
    // The record path was set for the first install, so this relies on the second one using the
    // same folder.
    host.Install(16);
    fs::copy_file(FAKEGAME_PATH, host.install / "Game016.exe",
                  fs::copy_options::overwrite_existing);
    launcher.RequestGame(16, 0, 0, 0);
    launcher.StartGameProgram(*ReadGameStart(StartGamePayload(16, "10.1.2.3", 7200, 0)));
    ASSERT_TRUE(WaitFor([&] { return fs::exists(record); }));
    auto got = ReadFakeGameRecord(record);
    EXPECT_EQ(got["windowmode"], "0");  // an open room runs full screen in lobby kind 0
    EXPECT_EQ(got["handover"], " alice pw1 10.1.2.3 7200 16 ");
}

TEST_F(LaunchGame, ProgramThatCannotStartBringsTheLobbyBack) {
    // With every execute bit gone the start fails, even for a privileged user.
    fs::permissions(host.install / "Game019.exe", fs::perms::owner_read, fs::perm_options::replace);
    // A display other than 1024x768 makes the return to that mode show up as an event.
    host.display = {640, 480, 60};
    launcher.RequestGame(19, 0, 0, 0);
    launcher.StartGameProgram(*ReadGameStart(StartGamePayload(19, "gs1.example", 7100, 0)));
    // The expected order is that of the events, not of the filter: the display is set back before
    // the lobby is restored.
    EXPECT_EQ(host.Only({"error", "restore", "display"}),
              (Events{"error Game019.exeT1", "display 1024x768", "restore"}));
    EXPECT_FALSE(host.flags & kLaunchJoinPending);
    EXPECT_FALSE(launcher.IsGameRunning());
    EXPECT_FALSE(fs::exists(record));
}

TEST_F(LaunchGame, ProgramsStartOnlyByTheirFullPath) {
    // Even with the program in the current folder and on PATH, a bare name is refused.
    const fs::path here = fs::current_path();
    fs::current_path(host.install);
    // The value is copied, since the pointer from getenv may not survive the setenv that follows.
    const std::string path = ::getenv("PATH") ? ::getenv("PATH") : "";
    ::setenv("PATH", host.install.c_str(), 1);
    std::string error;
    auto process = StartGameProcess("Game019.exe", host.install, " a b c 1 2 ", error);
    ::setenv("PATH", path.c_str(), 1);
    // Folder and PATH belong to the whole test process, so both are put back before anything is
    // checked.
    fs::current_path(here);
    EXPECT_FALSE(process);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(record));
}

}  // namespace
