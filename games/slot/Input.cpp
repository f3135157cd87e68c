// Keys, mouse and the actions of the library's buttons.
#include "SlotPlay.h"
#include "shell/Sprites.h"
#include "win/Keys.h"

using namespace slot;
using namespace kit;

void SlotPlay::SetLineBets(int betPerLine, int lines) {
    for (int n = 1; n <= int(kLines); ++n) LineBet[size_t(n)] = n <= lines ? betPerLine : 0;
}

// The common gate for a new bet or spin. A CreditLimit of 0 means no limit; with a limit of 1000,
// credits of 999 pass and 1000 do not.
bool SlotPlay::ReadyToPlay() const {
    return !BonusFlag && !AutoPlay && !JackpotFlag && State() != SlotState::SpinRequested &&
           State() != SlotState::ReelsSpinning && !TransferFlag &&
           (CreditLimit == 0 || Credits < CreditLimit);
}

// Refuse turns the bet down without a word, while Notice also shows the minimum-bet message. That
// message stays until ShowBets, OnCoinStep, OnPayTable or OnBack hides it.
bool SlotPlay::PassBetCheck() {
    switch (CheckBet(Bet(Coin, BetPerLine, Lines), Credits, MinBet, Divisor)) {
        case BetCheck::Ok:
            return true;
        case BetCheck::Refuse:
            return false;
        case BetCheck::Notice:
            Shown(Screen.M.noBetMin, true);
            Shown(Screen.M.msgNumber, true);
            return false;
    }
    return false;
}

void SlotPlay::TakeWin() {
    // When TakeWinAtOnce says no, nothing is reported and the meters stay as they are.
    if (!TakeWinAtOnce()) return;
    ReportMoney();
    ShowMeter(Meter::Win, 0);
    ShowMeter(Meter::Credits, Credits);
}

// Common preparation of a spin by hand and of auto play. It runs before the state becomes
// SpinRequested and replaces the last round's result, and any free-spin bet, with the player's own
// bet.
void SlotPlay::PrepareBet() {
    Screen.HideJackpotWin();
    PlaySound(Sound::Click);
    if (State() == SlotState::ResultShown) SetState(SlotState::Idle);
    SetLineBets(BetPerLine, Lines);
    ShowMeter(Meter::Lines, Lines);
    ShowMeter(Meter::BetPerLine, BetPerLine);
    ShowMeter(Meter::TotalBet, Bet(Coin, BetPerLine, Lines));
    ShowMeter(Meter::LineBets, 0);
    ShowMeter(Meter::Win, 0);
    ShowMeter(Meter::Jackpot, 0);
    Shown(Screen.M.winScore, true);
    Shown(Screen.M.reShowWinScore, false);
}

void SlotPlay::LeaveFreeSpinPanel(bool restoreJackpot) {
    // If the panel is not up, the jackpot group is left as it is, whatever restoreJackpot says.
    if (!Visible(Screen.M.freeSpin01)) return;
    Screen.FreeSpinPanel().Show(false);
    if (restoreJackpot) Screen.ShowJackpotGroup(true);
}

void SlotPlay::KeyUp(uint16_t key) {
    // Relies on the order of SlotState: the values before Idle take no input.
    if (State() < SlotState::Idle || JackpotFlag || (MoneyBusy())) return;
    if (key == win::VK_F1) {
        host_.Snapshot();
        return;
    }
    if (key != win::VK_SPACE || !Visible(Screen.M.button[kBtnSpin])) return;
    if (State() == SlotState::ReelsSpinning && ResultArrived && !AutoPlay) {
        // Space during a spin ends the wait once the result is there. Clearing ResultArrived makes
        // a second press fall through to SpinOrTakeWin, which does nothing while the reels are
        // spinning.
        Countdown = 0;
        ResultArrived = false;
    } else {
        SpinOrTakeWin(ReadyToPlay(), SlotMode <= 3);
    }
}

