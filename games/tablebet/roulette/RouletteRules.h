// Roulette's constant tables: the 156 bet areas with their total return and
// label, the areas each number wins (worked out from the labels), the wheel
// and the result script. Plain C++, no library.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace roulette {

constexpr int kAreas = 156;
constexpr int kNumbers = 37;  // 0-36
constexpr int kPockets = 37;

struct BetArea {
    int totalReturn = 0;  // per unit staked, the stake included
    std::string label;    // numbers joined by ",", a range "a-b", or a word
};

// Index = area (0 is {0, "-"}).
const std::array<BetArea, kAreas + 1>& BetAreas();

// The numbers an area's label names; empty for area 0 and anything else.
std::vector<int> NumbersOf(int area);

// The areas number n wins, in area order; empty outside 0-36.
const std::vector<int>& WinAreas(int number);

bool IsRed(int number);
// 0 green (number 0), 1 red, 2 black.
int PocketColour(int number);

extern const std::array<int, kPockets> kPocketAngle;  // by number
extern const std::array<int, kPockets> kWheelOrder;   // numbers round the wheel
extern const std::array<int, 51> kResultScript;

// The position of a number in the wheel order, -1 outside 0-36.
int WheelIndexOf(int number);
// The pockets before and after a position round the wheel (position 0 has
// the last pocket before it).
inline int PocketBefore(int index) {
    return (index + kPockets - 1) % kPockets;
}
inline int PocketAfter(int index) {
    return (index + 1) % kPockets;
}

// What a bet on an area brings back for the winning number: bet x return
// on a winning area, else 0.
int AreaReturn(int area, int bet, int number);

}  // namespace roulette
