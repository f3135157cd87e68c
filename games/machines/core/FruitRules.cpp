/*
 * Holds the fixed tables and the frame arithmetic that place lamps, reels and multiplier lights
 * during a run. The lamp run and the light groups keep their own counters and advance one frame
 * per call. The reel functions keep no state and work on the strip position passed in.
 */
#include "FruitRules.h"

namespace fruit {

const std::array<int, kLamps> kLampFruit = {6, 6, 5, 5, 4, 4, 4, 3, 3, 2, 2, 6, 6, 3, 8,
                                            8, 8, 5, 5, 0, 0, 0, 7, 7, 1, 1, 1, 3, 2, 2};

const std::array<std::array<int, 2>, kLamps> kLampPosition = {{
    {100, 122}, {158, 122}, {216, 122}, {274, 122}, {332, 122}, {390, 122}, {448, 122}, {506, 122},
    {564, 122}, {622, 122}, {680, 122}, {680, 180}, {680, 238}, {680, 296}, {680, 354}, {680, 412},
    {622, 412}, {564, 412}, {506, 412}, {448, 412}, {390, 412}, {332, 412}, {274, 412}, {216, 412},
    {158, 412}, {100, 412}, {100, 354}, {100, 296}, {100, 238}, {100, 180},
}};

const std::array<std::array<int, kStripCells>, kReels> kStrips = {{
    {1, 3, 4, 7, 6, 5, 7, 2, 5, 7, 6, 2, 3, 5, 7, 1, 6, 5, 4, 8, 6},
    {1, 3, 6, 7, 2, 3, 6, 7, 3, 4, 1, 6, 7, 3, 4, 6, 7, 5, 3, 6, 8},
    {1, 7, 5, 6, 3, 7, 6, 3, 4, 7, 4, 6, 3, 7, 5, 6, 2, 8, 5, 6, 3},
}};

const std::array<int, kLampSteps> kLampWait = {4, 3, 2, 2, 1, 1, 1, 0, 0, 0,
                                               0, 0, 0, 0, 0, 1, 2, 3, 4, 4};
const std::array<int, kLampSteps> kLampMoved = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2,
                                                2, 2, 2, 2, 2, 1, 1, 1, 1, 1};
const std::array<int, kReels> kReelSpeed = {30, 34, 36};
const std::array<int, 14> kReelStop = {0, -3, 1, 2, 3, 6, 8, 12, 16, 20, 24, 28, 30, 32};
const std::array<int, kReels> kReelStopIndex = {8, 11, 14};

// Corrects by one period only, so the input must lie within 903 of the range. 903 itself is kept;
// PlaceForStop starts from the same cell for it as for 0.
int WrapStrip(int clipY) {
    if (clipY < 0) clipY += kStripPeriod;
    if (clipY > kStripPeriod) clipY -= kStripPeriod;
    return clipY;
}

int StopTravel(int index) {
    int sum = 0;
    for (int i = 0; i < index && i < int(kReelStop.size()); ++i) sum += kReelStop[size_t(i)];
    return sum;
}

int PlaceForStop(int reel, int clipY, int symbol, int stopIndex) {
    const auto& strip = kStrips[size_t(reel)];
    int k = clipY / kCellHeight - 4;
    if (k < 0) k += kStripCells;
    // Reel 0 at clipY 430 starts at cell 6; symbol 6 is found at cell 4, giving 172 + 29 = 201 for
    // stop index 8.
    for (int n = 0; n < kStripCells; ++n) {
        if (strip[size_t(k)] == symbol) return WrapStrip(kCellHeight * k + StopTravel(stopIndex));
        k = k == 0 ? kStripCells - 1 : k - 1;
    }
    return clipY;
}

bool LampRun::Step(bool stopping) {
    ++lampStepFrames;
    if (lampStep >= kLampSteps || lampStepFrames <= kLampWait[size_t(lampStep)]) return false;
    lamp = (lamp + kLampMoved[size_t(lampStep)]) % kLamps;
    lampStepFrames = 0;
    // The crawl step repeats, two lamps every frame, until stopping is set; from there the lamp
    // moves 17 more and halts.
    if (lampStep != kCrawlStep || stopping) ++lampStep;
    return true;
}

int MultiplierGroup::Period(bool stopping, bool targetGroup, int replyLight) const {
    if (!stopping) return lightCounter < 8 ? 8 - lightCounter : 1;
    // Once the reply's light is lit, the long period holds it.
    if (targetGroup && frameCounter > 18 && lightCounter % 3 == replyLight) return 100;
    return 4;
}

int MultiplierGroup::Step(bool stopping, bool targetGroup, int replyLight) {
    frameCounter = (frameCounter + 1) % 65536;
    if (frameCounter % Period(stopping, targetGroup, replyLight) == 0)
        lightCounter = (lightCounter + 1) % 65536;
    return lightCounter % 3;
}

}  // namespace fruit