// One press does one of two things: start a spin when ready, or else take a win that is still
// waiting. The bet check comes first, so a refused bet leaves the win and the meters untouched.
void SlotPlay::SpinOrTakeWin(bool ready, bool restoreJackpot) {
    if (ready) {
        if (!PassBetCheck()) return;
        TakeWin();
        PrepareBet();
        // Asked before LeaveFreeSpinPanel hides the panel, because the Exit button and auto run
        // come back only if it was up.
        const bool panel = Visible(Screen.M.freeSpin01);
        LeaveFreeSpinPanel(restoreJackpot);
        if (panel) {
            Shown(Screen.M.button[kBtnExit], true);
            Screen.HomeAutoRun();
        }
        Countdown = 1;
        SetState(SlotState::SpinRequested);
        ResultArrived = false;
        host_.MoneyButtonShown(false);
    } else if (WinToTransfer != 0 && !BonusFlag && State() != SlotState::ReelsSpinning &&
               !JackpotFlag) {
        TakeWin();
    }
}

// The library's buttons see every press. The rest is the egg pick, allowed once per bonus and only
// while the hammer is at rest in motion 0.
void SlotPlay::MouseDown(int x, int y) {
    host_.ButtonDown();
    if (State() != SlotState::Bonus || JackpotFlag || (BonusKind != 2 && BonusKind != 3)) return;
    if (MotionOf(Screen.M.hammer) != 0 || Visible(Screen.M.button[kBtnFreeSpinContinue]) ||
        ChoiceMade)
        return;
    for (int e = 0; e < 4; ++e) {
        cAnimate* k = Screen.M.knockedEgg[size_t(e)];
        // An egg past motion 1 can no longer be picked, and one that was never loaded is skipped.
        if (!k || k->GetMotionNo() > 1 || !Screen.EggRects[size_t(e)].Holds(x, y)) continue;
        if (BonusKind == 2) {
            // Hammer motions 1 to 4 belong to eggs 0 to 3, as motion 0 is the rest position.
            Motion(Screen.M.hammer, e + 1);
        } else {
            Motion(k, 1);
            Play(k);
        }
        AutoPick = false;
        Countdown = SelectTime;
        // Eggs are sent counting from 0, unlike the free-spin choices, which count from 1 in
        // OnFreeSpinChoice.
        Choice = e;
        ChoiceMade = true;
        SendGameMessage(kBonusChoice);
        return;
    }
}

void SlotPlay::MouseMove(int x, int y) {
    if (State() < SlotState::Idle) return;
    host_.ButtonMove(x, y);
    if (State() != SlotState::Bonus || Visible(Screen.M.button[kBtnFreeSpinContinue]) || ChoiceMade)
        return;
    for (int e = 0; e < 4; ++e) {
        cAnimate* k = Screen.M.knockedEgg[size_t(e)];
        if (!k) continue;
        const int m = k->GetMotionNo();
        // With kind 2 an egg changes between motions 0 and 1 as the pointer comes and goes. With
        // kind 3 an egg that has left motion 0 is not touched here again.
        if (m > (BonusKind == 2 ? 1 : 0)) continue;
        const int want = Screen.EggRects[size_t(e)].Holds(x, y) ? 1 : 0;
        // Set only on a change, so moving within one egg does not set the same motion over and
        // over.
        if (m != want) k->SetMotionNo(want);
    }
}

void SlotPlay::MouseUp() {
    if (State() < SlotState::Idle) return;
    const int number = host_.ButtonUp();
    // A negative number means that the release hit no button.
    if (number >= 0) ButtonAction(number);
}

