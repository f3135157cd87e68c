/*
 * Checks the slot table at two levels. The line and bonus rules are called directly on hand-made
 * reels, while whole rounds go through Handle, with the replies decoded and compared with the
 * table's credits and pool. Plain gives reels that win nothing, and the tests overwrite the cells
 * they need. Scripted spins are used up in order, so each is queued just before the request that
 * plays it.
 */
#include "SlotTable.h"

#include "SlotRules.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace {

using namespace slot;
using namespace slotserver;

// Symbols with a distinct filler that pays nothing (no two 0..7 in a row
// across reels 1 and 2 except where set).
Symbols Plain() {
    Symbols s{};
    // Each inner group is one reel from top to bottom. Reels 1 and 2 share no symbol and there is
    // no wild, so no line gets past a run of one.
    const uint8_t cols[5][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 0}, {1, 2, 3}, {4, 5, 6}};
    for (int r = 0; r < 5; ++r)
        for (int row = 0; row < 3; ++row) s[size_t(r * 3 + row)] = cols[r][row];
    return s;
}

TEST(SlotTable, LineWinsByThePaytable) {
    struct Case {
        std::string name;
        Symbols s;
        int lines, mult;
        // Line numbers count from 1 here and are lowered by one to index the results.
        std::vector<std::pair<int, int>> wins;  // line, win
        int32_t total;
    };
    Symbols middle5 = Plain();
    for (int c : kPaylines[0]) middle5[size_t(c)] = 7;  // line 1 all 7
    Symbols wildRun = Plain();
    // Cells 0, 4, 8, 10 and 12 run down to the bottom of reel 3 and up again. The wild at cell 4
    // stands in for a 5, and the 3 at the end stops the run at four.
    wildRun[0] = 5, wildRun[4] = 8, wildRun[8] = 5, wildRun[10] = 5, wildRun[12] = 3;  // line 4
    Symbols scatters = Plain();
    // The top cells of reels 1, 3 and 5, to show that scatters need not be on neighbouring reels.
    scatters[0] = scatters[6] = scatters[12] = 9;
    Symbols wilds{};
    wilds.fill(8);
    std::vector<std::pair<int, int>> allLines;
    // Five wilds pay 1000, times coin 2 and bet 3, on each of the 20 lines.
    for (int l = 1; l <= 20; ++l) allLines.push_back({l, 1000 * 6});
    const std::vector<Case> cases = {
        {"nothing", Plain(), 20, 1, {}, 0},
        {"five 7 on line 1", middle5, 20, 1, {{1, 500 * 2 * 3}}, 500 * 2 * 3},
        {"line not played", middle5, 0, 1, {}, 0},
        // Line 4 reads 5, wild, 5, 5, 3 (four of 5); line 20 reads 5, 5, 5, 3 (three).
        {"wild continues line 4", wildRun, 20, 1, {{4, 50 * 6}, {20, 20 * 6}}, 70 * 6},
        {"multiplier", wildRun, 20, 3, {{4, 50 * 18}, {20, 20 * 18}}, 70 * 18},
        {"line 20 not played", wildRun, 19, 1, {{4, 50 * 6}}, 50 * 6},
        {"three scatters pay the bet", scatters, 9, 1, {}, 2 * Bet(2, 3, 9)},
        {"all wild", wilds, 20, 1, allLines, 20 * 6000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Coin 2 and bet 3 are the same for all cases, which is where the factor 6 in the expected
        // wins comes from.
        const LineEval e = EvaluateLines(c.s, 2, 3, c.lines, c.mult);
        EXPECT_EQ(e.total, c.total);
        int paid = 0;
        for (auto [line, win] : c.wins) {
            EXPECT_EQ(e.wins[size_t(line - 1)], win) << line;
            paid += win;
        }
        // The loop above looks only at listed lines; the sum over all of them also catches a line
        // that wins when it should not. Scatter wins are not part of it.
        int sum = 0;
        for (int32_t w : e.wins) sum += w;
        EXPECT_EQ(sum, paid) << "only the listed lines win";
        // What the game lights on a won line is exactly the paying run.
        for (auto [line, win] : c.wins) {
            const int sym = e.symbols[size_t(line - 1)];
            // The lit cells come as a bit mask, so a paying run must set at least three bits.
            EXPECT_EQ(std::popcount(LitCells(line, c.s, sym)) >= 3, true);
        }
    }
}

TEST(SlotTable, BonusNeedsReelOneAndFive) {
    Symbols s = Plain();
    // Cell 1 is on reel 1 and cell 13 on reel 5. One of them alone must not start the bonus.
    s[1] = 10;
    EXPECT_FALSE(BonusTriggered(s));
    s[13] = 10;
    EXPECT_TRUE(BonusTriggered(s));
}

TEST(SlotTable, PaidRoundKeepsCreditsInStep) {
    Settings st;
    st.startCredits = 1000;
    SlotTable t(st, 1);
    auto join = t.Handle(SlotJoin(5));
    ASSERT_EQ(join.size(), 1u);
    const auto setup = DecodeSlotSetup(join[0]);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->maxBetPerLine, 50);

    Symbols s = Plain();
    // Five of symbol 4 pay 100, so coin 1 and bet 2 make the 200 expected below.
    for (int c : kPaylines[1]) s[size_t(c)] = 4;  // line 2 five of 4: 100
    t.Script({s, 0, 0});
    auto out = t.Handle(SpinRequest(5, 1, 2, 20));
    ASSERT_EQ(out.size(), 1u);
    const auto r = DecodeSpinResult(out[0]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->symbols, s);
    EXPECT_EQ(r->lineWins[1], 200);
    EXPECT_EQ(r->lineSymbols[1], 4);
    EXPECT_EQ(r->lineSymbols[0], kNoLineSymbol);
    int32_t sum = 0;
    for (int32_t w : r->lineWins) sum += w;
    // The reels hold no scatter, so the lines alone must add up to the spin win.
    EXPECT_EQ(r->spinWin, sum) << "the spin win is what the lines show";
    EXPECT_EQ(r->spinWin, EvaluateLines(s, 1, 2, 20, 1).total);
    // The bet is 1 x 2 x 20 = 40 credits.
    EXPECT_EQ(t.Credits(), 1000 - 40 + r->spinWin);
    const int32_t afterSpin = t.Credits();

    // A bet above the credits or the server's maximum ends play.
    struct Bad {
        std::string name;
        Outgoing req;
    };
    // Each request breaks one rule. The first costs 100 x 50 x 20 = 100000 credits, far above what
    // is left of the 1000 and the win.
    for (const auto& b : std::vector<Bad>{{"above credits", SpinRequest(5, 100, 50, 20)},
                                          {"above maximum", SpinRequest(5, 1, 51, 1)},
                                          {"21 lines", SpinRequest(5, 1, 1, 21)},
                                          {"no coin", SpinRequest(5, 0, 1, 1)}}) {
        const auto reply = t.Handle(b.req);
        ASSERT_EQ(reply.size(), 1u) << b.name;
        EXPECT_EQ(ReadHeader(reply[0])->id, kPlayEnd) << b.name;
    }
    // Four refusals in a row must leave the credits untouched.
    EXPECT_EQ(t.Credits(), afterSpin);
}

