// Default bodies of the lobby window's seams (see the top of Main.h). Each
// area replaces its own: define the function in your file and delete its
// default here in the same commit.
#include "Main.h"

#include "win/Debug.h"

#include <filesystem>

// ---- Messages and dispatch ------------------------------------------------
void TForm1::OnUserMessage(const std::string&) {}
void TForm1::OnServerText(const std::string&) {}
void TForm1::OnPrivateTalk(const PrivateTalk&) {}
void TForm1::OnServiceWindow(const std::string&) {}
void TForm1::OnChatLine(const std::string&) {}
void TForm1::OnTableList(const TableList&) {}
void TForm1::OnExchangeResult(const ExchangeResult&) {}
void TForm1::SetUpHallsScreen() {}
void TForm1::AppendHallLinks(const std::string&) {}
bool TForm1::VipBackgroundVisible() { return false; }
void TForm1::CloseLoginWindow() {}
void TForm1::HideSplash() {}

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