namespace {

// Button number (ButtonNo in the media settings) to its handler.
struct ButtonRow {
    int number;
    const char* name;  // the section's name after "Game019_Button_"
    void (SlotPlay::*handler)(int number);
};

// Handlers shared by several rows tell them apart by number: 5 and 6 in OnCoinStep, 10 to 15 in
// OnFreeSpinChoice. A new number there needs the sums in the handler checked as well.
const ButtonRow kButtonTable[] = {
    {0, "payTable", &SlotPlay::OnPayTable},
    {1, "BetperLine", &SlotPlay::OnBetPerLine},
    {2, "SelectLine", &SlotPlay::OnSelectLine},
    {3, "Max", &SlotPlay::OnMaxBet},
    {4, "Spin", &SlotPlay::OnSpin},
    {5, "CoinUp", &SlotPlay::OnCoinStep},
    {6, "CoinDown", &SlotPlay::OnCoinStep},
    {7, "AutoRun", &SlotPlay::OnAutoRun},
    {8, "Stop", &SlotPlay::OnStopAutoRun},
    {9, "Back", &SlotPlay::OnBack},
    {10, "MinGameSelect1", &SlotPlay::OnFreeSpinChoice},
    {11, "MinGameSelect2", &SlotPlay::OnFreeSpinChoice},
    {12, "MinGameSelect3", &SlotPlay::OnFreeSpinChoice},
    {13, "MinGameSelect4", &SlotPlay::OnFreeSpinChoice},
    {14, "MinGameSelect5", &SlotPlay::OnFreeSpinChoice},
    {15, "MinGameSelect6", &SlotPlay::OnFreeSpinChoice},
    {16, "FreeSpinContinue", &SlotPlay::OnFreeSpinContinue},
    {17, "Exit", &SlotPlay::OnExit},
    {18, "JackpotHelp", &SlotPlay::OnJackpotHelp},
    {19, "JackpotBack", &SlotPlay::OnBack},
    {20, "BackGame", &SlotPlay::OnBackToGame},
};

}  // namespace

void SlotPlay::ButtonAction(int number) {
    for (const auto& row : kButtonTable)
        if (row.number == number) return (this->*row.handler)(number);
}

// The name must match the table exactly, letter case included. True means that the name was found;
// the handler may still have refused to act.
bool SlotPlay::PressButton(std::string_view name) {
    for (const auto& row : kButtonTable)
        if (name == row.name) {
            (this->*row.handler)(row.number);
            return true;
        }
    return false;
}

// lineMeter picks which of the two meters is redrawn, lines or bet per line. The total and the
// line bets are always redrawn, as both depend on either value.
void SlotPlay::ShowBets(bool lineMeter) {
    SetLineBets(BetPerLine, Lines);
    Shown(Screen.M.noBetMin, false);
    Shown(Screen.M.msgNumber, false);
    ShowMeter(Meter::Win, 0);
    Shown(Screen.M.winScore, true);
    Shown(Screen.M.reShowWinScore, false);
    ShowMeter(lineMeter ? Meter::Lines : Meter::BetPerLine, lineMeter ? Lines : BetPerLine);
    ShowMeter(Meter::TotalBet, Bet(Coin, BetPerLine, Lines));
    ShowMeter(Meter::LineBets, 0);
    ShowMeter(Meter::Jackpot, 0);
}

void SlotPlay::OnPayTable(int number) {
    if (AutoPlay || JackpotFlag || BonusFlag) return;
    Screen.HideJackpotWin();
    PlaySound(Sound::Click);
    host_.MoneyButtonShown(false);
    Screen.PlayButtons().Show(false);
    LeaveFreeSpinPanel(false);
    Shown(Screen.M.noBetMin, false);
    Shown(Screen.M.msgNumber, false);
    Shown(Screen.M.chipMove, false);
    Shown(Screen.M.outChipPort, false);
    Screen.ShowJackpotGroup(false);
    Screen.ParkAutoRun();
    Shown(Screen.M.button[kBtnBack], true);
    Shown(Screen.M.button[kBtnJackpotHelp], true);
    Shown(Screen.M.help, true);
}

