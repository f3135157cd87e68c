// The lobby window's skin seams, over its skin().
#include "Commands.h"
#include "Main.h"
#include "Skin.h"

void TForm1::CreateSkinLists() {
    SkinHooks hooks;
    hooks.loadAnimations = [this] { LoadAnimations(); };
    hooks.loadHalls = [this] { LoadHalls(); };
    hooks.createHintPanels = [this] { CreateHintPanels(); };
    hooks.loadBoards = [this] { LoadBoards(); };
    hooks.resetBoardHighlights = [this] { ResetBoardHighlights(); };
    hooks.showHotButtonPage = [this] { ShowHotButtonPage(); };
    hooks.setHintShown = [this](int index, bool on) { SetHintShown(index, on); };
    hooks.playerDoubleClick = [this](int tag) { Man9DblClick(*this, tag); };
    hooks.buttonUp = [this](QWidget* sender, TMouseButton button, TShiftState shift, int x, int y) {
        fcImager1MouseUp(sender, button, shift, x, y);
    };
    skin().Attach(this, {ProgramFile(".dat"), ProgramFile(".cfg"), startup.skinFolder},
                        std::move(hooks));
}

void TForm1::LoadBackground() {
    skin().LoadBackground();
}

bool TForm1::LoadSkin() {
    auto& skin = *skin_;
    skin.SetSavedDisplayMode(startup.savedWidth, startup.savedHeight, startup.savedFrequency);
    if (!skin.LoadSkin()) return false;
    startup.exitCloseTitle = skin.ExitCloseTitle;
    startup.exitOpenTitle = skin.ExitOpenTitle;
    startup.fullScreen = skin.FullScreen;
    return true;
}

int TForm1::HotButtonCount() {
    return skin().HotCount();
}

int TForm1::HotButtonGame(int index) {
    const TfcImager* b = skin().GetHotButton(index);
    return b ? ButtonTagId(b->Tag) : -1;
}

int TForm1::HotButtonParam(int index) {
    return skin().HotParam(index);
}

bool TForm1::DisplayChanged() {
    return skin().DisplayChanged;
}

void TForm1::SetDisplayMode(int width, int height, int frequency) {
    skin().SetDisplayMode(width, height, frequency);
}

void TForm1::FreeSkinObjects() {
    skin().Free();
}

void TForm1::ShowCredit(const std::string& text) {
    if (auto* label = skin().fcLabel[2]) label->SetCaption(text);
}
