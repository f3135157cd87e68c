// Hovering in halls mode: the region of the map under the mouse shows its
// hot button in place of the animation; kind 1 hovers over its first
// animation instead.
#pragma once

#include <QPoint>
#include <functional>

#include "HoverMap.h"
#include "Main.h"

struct HoverState {
    // The cursor in the window's client coordinates; tests replace it.
    std::function<QPoint()> cursor;
};

void HoverAt(TForm1& form, int x, int y);
void ResetHover(TForm1& form);
// true: the map decides again (when there is one); false: it is off.
void SetHoverMapEnabled(TForm1& form, bool enable);
