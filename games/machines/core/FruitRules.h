// Game004's tables and arithmetic: the lamp ring and its timing, the reel
// strips and how a reel lands, the multiplier lights' period and the
// double-up light's stop.
#pragma once

#include <array>
#include <cstdint>

#include "FruitMessages.h"

namespace fruit {

constexpr int kLampSteps = 20;  // lampStep runs 0 to 20
constexpr int kCrawlStep = 9;   // where the lamp circles until the reply is in
constexpr int kStripCells = 21;
constexpr int kCellHeight = 43;
constexpr int kStripPeriod = kStripCells * kCellHeight;  // 903
constexpr int kMinRunFrames = 80;
constexpr int kAutoCollectDelay = 40;

extern const std::array<int, kLamps> kLampFruit;
extern const std::array<std::array<int, 2>, kLamps> kLampPosition;
extern const std::array<std::array<int, kStripCells>, kReels> kStrips;
extern const std::array<int, kLampSteps> kLampWait;   // frames - 1
extern const std::array<int, kLampSteps> kLampMoved;  // lamps per step
extern const std::array<int, kReels> kReelSpeed;
extern const std::array<int, 14> kReelStop;
extern const std::array<int, kReels> kReelStopIndex;  // 8, 11, 14

// Lamps from `from` forward to `to` on the ring.
constexpr int LampsAhead(int from, int to) {
    return ((to - from) % kLamps + kLamps) % kLamps;
}

// A strip position wrapped into 0 to 903.
int WrapStrip(int clipY);

// The sum of the stop table's first `index` entries: how far a reel placed
// for its stop still moves.
int StopTravel(int index);

// Where a reel is placed when the run stops: from the cell four above the
// window it searches the strip backwards for the symbol. Returns clipY
// unchanged when the strip does not hold the symbol.
int PlaceForStop(int reel, int clipY, int symbol, int stopIndex);

// One lamp step of the run: true when the lamp moved.
struct LampRun {
    int lamp = 0;
    int lampStep = 0;
    int lampStepFrames = 0;
    bool Step(bool stopping);
};

// The multiplier group of a fruit: 0 (A, fruits 0 to 3), 1 (B, 5 to 8) or
// -1 for fruit 4, which neither group settles for.
constexpr int GroupOf(int fruit) {
    return fruit < 4 ? 0 : fruit > 4 ? 1 : -1;
}

struct MultiplierGroup {
    int lightCounter = 0;  // kept modulo 65536
    int frameCounter = 0;
    // The frames per light change now.
    int Period(bool stopping, bool targetGroup, int replyLight) const;
    // One frame; returns the lit light 0 to 2.
    int Step(bool stopping, bool targetGroup, int replyLight);
};

// The double-up light stops on the chosen side for a win and on the other
// side for a loss, at the first step past 13 whose parity is that side's:
// a reply that comes late cannot land on the wrong side.
constexpr bool DoubleUpStops(int step, bool won, int side) {
    const int stopSide = won ? side : 1 - side;
    return step > 13 && step % 2 == stopSide;
}

}  // namespace fruit
