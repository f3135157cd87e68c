// Keys, mouse and the actions of the library's buttons.
#include "Main.h"
#include "shell/Sprites.h"
#include "win/Keys.h"

using namespace slot;
using namespace kit;

void TForm1::SetLineBets(int betPerLine, int lines) {
    for (int n = 1; n <= int(kLines); ++n) LineBet[size_t(n)] = n <= lines ? betPerLine : 0;
}

bool TForm1::ReadyToPlay() const {
    return !BonusFlag && !AutoPlay && !JackpotFlag && State() != SlotState::SpinRequested &&
           State() != SlotState::ReelsSpinning && !TransferFlag &&
           (CreditLimit == 0 || Credits < CreditLimit);
}

bool TForm1::PassBetCheck() {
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

void TForm1::TakeWin() {
    if (!TakeWinAtOnce()) return;
    ReportMoney();
    ShowMeter(Meter::Win, 0);
    ShowMeter(Meter::Credits, Credits);
}

void TForm1::PrepareBet() {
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

void TForm1::LeaveFreeSpinPanel(bool restoreJackpot) {
    if (!Visible(Screen.M.freeSpin01)) return;
    Screen.FreeSpinPanel().Show(false);
    if (restoreJackpot) Screen.ShowJackpotGroup(true);
}

void TForm1::FormKeyUp(uint16_t& key, TShiftState shift) {
    if (State() < SlotState::Idle || JackpotFlag || (kit::MoneyPanel::Busy(Lib()))) return;
    if (key == win::VK_F1) {
        if (Lib()) Lib()->ScreenSnap();
        return;
    }
    if (key != win::VK_SPACE || !Visible(Screen.M.button[kBtnSpin])) return;
    if (State() == SlotState::ReelsSpinning && ResultArrived && !AutoPlay) {
        Countdown = 0;
        ResultArrived = false;
    } else {
        SpinOrTakeWin(ReadyToPlay(), SlotMode <= 3);
    }
}

void TForm1::SpinOrTakeWin(bool ready, bool restoreJackpot) {
    if (ready) {
        if (!PassBetCheck()) return;
        TakeWin();
        PrepareBet();
        const bool panel = Visible(Screen.M.freeSpin01);
        LeaveFreeSpinPanel(restoreJackpot);
        if (panel) {
            Shown(Screen.M.button[kBtnExit], true);
            Screen.HomeAutoRun();
        }
        Countdown = 1;
        SetState(SlotState::SpinRequested);
        ResultArrived = false;
        if (Lib()) Lib()->SetMoneyVisible(false);
    } else if (WinToTransfer != 0 && !BonusFlag && State() != SlotState::ReelsSpinning &&
               !JackpotFlag) {
        TakeWin();
    }
}

void TForm1::FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (Lib()) Lib()->CheckButtonDown();
    if (State() != SlotState::Bonus || JackpotFlag || (BonusKind != 2 && BonusKind != 3)) return;
    if (MotionOf(Screen.M.hammer) != 0 || Visible(Screen.M.button[kBtnFreeSpinContinue]) ||
        ChoiceMade)
        return;
    for (int e = 0; e < 4; ++e) {
        cAnimate* k = Screen.M.knockedEgg[size_t(e)];
        if (!k || k->GetMotionNo() > 1 || !Screen.EggRects[size_t(e)].Holds(x, y)) continue;
        if (BonusKind == 2) {
            Motion(Screen.M.hammer, e + 1);
        } else {
            Motion(k, 1);
            Play(k);
        }
        AutoPick = false;
        Countdown = SelectTime;
        Choice = e;
        ChoiceMade = true;
        SendGameMessage(kBonusChoice);
        return;
    }
}

void TForm1::FormMouseMove(TShiftState shift, int x, int y) {
    if (State() < SlotState::Idle) return;
    if (Lib()) Lib()->CheckButtonMove(x, y);
    if (State() != SlotState::Bonus || Visible(Screen.M.button[kBtnFreeSpinContinue]) || ChoiceMade)
        return;
    for (int e = 0; e < 4; ++e) {
        cAnimate* k = Screen.M.knockedEgg[size_t(e)];
        if (!k) continue;
        const int m = k->GetMotionNo();
        if (m > (BonusKind == 2 ? 1 : 0)) continue;
        const int want = Screen.EggRects[size_t(e)].Holds(x, y) ? 1 : 0;
        if (m != want) k->SetMotionNo(want);
    }
}

void TForm1::FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (State() < SlotState::Idle || !Lib()) return;
    cButton* b = Lib()->CheckButtonUp();
    if (b) ButtonAction(b->GetEven());
}