void SlotPlay::OnBetPerLine(int number) {
    if (!ReadyToPlay()) return;
    Screen.HideJackpotWin();
    if (State() == SlotState::ResultShown) SetState(SlotState::Idle);
    BetIndex = NextBetStep(BetIndex, MaxBetPerLine);
    BetPerLine = kBetPerLineSteps[size_t(BetIndex)];
    // In mode 4 each step has its own sound: index 2 plays the one two after BetStep, so those
    // Sound values must follow one another in the order of the steps.
    PlaySound(SlotMode == 4 ? Sound(int(Sound::BetStep) + BetIndex) : Sound::Click);
    ShowBets(false);
}

void SlotPlay::OnSelectLine(int number) {
    if (!ReadyToPlay()) return;
    Screen.HideJackpotWin();
    if (State() == SlotState::ResultShown) SetState(SlotState::Idle);
    LinesIndex = NextLineStep(LinesIndex);
    Lines = kLineSteps[size_t(LinesIndex)];
    PlaySound(Sound::Click);
    ShowBets(true);
}

void SlotPlay::OnMaxBet(int number) {
    if (!ReadyToPlay() || WinToTransfer != 0) return;
    Screen.HideJackpotWin();
    PlaySound(Sound::Click);
    if (State() == SlotState::ResultShown) SetState(SlotState::Idle);
    const MaxBet m = MaximumBet(Credits, MaxBetPerLine, CoinStep, BetPerLine, Lines);
    // Values and indexes are set together. If an index lagged behind, the next press of
    // OnBetPerLine or OnSelectLine would step on from the wrong place.
    BetPerLine = m.betPerLine, Lines = m.lines, BetIndex = m.betIndex, LinesIndex = m.lineIndex;
    ShowBets(false);
    // ShowBets(false) redraws only the bet per line, and the number of lines may have changed too.
    ShowMeter(Meter::Lines, Lines);
}

void SlotPlay::OnSpin(int number) {
    // A total bet of 0 counts as not ready, so the press can still take a waiting win.
    SpinOrTakeWin(ReadyToPlay() && Bet(Coin, BetPerLine, Lines) > 0, false);
}

void SlotPlay::OnCoinStep(int number) {
    if (AutoPlay || State() == SlotState::SpinRequested || State() == SlotState::ReelsSpinning ||
        TransferFlag || (CreditLimit != 0 && Credits >= CreditLimit))
        return;
    PlaySound(Sound::Click);
    if (State() == SlotState::ResultShown) SetState(SlotState::Idle);
    // Button 5 steps up and 6 steps down, held between CoinStep and CoinMax. With a step of 10 and
    // a maximum of 100, 95 goes up to 100 and 10 stays at 10 on the way down.
    Coin = number == 5 ? std::min(Coin + CoinStep, CoinMax) : std::max(Coin - CoinStep, CoinStep);
    Shown(Screen.M.noBetMin, false);
    Shown(Screen.M.msgNumber, false);
    ShowMeter(Meter::Win, 0);
    Shown(Screen.M.winScore, true);
    Shown(Screen.M.reShowWinScore, false);
    ShowMeter(Meter::TotalBet, Bet(Coin, BetPerLine, Lines));
    ShowMeter(Meter::BetPerLine, BetPerLine);
}

void SlotPlay::OnAutoRun(int number) {
    if (!ReadyToPlay() || WinToTransfer != 0 || Bet(Coin, BetPerLine, Lines) <= 0) return;
    if (!PassBetCheck()) return;
    Shown(Screen.M.button[kBtnAutoRun], false);
    // From here on ReadyToPlay is false, so bet, line and spin buttons are refused. It is set only
    // after the checks, so a refused bet does not leave auto play switched on.
    AutoPlay = true;
    PrepareBet();
    LeaveFreeSpinPanel(false);
    Countdown = 1;
    SetState(SlotState::SpinRequested);
    Screen.PlayButtons().Arm(false, 2);
    host_.MoneyButtonShown(false);
    Shown(Screen.M.button[kBtnStop], true);
}

