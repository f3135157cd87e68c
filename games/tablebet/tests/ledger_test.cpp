// The three bet policies, each in the order of its tests.
#include "tablebet/Ledger.h"

#include <gtest/gtest.h>

using namespace tablebet;
using O = BetOutcome;

// The limits follow the room mode: in mode 0, area 14 takes 25 and the table 4000 in all. A chip
// over the area limit is cut to fit, so 25 on top of 20 moves 5, while one that breaks the total
// or the money is refused whole. The row with 3950 and no money breaks both, and its outcome shows
// which is tested first.
TEST(SicboLedger, PlaceChipTestsInOrder) {
    struct Case {
        const char* what;
        int area, chip, money, areaBet, total, mode;
        O outcome;
        int moved, shown;
    } cases[] = {
        {"no area", 0, 10, 100, 0, 0, 0, O::Nothing, 0, 0},
        {"accepted", 14, 10, 100, 0, 0, 0, O::Accepted, 10, 0},
        {"fills to the area limit", 14, 25, 100, 20, 20, 0, O::Filled, 5, 0},
        {"area already full", 14, 5, 100, 25, 25, 0, O::RefusedArea, 0, 25},
        {"total first, before money", 1, 100, 0, 0, 3950, 0, O::RefusedTotal, 0, 4000},
        {"money", 1, 100, 50, 0, 0, 0, O::RefusedMoney, 0, 0},
        {"room 1 multiplies", 4, 100, 1000, 0, 0, 1, O::Accepted, 100, 0},
    };
    for (auto c : cases) {
        SicboLedger l;
        l.money = c.money;
        // Slot 0 of bets is the table's total, so the row for area 0 writes its bet to slot 1.
        l.bets[c.area < 1 ? 1 : c.area] = c.areaBet;
        l.bets[0] = c.total;
        const auto before = l;
        const auto r = l.PlaceChip(c.area, c.chip, c.mode);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.moved, c.moved) << c.what;
        EXPECT_EQ(r.shownLimit, c.shown) << c.what;
        // What leaves the money must arrive in the area and in the total alike; a refusal moves 0
        // and changes none of them.
        EXPECT_EQ(l.money, before.money - c.moved) << c.what;
        EXPECT_EQ(l.bets[0], before.bets[0] + c.moved) << c.what;
        if (c.area >= 1) {
            EXPECT_EQ(l.bets[c.area], before.bets[c.area] + c.moved) << c.what;
        }
    }
}

TEST(SicboLedger, ClearRepeatAndClearAll) {
    SicboLedger l;
    l.money = 100;
    EXPECT_EQ(l.ClearArea(5).outcome, O::Nothing);  // empty area: nothing
    EXPECT_EQ(l.money, 100);
    l.PlaceChip(20, 30, 0);
    l.PlaceChip(21, 10, 0);
    // 100 - 30 - 10 leaves 60, and clearing area 20 gives 30 back: money 90, total 10. A negative
    // moved is money returned.
    const auto r = l.ClearArea(20);
    EXPECT_EQ(r.moved, -30);
    EXPECT_EQ(l.money, 90);
    EXPECT_EQ(l.Total(), 10);
    const auto last = l.bets;
    EXPECT_EQ(l.RepeatLastBets(last).outcome, O::Nothing);  // bets on the table
    EXPECT_EQ(l.ClearAll(), 10);
    EXPECT_EQ(l.money, 100);
    EXPECT_EQ(l.RepeatLastBets(last).moved, 10);
    EXPECT_EQ(l.bets, last);
    EXPECT_EQ(l.money, 90);
    // The last bets need 10 and only 5 is there: no part of them is placed.
    SicboLedger poor;
    poor.money = 5;
    EXPECT_EQ(poor.RepeatLastBets(last).outcome, O::RefusedMoney);
    EXPECT_EQ(poor.Total(), 0);
}

// Here a chip goes down whole or not at all. The 200 chip on area 5 breaks both the money of 100
// and the inside limit of 100 yet gives Nothing, so money is tested first. Outside areas answer to
// the maximum total: 50 + 300 passes on area 40, 450 + 100 fails on area 44.
TEST(RouletteLedger, PlaceChipTestsInOrder) {
    struct Case {
        const char* what;
        int area, chip, money, areaBet, total;
        O outcome;
        int shown;
    } cases[] = {
        {"area 0", 0, 10, 100, 0, 0, O::Nothing, 0},
        {"no chip", 5, 0, 100, 0, 0, O::Nothing, 0},
        {"chip above money, silent", 5, 200, 100, 0, 0, O::Nothing, 0},
        {"maximum total shown though the area allows", 5, 10, 1000, 0, 495, O::RefusedTotal, 500},
        {"inside limit", 5, 60, 1000, 50, 50, O::RefusedArea, 100},
        {"outside area limited by the maximum total", 40, 300, 1000, 50, 50, O::Accepted, 0},
        {"outside area over the maximum total", 44, 100, 1000, 450, 450, O::RefusedTotal, 500},
        {"inside exactly at the limit", 5, 50, 1000, 50, 50, O::Accepted, 0},
    };
    for (auto c : cases) {
        RouletteLedger l;
        l.money = c.money;
        if (c.area > 0) l.bets[c.area] = c.areaBet;
        // The total is set apart from the bets and may exceed them: in the row with 495 it stands
        // for bets on other areas.
        l.total = c.total;
        const auto r = l.PlaceChip(c.area, c.chip, 100, 500);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.shownLimit, c.shown) << c.what;
        const int moved = r.Changed() ? c.chip : 0;
        EXPECT_EQ(r.moved, moved) << c.what;
        EXPECT_EQ(l.money, c.money - moved) << c.what;
        EXPECT_EQ(l.total, c.total + moved) << c.what;
    }
}