namespace {

// Button number (ButtonNo in the media settings) to its handler.
struct ButtonRow {
    int number;
    const char* name;  // the section's name after "Game019_Button_"
    void (TForm1::*handler)(int number);
};

const ButtonRow kButtonTable[] = {
    {0, "payTable", &TForm1::OnPayTable},
    {1, "BetperLine", &TForm1::OnBetPerLine},
    {2, "SelectLine", &TForm1::OnSelectLine},
    {3, "Max", &TForm1::OnMaxBet},
    {4, "Spin", &TForm1::OnSpin},
    {5, "CoinUp", &TForm1::OnCoinStep},
    {6, "CoinDown", &TForm1::OnCoinStep},
    {7, "AutoRun", &TForm1::OnAutoRun},
    {8, "Stop", &TForm1::OnStopAutoRun},
    {9, "Back", &TForm1::OnBack},
    {10, "MinGameSelect1", &TForm1::OnFreeSpinChoice},
    {11, "MinGameSelect2", &TForm1::OnFreeSpinChoice},
    {12, "MinGameSelect3", &TForm1::OnFreeSpinChoice},
    {13, "MinGameSelect4", &TForm1::OnFreeSpinChoice},
    {14, "MinGameSelect5", &TForm1::OnFreeSpinChoice},
    {15, "MinGameSelect6", &TForm1::OnFreeSpinChoice},
    {16, "FreeSpinContinue", &TForm1::OnFreeSpinContinue},
    {17, "Exit", &TForm1::OnExit},
    {18, "JackpotHelp", &TForm1::OnJackpotHelp},
    {19, "JackpotBack", &TForm1::OnBack},
    {20, "BackGame", &TForm1::OnBackToGame},
};

}  // namespace

void TForm1::ButtonAction(int number) {
    for (const auto& row : kButtonTable)
        if (row.number == number) return (this->*row.handler)(number);
}

bool TForm1::PressButton(std::string_view name) {
    for (const auto& row : kButtonTable)
        if (name == row.name) {
            (this->*row.handler)(row.number);
            return true;
        }
    return false;
}

