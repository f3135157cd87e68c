// The connect and keep-alive machine of the pump, on a clock the test moves.
#include <gtest/gtest.h>

#include "LobbySession.h"

namespace {

// The link tests move only ticks and the clock, so any message or request reaching the listener is
// a failure. The visibility question alone gets a plain answer.
class NoMessages : public LobbyListener {
public:
    void OnLoginReply(const LoginReply&) override { Fail(); }
    void OnServerStatus(int32_t) override { Fail(); }
    void ShowOnlineCount(int32_t) override { Fail(); }
    void OnPlayerList(const PlayerList&) override { Fail(); }
    void OnUserMessage(const std::string&) override { Fail(); }
    void OnServerText(const std::string&) override { Fail(); }
    void OnPrivateTalk(const PrivateTalk&) override { Fail(); }
    void OnServiceWindow(const std::string&) override { Fail(); }
    void OnChatLine(const std::string&) override { Fail(); }
    void OnPlayerState(const sPlayerEntry&) override { Fail(); }
    void OnTableList(const TableList&) override { Fail(); }
    void OnStartGame(const GameStart&) override { Fail(); }
    void OnMoney(int32_t) override { Fail(); }
    void OnExchangeResult(const ExchangeResult&) override { Fail(); }
    void OnQuit() override { Fail(); }
    void OnFatalText(const std::string&) override { Fail(); }
    void OnVipTables(PayloadView) override { Fail(); }
    bool VipBackgroundVisible() override { return false; }
    void RequestVipTables(int) override { Fail(); }

private:
    // ADD_FAILURE records the failure without ending the test, so the remaining steps still run.
    static void Fail() { ADD_FAILURE() << "the machine dispatched a message"; }
};

// The session's clock reads now through the captured this, so a test moves time by changing the
// field, and the rig must not be copied or moved. The starting value is far above 8000, which
// makes the first keep-alive due at once.
struct LinkRig {
    NoMessages listener;
    uint32_t now = 0x40000000u;
    LobbySession session{listener, [this] { return now; }};
};

using Tick = LobbySession::Tick;

TEST(SessionLink, ConnectGivesUpAfterTenSecondsOfTicks) {
    for (const uint32_t tickMs : {50u, 100u, 1000u}) {
        SCOPED_TRACE(tickMs);
        LinkRig rig;
        rig.session.BeginConnect(tickMs);
        // Works out to 200 ticks for 50 ms, 100 for 100 ms and 10 for 1000 ms.
        const int limit = int(1000 / tickMs) * 10;
        EXPECT_EQ(rig.session.Link().tickLimit, limit);
        // Starting at 1 leaves the loop one tick short of the limit, so the call after it is the
        // one that must give up.
        for (int i = 1; i < limit; ++i) ASSERT_EQ(rig.session.PumpTick(), Tick::Connecting) << i;
        EXPECT_EQ(rig.session.PumpTick(), Tick::GiveUp);
        EXPECT_FALSE(rig.session.records.flags & kFlagConnected);
    }
}

TEST(SessionLink, LoginIsSentOnceOnConnect) {
    LinkRig rig;
    rig.session.BeginConnect(50);
    // 150 ticks stay under the limit of 200 and leave a count behind, so the later check for zero
    // proves that taking the connection resets it.
    for (int i = 0; i < 150; ++i) ASSERT_EQ(rig.session.PumpTick(), Tick::Connecting);
    EXPECT_TRUE(rig.session.TakeConnection(50));
    EXPECT_TRUE(rig.session.records.flags & kFlagConnected);
    EXPECT_TRUE(rig.session.Connected());
    EXPECT_EQ(rig.session.Link().tickCount, 0);
    EXPECT_EQ(rig.session.Link().tickLimit, 20);  // one second of ticks
    EXPECT_FALSE(rig.session.TakeConnection(50)) << "a second login for the same connect";
    // Connected ticks never time out.
    for (int i = 0; i < 500; ++i) ASSERT_EQ(rig.session.PumpTick(), Tick::Connected);

    // A new connect starts over, and logs in again.
    rig.session.BeginConnect(50);
    EXPECT_TRUE(rig.session.Connecting());
    // A count or stage left over from the first connect would show here.
    EXPECT_EQ(rig.session.PumpTick(), Tick::Connecting);
    EXPECT_TRUE(rig.session.TakeConnection(50));
}

TEST(SessionLink, KeepAliveEveryEightSecondsAndTheSecondsTick) {
    // 0xFFFFF000 lies 4096 ms before the wrap, so the clock passes zero during the 5999 ms step.
    for (const uint32_t start : {0x40000000u, 0xFFFFF000u}) {  // the second wraps the counter
        SCOPED_TRACE(start);
        LinkRig rig;
        rig.now = start;
        rig.session.BeginConnect(50);
        ASSERT_TRUE(rig.session.TakeConnection(50));
        EXPECT_EQ(rig.session.Link().keepAliveInterval, 8000u);
        EXPECT_EQ(rig.session.Link().secondPeriod, 1000u);
        // The first keep-alive goes out at once, the next after 8000 ms.
        EXPECT_TRUE(rig.session.KeepAliveDue());
        // Each step advances the clock and then asks both questions. At 7999 ms in total only the
        // second is due, and at 8000 only the keep-alive, since the second was counted 1 ms
        // before. The 20000 ms step makes each due once, and the step after it shows that missed
        // periods are not made up.
        struct Step {
            uint32_t advance;
            bool keepAlive, second;
        } const steps[] = {
            {999, false, false}, {1, false, true},    {999, false, false}, {1, false, true},
            {5999, false, true}, {1, true, false},    {0, false, false},   {7999, false, true},
            {1, true, false},    {20000, true, true}, {1, false, false},
        };
        for (const Step& s : steps) {
            rig.now += s.advance;
            SCOPED_TRACE(rig.now - start);
            EXPECT_EQ(rig.session.KeepAliveDue(), s.keepAlive);
            EXPECT_EQ(rig.session.SecondDue(), s.second);
        }
    }
}

}  // namespace
