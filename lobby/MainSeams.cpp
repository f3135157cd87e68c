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

// ---- Skin -------------------------------------------------------------------
void TForm1::LayoutVipView() {}
void TForm1::ExpireHints() {}
void TForm1::UpdateHover() {}
void TForm1::OnWindowMoved() {}
void TForm1::LoadAnimations() {}
void TForm1::LoadHalls() {}
void TForm1::CreateHintPanels() {}
void TForm1::SetHintShown(int, bool) {}
void TForm1::LoadBoards() {}
void TForm1::ResetBoardHighlights() {}
void TForm1::ShowHotButtonPage() {}
void TForm1::fcImager1MouseUp(QWidget*, TMouseButton, TShiftState, int, int) {}

// ---- Chat and talk windows --------------------------------------------------
void TForm1::CreateTalkList() {}
void TForm1::FloodTick() {}

// ---- Login window and splash ------------------------------------------------
void TForm1::CreateOtherForms() {}
// Without a splash window the start routine runs at once.
void TForm1::ShowSplash() { StartLobby(); }
