// What the baccarat screen draws from the server's numbers: the history's
// marks (a bead plate and a six-row streak grid) and the shoe gauge.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace baccarat {

constexpr int kHistoryMarks = 276;

struct Mark {
    int x = 0, y = 0;  // from the history background's top left
    int cell = 0;      // the result byte is the mark's picture cell
};

// At most 100 results are read; a byte outside 0..markCells-1 takes no mark.
std::vector<Mark> HistoryMarks(std::span<const int8_t> results, int count, int markCells);

struct ShoeCard {
    bool shown = false;
    int dx = 0, dy = 0;  // from the card's place
};
// The five shoe cards for the shoe's total and the cards left in it.
std::array<ShoeCard, 5> ShoeGauge(int total, int left);

}  // namespace baccarat
