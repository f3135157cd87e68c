/*
 * Splits amounts into chips and works out which picture cell goes where. The roulette and baccarat
 * stacks pick a bottom point and share LayoutStack, while sic bo fills a fixed ring of sprites;
 * both rest on CountChips, which needs its list sorted largest first.
 */
#include "tablebet/Stacks.h"

#include <algorithm>

namespace tablebet {

std::vector<int> CountChips(int amount, std::span<const int> largestFirst) {
    std::vector<int> counts(largestFirst.size(), 0);
    for (size_t i = 0; i < largestFirst.size() && amount > 0; ++i) {
        // Skipped, as a denomination of zero would divide by zero.
        if (largestFirst[i] <= 0) continue;
        counts[i] = amount / largestFirst[i];
        amount -= counts[i] * largestFirst[i];
    }
    return counts;
}

namespace {
constexpr std::array<int, 9> kDenominationsDown = {10000, 5000, 1000, 500, 100, 50, 10, 5, 1};
}

StackLayout LayoutStack(int amount, Point bottom, int maxSprites) {
    // Only the chips shown are laid out.
    StackLayout out;
    const size_t shown = static_cast<size_t>(std::max(maxSprites, 0));
    const auto counts = CountChips(amount, kDenominationsDown);
    for (size_t i = 0; i < counts.size(); ++i) {
        const int n = counts[i];
        // Counted for chips that get no sprite too, so the outer loop runs on after the layout is
        // full.
        out.needed += n;
        // The list here runs downwards and the cells upwards: i = 0, the 10000 chip, gives cell 8,
        // and i = 8 gives cell 0.
        const int cell = static_cast<int>(kDenominationsDown.size() - 1 - i);
        for (int k = 0; k < n && out.chips.size() < shown; ++k) {
            const int level = static_cast<int>(out.chips.size());
            out.chips.push_back({cell, bottom.x, bottom.y - 4 * level});
        }
    }
    return out;
}

int PayoutChip(int rest, int unit) {
    // Compared in 64 bits so that a large unit cannot overflow. With unit 100, a rest of 730 goes
    // in steps of 500, 100, 100 and 30.
    for (int d : kDenominationsDown)
        if (1LL * d * unit <= rest) return d * unit;
    return rest;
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
    // The text hangs on the top chip laid out, so an amount without chips gets none.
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
    const auto counts = CountChips(shownAmount, list);
    for (int n : counts) out.chips += n;
    out.tooMany = out.chips > kSicboStackSprites;
    // Smallest first from the bottom, chip k on sprite k % 10: the sprites end
    // showing the last ten chips, the largest, so only those are placed,
    // counted down from the top chip. A cell counts its denomination up from
    // the smallest.
    const int per = SicboCellsPerColour(roomMode);
    const int last = static_cast<int>(list.size()) - 1;
    // With 13 chips k runs from 12 down to 3, filling sprites 2, 1, 0 and then 9 to 3, each once.
    // With three chips lowest is 0 and sprites 3 to 9 stay at -1.
    const int lowest = std::max(out.chips - kSicboStackSprites, 0);
    int k = out.chips - 1;
    for (size_t i = 0; i < counts.size() && k >= lowest; ++i)
        for (int c = 0; c < counts[i] && k >= lowest; ++c, --k)
            out.cells[k % kSicboStackSprites] = colour * per + (last - static_cast<int>(i));
    return out;
}

}  // namespace tablebet
