/*
 * Lays a picture and a text label over each hot button and shows or hides the two as a pair.
 * Create fills hints_ in the order of the hot buttons, so one index serves both. Show fetches the
 * latest text and leaves the decision to SetShown, which also stamps the time that Expire later
 * measures against. Mouse releases on a hint are passed on as if the button beneath had received
 * them.
 */
#include "Hints.h"

#include <algorithm>

#include "LobbySession.h"
#include "Room.h"
#include "Skin.h"
#include "win/Clock.h"

namespace {

constexpr int kLabelHeight = 34;  // two lines of the label's 17
constexpr int kLabelLeft = 6;
constexpr int kLabelTop = 10;
constexpr int kLabelFontSize = 10;

}  // namespace

HintPanels::HintPanels(QWidget& window, Skin& skin, SkinListener& listener,
                       const HintTextSource& texts, const LobbyRecords& records)
    : window_(window), skin_(skin), listener_(listener), texts_(texts), records_(records) {}

void HintPanels::Create() {
    QWidget* window = &window_;
    Skin& skin = skin_;
    for (int i = 0; i < skin.HotCount(); ++i) {
        HintRecord h;
        h.panel = new TfcImager(window);
        skin.LoadImagerPicture(h.panel, "HintPanel.src");
        h.panel->Tag = i;
        h.panel->OnMouseUp = [this](QWidget* s, TMouseButton b, TShiftState sh, int x, int y) {
            Release(s, b, sh, x, y);
        };
        h.label = new TfcLabel(window);
        h.label->AutoSize = false;
        h.label->SetTransparent(true);
        h.label->SetFontSize(kLabelFontSize);
        h.label->SetTextStyle(fclsRaised);
        h.label->OnMouseUp = [this](QWidget* s, TMouseButton b, TShiftState sh, int x, int y) {
            Release(s, b, sh, x, y);
        };
        const TfcImager* button = skin.GetHotButton(i);
        // Centres the panel on its button, but not beyond the window's left or top edge. A panel
        // 120 wide on a button 80 wide at 100 goes to 80; with the button at 10 the sum is -10 and
        // becomes 0.
        const int left = std::max(0, button->Left() + (button->Width() - h.panel->Width()) / 2);
        const int top = std::max(0, button->Top() + (button->Height() - h.panel->Height()) / 2);
        h.panel->move(left, top);
        h.label->SetBounds(left + kLabelLeft, top + kLabelTop, h.panel->Width(), kLabelHeight);
        // Tag 0 marks a label without a text, so SetShown refuses the hint until SetText brings
        // another tag.
        h.label->Tag = 0;
        h.panel->hide();
        h.label->hide();
        hints_.push_back(h);
    }
}

void HintPanels::SetText(int index, const std::string& text, int tag) {
    if (index < 0 || size_t(index) >= hints_.size()) return;
    HintRecord& h = hints_[size_t(index)];
    if (h.label->Caption() != text) h.label->SetCaption(text);
    h.label->Tag = tag;
}

void HintPanels::Show(int index, bool on) {
    if (on) {
        // The table list writes the texts; the label takes the latest one.
        if (const HotHint* hint = texts_.HotButtonHint(index)) SetText(index, hint->text, hint->tag);
    }
    SetShown(index, on, records_.lobbyKind != LobbyKind::NoHints);
}

// Hiding works whatever allowed says. Showing a hint that is already shown restarts its lifetime;
// with tag 0 the call returns and changes nothing.
void HintPanels::SetShown(int index, bool show, bool allowed) {
    if (index < 0 || size_t(index) >= hints_.size()) return;
    HintRecord& h = hints_[size_t(index)];
    show = show && allowed;
    if (show) {
        if (h.label->Tag == 0) return;
        h.shownAt = win::GetTickCount();
    } else if (!h.shown) {
        return;
    }
    h.shown = show;
    h.panel->setVisible(show);
    h.label->setVisible(show);
    if (show) {
        // The panel is raised first so that the label ends up above it.
        h.panel->raise();
        h.label->raise();
    }
}

// The unsigned difference stays right when the tick count wraps: shown at 4294967290 and now 10
// gives 16 ms.
void HintPanels::Expire(uint32_t now) {
    for (size_t i = 0; i < hints_.size(); ++i)
        if (hints_[i].shown && now - hints_[i].shownAt >= kHintLifetimeMs)
            SetShown(int(i), false, true);
}

void HintPanels::Release(QWidget* sender, TMouseButton button, TShiftState shift, int x, int y) {
    for (size_t i = 0; i < hints_.size(); ++i) {
        if (hints_[i].panel != sender && hints_[i].label != sender) continue;
        // The listener gets the hot button as sender, since it knows nothing of the hint's own
        // widgets.
        if (QWidget* hot = skin_.GetHotButton(int(i)))
            listener_.fcImager1MouseUp(hot, button, shift, x, y);
        return;
    }
}
