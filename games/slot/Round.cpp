// The round flow: one state step per frame.
#include "Main.h"
#include "SlotRound.h"
#include "shell/Sprites.h"

#include "vcl/Application.h"
#include "win/Clock.h"
#include "win/Debug.h"

using namespace slot;
using namespace kit;

bool TForm1::SecondElapsed() { return Seconds.Elapsed(win::WallSeconds()); }

bool TForm1::SinceLastSend(int limit) const { return win::WallSeconds() - LastSend >= limit; }

void TForm1::Terminate() {
    GameState = kExit;
    if (Application) Application->Terminate();
}

void TForm1::EnterLinkOff() {
    LinkOffState = GameState;
    Countdown = 5;
    GameState = kLinkOff;
    LinkOffFlag = true;
    Shown(M.linkOff, true);
}

bool TForm1::LinkGone() { return Lib() && Lib()->LinkClosed(); }

void TForm1::LogicFrame() {
    // A server that closed the connection after its setup says nothing more:
    // the link-off path at once rather than after the silence check.
    if (GameState >= kIdle && GameState != kExit && GameState != kLinkOff && !LinkOffFlag && LinkGone())
        EnterLinkOff();
    switch (GameState) {
        case kLoad:
            LoadTable();
            if (Lib()) Lib()->ShowLogo(false);
            if (GameState == kLoad) {
                GameState = kWaitSetup;
                Reply.Asked();
            }
            break;
        case kWaitSetup:
            // A server that never sends its setup must not hold the player.
            if (Reply.Overdue()) LeaveGame();
            break;
        case kIdle:
            if (EndMarker) EndScoreExit(false, false);
            break;
        case kSpinRequested:
            if ((SlotMode == 4 || SecondElapsed()) && Countdown > 0) --Countdown;
            if (Countdown <= 0) StartPaidSpin();
            break;
        case kReelsSpinning:
        case kFreeSpinReels: ReelStopSteps(); break;
        case kResultShown: ResultSteps(); break;
        case kBonus: BonusSteps(); break;
        case kNextFreeSpin:
            if (Countdown == 0 && FreeSpins > 0) StartFreeSpin();
            break;
        case kFreeSpinResult: FreeSpinResultSteps(); break;
        case kExit:
            if (SlotMode == 4) return Terminate();
            if (SecondElapsed() && Countdown > 0) --Countdown;
            if (Countdown <= 0) {
                win::OutputDebugString("Game019_ExitTheGame");
                return Terminate();
            }
            break;
        case kLinkOff:
            if (SecondElapsed()) --Countdown;
            if (Countdown <= 0) {
                EndScoreExit(true, false);
                // Nothing can hear the report once the link has closed.
                if (!LinkGone()) SendGameMessage(kLinkLostReport);
                Countdown = 5;
            }
            break;
        default: break;
    }
    StepJackpotOdometer();
}

void TForm1::StartPaidSpin() {
    for (auto* p : M.payline) Shown(p, false);
    for (size_t r = 0; r < 5; ++r) {
        Frame(M.reelSpin[r], StopFrame[r]);
        Shown(M.reelSpin[r], true);
        Play(M.reelSpin[r]);
    }
    SendGameMessage(kSpinRequest);
    TakeBet();
    ShowMeter(Meter::Credits, Credits);
    ReportMoney();
    Bounce.fill(0);
    ReelsStopped = 0;
    PlaySound(Sound::Spin, WheelLoop);
    GameState = kReelsSpinning;
    Countdown = 255;
}

void TForm1::StopReel(int reel) {
    cAnimate* a = M.reelSpin[size_t(reel)];
    Stop(a);
    if (a) StopFrame[size_t(reel)] = a->GetIndexNo();
    Shown(a, false);
    Bounce[size_t(reel)] = 9;
    ++ReelsStopped;
    const bool free = GameState == kFreeSpinReels;
    const int n = reel + 1;
    if (n == 1) ScatterCount = 0;
    bool shown = false;
    for (int row = 0; row < 3; ++row) shown |= Symbols[size_t(reel * 3 + row)] == kScatter;
    const bool counts = ScatterCounts(n, shown, ScatterCount);
    PlaySound(Sound(ReelStopSound(n, counts, ScatterCount, free, SlotMode)));
    if (counts && n <= 4) ++ScatterCount;
    if (n >= 2 && (!free || n == 5)) StopSound(Sound::Suspense);
    if (n == 5) {
        StopSound(Sound::Spin);
        Countdown = 3;
    }
    if (SlotMode == 4 && n >= 2 && n <= 4 && ScatterCount >= 2) {
        StopSound(Sound::Spin);
        PlaySound(Sound::Suspense, true);
        TickCounter = -32;
    }
}

