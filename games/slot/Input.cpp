// Keys, mouse and the actions of the library's buttons.
#include "Main.h"
#include "shell/Sprites.h"

#include "win/Keys.h"

using namespace slot;
using namespace kit;

namespace {
constexpr std::array<int, 6> kPlayButtons = {kBtnPayTable, kBtnBetPerLine, kBtnSelectLine, kBtnMax, kBtnSpin, kBtnExit};
}

void TForm1::HomeAutoRun() {
    Place(M.button[kBtnAutoRun], float(AutoRunX), float(AutoRunY));
    Place(M.button[kBtnStop], float(AutoRunX), float(AutoRunY));
}

void TForm1::ParkAutoRun() {
    Place(M.button[kBtnAutoRun], 700, 700);
    Place(M.button[kBtnStop], 700, 700);
}

void TForm1::SetLineBets(int betPerLine, int lines) {
    for (int n = 1; n <= int(kLines); ++n) LineBet[size_t(n)] = n <= lines ? betPerLine : 0;
}

void TForm1::HideJackpotWin() {
    Shown(M.jackpotAni, false);
    Shown(M.jackpotNumber, false);
}

bool TForm1::ReadyToPlay() const {
    return !BonusFlag && !AutoPlay && !JackpotFlag && GameState != kSpinRequested &&
           GameState != kReelsSpinning && !TransferFlag && (CreditLimit == 0 || Credits < CreditLimit);
}

bool TForm1::PassBetCheck() {
    switch (CheckBet(Bet(Coin, BetPerLine, Lines), Credits, MinBet, Divisor)) {
        case BetCheck::Ok: return true;
        case BetCheck::Refuse: return false;
        case BetCheck::Notice:
            Shown(M.noBetMin, true);
            Shown(M.msgNumber, true);
            return false;
    }
    return false;
}

void TForm1::TakeWin() {
    if (WinToTransfer == 0) return;
    Credits += WinToTransfer;
    ReportMoney();
    WinToTransfer = 0;
    JackpotFlag = 0;
    ShowMeter(3, 0);
    ShowMeter(6, Credits);
}

void TForm1::PrepareBet() {
    HideJackpotWin();
    PlaySound(2);
    if (GameState == kResultShown) GameState = kIdle;
    SetLineBets(BetPerLine, Lines);
    ShowMeter(0, Lines);
    ShowMeter(1, BetPerLine);
    ShowMeter(2, Bet(Coin, BetPerLine, Lines));
    ShowMeter(5, 0);
    ShowMeter(3, 0);
    ShowMeter(8, 0);
    Shown(M.winScore, true);
    Shown(M.reShowWinScore, false);
}

void TForm1::LeaveFreeSpinPanel(bool restoreJackpot) {
    if (!Visible(M.freeSpin01)) return;
    Shown(M.freeSpin01, false);
    Shown(M.freeSpin1, false);
    Shown(M.freeSpin2, false);
    Shown(M.freeSpin3, false);
    Shown(M.freeBG, false);
    if (restoreJackpot) ShowJackpotGroup(true);
}

void TForm1::FormKeyUp(uint16_t& key, TShiftState shift) {
    if (GameState < kIdle || JackpotFlag || (kit::MoneyPanel::Busy(Lib()))) return;
    if (key == win::VK_F1) {
        if (Lib()) Lib()->ScreenSnap();
        return;
    }
    if (key != win::VK_SPACE || !Visible(M.button[kBtnSpin])) return;
    if (GameState == kReelsSpinning && ResultArrived && !AutoPlay) {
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
        const bool panel = Visible(M.freeSpin01);
        LeaveFreeSpinPanel(restoreJackpot);
        if (panel) {
            Shown(M.button[kBtnExit], true);
            HomeAutoRun();
        }
        Countdown = 1;
        GameState = kSpinRequested;
        ResultArrived = false;
        if (Lib()) Lib()->SetMoneyVisible(false);
    } else if (WinToTransfer != 0 && !BonusFlag && GameState != kReelsSpinning && !JackpotFlag) {
        TakeWin();
    }
}

