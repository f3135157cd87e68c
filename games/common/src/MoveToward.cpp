#include "gamecommon/MoveToward.h"

#include <algorithm>
#include <cstdint>

namespace gamecommon {

namespace {

// Calls needed along one axis: 0 for no distance, 1 below one step, else the
// whole steps plus one for a remainder.
int64_t StepsAlong(int64_t d, int64_t step) {
    const int64_t a = d < 0 ? -d : d;
    if (a == 0) return 0;
    if (a < step) return 1;
    return a / step + (a % step != 0 ? 1 : 0);
}

}  // namespace

Step MoveStep(int x, int y, int tx, int ty, int step) {
    if (x == tx && y == ty) return {0, 0, true};
    const int64_t c = std::max(step, 1);
    // 64 bits: the distance between two ints does not fit in one.
    const int64_t dx = int64_t(tx) - x, dy = int64_t(ty) - y;
    const int64_t n = std::max(StepsAlong(dx, c), StepsAlong(dy, c));
    return {int(dx / n), int(dy / n), false};
}

}  // namespace gamecommon
