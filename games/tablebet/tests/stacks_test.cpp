#include "tablebet/Stacks.h"

#include <gtest/gtest.h>

using namespace tablebet;

TEST(CountChips, GreedyLargestFirst) {
    const std::array<int, 9> d = {10000, 5000, 1000, 500, 100, 50, 10, 5, 1};
    using C = std::vector<int>;
    EXPECT_EQ(CountChips(9999, d), (C{0, 1, 4, 1, 4, 1, 4, 1, 4}));
    EXPECT_EQ(CountChips(0, d), (C(9, 0)));
    EXPECT_EQ(CountChips(-100, d), (C(9, 0)));
    EXPECT_EQ(CountChips(20000, d), (C{2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CountChips(2147483647, d), (C{214748, 0, 3, 1, 1, 0, 4, 1, 2}));
    // A denomination of 0 in a list takes nothing.
    const std::array<int, 3> z = {25, 0, 1};
    EXPECT_EQ(CountChips(51, z), (C{2, 0, 1}));
}

TEST(RouletteStack, NineNineNineNineAndTheOthersOffset) {
    const auto own = RouletteStack(2, 9999, true);
    ASSERT_EQ(own.chips.size(), 20u);
    // 5000 at the bottom (cell 7), 1 on top (cell 0), 4 px apart from the seat.
    EXPECT_EQ(own.chips.front(), (StackChip{7, 121, 309}));
    EXPECT_EQ(own.chips.back(), (StackChip{0, 121, 309 - 4 * 19}));
    for (size_t i = 1; i < own.chips.size(); ++i) EXPECT_EQ(own.chips[i].y, own.chips[i - 1].y - 4);
    const auto others = RouletteStack(2, 9999, false);
    EXPECT_EQ(others.chips.front(), (StackChip{7, 127, 315}));
}

TEST(RouletteStack, MoreChipsThanSpritesShowsTheFirstThirty) {
    // 31 chips: 10000 x 31.
    const auto s = RouletteStack(5, 310000, true);
    EXPECT_EQ(s.needed, 31);
    EXPECT_EQ(s.chips.size(), 30u);
    // The largest amount: the count is right and only the shown chips are laid out.
    const auto huge = RouletteStack(5, 2147483647, true);
    EXPECT_EQ(huge.needed, 214748 + 3 + 1 + 1 + 4 + 1 + 2);
    ASSERT_EQ(huge.chips.size(), 30u);
    EXPECT_EQ(huge.chips.back().cell, 8);
    EXPECT_TRUE(RouletteStack(5, 0, true).chips.empty());
    EXPECT_TRUE(RouletteStack(5, -5, true).chips.empty());
}

TEST(BaccaratStack, AnchorPayoutOffsetTextAndCap) {
    const auto bet = BaccaratStackLayout(3, 1, 1600, false);  // 1000, 500, 100
    ASSERT_EQ(bet.layout.chips.size(), 3u);
    EXPECT_EQ(bet.layout.chips[0], (StackChip{6, 570, 377}));
    EXPECT_EQ(bet.layout.chips[2], (StackChip{4, 570, 369}));
    EXPECT_TRUE(bet.showText);
    EXPECT_EQ(bet.text, (Point{570, 369 - 15}));
    const auto pay = BaccaratStackLayout(3, 1, 1600, true);
    EXPECT_EQ(pay.layout.chips[0].x, 610);
    EXPECT_EQ(pay.text.x, 610);
    const auto big = BaccaratStackLayout(0, 0, 21 * 10000, false);
    EXPECT_EQ(big.layout.chips.size(), 20u);
    EXPECT_EQ(big.text.y, 327 - 4 * 19 - 15);
    EXPECT_FALSE(BaccaratStackLayout(0, 0, 0, false).showText);
    EXPECT_TRUE(BaccaratStackLayout(8, 0, 100, false).layout.chips.empty());
}

TEST(SicboStack, SmallestAtTheBottomWithSeatColour) {
    // 26 in a flag-0 room: the 1 (cell colour x 7 + 0) below the 25 (colour x 7 + 3).
    const auto s = SicboStackCells(26, 0, 2);
    EXPECT_EQ(s.chips, 2);
    EXPECT_FALSE(s.tooMany);
    EXPECT_EQ(s.cells[0], 2 * 7 + 0);
    EXPECT_EQ(s.cells[1], 2 * 7 + 3);
    for (int i = 2; i < 10; ++i) EXPECT_EQ(s.cells[i], -1);
    // A flag-1 room: 10 cells a colour, 10000 is cell 8.
    const auto l = SicboStackCells(10005, 1, 1);
    EXPECT_EQ(l.cells[0], 10 + 1);
    EXPECT_EQ(l.cells[1], 10 + 8);
    EXPECT_EQ(SicboStackCells(0, 0, 0).chips, 0);
}

TEST(SicboStack, ElevenChipsSignalAndRing) {
    // 1+5+10+25+50+100 = 191, then 500 x 5: eleven chips.
    const auto s = SicboStackCells(191 + 2500, 0, 0);
    EXPECT_EQ(s.chips, 11);
    EXPECT_TRUE(s.tooMany);
    // The 11th (a 500, cell 6) went round onto sprite 0; the rest keep order.
    EXPECT_EQ(s.cells[0], 6);
    EXPECT_EQ(s.cells[1], 1);
    EXPECT_EQ(s.cells[5], 5);
    EXPECT_EQ(s.cells[9], 6);
    EXPECT_FALSE(SicboStackCells(191 + 2000, 0, 0).tooMany);  // ten exactly
}

// The ring after many chips shows the last ten placed, the largest, at the
// sprites their count sends them to; the largest amount does not build
// millions of chips to get there.
TEST(SicboStack, ManyChipsEndOnTheRingAsPlacedOneByOne) {
    const auto one = [](int amount, int roomMode) {
        // Reference: every chip placed in turn, smallest first.
        const auto list = SicboChipList(roomMode);
        const auto counts = CountChips(amount, list);
        std::array<int, kSicboStackSprites> cells;
        cells.fill(-1);
        int k = 0;
        const int last = static_cast<int>(list.size()) - 1;
        for (int i = last; i >= 0; --i)
            for (int c = 0; c < counts[i]; ++c, ++k)
                cells[k % kSicboStackSprites] = SicboCellsPerColour(roomMode) + (last - i);
        return std::pair{cells, k};
    };
    for (const auto& [amount, room] : std::vector<std::pair<int, int>>{
             {191 + 2500, 0}, {1000 * 13 + 26, 0}, {123456, 0}, {1000 * 37 + 6, 5}}) {
        const auto s = SicboStackCells(amount, room, 1);
        const auto [cells, n] = one(amount, room);
        EXPECT_EQ(s.chips, n) << amount;
        EXPECT_EQ(s.cells, cells) << amount;
    }
    const auto huge = SicboStackCells(2147483647, 0, 0);
    EXPECT_TRUE(huge.tooMany);
    EXPECT_GT(huge.chips, 2000000);
    for (int cell : huge.cells) EXPECT_EQ(cell, 6);  // all the largest, 1000
}

TEST(PayoutChip, LargestChipTheRestCovers) {
    struct Case {
        int rest, unit, chip;
    };
    for (const auto& c : std::vector<Case>{{1, 1, 1},
                                           {9999, 1, 5000},
                                           {10000, 1, 10000},
                                           {2147483647, 1, 10000},
                                           {4999, 100, 1000},
                                           {99, 100, 99},  // below one unit: in one step
                                           {2147483647, 100000, 1000000000}}) {
        EXPECT_EQ(PayoutChip(c.rest, c.unit), c.chip) << c.rest << " x" << c.unit;
    }
}