void SlotPlay::OnStopAutoRun(int number) {
    EndAutoPlay();
}

// Serves the Back buttons of both the help and the jackpot page, so it closes both whichever one
// is open.
void SlotPlay::OnBack(int number) {
    Shown(Screen.M.button[kBtnBack], false);
    Shown(Screen.M.button[kBtnJackpotHelp], false);
    Shown(Screen.M.readJackpot, false);
    Shown(Screen.M.button[kBtnJackpotBack], false);
    PlaySound(Sound::Click);
    Screen.PlayButtons().Show(true);
    Screen.HomeAutoRun();
    Shown(Screen.M.help, false);
    Shown(Screen.M.noBetMin, false);
    Shown(Screen.M.msgNumber, false);
    Shown(Screen.M.chipMove, true);
    Shown(Screen.M.outChipPort, true);
    Screen.ShowJackpotGroup(true);
    // The pay table can be opened while a spin is running, so Exit and the money button return
    // only if play is possible now.
    if (ReadyToPlay()) {
        Shown(Screen.M.button[kBtnExit], true);
        host_.MoneyButtonShown(true);
    } else {
        Shown(Screen.M.button[kBtnExit], false);
    }
}

void SlotPlay::OnFreeSpinChoice(int number) {
    if (ChoiceMade || State() != SlotState::Bonus) return;
    cButton* b = Screen.M.button[size_t(kBtnMinGameSelect1 + number - 10)];
    Enable(b, false);
    Frame(b, 2);
    Shown(Screen.M.freeSpinSelectTime, false);
    Countdown = SelectTime;
    AutoPick = false;
    PlaySound(Sound::Click);
    // Buttons 10 to 15 become choices 1 to 6: button 13 is the fourth select button and sends 4.
    Choice = number - 9;
    ChoiceMade = true;
    SendGameMessage(kBonusChoice);
}

// The free-spin tab with its numbers and the Continue button go.
void SlotPlay::CloseFreeSpinTab() {
    Shown(Screen.M.button[kBtnFreeSpinContinue], false);
    Shown(Screen.M.freeSpinTab, false);
    Shown(Screen.M.freeSpinBonus1, false);
    Shown(Screen.M.freeSpinBonus2, false);
    PlaySound(Sound::Click);
    Shown(Screen.M.freeSpinSelectTime, false);
    AutoPick = false;
}

void SlotPlay::OnFreeSpinContinue(int number) {
    CloseFreeSpinTab();
    // For other kinds or states the button only closes the tab.
    if (BonusKind == 1 && State() == SlotState::Bonus) EnterFreeSpins(true);
}

void SlotPlay::OnExit(int number) {
    const bool busy = MoneyBusy();
    // Leaving is possible only between rounds, with no win, jackpot, bonus or money action still
    // open.
    if (JackpotFlag || AutoPlay || TransferFlag || BonusFlag || busy ||
        (State() != SlotState::Idle && State() != SlotState::ResultShown))
        return;
    Shown(Screen.M.button[kBtnBack], false);
    Shown(Screen.M.button[kBtnJackpotHelp], false);
    LeaveGame();
}

void SlotPlay::OnJackpotHelp(int number) {
    Shown(Screen.M.button[kBtnJackpotHelp], false);
    Shown(Screen.M.button[kBtnBack], false);
    Shown(Screen.M.readJackpot, true);
    Shown(Screen.M.button[kBtnJackpotBack], true);
    PlaySound(Sound::Click);
}

void SlotPlay::OnBackToGame(int number) {
    Shown(Screen.M.button[kBtnBackGame], false);
    CloseFreeSpinTab();
    // EggRevealed keeps the egg game from being left before its result has been shown.
    if ((BonusKind == 2 || BonusKind == 3) && State() == SlotState::Bonus && EggRevealed)
        LeaveEggGame();
}
