// The bonus: the free-spin choice, the free spins and the egg game.
#include "Main.h"
#include "shell/Sprites.h"

#include "win/Clock.h"

using namespace slot;
using namespace kit;

void TForm1::ShowBaseButtons() {
    Shown(M.button[kBtnBack], false);
    Shown(M.button[kBtnJackpotHelp], false);
    TableButtons().Show(true);
    Shown(M.help, false);
    Shown(M.freeBG, false);
    Shown(M.freeSpinsAni, false);
    Shown(M.button[kBtnExit], true);
    HomeAutoRun();
    ShowJackpotGroup(true);
}

void TForm1::EnterBonus(int kind) {
    if (EffectArmed) {
        Motion(M.minGameEffect, kind - 1);
        Play(M.minGameEffect);
        Shown(M.minGameEffect, true);
        PlaySound(Sound::BonusEntry);
        EffectArmed = false;
        return;
    }
    if (M.minGameEffect && Visible(M.minGameEffect) && Status(M.minGameEffect) == 1) return;
    TableButtons().Show(false);
    Shown(M.minGameEffect, false);
    ChoiceMade = false;
    EggRevealed = false;
    if (kind == 2 || kind == 3) {
        Shown(M.minGame2BG, true);
        for (auto* e : M.egg) Shown(e, true);
        for (auto* d : M.dinosaur) Shown(d, false);
        for (auto* k : M.knockedEgg) {
            Motion(k, 0);
            Shown(k, true);
        }
        if (kind == 2) {
            Motion(M.hammer, 0);
            Shown(M.hammer, true);
        } else {
            Shown(M.hammer, false);
        }
        Shown(M.minGame2Front, kind == 2);
        if (M.minGame2Win) {
            M.minGame2Win->SetNumber(0);
            M.minGame2Win->ShowMark(false);
        }
        Shown(M.minGame2Win, true);
        Shown(M.button[kBtnExit], false);
        Shown(M.outChipPort, false);
        ParkAutoRun();
        ShowJackpotGroup(false);
        if (Music) {
            StopSound(Sound::Music);
            PlaySound(Sound::EggMusic, true);
        }
    } else if (SlotMode == 2) {
        Place(M.minGame, 0, 0);
        Shown(M.minGame, true);
        for (int i = 0; i < 6; ++i) {
            cButton* b = M.button[size_t(kBtnMinGameSelect1 + i)];
            Shown(b, true);
            Enable(b, true);
            Frame(b, 0);
        }
        FreeSpinPanel().Show(false);
        Shown(M.button[kBtnExit], false);
        Shown(M.outChipPort, false);
        ParkAutoRun();
        ShowJackpotGroup(true);
        if (Music) {
            StopSound(Sound::Music);
            PlaySound(Sound::BonusMusic, true);
        }
    } else {
        Choice = 1;
        ChoiceMade = true;
        SendGameMessage(kBonusChoice);
    }
    GameState = kBonus;
    Choice = 0;
    FreeSpins = FreeBet = FreeCoin = FreeLines = Multiplier = BonusTotal = 0;
    Countdown = BonusTime + SelectTime;
}

void TForm1::BonusSteps() {
    // No bonus result within the wait ends the game the way the player would.
    if (AwaitingBonusResult && Reply.Overdue()) {
        AwaitingBonusResult = false;
        BonusFlag = 0;
        LeaveGame();
        return;
    }
    if (EndMarker) {
        if (SecondElapsed() && Countdown > 0) --Countdown;
    } else if (Countdown > 0 && BonusTime != 0 && SecondElapsed()) {
        --Countdown;
        ShowMeter(Meter::SelectTime, 0);
        // The countdown picks only when nobody has picked yet.
        if (Countdown == 3 && !ChoiceMade) {
            if (BonusKind == 1) {
                Shown(M.freeSpinSelectTime, false);
                AutoPick = true;
                PlaySound(Sound::Click);
                Choice = 1;
                ChoiceMade = true;
                SendGameMessage(kBonusChoice);
            } else if (BonusKind == 2 && Visible(M.freeSpinSelectTime)) {
                Choice = 1;
                ChoiceMade = true;
                Motion(M.hammer, 2);
                AutoPick = false;
                Countdown = SelectTime;
                SendGameMessage(kBonusChoice);
            }
        }
    }
    if (Visible(M.button[kBtnFreeSpinContinue]) && Countdown == 0 && AutoPick) EnterFreeSpins(true);
    // Without a Continue button the granted spins start once the countdown ran out.
    if (!M.button[kBtnFreeSpinContinue] && FreeSpins > 0 && Countdown == 0 && GameState == kBonus)
        EnterFreeSpins(false);
}

