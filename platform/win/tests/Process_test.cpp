/*
 * Starts real shell programs and judges them by what they leave behind: an exit code, a text file
 * in a temporary folder, or an entry in the environment. The tests that use a folder make their
 * own TempDir, pass it to the child as working folder, and read the child's output file only once
 * the child has ended or its output line is complete. The pipe and environment tests change this
 * process's own environment, so the order of calls inside them matters.
 */
#include "win/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "win/Paths.h"

namespace {

namespace fs = std::filesystem;

// A folder that lives as long as the object. The process id keeps parallel runs apart and the
// clock ticks keep apart the folders of one run.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("winproc_" + std::to_string(::getpid()) + "_" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    // A file that does not exist reads as an empty string, which lets a caller poll for output
    // that is still to come.
    std::string Read(const std::string& name) const {
        std::ifstream in(path / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST(Process, RunsInTheWorkingFolderWithExtraEnvironment) {
    TempDir dir;
    std::string error;
    // With "-c", the word after the script becomes $0, so "sh" fills that place and "arg one" is
    // $1. The blanks in "x y" and "arg one" would show if a value were split on its way to the
    // child.
    auto child = win::StartProcess(
        "/bin/sh", {"-c", "pwd > out.txt; echo \"$GAME_X|$1\" >> out.txt; exit 7", "sh", "arg one"},
        dir.path, {{"GAME_X", "x y"}}, std::nullopt, &error);
    ASSERT_TRUE(child) << error;
    EXPECT_GT(child->pid(), 0);
    EXPECT_EQ(child->Wait(), 7);
    // Wait has already collected the child, so this and the exit code must come from a remembered
    // result, not from asking the system again.
    EXPECT_FALSE(child->Running());
    EXPECT_EQ(child->ExitCode(), 7);
    // The shell's pwd can print the folder with symbolic links resolved, hence canonical on this
    // side.
    EXPECT_EQ(dir.Read("out.txt"), fs::canonical(dir.path).string() + "\nx y|arg one\n");
}

TEST(Process, RunningDoesNotBlock) {
    TempDir dir;
    // exec puts sleep in the shell's place under the same pid, so Kill ends the sleeper itself and
    // leaves no orphan.
    auto child = win::StartProcess("/bin/sh", {"-c", "exec sleep 30"}, dir.path);
    ASSERT_TRUE(child);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(child->Running());
    // -1 stands for "no exit code yet".
    EXPECT_EQ(child->ExitCode(), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
    child->Kill();
    // Death by a signal is told as 128 plus its number, as shells do: 128 + 9 = 137 for SIGKILL.
    EXPECT_EQ(child->Wait(), 128 + SIGKILL);
}

TEST(Process, HandsDataOverThroughAPipeNotTheArguments) {
    TempDir dir;
    const std::string line = " player secret 127.0.0.1 5000 19 ";
    // The child learns the descriptor's number from HANDOVER_FD. cat ends only at end of file, so
    // a write end left open anywhere would make Wait hang.
    auto child = win::StartProcess("/bin/sh", {"-c", "cat <&$HANDOVER_FD > got.txt"}, dir.path, {},
                                   win::PipeHandOver{"HANDOVER_FD", line});
    ASSERT_TRUE(child);
    EXPECT_EQ(child->Wait(), 0);
    EXPECT_EQ(dir.Read("got.txt"), line);
}

TEST(Process, LineFieldsCarryBlanksAndComeBackWhole) {
    struct Case {
        std::string field, encoded;
    };
    // The percent sign must be escaped too: a field "%41" left as it is would decode to "A".
    const Case cases[] = {
        {"demo123", "demo123"},
        {"pass word", "pass%20word"},
        {"100%", "100%25"},
        {" \t\n", "%20%09%0A"},
        {std::string("a\0b", 3), "a%00b"},
        {"\x7F", "%7F"},
        {"\xB1\x4B\xBD\x58", "\xB1\x4B\xBD\x58"},  // Big5 stays as it is
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win::EncodeLineField(c.field), c.encoded) << c.field;
        EXPECT_EQ(win::DecodeLineField(c.encoded), c.field) << c.encoded;
        EXPECT_EQ(win::EncodeLineField(c.field).find(' '), std::string::npos);
    }
    // What a person may type by hand: a '%' without two hex digits stays.
    for (const char* kept : {"%", "50%", "%4", "%G1", "a%%"})
        EXPECT_EQ(win::DecodeLineField(kept), kept);
    // Hex digits count in either case: 0x41 is "A" and 0x4a is "J".
    EXPECT_EQ(win::DecodeLineField("%41%4a"), "AJ");
}

TEST(Process, ReadHandOverInThisProcess) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Three bytes fit in the pipe's buffer, so the write returns without a reader. The write end
    // is closed next, which gives the reader its end of file.
    ASSERT_EQ(::write(fds[1], "abc", 3), 3);
    ::close(fds[1]);
    ::setenv("TEST_HANDOVER", std::to_string(fds[0]).c_str(), 1);
    EXPECT_EQ(win::ReadHandOver("TEST_HANDOVER"), "abc");
    EXPECT_EQ(std::getenv("TEST_HANDOVER"), nullptr) << "entry removed";
    // The first read removed the entry, so a second finds nothing to read.
    EXPECT_EQ(win::ReadHandOver("TEST_HANDOVER"), std::nullopt);
    ::setenv("TEST_HANDOVER", "not a number", 1);
    EXPECT_EQ(win::ReadHandOver("TEST_HANDOVER"), std::nullopt);
}

TEST(Process, FailuresAreReportedAtStart) {
    TempDir dir;
    struct Case {
        fs::path program, folder;
    };
    const Case cases[] = {
        {dir.path / "missing.exe", dir.path},
        {"/bin/sh", dir.path / "no-such-folder"},
        {dir.path, dir.path},  // a folder is not a program
    };
    for (const Case& c : cases) {
        std::string error;
        // A failed start shows in the parent as a null result with a message, not as a child that
        // exits with an error code.
        EXPECT_EQ(win::StartProcess(c.program, {}, c.folder, {}, std::nullopt, &error), nullptr)
            << c.program;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Paths, ProgramFolderHoldsThisTest) {
    EXPECT_EQ(win::ProgramPath().filename(), "platform_win_Process_test");
    EXPECT_EQ(win::ProgramFolder(), win::ProgramPath().parent_path());
    EXPECT_TRUE(fs::is_directory(win::ProgramFolder()));
}

}  // namespace

namespace {

TEST(Process, StartDetachedRunsInItsFolderAndIsNotOurChild) {
    TempDir dir;
    const fs::path prog = dir.path / "prog.sh";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is started.
    std::ofstream(prog) << "#!/bin/sh\necho \"$PWD|$0|$#|$PPID\" > out.txt\n";
    fs::permissions(prog, fs::perms::owner_all);
    std::string error;
    ASSERT_TRUE(win::StartDetached(prog, dir.path, &error)) << error;
    // There is no child object to wait on, so the file is polled for about two seconds. The loop
    // looks for the line's end because the shell creates the file before it writes to it.
    for (int i = 0; i < 200 && dir.Read("out.txt").find('\n') == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string out = dir.Read("out.txt");
    const std::string where = fs::canonical(dir.path).string() + "|" + prog.string() + "|0|";
    ASSERT_EQ(out.substr(0, where.size()), where) << out;
    // What remains of the line is the parent's pid, which must not be ours.
    EXPECT_NE(out.substr(where.size()), std::to_string(::getpid()) + "\n");
    // Nothing is left for us to reap.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);

    struct Case {
        const char* what;
        fs::path program;
    } refused[] = {
        {"relative", "prog.sh"},
        {"missing", dir.path / "none.sh"},
        {"not executable", dir.path / "out.txt"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(win::StartDetached(c.program, dir.path, &error)) << c.what;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Process, WindowsDirectoryFollowsTheEnvironment) {
    ::setenv("CASINO_WINDOWS_DIR", "/tmp/win", 1);
    EXPECT_EQ(win::WindowsDirectory(), "/tmp/win");
    ::unsetenv("CASINO_WINDOWS_DIR");
    // The variable is looked up on each call: removing it brings back the default at once.
    EXPECT_EQ(win::WindowsDirectory(), "/etc");
}

}  // namespace
