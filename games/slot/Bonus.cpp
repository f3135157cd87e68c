// The bonus: the free-spin choice, the free spins and the egg game.
#include "SlotPlay.h"
#include "shell/Sprites.h"
#include "win/Clock.h"

using namespace slot;
using namespace kit;

// Brings the table back to ordinary play. FreeSpinResultSteps calls it after the last free spin
// and LeaveEggGame after the egg game, each having set ResultShown first.
void SlotPlay::ShowBaseButtons() {
    Shown(Screen.M.button[kBtnBack], false);
    Shown(Screen.M.button[kBtnJackpotHelp], false);
    Screen.TableButtons().Show(true);
    Shown(Screen.M.help, false);
    Shown(Screen.M.freeBG, false);
    Shown(Screen.M.freeSpinsAni, false);
    Shown(Screen.M.button[kBtnExit], true);
    Screen.HomeAutoRun();
    Screen.ShowJackpotGroup(true);
}

// Needs more than one call. The first, with EffectArmed set, only starts the entry effect and
// returns with the state unchanged; calls made while the effect is visible with status 1 return at
// once; the next one builds the bonus for this kind and sets the Bonus state.
void SlotPlay::EnterBonus(int kind) {
    if (EffectArmed) {
        // Motions count from 0 and kinds from 1, so kind 2 plays motion 1.
        Motion(Screen.M.minGameEffect, kind - 1);
        Play(Screen.M.minGameEffect);
        Shown(Screen.M.minGameEffect, true);
        PlaySound(Sound::BonusEntry);
        EffectArmed = false;
        return;
    }
    if (Screen.M.minGameEffect && Visible(Screen.M.minGameEffect) &&
        Status(Screen.M.minGameEffect) == 1)
        return;
    Screen.TableButtons().Show(false);
    Shown(Screen.M.minGameEffect, false);
    ChoiceMade = false;
    EggRevealed = false;
    // Kinds 2 and 3 share the egg screen. Only kind 2 has the hammer and the front picture; with
    // kind 3 the picked egg plays its own motion, see MouseDown.
    if (kind == 2 || kind == 3) {
        Shown(Screen.M.minGame2BG, true);
        for (auto* e : Screen.M.egg) Shown(e, true);
        for (auto* d : Screen.M.dinosaur) Shown(d, false);
        for (auto* k : Screen.M.knockedEgg) {
            Motion(k, 0);
            Shown(k, true);
        }
        if (kind == 2) {
            Motion(Screen.M.hammer, 0);
            Shown(Screen.M.hammer, true);
        } else {
            Shown(Screen.M.hammer, false);
        }
        Shown(Screen.M.minGame2Front, kind == 2);
        if (Screen.M.minGame2Win) {
            Screen.M.minGame2Win->SetNumber(0);
            Screen.M.minGame2Win->ShowMark(false);
        }
        Shown(Screen.M.minGame2Win, true);
        Shown(Screen.M.button[kBtnExit], false);
        Shown(Screen.M.outChipPort, false);
        Screen.ParkAutoRun();
        Screen.ShowJackpotGroup(false);
        if (Music) {
            StopSound(Sound::Music);
            PlaySound(Sound::EggMusic, true);
        }
    } else if (SlotMode == 2) {
        Place(Screen.M.minGame, 0, 0);
        Shown(Screen.M.minGame, true);
        for (int i = 0; i < 6; ++i) {
            cButton* b = Screen.M.button[size_t(kBtnMinGameSelect1 + i)];
            Shown(b, true);
            Enable(b, true);
            Frame(b, 0);
        }
        Screen.FreeSpinPanel().Show(false);
        Shown(Screen.M.button[kBtnExit], false);
        Shown(Screen.M.outChipPort, false);
        Screen.ParkAutoRun();
        Screen.ShowJackpotGroup(true);
        if (Music) {
            StopSound(Sound::Music);
            PlaySound(Sound::BonusMusic, true);
        }
    } else {
        // In the other slot modes there is nothing to pick: choice 1 is sent at once, and
        // ChoiceMade keeps BonusSteps from sending a second one.
        Choice = 1;
        ChoiceMade = true;
        SendGameMessage(kBonusChoice);
    }
    SetState(SlotState::Bonus);
    // Cleared only after the message above has gone out with Choice at 1. ChoiceMade keeps its
    // value.
    Choice = 0;
    FreeSpins = FreeBet = FreeCoin = FreeLines = Multiplier = BonusTotal = 0;
    Countdown = BonusTime + SelectTime;
}

