// The round history: fifteen rows filled from the server's history record,
// and the picture cells that draw them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "blackjack/Cards.h"
#include "blackjack/Variant.h"

namespace blackjack {

constexpr int kHistoryRows = 15;
constexpr int32_t kSecondHandRow = -1;
constexpr int kNaturalTotal = 255;

struct HistoryRow {
    int32_t value = 0;  // row number; -1 a second-hand row; 0 empty
    int32_t dealerTotal = 0;
    int32_t dealerAmount = 0;
    Hand dealerCards = EmptyHand();
    std::array<int32_t, 3> totals{};
    std::array<int32_t, 3> amounts{};
    std::array<Hand, 3> cards{EmptyHand(), EmptyHand(), EmptyHand()};
    bool operator==(const HistoryRow&) const = default;
};

// The record of one round (message 65013): boxes in the order own seat,
// + 1, + 4.
struct HistoryRecord {
    int32_t value = 0;
    int32_t dealerAmount = 0;
    Hand dealerCards = EmptyHand();
    std::array<int32_t, 3> amounts{};
    std::array<Hand, 3> cards{EmptyHand(), EmptyHand(), EmptyHand()};
    std::array<int32_t, 3> split{};
    std::array<int32_t, 3> secondAmounts{};
    std::array<Hand, 3> secondCards{EmptyHand(), EmptyHand(), EmptyHand()};
    bool operator==(const HistoryRecord&) const = default;
};

class History {
public:
    // Adds the round's row (and its second-hand row); the oldest rows make
    // room, never leaving a second-hand row first.
    void Add(const HistoryRecord& r);
    int Count() const { return count_; }
    const std::array<HistoryRow, kHistoryRows>& Rows() const { return rows_; }

    // The round under a hovered row: a second-hand row selects the row above.
    std::optional<int> SelectRow(int row) const;
    // Whether the round at a selected row has a second-hand row.
    bool TwoRows(int row) const;

private:
    void DropOldest();
    std::array<HistoryRow, kHistoryRows> rows_{};
    int count_ = 0;
};

// A rectangle of a picture drawn straight onto the surface.
struct Blit {
    Point at;
    Point src;
    int w = 0, h = 0;
    bool operator==(const Blit&) const = default;
};

// Row number cells of "List_Number_R.src" (cell index; 11 for a row below 1).
std::array<int, 3> RowNumberCells(int32_t value);
// A total cell coloured by the amount; nothing for total 0.
std::optional<Blit> TotalCell(int32_t total, int32_t amount, Point at);
// Six amount cells (sign, five digits) and the point's x when the unit has one.
struct AmountCells {
    std::array<int, 6> cells{};
    std::optional<int> pointX;
};
AmountCells AmountCellsFor(int32_t amount, int moneyUnit, int x);
constexpr int kAmountCellWidth = 12;
constexpr int kAmountPlus = 10, kAmountMinus = 11, kAmountBlank = 12, kAmountPoint = 13;
// Card corners of a hand in two rows of five.
std::vector<Blit> CardCorners(const Hand& cards, Point at);

}  // namespace blackjack
