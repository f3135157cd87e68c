// The roulette form's frames, messages, input and the round's requests.
#include "Main.h"
#include "gamecommon/CloseRule.h"
#include "shell/Money.h"
#include "text/Big5.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

using namespace roulette;

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner) : cGameForm(::Variant(3), owner) {
    SetBounds(0, 0, 800, 600);
}

TForm1::~TForm1() = default;

// While LoadCount is 0 a frame does nothing but load the table. After that the server watch comes
// before the round, and a frame that opens the leave screen skips the round's own step.
void TForm1::LogicFrame() {
    if (LoadCount == 0) {
        LoadTable();
        return;
    }
    const uint32_t now = win::GetTickCount();
    if (WatchTheServer(now)) return;  // the leave screen's count starts next frame
    Round.Frame(now);
    if (Round.WantsClose()) {
        Round.CloseHandled();
        Close();
    }
}

// A closed link or a server silent past any round: the leave screen, which
// ends the program (its round would wait for ever).
bool TForm1::WatchTheServer(uint32_t now) {
    // Stands down once the program is quitting or the round is already closing or stopped by the
    // server, so the leave screen is not opened over those.
    if (QuitAsked || Round.Has(kClosing) || Round.Has(kServerStop)) return false;
    const bool gone = Lib() && Lib()->LinkClosed();
    // A closed link does not wait out the silence. The unsigned difference stays right when the
    // tick wraps.
    if (!gone && now - LastHeardTick < kSilenceMs) return false;
    Round.ShowLeaveScreen();
    return true;
}

void TForm1::GameMessage(std::span<const uint8_t> msg) {
    // Any message restarts the silence count, whatever it contains, and the round gets the same
    // tick.
    LastHeardTick = win::GetTickCount();
    Round.Receive(msg, LastHeardTick);
}

void TForm1::MoneyDelta(int amount) {
    Round.MoneyDelta(amount);
}

void TForm1::FormMouseDown(TMouseButton button, TShiftState, int x, int y) {
    int id = -1;
    if (Lib()) {
        // FormMouseMove drops moves outside betting, so the position is handed over again before
        // the press is tested. A hidden button counts as none, and id stays -1.
        Lib()->CheckButtonMove(x, y);
        if (cButton* b = Lib()->CheckButtonDown(); b && b->GetVisible()) id = b->GetEven();
    }
    Round.MouseDown(button == mbRight, id, kit::MoneyPanel::Busy(Lib()), x, y, win::GetTickCount());
    if (Round.WantsClose()) {
        Round.CloseHandled();
        Close();
    }
}

void TForm1::FormMouseMove(TShiftState, int x, int y) {
    if (!Round.Has(kBetting) && !kit::MoneyPanel::Busy(Lib())) return;
    if (Lib()) Lib()->CheckButtonMove(x, y);
    Round.MouseMove(x, y);
}

void TForm1::FormMouseUp(TMouseButton, TShiftState, int x, int y) {
    if (!Round.Has(kBetting) && !kit::MoneyPanel::Busy(Lib())) return;
    if (!Lib()) return;
    Lib()->CheckButtonMove(x, y);
    Lib()->CheckButtonUp();
}

void TForm1::FormClose(TCloseAction& action) {
    // Returning with the action untouched lets the close go ahead; this holds before the table is
    // loaded and after Quit.
    if (QuitAsked || LoadCount == 0) return;
    const auto d = gamecommon::DecideClose(RunMode, kit::MoneyPanel::Busy(Lib()), Round.Has(kRun));
    if (d.close) return;
    // The close is refused here, and the leave screen may take its place.
    action = caNone;
    if (d.openLeave) Round.ShowLeaveScreen();
}

void TForm1::FormKeyDown(uint16_t& key, TShiftState) {
    if (gamecommon::SnapsOnKey(key, Round.Has(kRun)) && Lib()) Lib()->ScreenSnap();
}

// ---- roulette::Host ----

void TForm1::Play(int slot, bool loop) {
    // Logged before the library is looked for, so the log fills without one too.
    SoundLog.push_back(slot);
    if (Lib()) Lib()->SoundPlay(slot, loop);
}

void TForm1::StopSound(int slot) {
    if (Lib()) Lib()->SoundStop(slot);
}

bool TForm1::Playing(int slot) {
    return Lib() && Lib()->SoundPlaying(slot);
}

void TForm1::Send(const Message& msg) {
    // The id is read from the start of the header and the fields from its end on, so anything
    // shorter is dropped.
    if (msg.size() < kHeaderSize) return;
    // The library fills its header words; the fields are the codec's.
    auto rec = NewMessage(bytes::Reader(msg).I32(0), msg.size());
    rec.Write().Bytes(kHeaderSize, std::span<const uint8_t>(msg).subspan(kHeaderSize));
    SendMessage(rec);
}

// Without a library the login goes out as a bare header, and only while the send log is kept.
void TForm1::Login() {
    if (Lib())
        Lib()->LoginToServer(kLogin, kLoginStamp);
    else if (KeepSendLog)
        Send(EncodeHeaderOnly(kLogin));
}

void TForm1::EndWaitSync() {
    if (Lib()) Lib()->ErsWaitSync();
}

void TForm1::WaitSync(int id, int seconds) {
    if (Lib()) Lib()->SetWaitSync(static_cast<unsigned>(id), seconds);
}

void TForm1::ReportMoney(int money) {
    if (Lib()) Lib()->SetPlayerMoneyStatus(money, -1);
}

void TForm1::MoneyButton(bool on) {
    if (Lib()) Lib()->SetMoneyVisible(on);
}

void TForm1::ServerStop(const std::string& text) {
    // Buttons and library are stopped before the box opens, not after it is answered; the box
    // appears without a library too.
    if (Lib()) {
        Lib()->ShowButton(false);
        Lib()->SetStop();
    }
    win::MessageBox(this, text, "Server Message", win::MB_OK);
}

void TForm1::Quit() {
    // Set before Terminate, so that FormClose lets the form go and the server watch stays quiet.
    QuitAsked = true;
    if (Application) Application->Terminate();
}