void SlotPlay::BonusSteps() {
    // No bonus result within the wait ends the game the way the player would.
    if (AwaitingBonusResult && Reply.Overdue()) {
        AwaitingBonusResult = false;
        BonusFlag = 0;
        LeaveGame();
        return;
    }
    // With EndMarker set the seconds still run down, but neither the meter nor the automatic pick
    // is touched.
    if (EndMarker) {
        if (SecondElapsed() && Countdown > 0) --Countdown;
    } else if (Countdown > 0 && BonusTime != 0 && SecondElapsed()) {
        --Countdown;
        ShowMeter(Meter::SelectTime, 0);
        // The countdown picks only when nobody has picked yet.
        if (Countdown == 3 && !ChoiceMade) {
            if (BonusKind == 1) {
                Shown(Screen.M.freeSpinSelectTime, false);
                // AutoPick lets the check further down press Continue for the player once
                // Countdown reaches 0. The pick is made when the count steps from 4 to 3.
                AutoPick = true;
                PlaySound(Sound::Click);
                Choice = 1;
                ChoiceMade = true;
                SendGameMessage(kBonusChoice);
            } else if (BonusKind == 2 && Visible(Screen.M.freeSpinSelectTime)) {
                Choice = 1;
                ChoiceMade = true;
                // MouseDown uses hammer motion e + 1 for egg e, so motion 2 belongs to egg 1, the
                // same egg that Choice names.
                Motion(Screen.M.hammer, 2);
                AutoPick = false;
                Countdown = SelectTime;
                SendGameMessage(kBonusChoice);
            }
        }
    }
    if (Visible(Screen.M.button[kBtnFreeSpinContinue]) && Countdown == 0 && AutoPick)
        EnterFreeSpins(true);
    // Without a Continue button the granted spins start once the countdown ran out.
    if (!Screen.M.button[kBtnFreeSpinContinue] && FreeSpins > 0 && Countdown == 0 &&
        State() == SlotState::Bonus)
        EnterFreeSpins(false);
}

// Loads the granted bet into the lines and meters and moves on to NextFreeSpin. The tab and its
// two numbers are hidden either way; fromButton adds the click sound and hides the select-time
// number.
void SlotPlay::EnterFreeSpins(bool fromButton) {
    Shown(Screen.M.button[kBtnFreeSpinContinue], false);
    if (fromButton) {
        Shown(Screen.M.freeSpinTab, false);
        Shown(Screen.M.freeSpinBonus1, false);
        Shown(Screen.M.freeSpinBonus2, false);
        Shown(Screen.M.freeSpinSelectTime, false);
        PlaySound(Sound::Click);
    }
    SetLineBets(FreeBet, FreeLines);
    ShowMeter(Meter::Win, 0);
    ShowMeter(Meter::BetPerLine, FreeBet);
    ShowMeter(Meter::Lines, FreeLines);
    ShowMeter(Meter::TotalBet, Bet(FreeBet, FreeCoin, FreeLines));
    // lineBet counts from 1, as entry 0 is the one the others are made from, while payline counts
    // from 0. With FreeLines at 3, lineBet 1 to 3 and payline 0 to 2 are shown and the rest
    // hidden.
    for (int n = 1; n <= int(kLines); ++n) {
        const bool on = n <= FreeLines;
        Number(Screen.M.lineBet[size_t(n)], FreeBet);
        Shown(Screen.M.lineBet[size_t(n)], on);
        Shown(Screen.M.payline[size_t(n - 1)], on);
    }
    Shown(Screen.M.minGame, false);
    Shown(Screen.M.freeSpinTab, false);
    Shown(Screen.M.freeSpinBonus1, false);
    Shown(Screen.M.freeSpinBonus2, false);
    for (int i = 0; i < 6; ++i) Shown(Screen.M.button[size_t(kBtnMinGameSelect1 + i)], false);
    Screen.FreeSpinPanel().Show(true);
    Shown(Screen.M.outChipPort, true);
    Shown(Screen.M.button[kBtnExit], false);
    Screen.ParkAutoRun();
    SetState(SlotState::NextFreeSpin);
    Play(Screen.M.freeSpinsAni);
    Shown(Screen.M.freeSpinsAni, true);
}

