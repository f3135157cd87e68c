// Constant tables of the three table games: area lookup, chip positions,
// chip denominations, sic bo room lists, seat colours and bet limits.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tablebet {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

// Room modes are 0-9; anything else reads as the nearest end.
int ClampRoomMode(int roomMode);

// Sic bo: 1-50, 0 between areas, -1 off the screen.
constexpr int kSicboAreas = 50;
int SicboAreaAt(int x, int y);

// Roulette: 1-156, 0 between areas, -1 off the screen.
constexpr int kRouletteAreas = 156;
int RouletteAreaAt(int x, int y);
// Bottom chip of the area's own stack (area 0 and anything outside: 0, 0).
Point RouletteAreaSeat(int area);

// Baccarat: eight seats of three areas.
constexpr int kBaccaratSeats = 8;
constexpr int kBaccaratAreas = 3;
extern const std::array<std::array<Rect, kBaccaratAreas>, kBaccaratSeats> kBaccaratBetRects;
extern const std::array<std::array<Point, kBaccaratAreas>, kBaccaratSeats> kBaccaratStackAnchors;
// The first of the seat's rects (order 0, 1, 2) holding the point, else -1.
int BaccaratAreaAt(int seat, int x, int y);

// Roulette and baccarat chips; the index is also the chip picture's cell.
constexpr std::array<int, 9> kChipDenominations = {1, 5, 10, 50, 100, 500, 1000, 5000, 10000};

// Sic bo chip lists, largest first, chosen by the room's flag.
int SicboChipFlag(int roomMode);
std::span<const int> SicboChipList(int roomMode);
int SicboCellsPerColour(int roomMode);
// Colour of seat's chips seen from ownSeat: 0 for the own, 1-7 for the others.
int SicboSeatColour(int ownSeat, int seat);
// Area 0: the room's total limit; areas 1-50: base x the room's multiplier.
int SicboBetLimit(int area, int roomMode);

}  // namespace tablebet
