// The round's decisions at a spin's result, without the library or Qt.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "SlotRound.h"

namespace {

using namespace slot;

// The index counts the won lines already shown, so with three lines index 2 still shows one and
// index 3 moves on. After the scatters it holds kScattersShown, which keeps them from playing a
// second time. The count of 25 shows that the twenty-line bound holds even when the count is
// larger.
TEST(ResultShowOrder, JackpotThenLinesThenScattersThenAll) {
    struct Case {
        const char* name;
        bool jackpot;
        int index, count;
        bool scatter;
        ResultShow want;
    } cases[] = {
        {"a waiting jackpot comes first", true, 0, 3, true, ResultShow::JackpotRollIn},
        {"the first won line", false, 0, 3, false, ResultShow::NextWonLine},
        {"the last won line", false, 2, 3, true, ResultShow::NextWonLine},
        {"lines done, scatters next", false, 3, 3, true, ResultShow::Scatters},
        {"scatters shown: all lines", false, kScattersShown, 3, true, ResultShow::AllWonLines},
        {"no lines, no scatter", false, 0, 0, false, ResultShow::AllWonLines},
        {"never past twenty lines", false, 20, 25, false, ResultShow::AllWonLines},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextResultShow(c.jackpot, c.index, c.count, c.scatter), c.want) << c.name;
}

// Each case sets just the facts that compete, and the rest keep their defaults. Reaching the
// credit limit counts as over it, so 500 of 500 holds while 499 goes on to the bonus, and a limit
// left at its default holds nothing. Auto-play needs credits for the whole bet: 20 pays for 20, 19
// ends it. A running transfer is looked at before that, so 0 credits wait instead of ending
// auto-play.
TEST(AfterResult, LimitBonusAndAutoPlayInThatOrder) {
    struct Case {
        const char* name;
        RoundFacts f;
        AfterShow want;
    } cases[] = {
        {"the credit limit holds everything",
         {.credits = 500, .creditLimit = 500, .bet = 20, .bonus = true, .autoPlay = true},
         AfterShow::Hold},
        {"no limit set", {.credits = 500, .bet = 20}, AfterShow::Wait},
        {"below the limit, a bonus",
         {.credits = 499, .creditLimit = 500, .bet = 20, .bonus = true},
         AfterShow::EnterBonus},
        {"the bonus waits for the transfer",
         {.credits = 100, .bet = 20, .bonus = true, .transfer = true},
         AfterShow::Wait},
        {"the bonus waits for the jackpot",
         {.credits = 100, .bet = 20, .bonus = true, .jackpot = true},
         AfterShow::Wait},
        {"auto-play spins again",
         {.credits = 20, .bet = 20, .autoPlay = true},
         AfterShow::NextAutoSpin},
        {"auto-play cannot pay",
         {.credits = 19, .bet = 20, .autoPlay = true},
         AfterShow::EndAutoPlay},
        {"auto-play waits for the transfer",
         {.credits = 0, .bet = 20, .transfer = true, .autoPlay = true},
         AfterShow::Wait},
        {"the bonus before auto-play",
         {.credits = 100, .bet = 20, .bonus = true, .autoPlay = true},
         AfterShow::EnterBonus},
    };
    for (const auto& c : cases) EXPECT_EQ(AfterResultShow(c.f), c.want) << c.name;
}

// A win, auto-play or a busy screen each keeps the result unsettled on its own. Bonus 1 does so
// too, but bonus 2 counts as settled, so the value can't be treated as a plain yes or no.
TEST(AfterResult, SettledOnlyWithNothingPending) {
    struct Case {
        int win;
        bool autoPlay, busy;
        int bonus;
        bool settled;
    } cases[] = {{0, false, false, 0, true},  {10, false, false, 0, false},
                 {0, true, false, 0, false},  {0, false, true, 0, false},
                 {0, false, false, 1, false}, {0, false, false, 2, true}};
    for (const auto& c : cases)
        EXPECT_EQ(ResultSettled(c.win, c.autoPlay, c.busy, c.bonus), c.settled)
            << c.win << " " << c.autoPlay << " " << c.busy << " " << c.bonus;
}

}  // namespace

