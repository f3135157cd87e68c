// The lobby window's skin handlers, forwarded to its skin.
#include "Commands.h"
#include "Main.h"
#include "Skin.h"

// Has to run before LoadSkin, which fills the widgets that Attach creates.
void TForm1::CreateSkinLists() {
    skin_->Attach(this, {ProgramFile(".dat"), ProgramFile(".cfg"), startup.skinFolder});
}

void TForm1::Man9DblClick(int tag) {
    navigation().Man9DblClick(tag);
}

bool TForm1::LoadSkin() {
    auto& skin = *skin_;
    // Passed in first because LoadSkin compares the background's size with the saved mode. The
    // startup values change only when loading succeeds.
    skin.SetSavedDisplayMode(startup.savedWidth, startup.savedHeight, startup.savedFrequency);
    if (!skin.LoadSkin()) return false;
    startup.exitCloseTitle = skin.ExitCloseTitle;
    startup.exitOpenTitle = skin.ExitOpenTitle;
    startup.fullScreen = skin.FullScreen;
    return true;
}

void TForm1::ShowCredit(const std::string& text) {
    if (auto* label = skin().fcLabel[2]) label->SetCaption(text);
}
