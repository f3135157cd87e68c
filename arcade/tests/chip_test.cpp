/*
 * Tests the chip against a fake board, mostly by driving passes by hand so that tick counts are
 * exact. The ChipTest fixture gives a test its own folder, a fixed clock and a chip started
 * without a thread; Event queues board events and Tick makes the chip read them. Counters, port
 * values and log files are then compared with numbers worked out from those passes. The last two
 * tests start the real polling thread and check that Release ends it, once from outside and once
 * from a callback.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "MorvantaAC.h"
#include "support/FakeBoard.h"
#include "support/LogLines.h"

namespace {

using namespace arcadetest;

sArcadeTime FixedTime() {
    return {2026, 12, 19, 4, 5, 6, 78};
}

class Chip : public cArcadeChip {
public:
    ~Chip() override { Release(); }
    void TimeInterrup() override { ++ticks; }
    void PayoutOver(int result) override { results.push_back(result); }
    // Atomic because a test reads it while the polling thread counts; results is only checked by
    // tests that tick by hand.
    std::atomic<int> ticks{0};
    std::vector<int> results;
};

class ChipTest : public ::testing::Test {
protected:
    void SetUp() override {
        gBoard = &board_;
        SetArcadeClock(&FixedTime);
        // The process id and test name keep parallel runs apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("arcade-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        ASSERT_TRUE(chip_.InitialWith(kDriver, false));
    }
    void TearDown() override {
        // Released while the folder is still current and the board is set; the destructor of chip_
        // then finds nothing left to do.
        chip_.Release();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(folder_);
        SetArcadeClock(nullptr);
        gBoard = nullptr;
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) chip_.TimerInterval();
    }
    void Event(unsigned char data, int n = 1) {
        for (int i = 0; i < n; ++i) board_.events.push_back({4, data});
    }
    std::string LogFile() const {
        std::ifstream in(folder_ / "log.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    FakeBoard board_;
    Chip chip_;
    std::filesystem::path folder_, old_;
};

TEST_F(ChipTest, InitialOpensTheDeviceAndClearsTheOutputs) {
    EXPECT_EQ(board_.opens, 1);
    EXPECT_EQ(board_.lastOpenValue, 0x301F);
    const std::vector<std::pair<int, int>> cleared = {{70, 0}, {71, 0}, {72, 0}, {73, 0}};
    EXPECT_EQ(board_.writes, cleared);
    EXPECT_EQ(chip_.GetHopperState(), 0);
    EXPECT_FALSE(chip_.InitialWith(kDriver, false)) << "a second start is refused";
    sArcadeDriver partial = kDriver;
    partial.CloseArcadeInterruptBuffer = nullptr;
    Chip other;
    EXPECT_FALSE(other.InitialWith(partial, false)) << "a missing function is never called";
}

TEST_F(ChipTest, CoinsInAreCountedAndTakenOnce) {
    Event(kIn, 3);
    Tick();
    EXPECT_EQ(chip_.GetCoinIn(), 3);
    EXPECT_EQ(chip_.GetCoinIn(), 0);
    EXPECT_EQ(chip_.ticks, 1);
}

TEST_F(ChipTest, PayoutPaysDownToZeroAndReportsDone) {
    chip_.SetPayOutCoin(3);
    EXPECT_EQ(chip_.GetHopperState(), 3);
    chip_.SetPayOutCoin(5);  // ignored while paying
    EXPECT_EQ(chip_.GetHopperState(), 3);
    // This pass brings no coin, so the debt stays 3 and the pass ends with the motor on.
    Tick();
    EXPECT_EQ(board_.ports[73] & 0x04, 0x04) << "motor runs between ticks while paying";
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        Event(kPaid);
        Event(kIn);  // coins accepted during a payout are counted too
        Tick();
        states.push_back(chip_.GetHopperState());
    }
    EXPECT_EQ(states, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(chip_.results, std::vector<int>{0});
    // The pass that pays the last coin switched the motor off before reading events and, with
    // paying_ now false, does not switch it on again.
    EXPECT_EQ(board_.ports[73] & 0x04, 0) << "motor stops on the last coin";
    EXPECT_EQ(chip_.GetCoinIn(), 3);
    chip_.SetPayOutCoin(0);
    EXPECT_EQ(chip_.GetHopperState(), 0);
}

TEST_F(ChipTest, OneEventCanCountACoinInAndACoinPaid) {
    chip_.SetPayOutCoin(2);
    Event(kIn | kPaid);
    Tick();
    EXPECT_EQ(chip_.GetCoinIn(), 1);
    EXPECT_EQ(chip_.GetHopperState(), 1);
}

TEST_F(ChipTest, SensorLevelDecidesWhatCountsAsPaid) {
    chip_.SetHopperSensor(false);
    chip_.SetPayOutCoin(2);
    Event(kPaid);  // bit 3 set is no longer the active level
    // With the level false, a clear bit 3 is the paid coin, so only this event lowers the debt
    // from 2 to 1.
    Event(0x00);
    Tick();
    EXPECT_EQ(chip_.GetHopperState(), 1);
}

TEST_F(ChipTest, TimeOutAfterThreeHundredTicksWithoutACoin) {
    chip_.SetPayOutCoin(5);
    Event(kPaid, 2);
    Tick();
    EXPECT_EQ(chip_.GetHopperState(), 3);
    // The paying pass set the count to 300 and took 1 off, leaving 299. These passes bring it to
    // 0, which is not yet reported; the next one finds 0 and times out.
    Tick(299);  // the tick that paid counts down too
    EXPECT_TRUE(chip_.results.empty()) << "the hopper still has time";
    Tick();
    EXPECT_EQ(chip_.results, std::vector<int>{-1});
    EXPECT_EQ(chip_.GetHopperState(), -1);
    EXPECT_EQ(board_.ports[73] & 0x04, 0);
    Tick(5);
    EXPECT_EQ(board_.ports[73] & 0x04, 0) << "no motor after the time-out";
}

TEST_F(ChipTest, OwedCoinsAfterATimeOut) {
    struct Case {
        const char* name;
        bool take;     // the owner takes the owed coins back
        int latePaid;  // coins passing the sensor after the time-out
        int next;      // the next payout
        int state;     // hopper state at its start
        int late;      // coins reported as late
    };
    // The first payout leaves 5 owed. Kept, 5 + 10 gives 15; after one late coin, 4 + 10 gives 14.
    // Once the debt is taken back, the next payout stands alone and late coins go to the separate
    // count.
    const Case cases[] = {
        {"kept and added to the next payout", false, 0, 10, 15, 0},
        {"late coin lowers what is still owed", false, 1, 10, 14, 0},
        {"taken back, the next payout pays only its own", true, 0, 10, 10, 0},
        {"taken back, a late coin is reported apart", true, 2, 4, 4, 2},
    };
    for (const Case& c : cases) {
        Chip chip;
        ASSERT_TRUE(chip.InitialWith(kDriver, false));
        chip.SetPayOutCoin(5);
        // Passes 1 to 300 count down to 0, pass 301 reports the time-out and the last one shows
        // that -1 stays.
        for (int i = 0; i < 302; ++i) chip.TimerInterval();
        ASSERT_EQ(chip.GetHopperState(), -1) << c.name;
        if (c.take) {
            EXPECT_EQ(chip.TakeOwedCoin(), 5) << c.name;
        }
        Event(kPaid, c.latePaid);
        chip.TimerInterval();
        EXPECT_EQ(chip.GetLatePaidCoin(), c.late) << c.name;
        chip.SetPayOutCoin(c.next);
        EXPECT_EQ(chip.GetHopperState(), c.state) << c.name;
        chip.Release();
    }
}

TEST_F(ChipTest, StrayPaidCoinsNeverMakeADebtBelowZero) {
    Event(kPaid, 3);
    Tick();
    EXPECT_EQ(chip_.GetHopperState(), 0);
    // With nothing owed, the three coins go to the late count. Were they subtracted from the debt,
    // the payout of 2 below would start from -3 and show -1.
    EXPECT_EQ(chip_.GetLatePaidCoin(), 3);
    EXPECT_EQ(chip_.GetLatePaidCoin(), 0);
    chip_.SetPayOutCoin(2);
    EXPECT_EQ(chip_.GetHopperState(), 2);
    EXPECT_EQ(chip_.TakeOwedCoin(), 0) << "nothing is taken from a running payout";
}

TEST_F(ChipTest, MeterPulsesTwoTicksOnOneOff) {
    // One coin in raises meter 2, each paid coin meter 3.
    chip_.SetPayOutCoin(2);
    Event(kIn);
    Event(kPaid, 2);
    Tick();  // events counted after this tick's pulse step
    std::vector<int> port72;
    for (int i = 0; i < 7; ++i) {
        Tick();
        port72.push_back(board_.ports[72]);
    }
    // After the first pass meter 2 holds 1 and meter 3 holds 2. Both pulse together as 0x04 | 0x08
    // = 0x0C for two passes and the third switches them off. Meter 3 alone then repeats the cycle
    // as 0x08, and nothing is left for the seventh pass.
    EXPECT_EQ(port72, (std::vector<int>{0x0C, 0x0C, 0x00, 0x08, 0x08, 0x00, 0x00}));
}

TEST_F(ChipTest, LampsTouchOnlyTheirOwnBit) {
    struct Case {
        int lamp;
        bool on;
        int port70, port71;
    };
    // Lamp 3 is bit 2 of port 70; 9 and 16 are bits 0 and 7 of port 71. Lamps outside 1 to 16 must
    // write nothing: 17 would compute port 72, the meter port.
    const Case cases[] = {
        {3, false, 0xFB, 0xFF},  {9, false, 0xFF, 0xFE},    {16, false, 0xFF, 0x7F},
        {1, true, 0xFF, 0xFF},   {0, false, 0xFF, 0xFF},    {17, false, 0xFF, 0xFF},
        {-7, false, 0xFF, 0xFF}, {1000, false, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        // With all bits set, a wrongly cleared bit shows on any of the four ports.
        board_.ports[70] = board_.ports[71] = board_.ports[72] = board_.ports[73] = 0xFF;
        board_.writes.clear();
        chip_.SetLamp(c.lamp, c.on);
        EXPECT_EQ(board_.ports[70], c.port70) << c.lamp;
        EXPECT_EQ(board_.ports[71], c.port71) << c.lamp;
        EXPECT_EQ(board_.ports[72], 0xFF) << c.lamp;
        EXPECT_EQ(board_.ports[73], 0xFF) << c.lamp;
        for (const auto& w : board_.writes) EXPECT_TRUE(w.first == 70 || w.first == 71) << c.lamp;
    }
    board_.ports[70] = 0;
    chip_.SetLamp(5, true);
    EXPECT_EQ(board_.ports[70], 0x10);
}

TEST_F(ChipTest, ButtonLettersAtoF) {
    for (int i = 0; i < 6; ++i) {
        board_.down[i] = static_cast<unsigned char>(0x10 + i);
        board_.pause[i] = static_cast<unsigned char>(0x20 + i);
    }
    Tick();
    EXPECT_EQ(chip_.GetButtonDown('A'), 0x10);
    EXPECT_EQ(chip_.GetButtonDown('C'), 0x12);
    EXPECT_EQ(chip_.GetButtonPaush('F'), 0x25);
    for (unsigned char bad : {'@', 'G', 'a', '\0', '\xff'}) {
        EXPECT_EQ(chip_.GetButtonDown(bad), 0) << int(bad);
        EXPECT_EQ(chip_.GetButtonPaush(bad), 0) << int(bad);
    }
}

TEST_F(ChipTest, PausedChipDoesNothing) {
    chip_.Pause();
    Event(kIn);
    const std::string before = chip_.GetLogText();
    Tick(3);
    EXPECT_EQ(chip_.ticks, 0);
    EXPECT_EQ(chip_.GetLogText(), before);
    EXPECT_EQ(chip_.GetCoinIn(), 0);
    // The event queued during the pause was not read, so the first pass after Start counts it.
    chip_.Start();
    Tick();
    EXPECT_EQ(chip_.ticks, 1);
    EXPECT_EQ(chip_.GetCoinIn(), 1);
}

TEST_F(ChipTest, EndlessDriverEventsCannotHoldATick) {
    board_.endless = true;
    Tick();
    // TimeInterrup runs after the event loop, so a count of 1 shows that the loop ended.
    EXPECT_EQ(chip_.ticks, 1);
}

TEST_F(ChipTest, LogLinesAndReleaseWritesTheFile) {
    chip_.SetPayOutCoin(1);
    Tick();
    Event(kIn);
    Tick();
    chip_.LogEvent("Coins not reported 4");
    const std::string log = chip_.GetLogText();
    const std::string stamp = "2026/12/19/ 04:05:06.0078";
    EXPECT_NE(log.find(stamp + " Start \n"), std::string::npos);
    EXPECT_NE(log.find(stamp + " End \n"), std::string::npos);
    EXPECT_NE(log.find("00"), std::string::npos) << "sensor flag while paying";
    EXPECT_NE(log.find("Hopper NO \n"), std::string::npos);
    EXPECT_NE(log.find(stamp + "  While Cnt 1 Start \n"), std::string::npos);
    EXPECT_NE(log.find(stamp + "  While Cnt 1 END \n"), std::string::npos);
    EXPECT_NE(log.find(stamp + "  Coins not reported 4 \n"), std::string::npos);
    chip_.Release();
    // The text is below the default log limit, so nothing was written earlier and the file is the
    // buffer plus WriteLog's line feed.
    EXPECT_EQ(LogFile(), log + "\n");
    const std::vector<std::pair<int, int>> last(board_.writes.end() - 4, board_.writes.end());
    EXPECT_EQ(last, (std::vector<std::pair<int, int>>{{73, 0}, {70, 0}, {71, 0}, {72, 0}}));
    chip_.Release();  // a second release writes nothing more
    EXPECT_EQ(LogFile(), log + "\n");
}

TEST_F(ChipTest, BoundedLogIsWrittenOutInWholeLines) {
    chip_.SetLogLimit(200);
    Tick(40);
    EXPECT_LE(chip_.GetLogText().size(), 200u + 64u);
    const std::string written = LogFile();
    EXPECT_FALSE(written.empty());
    const std::string rest = chip_.GetLogText();
    chip_.Release();
    const std::string all = LogFile();
    EXPECT_EQ(all, written + rest + "\n");
    const std::string start = std::string(kStamp) + "Start ", end = std::string(kStamp) + "End ";
    std::istringstream in(written + rest);
    int lines = 0;
    for (std::string l; std::getline(in, l); ++lines)
        EXPECT_TRUE(MatchesForm(l, start) || MatchesForm(l, end)) << l;
    EXPECT_EQ(lines, 80);
}

TEST_F(ChipTest, LogFileRotatesToOneOldFileAndKeepsTheNewestLines) {
    chip_.SetLogLimit(300);
    chip_.SetLogFileLimit(4000);
    // Event lines with four-digit numbers take 39 bytes, so eight of them, 312 bytes, go out
    // together. Twelve such write-outs make 3744 and a thirteenth would pass 4000, so the file is
    // rotated first.
    for (int i = 0; i < 3000; ++i) chip_.LogEvent("event " + std::to_string(i));
    chip_.Release();
    const auto size = [&](const char* name) { return std::filesystem::file_size(folder_ / name); };
    EXPECT_LE(size("log.txt"), 4000u);
    EXPECT_LE(size("log.old.txt"), 4000u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);

    // The two files hold the newest events, in order, without a gap, and at
    // least one file's worth of them.
    std::ifstream old(folder_ / "log.old.txt", std::ios::binary);
    std::stringstream both;
    both << old.rdbuf() << LogFile();
    std::vector<int> events;
    for (std::string l; std::getline(both, l);)
        if (const size_t at = l.find(" event "); at != std::string::npos)
            events.push_back(std::stoi(l.substr(at + 7)));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), 2999);
    for (size_t i = 1; i < events.size(); ++i) ASSERT_EQ(events[i], events[i - 1] + 1) << i;
    EXPECT_GE(size("log.txt") + size("log.old.txt"), 4000u - 400u);  // less one write-out at most

    // No bound: one file.
    Chip unbounded;
    ASSERT_TRUE(unbounded.InitialWith(kDriver, false));
    unbounded.SetLogLimit(300);
    unbounded.SetLogFileLimit(0);
    // Left by the bounded part; removed so that its absence at the end shows that no rotation took
    // place.
    std::filesystem::remove(folder_ / "log.old.txt");
    for (int i = 0; i < 3000; ++i) unbounded.LogEvent("event " + std::to_string(i));
    unbounded.Release();
    EXPECT_FALSE(std::filesystem::exists(folder_ / "log.old.txt"));
    EXPECT_GT(size("log.txt"), 8000u);
}

TEST_F(ChipTest, PollingThreadTicksAndStopsOnRelease) {
    Chip chip;
    ASSERT_TRUE(chip.InitialWith(kDriver, true));
    // The deadline turns a thread that never ticks into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (chip.ticks < 5 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(chip.ticks, 5);
    chip.Release();
    // Release has joined the thread, so the count is final; 50 ms would leave room for several
    // more passes.
    const int after = chip.ticks;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(chip.ticks, after) << "no tick after Release";
    EXPECT_EQ(board_.ports[73], 0);
}

}  // namespace

namespace {

// A user that releases the chip from its own callback.
class SelfReleasing : public cArcadeChip {
public:
    // Needed although the callback has already released the chip: this call comes from another
    // thread, so it can join and free the polling thread.
    ~SelfReleasing() override { Release(); }
    void TimeInterrup() override {
        if (++ticks == 3) Release();
    }
    std::atomic<int> ticks{0};
};

TEST(ChipThread, ReleaseFromTheCallbackEndsThePolling) {
    arcadetest::FakeBoard board;
    arcadetest::gBoard = &board;
    const auto old = std::filesystem::current_path();
    const auto folder =
        std::filesystem::temp_directory_path() / ("arcade-self-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);  // for the log the release writes
    {
        // The inner block destroys the chip, and with it the thread, before the folder is removed
        // and gBoard is cleared.
        SelfReleasing chip;
        ASSERT_TRUE(chip.InitialWith(arcadetest::kDriver, true));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (chip.ticks < 3 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A loop that went on would tick again within this wait and spoil the exact 3.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(chip.ticks, 3);
        EXPECT_EQ(board.ports[73], 0);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "log.txt"));
    std::filesystem::current_path(old);
    std::filesystem::remove_all(folder);
    arcadetest::gBoard = nullptr;
}

}  // namespace
