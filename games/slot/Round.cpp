// The round flow: one state step per frame.
#include "SlotPlay.h"
#include "SlotRound.h"
#include "shell/Sprites.h"
#include "win/Clock.h"
#include "win/Debug.h"

using namespace slot;
using namespace kit;

// Callers put this call first in their conditions, so the clock is polled even while Countdown is
// already 0.
bool SlotPlay::SecondElapsed() {
    return Seconds.Elapsed(win::WallSeconds());
}

// Works in whole wall-clock seconds and includes the limit itself: with a limit of 40, a message
// sent at second 100 makes this true from second 140 on.
bool SlotPlay::SinceLastSend(int limit) const {
    return win::WallSeconds() - LastSend >= limit;
}

// The state is stored before the host is told, so a host that asks for it during the call already
// sees the new one. Change states through here, or the host is not notified.
void SlotPlay::SetState(SlotState s) {
    state_ = s;
    host_.StateChanged(int(s));
}

// From LogicStep this runs when the state is already Exit, so the host hears of Exit a second time
// just before Quit.
void SlotPlay::Terminate() {
    SetState(SlotState::Exit);
    host_.Quit();
}

void SlotPlay::EnterLinkOff() {
    // Must come before SetState, which overwrites the state that was interrupted.
    LinkOffState = int(State());
    Countdown = 5;
    SetState(SlotState::LinkOff);
    // Acts as a latch: both callers test it first, so the link-off path is entered once and its
    // countdown is not restarted every frame.
    LinkOffFlag = true;
    Shown(Screen.M.linkOff, true);
}

bool SlotPlay::LinkGone() {
    return host_.LinkClosed();
}

void SlotPlay::LogicStep() {
    // A server that closed the connection after its setup says nothing more:
    // the link-off path at once rather than after the silence check.
    if (State() >= SlotState::Idle && State() != SlotState::Exit && State() != SlotState::LinkOff &&
        !LinkOffFlag && LinkGone())
        EnterLinkOff();
    // The state is read again here, so a link-off entered just above is already handled in this
    // same frame.
    switch (State()) {
        case SlotState::Load:
            LoadTable();
            host_.HideLogo();
            // LoadTable may have changed the state itself; the check keeps that change from being
            // overwritten with WaitSetup.
            if (State() == SlotState::Load) {
                SetState(SlotState::WaitSetup);
                Reply.Asked();
            }
            break;
        case SlotState::WaitSetup:
            // A server that never sends its setup must not hold the player.
            if (Reply.Overdue()) LeaveGame();
            break;
        case SlotState::Idle:
            // While idle the marker ends the game at once. After a spin it is looked at only when
            // all won lines are shown, so the player sees the result first.
            if (EndMarker) EndScoreExit(false, false);
            break;
        case SlotState::SpinRequested:
            // Mode 4 skips the clock test and counts one per frame; other modes count one per
            // second. A Countdown of 1 in mode 4 therefore drops to 0 and starts the spin within
            // the same frame.
            if ((SlotMode == 4 || SecondElapsed()) && Countdown > 0) --Countdown;
            if (Countdown <= 0) StartPaidSpin();
            break;
        case SlotState::ReelsSpinning:
        case SlotState::FreeSpinReels:
            ReelStopSteps();
            break;
        case SlotState::ResultShown:
            ResultSteps();
            break;
        case SlotState::Bonus:
            BonusSteps();
            break;
        case SlotState::NextFreeSpin:
            // This state only waits for the count to be 0 and does not lower it here.
            if (Countdown == 0 && FreeSpins > 0) StartFreeSpin();
            break;
        case SlotState::FreeSpinResult:
            FreeSpinResultSteps();
            break;
        case SlotState::Exit:
            // Mode 4 quits on its first frame in Exit; the others leave the end score up for the
            // five seconds set by EndScoreExit.
            if (SlotMode == 4) return Terminate();
            if (SecondElapsed() && Countdown > 0) --Countdown;
            if (Countdown <= 0) {
                win::OutputDebugString("Game019_ExitTheGame");
                return Terminate();
            }
            break;
        case SlotState::LinkOff:
            // No guard against going below zero is needed: at 0 EndScoreExit moves the state to
            // Exit, so this case is not run again.
            if (SecondElapsed()) --Countdown;
            if (Countdown <= 0) {
                EndScoreExit(true, false);
                // Nothing can hear the report once the link has closed.
                if (!LinkGone()) SendGameMessage(kLinkLostReport);
                Countdown = 5;
            }
            break;
        default:
            break;
    }
    StepJackpotOdometer();
}

