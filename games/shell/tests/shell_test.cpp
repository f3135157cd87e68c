/*
 * Checks the shell's start-up decisions: the run mode that ArcadeData.txt gives, whether marker
 * files put the game in a window, how the command line is built and stored, and the settings of
 * each game variant. The run-mode rules are tested first on plain vectors of lines, then through
 * real files in a temporary folder that the fixture makes before a test and removes after it.
 * Tests with a table of cases add the case to the failure text, so one wrong row can be found
 * while the remaining rows still run.
 */
#include "shell/Shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Six fillers put the two given texts on lines seven and eight, so a case shows just the pair that
// the Seat rule looks at.
std::vector<std::string> Seat(std::string line7, std::string line8) {
    return {"a", "b", "c", "d", "e", "f", std::move(line7), std::move(line8)};
}

class Folder : public ::testing::Test {
protected:
    // The process id and the test name together keep test programs running side by side, and the
    // tests within one program, out of each other's files.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("shell_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Binary mode keeps "\r\n" as written. The stream is a temporary, so the file is flushed and
    // closed before the next statement reads it.
    void Write(const std::string& name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }
    fs::path dir_;
};

}  // namespace

TEST(RunMode, SeatRule) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int runMode, seat;
    };
    // Mode 2 needs both a whole number after "Number=" and an eighth line that is exactly
    // "Seat=0". When only the eighth line fails, the mode is 3 but the number is still reported,
    // as with "Seat=1" giving 3 and 12. When the number fails, the seat is 0.
    const Case cases[] = {
        {"seat 0 marks the seat", Seat("Number=12", "Seat=0"), 2, 12},
        {"another seat", Seat("Number=12", "Seat=1"), 3, 12},
        {"trailing blank", Seat("Number=12", "Seat=0 "), 3, 12},
        {"letter case", Seat("Number=12", "seat=0"), 3, 12},
        {"leading blank", Seat("Number=12", " Seat=0"), 3, 12},
        {"negative number", Seat("Number=-4", "Seat=0"), 2, -4},
        {"number with blanks before", Seat("Number=  7", "Seat=0"), 2, 7},
        {"seventh line without a number", Seat("Number=x", "Seat=0"), 3, 0},
        {"seventh line too short", Seat("Number", "Seat=0"), 3, 0},
        {"number with text after", Seat("Number=7a", "Seat=0"), 3, 0},
        {"number too large", Seat("Number=99999999999", "Seat=0"), 3, 0},
        {"seven lines only", {"a", "b", "c", "d", "e", "f", "Number=1"}, 3, 0},
        {"empty file", {}, 3, 0},
        {"extra lines after", {"a", "b", "c", "d", "e", "f", "Number=3", "Seat=0", "more"}, 2, 3},
    };
    for (const auto& c : cases) {
        RunModeResult r = RunModeFromLines(c.lines, RunModeRule::Seat);
        EXPECT_EQ(r.runMode, c.runMode) << c.name;
        EXPECT_EQ(r.seatNumber, c.seat) << c.name;
    }
}