void TForm1::ShowBets(bool lineMeter) {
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

void TForm1::OnPayTable(int number) {
    if (AutoPlay || JackpotFlag || BonusFlag) return;
    Screen.HideJackpotWin();
    PlaySound(Sound::Click);
    if (Lib()) Lib()->SetMoneyVisible(false);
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

void TForm1::OnBetPerLine(int number) {
    if (!ReadyToPlay()) return;
    Screen.HideJackpotWin();
    if (State() == SlotState::ResultShown) SetState(SlotState::Idle);
    BetIndex = NextBetStep(BetIndex, MaxBetPerLine);
    BetPerLine = kBetPerLineSteps[size_t(BetIndex)];
    PlaySound(SlotMode == 4 ? Sound(int(Sound::BetStep) + BetIndex) : Sound::Click);
    ShowBets(false);
}

void TForm1::OnSelectLine(int number) {
    if (!ReadyToPlay()) return;
    Screen.HideJackpotWin();
    if (State() == SlotState::ResultShown) SetState(SlotState::Idle);
    LinesIndex = NextLineStep(LinesIndex);
    Lines = kLineSteps[size_t(LinesIndex)];
    PlaySound(Sound::Click);
    ShowBets(true);
}

void TForm1::OnMaxBet(int number) {
    if (!ReadyToPlay() || WinToTransfer != 0) return;
    Screen.HideJackpotWin();
    PlaySound(Sound::Click);
    if (State() == SlotState::ResultShown) SetState(SlotState::Idle);
    const MaxBet m = MaximumBet(Credits, MaxBetPerLine, CoinStep, BetPerLine, Lines);
    BetPerLine = m.betPerLine, Lines = m.lines, BetIndex = m.betIndex, LinesIndex = m.lineIndex;
    ShowBets(false);
    ShowMeter(Meter::Lines, Lines);
}

void TForm1::OnSpin(int number) {
    SpinOrTakeWin(ReadyToPlay() && Bet(Coin, BetPerLine, Lines) > 0, false);
}

void TForm1::OnCoinStep(int number) {
    if (AutoPlay || State() == SlotState::SpinRequested || State() == SlotState::ReelsSpinning ||
        TransferFlag || (CreditLimit != 0 && Credits >= CreditLimit))
        return;
    PlaySound(Sound::Click);
    if (State() == SlotState::ResultShown) SetState(SlotState::Idle);
    Coin = number == 5 ? std::min(Coin + CoinStep, CoinMax) : std::max(Coin - CoinStep, CoinStep);
    Shown(Screen.M.noBetMin, false);
    Shown(Screen.M.msgNumber, false);
    ShowMeter(Meter::Win, 0);
    Shown(Screen.M.winScore, true);
    Shown(Screen.M.reShowWinScore, false);
    ShowMeter(Meter::TotalBet, Bet(Coin, BetPerLine, Lines));
    ShowMeter(Meter::BetPerLine, BetPerLine);
}

void TForm1::OnAutoRun(int number) {
    if (!ReadyToPlay() || WinToTransfer != 0 || Bet(Coin, BetPerLine, Lines) <= 0) return;
    if (!PassBetCheck()) return;
    Shown(Screen.M.button[kBtnAutoRun], false);
    AutoPlay = true;
    PrepareBet();
    LeaveFreeSpinPanel(false);
    Countdown = 1;
    SetState(SlotState::SpinRequested);
    Screen.PlayButtons().Arm(false, 2);
    if (Lib()) Lib()->SetMoneyVisible(false);
    Shown(Screen.M.button[kBtnStop], true);
}

void TForm1::OnStopAutoRun(int number) {
    EndAutoPlay();
}

void TForm1::OnBack(int number) {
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
    if (ReadyToPlay()) {
        Shown(Screen.M.button[kBtnExit], true);
        if (Lib()) Lib()->SetMoneyVisible(true);
    } else {
        Shown(Screen.M.button[kBtnExit], false);
    }
}

void TForm1::OnFreeSpinChoice(int number) {
    if (ChoiceMade || State() != SlotState::Bonus) return;
    cButton* b = Screen.M.button[size_t(kBtnMinGameSelect1 + number - 10)];
    Enable(b, false);
    Frame(b, 2);
    Shown(Screen.M.freeSpinSelectTime, false);
    Countdown = SelectTime;
    AutoPick = false;
    PlaySound(Sound::Click);
    Choice = number - 9;
    ChoiceMade = true;
    SendGameMessage(kBonusChoice);
}

// The free-spin tab with its numbers and the Continue button go.
void TForm1::CloseFreeSpinTab() {
    Shown(Screen.M.button[kBtnFreeSpinContinue], false);
    Shown(Screen.M.freeSpinTab, false);
    Shown(Screen.M.freeSpinBonus1, false);
    Shown(Screen.M.freeSpinBonus2, false);
    PlaySound(Sound::Click);
    Shown(Screen.M.freeSpinSelectTime, false);
    AutoPick = false;
}

void TForm1::OnFreeSpinContinue(int number) {
    CloseFreeSpinTab();
    if (BonusKind == 1 && State() == SlotState::Bonus) EnterFreeSpins(true);
}

void TForm1::OnExit(int number) {
    const bool busy = kit::MoneyPanel::Busy(Lib());
    if (JackpotFlag || AutoPlay || TransferFlag || BonusFlag || busy ||
        (State() != SlotState::Idle && State() != SlotState::ResultShown))
        return;
    Shown(Screen.M.button[kBtnBack], false);
    Shown(Screen.M.button[kBtnJackpotHelp], false);
    LeaveGame();
}

void TForm1::OnJackpotHelp(int number) {
    Shown(Screen.M.button[kBtnJackpotHelp], false);
    Shown(Screen.M.button[kBtnBack], false);
    Shown(Screen.M.readJackpot, true);
    Shown(Screen.M.button[kBtnJackpotBack], true);
    PlaySound(Sound::Click);
}

void TForm1::OnBackToGame(int number) {
    Shown(Screen.M.button[kBtnBackGame], false);
    CloseFreeSpinTab();
    if ((BonusKind == 2 || BonusKind == 3) && State() == SlotState::Bonus && EggRevealed)
        LeaveEggGame();
}
