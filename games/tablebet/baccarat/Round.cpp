// The round flow of the baccarat form: the first frame, the later frames,
// the betting countdown, the own player's bets and buttons, and leaving.
#include <cstdio>

#include "Main.h"
#include "gamecommon/MoneyFunction.h"
#include "shell/Money.h"
#include "text/Big5.h"
#include "vcl/Application.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

using namespace baccarat;

TForm1* Form1 = nullptr;

// The 800 by 600 size is what the fixed coordinates in Screen.cpp are laid out for, such as the
// centring in LoadTable.
TForm1::TForm1(QWidget* owner) : cGameForm(::Variant(20), owner) {
    SetBounds(0, 0, 800, 600);
}

TForm1::~TForm1() = default;

void TForm1::Terminate() {
    TerminateAsked = true;
    if (Application) Application->Terminate();
}

void TForm1::SendBare(int32_t id) {
    SendMessage(NewMessage(id, kHeaderSize));
}

void TForm1::Login() {
    if (Lib()) Lib()->LoginToServer(kLogin, kLoginStamp);
}

// The order matters. RoomMode and OwnSeat come first because texts and places depend on them;
// SetUpSeats makes the dolls that ShowSeatName and LoadTable use; the seats are read before
// LoadTable fills the panels; and Login waits until the table is loaded.
void TForm1::FirstFrame() {
    auto* lib = Lib();
    if (lib) {
        RoomMode = lib->GetGameParam(3);
        PlayerBanker = lib->GetGameParam(2);
        OwnSeat = lib->GetPlayerHandle();
    }
    // The handle indexes the seats.
    if (OwnSeat < 0 || OwnSeat >= kSeats) OwnSeat = 0;
    if (lib) {
        const auto& font = kit::SuiteFont();
        if (RoomMode == 0)
            lib->InitialEdit(nullptr, nullptr, 51, 571, 232, 16, 50, 12, font.c_str());
        if (RoomMode == 1)
            lib->InitialEdit(nullptr, nullptr, 40, 571, 228, 16, 50, 12, font.c_str());
        if (RoomMode == 2)
            lib->InitialEdit(nullptr, nullptr, 18, 570, 252, 16, 50, 12, font.c_str());
    }
    // The seats: cleared, then filled from the library's players, starting
    // at the own seat.
    for (auto& s : Seats) s = {};
    SetUpSeats();
    // The modulo wraps round the table: with eight seats and own seat 5 the order is 5, 6, 7, 0,
    // 1, 2, 3, 4.
    for (int i = 0; i < kSeats; ++i) ReadSeatPlayer((OwnSeat + i) % kSeats);
    RoundNumber = 1;
    for (auto& s : Seats) {
        s.ledger.bets.fill(0);
        s.flags &= kSeatOccupied;
    }
    LoadTable();
    if (lib) gamecommon::ReadMoneyFunction(*lib, ShellFolder() / "Game020.ini");
    HoveredSeat = -1;
    // The buttons exist only after LoadTable. The chosen one is disabled, as pressing it again
    // would change nothing.
    chosenChipButton = chipButtons[0];
    kit::Enable(chosenChipButton, false);
    kit::Frame(chosenChipButton, 1);
    ChosenChip = kFirstChip;
    Login();
    if (lib) {
        lib->ShowLogo(false);
        lib->ShowEdit(true);
    }
    FrameStage = kStageRunning;
    LastMessageTick = LastHeardTick = win::GetTickCount();
    // Seat 0 is the banker's, and a banker room cannot play without one. The halted stage stops
    // the round steps and makes OnRejoin return, while the exit count in LogicFrame still runs.
    if (BankerRoom() && !Seats[0].Occupied()) {
        ShowServerMessage(text::B5("莊家不在局中,局結束"));
        FrameStage = kStageHalted;
    }
}

void TForm1::LogicFrame() {
    if (FrameStage == kNotLoaded) {
        FirstFrame();
        Loaded = true;
        GameState = 1;
        return;
    }
    if (FrameStage == kStageRunning) {
        WatchTheServer();
        CountdownTick();
        StepDealSettleScript();
        AnimateDolls();
        if (RoundFlags & kBetting) BlinkOwnAreas();
        if (RoundFlags & kWaiting) {
            const uint32_t now = win::GetTickCount();
            // Integer division counts whole seconds, so 9999 ms is still 9. Resetting the tick
            // spaces the keep-alives evenly.
            if ((now - LastMessageTick) / 1000 >= kKeepAliveSeconds) {
                LastMessageTick = now;
                SendBare(kStillHere);
            }
        }
    }
    // Stands outside the stage test so that a halted game can still close. With ExitFrames at 2,
    // two frames count down and the third terminates.
    if (RoundFlags & (kLeaving | kEndingOnMessage)) {
        if (ExitFrames == 0)
            Terminate();
        else
            --ExitFrames;
    }
}

