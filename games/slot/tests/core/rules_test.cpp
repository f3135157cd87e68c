/*
 * Pins down the slot's rule functions by calling them with fixed numbers and comparing the
 * answers, with no game object behind them. Most tests run a table of cases through one function
 * and print the case's name or inputs when a check fails. The cases sit on the edges where an
 * answer changes, such as 2000 and 2001 for a transfer speed, so moving a threshold by one breaks
 * a test. The stepping functions are fed their own output, which also checks the order of the
 * steps and the point where they wrap or come to rest.
 */
#include "SlotRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace slot;

TEST(SlotRules, BetAndLineSteps) {
    // Bet per line wraps at the server's maximum and at the end of the list.
    struct Case {
        int index, max, next;
    };
    // An index goes on only while the next step is within max. From index 4 the next step is 10,
    // so a maximum of 10 allows it, but from index 5 the step after 10 is too high and the index
    // returns to 0.
    for (const auto& c : std::vector<Case>{{0, 50, 1}, {4, 10, 5}, {5, 10, 0}, {6, 50, 7}, {7, 50, 0}, {0, 1, 0}})
        EXPECT_EQ(NextBetStep(c.index, c.max), c.next) << c.index << " max " << c.max;

    std::vector<int> seen;
    int li = 0;
    // Seven reads of a six-entry table, so the last one proves that the index wraps to the first
    // entry.
    for (int i = 0; i < 7; ++i) {
        seen.push_back(kLineSteps[size_t(li)]);
        li = NextLineStep(li);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 5, 9, 15, 20, 1}));
    EXPECT_EQ(Bet(100, 5, 20), 10000);
}

TEST(SlotRules, SlotModeByRoomMode) {
    const std::vector<int> expected = {0, 0, 0, 2, 3, 3, 3, 4, 1, 3};
    for (int r = 0; r < 10; ++r) EXPECT_EQ(SlotModeFor(r), expected[size_t(r)]) << r;
    // Room modes outside the table, on either side, fall back to slot mode 0.
    EXPECT_EQ(SlotModeFor(10), 0);
    EXPECT_EQ(SlotModeFor(-1), 0);
}

