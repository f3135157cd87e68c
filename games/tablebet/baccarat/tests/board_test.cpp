/*
 * Checks where HistoryMarks puts past results and how many pictures ShoeGauge shows. HistoryMarks
 * returns the marks of two plates in one list, told apart by x: the streak grid lies left of 324,
 * the bead plate from 324 on. Grid() turns the pixels of the first into columns and rows, so the
 * expected values read like the board itself.
 */
#include <gtest/gtest.h>

#include "BaccaratBoard.h"

using namespace baccarat;

namespace {
// The streak grid's marks (x below the bead plate's 324) as (column, row).
std::vector<std::array<int, 3>> Grid(const std::vector<int8_t>& r) {
    // Undoes the grid's layout: columns start at x 13 and are 10 apart, rows start at y 3 and are
    // 11 apart. A mark at (23, 58) is column 1, row 5.
    std::vector<std::array<int, 3>> out;
    for (const auto& m : HistoryMarks(r, static_cast<int>(r.size()), 3))
        if (m.x < 324) out.push_back({(m.x - 13) / 10, (m.y - 3) / 11, m.cell});
    return out;
}
}  // namespace

TEST(BaccaratBoard, StreakGrid) {
    using G = std::vector<std::array<int, 3>>;
    // Six equal results fill column 0, and the seventh goes on to the right at the bottom row. The
    // 2 then starts in column 2, since the run before it has used column 1.
    EXPECT_EQ(Grid({1, 1, 1, 1, 1, 1, 1, 2}), (G{{0, 0, 1},
                                                 {0, 1, 1},
                                                 {0, 2, 1},
                                                 {0, 3, 1},
                                                 {0, 4, 1},
                                                 {0, 5, 1},
                                                 {1, 5, 1},
                                                 {2, 0, 2}}));
    // A single 0 goes on down the column of the 1, while the second 0 opens a new column.
    EXPECT_EQ(Grid({1, 0, 0}), (G{{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}));
    // A run that turns up and reaches the top starts down again.
    std::vector<int8_t> long13(13, 2);
    // Six marks go down column 0, six up column 1, and the 13th starts column 2. The list is not
    // in time order: the 7th result, at the bottom of column 1, is g[11].
    const auto g = Grid(long13);
    ASSERT_EQ(g.size(), 13u);
    // Marks come column by column, rows top to bottom.
    EXPECT_EQ(g[6], (std::array<int, 3>{1, 0, 2}));
    EXPECT_EQ(g[11], (std::array<int, 3>{1, 5, 2}));
    EXPECT_EQ(g[12], (std::array<int, 3>{2, 0, 2}));
}

TEST(BaccaratBoard, FortyAlternatingShowTheLastThirtyColumns) {
    std::vector<int8_t> r;
    for (int i = 0; i < 40; ++i) r.push_back(i % 2 ? 2 : 1);
    const auto marks = HistoryMarks(r, 40, 3);
    std::vector<Mark> grid, bead;
    for (const auto& m : marks) (m.x < 324 ? grid : bead).push_back(m);
    ASSERT_EQ(grid.size(), 30u);
    // Each result opens its own column, so 40 columns are wanted and 30 fit. The oldest ten drop
    // out and result 10 moves to x 13.
    for (int c = 10; c < 40; ++c) {
        EXPECT_EQ(grid[c - 10].x, 13 + (c - 10) * 10);
        EXPECT_EQ(grid[c - 10].y, 3);
        EXPECT_EQ(grid[c - 10].cell, c % 2 ? 2 : 1);
    }
    ASSERT_EQ(bead.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        // The bead plate keeps all 40, six to a column: result 39 lies in column 6, row 3, at
        // (384, 36).
        EXPECT_EQ(bead[i].x, 324 + (i / 6) * 10);
        EXPECT_EQ(bead[i].y, 3 + (i % 6) * 11);
    }
}

TEST(BaccaratBoard, HistoryCountAndCellsAreBounded) {
    std::vector<int8_t> r(100, 1);
    r[3] = 7;   // no such cell: no mark
    r[4] = -2;  // nor this
    const auto marks = HistoryMarks(r, 5000, 3);
    EXPECT_LE(marks.size(), static_cast<size_t>(kHistoryMarks));
    for (const auto& m : marks) EXPECT_TRUE(m.cell >= 0 && m.cell < 3);
    EXPECT_TRUE(HistoryMarks(r, -4, 3).empty());
    // Of the first five results 7 and -2 give no mark; the other three appear once on each plate.
    EXPECT_EQ(HistoryMarks(r, 5, 3).size(), 3u + 3u);
}

TEST(BaccaratBoard, ShoeGauge) {
    struct Case {
        int total, left, shown, partDx, partDy;
    } cases[] = {
        {400, 400, 5, 0, 0}, {400, 250, 4, -14, 7}, {400, 240, 3, 0, 0}, {400, 0, 0, 0, 0},
        {3, 1, 1, 0, 0},     {0, 0, 5, 0, 0},       {3, 2, 2, 0, 0},     {400, 399, 5, 0, 0},
    };
    for (const auto& c : cases) {
        const auto g = ShoeGauge(c.total, c.left);
        int shown = 0;
        for (const auto& s : g) shown += s.shown;
        EXPECT_EQ(shown, c.shown) << c.total << "/" << c.left;
        // Offsets are compared just for cases that name one. 250 of 400 is three full fifths of 80
        // and a part, so four pictures show and the fourth is shifted; 240 is exactly three.
        if (c.shown > 0 && c.shown < 5 && (c.partDx || c.partDy)) {
            EXPECT_EQ(g[c.shown - 1].dx, c.partDx) << c.total << "/" << c.left;
            EXPECT_EQ(g[c.shown - 1].dy, c.partDy) << c.total << "/" << c.left;
        }
    }
}
