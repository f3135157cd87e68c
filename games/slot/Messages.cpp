// What the game sends to its server and what each server message does.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SlotPlay.h"
#include "shell/Sprites.h"
#include "win/Clock.h"
#include "win/Debug.h"

using namespace slot;
using namespace kit;

namespace {

void Drop(const char* what) {
    win::OutputDebugString(std::string("Game019 dropped ") + what);
}

}  // namespace

// The header is read first and its id picks the decoder. A handler with a payload runs only after
// its decoder succeeds, so a malformed message leaves a debug line and changes no play state.
// Unknown ids are ignored without a trace.
void SlotPlay::HandleMessage(std::span<const uint8_t> msg) {
    const auto h = ReadHeader(msg);
    if (!h) return Drop("a message shorter than its header");
    switch (h->id) {
        case kSlotSetup:
            if (auto m = DecodeSlotSetup(msg)) return OnSlotSetup(*m);
            return Drop("a bad SlotSetup");
        case kSpinResult:
            if (auto m = DecodeSpinResult(msg)) return OnSpinResult(*m);
            return Drop("a bad SpinResult");
        case kBonusStart:
            if (auto m = DecodeBonusStart(msg)) return OnBonusStart(*m);
            return Drop("a bad BonusStart");
        case kBonusResult:
            if (auto m = DecodeBonusResult(msg)) return OnBonusResult(*m);
            return Drop("a bad BonusResult");
        // This message and the version error act on their id alone; no payload is decoded for
        // them.
        case kPlayEnd:
            return OnPlayEnd();
        case kVersionError:
            return OnVersionError();
        case kFreeSpinUpdate:
            if (auto m = DecodeFreeSpinUpdate(msg)) {
                // Other kinds count as well formed but change nothing, so they are not reported as
                // bad.
                if (m->kind == 1) {
                    GrantFreeSpins(m->grant);
                    ShowMeter(Meter::FreeSpins, 0);
                }
                return;
            }
            return Drop("a bad FreeSpinUpdate");
        case kPoolUpdate:
            if (auto m = DecodePoolUpdate(msg)) return OnPoolUpdate(*m);
            return Drop("a bad PoolUpdate");
        default:
            return;
    }
}

// Shared exit for outgoing messages: the optional OnTransmit hook sees the message before the host
// sends it.
void SlotPlay::Transmit(const Outgoing& out) {
    if (OnTransmit) OnTransmit(out);
    host_.SendToServer(out);
}

// Builds the message for the selector from the play's current fields, so callers must set those
// first, for example BonusKind and Choice before kBonusChoice. If nothing is built, as for an
// unknown selector, nothing is transmitted.
void SlotPlay::SendGameMessage(int selector) {
    std::optional<Outgoing> out;
    switch (selector) {
        case kSlotJoin:
            out = SlotJoin(PlayerHandle);
            break;
        case kSpinRequest:
            // A paid spin needs credits for the whole bet, and exactly enough will do. The free
            // spin below sends the same request without this test.
            if (Credits >= Bet(Coin, BetPerLine, Lines))
                out = SpinRequest(PlayerHandle, Coin, BetPerLine, Lines);
            break;
        case kFreeSpinRequest:
            out = SpinRequest(PlayerHandle, Coin, BetPerLine, Lines);
            break;
        case kLinkLostReport:
            // The elapsed time must be taken here, before LastSend is overwritten at the end: with
            // LastSend at 1000 and the clock at 1042, the report carries 42.
            out =
                LinkLostReport(PlayerHandle, LinkOffState, int32_t(win::WallSeconds() - LastSend));
            break;
        case kWinReport:
            // A pending jackpot amount takes precedence over the spin's win; RevealEggs clears it
            // once the bonus has been reported.
            out = WinReport(JackpotReport != 0 ? JackpotReport : SpinWin);
            break;
        case kBonusChoice:
            out = BonusChoice(BonusKind, Choice);
            break;
        case kBonusDone:
            out = BonusDone(PlayerHandle);
            break;
        case kLeaveRequest:
            out = LeaveRequest(PlayerHandle);
            break;
        case kBonusSymbolsReport:
            out = BonusSymbolsReport(PlayerHandle, Coin, BetPerLine, Lines);
            break;
        case kPoolRequest:
            out = PoolRequest(PlayerHandle);
            break;
        default:
            break;
    }
    if (out) Transmit(*out);
    if (selector == kBonusChoice) {
        // Holds EggGameStep back from the reveal until OnBonusResult clears the flag, even if the
        // hammer finishes first.
        AwaitingBonusResult = true;
        Reply.Asked();
    }
    LastSend = win::WallSeconds();
}

// Takes the values and refreshes the meters on every setup, but opens the game for betting only
// when the state is still WaitSetup.
void SlotPlay::OnSlotSetup(const SlotSetup& m) {
    TakeSetup(m);
    Number(Screen.M.msgNumber, MinBet);
    if (const auto money = host_.PlayerMoney(PlayerHandle)) {
        // Money is converted into credits by the ratio: 50 at a ratio of 100 gives 5000.
        // StartCredits keeps the opening amount for the end-score panel.
        Credits = StartCredits = *money * CreditRatio;
        ReportMoney();
    }
    ShowMeter(Meter::TotalBet, Bet(Coin, BetPerLine, Lines));
    ShowMeter(Meter::Jackpot, 0);
    ShowMeter(Meter::Credits, Credits);
    if (State() != SlotState::WaitSetup) return;  // a repeated setup changes the values only
    SetState(SlotState::Idle);
    Screen.BetButtons().Arm(true, 2);
    host_.MoneyButtonShown(true);
    Screen.HomeAutoRun();
}

