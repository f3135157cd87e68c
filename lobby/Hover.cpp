/*
 * Swaps lobby animations for hot buttons under the mouse, one at a time. With a hover map, Update
 * passes the pointer position to HoverAt, which turns it into a code and the code into a button
 * and its animation; without one, the NoHints kind tests the rectangle of its first animation.
 * Both paths undo the previous swap through ResetHover, and the visibility of the buttons is the
 * only memory of what is hovered.
 */
#include "Hover.h"

#include <QCursor>

#include "Animation.h"
#include "Skin.h"
#include "VipView.h"

void HoverState::ResetHover() {
    Skin& skin = skin_;
    if (records_.lobbyKind == LobbyKind::NoHints) {
        skin.SetHotButtonVisible(kKindOneHotButton, false);
        animations_.SetAnimationVisible(0, true);
        return;
    }
    animations_.SetAnimationVisible(kHoverServiceAnimation, true);
    skin.SetLobbyButtonVisible(kHoverServiceButton, false);
    for (int i = 0; i < skin.HotCount(); ++i) {
        // Only a visible button is undone, so the animations of halls that were not hovered keep
        // their state.
        if (!skin.IsHotButtonVisible(i)) continue;
        skin.SetHotButtonVisible(i, false);
        if (const HoverPair* p = HoverPairOfIdentifier(skin.HotGame(i)))
            animations_.SetAnimationVisible(p->animation, true);
    }
}

void HoverState::RestHalls() {
    if (skin_.HoverMap) ResetHover();
}

void HoverState::HoverAt(int x, int y) {
    Skin& skin = skin_;
    if (!skin.HoverMap) return;
    // The VIP view hid the hot buttons and the animations: a reset or a
    // region would draw them over it.
    if (vip_.BackgroundVisible()) return;
    const int code = HoverCodeAt(*skin.HoverMap, skin.BGImage->Picture().Width(), x, y);
    // A negative code keeps the present hover, while a code without a pair clears it further down.
    if (code < 0) return;
    if (code == kHoverServiceCode) {
        if (skin.IsLobbyButtonVisible(kHoverServiceButton)) return;
        ResetHover();
        skin.SetLobbyButtonVisible(kHoverServiceButton, true);
        animations_.SetAnimationVisible(kHoverServiceAnimation, false);
        return;
    }
    const HoverPair* pair = HoverPairOfCode(code);
    if (!pair) return ResetHover();
    // The flag stops new hall buttons only: the service button and the reset above still work.
    if (records_.flags & kFlagHoverOff) return;
    for (int i = 0; i < skin.HotCount(); ++i) {
        // A button already shown is skipped, so a resting mouse causes no reset at each tick.
        if (skin.HotGame(i) != pair->identifier || skin.IsHotButtonVisible(i)) continue;
        ResetHover();
        skin.SetHotButtonVisible(i, true);
        animations_.SetAnimationVisible(pair->animation, false);
        return;
    }
}

QPoint WindowPointer::PointerAt() const {
    return window_.mapFromGlobal(QCursor::pos());
}

void HoverState::SetHoverMapEnabled(bool enable) {
    // Enabling without a map still sets the off flag.
    if (enable && skin_.HoverMap)
        records_.flags &= ~kFlagHoverOff;
    else
        records_.flags |= kFlagHoverOff;
}

void HoverState::Update() {
    const QPoint at = PointerAt();
    Skin& skin = skin_;
    if (skin.HoverMap) return HoverAt(at.x(), at.y());
    if (records_.lobbyKind != LobbyKind::NoHints) return;
    const auto& list = animations_.List();
    if (list.empty()) return;
    // With the image at x 100 and width 50, x 150 is inside and 151 is not.
    const TfcImager* a = list.front()->image;
    // The right and bottom edges count as inside.
    const bool inside = a->x() <= at.x() && a->y() <= at.y() && at.x() - a->x() <= a->width() &&
                        at.y() - a->y() <= a->height();
    if (inside) {
        skin.SetHotButtonVisible(kKindOneHotButton, true);
        animations_.SetAnimationVisible(0, false);
    } else {
        ResetHover();
    }
}

// ---- Seams of the lobby window ----------------------------------------------

void TForm1::UpdateHover() {
    hover_->Update();
}

// The window's move messages need nothing of this screen.
void TForm1::OnWindowMoved() {}
