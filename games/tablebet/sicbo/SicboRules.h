// Sic bo rules: the 50-area table, the winning areas of three dice, the odds
// and the history of results with its pages. Plain C++, no library.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tablebet/Tables.h"

namespace sicbo {

using tablebet::Point;

constexpr int kAreas = 50;
constexpr int kMaxWinAreas = 11;
constexpr int kHistorySlots = 192;
constexpr int kHistoryRowsPerPage = 64;

struct AreaInfo {
    int odds = 0;
    Point highlight;  // top-left of the area's highlight picture
    Point chip;       // bottom chip of every seat's stack on the area
};
// Index = area; 0 is no area.
extern const std::array<AreaInfo, kAreas + 1> kAreaTable;

// The odds column; 43-48 hold 1 (AreaOdds raises them).
int OddsTable(int area);
Point AreaHighlightPos(int area);
Point AreaChipPos(int area);

using Dice = std::array<int, 3>;
bool ValidDie(int die);  // 1-6

// The areas three dice win, in the order found, then zeros; empty when a die
// is not 1-6.
using WinAreas = std::array<int, kMaxWinAreas>;
WinAreas ComputeWinAreas(const Dice& dice);

// Odds of one area for the round's dice and the room.
int AreaOdds(int area, const Dice& dice, int roomMode);

// What one paid area brings back: the bet and its winnings.
int AreaReturn(int area, int bet, const Dice& dice, int roomMode);

inline int32_t PackResult(const Dice& d) {
    return d[0] | d[1] << 8 | d[2] << 16;
}
inline Dice UnpackResult(int32_t r) {
    return {r & 0xFF, (r >> 8) & 0xFF, (r >> 16) & 0xFF};
}

// History mark cells of "OldScoreListDice.src".
constexpr int kMarkBig = 12;
constexpr int kMarkSmall = 13;

// The history of results since the program started: the first 192 in
// order, then a window of the last 192 (oldest in slot 0).
class ResultHistory {
public:
    // Records a result of three dice 1-6; anything else is not recorded.
    bool Record(const Dice& dice);
    int Count() const { return count_; }
    int Pages() const { return pages_; }
    int32_t Slot(int slot) const;
    // The last results, newest first, at most ten.
    std::vector<int32_t> Recent(int rows = 10) const;

    struct Row {
        bool empty = true;
        int slot = 0;    // 0-191
        int object = 0;  // row object 0-63 that shows it
        int number = 0;  // the result's running number
        Dice dice{};
        int mark = 0;  // cell of the mark picture
        int total = 0;
    };
    // Row j (0-31) of column c (0-1) on a page.
    Row PageRow(int page, int column, int row) const;
    // Page buttons: up goes to (page + 2) % pages, down to (page + 1) % pages.
    int PageUp(int page) const { return (page + 2) % pages_; }
    int PageDown(int page) const { return (page + 1) % pages_; }

private:
    std::array<int32_t, kHistorySlots> slots_{};
    int count_ = 0;
    int pages_ = 1;
};

}  // namespace sicbo
