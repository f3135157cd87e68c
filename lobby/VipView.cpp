/*
 * Puts the pictures and labels of the view over the lobby window and swaps them with the hall's
 * buttons. Layout makes the widgets hidden; until it has run their pointers are null, and
 * ShowBackground, ShowWait and DrawLabels skip them. Open records what it hides and Leave restores
 * from that record, so the two calls must alternate. Caption and visibility of the labels come
 * from the shared screen state, which DrawLabels copies to the widgets.
 */
#include "VipView.h"

#include "Animation.h"
#include "Launch.h"
#include "Skin.h"
#include "fc/Imager.h"
#include "fc/Label.h"

namespace {

struct LabelPlace {
    int left, top, width, height, fontSize;
};
// Entry k places VIPParam k, so reordering the entries moves the counts on the screen.
constexpr std::array<LabelPlace, kVipLevels> kParamPlaces{{
    {234, 210, 38, 14, 8},
    {530, 210, 38, 14, 8},
    {70, 270, 56, 16, 8},
    {676, 270, 56, 16, 8},
    {361, 346, 85, 22, 14},
}};

TfcLabel* MakeLabel(QWidget* parent, const QString& name, const LabelPlace& at) {
    auto* label = new TfcLabel(parent);
    label->setObjectName(name);
    label->SetBounds(at.left, at.top, at.width, at.height);
    label->SetFontSize(at.fontSize);
    label->SetTransparent(true);
    label->hide();
    return label;
}

// The window can be dragged by either background, as by its own.
void DragsWindow(Skin& skin, TfcImager* image) {
    // The handlers hold the skin by reference, so it must outlive the image.
    image->OnMouseDown = [&skin](QWidget* s, TMouseButton b, TShiftState sh, int x, int y) {
        skin.BGImageMouseDown(s, b, sh, x, y);
    };
    image->OnMouseMove = [&skin](QWidget* s, TShiftState sh, int x, int y) {
        skin.BGImageMouseMove(s, sh, x, y);
    };
    image->OnMouseUp = [&skin](QWidget* s, TMouseButton b, TShiftState sh, int x, int y) {
        skin.BGImageMouseUp(s, b, sh, x, y);
    };
}

}  // namespace

// The four references are kept for the view's lifetime; no widget is made until Layout.
VipView::VipView(QWidget& window, Skin& skin, SkinAnimations& animations, LobbyScreenState& screen)
    : window_(window), skin_(skin), animations_(animations), screen_(screen) {}

void VipView::Layout() {
    QWidget* window = &window_;
    background = new TfcImager(window);
    background->setObjectName("Game024VIPBG");
    skin_.LoadImagerPicture(background, "VIPBG.src");
    background->SetBounds(0, 0, window->width(), window->height());
    background->hide();
    DragsWindow(skin_, background);

    // Made after the background because later Qt siblings stack on top; the labels follow for the
    // same reason.
    wait = new TfcImager(window);
    wait->setObjectName("Game024VIPBG2");
    skin_.LoadSkinPicture(wait, "VIPWait.src");
    wait->SetBounds(277, 276, 181, 25);
    wait->hide();
    DragsWindow(skin_, wait);

    name = MakeLabel(window, "VIPName", {87, 40, 166, 28, 20});
    for (size_t k = 0; k < params.size(); ++k)
        params[k] = MakeLabel(window, QString("VIPParam%1").arg(k), kParamPlaces[k]);
    // Applies whatever the screen state already holds, so the labels stay hidden only while its
    // flags are off.
    DrawLabels();
}

void VipView::Open() {
    for (int i = 0; i < skin_.HotCount(); ++i) skin_.SetHotButtonVisible(i, false);
    // Button n is kept in slot n - 2, so 2..5 fill slots 0..3. The state must be read before the
    // button is hidden; a second Open before Leave would record the buttons as hidden.
    for (int n = 2; n <= 5; ++n) {
        lobbyButtonsShown[size_t(n - 2)] = skin_.IsLobbyButtonVisible(n);
        skin_.SetLobbyButtonVisible(n, false);
    }
    ShowBackground(true);
    for (int n = kFirstVipLevelButton - 1; n <= kLastVipLevelButton; ++n)
        skin_.SetLobbyButtonVisible(n, true);
    // The waiting picture shows only when the leave button was there to be replaced.
    if (skin_.IsLobbyButtonVisible(kLeaveButton)) {
        skin_.SetLobbyButtonVisible(kVipLeaveButton, true);
        skin_.SetLobbyButtonVisible(kLeaveButton, false);
        ShowWait(true);
    }
}

void VipView::Leave() {
    // Halls under a hover map show as the mouse rests on them, not all at once;
    // with pages, only the page the player was on comes back.
    const bool hovered = skin_.HallsMode() && skin_.HoverMap;
    if (!hovered && skin_.SlotsPerPage > 0)
        skin_.ShowHotButtonPage();
    else if (!hovered)
        for (int i = 0; i < skin_.HotCount(); ++i) skin_.SetHotButtonVisible(i, true);
    for (int n = 2; n <= 5; ++n) skin_.SetLobbyButtonVisible(n, lobbyButtonsShown[size_t(n - 2)]);
    ShowBackground(false);
    ShowWait(false);
    for (int n = kFirstVipLevelButton - 1; n <= kLastVipLevelButton; ++n)
        skin_.SetLobbyButtonVisible(n, false);
    // The flags are cleared before DrawLabels, which would otherwise show the labels again.
    screen_.vipNameVisible = false;
    screen_.vipParamsVisible = false;
    DrawLabels();
    if (skin_.IsLobbyButtonVisible(kVipLeaveButton)) {
        skin_.SetLobbyButtonVisible(kVipLeaveButton, false);
        skin_.SetLobbyButtonVisible(kLeaveButton, true);
    }
}

bool VipView::BackgroundVisible() const {
    return background && background->Visible();
}

void VipView::ShowBackground(bool on) {
    // Leaving early when nothing changes protects the record: a second call with true would store
    // every animation as hidden.
    if (!background || background->Visible() == on) return;
    // The skin animations stand above the view, made after it: they rest
    // while it shows, as they do under a hall's page, and come back as they were.
    const int count = int(animations_.List().size());
    if (on) {
        animationsShown_.assign(size_t(count), false);
        for (int a = 0; a < count; ++a) {
            animationsShown_[size_t(a)] = animations_.AnimationVisible(a);
            animations_.SetAnimationVisible(a, false);
        }
    } else {
        // Bounded by both sizes, as the list may have changed while the view showed; an animation
        // without a record keeps its state.
        for (int a = 0; a < count && a < int(animationsShown_.size()); ++a)
            animations_.SetAnimationVisible(a, animationsShown_[size_t(a)]);
        animationsShown_.clear();
    }
    background->SetVisible(on);
}

void VipView::ShowWait(bool on) {
    if (wait) wait->SetVisible(on);
}

void VipView::DrawLabels() {
    if (name) {
        name->SetCaption(screen_.vipName);
        name->SetVisible(screen_.vipNameVisible);
    }
    for (size_t k = 0; k < params.size(); ++k) {
        if (!params[k]) continue;
        params[k]->SetCaption(screen_.vipParams[k]);
        params[k]->SetVisible(screen_.vipParamsVisible);
    }
}

// ---- Handler of the lobby window ----------------------------------------------

bool TForm1::VipBackgroundVisible() {
    return vip_->BackgroundVisible();
}
