/*
 * Answers where a point falls, where chips stand and what a room allows, from constant tables.
 * Screen points go through pixel maps for sic bo and roulette, but through a short list of rects
 * for baccarat. The sic bo room lookups clamp the mode before indexing, so any int can be passed
 * as a mode.
 */
#include "tablebet/Tables.h"

#include <algorithm>

namespace tablebet {

namespace generated {
// Defined by the generated sources; element types and sizes here have to match what the generator
// writes. The 157 seats are areas 0 to 156.
extern const int8_t SicboMap[800 * 600];
extern const int32_t RouletteMap[800 * 600];
extern const int32_t RouletteSeats[157][2];
}  // namespace generated

int ClampRoomMode(int roomMode) {
    return std::clamp(roomMode, 0, 9);
}

namespace {
bool OnScreen(int x, int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}
}  // namespace

int SicboAreaAt(int x, int y) {
    // Maps are stored row by row. Without the screen test, x = 800 on row 0 would read the first
    // pixel of row 1.
    return OnScreen(x, y) ? generated::SicboMap[y * kScreenWidth + x] : -1;
}

int RouletteAreaAt(int x, int y) {
    return OnScreen(x, y) ? generated::RouletteMap[y * kScreenWidth + x] : -1;
}

Point RouletteAreaSeat(int area) {
    if (area < 0 || area > kRouletteAreas) return {};
    return {generated::RouletteSeats[area][0], generated::RouletteSeats[area][1]};
}

// Indexed by seat, then area, as left, top, right, bottom. The right and bottom edges are outside:
// the first rect holds x from 321 to 365.
const std::array<std::array<Rect, 3>, 8> kBaccaratBetRects = {{
    {{{321, 324, 366, 369}, {309, 409, 354, 453}, {285, 489, 342, 546}}},
    {{{418, 325, 463, 370}, {432, 410, 477, 454}, {450, 490, 507, 547}}},
    {{{221, 299, 266, 344}, {174, 373, 219, 417}, {115, 442, 175, 501}}},
    {{{517, 301, 562, 346}, {567, 374, 612, 418}, {618, 445, 678, 504}}},
    {{{153, 260, 198, 305}, {91, 291, 136, 336}, {13, 325, 73, 384}}},
    {{{587, 260, 632, 305}, {651, 292, 696, 337}, {725, 325, 785, 384}}},
    {{{144, 199, 189, 244}, {77, 203, 122, 248}, {12, 208, 57, 253}}},
    {{{597, 197, 642, 242}, {661, 203, 706, 248}, {725, 202, 770, 247}}},
}};

// Same seat and area order as the rects above; move an anchor along with its rect.
const std::array<std::array<Point, 3>, 8> kBaccaratStackAnchors = {{
    {{{324, 327}, {312, 412}, {295, 498}}},
    {{{421, 328}, {435, 412}, {459, 500}}},
    {{{225, 302}, {177, 375}, {127, 453}}},
    {{{520, 304}, {570, 377}, {630, 457}}},
    {{{156, 263}, {94, 294}, {24, 336}}},
    {{{590, 263}, {654, 295}, {736, 335}}},
    {{{147, 202}, {80, 206}, {16, 211}}},
    {{{600, 200}, {664, 206}, {728, 206}}},
}};

int BaccaratAreaAt(int seat, int x, int y) {
    if (seat < 0 || seat >= kBaccaratSeats) return -1;
    for (int a = 0; a < kBaccaratAreas; ++a)
        if (kBaccaratBetRects[seat][a].Contains(x, y)) return a;
    return -1;
}

namespace {
constexpr std::array<int, 10> kChipFlags = {0, 1, 1, 1, 1, 1, 1, 1, 0, 1};
constexpr std::array<int, 7> kSmallChips = {500, 100, 50, 25, 10, 5, 1};
// Both lists have to stay in falling order for the greedy split of a stack.
constexpr std::array<int, 9> kLargeChips = {10000, 5000, 1000, 500, 100, 50, 10, 5, 1};

// The ranges include both ends and together cover 1 to 50. An area left out would keep 0, and
// PlaceChip would refuse every chip on it.
constexpr std::array<int, 51> kBaseLimit = [] {
    std::array<int, 51> t{};
    t[0] = 4000;
    auto set = [&](int from, int to, int v) {
        for (int a = from; a <= to; ++a) t[a] = v;
    };
    set(1, 3, 100);
    set(4, 6, 10);
    set(7, 7, 30);
    set(8, 10, 10);
    set(11, 13, 100);
    set(14, 14, 25);
    set(15, 15, 50);
    set(16, 16, 75);
    set(17, 24, 100);
    set(25, 25, 75);
    set(26, 26, 50);
    set(27, 27, 25);
    set(28, 50, 100);
    return t;
}();
// Indexed by room mode: area 7 has base 30, so its limit is 300 in mode 1 and 6000 in mode 3.
constexpr std::array<int, 10> kLimitMultiplier = {1, 10, 1, 200, 200, 200, 200, 200, 10, 200};
constexpr std::array<int, 10> kTotalLimit = {4000,  40000, 4000,  40000, 40000,
                                             40000, 40000, 40000, 2000,  40000};
}  // namespace

int SicboChipFlag(int roomMode) {
    return kChipFlags[ClampRoomMode(roomMode)];
}

std::span<const int> SicboChipList(int roomMode) {
    if (SicboChipFlag(roomMode)) return kLargeChips;
    return kSmallChips;
}

int SicboCellsPerColour(int roomMode) {
    // The large list has nine chips, so the tenth cell of each colour is not picked; colour 1
    // still starts at cell 10.
    return SicboChipFlag(roomMode) ? 10 : 7;
}

int SicboSeatColour(int ownSeat, int seat) {
    if (seat == ownSeat) return 0;
    // The others in seat order take 1..7, skipping the own seat.
    return seat < ownSeat ? seat + 1 : seat;
}

int SicboBetLimit(int area, int roomMode) {
    const int mode = ClampRoomMode(roomMode);
    if (area == 0) return kTotalLimit[mode];
    // A limit of 0 leaves no room for a chip.
    if (area < 0 || area > 50) return 0;
    return kBaseLimit[area] * kLimitMultiplier[mode];
}

}  // namespace tablebet
