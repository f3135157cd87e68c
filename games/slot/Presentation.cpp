// The steps the drawing carries: the jackpot odometer, the coin banner, the
// jackpot roll-in, the transfer of wins into the credits and the egg blows.
#include "SlotPlay.h"
#include "shell/Sprites.h"
#include "text/Big5.h"
#include "win/Debug.h"

using namespace slot;
using namespace kit;

// This and the next few methods only forward to Screen, adding the play's own state where the
// drawing needs it.
void SlotPlay::PlaySound(Sound slot, bool loop) {
    Screen.PlaySound(slot, loop);
}

void SlotPlay::StopSound(Sound slot) {
    Screen.StopSound(slot);
}

void SlotPlay::ShowMeter(Meter kind, int value) {
    Screen.ShowMeter(kind, value, *this, SlotMode);
}

void SlotPlay::BounceReels() {
    Screen.BounceReels();
}

void SlotPlay::ShowLineEffects() {
    Screen.ShowLineEffects(Symbols, LineSymbols);
}

// Turns the digit strips towards JackpotTarget, driven by the distance still to go. It stands
// still while the jackpot animation is visible.
void SlotPlay::StepJackpotOdometer() {
    if (Visible(Screen.M.jackpotAni)) return;
    const OdometerTick t = StepOdometer(Odo, JackpotTarget - JackpotShown);
    if (t.idle && SinceLastSend(90)) {
        // Sending also stamps LastSend, the time from which the play measures its silence towards
        // the server.
        SendGameMessage(kPoolRequest);
        win::OutputDebugString(text::B5("更新JP"));
    }
    Cut(Screen.M.swapNumber[1], 0, t.fastCut, 13, 13);
    if (t.slowMoved) Cut(Screen.M.swapNumber[0], 0, t.slowCut, 13, 13);
    if (t.slowTurned) {
        // One full turn of the slow digit is worth one displayed unit: with a Divisor of 10 and a
        // scale of 100, the shown pool grows by 1000.
        JackpotShown += Divisor * BigJackpotScale;
        JackpotValue = JackpotShown;
        ShowMeter(Meter::Jackpot, 0);
    }
}

// Each call moves the strip by 20. From 480 the sound comes on the fourth call, at 420, and the
// pass ends on the 24th. While a win remains, the next pass starts at 300 and takes 15 calls.
void SlotPlay::StepWinBanner() {
    Cut(Screen.M.chipMove, 0, Screen.BannerTop % 481, 102, 35);
    if (Screen.BannerTop == 420) PlaySound(Sound::Banner);
    Screen.BannerTop -= 20;
    if (Screen.BannerTop > 0) return;
    if (WinToTransfer != 0) {
        Screen.BannerTop = 300;
        PlaySound(Sound::Banner);
    } else {
        Screen.BannerTop = 480;
    }
    // Cut again because BannerTop was just reset; otherwise the old position would stay for this
    // frame.
    Cut(Screen.M.chipMove, 0, Screen.BannerTop % 481, 102, 35);
    if (WinToTransfer > 0) {
        // Credits start moving only after a complete banner pass.
        TransferFlag = true;
    } else {
        WinToTransfer = 0;
        TransferFlag = false;
        Shown(Screen.M.reShowWinScore, true);
        Shown(Screen.M.winScore, false);
    }
}

// Needs a non-null jackpotAni, which RenderStep ensures by testing its visibility. When motion 0
// ends, motion 1 starts; later calls move the jackpot into the win in steps. What leaves
// JackpotWin enters both WinToTransfer and SpinWin, so with steps of 100, a jackpot of 250 goes
// over as 100, 100 and 50.
void SlotPlay::RollInStep() {
    cAnimate* a = Screen.M.jackpotAni;
    const int d = Divisor;
    if (a->GetMotionNo() == 0 && a->GetStatus() == 0) {
        a->SetMotionNo(1);
        a->Play();
        Number(Screen.M.jackpotNumber, JackpotWin / d / BigJackpotScale);
        if (Screen.M.jackpotNumber)
            if (cImage* dot = Screen.M.jackpotNumber->GetPointImage()) dot->MoveBy(-3, 0);
        Shown(Screen.M.jackpotNumber, true);
    } else if (a->GetMotionNo() == 1) {
        const int step = WinStep(JackpotWin, d);
        if (JackpotWin >= step) {
            WinToTransfer += step;
            SpinWin += step;
            JackpotWin -= step;
        } else {
            WinToTransfer += JackpotWin;
            SpinWin += JackpotWin;
            JackpotWin = 0;
        }
        ShowMeter(Meter::Win, WinToTransfer);
    }
}

