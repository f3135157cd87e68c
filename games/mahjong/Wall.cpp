/*
 * Keeps which of the 144 wall tiles still stand and turns two draw points into tile places. SetUp
 * puts both points at the break; front draws then climb through a side and move on to the next,
 * while back draws count down and move to the side before. Sides 0 and 1 number their stacks
 * against the draw index, sides 2 and 3 along it. Reset touches only the tiles and SetUp only the
 * draw points, so a new wall needs both.
 */
#include "Wall.h"

#include <algorithm>

namespace mahjong {

void TableWall::Reset() {
    standing_.fill(true);
    firstLook_.fill(false);
}

// The double modulo folds negative winds into 0..3, since % keeps the sign: -1 becomes 3.
int TableWall::SideOf(int ownWind, int brokenWind) {
    const int a = ((ownWind % 4) + 4) % 4, w = ((brokenWind % 4) + 4) % 4;
    if (w == a) return 0;
    if ((w - a + 4) % 4 == 2) return 2;
    if (w == (a + 1) % 4) return 3;
    return 1;
}

void TableWall::SetUp(int ownWind, int brokenWind, int breakPoint) {
    frontSide_ = backSide_ = SideOf(ownWind, brokenWind);
    frontIndex_ = std::clamp(breakPoint, 0, kPerSide - 1);
    backLeft_ = std::clamp(breakPoint, 0, kPerSide);
    // A break at the start of a side leaves that side nothing to draw from
    // the back: the back draws begin on the side before it.
    if (backLeft_ == 0) backLeft_ = kPerSide, backSide_ = (backSide_ + 3) % kSides;
}

int TableWall::Standing() const {
    return int(std::count(standing_.begin(), standing_.end(), true));
}

WallTile TableWall::DrawFromFront() {
    WallTile t{frontSide_, 0, 0};
    if (frontSide_ < 2) {
        // Index 10 gives k = 25, stack 12 layer 0; index 11 gives k = 24, the same stack's layer
        // 1.
        const int k = kPerSide - 1 - frontIndex_;
        t.stack = k / 2, t.layer = k % 2 ? 0 : 1;
    } else {
        t.stack = frontIndex_ / 2, t.layer = frontIndex_ % 2;
    }
    Take(t);
    if (++frontIndex_ == kPerSide) frontIndex_ = 0, frontSide_ = (frontSide_ + 1) % kSides;
    return t;
}

WallTile TableWall::DrawFromBack() {
    WallTile t{backSide_, 0, 0};
    if (backSide_ < 2) {
        const int k = kPerSide - backLeft_;
        t.stack = k / 2, t.layer = k % 2;
    } else {
        const int u = backLeft_ - 1;
        t.stack = u / 2, t.layer = 1 - u % 2;
    }
    Take(t);
    if (--backLeft_ == 0) backLeft_ = kPerSide, backSide_ = (backSide_ + 3) % kSides;
    MarkLastTiles();
    return t;
}

void TableWall::MarkLastTiles() {
    // A range [from, to) of tile indexes on a side; an odd end gives its last
    // tile the other layer.
    auto mark = [&](int side, int from, int to) {
        for (int t = from; t < to; ++t) {
            int layer = t % 2;
            // With 9 tiles left on side 2, layer 0 of stack 4 is already drawn, so tile 8 is its
            // layer 1.
            if (to % 2 == 1 && t == to - 1) layer = 1 - layer;
            firstLook_[Index({side, t / 2, layer})] = true;
        }
    };
    int left = 16;
    const int b = backSide_, n = backLeft_;
    if (b < 2) {
        const int from = kPerSide - n, to = std::min(from + 16, kPerSide);
        mark(b, from, to);
        left -= to - from;
    } else {
        const int from = std::max(n - 16, 0);
        mark(b, from, n);
        left -= n - from;
    }
    if (left <= 0) return;
    // The rest goes on the side the back draws reach next: side 2 with 10 left has 6 over, tiles 0
    // to 5 of side 1.
    switch (b) {
        case 0:
            mark(3, kPerSide - left, kPerSide);
            break;
        case 1:
            mark(0, 0, left);
            break;
        case 2:
            mark(1, 0, left);
            break;
        default:
            mark(2, kPerSide - left, kPerSide);
            break;
    }
}

}  // namespace mahjong
