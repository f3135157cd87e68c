/*
 * Exercises the simulated board through its public methods, on a fresh board file for each test.
 * The fixture opens the file before a test and deletes it afterwards, and its helpers run the
 * hopper motor and drain the event queue. The tests act as both sides at once, making inputs
 * through the control calls and observing them through the driver calls or View.
 */
#include "ac/Board.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes running in parallel off each other's
        // file.
        path_ = std::filesystem::temp_directory_path() /
                ("ac-board-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A file left by a crashed run with the same id would bring old state along.
        std::filesystem::remove(path_);
        board_ = ac::Board::Open(path_);
        ASSERT_NE(board_, nullptr);
    }
    void TearDown() override {
        board_.reset();
        std::filesystem::remove(path_);
    }
    // One turn is motor on, then off; the board counts the run at the off write.
    void RunMotor(int times) {
        for (int i = 0; i < times; ++i) {
            board_->WritePort(ac::kPortHopper, ac::kHopperMotorBit);
            board_->WritePort(ac::kPortHopper, 0);
        }
    }
    // Empties the queue and counts the paid coins; other events are dropped on the way.
    int TakePaid() {
        int paid = 0;
        ac::BoardEvent e{};
        while (board_->TakeEvent(&e))
            paid += (e.type == ac::kEventCoin && (e.data & ac::kDataCoinPaid)) ? 1 : 0;
        return paid;
    }
    std::filesystem::path path_;
    std::unique_ptr<ac::Board> board_;
};

TEST_F(BoardTest, SecondHandleSeesTheSameBoard) {
    board_->InsertCoins(3);
    // A second open of a valid file must keep its state, so the three coins are still queued.
    auto other = ac::Board::Open(path_);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->QueuedEvents(), 3);
    ac::BoardEvent e{};
    ASSERT_TRUE(other->TakeEvent(&e));
    EXPECT_EQ(e.type, ac::kEventCoin);
    EXPECT_EQ(e.data, ac::kDataCoinAccepted);
    EXPECT_EQ(board_->QueuedEvents(), 2);
    EXPECT_EQ(board_->View().coinsInserted, 3u);
}

TEST_F(BoardTest, HopperPaysPerMotorRunsAndJams) {
    struct Case {
        int runsPerCoin;
        int jamAfter;
        int motorRuns;
        int paid;
        ac::HopperMode after;
    };
    // For {1, 2, 10, 2}, runs 1 and 2 pay, run 3 jams the hopper and the other seven pay nothing.
    // For {3, -1, 2, 0}, two runs fall short of the three a coin needs.
    const Case cases[] = {
        {3, -1, 9, 3, ac::HopperMode::Pay},    {1, -1, 4, 4, ac::HopperMode::Pay},
        {1, 2, 10, 2, ac::HopperMode::Jammed}, {2, 0, 10, 0, ac::HopperMode::Jammed},
        {3, -1, 2, 0, ac::HopperMode::Pay},
    };
    for (const Case& c : cases) {
        // Resets counters, queue and hopper, so no case inherits a jam from the one before.
        board_->Reset();
        board_->SetRunsPerCoin(c.runsPerCoin);
        board_->SetHopper(ac::HopperMode::Pay, c.jamAfter);
        RunMotor(c.motorRuns);
        EXPECT_EQ(TakePaid(), c.paid) << c.runsPerCoin << " " << c.jamAfter << " " << c.motorRuns;
        EXPECT_EQ(board_->View().hopper, c.after);
    }
}

TEST_F(BoardTest, MotorOffWithoutRunPaysNothingAndJammedHopperStays) {
    board_->SetRunsPerCoin(1);
    // The motor bit was never on, so there is no falling edge and no run.
    board_->WritePort(ac::kPortHopper, 0);
    board_->WritePort(ac::kPortHopper, 0);
    EXPECT_EQ(TakePaid(), 0);
    board_->SetHopper(ac::HopperMode::Jammed);
    RunMotor(5);
    EXPECT_EQ(TakePaid(), 0);
    // A jammed hopper still counts motor runs.
    EXPECT_EQ(board_->View().motorRuns, 5u);
}

TEST_F(BoardTest, ButtonsAndPressedEdges) {
    uint8_t down[6]{}, pressed[6]{};
    board_->SetButton(2, 0x20, true);
    board_->ReadDown(down);
    board_->TakePressed(pressed);
    EXPECT_EQ(down[2], 0x20);
    EXPECT_EQ(pressed[2], 0x20);
    board_->TakePressed(pressed);
    EXPECT_EQ(pressed[2], 0);  // an edge is reported once
    board_->SetButton(2, 0x20, false);
    board_->ReadDown(down);
    EXPECT_EQ(down[2], 0);
    board_->SetButton(6, 0xFF, true);  // no such port
    board_->SetButton(-1, 0xFF, true);
    board_->ReadDown(down);
    for (uint8_t b : down) EXPECT_EQ(b, 0);
}

TEST_F(BoardTest, OutputsAndMeterPulses) {
    board_->WritePort(ac::kPortMeters, 0x03);
    board_->WritePort(ac::kPortMeters, 0x03);  // held, not a new pulse
    board_->WritePort(ac::kPortMeters, 0x00);
    // Bit 1 rises a second time here, while bit 0 rose only in the first write, hence the counts
    // of 2 and 1.
    board_->WritePort(ac::kPortMeters, 0x02);
    board_->WritePort(ac::kPortLampsHigh, 0x81);
    board_->WritePort(68, 0xFF);  // not an output
    const ac::BoardView v = board_->View();
    EXPECT_EQ(v.meterPulses[0], 1u);
    EXPECT_EQ(v.meterPulses[1], 2u);
    EXPECT_EQ(board_->ReadPort(ac::kPortLampsHigh), 0x81);
    EXPECT_EQ(board_->ReadPort(68), 0);
    EXPECT_EQ(board_->ReadPort(ac::kPortHopperSensor) & 0x08, 0x08);
}

TEST_F(BoardTest, FullQueueRefusesCoinsInsteadOfLosingThem) {
    const int accepted = board_->InsertCoins(1000);
    EXPECT_LT(accepted, 1000);
    // Coins that did not fit must show up neither in the queue nor in the counter.
    EXPECT_EQ(board_->QueuedEvents(), accepted);
    EXPECT_EQ(board_->View().coinsInserted, static_cast<uint32_t>(accepted));
    EXPECT_FALSE(board_->InjectPaidCoin());
}

TEST_F(BoardTest, RefusesAFileOfTheWrongKind) {
    std::string error;
    // A directory cannot be opened for writing, so Open fails and fills in the reason.
    EXPECT_EQ(ac::Board::Open(std::filesystem::temp_directory_path(), &error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