void SlotPlay::OnSpinResult(const SpinResult& m) {
    const ResultTaken t = TakeResult(m);
    Screen.SetReelSymbols(Symbols);
    if (t.poolMoved) {
        char line[32];
        std::snprintf(line, sizeof line, "JPMax=%d", JackpotTarget);
        win::OutputDebugString(line);
    }
    if (t.jackpotShown) ShowMeter(Meter::Jackpot, 0);
    if (SpinWin != 0) {
        // The figure is prepared now but hidden until StepWinBanner finds nothing left to
        // transfer. Spin and jackpot wins are added before dividing: (300 + 200) / 10 shows 50.
        Number(Screen.M.reShowWinScore, (m.spinWin + m.jackpotWin) / Divisor);
        Shown(Screen.M.reShowWinScore, false);
    }
}

void SlotPlay::OnBonusStart(int kind) {
    BonusKind = kind;
    // The effect is armed only if the loader made its object.
    EffectArmed = Screen.M.minGameEffect != nullptr;
}

// The answer ends the wait begun by SendGameMessage(kBonusChoice). Kind 1 grants free spins, kind
// 2 dresses the eggs and leaves the reveal to EggGameStep, and kind 3 reveals at once.
void SlotPlay::OnBonusResult(const BonusResult& m) {
    AwaitingBonusResult = false;
    Reply.Answered();
    if (m.kind == 1) {
        GrantFreeSpins(m.grant);
        BonusTotal = 0;
        ShowMeter(Meter::FreeSpins, 0);
        Number(Screen.M.freeSpinBonus1, FreeSpins);
        Number(Screen.M.freeSpinBonus2, Multiplier);
        Shown(Screen.M.button[kBtnFreeSpinContinue], true);
        Shown(Screen.M.freeSpinTab, true);
        Shown(Screen.M.freeSpinBonus1, true);
        Shown(Screen.M.freeSpinBonus2, true);
        for (int i = 0; i < 6; ++i) Shown(Screen.M.button[size_t(kBtnMinGameSelect1 + i)], false);
        // Free spins start directly only for bonus kind 1 outside slot mode 2; otherwise just the
        // panel and its continue button are shown.
        if (SlotMode != 2 && BonusKind == 1) {
            EnterFreeSpins(false);
            Countdown = 0;
        }
    } else if (m.kind == 2) {
        // All four figures are set and stopped first, then the chosen egg gets its own motion and
        // plays. In the reverse order the loop would overwrite the chosen one.
        for (size_t i = 0; i < 4; ++i) {
            Motion(Screen.M.dinosaur[i], m.figures[i]);
            Stop(Screen.M.dinosaur[i]);
        }
        Motion(Screen.M.dinosaur[size_t(m.egg)], m.motion);
        Play(Screen.M.dinosaur[size_t(m.egg)]);
        BonusTotal = m.win;
    } else if (m.kind == 3) {
        Motion(Screen.M.dinosaur[size_t(m.egg)], m.motion);
        Stop(Screen.M.dinosaur[size_t(m.egg)]);
        // Must be set before RevealEggs, which both displays and reports BonusTotal.
        BonusTotal = m.win;
        // The variant has no hammer: the result itself ends the pick.
        RevealEggs();
    }
}

// During a bonus the end marker only starts a countdown and auto play is left alone; in other
// states auto play is ended.
void SlotPlay::OnPlayEnd() {
    EndMarker = true;
    if (State() == SlotState::Bonus) {
        // A BonusTime of 20 with a SelectTime of 10 counts from 30; without a bonus time the count
        // is a fixed 3 and no timer is shown.
        Countdown = BonusTime != 0 ? BonusTime + SelectTime : 3;
        if (BonusTime != 0) {
            Shown(Screen.M.freeSpinSelectTime, true);
            ShowMeter(Meter::SelectTime, 0);
        }
        return;
    }
    EndAutoPlay(false);
}

// Moves to Exit, where RenderStep no longer runs the win transfer, then hides the play controls
// and borrows the end-score panel: name in text 0, opening credits in text 1, the notice in text
// 2.
void SlotPlay::OnVersionError() {
    Countdown = 5;
    SetState(SlotState::Exit);
    for (int b : {kBtnExit, kBtnPayTable, kBtnBetPerLine, kBtnSelectLine, kBtnMax, kBtnSpin,
                  kBtnBack, kBtnJackpotHelp})
        Shown(Screen.M.button[size_t(b)], false);
    Screen.FreeSpinPanel().Show(false);
    Shown(Screen.M.help, false);
    Screen.ParkAutoRun();
    PlaySound(Sound::Click);
    Shown(Screen.M.endScore, true);
    Screen.SetEndScoreText(0, PlayerName);
    Screen.SetEndScoreText(1, CreditText(StartCredits, CreditRatio, Divisor));
    kit::TextSprite& t = Screen.M.endScoreText[2];
    t.Restyle({32, 0, 0xFFFFFF});
    t.Place(180, 150);
    t.Show(true);
    t.Set(Screen.Lib(), "Version Error Plase Update");
}

void SlotPlay::OnPoolUpdate(int pool) {
    TakePool(pool);
}