TEST(SlotTable, FreeSpinsAndEggGame) {
    Settings st;
    st.startCredits = 10000;
    SlotTable t(st, 2);
    Symbols trigger = Plain();
    trigger[0] = 10, trigger[14] = 10;
    // The scripted kind 1 is what starts the bonus here; the bonus symbols on the reels only match
    // it.
    t.Script({trigger, 1, 0});
    auto out = t.Handle(SpinRequest(5, 1, 1, 20));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(DecodeSpinResult(out[0])->bonus, 1);
    EXPECT_EQ(DecodeBonusStart(out[1]), 1);
    // No paid spin while the bonus is pending.
    EXPECT_EQ(ReadHeader(t.Handle(SpinRequest(5, 1, 1, 20))[0])->id, kPlayEnd);

    // Choice 1 of kind 1 is the first entry of the free spin table: 5 spins at three times the
    // win.
    auto grant = t.Handle(BonusChoice(1, 1));
    ASSERT_EQ(grant.size(), 1u);
    const auto g = DecodeBonusResult(grant[0]);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->grant.spins, 5);
    EXPECT_EQ(g->grant.multiplier, 3);
    EXPECT_EQ(g->grant.lines, 20);
    EXPECT_TRUE(t.Handle(BonusChoice(1, 2)).empty()) << "a second choice is not granted again";

    const int32_t before = t.Credits();
    Symbols win = Plain();
    for (int c : kPaylines[0]) win[size_t(c)] = 0;  // five 0: 25 x 3
    t.Script({win, 0, 0});
    const auto fr = DecodeSpinResult(t.Handle(SpinRequest(5, 1, 1, 20))[0]);
    ASSERT_TRUE(fr);
    EXPECT_EQ(fr->lineWins[0], 75);
    EXPECT_EQ(fr->spinWin, EvaluateLines(win, 1, 1, 20, 3).total);
    EXPECT_EQ(fr->bonus, 0);
    EXPECT_EQ(t.Credits(), before + fr->spinWin) << "free spins cost nothing";
    EXPECT_EQ(t.FreeSpinsLeft(), 4);

    // The script is empty by now, so these four spins use the seeded draw and only their number is
    // checked.
    for (int i = 0; i < 4; ++i) t.Handle(SpinRequest(5, 1, 1, 20));
    EXPECT_EQ(t.FreeSpinsLeft(), 0);

    // This has to wait until the free spins are used up, since a free spin would ignore the
    // scripted bonus.
    t.Script({trigger, 2, 0});
    t.ScriptEggWin(777);
    t.Handle(SpinRequest(5, 1, 1, 20));
    // Read after the triggering spin, whose own bet and wins have already moved the credits.
    const int32_t beforeEgg = t.Credits();
    const auto egg = DecodeBonusResult(t.Handle(BonusChoice(2, 3))[0]);
    ASSERT_TRUE(egg);
    EXPECT_EQ(egg->kind, 2);
    EXPECT_EQ(egg->win, 777);
    EXPECT_EQ(egg->egg, 3);
    EXPECT_EQ(egg->figures[3], 1);
    EXPECT_EQ(t.Credits(), beforeEgg + 777);
}

TEST(SlotTable, JackpotComesOutOfThePool) {
    Settings st;
    st.setup.jackpotPool = 5000;
    SlotTable t(st, 3);
    t.Script({Plain(), 0, 3000});
    const auto r = DecodeSpinResult(t.Handle(SpinRequest(1, 1, 1, 20))[0]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->jackpotWin, 3000);
    // The bet of 20 adds the minimum share of 1 before the jackpot is taken out, which leaves
    // 2001.
    EXPECT_EQ(r->jackpotPool, 5000 + 1 - 3000);
    EXPECT_EQ(DecodePoolUpdate(t.Handle(PoolRequest(1))[0]), r->jackpotPool);
}

}  // namespace
