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

class Skin;
class SkinAnimations;
class VipView;
struct LobbyRecords;

class HoverState {
public:
    // vip: while its background shows, the halls stay hidden under it.
    HoverState(const QWidget& window, Skin& skin, SkinAnimations& animations, LobbyRecords& records,
               const VipView& vip)
        : own_(window),
          pointer_(&own_),
          skin_(skin),
          animations_(animations),
          records_(records),
          vip_(vip) {}
    QPoint PointerAt() const { return pointer_->PointerAt(); }
    // Follows pointer from now on instead of the system cursor (a scripted
    // mouse); pointer must outlive the window.
    void Follow(const PointerSource& pointer) { pointer_ = &pointer; }

    // The tick's look at the mouse (UpdateHover).
    void Update();
    void HoverAt(int x, int y);
    void ResetHover();
    // Before a view covers the halls: the hall under the mouse gives its
    // button back to its animation, so the view hides and restores them whole.
    void RestHalls();
    // true: the map decides again (when there is one); false: it is off.
    void SetHoverMapEnabled(bool enable);

private:
    WindowPointer own_;
    const PointerSource* pointer_;
    Skin& skin_;
    SkinAnimations& animations_;
    LobbyRecords& records_;
    const VipView& vip_;
};