// Resets everything ReelStopSteps relies on, then hands over to it through the ReelsSpinning
// state.
void SlotPlay::StartPaidSpin() {
    for (auto* p : Screen.M.payline) Shown(p, false);
    for (size_t r = 0; r < 5; ++r) {
        // Each reel resumes from the frame StopReel saved, so the strip does not jump when it
        // starts again.
        Frame(Screen.M.reelSpin[r], Screen.StopFrame[r]);
        Shown(Screen.M.reelSpin[r], true);
        Play(Screen.M.reelSpin[r]);
    }
    SendGameMessage(kSpinRequest);
    TakeBet();
    ShowMeter(Meter::Credits, Credits);
    ReportMoney();
    Screen.Bounce.fill(0);
    // A count of 5 left from the previous spin would satisfy the all-stopped test in
    // ReelStopSteps.
    ReelsStopped = 0;
    PlaySound(Sound::Spin, WheelLoop);
    SetState(SlotState::ReelsSpinning);
    // Holds the reels turning: they may stop only at 2 or below, which would take 253 seconds of
    // counting. The 40 second silence check in ReelStopSteps comes long before that.
    Countdown = 255;
}

// Expects reels in order from 0 to 4, because the scatter count starts over at the first reel and
// builds up from left to right.
void SlotPlay::StopReel(int reel) {
    cAnimate* a = Screen.M.reelSpin[size_t(reel)];
    Stop(a);
    // Read before the animation is hidden. Without an animation the saved frame stays as it was.
    if (a) Screen.StopFrame[size_t(reel)] = a->GetIndexNo();
    Shown(a, false);
    Screen.Bounce[size_t(reel)] = 9;
    ++ReelsStopped;
    const bool free = State() == SlotState::FreeSpinReels;
    const int n = reel + 1;
    if (n == 1) ScatterCount = 0;
    bool shown = false;
    // Symbols are stored reel by reel, three rows each: reel 4 covers cells 12, 13 and 14.
    for (int row = 0; row < 3; ++row) shown |= Symbols[size_t(reel * 3 + row)] == kScatter;
    const bool counts = ScatterCounts(n, shown, ScatterCount);
    // The sound is chosen with the count of the reels before this one, so the increment has to
    // come after it.
    PlaySound(Sound(ReelStopSound(n, counts, ScatterCount, free, SlotMode)));
    if (counts && n <= 4) ++ScatterCount;
    // In a paid spin the suspense ends with each reel from the second on, and the block below may
    // start it again. In free spins it runs on until the fifth reel.
    if (n >= 2 && (!free || n == 5)) StopSound(Sound::Suspense);
    if (n == 5) {
        StopSound(Sound::Spin);
        Countdown = 3;
    }
    if (SlotMode == 4 && n >= 2 && n <= 4 && ScatterCount >= 2) {
        StopSound(Sound::Spin);
        PlaySound(Sound::Suspense, true);
        // Stretches the wait for the next reel: counting from -32 to 8 takes 40 frames instead of
        // the usual 8.
        TickCounter = -32;
    }
}