void TForm1::ReelStopSteps() {
    if (SecondElapsed() && Countdown > 0) {
        if (--Countdown == 2) TickCounter = 0;
    }
    ++TickCounter;
    BounceReels();
    if (SinceLastSend(40) && !LinkOffFlag) EnterLinkOff();
    if (GameState == kLinkOff) return;
    if (TickCounter >= 8 && Countdown <= 2) {
        for (int r = 0; r < 5; ++r)
            if (Visible(M.reelSpin[size_t(r)])) {
                TickCounter = 0;
                StopReel(r);
                break;
            }
    }
    bool spinning = false;
    for (auto* a : M.reelSpin) spinning |= Visible(a);
    // Without spin animations the reels count as stopped once the result is in.
    const bool stopped = M.reelSpin[4] ? ReelsStopped >= 5 : Countdown <= 3;
    if (!spinning && stopped && Bounce[4] == 0) {
        if (GameState == kReelsSpinning) EvaluatePaidSpin();
        else EvaluateFreeSpin();
    }
}

void TForm1::ShowCells(bool full) {
    const int v = full ? 255 : 128;
    for (int reel = 0; reel < 5; ++reel)
        for (int row : {0, 2}) {
            cImage* c = M.cells[size_t(reel * 3 + row)];
            if (c) c->SetColor(v, v, v, 255);
        }
}

void TForm1::ShowWonLines() {
    for (auto* p : M.payline) Shown(p, false);
    for (auto* n : M.lineBet) Shown(n, false);
    for (int i = 0; i < WonLineCount; ++i) {
        const int line = WonLines[size_t(i)];
        Shown(M.payline[size_t(line - 1)], true);
        Shown(M.lineBet[size_t(line)], true);
        if (line == 1) Shown(M.lineBet[0], true);
    }
}

void TForm1::PlayScatterCells() {
    for (size_t c = 0; c < kCells; ++c)
        if (Symbols[c] == kScatter && M.cellEffect[c]) {
            Motion(M.cellEffect[c], kScatter);
            Play(M.cellEffect[c]);
            Shown(M.cellEffect[c], true);
        }
}

void TForm1::AnnounceWin(bool sounds) {
    WonLineIndex = 0;
    if (SpinWin != 0) {
        PlaySound(Sound::Win);
        if (SpinWin >= ReportThreshold * Divisor || JackpotReport != 0) {
            SendGameMessage(kWinReport);
            JackpotReport = 0;
        }
        if (sounds) {
            if (SpinWin >= 10000 * Divisor) PlaySound(Sound::HugeWin);
            else if (SpinWin >= 3000 * Divisor) PlaySound(Sound::BigWin);
        }
    } else if (sounds) {
        PlaySound(Sound::NoWin);
    }
    ShowWonLines();
    ShowLineEffects();
    if (ScatterFlag) PlayScatterCells();
}

void TForm1::EvaluatePaidSpin() {
    StopSound(Sound::Suspense);
    ReportMoney();
    ShowMeter(Meter::Win, SpinWin);
    ShowMeter(Meter::Credits, Credits);
    AnnounceWin(SlotMode == 4);
    GameState = kResultShown;
    Countdown = AutoPlay && WinToTransfer != 0 ? 4 : 2;
    if (WinToTransfer != 0 && WinToTransfer == SpinWin && BannerTop == 480) {
        TransferFlag = true;
        BigWin = WinToTransfer >= 30000 * Divisor;
        ShowCells(true);
    }
}

void TForm1::EndAutoPlay(bool autoRunShown) {
    AutoPlay = false;
    Shown(M.button[kBtnStop], false);
    PlaySound(Sound::Click);
    PlayButtons().Arm(true, 2);
    Shown(M.button[kBtnAutoRun], autoRunShown);
}

// Auto-play's next spin, with the bet shown afresh.
void TForm1::NextAutoSpin() {
    if (Visible(M.freeSpin01)) {
        LeaveFreeSpinPanel(false);
        Shown(M.button[kBtnExit], true);
        if (Lib()) Lib()->SetMoneyVisible(true);
        HomeAutoRun();
    }
    SetLineBets(BetPerLine, Lines);
    ShowMeter(Meter::Lines, Lines);
    ShowMeter(Meter::BetPerLine, BetPerLine);
    ShowMeter(Meter::TotalBet, Bet(Coin, BetPerLine, Lines));
    ShowMeter(Meter::LineBets, 0);
    ShowMeter(Meter::Jackpot, 0);
    ShowMeter(Meter::Win, 0);
    Shown(M.winScore, true);
    Shown(M.reShowWinScore, false);
    GameState = kSpinRequested;
    Countdown = 1;
    if (Lib()) Lib()->SetMoneyVisible(false);
}

