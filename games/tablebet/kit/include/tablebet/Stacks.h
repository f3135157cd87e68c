// Chip stacks: the greedy split of an amount into chips and each game's
// placement of them on its sprites. A layout only says which sprites show
// which cell where; the game applies it to the one stack it was made for, so
// no other area's sprites are touched.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "tablebet/Tables.h"

namespace tablebet {

// The greedy split: how many chips of each denomination (largest first, as in
// the list) make the amount. Counted per denomination, so a large amount costs
// no more than a small one. An amount <= 0 gives no chip.
std::vector<int> CountChips(int amount, std::span<const int> largestFirst);

struct StackChip {
    int cell = 0;
    int x = 0, y = 0;
    bool operator==(const StackChip&) const = default;
};

struct StackLayout {
    std::vector<StackChip> chips;  // bottom first, sprite i shows chips[i]
    int needed = 0;                // chips the amount needs (may pass the sprites)
};

// Roulette and baccarat: largest chip at the bottom, 4 px apart upwards, cell
// = index in kChipDenominations; a stack needing more chips than maxSprites
// shows its first maxSprites.
StackLayout LayoutStack(int amount, Point bottom, int maxSprites);

// One step of a payout animation: the largest chip (denomination x unit) the
// rest still covers; a rest below the smallest chip goes in one step.
int PayoutChip(int rest, int unit = 1);

constexpr int kRouletteStackSprites = 30;
// Own stacks stand at the area's seat, the other players' 6 px right and down.
StackLayout RouletteStack(int area, int shownAmount, bool own);

constexpr int kBaccaratStackSprites = 20;
struct BaccaratStack {
    StackLayout layout;
    bool showText = false;
    Point text;  // the amount text: the stack's x, 15 px above the top chip
};
// Bet stacks at the seat's anchors, payout stacks 40 px to their right.
BaccaratStack BaccaratStackLayout(int seat, int area, int amount, bool payout);

// Sic bo: ten sprites per seat and area, filled smallest chip first as a
// ring (the 11th chip reuses sprite 0). Cells are colour x cells per colour +
// the denomination counted from the smallest; -1 = sprite hidden.
constexpr int kSicboStackSprites = 10;
struct SicboStack {
    std::array<int, kSicboStackSprites> cells{};
    int chips = 0;
    bool tooMany = false;  // more than ten chips: the game tells its server
};
SicboStack SicboStackCells(int shownAmount, int roomMode, int colour);

}  // namespace tablebet