TEST(RunMode, OnlyShowRule) {
    struct Case {
        std::vector<std::string> lines;
        int runMode;
    };
    // The text may stand anywhere in any line, but its letter case and blanks must match. Seat
    // lines have no effect under this rule.
    const Case cases[] = {
        {{"OnlyShow=1"}, 2},
        {{"x", "Mode OnlyShow=1 here"}, 2},
        {{"OnlyShow=0", "Seat=0"}, 3},
        {{"onlyshow=1"}, 3},
        {{"OnlyShow= 1"}, 3},
        {{}, 3},
        {Seat("Number=1", "Seat=0"), 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunModeFromLines(c.lines, RunModeRule::OnlyShow).runMode, c.runMode)
            << (c.lines.empty() ? "" : c.lines.back());
}

TEST_F(Folder, RunModeFromTheFile) {
    const std::string seat0 = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nNumber=5\r\nSeat=0\r\n";
    // No command line: 1, even with the file there.
    Write("ArcadeData.txt", seat0);
    EXPECT_EQ(ReadRunMode(dir_, "", RunModeRule::Seat).runMode, 1);
    EXPECT_EQ(ReadRunMode(dir_, nullptr, RunModeRule::OnlyShow).runMode, 1);
    // Lines are compared without their CR.
    RunModeResult r = ReadRunMode(dir_, " a b c 1 19 ", RunModeRule::Seat);
    EXPECT_EQ(r.runMode, 2);
    EXPECT_EQ(r.seatNumber, 5);
    Write("ArcadeData.txt", "x\r\nOnlyShow=1\r\n");
    EXPECT_EQ(ReadRunMode(dir_, " a ", RunModeRule::OnlyShow).runMode, 2);
    // The same two-line file gives 3 here, since the Seat rule needs eight lines.
    EXPECT_EQ(ReadRunMode(dir_, " a ", RunModeRule::Seat).runMode, 3);
    fs::remove(dir_ / "ArcadeData.txt");
    // With a command line but no file the result is 0, which keeps a missing file apart from one
    // that does not match (3).
    EXPECT_EQ(ReadRunMode(dir_, " a ", RunModeRule::Seat).runMode, 0);
}

TEST_F(Folder, MarkerFilesChooseTheWindow) {
    struct Case {
        bool windowMode, debugMode, debugCounts;
        bool windowed;
    };
    // WindowMode.txt is enough by itself; DebugMode.txt counts only while debugCounts is true, so
    // {false, true, false} stays out of a window.
    const Case cases[] = {
        {false, false, true, false}, {true, false, true, true},  {false, true, true, true},
        {true, true, true, true},    {false, true, false, false}, {true, false, false, true},
    };
    for (const auto& c : cases) {
        // The folder lasts for the whole test, so markers from the row before have to go first.
        // Removing a file that is not there is no error.
        fs::remove(dir_ / "WindowMode.txt");
        fs::remove(dir_ / "DebugMode.txt");
        if (c.windowMode) Write("WindowMode.txt", "");
        if (c.debugMode) Write("DebugMode.txt", "");
        EXPECT_EQ(RunsInWindow(dir_, c.debugCounts), c.windowed)
            << c.windowMode << c.debugMode << c.debugCounts;
    }
}

TEST(CommandLine, BufferTakesAtMost119Characters) {
    ASSERT_TRUE(SetCommandLine(" user pass 127.0.0.1 4601 19 "));
    EXPECT_STREQ(CommandLine, " user pass 127.0.0.1 4601 19 ");
    EXPECT_TRUE(SetCommandLine(std::string(119, 'x')));
    EXPECT_EQ(std::string(CommandLine).size(), 119u);
    EXPECT_FALSE(SetCommandLine(std::string(120, 'x')));
    // A refused text leaves the buffer empty; the 119 characters stored before it do not survive.
    EXPECT_STREQ(CommandLine, "");
    EXPECT_FALSE(SetCommandLine(std::string(500, 'x')));
}

TEST(CommandLine, ArgumentsWhenStartedByHand) {
    char prog[] = "Game019.exe", a[] = "user", b[] = "pass", c[] = "127.0.0.1", d[] = "4601", e[] = "19";
    char* argv[] = {prog, a, b, c, d, e, nullptr};
    EXPECT_EQ(GameCommandLineText(6, argv), " user pass 127.0.0.1 4601 19 ");
    // The program name alone gives an empty text, which ReadRunMode answers with mode 1.
    EXPECT_EQ(GameCommandLineText(1, argv), "");
}

TEST(Variants, NineProgramsAsTheTableSays) {
    EXPECT_EQ(GameVariants().size(), 9u);
    struct Case {
        int game;
        bool title, errorBox, debugMode;
        RunModeRule rule;
        bool cursor, refusesResize;
        MoneySlot slot;
    };
    const Case cases[] = {
        {19, true, true, true, RunModeRule::Seat, true, true, MoneySlot::Forward},
        {23, true, false, true, RunModeRule::OnlyShow, false, true, MoneySlot::Empty},
        {18, true, true, false, RunModeRule::Seat, true, false, MoneySlot::Forward},
        {16, false, false, true, RunModeRule::Seat, true, false, MoneySlot::Forward},
        {10, true, false, true, RunModeRule::Seat, true, false, MoneySlot::Forward},
        {20, true, true, true, RunModeRule::Seat, true, true, MoneySlot::Forward},
        {3, true, false, true, RunModeRule::OnlyShow, false, true, MoneySlot::Forward},
        {4, true, false, false, RunModeRule::OnlyShow, true, true, MoneySlot::LibraryBody},
        {6, false, false, false, RunModeRule::OnlyShow, true, true, MoneySlot::LibraryBody},
    };
    for (const auto& c : cases) {
        const GameVariant& v = Variant(c.game);
        EXPECT_EQ(v.title, c.title) << c.game;
        EXPECT_EQ(v.errorBoxAtStart, c.errorBox) << c.game;
        EXPECT_EQ(v.debugModeMarker, c.debugMode) << c.game;
        EXPECT_EQ(v.rule, c.rule) << c.game;
        EXPECT_EQ(v.cursorOffScreen, c.cursor) << c.game;
        EXPECT_EQ(v.refusesResize, c.refusesResize) << c.game;
        EXPECT_EQ(v.moneySlot, c.slot) << c.game;
        EXPECT_EQ(v.snapOnF1, c.game != 19) << c.game;
    }
    // An unlisted game number throws, so no default variant is ever handed out for it.
    EXPECT_THROW(Variant(5), std::out_of_range);
}