void TForm1::FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (Lib()) Lib()->CheckButtonDown();
    if (GameState != kBonus || JackpotFlag || (BonusKind != 2 && BonusKind != 3)) return;
    if (MotionOf(M.hammer) != 0 || Visible(M.button[kBtnFreeSpinContinue]) || ChoiceMade) return;
    for (int e = 0; e < 4; ++e) {
        cAnimate* k = M.knockedEgg[size_t(e)];
        if (!k || k->GetMotionNo() > 1 || !EggRects[size_t(e)].Holds(x, y)) continue;
        if (BonusKind == 2) {
            Motion(M.hammer, e + 1);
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
    if (GameState < kIdle) return;
    if (Lib()) Lib()->CheckButtonMove(x, y);
    if (GameState != kBonus || Visible(M.button[kBtnFreeSpinContinue]) || ChoiceMade) return;
    for (int e = 0; e < 4; ++e) {
        cAnimate* k = M.knockedEgg[size_t(e)];
        if (!k) continue;
        const int m = k->GetMotionNo();
        if (m > (BonusKind == 2 ? 1 : 0)) continue;
        const int want = EggRects[size_t(e)].Holds(x, y) ? 1 : 0;
        if (m != want) k->SetMotionNo(want);
    }
}

void TForm1::FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (GameState < kIdle || !Lib()) return;
    cButton* b = Lib()->CheckButtonUp();
    if (b) ButtonAction(b->GetEven());
}

