// Drawing by state, meters, paylines, reel bounce, the jackpot odometer and
// the transfer of wins into the credits.
#include "Main.h"
#include "shell/Sprites.h"

#include "text/Big5.h"
#include "win/Debug.h"

using namespace slot;
using namespace kit;

void TForm1::PlaySound(Sound slot, bool loop) {
    if (Lib()) Lib()->SoundPlay(int(slot), loop);
}

void TForm1::StopSound(Sound slot) {
    if (Lib()) Lib()->SoundStop(int(slot));
}

kit::SpriteGroup TForm1::FreeSpinPanel() const {
    return {M.freeSpin01, M.freeSpin1, M.freeSpin2, M.freeSpin3, M.freeBG};
}

kit::ButtonSet TForm1::TableButtons() const {
    return {M.button[kBtnPayTable], M.button[kBtnBetPerLine], M.button[kBtnSelectLine], M.button[kBtnMax],
            M.button[kBtnSpin]};
}

kit::ButtonSet TForm1::PlayButtons() const {
    return {M.button[kBtnPayTable], M.button[kBtnBetPerLine], M.button[kBtnSelectLine], M.button[kBtnMax],
            M.button[kBtnSpin],     M.button[kBtnExit]};
}

kit::ButtonSet TForm1::BetButtons() const {
    return {M.button[kBtnBetPerLine], M.button[kBtnSelectLine], M.button[kBtnMax], M.button[kBtnSpin],
            M.button[kBtnExit]};
}

void TForm1::ShowJackpotGroup(bool on) {
    Shown(M.jackpotCon, on);
    Shown(M.jackpotNumberBig, on);
    Shown(M.swapNumber[0], on);
    Shown(M.swapNumber[1], on);
    Shown(M.jackpotLED, on);
    Shown(M.jackpotBG, on);
}

void TForm1::SetEndScoreText(int i, const std::string& text) {
    if (!EndLook.present) return;
    kit::TextSprite& t = M.endScoreText[size_t(i)];
    t.Restyle({EndLook.size, EndLook.color, EndLook.background});
    t.Place(float(EndLook.x[size_t(i)]), float(EndLook.y[size_t(i)]));
    t.Show(EndLook.visible[size_t(i)] != 0);
    t.Set(Lib(), text);
}

bool TForm1::SetReelSymbols(const std::array<uint8_t, kCells>& symbols) {
    for (size_t i = 0; i < kCells; ++i) Frame(M.cells[i], symbols[i]);
    return true;
}

void TForm1::ShowMeter(Meter kind, int value) {
    const int d = Divisor;
    switch (kind) {
        case Meter::Lines: Number(M.numberLine, value); break;
        case Meter::BetPerLine: Number(M.numberLineBet, value); break;
        case Meter::TotalBet: Number(M.bet, value / d); break;
        case Meter::Win: Number(M.winScore, value / d); break;
        case Meter::LineBets:
            Number(M.lineBet[0], LineBet[1]);
            Shown(M.lineBet[0], LineBet[1] != 0);
            for (int n = 1; n <= int(kLines); ++n) {
                Number(M.lineBet[size_t(n)], LineBet[size_t(n)]);
                Shown(M.lineBet[size_t(n)], LineBet[size_t(n)] != 0);
                Shown(M.payline[size_t(n - 1)], LineBet[size_t(n)] != 0);
            }
            break;
        case Meter::Credits: Number(M.current, value / d); break;
        case Meter::FreeSpins:
            Number(M.freeSpin1, Multiplier);
            Number(M.freeSpin2, FreeSpins);
            Number(M.freeSpin3, BonusTotal / d);
            break;
        case Meter::Jackpot: {
            const int level = LampLevel(SlotMode, Bet(Coin, BetPerLine, Lines), d);
            if (M.jackpotLED && M.jackpotLED->GetMotionNo() != level) {
                M.jackpotLED->SetMotionNo(level);
                M.jackpotLED->Play();
            }
            Number(M.jackpotNumberBig, JackpotValue / d / BigJackpotScale);
            break;
        }
        case Meter::SelectTime: Number(M.freeSpinSelectTime, Countdown - SelectTime); break;
        default: break;
    }
}

