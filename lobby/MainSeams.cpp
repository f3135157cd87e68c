// Default bodies of the lobby window's seams (see the top of Main.h). Each
// area replaces its own: define the function in your file and delete its
// default here in the same commit.
#include "Main.h"

#include "win/Debug.h"

#include <filesystem>

// ---- Messages and dispatch ------------------------------------------------
void TForm1::DispatchServerMessage(const sNetRecord& record) {
    win::OutputDebugString("lobby: message " + std::to_string(GetU32(record.payload.data())) + " not handled");
}

// ---- Catalogue and launch ---------------------------------------------------
void TForm1::CheckGameEnded() {}

// ---- Skin -------------------------------------------------------------------
void TForm1::CreateSkinLists() {}
void TForm1::LoadBackground() {}
void TForm1::LayoutVipView() {}
// Without a skin loader only the skin file's presence decides.
bool TForm1::LoadSkin() { return std::filesystem::exists(ProgramFile(".dat")); }
int TForm1::HotButtonCount() { return 0; }
int TForm1::HotButtonGame(int) { return -1; }
int TForm1::HotButtonParam(int) { return 0; }
bool TForm1::DisplayChanged() { return false; }
void TForm1::SetDisplayMode(int, int, int) {}
void TForm1::FreeSkinObjects() {}
void TForm1::ExpireHints() {}
void TForm1::UpdateHover() {}
void TForm1::OnWindowMoved() {}
void TForm1::ShowCredit(const std::string&) {}

// ---- Chat and talk windows --------------------------------------------------
void TForm1::CreateTalkList() {}
void TForm1::FloodTick() {}

// ---- Login window and splash ------------------------------------------------
void TForm1::CreateOtherForms() {}
// Without a splash window the start routine runs at once.
void TForm1::ShowSplash() { StartLobby(); }