void SlotPlay::TransferStep() {
    StepWinBanner();
    if (TransferFrame()) ReportMoney();
    ShowMeter(Meter::Win, WinToTransfer);
    ShowMeter(Meter::Credits, Credits);
}

void SlotPlay::RevealEggs() {
    // Both OnBonusResult and EggGameStep can get here; the flag lets the win report and the bonus
    // end go out once per reveal.
    if (EggRevealed) return;
    EggRevealed = true;
    Number(Screen.M.minGame2Win, BonusTotal / Divisor);
    Shown(Screen.M.button[kBtnBackGame], true);
    for (size_t e = 0; e < 4; ++e) {
        cAnimate* k = Screen.M.knockedEgg[e];
        // An egg already at motion 2 was broken by the hammer, so its figure keeps playing while
        // the others are opened and stopped.
        if (k && k->GetMotionNo() != 2) {
            k->SetMotionNo(2);
            k->Play();
            Shown(Screen.M.dinosaur[e], true);
            Stop(Screen.M.dinosaur[e]);
        }
    }
    // Sent directly because SendGameMessage(kWinReport) would report the jackpot or the spin's win
    // instead of the bonus total.
    Transmit(WinReport(BonusTotal));
    JackpotReport = 0;
    SendGameMessage(kBonusDone);
}

void SlotPlay::EggGameStep() {
    // Hammer motions 1 to 4 are the swing at an egg, and adding 4 gives the follow-up. When motion
    // 3 finishes, egg index 2 breaks and the hammer goes to 7. When that ends and the server has
    // answered, the hammer returns to 0 and all eggs open. An absent hammer reads as 0, so neither
    // branch runs.
    const int h = MotionOf(Screen.M.hammer);
    if (h >= 1 && h <= 4 && Status(Screen.M.hammer) == 0) {
        Motion(Screen.M.hammer, h + 4);
        Motion(Screen.M.knockedEgg[size_t(h - 1)], 2);
        Play(Screen.M.knockedEgg[size_t(h - 1)]);
        Play(Screen.M.hammer);
        Shown(Screen.M.dinosaur[size_t(h - 1)], true);
        Play(Screen.M.dinosaur[size_t(h - 1)]);
    } else if (h > 4 && Status(Screen.M.hammer) == 0 && !AwaitingBonusResult) {
        Motion(Screen.M.hammer, 0);
        Play(Screen.M.hammer);
        RevealEggs();
    }
}

// Advances the money animations once per drawn frame, after drawing. The jackpot roll-in comes
// before the transfer, and the two never run in the same frame.
void SlotPlay::RenderStep() {
    const SlotState st = State();
    if (st == SlotState::Load) return;
    // The hammer's blow is decided before the eggs are drawn.
    if (st == SlotState::Bonus && (BonusKind == 2 || BonusKind == 3)) EggGameStep();
    Screen.Draw({.state = st,
                 .bonusKind = BonusKind,
                 .slotMode = SlotMode,
                 .linkOffBlink = LinkOffFlag && Countdown % 2 == 0});
    // The end-score panel stops the count into the credits.
    if (st == SlotState::Exit) return;
    if (JackpotWin != 0 && Visible(Screen.M.jackpotAni))
        RollInStep();
    else if (TransferFlag)
        TransferStep();
}

void SlotPlay::AddMoney(int amount) {
    // The amount is in money, so 5 at a ratio of 100 adds 500 credits; a negative amount takes
    // credits away.
    Credits += amount * CreditRatio;
    ShowMeter(Meter::Credits, Credits);
}
