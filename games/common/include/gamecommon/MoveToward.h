// One step of a sprite toward a point: both axes arrive together on a
// straight line, at most `step` pixels a call on the longer axis, the last
// steps shortening as the distance shrinks.
#pragma once

namespace gamecommon {

struct Step {
    int dx = 0;
    int dy = 0;
    bool arrived = false;  // already there: no move
    bool operator==(const Step&) const = default;
};

// The move from (x, y) toward (tx, ty). A step below 1 counts as 1.
Step MoveStep(int x, int y, int tx, int ty, int step);

// Moves the sprite (anything with GetX, GetY and MoveBy, such as cSpriteBase)
// one step; true when it was there already. A null sprite counts as there.
template <class Sprite>
bool MoveToward(Sprite* sprite, int tx, int ty, int step) {
    if (!sprite) return true;
    const Step s = MoveStep(int(sprite->GetX()), int(sprite->GetY()), tx, ty, step);
    if (s.arrived) return true;
    sprite->MoveBy(float(s.dx), float(s.dy));
    return false;
}

}  // namespace gamecommon
