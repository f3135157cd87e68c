// The form's life, the library's slots and the form's events.
#include "Main.h"

#include <stdexcept>

#include "text/Big5.h"
#include "win/Clock.h"
#include "win/Debug.h"

using namespace blackjack;

TForm1* Form1 = nullptr;

namespace {
const BlackjackVariant* g_variant = nullptr;

const BlackjackVariant& ChosenVariant() {
    if (!g_variant) throw std::logic_error("no blackjack program chosen");
    return *g_variant;
}
}  // namespace

void ChooseBlackjackProgram(const BlackjackVariant& variant) {
    g_variant = &variant;
}

int BlackjackMain(int argc, char** argv, const BlackjackVariant& variant) {
    ChooseBlackjackProgram(variant);
    return GameMain(argc, argv, ::Variant(variant.gameNumber), Form1);
}

TForm1::TForm1(QWidget* owner)
    : cGameForm(::Variant(ChosenVariant().gameNumber), owner), Table(ChosenVariant(), *this) {
    SetBounds(0, 0, 800, 600);
}

TForm1::~TForm1() = default;

int64_t TForm1::Now() {
    return int64_t(win::GetTickCount() / 1000);
}

void TForm1::Flush() {
    for (; flushed_ < Table.sent.size(); ++flushed_)
        SendMessage(std::span<const uint8_t>(Table.sent[flushed_]));
}

void TForm1::GameMessage(std::span<const uint8_t> msg) {
    Table.Receive(msg, Now());
    GameState = Table.step;
    SyncControls();
    Flush();
}

void TForm1::LogicFrame() {
    if (!Loaded) {
        LoadTable();
        Loaded = true;
    } else {
        Table.Frame(Now());
    }
    GameState = Table.step;
    SyncControls();
    Flush();
}

void TForm1::MoneyDelta(int amount) {
    Table.MoneyDelta(amount);
}

void TForm1::FormMouseDown(TMouseButton button, TShiftState, int x, int y) {
    cVantrel* lib = Lib();
    if (button != mbLeft || !Loaded || (lib && lib->GetMoneyStatus())) return;
    if (lib) lib->CheckButtonDown();
    Table.MouseDown(x, y, Now());
    SyncControls();
    Flush();
}

void TForm1::FormMouseUp(TMouseButton button, TShiftState, int, int) {
    cVantrel* lib = Lib();
    if (button == mbRight || !Loaded || !lib || lib->GetMoneyStatus()) return;
    if (cButton* b = lib->CheckButtonUp()) Table.ButtonUp(b->GetEven(), Now());
    SyncControls();
    Flush();
}

void TForm1::FormMouseMove(TShiftState, int x, int y) {
    mouseX_ = x, mouseY_ = y;
    if (cVantrel* lib = Lib()) lib->CheckButtonMove(x, y);
}

void TForm1::FormClose(TCloseAction& action) {
    cVantrel* lib = Lib();
    const bool busy = lib && lib->GetMoneyStatus();
    if (!Loaded || Table.CloseRequested(busy, Now())) return;
    action = caNone;
    SyncControls();
    Flush();
}

void TForm1::Debug(const std::string& line) {
    win::OutputDebugString(line);
}

void TForm1::CloseProgram() {
    Close();
}

void TForm1::ReportMoney(int32_t money, int seat) {
    if (cVantrel* lib = Lib()) lib->SetPlayerMoneyStatus(money, seat);
}

int32_t TForm1::PlayerMoney(int seat) {
    cVantrel* lib = Lib();
    return lib ? lib->GetPlayerMoney(seat) : 0;
}

void TForm1::RecheckHover() {
    if (cVantrel* lib = Lib()) lib->CheckButtonMove(mouseX_, mouseY_);
}

void TForm1::PlaySound(int slot) {
    if (cVantrel* lib = Lib()) lib->SoundPlay(slot, slot == sound::kMusic);
}