// A closed link or a server silent past any round: the leave screen, also
// after a decision was sent (its answer will not come).
void TForm1::WatchTheServer() {
    // ShowLeaveScreen sets ExitFrames anew, so calling it again on each frame would keep the
    // program from ever closing.
    if (RoundFlags & (kLeaving | kEndingOnMessage)) return;
    const bool gone = Lib() && Lib()->LinkClosed();
    // Uses LastHeardTick because LastMessageTick also moves when the program sends its own
    // keep-alive, which would hide a silent server.
    if (gone || (win::GetTickCount() - LastHeardTick) / 1000 >= kSilenceSeconds) ShowLeaveScreen();
}

void TForm1::ShowCountdownDigits(const tablebet::BaccaratCountdown::Show& s) {
    if (s.sound) PlaySound(kSndTime);
    kit::Frame(countdownDigits[0], s.digits.tens);
    kit::Frame(countdownDigits[1], s.digits.units);
}

void TForm1::CountdownTick() {
    if (!(RoundFlags & kCountdownShown) || !Countdown.On()) return;
    const auto t = Countdown.Step(win::GetTickCount());
    ShowCountdownDigits(t.show);
    if (!t.ended) return;
    // Running out of time while betting just closes the bets. Outside betting it means no decision
    // was made, so the player leaves, unless one was already sent or the seat is waiting for the
    // next round.
    if (RoundFlags & kBetting)
        EndBetting();
    else if (!(RoundFlags & (kDecisionSent | kWaiting)))
        StartLeaving();
    SendBare(kCountdownEnd);
    RoundFlags &= ~kCountdownShown;
}

void TForm1::EndBetting() {
    RoundFlags &= ~kBetting;
    for (auto* b : {rebetButton, clearButton, readyButton, exitButton}) kit::Shown(b, false);
    MoneyButton(false);
}

// Both amounts move together, so the sum at stake between them stays the same: 900 of 1000 plus
// 500 becomes 1400 of 1500.
void TForm1::MoneyDelta(int amount) {
    auto& own = Own();
    own.money += amount;
    own.roundStartMoney += amount;
    ShowMoneyTexts(OwnSeat);
}

void TForm1::ClearOwnBets() {
    // A result of 0 means there was nothing to clear, so the server is not told.
    if (Own().ClearAll() == 0) return;
    SendBare(kClearAll);
    ShowMoneyTexts(OwnSeat);
    DrawChipStack(OwnSeat);
    kit::Shown(exitButton, true);
    MoneyButton(true);
    kit::Frame(clearButton, 0);
    kit::Shown(clearButton, false);
    ShowRebetButton();
}

void TForm1::RepeatLastBets() {
    if (!Own().RepeatLastBets().Changed()) return;
    // Carries just the id, without amounts. The clear button then takes the place of the rebet
    // button, as LoadTable puts both at the same spot.
    SendBare(kRebet);
    ShowMoneyTexts(OwnSeat);
    DrawChipStack(OwnSeat);
    PlaySound(kSndCoin);
    kit::Frame(rebetButton, 0);
    kit::Shown(rebetButton, false);
    kit::Shown(clearButton, true);
}

// kBetting and the countdown stay on; only the buttons and the highlight go away.
void TForm1::PressReady() {
    RoundFlags |= kReadyPressed;
    SendBare(kReady);
    for (auto* b : {readyButton, rebetButton, clearButton, exitButton}) kit::Shown(b, false);
    MoneyButton(false);
    kit::Shown(highlight, false);
}

void TForm1::ShowRebetButton() {
    if (OwnIsBanker()) return;
    const auto& last = Own().lastBets;
    if (last[0] != 0 || last[1] != 0 || last[2] != 0) kit::Shown(rebetButton, true);
}

// A leave once begun stays a leave: the leave screen and a server message
// already end the program.
void TForm1::StartLeaving() {
    if (RoundFlags & (kDecisionSent | kLeaving | kEndingOnMessage)) return;
    ShowLeaveScreen();
}

void TForm1::ShowLeaveScreen() {
    // Room mode 7 has no leave screen: it terminates at once and sends no kLeave.
    if (RoomMode == 7) {
        Terminate();
        return;
    }
    SendAndMark(kLeave);
    kit::Shown(leaveBg, true);
    ownName.Place(364, 198);
    ownEntry.Place(364, 243);
    ownMoney.Place(364, 285);
    if (auto* lib = Lib()) {
        lib->ShowEdit(false);
        lib->ShowTalk(false);
        lib->ShowButton(false);
    }
    MoneyButton(false);
    // Replaces all flags, including the kDecisionSent that SendAndMark has just set, so
    // RenderFrame stops drawing cards and countdown and LogicFrame begins counting ExitFrames.
    RoundFlags = kLeaving;
    ExitFrames = kLeaveFrames;
}

void TForm1::SendAndMark(int32_t id) {
    SendBare(id);
    RoundFlags |= kDecisionSent;
}

// The flag is set before the box opens, so StartLeaving, WatchTheServer and OnRejoin already hold
// back while it is up. ShowLeaveScreen then swaps the flag and frame count for its own.
void TForm1::ShowServerMessage(const std::string& big5) {
    RoundFlags |= kEndingOnMessage;
    ExitFrames = kMessageExitFrames;
    if (auto* lib = Lib()) {
        lib->ShowButton(false);
        lib->SetStop();
    }
    win::MessageBox(this, big5, text::B5(NoticeCaption(RoomMode)), win::MB_OK);
    ShowLeaveScreen();
}