void TForm1::ShowLineEffects() {
    for (auto* a : M.cellEffect) Shown(a, false);
    for (int line = 1; line <= int(kLines); ++line) {
        if (!Visible(M.payline[size_t(line - 1)])) continue;
        const uint32_t lit = LitCells(line, Symbols, LineSymbols[size_t(line - 1)]);
        for (size_t c = 0; c < kCells; ++c) {
            if (!(lit & (1u << c)) || !M.cellEffect[c]) continue;
            Motion(M.cellEffect[c], Symbols[c]);
            Play(M.cellEffect[c]);
            Shown(M.cellEffect[c], true);
        }
    }
}

void TForm1::BounceReels() {
    for (int r = 0; r < 5; ++r) {
        if (Visible(M.reelSpin[size_t(r)])) continue;
        cImage* top = M.cells[size_t(r * 3)];
        int& b = Bounce[size_t(r)];
        for (int row = 0; row < 3; ++row) {
            cImage* c = M.cells[size_t(r * 3 + row)];
            if (!c) continue;
            const float x = b == 0 && top ? float(int(top->GetX())) : float(int(c->GetX()));
            c->SetPosition(x, float(int(c->GetY()) + b));
        }
        if (b != 0) b = NextBounce(b);
    }
}

void TForm1::StepJackpotOdometer() {
    if (Visible(M.jackpotAni)) return;
    const OdometerTick t = StepOdometer(Odo, JackpotTarget - JackpotShown);
    if (t.idle && SinceLastSend(90)) {
        SendGameMessage(kPoolRequest);
        win::OutputDebugString(text::B5("更新JP"));
    }
    Cut(M.swapNumber[1], 0, t.fastCut, 13, 13);
    if (t.slowMoved) Cut(M.swapNumber[0], 0, t.slowCut, 13, 13);
    if (t.slowTurned) {
        JackpotShown += Divisor * BigJackpotScale;
        JackpotValue = JackpotShown;
        ShowMeter(Meter::Jackpot, 0);
    }
}

void TForm1::StepWinBanner() {
    Cut(M.chipMove, 0, BannerTop % 481, 102, 35);
    if (BannerTop == 420) PlaySound(Sound::Banner);
    BannerTop -= 20;
    if (BannerTop > 0) return;
    if (WinToTransfer != 0) {
        BannerTop = 300;
        PlaySound(Sound::Banner);
    } else {
        BannerTop = 480;
    }
    Cut(M.chipMove, 0, BannerTop % 481, 102, 35);
    if (WinToTransfer > 0) {
        TransferFlag = true;
    } else {
        WinToTransfer = 0;
        TransferFlag = false;
        Shown(M.reShowWinScore, true);
        Shown(M.winScore, false);
    }
}

