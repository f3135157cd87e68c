// Number displays made of digit sprites, and the card paths from the shoe.
#pragma once

#include <cstdint>
#include <vector>

#include "blackjack/Variant.h"

namespace blackjack {

constexpr int kBlankDigit = 10;
constexpr int kPointCell = 11;

struct DigitCell {
    int cell = kBlankDigit;
    Point at;
    bool placed = false;  // a display with no place keeps the sprites where they are
    bool visible = false;
};

// `count` digits and, at index count, the decimal point. Places up to the
// unit's decimals show 0; digits are of the magnitude.
std::vector<DigitCell> DigitCells(Point at, int dx, int dy, int64_t value, int count, int divisor,
                                  int cellOffset, bool leftAligned);

// Digits with no place or point: blank above the value, else the digit.
std::vector<int> PlainDigitCells(int64_t value, int count);

// One keyframe of a card path.
struct Keyframe {
    Point at;
    int hold = 0;
    uint8_t face = 0;
    int scale = 100;
    int turn = 0;
    int opacity = 100;
    int kind = 1;
};
namespace keyframe {
constexpr int kShowDealt0 = 0;
constexpr int kShowDealt = 1;
constexpr int kShowFace = 3;
constexpr int kLand = 4;
constexpr int kEnd = -1;
}  // namespace keyframe

// Path entry: (hand + split flag) x 10 + place.
inline int PathEntry(int hand, int split, int place) {
    return (hand + split) * 10 + place;
}

// The path of a card: path type 1-6, entry 0-29; empty for anything else.
std::vector<Keyframe> CardPath(const BlackjackVariant& v, int pathType, int entry);

}  // namespace blackjack
