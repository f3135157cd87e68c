/*
 * Keeps the last rounds as display rows, oldest first, and works out the picture cells that show
 * them. Add writes one row per round, or two when a box was split, and the second carries
 * kSecondHandRow in place of the record's value. SelectRow and TwoRows rely on that mark to treat
 * the pair as one round, so the two rows must stay next to each other and leave together.
 */
#include "blackjack/History.h"

namespace blackjack {

namespace {

int32_t TotalOf(const Hand& cards, bool naturalCounts) {
    // Two cards worth 21 count as a natural for the dealer and for an unsplit box; Add passes
    // false for split hands, which then show a plain 21.
    if (naturalCounts && TwoCardNatural(cards)) return kNaturalTotal;
    return HandValue(cards);
}

}  // namespace

void History::DropOldest() {
    for (int i = 1; i < kHistoryRows; ++i) rows_[i - 1] = rows_[i];
    rows_[kHistoryRows - 1] = HistoryRow{};
    if (count_ > 0) --count_;
}

void History::Add(const HistoryRecord& r) {
    const bool split = r.split[0] || r.split[1] || r.split[2];
    const int need = split ? 2 : 1;
    // Dropping one row can leave a second-hand row at the top without the row it belongs to, so
    // such a leftover goes as well.
    bool dropped = false;
    while (count_ + need > kHistoryRows) DropOldest(), dropped = true;
    while (dropped && count_ > 0 && rows_[0].value == kSecondHandRow) DropOldest();

    HistoryRow& row = rows_[count_++];
    row = HistoryRow{};
    row.value = r.value;
    row.dealerAmount = r.dealerAmount;
    row.dealerCards = r.dealerCards;
    // The dealer's mark comes from its own cards, each box's from its own split.
    row.dealerTotal = TotalOf(r.dealerCards, true);
    for (int b = 0; b < 3; ++b) {
        row.amounts[b] = r.amounts[b];
        row.cards[b] = r.cards[b];
        row.totals[b] = TotalOf(r.cards[b], r.split[b] == 0);
    }
    if (!split) return;
    HistoryRow& second = rows_[count_++];
    second = HistoryRow{};
    second.value = kSecondHandRow;
    for (int b = 0; b < 3; ++b) {
        if (!r.split[b]) continue;
        second.amounts[b] = r.secondAmounts[b];
        second.cards[b] = r.secondCards[b];
        second.totals[b] = TotalOf(r.secondCards[b], false);
    }
}

std::optional<int> History::SelectRow(int row) const {
    if (row < 0 || row >= kHistoryRows || rows_[row].value == 0) return std::nullopt;
    if (rows_[row].value == kSecondHandRow && row > 0) return row - 1;
    return row;
}

bool History::TwoRows(int row) const {
    if (row < 0 || row >= kHistoryRows) return false;
    if (rows_[row].value == kSecondHandRow) return true;
    return row + 1 < kHistoryRows && rows_[row + 1].value == kSecondHandRow;
}

std::array<int, 3> RowNumberCells(int32_t value) {
    if (value < 1) return {11, 11, 11};
    return {int(value / 100 % 10), int(value / 10 % 10), int(value % 10)};
}

std::optional<Blit> TotalCell(int32_t total, int32_t amount, Point at) {
    if (total == 0) return std::nullopt;
    int row = 40;
    if (amount >= 1)
        row = 0;
    else if (amount < 0 || total > 21)
        row = 20;
    if (total == kNaturalTotal) return Blit{at, {0, 40}, 22, 20};
    // Wraps into the 32 cells of a row, negative totals included: 33 gives cell 1 and -1 gives
    // cell 31.
    const int cell = int(((total % 32) + 32) % 32);
    return Blit{at, {cell * 22, row}, 22, 20};
}

AmountCells AmountCellsFor(int32_t amount, int unit, int x) {
    AmountCells a;
    const int64_t d = amount < 0 ? -int64_t(amount) : amount;
    a.cells[0] = amount < 0 ? kAmountMinus : kAmountPlus;
    const int64_t places[5] = {10000, 1000, 100, 10, 1};
    for (int k = 0; k < 5; ++k) {
        const int64_t h = places[k];
        // A place at or below the unit keeps its zero: amount 5 with unit 100 fills the last three
        // cells with 0, 0, 5, and the point makes it 0.05. Amounts from 100000 up show their last
        // five digits.
        const bool blank = h > 1 && d < h && unit < h;
        a.cells[1 + k] = blank ? kAmountBlank : int(d / h % 10);
    }
    if (unit >= 2) {
        int q = 0;
        if (unit == 10) q = 1;
        if (unit == 100) q = 2;
        if (unit == 1000) q = 3;
        if (unit == 10000) q = 4;
        a.pointX = x + 71 - kAmountCellWidth * q;
    }
    return a;
}

std::vector<Blit> CardCorners(const Hand& cards, Point at) {
    std::vector<Blit> out;
    int previous = 0;
    for (int i = 0; i < kHandCards; ++i) {
        // previous is updated before the skip below, because a later byte may repeat the picture
        // of the slot before it.
        const int c = previous = CardPicture(cards[i], previous);
        if (cards[i] == kCardBack || cards[i] == kNoCard) continue;
        const Point src{(c % 10) * 66, (c / 10) * 97};
        if (i < 5)
            out.push_back({{at.x + 16 * i, at.y}, src, 35, 30});
        else
            out.push_back({{at.x + 16 * (i - 5), at.y + 20}, src, 35, 28});
    }
    return out;
}

}  // namespace blackjack