void TForm1::RollInStep() {
    cAnimate* a = M.jackpotAni;
    const int d = Divisor;
    if (a->GetMotionNo() == 0 && a->GetStatus() == 0) {
        a->SetMotionNo(1);
        a->Play();
        Number(M.jackpotNumber, JackpotWin / d / BigJackpotScale);
        if (M.jackpotNumber)
            if (cImage* dot = M.jackpotNumber->GetPointImage()) dot->MoveBy(-3, 0);
        Shown(M.jackpotNumber, true);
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

void TForm1::TransferStep() {
    StepWinBanner();
    if (TransferFrame()) ReportMoney();
    ShowMeter(Meter::Win, WinToTransfer);
    ShowMeter(Meter::Credits, Credits);
}

void TForm1::RevealEggs() {
    if (EggRevealed) return;
    EggRevealed = true;
    Number(M.minGame2Win, BonusTotal / Divisor);
    Shown(M.button[kBtnBackGame], true);
    for (size_t e = 0; e < 4; ++e) {
        cAnimate* k = M.knockedEgg[e];
        if (k && k->GetMotionNo() != 2) {
            k->SetMotionNo(2);
            k->Play();
            Shown(M.dinosaur[e], true);
            Stop(M.dinosaur[e]);
        }
    }
    Transmit(WinReport(BonusTotal));
    JackpotReport = 0;
    SendGameMessage(kBonusDone);
}

void TForm1::EggGameFrame() {
    const int h = MotionOf(M.hammer);
    if (h >= 1 && h <= 4 && Status(M.hammer) == 0) {
        Motion(M.hammer, h + 4);
        Motion(M.knockedEgg[size_t(h - 1)], 2);
        Play(M.knockedEgg[size_t(h - 1)]);
        Play(M.hammer);
        Shown(M.dinosaur[size_t(h - 1)], true);
        Play(M.dinosaur[size_t(h - 1)]);
    } else if (h > 4 && Status(M.hammer) == 0 && !AwaitingBonusResult) {
        Motion(M.hammer, 0);
        Play(M.hammer);
        RevealEggs();
    }
    Render(M.minGame2BG);
    for (auto* e : M.egg) Render(e);
    for (size_t e = 0; e < 4; ++e) {
        Render(M.dinosaur[e]);
        cAnimate* k = M.knockedEgg[e];
        Render(k);
        if (k && k->GetMotionNo() == 2 && k->GetStatus() == 0) k->SetVisible(false);
    }
    Render(M.minGame2Front);
    Render(M.minGame2Win);
    Render(M.hammer);
    Render(M.freeSpinSelectTime);
}

void TForm1::RenderFrame() {
    if (GameState == kLoad) return;
    if (GameState == kExit) {
        Render(M.endScore);
        for (const auto& t : M.endScoreText) t.Render();
        return;
    }
    for (auto* c : M.cells) Render(c);
    if (GameState == kResultShown)
        for (auto* a : M.cellEffect) Render(a);
    for (auto* a : M.reelSpin) Render(a);
    Render(M.desk);
    Render(M.freeBG);
    Render(M.baseMoney);
    Render(M.numberLine);
    Render(M.numberLineBet);
    Render(M.bet);
    Render(M.winScore);
    Render(M.reShowWinScore);
    Render(M.current);
    for (auto* n : M.lineBet) Render(n);
    if (GameState >= kResultShown)
        for (auto* p : M.payline) Render(p);
    Render(M.jackpotAni);
    Render(M.jackpotNumber);
    Render(M.jackpotBG);
    Render(M.jackpotNumberBig);
    Render(M.help);
    Render(M.readJackpot);
    Render(M.button[kBtnJackpotBack]);
    Render(M.swapNumber[0]);
    Render(M.swapNumber[1]);
    if (Visible(M.swapNumber[1])) Render(M.swapNumber[2]);
    Render(M.jackpotCon);
    Render(M.jackpotLED);
    if (GameState == kBonus) {
        if (BonusKind == 2 || BonusKind == 3) {
            EggGameFrame();
        } else if (SlotMode == 2) {
            Render(M.minGame);
            for (int i = 0; i < 6; ++i) Render(M.button[size_t(kBtnMinGameSelect1 + i)]);
            Render(M.freeSpinTab);
            Render(M.freeSpinBonus1);
            Render(M.freeSpinBonus2);
            Render(M.freeSpinSelectTime);
        }
    }
    Render(M.chipMove);
    Render(M.outChipPort);
    Render(M.minGameEffect);
    if (JackpotWin != 0 && Visible(M.jackpotAni)) RollInStep();
    else if (TransferFlag) TransferStep();
    Render(M.freeSpinsAni);
    Render(M.freeSpin01);
    Render(M.freeSpin1);
    Render(M.freeSpin2);
    Render(M.freeSpin3);
    Render(M.noBetMin);
    Render(M.msgNumber);
    if (LinkOffFlag && Countdown % 2 == 0) Render(M.linkOff);
}

void TForm1::MoneyDelta(int amount) {
    Credits += amount * CreditRatio;
    ShowMeter(Meter::Credits, Credits);
}