void TForm1::ResultSteps() {
    if (SecondElapsed() && Countdown > 0) --Countdown;
    BounceReels();
    // A jackpot rolled into an empty win is transferred once the roll-in is
    // done, so the game does not stay locked on the jackpot flag.
    if (JackpotFlag && JackpotWin == 0 && WinToTransfer > 0 && !TransferFlag && BannerTop == 480) {
        if (JackpotReport != 0) {
            SendGameMessage(kWinReport);
            JackpotReport = 0;
        }
        TransferFlag = true;
        BigWin = WinToTransfer >= 30000 * Divisor;
        ShowCells(true);
    }
    if (Countdown == 0) {
        switch (NextResultShow(JackpotWin != 0 && M.jackpotAni && !Visible(M.jackpotAni), WonLineIndex,
                               WonLineCount, ScatterFlag != 0)) {
            case ResultShow::JackpotRollIn:
                Motion(M.jackpotAni, 0);
                Play(M.jackpotAni);
                Shown(M.jackpotAni, true);
                Countdown = 2;
                if (AutoPlay) EndAutoPlay();
                ShowCells(false);
                Shown(M.payline[0], true);
                if (SlotMode == 4) PlaySound(Sound::Jackpot);
                break;
            case ResultShow::NextWonLine: {
                for (auto* p : M.payline) Shown(p, false);
                for (auto* n : M.lineBet) Shown(n, false);
                const int line = WonLines[size_t(WonLineIndex)];
                Shown(M.payline[size_t(line - 1)], true);
                Shown(M.lineBet[size_t(line)], true);
                ++WonLineIndex;
                Countdown = 3;
                ShowLineEffects();
                break;
            }
            case ResultShow::Scatters:
                PlayScatterCells();
                WonLineIndex = kScattersShown;
                Countdown = 3;
                break;
            case ResultShow::AllWonLines:
                ShowWonLines();
                WonLineIndex = 0;
                Countdown = 5;
                ShowLineEffects();
                if (ScatterFlag) PlayScatterCells();
                if (EndMarker) {
                    EndScoreExit(false, false);
                    return;
                }
                break;
        }
        // A jackpot won with no line win rolls in without an animation.
        if (JackpotWin != 0 && !M.jackpotAni) {
            WinToTransfer += JackpotWin;
            SpinWin += JackpotWin;
            JackpotWin = 0;
        }
        const RoundFacts facts{.credits = Credits,
                               .creditLimit = CreditLimit,
                               .bet = Bet(Coin, BetPerLine, Lines),
                               .bonus = BonusFlag != 0,
                               .transfer = TransferFlag,
                               .jackpot = JackpotFlag != 0,
                               .autoPlay = AutoPlay};
        switch (AfterResultShow(facts)) {
            case AfterShow::Hold: return;
            case AfterShow::EnterBonus: EnterBonus(BonusKind); return;
            case AfterShow::EndAutoPlay: EndAutoPlay(); break;
            case AfterShow::NextAutoSpin: NextAutoSpin(); return;
            case AfterShow::Wait: break;
        }
    }
    if (GameState == kResultShown && ResultSettled(WinToTransfer, AutoPlay, kit::MoneyPanel::Busy(Lib()), BonusFlag)) {
        Countdown = 1;
        if (!Visible(M.help)) {
            Shown(M.button[kBtnExit], true);
            Enable(M.button[kBtnExit], true);
            if (Lib()) Lib()->SetMoneyVisible(true);
        }
    }
}

void TForm1::EndScoreExit(bool fromLinkOff, bool versionText) {
    Shown(M.button[kBtnExit], false);
    PlaySound(Sound::Click);
    TableButtons().Show(false);
    FreeSpinPanel().Show(false);
    const float y = fromLinkOff ? 900.f : 700.f;
    Place(M.button[kBtnAutoRun], 700, y);
    Place(M.button[kBtnStop], 700, y);
    if (!fromLinkOff) {
        Shown(M.button[kBtnBack], false);
        Shown(M.button[kBtnJackpotHelp], false);
        Shown(M.help, false);
    }
    Countdown = 5;
    Shown(M.endScore, true);
    SetEndScoreText(0, PlayerName);
    SetEndScoreText(1, CreditText(StartCredits, CreditRatio, Divisor));
    if (!versionText) SetEndScoreText(2, CreditText(Credits, CreditRatio, Divisor));
    GameState = kExit;
}

void TForm1::LeaveGame() {
    if (Lib()) Lib()->SetMoneyVisible(false);
    Shown(M.button[kBtnAutoRun], false);
    Shown(M.button[kBtnStop], false);
    Shown(M.noBetMin, false);
    Shown(M.msgNumber, false);
    Shown(M.button[kBtnJackpotBack], false);
    ShowJackpotGroup(false);
    EndScoreExit(false, false);
    SendGameMessage(kLeaveRequest);
}

void TForm1::FormClose(TCloseAction& action) {
    action = caNone;
    const bool busy = kit::MoneyPanel::Busy(Lib());
    if (Visible(M.button[kBtnExit]) && !JackpotFlag && !AutoPlay &&
        (GameState == kIdle || GameState == kResultShown) && !TransferFlag && !BonusFlag && !busy)
        LeaveGame();
}
