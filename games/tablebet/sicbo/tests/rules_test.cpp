/*
 * Checks winning areas, odds, the area table and the result history against worked values. Winning
 * areas are tested on chosen throws and then on all 216, where general limits are checked instead
 * of exact lists. The history tests fill one object past its window and another to just over one
 * page, then read rows back by screen position.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SicboRules.h"

using namespace sicbo;

namespace {
// Drops the zero filler so expected lists can name just the areas won.
std::vector<int> Areas(const WinAreas& w) {
    std::vector<int> out;
    for (int a : w)
        if (a) out.push_back(a);
    return out;
}
}  // namespace

// Vectors compare in order, so the sequence counts too: triple, any triple, double, pairs,
// singles, total, then small or big. 2,2,2 has no small or big, and 1,1,1 and 6,6,6 have no total
// either.
TEST(ComputeWinAreas, TablesOfThrows) {
    struct Case {
        Dice dice;
        std::vector<int> areas;
    } cases[] = {
        {{2, 2, 2}, {5, 7, 2, 44, 16}},
        {{1, 1, 1}, {4, 7, 1, 43}},
        {{6, 6, 6}, {10, 7, 13, 48}},
        // Total 11 is area 21 (t + 10), big.
        {{3, 5, 3}, {3, 38, 45, 47, 21, 50}},
        // Total 6 is area 16.
        {{1, 2, 3}, {28, 29, 33, 43, 44, 45, 16, 49}},
        {{5, 4, 4}, {11, 40, 46, 47, 23, 50}},
        {{6, 5, 4}, {40, 41, 42, 46, 47, 48, 25, 50}},
        {{0, 2, 3}, {}},
        {{7, 2, 3}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Areas(ComputeWinAreas(c.dice)), c.areas);
}

TEST(ComputeWinAreas, NoThrowWinsMoreThanEightAndTheTailIsZero) {
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            for (int c = 1; c <= 6; ++c) {
                const auto w = ComputeWinAreas({a, b, c});
                const auto n = Areas(w).size();
                // Three different faces win the most: 3 pairs, 3 singles, the total and small or
                // big make 8.
                EXPECT_LE(n, 8u);
                // The fewest come from 1,1,1 and 6,6,6, with triple, any triple, double and
                // single.
                EXPECT_GE(n, 4u);
                // Counting n non-zero areas and finding zeros from n onward also proves there is
                // no gap among the winners.
                EXPECT_TRUE(std::all_of(w.begin() + n, w.end(), [](int v) { return v == 0; }));
                // Odds of at least 1 show that each winning number is a real row of the table.
                for (int area : Areas(w)) EXPECT_GE(OddsTable(area), 1);
            }
}

// Area 44 is face 2: two of them pay 2, and three pay 3 in modes 1 and 2 but 10 in the others
// tried. Areas 0 and 51 lie just outside the table and give 0.
TEST(AreaOdds, SinglesByCountAndRoom) {
    struct Case {
        int area;
        Dice dice;
        int mode, odds;
    } cases[] = {
        {44, {2, 2, 5}, 0, 2},  {44, {2, 2, 2}, 1, 3},   {44, {2, 2, 2}, 2, 3},
        {44, {2, 2, 2}, 0, 10}, {44, {2, 2, 2}, 7, 10},  {47, {2, 2, 5}, 0, 1},
        {14, {1, 1, 2}, 0, 60}, {4, {1, 1, 1}, 0, 180},  {0, {1, 1, 1}, 0, 0},
        {51, {1, 1, 1}, 0, 0},  {44, {2, 2, 2}, 15, 10},
    };
    for (auto c : cases) EXPECT_EQ(AreaOdds(c.area, c.dice, c.mode), c.odds) << c.area;
    // 100 staked plus 100 times 60 for a total of 4.
    EXPECT_EQ(AreaReturn(14, 100, {1, 1, 2}, 0), 6100);
}

TEST(AreaTable, PositionsOfTheLayout) {
    EXPECT_EQ(AreaHighlightPos(16), (Point{144, 231}));
    EXPECT_EQ(AreaHighlightPos(49), (Point{35, 52}));
    EXPECT_EQ(AreaChipPos(7), (Point{368, 183}));
    EXPECT_EQ(AreaChipPos(27), (Point{717, 272}));
    EXPECT_EQ(AreaChipPos(0), (Point{0, 0}));
}

TEST(ResultHistory, WindowAfterTwoHundred) {
    ResultHistory h;
    // The dice are the base-6 digits of i plus 1. Up to 200 no throw repeats, as 216 are possible,
    // so a result in the wrong slot shows up as wrong dice.
    for (int i = 1; i <= 200; ++i)
        ASSERT_TRUE(h.Record({1 + i % 6, 1 + (i / 6) % 6, 1 + (i / 36) % 6}));
    EXPECT_EQ(h.Count(), 200);
    EXPECT_EQ(h.Pages(), 3);
    // Slot 0 holds result 9; the first row of page 0 shows number 9.
    const auto first = h.PageRow(0, 0, 0);
    EXPECT_FALSE(first.empty);
    EXPECT_EQ(first.number, 9);
    EXPECT_EQ(first.dice, (Dice{1 + 9 % 6, 1 + (9 / 6) % 6, 1}));
    // Page 2, column 1, row 31 is slot 128 + 32 + 31 = 191, the last one, which holds the newest
    // result.
    EXPECT_EQ(h.PageRow(2, 1, 31).number, 200);
    EXPECT_EQ(h.PageRow(2, 1, 31).object, 191 % 64);
    // Recent: 200 down to 191.
    const auto recent = h.Recent();
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(UnpackResult(recent[0]), (Dice{1 + 200 % 6, 1 + (200 / 6) % 6, 1 + (200 / 36) % 6}));
    EXPECT_EQ(UnpackResult(recent[9]), (Dice{1 + 191 % 6, 1 + (191 / 6) % 6, 1 + (191 / 36) % 6}));
    // A refused throw must leave the count alone, or later running numbers would shift.
    EXPECT_FALSE(h.Record({0, 1, 1}));
    EXPECT_EQ(h.Count(), 200);
}

TEST(ResultHistory, SeventyResultsPagingAndMarks) {
    ResultHistory h;
    // Fills slots 0 to 68, so the triple recorded next sits in slot 69, which is page 1, row 5.
    for (int i = 0; i < 69; ++i) h.Record({1, 2, 3});
    h.Record({4, 4, 4});
    // 70 / 64 + 1 = 2 pages.
    EXPECT_EQ(h.Pages(), 2);
    EXPECT_EQ(h.PageDown(0), 1);
    EXPECT_EQ(h.PageDown(1), 0);
    EXPECT_EQ(h.PageUp(0), 0);
    EXPECT_EQ(h.PageUp(1), 1);
    const auto triple = h.PageRow(1, 0, 5);  // slot 69
    EXPECT_EQ(triple.number, 70);
    // The total of 12 would be big, but a triple's own mark comes first.
    EXPECT_EQ(triple.mark, 4 + 5);
    EXPECT_EQ(triple.total, 12);
    EXPECT_EQ(h.PageRow(0, 0, 0).mark, kMarkSmall);
    // Slot 70 is the first one not yet filled.
    EXPECT_TRUE(h.PageRow(1, 0, 6).empty);
    EXPECT_EQ(h.Recent().size(), 10u);
    ResultHistory three;
    three.Record({6, 6, 5});
    EXPECT_EQ(three.PageRow(0, 0, 0).mark, kMarkBig);
    // With fewer than ten results the list is as short as the history.
    EXPECT_EQ(three.Recent().size(), 1u);
    EXPECT_EQ(three.Pages(), 1);
}
