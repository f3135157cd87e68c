#include "tablebet/Stacks.h"

#include <algorithm>

namespace tablebet {

std::vector<int> SplitAmount(int amount, std::span<const int> largestFirst) {
    std::vector<int> chips;
    for (size_t i = 0; i < largestFirst.size() && amount > 0; ++i) {
        while (largestFirst[i] > 0 && amount >= largestFirst[i]) {
            chips.push_back(static_cast<int>(i));
            amount -= largestFirst[i];
        }
    }
    return chips;
}

namespace {
constexpr std::array<int, 9> kDenominationsDown = {10000, 5000, 1000, 500, 100, 50, 10, 5, 1};
}

StackLayout LayoutStack(int amount, Point bottom, int maxSprites) {
    // Counted per denomination, so a large amount costs no more than a small
    // one: only the chips shown are laid out.
    StackLayout out;
    const size_t shown = static_cast<size_t>(std::max(maxSprites, 0));
    for (size_t i = 0; i < kDenominationsDown.size() && amount > 0; ++i) {
        const int n = amount / kDenominationsDown[i];
        amount -= n * kDenominationsDown[i];
        out.needed += n;
        const int cell = static_cast<int>(kDenominationsDown.size() - 1 - i);
        for (int k = 0; k < n && out.chips.size() < shown; ++k) {
            const int level = static_cast<int>(out.chips.size());
            out.chips.push_back({cell, bottom.x, bottom.y - 4 * level});
        }
    }
    return out;
}

StackLayout RouletteStack(int area, int shownAmount, bool own) {
    Point p = RouletteAreaSeat(area);
    if (!own) p = {p.x + 6, p.y + 6};
    return LayoutStack(shownAmount, p, kRouletteStackSprites);
}

BaccaratStack BaccaratStackLayout(int seat, int area, int amount, bool payout) {
    BaccaratStack out;
    if (seat < 0 || seat >= kBaccaratSeats || area < 0 || area >= kBaccaratAreas) return out;
    Point p = kBaccaratStackAnchors[seat][area];
    if (payout) p.x += 40;
    out.layout = LayoutStack(amount, p, kBaccaratStackSprites);
    if (!out.layout.chips.empty()) {
        out.showText = true;
        out.text = {p.x, out.layout.chips.back().y - 15};
    }
    return out;
}

SicboStack SicboStackCells(int shownAmount, int roomMode, int colour) {
    SicboStack out;
    out.cells.fill(-1);
    const auto list = SicboChipList(roomMode);
    auto chips = SplitAmount(shownAmount, list);
    out.chips = static_cast<int>(chips.size());
    out.tooMany = out.chips > kSicboStackSprites;
    // Smallest first from the bottom; a cell counts its denomination up from
    // the smallest.
    std::reverse(chips.begin(), chips.end());
    const int per = SicboCellsPerColour(roomMode);
    const int last = static_cast<int>(list.size()) - 1;
    for (int k = 0; k < out.chips; ++k)
        out.cells[k % kSicboStackSprites] = colour * per + (last - chips[k]);
    return out;
}

}  // namespace tablebet
