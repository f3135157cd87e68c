// Hovering in halls mode: the region of the map under the mouse shows its
// hot button in place of the animation; kind 1 hovers over its first
// animation instead.
#pragma once

#include <QPoint>

#include "HoverMap.h"
#include "Main.h"

class QWidget;

// Where the mouse is, in the window's client coordinates.
class PointerSource {
public:
    virtual QPoint PointerAt() const = 0;

protected:
    ~PointerSource() = default;
};

// The mouse over a window, from the system cursor.
class WindowPointer : public PointerSource {
public:
    explicit WindowPointer(const QWidget& window) : window_(window) {}
    QPoint PointerAt() const override;

private:
    const QWidget& window_;
};

class HoverState {
public:
    explicit HoverState(const QWidget& window) : own_(window), pointer_(&own_) {}
    QPoint PointerAt() const { return pointer_->PointerAt(); }
    // Follows pointer from now on instead of the system cursor (a scripted
    // mouse); pointer must outlive the window.
    void Follow(const PointerSource& pointer) { pointer_ = &pointer; }

private:
    WindowPointer own_;
    const PointerSource* pointer_;
};

void HoverAt(TForm1& form, int x, int y);
void ResetHover(TForm1& form);
// true: the map decides again (when there is one); false: it is off.
void SetHoverMapEnabled(TForm1& form, bool enable);