namespace {

using slot::SlotRound;

// Frames until the count ends, and the credits then.
std::pair<int, int> CountIn(SlotRound r) {
    // Only frames that return false are counted in the loop, and the one that ends the count is
    // added in the return value. The cap turns a count that never ends into a failed comparison
    // instead of a hang. The round is a copy, so the caller's stays as it was.
    int frames = 0;
    while (!r.TransferFrame() && frames < 100000) ++frames;
    return {frames + 1, r.Credits};
}

// The step depends on what is left. From 237 one frame takes 37 and leaves 200, then 66 frames of
// 3 leave 2, and a 67th takes those, giving 68 frames. The divisor scales the step, so 900 at
// divisor 100 goes in three frames of 300.
TEST(SlotRoundValues, WinCountsInByItsSteps) {
    struct Case {
        const char* name;
        int win, divisor;
        bool big;
        int frames, credits;
    } cases[] = {
        {"3 a frame", 9, 1, false, 3, 109},
        {"the last step is what is left", 10, 1, false, 4, 110},
        {"above 200: 37 a frame until 200", 237, 1, false, 1 + 67, 337},
        {"scaled by the divisor", 900, 100, false, 3, 1000},
        {"a big win, 13 a frame", 26, 1, true, 2, 126},
        {"nothing to count ends at once", 0, 1, false, 1, 100},
    };
    for (const auto& c : cases) {
        SlotRound r;
        r.Credits = 100, r.WinToTransfer = c.win, r.Divisor = c.divisor, r.BigWin = c.big,
        r.JackpotFlag = 1;
        EXPECT_EQ(CountIn(r), std::make_pair(c.frames, c.credits)) << c.name;
    }
    // Here the 13-a-frame step is larger than the 5 left, so the first frame already ends the
    // count. That ending frame must also clear the big-win and jackpot flags.
    SlotRound r;
    r.Credits = 100, r.WinToTransfer = 5, r.BigWin = true, r.JackpotFlag = 1;
    EXPECT_TRUE(r.TransferFrame());
    EXPECT_EQ(r.WinToTransfer, 0);
    EXPECT_FALSE(r.BigWin);
    EXPECT_EQ(r.JackpotFlag, 0);
}

TEST(SlotRoundValues, BetWinAndGrant) {
    SlotRound r;
    r.Credits = 1000, r.Coin = 2, r.BetPerLine = 3, r.Lines = 20;
    EXPECT_EQ(r.TotalBet(), slot::Bet(2, 3, 20));
    r.TakeBet();
    EXPECT_EQ(r.Credits, 1000 - r.TotalBet());

    // With no win waiting the call returns false, which tells the caller that nothing was added.
    EXPECT_FALSE(r.TakeWinAtOnce());
    r.WinToTransfer = 250, r.JackpotFlag = 1;
    // Read after the bet was taken, so the check below sees only the win being added.
    const int before = r.Credits;
    EXPECT_TRUE(r.TakeWinAtOnce());
    EXPECT_EQ(r.Credits, before + 250);
    EXPECT_EQ(r.WinToTransfer, 0);
    EXPECT_EQ(r.JackpotFlag, 0);

    // All five values differ, so a grant stored in the wrong field can't pass unnoticed.
    r.GrantFreeSpins({.spins = 8, .betPerLine = 2, .coin = 5, .lines = 15, .multiplier = 3});
    EXPECT_EQ(std::make_tuple(r.FreeSpins, r.FreeBet, r.FreeCoin, r.FreeLines, r.Multiplier),
              std::make_tuple(8, 2, 5, 15, 3));
}

// What a spin result changes: the pool's count starts afresh only when the
// new pool is far below the one counted towards; a jackpot jumps the display
// to the pool; won lines are listed in line order with their symbols.
TEST(SlotRoundValues, ResultTakenIn) {
    struct Case {
        const char* name;
        int target, pool, jackpotWin;
        bool poolMoved, jackpotShown;
        int shown, value;  // JackpotShown, JackpotValue after (both 500 before)
    } cases[] = {
        {"the same pool", 9000, 9000, 0, false, false, 500, 500},
        {"a higher pool is counted towards", 9000, 9500, 0, true, false, 500, 500},
        {"a pool a little lower too", 9000, 7001, 0, true, false, 500, 500},
        {"2000 units lower starts afresh", 9000, 7000, 0, true, true, 7000, 500},
        {"a jackpot shows the pool at once", 9000, 9000, 300, false, true, 9000, 9000},
    };
    // The edge is exact: a fall of 1999 from 9000 is still counted towards, a fall of 2000 is not.
    // In that fresh start JackpotShown jumps to 7000 while JackpotValue stays at 500; a jackpot
    // moves both.
    for (const auto& c : cases) {
        SlotRound r;
        r.JackpotTarget = c.target, r.JackpotShown = r.JackpotValue = 500;
        SpinResult m;
        m.jackpotPool = c.pool, m.jackpotWin = c.jackpotWin;
        m.lineSymbols.fill(kNoLineSymbol);
        const auto t = r.TakeResult(m);
        EXPECT_EQ(std::make_pair(t.poolMoved, t.jackpotShown),
                  std::make_pair(c.poolMoved, c.jackpotShown))
            << c.name;
        EXPECT_EQ(std::make_tuple(r.JackpotTarget, r.JackpotShown, r.JackpotValue),
                  std::make_tuple(c.pool, c.shown, c.value))
            << c.name;
        // The flag only says that a jackpot was won, and the amount is kept separately in
        // JackpotReport.
        EXPECT_EQ(std::make_pair(r.JackpotFlag, r.JackpotReport),
                  std::make_pair(c.jackpotWin ? 1 : 0, c.jackpotWin))
            << c.name;
    }

    SlotRound r;
    r.BonusFlag = 1, r.Divisor = 10;
    SpinResult m;
    m.lineSymbols.fill(kNoLineSymbol);
    m.lineWins[19] = 40, m.lineWins[2] = 60, m.spinWin = 100;
    m.lineSymbols[19] = 4, m.lineSymbols[2] = 6, m.lineSymbols[5] = 9;  // 6 won nothing
    m.symbols[14] = 10;
    m.bonus = 0;
    r.TakeResult(m);
    EXPECT_EQ(r.WonLineCount, 2);
    EXPECT_EQ(std::make_pair(r.WonLines[0], r.WonLines[1]), std::make_pair(3, 20));
    // Index 5 came with symbol 9 but no win, so it must be stored as kNoLineSymbol.
    EXPECT_EQ(std::make_tuple(r.LineSymbols[2], r.LineSymbols[19], r.LineSymbols[5]),
              std::make_tuple(uint8_t(6), uint8_t(4), kNoLineSymbol));
    // The divisor is 10 here, so this shows that the win is taken over as sent, without scaling.
    EXPECT_EQ(r.WinToTransfer, 100);
    EXPECT_EQ(r.BonusFlag, 1) << "a bonus won stays until it is played";
    EXPECT_EQ(r.Symbols[14], 10);
    EXPECT_TRUE(r.ResultArrived);
    EXPECT_EQ(r.Countdown, 3);
}

// The display starts at the pool less two units of the divisor held before the setup, and not
// below 0. With an old divisor of 100, 5000 gives 5000 - 2 * 100 = 4800 even though the setup
// brings 10. Storing the new divisor first would give 4980.
TEST(SlotRoundValues, SetupAndPool) {
    struct Case {
        const char* name;
        int divisorBefore, pool, ratio, divisor;
        int shown, ratioAfter, divisorAfter;
    } cases[] = {
        {"shown two units below the pool", 1, 5000, 3, 1, 4998, 3, 1},
        {"by the divisor in force before", 100, 5000, 1, 10, 4800, 1, 10},
        {"not below 0", 100, 150, 1, 1, 0, 1, 1},
        {"ratio and divisor at least 1", 1, 10, 0, -5, 8, 1, 1},
    };
    for (const auto& c : cases) {
        SlotRound r;
        r.Divisor = c.divisorBefore;
        r.TakeSetup({.coinStep = 2,
                     .coinMax = 9,
                     .maxBetPerLine = 25,
                     .jackpotPool = c.pool,
                     .creditRatio = c.ratio,
                     .divisor = c.divisor,
                     .creditLimit = 7,
                     .reportThreshold = 6,
                     .bonusTime = 5,
                     .minBet = 4});
        EXPECT_EQ(std::make_tuple(r.JackpotTarget, r.JackpotShown, r.JackpotValue),
                  std::make_tuple(c.pool, c.shown, c.shown))
            << c.name;
        // The coin starts at the divisor after its lower bound is applied, so a divisor of -5
        // leaves both at 1.
        EXPECT_EQ(std::make_tuple(r.CreditRatio, r.Divisor, r.Coin),
                  std::make_tuple(c.ratioAfter, c.divisorAfter, c.divisorAfter))
            << c.name;
        EXPECT_EQ(std::make_tuple(r.CoinStep, r.CoinMax, r.MaxBetPerLine, r.CreditLimit,
                                  r.ReportThreshold, r.BonusTime, r.MinBet),
                  std::make_tuple(2, 9, 25, 7, 6, 5, 4))
            << c.name;
    }

    // A pool update jumps in both directions once the new pool is 2000 or more from the old
    // target: 11999 is 1999 away and leaves the display at 500, 12000 is shown at once. Unlike a
    // spin result's fresh start, the jump moves JackpotValue along with JackpotShown. The target
    // takes the new pool in each case.
    struct PoolCase {
        const char* name;
        int pool;
        int shown;
    } pools[] = {
        {"near above: counted towards", 11999, 500},
        {"near below: counted towards", 8001, 500},
        {"2000 units above: shown at once", 12000, 12000},
        {"2000 units below: shown at once", 8000, 8000},
    };
    for (const auto& c : pools) {
        SlotRound r;
        r.Divisor = 1, r.JackpotTarget = 10000, r.JackpotShown = r.JackpotValue = 500;
        r.TakePool(c.pool);
        EXPECT_EQ(std::make_tuple(r.JackpotTarget, r.JackpotShown, r.JackpotValue),
                  std::make_tuple(c.pool, c.shown, c.shown))
            << c.name;
    }
}

}  // namespace