// Runs every frame for paid and free spins alike. Once Countdown is down to 2, it stops one reel
// at a time, and when the last has settled it passes the round to the matching evaluation.
void SlotPlay::ReelStopSteps() {
    if (SecondElapsed() && Countdown > 0) {
        // Restarts the frame count as stopping becomes allowed; otherwise the frames counted while
        // spinning would stop the first reel at once.
        if (--Countdown == 2) TickCounter = 0;
    }
    ++TickCounter;
    BounceReels();
    if (SinceLastSend(40) && !LinkOffFlag) EnterLinkOff();
    // Without this return a round just cut off could still be evaluated, and that would overwrite
    // the link-off state.
    if (State() == SlotState::LinkOff) return;
    if (TickCounter >= 8 && Countdown <= 2) {
        for (int r = 0; r < 5; ++r)
            if (Visible(Screen.M.reelSpin[size_t(r)])) {
                // Cleared before StopReel, which may set its own longer wait of -32.
                TickCounter = 0;
                StopReel(r);
                break;
            }
    }
    bool spinning = false;
    for (auto* a : Screen.M.reelSpin) spinning |= Visible(a);
    // Without spin animations the reels count as stopped once the result is in.
    const bool stopped = Screen.M.reelSpin[4] ? ReelsStopped >= 5 : Countdown <= 3;
    // The fifth reel stops last, so its finished bounce means the whole table is at rest. The
    // evaluation then changes the state, which keeps it from running twice.
    if (!spinning && stopped && Screen.Bounce[4] == 0) {
        if (State() == SlotState::ReelsSpinning)
            EvaluatePaidSpin();
        else
            EvaluateFreeSpin();
    }
}

// Starts the display of a result from its first line. Extra sounds are optional; the win report is
// sent whether they are on or not.
void SlotPlay::AnnounceWin(bool sounds) {
    WonLineIndex = 0;
    if (SpinWin != 0) {
        PlaySound(Sound::Win);
        // Thresholds are scaled by Divisor to match the win amounts: a threshold of 500 with
        // Divisor 10 reports from 5000. A jackpot is reported at any size, and clearing
        // JackpotReport stops a second report.
        if (SpinWin >= ReportThreshold * Divisor || JackpotReport != 0) {
            SendGameMessage(kWinReport);
            JackpotReport = 0;
        }
        if (sounds) {
            // The higher limit must be tested first. With Divisor 10, a win of 100000 is huge and
            // one of 40000 is big.
            if (SpinWin >= 10000 * Divisor)
                PlaySound(Sound::HugeWin);
            else if (SpinWin >= 3000 * Divisor)
                PlaySound(Sound::BigWin);
        }
    } else if (sounds) {
        PlaySound(Sound::NoWin);
    }
    Screen.ShowWonLines(*this);
    ShowLineEffects();
    if (ScatterFlag) Screen.PlayScatterCells(Symbols);
}

void SlotPlay::EvaluatePaidSpin() {
    StopSound(Sound::Suspense);
    ReportMoney();
    ShowMeter(Meter::Win, SpinWin);
    ShowMeter(Meter::Credits, Credits);
    AnnounceWin(SlotMode == 4);
    SetState(SlotState::ResultShown);
    Countdown = AutoPlay && WinToTransfer != 0 ? 4 : 2;
    // Starts the transfer now only when the pending amount is exactly this spin's win and
    // BannerTop is at 480. Jackpot money that is added later is picked up in ResultSteps.
    if (WinToTransfer != 0 && WinToTransfer == SpinWin && Screen.BannerTop == 480) {
        TransferFlag = true;
        BigWin = WinToTransfer >= 30000 * Divisor;
        Screen.ShowCells(true);
    }
}

void SlotPlay::EndAutoPlay(bool autoRunShown) {
    AutoPlay = false;
    Shown(Screen.M.button[kBtnStop], false);
    PlaySound(Sound::Click);
    Screen.PlayButtons().Arm(true, 2);
    Shown(Screen.M.button[kBtnAutoRun], autoRunShown);
}