TEST(SlotRules, MaximumBet) {
    struct Case {
        std::string name;
        int credits, maxBpl, coinStep;
        MaxBet want;
    };
    // Credits are first counted in coin steps. 4000 credits at a step of 10 are 400 steps, which
    // over 20 lines leave 20 per line. With 95 credits there are only 9 steps, so the bet per line
    // drops to 1 and the line count to 9, the largest line step that fits.
    const std::vector<Case> cases = {
        {"server maximum fits", 100000, 50, 10, {50, 20, 7, 5}},
        {"credits cut the bet per line", 4000, 50, 10, {20, 20, 7, 5}},
        {"fewer than 20 coin steps", 95, 50, 10, {1, 9, 0, 3}},
        {"one coin step", 10, 50, 10, {1, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        const MaxBet m = MaximumBet(c.credits, c.maxBpl, c.coinStep, 1, 20);
        EXPECT_EQ(m.betPerLine, c.want.betPerLine) << c.name;
        EXPECT_EQ(m.lines, c.want.lines) << c.name;
        EXPECT_EQ(m.betIndex, c.want.betIndex) << c.name;
        EXPECT_EQ(m.lineIndex, c.want.lineIndex) << c.name;
        // Whatever was cut, the resulting bet must be payable: in the third case 1 * 10 * 9 is 90
        // of the 95 credits.
        EXPECT_LE(m.betPerLine * c.coinStep * m.lines, c.credits) << c.name;
    }
}

TEST(SlotRules, BetCheck) {
    struct Case {
        std::string name;
        int bet, credits, minBet, d;
        BetCheck want;
    };
    // The minimum is multiplied by d before it is compared, so a minimum of 5 at d 100 means 500
    // and a bet of 400 gets a notice. When the credits are below the minimum, only betting all of
    // them is accepted: with 3 credits and a minimum of 5, a bet of 3 passes. A bet above the
    // credits is refused without a notice.
    const std::vector<Case> cases = {
        {"above credits, no notice", 101, 100, 0, 1, BetCheck::Refuse},
        {"plain", 20, 100, 0, 1, BetCheck::Ok},
        {"below minimum", 4, 100, 5, 1, BetCheck::Notice},
        {"minimum in display units", 400, 10000, 5, 100, BetCheck::Notice},
        {"at minimum", 500, 10000, 5, 100, BetCheck::Ok},
        {"few credits: all of them", 3, 3, 5, 1, BetCheck::Ok},
        {"few credits: less than all", 2, 3, 5, 1, BetCheck::Notice},
        {"few credits: more than all", 4, 3, 5, 1, BetCheck::Refuse},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckBet(c.bet, c.credits, c.minBet, c.d), c.want) << c.name;
}

TEST(SlotRules, LitCellsFollowTheLineSymbolAndWilds) {
    // Builds the expected bit mask, with bit c standing for cell c.
    auto cells = [](std::initializer_list<int> list) {
        uint32_t m = 0;
        for (int c : list) m |= 1u << c;
        return m;
    };
    std::array<uint8_t, kCells> s{};
    s.fill(0);
    // Line 4 is rows 0, 1, 2, 1, 0: cells 0, 4, 8, 10, 12.
    s[0] = 5, s[4] = 5, s[8] = 8, s[10] = 5, s[12] = 3;
    // Cell 8 holds symbol 8 and still lights for symbol 5, so 8 stands in for the line's symbol.
    // Cell 12 holds 3 and stays dark.
    EXPECT_EQ(LitCells(4, s, 5), cells({0, 4, 8, 10}));
    // The first two light whatever they hold; a break stops the rest.
    s[8] = 2;
    // Cell 10 still holds 5 but lies behind the break at cell 8, so it no longer lights.
    EXPECT_EQ(LitCells(4, s, 5), cells({0, 4}));
    std::array<uint8_t, kCells> all{};
    all.fill(7);
    EXPECT_EQ(LitCells(1, all, 7), cells({1, 4, 7, 10, 13}));
    EXPECT_EQ(LitCells(20, all, 7), cells({0, 5, 8, 11, 12}));
    // Lines are numbered from 1 to 20, and a number outside that range lights nothing.
    EXPECT_EQ(LitCells(0, all, 7), 0u);
    EXPECT_EQ(LitCells(21, all, 7), 0u);
}

TEST(SlotRules, PaylineTableHasOneCellPerReel) {
    // Cells are numbered down each reel in threes, so cell / 3 is the reel and cell % 3 the row.
    for (size_t l = 0; l < kLines; ++l)
        for (size_t r = 0; r < 5; ++r) EXPECT_EQ(kPaylines[l][r] / 3, int(r)) << "line " << l + 1;
}

TEST(SlotRules, TransferAndRollInSpeeds) {
    struct Case {
        int win, d;
        bool big;
        int step;
    };
    // The speed is chosen by win / d and then multiplied by d. 200000 at d 100 counts as 2000,
    // which takes step 37 and gives 3700, while one more credit passes the limit and gives 37900.
    // With big set, the step is 13 * d whatever the win.
    const std::vector<Case> cases = {
        {2000, 1, false, 37},       {2001, 1, false, 379},   {200, 1, false, 3},
        {201, 1, false, 37},        {200000, 100, false, 3700}, {200001, 100, false, 37900},
        {1, 1, true, 13},           {5000000, 100, true, 1300},
    };
    for (const auto& c : cases) EXPECT_EQ(TransferStep(c.win, c.d, c.big), c.step) << c.win << "/" << c.d;
    EXPECT_EQ(WinStep(2001, 1), 379);
}

TEST(SlotRules, JackpotLampLevels) {
    struct Case {
        int mode, bet, d, level;
    };
    // The bet is compared in units of d, so 10000 at d 100 lights the same level as 100 at d 1.
    // Modes 2 and 3 know only dark and full: 19 gives level 0 and 20 gives level 4.
    const std::vector<Case> cases = {
        {0, 99, 1, 0},    {0, 100, 1, 1},   {0, 299, 1, 1}, {0, 300, 1, 2}, {0, 500, 1, 3},
        {0, 800, 1, 4},   {0, 10000, 100, 1}, {1, 20, 1, 1},  {4, 60, 1, 3},  {4, 100, 1, 4},
        {2, 19, 1, 0},    {2, 20, 1, 4},    {3, 2000, 100, 4}, {3, 1999, 100, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LampLevel(c.mode, c.bet, c.d), c.level) << c.mode << " " << c.bet;
}

TEST(SlotRules, CreditTextHasTheDivisorsDecimals) {
    struct Case {
        int credits, ratio, d;
        std::string text;
    };
    // Credits are divided by the ratio first and the divisor second, so 300 at ratio 3 and divisor
    // 100 reads 1.00. Zeros after the point are kept, as in 123.05, and a ratio or divisor of 0
    // counts as 1.
    const std::vector<Case> cases = {
        {12345, 1, 1, "12345"},   {12345, 1, 100, "123.45"}, {12305, 1, 100, "123.05"},
        {12345, 1, 10, "1234.5"}, {12345, 1, 1000, "12.345"}, {1005, 1, 1000, "1.005"},
        {125, 1, 50, "2.50"},     {300, 3, 100, "1.00"},     {300, 0, 1, "300"},
        {7, 1, 0, "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(CreditText(c.credits, c.ratio, c.d), c.text);
}

TEST(SlotRules, BounceRunsOnceToRest) {
    std::vector<int> seen;
    // The loop ends only when the bounce reaches 0, so a sequence that never came to rest would
    // hang the test here.
    for (int b = 9; b != 0; b = NextBounce(b)) seen.push_back(b);
    EXPECT_EQ(seen, (std::vector<int>{9, -9, 6, -6, 3, -3}));
    EXPECT_EQ(NextBounce(0), 0);
}

TEST(SlotRules, ReelStopSoundsAndScatterCount) {
    struct Case {
        int reel;
        bool scatter;
        int n;
        bool freeSpin;
        int mode, sound;
    };
    const std::vector<Case> cases = {
        {1, true, 0, false, 4, 9},  {1, false, 0, false, 4, 28}, {2, false, 0, false, 4, 29},
        {2, false, 0, true, 4, 30}, {3, true, 1, false, 4, 10},  {5, true, 2, false, 4, 11},
        {4, false, 0, false, 4, 31}, {5, false, 0, true, 4, 32}, {2, false, 0, true, 0, 29},
        {2, true, 1, false, 3, 4},  {5, true, 2, false, 1, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReelStopSound(c.reel, c.scatter, c.n, c.freeSpin, c.mode), c.sound) << c.reel << " " << c.mode;
    // A scatter counts only while three in all are still possible. On reel 4 one must have come
    // before, and on reel 5 two.
    EXPECT_FALSE(ScatterCounts(4, true, 0));
    EXPECT_TRUE(ScatterCounts(4, true, 1));
    EXPECT_FALSE(ScatterCounts(5, true, 1));
    EXPECT_TRUE(ScatterCounts(5, true, 2));
    EXPECT_TRUE(ScatterCounts(2, true, 0));
    EXPECT_FALSE(ScatterCounts(1, false, 0));
}

TEST(SlotRules, OdometerWheels) {
    struct Case {
        std::string name;
        Odometer start;
        int diff;
        Odometer end;
        bool turned, idle;
    };
    // A digit is 17 units high and a wheel 170 units round. In the first case the fast wheel
    // passes 153, where its 9 begins, so the slow wheel owes one digit of 17, of which 1 is moved
    // at once and 16 stay owed. A wheel that reaches 170 starts again at 0.
    const std::vector<Case> cases = {
        {"fast 9 -> 0 owes a digit", {150, 0, 0}, 6, {156, 1, 16}, false, false},
        {"big diff on digit boundaries", {0, 0, 8}, 20, {136, 8, 0}, false, false},
        {"big diff rounds the fast wheel up", {5, 0, 0}, 20, {17, 0, 0}, false, false},
        {"fast wraps at a turn", {165, 0, 0}, 9, {0, 0, 0}, false, false},
        {"slow turn", {0, 169, 5}, 2, {1, 0, 4}, true, false},
        {"small diff forgets a large debt", {0, 0, 30}, 3, {1, 0, 0}, false, false},
        {"caught up", {40, 3, 0}, 0, {40, 3, 0}, false, true},
    };
    for (const auto& c : cases) {
        Odometer o = c.start;
        const auto t = StepOdometer(o, c.diff);
        EXPECT_EQ(o.fast, c.end.fast) << c.name;
        EXPECT_EQ(o.slow, c.end.slow) << c.name;
        EXPECT_EQ(o.owed, c.end.owed) << c.name;
        EXPECT_EQ(t.slowTurned, c.turned) << c.name;
        EXPECT_EQ(t.idle, c.idle) << c.name;
    }
}

TEST(SlotRules, SecondGateFiresOncePerSecond) {
    // The gate remembers the last second it fired for, so the order of these calls matters. A jump
    // from 101 to 105 fires once, not four times.
    SecondGate g{100};
    EXPECT_FALSE(g.Elapsed(100));
    EXPECT_TRUE(g.Elapsed(101));
    EXPECT_FALSE(g.Elapsed(101));
    EXPECT_TRUE(g.Elapsed(105));
}

}  // namespace