void TForm1::EnterFreeSpins(bool fromButton) {
    Shown(M.button[kBtnFreeSpinContinue], false);
    if (fromButton) {
        Shown(M.freeSpinTab, false);
        Shown(M.freeSpinBonus1, false);
        Shown(M.freeSpinBonus2, false);
        Shown(M.freeSpinSelectTime, false);
        PlaySound(Sound::Click);
    }
    SetLineBets(FreeBet, FreeLines);
    ShowMeter(Meter::Win, 0);
    ShowMeter(Meter::BetPerLine, FreeBet);
    ShowMeter(Meter::Lines, FreeLines);
    ShowMeter(Meter::TotalBet, Bet(FreeBet, FreeCoin, FreeLines));
    for (int n = 1; n <= int(kLines); ++n) {
        const bool on = n <= FreeLines;
        Number(M.lineBet[size_t(n)], FreeBet);
        Shown(M.lineBet[size_t(n)], on);
        Shown(M.payline[size_t(n - 1)], on);
    }
    Shown(M.minGame, false);
    Shown(M.freeSpinTab, false);
    Shown(M.freeSpinBonus1, false);
    Shown(M.freeSpinBonus2, false);
    for (int i = 0; i < 6; ++i) Shown(M.button[size_t(kBtnMinGameSelect1 + i)], false);
    FreeSpinPanel().Show(true);
    Shown(M.outChipPort, true);
    Shown(M.button[kBtnExit], false);
    ParkAutoRun();
    GameState = kNextFreeSpin;
    Play(M.freeSpinsAni);
    Shown(M.freeSpinsAni, true);
}

void TForm1::StartFreeSpin() {
    --FreeSpins;
    for (auto* p : M.payline) Shown(p, false);
    GameState = kFreeSpinReels;
    Countdown = 255;
    for (size_t r = 0; r < 5; ++r) {
        Frame(M.reelSpin[r], StopFrame[r]);
        Shown(M.reelSpin[r], true);
        Play(M.reelSpin[r]);
    }
    ResultArrived = false;
    ReelsStopped = 0;
    SendGameMessage(kFreeSpinRequest);
    PlaySound(Sound::Spin, WheelLoop);
    ShowMeter(Meter::Win, 0);
    ShowMeter(Meter::Jackpot, 0);
    Shown(M.winScore, true);
    Shown(M.reShowWinScore, false);
    ShowMeter(Meter::FreeSpins, 0);
}

void TForm1::EvaluateFreeSpin() {
    auto reelHas = [&](int reel) {
        for (int row = 0; row < 3; ++row)
            if (Symbols[size_t(reel * 3 + row)] == kBonusSymbol) return true;
        return false;
    };
    if (reelHas(0) && reelHas(4)) SendGameMessage(kBonusSymbolsReport);
    BonusTotal += SpinWin;
    ShowMeter(Meter::FreeSpins, 0);
    ShowMeter(Meter::Win, SpinWin);
    ReportMoney();
    ShowMeter(Meter::Credits, Credits);
    // Free spins play their win sounds in every mode.
    AnnounceWin(true);
    GameState = kFreeSpinResult;
}

void TForm1::FreeSpinResultSteps() {
    if (SecondElapsed() && Countdown > 0) --Countdown;
    BounceReels();
    if (Countdown != 0) return;
    if (JackpotWin != 0 && M.jackpotAni && !Visible(M.jackpotAni)) {
        Motion(M.jackpotAni, 0);
        Play(M.jackpotAni);
        Shown(M.jackpotAni, true);
        Countdown = 2;
        ShowCells(false);
    } else if (!TransferFlag && WinToTransfer != 0 && (WinToTransfer == SpinWin || JackpotFlag) &&
               BannerTop == 480 && !(JackpotWin != 0 && Visible(M.jackpotAni))) {
        TransferFlag = true;
        BigWin = WinToTransfer >= 30000 * Divisor;
        ShowCells(true);
    } else if (TransferFlag || JackpotFlag) {
        return;
    } else {
        if (FreeSpins > 0) {
            GameState = kNextFreeSpin;
        } else {
            GameState = kResultShown;
            ShowBaseButtons();
            BonusFlag = 0;
            if (Music) {
                StopSound(Sound::BonusMusic);
                PlaySound(Sound::Music, true);
            }
        }
        SetLineBets(FreeBet, FreeLines);
        ShowMeter(Meter::Win, SpinWin);
        ShowMeter(Meter::BetPerLine, FreeBet);
        ShowMeter(Meter::Lines, FreeLines);
        ShowMeter(Meter::TotalBet, Bet(FreeBet, FreeCoin, FreeLines));
        for (int n = 1; n <= FreeLines; ++n) Shown(M.lineBet[size_t(n)], true);
    }
}

void TForm1::LeaveEggGame() {
    Shown(M.minGame2BG, false);
    for (auto* e : M.egg) Shown(e, false);
    Shown(M.minGame2Front, false);
    for (auto* d : M.dinosaur) Shown(d, false);
    for (auto* k : M.knockedEgg) Shown(k, false);
    Shown(M.hammer, false);
    Shown(M.minGame2Win, false);
    GameState = kResultShown;
    ShowBaseButtons();
    Number(M.reShowWinScore, SpinWin / Divisor);
    BonusFlag = 0;
    if (Music) {
        StopSound(Sound::EggMusic);
        PlaySound(Sound::Music, true);
    }
    // The egg win goes into the credits like any other win.
    WinToTransfer += BonusTotal;
    BonusTotal = 0;
    TransferFlag = true;
}
