/*
 * Turns a list of round results and a shoe's card counts into places and picture cells for
 * drawing. The results are read twice: once in plain order for the bead plate, and once through a
 * grid that follows runs of equal results. Both passes add to one capped list, beads first. The
 * shoe gauge is worked out separately. Nothing is kept between calls.
 */
#include "BaccaratBoard.h"

#include <algorithm>

namespace baccarat {

std::vector<Mark> HistoryMarks(std::span<const int8_t> results, int count, int markCells) {
    count = std::clamp(count, 0, std::min<int>(100, static_cast<int>(results.size())));
    std::vector<Mark> marks;
    auto add = [&](int x, int y, int cell) {
        // 100 beads and 30 full grid columns would make 280 marks, so at the cap of 276 it is the
        // last grid marks that are dropped.
        if (cell < 0 || cell >= markCells || marks.size() >= kHistoryMarks) return;
        marks.push_back({x, y, cell});
    };
    // Six beads to a column: result 7 goes to column 1, row 1, at 334, 14.
    for (int i = 0; i < count; ++i) add(324 + (i / 6) * 10, 3 + (i % 6) * 11, results[i]);

    // Streak grid: a run snakes down one column and up the next; a 0 after
    // another value goes on in the column it is in.
    std::vector<std::array<int, 6>> grid(1);
    grid[0].fill(-1);
    int col = 0, row = 0;
    bool down = true;
    bool any = false;
    int prev = 0;
    auto nextColumn = [&](int r, bool d) {
        ++col;
        row = r;
        down = d;
        std::array<int, 6> empty;
        empty.fill(-1);
        grid.push_back(empty);
    };
    for (int i = 0; i < count; ++i) {
        const int r = results[i];
        if (any) {
            // The row has already moved past the last mark, so 6 or -1 means the column is full in
            // that direction. A seventh equal result therefore starts the next column at row 5 and
            // climbs.
            const bool offBottom = down && row == 6;
            const bool offTop = !down && row == -1;
            if (r == prev && r == 0) {
                nextColumn(0, down);
            } else if (r == prev) {
                if (offBottom)
                    nextColumn(5, false);
                else if (offTop)
                    nextColumn(0, true);
            } else if (r == 0) {
                if (offBottom)
                    nextColumn(0, down);
                else if (offTop)
                    nextColumn(0, true);
            } else {
                nextColumn(0, true);
            }
        }
        row = std::clamp(row, 0, 5);
        grid[col][row] = r;
        prev = r;
        any = true;
        row += down ? 1 : -1;
    }
    const int last = any ? col : -1;
    // Only the newest 30 columns fit. With last at 34, columns 5 to 34 are drawn, and column 5
    // takes the leftmost place.
    const int first = last >= 30 ? last - 29 : 0;
    for (int c = first; c <= last; ++c)
        for (int rr = 0; rr < 6; ++rr)
            if (grid[c][rr] != -1) add(13 + (c - first) * 10, 3 + rr * 11, grid[c][rr]);
    return marks;
}

std::array<ShoeCard, 5> ShoeGauge(int total, int left) {
    std::array<ShoeCard, 5> cards{};
    total = std::max(total, 0);
    left = std::clamp(left, 0, total);
    // An empty shoe with a total of 0 also ends here, with all five cards shown.
    if (left == total) {
        for (auto& c : cards) c.shown = true;
        return cards;
    }
    // A shoe of fewer than five cards still gives each gauge card one.
    const int per = std::max(total / 5, 1);
    const int n = std::min(left / per, 5);
    for (int i = 0; i < n; ++i) cards[i].shown = true;
    // The card in use slides away over 24 steps. With 50 of 100 left, per is 20 and two cards are
    // whole. The third has 10 of its 20 used, so k is 12 and it moves by -8, 4. When total is no
    // multiple of five, n can be 5 with a rest, and the check keeps the index inside the array.
    if (left % per != 0 && n < 5) {
        static constexpr int kSlide[3][2] = {{-1, 0}, {-1, 0}, {0, 1}};
        const int k = (per - left % per) * 24 / per;
        auto& c = cards[n];
        c.shown = true;
        for (int i = 0; i < k; ++i) {
            c.dx += kSlide[i % 3][0];
            c.dy += kSlide[i % 3][1];
        }
    }
    return cards;
}

}  // namespace baccarat
