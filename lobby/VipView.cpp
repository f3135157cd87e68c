#include "VipView.h"

#include "Animation.h"
#include "Skin.h"
#include "fc/Imager.h"
#include "fc/Label.h"

namespace {

struct LabelPlace {
    int left, top, width, height, fontSize;
};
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

void TForm1::LayoutVipView() {
    auto& view = Part<VipViewWidgets>();
    Skin& skin = Part<Skin>();
    view.background = new TfcImager(this);
    view.background->setObjectName("Game024VIPBG");
    skin.LoadImagerPicture(view.background, "VIPBG.src");
    view.background->SetBounds(0, 0, width(), height());
    view.background->hide();
    DragsWindow(skin, view.background);

    view.wait = new TfcImager(this);
    view.wait->setObjectName("Game024VIPBG2");
    skin.LoadSkinPicture(view.wait, "VIPWait.src");
    view.wait->SetBounds(277, 276, 181, 25);
    view.wait->hide();
    DragsWindow(skin, view.wait);

    view.name = MakeLabel(this, "VIPName", {87, 40, 166, 28, 20});
    for (size_t k = 0; k < view.params.size(); ++k)
        view.params[k] = MakeLabel(this, QString("VIPParam%1").arg(k), kParamPlaces[k]);
    DrawVipLabels(*this);
}

bool TForm1::VipBackgroundVisible() {
    const TfcImager* background = Part<VipViewWidgets>().background;
    return background && background->Visible();
}

void ShowVipBackground(TForm1& form, bool on) {
    auto& view = form.Part<VipViewWidgets>();
    if (!view.background || view.background->Visible() == on) return;
    // The skin animations stand above the view, made after it: they rest
    // while it shows, as they do under a hall's page, and come back as they were.
    auto& animations = form.Part<SkinAnimations>();
    const int count = int(animations.List().size());
    if (on) {
        view.animationsShown.assign(size_t(count), false);
        for (int a = 0; a < count; ++a) {
            view.animationsShown[size_t(a)] = animations.AnimationVisible(a);
            animations.SetAnimationVisible(a, false);
        }
    } else {
        for (int a = 0; a < count && a < int(view.animationsShown.size()); ++a)
            animations.SetAnimationVisible(a, view.animationsShown[size_t(a)]);
        view.animationsShown.clear();
    }
    view.background->SetVisible(on);
}

void ShowVipWait(TForm1& form, bool on) {
    if (TfcImager* wait = form.Part<VipViewWidgets>().wait) wait->SetVisible(on);
}

void DrawVipLabels(TForm1& form) {
    const auto& view = form.Part<VipViewWidgets>();
    const auto& screen = form.Part<LobbyScreenState>();
    if (view.name) {
        view.name->SetCaption(screen.vipName);
        view.name->SetVisible(screen.vipNameVisible);
    }
    for (size_t k = 0; k < view.params.size(); ++k) {
        if (!view.params[k]) continue;
        view.params[k]->SetCaption(screen.vipParams[k]);
        view.params[k]->SetVisible(screen.vipParamsVisible);
    }
}
