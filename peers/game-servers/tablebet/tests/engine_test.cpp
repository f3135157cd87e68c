/*
 * Checks the round engine's pieces one at a time: seeded and scripted draws, timing on an unsigned
 * millisecond count, settling a bet, and a seat's betting plan.
 */
#include <gtest/gtest.h>

#include "tableserver/RoundEngine.h"

using namespace tableserver;

TEST(Dealer, ScriptFirstThenTheSeedRepeats) {
    Dealer a(7), b(7);
    a.Script({3, 5, 3});
    EXPECT_TRUE(a.Scripted());
    // The script comes back whole and once; the next TakeScripted is empty. It also leaves the
    // seeded stream alone, so a's first Draw still equals b's.
    EXPECT_EQ(a.TakeScripted(), (std::vector<int>{3, 5, 3}));
    EXPECT_FALSE(a.TakeScripted());
    const auto x = a.Draw(30, 1, 6);
    EXPECT_EQ(x, b.Draw(30, 1, 6));
    for (int v : x) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
    Dealer c(8);
    EXPECT_NE(c.Draw(30, 1, 6), x);
}

TEST(PhaseClock, UnsignedAcrossTheWrap) {
    PhaseClock c;
    c.Enter(2, 0xFFFFFF00u);
    EXPECT_EQ(c.Phase(), 2);
    EXPECT_EQ(c.Elapsed(0x100u), 0x200u);
    Every e(10000);
    e.Reset(0xFFFFF000u);
    // 9999 past 0xFFFFF000 has wrapped to 5903, so this works only if Every subtracts unsigned
    // counts.
    EXPECT_FALSE(e.Due(0xFFFFF000u + 9999));
    EXPECT_TRUE(e.Due(0xFFFFF000u + 10000));
    // The hit at 10000 restarted the interval, so only 1 has passed.
    EXPECT_FALSE(e.Due(0xFFFFF000u + 10001));
}

TEST(Settle, StakeOffReturnsOn) {
    // Areas 1 and 2 staked; area 2 wins back 3 x its bet.
    const auto r =
        Settle(4, {0, 100, 50}, 1000, [](int area, int bet) { return area == 2 ? bet * 3 : 0; });
    EXPECT_EQ(r.seat, 4);
    EXPECT_EQ(r.paid, (std::vector<int>{0, 0, 150}));
    EXPECT_EQ(r.moneyAfter, 1000 - 150 + 150);
    RoundLog log;
    log.Add({1, {1}, {r}});
    ASSERT_TRUE(log.Find(1, 4));
    EXPECT_EQ(log.Find(1, 4)->moneyAfter, 1000);
    EXPECT_FALSE(log.Find(1, 3));
    EXPECT_FALSE(log.Find(2, 4));
}

TEST(TableSeat, PlanRepeatsItsLastRound) {
    TableSeat s;
    EXPECT_TRUE(s.NextBets().empty());
    s.plan = {{{1, 10}}, {{2, 20}}};
    EXPECT_EQ(s.NextBets(), (AreaBets{{1, 10}}));
    EXPECT_EQ(s.NextBets(), (AreaBets{{2, 20}}));
    EXPECT_EQ(s.NextBets(), (AreaBets{{2, 20}}));
}