// Takes one spin off without checking the count, so call it only while FreeSpins is above 0.
void SlotPlay::StartFreeSpin() {
    --FreeSpins;
    for (auto* p : Screen.M.payline) Shown(p, false);
    SetState(SlotState::FreeSpinReels);
    Countdown = 255;
    for (size_t r = 0; r < 5; ++r) {
        Frame(Screen.M.reelSpin[r], Screen.StopFrame[r]);
        Shown(Screen.M.reelSpin[r], true);
        Play(Screen.M.reelSpin[r]);
    }
    // Cleared before the request goes out, so a flag left from the last spin cannot pass for this
    // spin's result.
    ResultArrived = false;
    ReelsStopped = 0;
    SendGameMessage(kFreeSpinRequest);
    PlaySound(Sound::Spin, WheelLoop);
    ShowMeter(Meter::Win, 0);
    ShowMeter(Meter::Jackpot, 0);
    Shown(Screen.M.winScore, true);
    Shown(Screen.M.reShowWinScore, false);
    ShowMeter(Meter::FreeSpins, 0);
}

void SlotPlay::EvaluateFreeSpin() {
    auto reelHas = [&](int reel) {
        for (int row = 0; row < 3; ++row)
            if (Symbols[size_t(reel * 3 + row)] == kBonusSymbol) return true;
        return false;
    };
    if (reelHas(0) && reelHas(4)) SendGameMessage(kBonusSymbolsReport);
    // Adds up over all the free spins; EnterBonus sets it to 0 at the start.
    BonusTotal += SpinWin;
    ShowMeter(Meter::FreeSpins, 0);
    ShowMeter(Meter::Win, SpinWin);
    ReportMoney();
    ShowMeter(Meter::Credits, Credits);
    // Free spins play their win sounds in every mode.
    AnnounceWin(true);
    SetState(SlotState::FreeSpinResult);
}

// Called again and again; once Countdown is 0 each call takes one step. The jackpot animation
// comes first, then the transfer of the win, then a wait until TransferFlag and JackpotFlag are
// clear, and last the next free spin or the return to the base game.
void SlotPlay::FreeSpinResultSteps() {
    if (SecondElapsed() && Countdown > 0) --Countdown;
    BounceReels();
    if (Countdown != 0) return;
    if (JackpotWin != 0 && Screen.M.jackpotAni && !Visible(Screen.M.jackpotAni)) {
        Motion(Screen.M.jackpotAni, 0);
        Play(Screen.M.jackpotAni);
        Shown(Screen.M.jackpotAni, true);
        Countdown = 2;
        Screen.ShowCells(false);
    } else if (!TransferFlag && WinToTransfer != 0 && (WinToTransfer == SpinWin || JackpotFlag) &&
               Screen.BannerTop == 480 && !(JackpotWin != 0 && Visible(Screen.M.jackpotAni))) {
        TransferFlag = true;
        // The limit is scaled by Divisor: with a Divisor of 100 a win is big from 3000000 on.
        BigWin = WinToTransfer >= 30000 * Divisor;
        Screen.ShowCells(true);
    } else if (TransferFlag || JackpotFlag) {
        return;
    } else {
        if (FreeSpins > 0) {
            SetState(SlotState::NextFreeSpin);
        } else {
            SetState(SlotState::ResultShown);
            ShowBaseButtons();
            BonusFlag = 0;
            if (Music) {
                StopSound(Sound::BonusMusic);
                PlaySound(Sound::Music, true);
            }
        }
        // The free-spin bet stays on show even after the last spin. PrepareBet or ShowBets puts
        // the player's own bet back.
        SetLineBets(FreeBet, FreeLines);
        ShowMeter(Meter::Win, SpinWin);
        ShowMeter(Meter::BetPerLine, FreeBet);
        ShowMeter(Meter::Lines, FreeLines);
        ShowMeter(Meter::TotalBet, Bet(FreeBet, FreeCoin, FreeLines));
        for (int n = 1; n <= FreeLines; ++n) Shown(Screen.M.lineBet[size_t(n)], true);
    }
}

void SlotPlay::LeaveEggGame() {
    Shown(Screen.M.minGame2BG, false);
    for (auto* e : Screen.M.egg) Shown(e, false);
    Shown(Screen.M.minGame2Front, false);
    for (auto* d : Screen.M.dinosaur) Shown(d, false);
    for (auto* k : Screen.M.knockedEgg) Shown(k, false);
    Shown(Screen.M.hammer, false);
    Shown(Screen.M.minGame2Win, false);
    SetState(SlotState::ResultShown);
    ShowBaseButtons();
    Number(Screen.M.reShowWinScore, SpinWin / Divisor);
    BonusFlag = 0;
    if (Music) {
        StopSound(Sound::EggMusic);
        PlaySound(Sound::Music, true);
    }
    // The egg win goes into the credits like any other win.
    WinToTransfer += BonusTotal;
    // Emptied once it has been added, so the same win cannot be paid in twice. The sum above uses
    // += to keep a win that is still waiting.
    BonusTotal = 0;
    TransferFlag = true;
}
