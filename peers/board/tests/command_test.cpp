/*
 * Runs the board commands in process against a real board file and checks the exit code, the
 * printed text and the board's state. The fixture gives each test its own newly opened board. One
 * test carries state from command to command, the other expects rejected commands to leave no
 * trace.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "BoardCommand.h"

namespace {

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time off each other's file.
        path_ = std::filesystem::temp_directory_path() / ("board-cmd-" + std::to_string(getpid()));
        // A file left by an earlier run would bring its old state along.
        std::filesystem::remove(path_);
        board_ = ac::Board::Open(path_);
        ASSERT_NE(board_, nullptr);
    }
    void TearDown() override {
        // The board is let go before its file is removed.
        board_.reset();
        std::filesystem::remove(path_);
    }
    int Run(std::vector<std::string> args) {
        // Cleared first, so out_ holds the output of the latest command only.
        out_.str("");
        return boardtool::Run(*board_, args, out_);
    }
    std::filesystem::path path_;
    std::unique_ptr<ac::Board> board_;
    std::ostringstream out_;
};

TEST_F(CommandTest, CommandsChangeTheBoard) {
    EXPECT_EQ(Run({"coin", "3"}), 0);
    EXPECT_EQ(Run({"coin"}), 0);
    EXPECT_EQ(board_->View().coinsInserted, 4u);
    EXPECT_EQ(Run({"press"}), 0);
    EXPECT_EQ(board_->View().down[2], 0x20);
    EXPECT_EQ(Run({"press", "a", "0x81"}), 0);
    EXPECT_EQ(board_->View().down[0], 0x81);
    EXPECT_EQ(Run({"release", "C"}), 0);
    EXPECT_EQ(board_->View().down[2], 0);
    EXPECT_EQ(Run({"hopper", "jam-after", "2"}), 0);
    EXPECT_EQ(board_->View().jamAfter, 2);
    EXPECT_EQ(Run({"hopper", "jam"}), 0);
    EXPECT_EQ(board_->View().hopper, ac::HopperMode::Jammed);
    EXPECT_EQ(Run({"paid"}), 0);
    // Four coins in and one paid out make five events. The button and hopper commands queue none.
    EXPECT_EQ(board_->View().queued, 5);
    EXPECT_EQ(Run({"show"}), 0);
    EXPECT_NE(out_.str().find("coins inserted 4, paid 1, events queued 5"), std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find("A=81"), std::string::npos) << out_.str();
    EXPECT_EQ(Run({"reset"}), 0);
    EXPECT_EQ(board_->View().queued, 0);
}

TEST_F(CommandTest, BadCommandsChangeNothing) {
    // Covers missing and surplus arguments, values just outside their range, such as 256 for the
    // bits, and unknown words.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"coin", "0"},
        {"coin", "x"},
        {"coin", "2", "3"},
        {"press", "G"},
        {"press", "C", "0"},
        {"press", "C", "256"},
        {"hopper"},
        {"hopper", "jam-after", "-1"},
        {"hopper", "melt"},
        {"speed", "0"},
        {"dance"},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(Run(args), 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(out_.str().find("usage: board"), std::string::npos);
    }
    // Checked once after all of them, so a change made by any command and not undone would show.
    const ac::BoardView v = board_->View();
    EXPECT_EQ(v.coinsInserted, 0u);
    EXPECT_EQ(v.hopper, ac::HopperMode::Pay);
    for (uint8_t b : v.down) EXPECT_EQ(b, 0);
}

}  // namespace
