/*
 * Drives the arcade bridge between a fake coin board and a fake lobby, so that each test decides
 * when either side moves. Coins and button states put on the board are read by TimerInterval(),
 * which posts tasks to the lobby; the credit is changed, shown and reported only when RunGui()
 * runs them. Calling one without the other stops the bridge halfway, which the Finish() tests rely
 * on. Nothing reaches the credit until SetCreditLive(), and Finish() then settles what is still
 * under way. The global board pointer must be set before the bridge is initialised.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "../../arcade/tests/support/FakeBoard.h"
#include "ArcadeBridge.h"

namespace {

using namespace arcadetest;

// The lobby window's side, with the GUI thread's queue run by the test.
struct FakeLobby {
    std::vector<std::function<void()>> posted;
    int32_t credit = 0;
    int shows = 0;
    std::vector<int32_t> reports;
    std::vector<int32_t> sentNow;
    bool connected = true;

    // The callbacks capture `this`, so the fake must stay where it is and outlive the bridge's use
    // of it. The credit is handed out by reference and changed in place; the last callback reports
    // at once and returns whether that went out.
    sArcadeBridgeHost Host() {
        return {[this](std::function<void()> f) { posted.push_back(std::move(f)); },
                [this]() -> int32_t& { return credit; }, [this] { ++shows; },
                [this](int32_t c) { reports.push_back(c); },
                [this](int32_t c) {
                    if (connected) sentNow.push_back(c);
                    return connected;
                }};
    }
    void RunGui() {
        // The queue is taken out before a task runs, so a task posted meanwhile waits for the next
        // turn and cannot disturb the loop.
        auto tasks = std::move(posted);
        posted.clear();
        for (auto& t : tasks) t();
    }
};

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        gBoard = &board_;
        bridge_ = std::make_unique<cArcadeBridge>(lobby_.Host());
        ASSERT_TRUE(bridge_->InitialWith(kDriver, false));
    }
    void TearDown() override {
        // The bridge goes first, while the board pointer it works through is still set.
        bridge_.reset();
        gBoard = nullptr;
    }
    // One tick of the polling thread, then the GUI thread's turn.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            bridge_->TimerInterval();
            lobby_.RunGui();
        }
    }
    void Login(int32_t credit) {
        lobby_.credit = credit;
        bridge_->SetCreditLive();
    }
    void Coin(int n = 1) {
        for (int i = 0; i < n; ++i) board_.events.push_back({4, kIn});
    }
    void Paid(int n = 1) {
        for (int i = 0; i < n; ++i) board_.events.push_back({4, kPaid});
    }
    void Press(bool down) { board_.down[2] = down ? kPayoutButton : 0; }
    // Press, let the GUI answer with the amount, release.
    void PressPayout() {
        Press(true);
        // The first tick posts the press and lets the GUI answer; the second polls with that
        // amount and starts the hopper.
        Tick(2);
        Press(false);
    }

    FakeBoard board_;
    FakeLobby lobby_;
    std::unique_ptr<cArcadeBridge> bridge_;
};

TEST(BridgeLog, FileBoundFromTheSettings) {
    struct Case {
        int megabytes;
        size_t bytes;
    };
    // Zero and values outside 0 to 4096 give the default. The size_t casts matter, since 4096 <<
    // 20 does not fit a 32-bit int.
    const Case cases[] = {{0, kDefaultLogFileLimit},      {1, size_t(1) << 20},
                          {200, size_t(200) << 20},       {4096, size_t(4096) << 20},
                          {-5, kDefaultLogFileLimit},     {4097, kDefaultLogFileLimit},
                          {INT_MAX, kDefaultLogFileLimit}};
    for (const Case& c : cases) EXPECT_EQ(ArcadeLogFileLimit(c.megabytes), c.bytes) << c.megabytes;
}

TEST_F(BridgeTest, NothingBeforeTheLoginReplyThenOneChange) {
    Coin(3);
    PressPayout();
    Tick(3);
    EXPECT_TRUE(lobby_.reports.empty());
    Login(100);
    Tick();
    EXPECT_EQ(lobby_.credit, 103);
    EXPECT_EQ(lobby_.reports, std::vector<int32_t>{103});
    Tick(3);
    EXPECT_EQ(lobby_.reports.size(), 1u) << "the early press started nothing";
}

TEST_F(BridgeTest, EachCoinIsShownAndReported) {
    Login(0);
    for (int i = 0; i < 5; ++i) {
        Coin();
        Tick();
    }
    EXPECT_EQ(lobby_.reports, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(lobby_.shows, 5);
}

TEST_F(BridgeTest, PayoutPaysTheWholeCreditDownToZero) {
    Login(0);
    Coin(3);
    Tick();
    PressPayout();
    EXPECT_EQ(bridge_->GetHopperState(), 3);
    Press(true);  // a second press while paying
    Coin(2);      // coins while paying wait for the end
    for (int i = 0; i < 3; ++i) {
        Paid();
        Tick();
        Press(false);
    }
    Tick();
    // 3 for the coins put in, one report for each coin paid out, then 2 for the coins held back.
    // The second press starts no payout of its own.
    EXPECT_EQ(lobby_.reports, (std::vector<int32_t>{3, 2, 1, 0, 2}));
    EXPECT_EQ(lobby_.credit, 2);
    EXPECT_EQ(bridge_->GetHopperState(), 0);
}

TEST_F(BridgeTest, PressWithoutCreditPaysNothing) {
    Login(0);
    PressPayout();
    Tick(3);
    EXPECT_TRUE(lobby_.reports.empty());
    EXPECT_EQ(bridge_->GetHopperState(), 0);
    EXPECT_EQ(board_.ports[73] & 0x04, 0);
}

TEST_F(BridgeTest, ServerChangeDuringAPayoutStays) {
    Login(3);
    PressPayout();
    Paid();
    Tick();
    EXPECT_EQ(lobby_.credit, 2);
    lobby_.credit += 10;  // the server's 15019 on the GUI thread
    // Paid coins come off the credit as it stands, 12 - 2 = 10, rather than setting it to what the
    // hopper has left. Two coins in one tick make one report.
    Paid(2);
    Tick();
    EXPECT_EQ(lobby_.reports, (std::vector<int32_t>{2, 10}));
    EXPECT_EQ(lobby_.credit, 10);
    EXPECT_EQ(bridge_->GetHopperState(), 0);
}

TEST_F(BridgeTest, HopperTimeOutKeepsTheUnpaidCoinsAndTheNextPayoutPaysThemOnce) {
    Login(5);
    PressPayout();
    Paid(2);
    Tick();
    EXPECT_EQ(lobby_.credit, 3);
    Tick(301);  // the hopper is stuck
    EXPECT_EQ(lobby_.credit, 3);
    EXPECT_EQ(lobby_.reports, (std::vector<int32_t>{3, 3})) << "shown and reported again";
    EXPECT_NE(bridge_->GetLogText().find("Hopper owes 3, kept as credit"), std::string::npos);
    // The late coin lowers the credit and the debt together, so the next payout asks for 2 and not
    // for 3 + 2.
    Paid();  // one coin falls out late
    Tick();
    EXPECT_EQ(lobby_.credit, 2);
    PressPayout();
    EXPECT_EQ(bridge_->GetHopperState(), 2) << "pays what is owed, once";
    Paid(2);
    Tick();
    EXPECT_EQ(lobby_.credit, 0);
    EXPECT_EQ(lobby_.reports, (std::vector<int32_t>{3, 3, 2, 0}));
    Coin();
    Tick();
    EXPECT_EQ(lobby_.credit, 1) << "takes coins again";
}

TEST_F(BridgeTest, StrayPaidCoinsNeverGoBelowZero) {
    Login(1);
    // Three paid coins against a credit of 1 stop at 0, and the surplus is not held against the
    // next two coins.
    Paid(3);
    Tick();
    EXPECT_EQ(lobby_.credit, 0);
    EXPECT_EQ(bridge_->GetHopperState(), 0);
    Coin(2);
    Tick();
    PressPayout();
    EXPECT_EQ(bridge_->GetHopperState(), 2);
}

TEST_F(BridgeTest, FinishReportsWhatTheGuiHadNotApplied) {
    struct Case {
        bool live;
        bool connected;
        std::vector<int32_t> sentNow;
        const char* logLine;
    };
    const Case cases[] = {
        {true, true, {2}, nullptr},
        {true, false, {}, "Credit not reported 2"},
        {false, true, {}, "Coins not reported 2"},
    };
    for (const Case& c : cases) {
        FakeLobby lobby;
        lobby.connected = c.connected;
        cArcadeBridge bridge(lobby.Host());
        ASSERT_TRUE(bridge.InitialWith(kDriver, false));
        if (c.live) bridge.SetCreditLive();
        // Coin() fills the fixture's board, which the local bridge reads as well; bridge_ is not
        // polled here and takes nothing.
        Coin(1);
        bridge.TimerInterval();  // posted, the GUI has not run it yet
        Coin(1);                 // still with the driver
        // Finish() takes in the coin of the waiting task and the one still with the driver, 1 + 1
        // = 2.
        bridge.Finish();
        EXPECT_EQ(lobby.sentNow, c.sentNow);
        EXPECT_EQ(lobby.credit, c.live ? 2 : 0);
        if (c.logLine) {
            EXPECT_NE(bridge.GetLogText().find(c.logLine), std::string::npos) << c.logLine;
        }
        lobby.RunGui();  // the stale task changes nothing
        EXPECT_EQ(lobby.credit, c.live ? 2 : 0);
        bridge.Release();
    }
}

TEST_F(BridgeTest, SecondFinishTakesInWhatCameAfterTheFirst) {
    Login(0);
    Coin();
    bridge_->Finish();  // before the logout
    EXPECT_EQ(lobby_.sentNow, std::vector<int32_t>{1});
    lobby_.connected = false;
    Coin();
    bridge_->Finish();  // at the release, the connection gone
    EXPECT_EQ(lobby_.credit, 2);
    EXPECT_EQ(lobby_.sentNow, std::vector<int32_t>{1});
    EXPECT_NE(bridge_->GetLogText().find("Credit not reported 2"), std::string::npos);
    bridge_->Finish();  // nothing new: nothing sent
    EXPECT_EQ(lobby_.sentNow, std::vector<int32_t>{1});
}

TEST_F(BridgeTest, FinishDuringAPayoutKeepsWhatWasNotPaid) {
    Login(4);
    PressPayout();
    Paid();
    Tick();
    Paid();
    bridge_->TimerInterval();  // the second coin is counted, not yet applied
    bridge_->Finish();
    // 4 less the coin already applied and the coin only counted; the 2 left over stay as credit.
    EXPECT_EQ(lobby_.credit, 2);
    EXPECT_EQ(lobby_.sentNow, std::vector<int32_t>{2});
    bridge_->Release();
    EXPECT_EQ(board_.ports[73] & 0x04, 0) << "motor off";
}

TEST_F(BridgeTest, TaskPostedBeforeTheBridgeWentDoesNothing) {
    Login(0);
    Coin();
    bridge_->TimerInterval();
    bridge_.reset();
    lobby_.RunGui();
    EXPECT_EQ(lobby_.credit, 0);
    EXPECT_TRUE(lobby_.reports.empty());
}

}  // namespace
