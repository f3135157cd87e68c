// The lobby window's skin handlers, forwarded to its skin.
#include "Commands.h"
#include "Main.h"
#include "Skin.h"

void TForm1::CreateSkinLists() {
    skin_->Attach(this, {ProgramFile(".dat"), ProgramFile(".cfg"), startup.skinFolder});
}

void TForm1::Man9DblClick(int tag) { ::Man9DblClick(*this, tag); }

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