TEST(RouletteLedger, ClearAndRepeat) {
    RouletteLedger l;
    l.money = 1000;
    EXPECT_EQ(l.ClearArea(7).outcome, O::Nothing);
    l.PlaceChip(7, 100, 500, 5000);
    l.PlaceChip(45, 200, 500, 5000);
    EXPECT_EQ(l.ClearArea(7).moved, -100);
    EXPECT_EQ(l.total, 200);
    EXPECT_EQ(l.money, 800);
    EXPECT_FALSE(l.CanRepeat());
    // StartRound empties the table, so the bets and their total are kept before it runs.
    l.KeepAsLast(l.bets, l.total);
    l.StartRound();
    l.money = 900;
    ASSERT_TRUE(l.CanRepeat());
    EXPECT_EQ(l.RepeatLastBets().moved, 200);
    EXPECT_EQ(l.bets[45], 200);
    EXPECT_EQ(l.money, 700);
    EXPECT_FALSE(l.CanRepeat());  // bets on the table now
    l.StartRound();
    // The last bets cost 200. With 150 the repeat gives Nothing, where the other two ledgers
    // answer RefusedMoney.
    l.money = 150;
    EXPECT_EQ(l.RepeatLastBets().outcome, O::Nothing);
    EXPECT_EQ(l.money, 150);
}

TEST(BaccaratLedger, PlaceChipTestsInOrder) {
    // As the rows use them: 100 is the least for a first chip, 2000 the most over all areas, 300
    // the most on area 0.
    const BaccaratLimits limits{100, 2000, 300};
    struct Case {
        const char* what;
        int area, chip;
        std::array<int, 3> bets;
        int startMoney;
        O outcome;
    } cases[] = {
        {"first chip below the minimum", 1, 50, {0, 0, 0}, 5000, O::RefusedMinimum},
        {"a later small chip is fine", 1, 50, {0, 100, 0}, 5000, O::Accepted},
        {"area 0 capped apart", 0, 100, {250, 0, 0}, 5000, O::RefusedCap},
        {"area 0 cap before the minimum", 0, 500, {0, 0, 0}, 5000, O::RefusedCap},
        {"maximum total", 2, 1000, {0, 1500, 0}, 5000, O::RefusedTotal},
        {"money at round start", 2, 500, {0, 600, 0}, 1000, O::RefusedMoney},
        {"accepted", 2, 500, {0, 0, 0}, 1000, O::Accepted},
        {"no area", -1, 500, {0, 0, 0}, 1000, O::Nothing},
    };
    for (auto c : cases) {
        BaccaratLedger l;
        l.StartRound(c.startMoney);
        l.bets = c.bets;
        // The bets are written in without PlaceChip, so their sum is taken off the money by hand;
        // money plus bets must equal the start money before and after the call.
        l.money = c.startMoney - l.Sum();
        const auto r = l.PlaceChip(c.area, c.chip, limits);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        const int moved = r.Changed() ? c.chip : 0;
        EXPECT_EQ(l.Sum(), c.bets[0] + c.bets[1] + c.bets[2] + moved) << c.what;
        EXPECT_EQ(l.money, c.startMoney - l.Sum()) << c.what;
    }
}

TEST(BaccaratLedger, ClearAndRepeatIgnoreLimits) {
    BaccaratLedger l;
    l.StartRound(1000);
    EXPECT_EQ(l.ClearArea(1).outcome, O::Nothing);
    l.PlaceChip(1, 500, {100, 2000, 300});
    EXPECT_EQ(l.ClearArea(1).moved, -500);
    EXPECT_EQ(l.money, 1000);
    l.lastBets = {900, 0, 0};  // above the area-0 cap: a rebet still takes it
    EXPECT_EQ(l.RepeatLastBets().moved, 900);
    EXPECT_EQ(l.money, 100);
    EXPECT_EQ(l.RepeatLastBets().outcome, O::Nothing);  // never over bets already placed
    EXPECT_EQ(l.ClearAll(), 900);
    // ClearAll leaves lastBets alone: the 900 is still asked for, and 800 cannot pay it.
    l.money = 800;
    EXPECT_EQ(l.RepeatLastBets().outcome, O::RefusedMoney);
    EXPECT_EQ(l.Sum(), 0);
}
