#include "Hover.h"

#include <QCursor>

#include "Animation.h"
#include "Skin.h"

namespace {

void ShowAnimation(TForm1& form, int index, bool visible) {
    form.animations().SetAnimationVisible(index, visible);
}

}  // namespace

void ResetHover(TForm1& form) {
    Skin& skin = form.skin();
    if (form.records.lobbyKind == LobbyKind::NoHints) {
        skin.SetHotButtonVisible(kKindOneHotButton, false);
        ShowAnimation(form, 0, true);
        return;
    }
    ShowAnimation(form, kHoverServiceAnimation, true);
    skin.SetLobbyButtonVisible(kHoverServiceButton, false);
    for (int i = 0; i < skin.HotCount(); ++i) {
        if (!skin.IsHotButtonVisible(i)) continue;
        skin.SetHotButtonVisible(i, false);
        if (const HoverPair* p = HoverPairOfIdentifier(form.skin().HotGame(i)))
            ShowAnimation(form, p->animation, true);
    }
}

void HoverAt(TForm1& form, int x, int y) {
    Skin& skin = form.skin();
    if (!skin.HoverMap) return;
    const int code = HoverCodeAt(*skin.HoverMap, skin.BGImage->Picture().Width(), x, y);
    if (code < 0) return;
    if (code == kHoverServiceCode) {
        if (skin.IsLobbyButtonVisible(kHoverServiceButton)) return;
        ResetHover(form);
        skin.SetLobbyButtonVisible(kHoverServiceButton, true);
        ShowAnimation(form, kHoverServiceAnimation, false);
        return;
    }
    const HoverPair* pair = HoverPairOfCode(code);
    if (!pair) return ResetHover(form);
    if (form.records.flags & kFlagHoverOff) return;
    for (int i = 0; i < skin.HotCount(); ++i) {
        if (form.skin().HotGame(i) != pair->identifier || skin.IsHotButtonVisible(i)) continue;
        ResetHover(form);
        skin.SetHotButtonVisible(i, true);
        ShowAnimation(form, pair->animation, false);
        return;
    }
}

QPoint WindowPointer::PointerAt() const {
    return window_.mapFromGlobal(QCursor::pos());
}

void SetHoverMapEnabled(TForm1& form, bool enable) {
    if (enable && form.skin().HoverMap)
        form.records.flags &= ~kFlagHoverOff;
    else
        form.records.flags |= kFlagHoverOff;
}

// ---- Seams of the lobby window ----------------------------------------------

void TForm1::UpdateHover() {
    const QPoint at = hover_->PointerAt();
    Skin& skin = *skin_;
    if (skin.HoverMap) return HoverAt(*this, at.x(), at.y());
    if (records.lobbyKind != LobbyKind::NoHints) return;
    const auto& list = animations().List();
    if (list.empty()) return;
    const TfcImager* a = list.front()->image;
    // The right and bottom edges count as inside.
    const bool inside = a->x() <= at.x() && a->y() <= at.y() && at.x() - a->x() <= a->width() &&
                        at.y() - a->y() <= a->height();
    if (inside) {
        skin.SetHotButtonVisible(kKindOneHotButton, true);
        animations().SetAnimationVisible(0, false);
    } else {
        ResetHover(*this);
    }
}

// The window's move messages need nothing of this screen.
void TForm1::OnWindowMoved() {}