// Auto-play's next spin, with the bet shown afresh.
void SlotPlay::NextAutoSpin() {
    if (Visible(Screen.M.freeSpin01)) {
        LeaveFreeSpinPanel(false);
        Shown(Screen.M.button[kBtnExit], true);
        host_.MoneyButtonShown(true);
        Screen.HomeAutoRun();
    }
    // The meters cleared below still hold the last round's values, so the bet is drawn again
    // before the spin is requested.
    SetLineBets(BetPerLine, Lines);
    ShowMeter(Meter::Lines, Lines);
    ShowMeter(Meter::BetPerLine, BetPerLine);
    ShowMeter(Meter::TotalBet, Bet(Coin, BetPerLine, Lines));
    ShowMeter(Meter::LineBets, 0);
    ShowMeter(Meter::Jackpot, 0);
    ShowMeter(Meter::Win, 0);
    Shown(Screen.M.winScore, true);
    Shown(Screen.M.reShowWinScore, false);
    SetState(SlotState::SpinRequested);
    Countdown = 1;
    // Must stay after the panel block, which may have just shown this button.
    host_.MoneyButtonShown(false);
}

void SlotPlay::ResultSteps() {
    if (SecondElapsed() && Countdown > 0) --Countdown;
    BounceReels();
    // A jackpot rolled into an empty win is transferred once the roll-in is
    // done, so the game does not stay locked on the jackpot flag.
    if (JackpotFlag && JackpotWin == 0 && WinToTransfer > 0 && !TransferFlag &&
        Screen.BannerTop == 480) {
        // AnnounceWin sends nothing when the spin win is zero, so such a jackpot is still
        // unreported here.
        if (JackpotReport != 0) {
            SendGameMessage(kWinReport);
            JackpotReport = 0;
        }
        TransferFlag = true;
        BigWin = WinToTransfer >= 30000 * Divisor;
        Screen.ShowCells(true);
    }
    if (Countdown == 0) {
        // Each show sets Countdown again, so one show runs per pause. The roll-in is offered only
        // while its animation exists and is not yet visible.
        switch (
            NextResultShow(JackpotWin != 0 && Screen.M.jackpotAni && !Visible(Screen.M.jackpotAni),
                           WonLineIndex, WonLineCount, ScatterFlag != 0)) {
            case ResultShow::JackpotRollIn:
                Motion(Screen.M.jackpotAni, 0);
                Play(Screen.M.jackpotAni);
                Shown(Screen.M.jackpotAni, true);
                Countdown = 2;
                if (AutoPlay) EndAutoPlay();
                Screen.ShowCells(false);
                Shown(Screen.M.payline[0], true);
                if (SlotMode == 4) PlaySound(Sound::Jackpot);
                break;
            case ResultShow::NextWonLine: {
                for (auto* p : Screen.M.payline) Shown(p, false);
                for (auto* n : Screen.M.lineBet) Shown(n, false);
                const int line = WonLines[size_t(WonLineIndex)];
                Shown(Screen.M.payline[size_t(line - 1)], true);
                Shown(Screen.M.lineBet[size_t(line)], true);
                ++WonLineIndex;
                Countdown = 3;
                ShowLineEffects();
                break;
            }
            case ResultShow::Scatters:
                Screen.PlayScatterCells(Symbols);
                WonLineIndex = kScattersShown;
                Countdown = 3;
                break;
            case ResultShow::AllWonLines:
                Screen.ShowWonLines(*this);
                WonLineIndex = 0;
                Countdown = 5;
                ShowLineEffects();
                if (ScatterFlag) Screen.PlayScatterCells(Symbols);
                if (EndMarker) {
                    EndScoreExit(false, false);
                    // Returns at once so that the choice below cannot replace the Exit state.
                    return;
                }
                break;
        }
        // A jackpot won with no line win rolls in without an animation.
        if (JackpotWin != 0 && !Screen.M.jackpotAni) {
            // Moves the jackpot into both totals and clears it, so it is added once. A jackpot of
            // 500 on an empty win leaves 500 to transfer, which the block at the top can take on a
            // later frame.
            WinToTransfer += JackpotWin;
            SpinWin += JackpotWin;
            JackpotWin = 0;
        }
        // Gathered after the show, since the roll-in may have just ended auto-play.
        const RoundFacts facts{.credits = Credits,
                               .creditLimit = CreditLimit,
                               .bet = Bet(Coin, BetPerLine, Lines),
                               .bonus = BonusFlag != 0,
                               .transfer = TransferFlag,
                               .jackpot = JackpotFlag != 0,
                               .autoPlay = AutoPlay};
        switch (AfterResultShow(facts)) {
            case AfterShow::Hold:
                return;
            case AfterShow::EnterBonus:
                EnterBonus(BonusKind);
                return;
            case AfterShow::EndAutoPlay:
                EndAutoPlay();
                break;
            case AfterShow::NextAutoSpin:
                NextAutoSpin();
                return;
            case AfterShow::Wait:
                break;
        }
    }
    if (State() == SlotState::ResultShown &&
        ResultSettled(WinToTransfer, AutoPlay, MoneyBusy(), BonusFlag)) {
        // Replaces the longer pause a show has just set, so a settled result moves on about once a
        // second.
        Countdown = 1;
        if (!Visible(Screen.M.help)) {
            Shown(Screen.M.button[kBtnExit], true);
            Enable(Screen.M.button[kBtnExit], true);
            host_.MoneyButtonShown(true);
        }
    }
}

