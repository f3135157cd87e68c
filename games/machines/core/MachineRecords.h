// The drawing records both machine games keep in fixed tables, and the small
// routines they share: opacity, hit boxes, the pool-text pulse, the win
// collection step and the time mixer. No library behind them.
#pragma once

#include <cstdint>

class cImage;
class cNumberImage;
class cButton;

namespace machines {

// One picture on screen plus the game's spare integers. Game004 uses the
// fields up to auxC; Game006 adds scale, frame and auxD.
struct SpriteRecord {
    int visible = 0;
    int x = 0, y = 0;
    cImage* image = nullptr;
    int pass = 0;
    int spare = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    int alpha = 0;  // per cent; 0 or less draws fully opaque
    int clipW = 0, clipH = 0, clipX = 0, clipY = 0;
    int value = 0;
    int frame = 0;  // the picture cell drawn
    int auxA = 0, auxB = 0, auxC = 0, auxD = 0;
};

struct NumberRecord {
    int visible = 0;
    int pass = 0;
    int x = 0, y = 0;
    cNumberImage* number = nullptr;
    int value = 0;
};

struct ButtonRecord {
    int visible = 0;
    int x = 0, y = 0;
    cButton* button = nullptr;
};

// Where a game's number record stands and how many digits it shows.
struct NumberLook {
    int digits, x, y;
};
// A button's picture, cell size and place.
struct ButtonLook {
    const char* file;
    int cellWidth, cellHeight, x, y;
};

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Touching edges do not overlap.
constexpr bool RectsOverlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
    return x1 < x2 + w2 && x2 < x1 + w1 && y1 < y2 + h2 && y2 < y1 + h1;
}
constexpr bool RectsOverlap(const Box& a, const Box& b) {
    return RectsOverlap(a.x, a.y, a.w, a.h, b.x, b.y, b.w, b.h);
}

// The colour byte of a record's opacity.
constexpr int AlphaByte(int alpha) {
    return alpha > 0 ? alpha * 255 / 100 : 255;
}

// Amounts from the server are summed and doubled without wrapping: a sum
// past the 32-bit range stops at its end.
constexpr int ClampAmount(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int(v);
}

// One frame of counting an amount into another: win / 6 + 1, or all of it
// when that would leave nothing. Returns what moved.
int CollectStep(int& from, int& to, int divisor = 6);

// The pool text's size: 14 up to 25, down to 13 and up again, one step
// every second frame.
struct PoolPulse {
    int size = 14;
    int direction = 1;
    int frames = 0;
    // One logic frame; true when the size changed.
    bool Step();
};

// Mixes the local time into a seed and five words every logic frame.
struct TimeMixer {
    uint32_t seed = 0;
    uint32_t word[5] = {};
    void Step(int minute, int second, int millisecond);
};

}  // namespace machines
