/*
 * Steps the counters that both games advance frame by frame.
 */
#include "MachineRecords.h"

namespace machines {

int CollectStep(int& from, int& to, int divisor) {
    int d = from / divisor + 1;
    // 20 moves 4 and leaves 16; 1 moves whole, and 0 moves nothing.
    if (int64_t(from) - d <= 0) d = from;
    from = ClampAmount(int64_t(from) - d);
    to = ClampAmount(int64_t(to) + d);
    return d;
}

bool PoolPulse::Step() {
    if (++frames % 2 != 0) return false;
    size += direction;
    if (size > 24) direction = -1;
    if (size < 14) direction = 1;
    return true;
}

void TimeMixer::Step(int minute, int second, int millisecond) {
    seed = (uint32_t(minute) + seed + uint32_t(second)) * (uint32_t(millisecond) + 127u);
    // Updated in place, so later words mix in earlier ones already changed this frame.
    for (int i = 0; i < 5; ++i) word[i] = (word[(i + 1) % 3] + word[i] + seed) >> i;
}

}  // namespace machines