void TForm1::ButtonAction(int number) {
    auto bets = [&](bool lineMeter) {
        SetLineBets(BetPerLine, Lines);
        Shown(M.noBetMin, false);
        Shown(M.msgNumber, false);
        ShowMeter(3, 0);
        Shown(M.winScore, true);
        Shown(M.reShowWinScore, false);
        ShowMeter(lineMeter ? 0 : 1, lineMeter ? Lines : BetPerLine);
        ShowMeter(2, Bet(Coin, BetPerLine, Lines));
        ShowMeter(5, 0);
        ShowMeter(8, 0);
    };
    switch (number) {
        case 0:
            if (AutoPlay || JackpotFlag || BonusFlag) return;
            HideJackpotWin();
            PlaySound(2);
            if (Lib()) Lib()->SetMoneyVisible(false);
            for (int b : kPlayButtons) Shown(M.button[size_t(b)], false);
            LeaveFreeSpinPanel(false);
            Shown(M.noBetMin, false);
            Shown(M.msgNumber, false);
            Shown(M.chipMove, false);
            Shown(M.outChipPort, false);
            ShowJackpotGroup(false);
            ParkAutoRun();
            Shown(M.button[kBtnBack], true);
            Shown(M.button[kBtnJackpotHelp], true);
            Shown(M.help, true);
            return;
        case 1:
            if (!ReadyToPlay()) return;
            HideJackpotWin();
            if (GameState == kResultShown) GameState = kIdle;
            BetIndex = NextBetStep(BetIndex, MaxBetPerLine);
            BetPerLine = kBetPerLineSteps[size_t(BetIndex)];
            PlaySound(SlotMode == 4 ? 17 + BetIndex : 2);
            bets(false);
            return;
        case 2:
            if (!ReadyToPlay()) return;
            HideJackpotWin();
            if (GameState == kResultShown) GameState = kIdle;
            LinesIndex = NextLineStep(LinesIndex);
            Lines = kLineSteps[size_t(LinesIndex)];
            PlaySound(2);
            bets(true);
            return;
        case 3: {
            if (!ReadyToPlay() || WinToTransfer != 0) return;
            HideJackpotWin();
            PlaySound(2);
            if (GameState == kResultShown) GameState = kIdle;
            const MaxBet m = MaximumBet(Credits, MaxBetPerLine, CoinStep, BetPerLine, Lines);
            BetPerLine = m.betPerLine, Lines = m.lines, BetIndex = m.betIndex, LinesIndex = m.lineIndex;
            bets(false);
            ShowMeter(0, Lines);
            return;
        }
        case 4:
            SpinOrTakeWin(ReadyToPlay() && Bet(Coin, BetPerLine, Lines) > 0, false);
            return;
        case 5:
        case 6:
            if (AutoPlay || GameState == kSpinRequested || GameState == kReelsSpinning || TransferFlag ||
                (CreditLimit != 0 && Credits >= CreditLimit))
                return;
            PlaySound(2);
            if (GameState == kResultShown) GameState = kIdle;
            Coin = number == 5 ? std::min(Coin + CoinStep, CoinMax) : std::max(Coin - CoinStep, CoinStep);
            Shown(M.noBetMin, false);
            Shown(M.msgNumber, false);
            ShowMeter(3, 0);
            Shown(M.winScore, true);
            Shown(M.reShowWinScore, false);
            ShowMeter(2, Bet(Coin, BetPerLine, Lines));
            ShowMeter(1, BetPerLine);
            return;
        case 7:
            if (!ReadyToPlay() || WinToTransfer != 0 || Bet(Coin, BetPerLine, Lines) <= 0) return;
            if (!PassBetCheck()) return;
            Shown(M.button[kBtnAutoRun], false);
            AutoPlay = true;
            PrepareBet();
            LeaveFreeSpinPanel(false);
            Countdown = 1;
            GameState = kSpinRequested;
            for (int b : kPlayButtons) {
                Enable(M.button[size_t(b)], false);
                Frame(M.button[size_t(b)], 2);
            }
            if (Lib()) Lib()->SetMoneyVisible(false);
            Shown(M.button[kBtnStop], true);
            return;
        case 8:
            EndAutoPlay();
            return;
        case 9:
        case 19:
            Shown(M.button[kBtnBack], false);
            Shown(M.button[kBtnJackpotHelp], false);
            Shown(M.readJackpot, false);
            Shown(M.button[kBtnJackpotBack], false);
            PlaySound(2);
            for (int b : kPlayButtons) Shown(M.button[size_t(b)], true);
            HomeAutoRun();
            Shown(M.help, false);
            Shown(M.noBetMin, false);
            Shown(M.msgNumber, false);
            Shown(M.chipMove, true);
            Shown(M.outChipPort, true);
            ShowJackpotGroup(true);
            if (ReadyToPlay()) {
                Shown(M.button[kBtnExit], true);
                if (Lib()) Lib()->SetMoneyVisible(true);
            } else {
                Shown(M.button[kBtnExit], false);
            }
            return;
        case 10: case 11: case 12: case 13: case 14: case 15: {
            if (ChoiceMade || GameState != kBonus) return;
            cButton* b = M.button[size_t(kBtnMinGameSelect1 + number - 10)];
            Enable(b, false);
            Frame(b, 2);
            Shown(M.freeSpinSelectTime, false);
            Countdown = SelectTime;
            AutoPick = false;
            PlaySound(2);
            Choice = number - 9;
            ChoiceMade = true;
            SendGameMessage(kBonusChoice);
            return;
        }
        case 16:
            Shown(M.button[kBtnFreeSpinContinue], false);
            Shown(M.freeSpinTab, false);
            Shown(M.freeSpinBonus1, false);
            Shown(M.freeSpinBonus2, false);
            PlaySound(2);
            Shown(M.freeSpinSelectTime, false);
            AutoPick = false;
            if (BonusKind == 1 && GameState == kBonus) EnterFreeSpins(true);
            return;
        case 17: {
            const bool busy = kit::MoneyPanel::Busy(Lib());
            if (JackpotFlag || AutoPlay || TransferFlag || BonusFlag || busy ||
                (GameState != kIdle && GameState != kResultShown))
                return;
            Shown(M.button[kBtnBack], false);
            Shown(M.button[kBtnJackpotHelp], false);
            LeaveGame();
            return;
        }
        case 18:
            Shown(M.button[kBtnJackpotHelp], false);
            Shown(M.button[kBtnBack], false);
            Shown(M.readJackpot, true);
            Shown(M.button[kBtnJackpotBack], true);
            PlaySound(2);
            return;
        case 20:
            Shown(M.button[kBtnBackGame], false);
            Shown(M.button[kBtnFreeSpinContinue], false);
            Shown(M.freeSpinTab, false);
            Shown(M.freeSpinBonus1, false);
            Shown(M.freeSpinBonus2, false);
            PlaySound(2);
            Shown(M.freeSpinSelectTime, false);
            AutoPick = false;
            if ((BonusKind == 2 || BonusKind == 3) && GameState == kBonus && EggRevealed) LeaveEggGame();
            return;
        default: return;
    }
}