// Shared ending for all exits: it shows the end score and starts the Exit countdown. With
// versionText set, the third text row is left untouched.
void SlotPlay::EndScoreExit(bool fromLinkOff, bool versionText) {
    Shown(Screen.M.button[kBtnExit], false);
    PlaySound(Sound::Click);
    Screen.TableButtons().Show(false);
    Screen.FreeSpinPanel().Show(false);
    const float y = fromLinkOff ? 900.f : 700.f;
    Place(Screen.M.button[kBtnAutoRun], 700, y);
    Place(Screen.M.button[kBtnStop], 700, y);
    if (!fromLinkOff) {
        Shown(Screen.M.button[kBtnBack], false);
        Shown(Screen.M.button[kBtnJackpotHelp], false);
        Shown(Screen.M.help, false);
    }
    Countdown = 5;
    Shown(Screen.M.endScore, true);
    Screen.SetEndScoreText(0, PlayerName);
    Screen.SetEndScoreText(1, CreditText(StartCredits, CreditRatio, Divisor));
    if (!versionText) Screen.SetEndScoreText(2, CreditText(Credits, CreditRatio, Divisor));
    SetState(SlotState::Exit);
}

// The leave request goes out last, after the state has become Exit. It is also sent when the setup
// never arrived.
void SlotPlay::LeaveGame() {
    host_.MoneyButtonShown(false);
    Shown(Screen.M.button[kBtnAutoRun], false);
    Shown(Screen.M.button[kBtnStop], false);
    Shown(Screen.M.noBetMin, false);
    Shown(Screen.M.msgNumber, false);
    Shown(Screen.M.button[kBtnJackpotBack], false);
    Screen.ShowJackpotGroup(false);
    EndScoreExit(false, false);
    SendGameMessage(kLeaveRequest);
}

// A request at any other moment is dropped, not queued. The exit button's visibility is part of
// the test, so hiding that button also blocks closing.
void SlotPlay::CloseRequest() {
    const bool busy = MoneyBusy();
    if (Visible(Screen.M.button[kBtnExit]) && !JackpotFlag && !AutoPlay &&
        (State() == SlotState::Idle || State() == SlotState::ResultShown) && !TransferFlag &&
        !BonusFlag && !busy)
        LeaveGame();
}
