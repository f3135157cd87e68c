// The hover map of halls mode ("Screen.att"): one byte per background pixel
// names the region under the mouse; a hot button's region shows the button
// in place of its animation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct HoverPair {
    int identifier;  // hot button identifier
    int animation;   // the animation it replaces
    int code;        // its region's byte in the map
};
inline constexpr std::array<HoverPair, 8> kHoverPairs{{
    {1, 1, 3},
    {2, 3, 9},
    {3, 6, 4},
    {4, 0, 5},
    {5, 2, 7},
    {6, 4, 6},
    {7, 7, 8},
    {8, 8, 10},
}};
// The service command's button, its animation and its region.
inline constexpr int kHoverServiceButton = 14;
inline constexpr int kHoverServiceAnimation = 5;
inline constexpr int kHoverServiceCode = 2;
// Lobby kind 1 without a map: hot button 9 over animation 0.
inline constexpr int kKindOneHotButton = 9;

const HoverPair* HoverPairOfCode(int code);
const HoverPair* HoverPairOfIdentifier(int identifier);

// The region byte under (x, y) of a map over a background width pixels wide,
// or -1 off the map. Past the right edge the next row's start is read, as
// the map is one run.
int HoverCodeAt(const std::vector<uint8_t>& map, int width, int x, int y);
