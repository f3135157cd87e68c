// Drawing by state, meters, paylines, line effects and the reel bounce.
#include "SlotScreen.h"

using namespace slot;
using namespace kit;

void SlotScreen::PlaySound(Sound slot, bool loop) {
    if (lib_) lib_->SoundPlay(int(slot), loop);
}

void SlotScreen::StopSound(Sound slot) {
    if (lib_) lib_->SoundStop(int(slot));
}

// The group spans two depths of Draw: freeBG is painted just after the desk, the other four near
// the end.
kit::SpriteGroup SlotScreen::FreeSpinPanel() const {
    return {M.freeSpin01, M.freeSpin1, M.freeSpin2, M.freeSpin3, M.freeBG};
}

kit::ButtonSet SlotScreen::TableButtons() const {
    return {M.button[kBtnPayTable], M.button[kBtnBetPerLine], M.button[kBtnSelectLine],
            M.button[kBtnMax], M.button[kBtnSpin]};
}

kit::ButtonSet SlotScreen::PlayButtons() const {
    return {M.button[kBtnPayTable], M.button[kBtnBetPerLine], M.button[kBtnSelectLine],
            M.button[kBtnMax],      M.button[kBtnSpin],       M.button[kBtnExit]};
}

kit::ButtonSet SlotScreen::BetButtons() const {
    return {M.button[kBtnBetPerLine], M.button[kBtnSelectLine], M.button[kBtnMax],
            M.button[kBtnSpin], M.button[kBtnExit]};
}

// swapNumber[2] is not switched here; Draw paints it only while swapNumber[1] is visible.
void SlotScreen::ShowJackpotGroup(bool on) {
    Shown(M.jackpotCon, on);
    Shown(M.jackpotNumberBig, on);
    Shown(M.swapNumber[0], on);
    Shown(M.swapNumber[1], on);
    Shown(M.jackpotLED, on);
    Shown(M.jackpotBG, on);
}

void SlotScreen::HideJackpotWin() {
    Shown(M.jackpotAni, false);
    Shown(M.jackpotNumber, false);
}

void SlotScreen::HomeAutoRun() {
    Place(M.button[kBtnAutoRun], float(AutoRunX), float(AutoRunY));
    Place(M.button[kBtnStop], float(AutoRunX), float(AutoRunY));
}

void SlotScreen::ParkAutoRun() {
    Place(M.button[kBtnAutoRun], 700, 700);
    Place(M.button[kBtnStop], 700, 700);
}

// Without EndLook the text is dropped, not kept for later.
void SlotScreen::SetEndScoreText(int i, const std::string& text) {
    if (!EndLook.present) return;
    kit::TextSprite& t = M.endScoreText[size_t(i)];
    t.Restyle({EndLook.size, EndLook.color, EndLook.background});
    t.Place(float(EndLook.x[size_t(i)]), float(EndLook.y[size_t(i)]));
    t.Show(EndLook.visible[size_t(i)] != 0);
    t.Set(lib_, text);
}

// A symbol code serves directly as the frame number of the cell's picture, so the two orders must
// agree.
void SlotScreen::SetReelSymbols(const std::array<uint8_t, kCells>& symbols) {
    for (size_t i = 0; i < kCells; ++i) Frame(M.cells[i], symbols[i]);
}

// Lines, BetPerLine, TotalBet, Win and Credits show value; the other kinds read round and ignore
// it. Amounts are divided as integers, so 1234 at divisor 100 is passed on as 12.
void SlotScreen::ShowMeter(Meter kind, int value, const SlotRound& round, int slotMode) {
    const int d = round.Divisor;
    switch (kind) {
        case Meter::Lines:
            Number(M.numberLine, value);
            break;
        case Meter::BetPerLine:
            Number(M.numberLineBet, value);
            break;
        case Meter::TotalBet:
            Number(M.bet, value / d);
            break;
        case Meter::Win:
            Number(M.winScore, value / d);
            break;
        case Meter::LineBets: {
            const auto& bets = round.LineBet;
            Number(M.lineBet[0], bets[1]);
            Shown(M.lineBet[0], bets[1] != 0);
            for (size_t n = 1; n <= kLines; ++n) {
                Number(M.lineBet[n], bets[n]);
                Shown(M.lineBet[n], bets[n] != 0);
                Shown(M.payline[n - 1], bets[n] != 0);
            }
            break;
        }
        case Meter::Credits:
            Number(M.current, value / d);
            break;
        case Meter::FreeSpins:
            Number(M.freeSpin1, round.Multiplier);
            Number(M.freeSpin2, round.FreeSpins);
            Number(M.freeSpin3, round.BonusTotal / d);
            break;
        case Meter::Jackpot: {
            const int level = LampLevel(slotMode, round.TotalBet(), d);
            // The lamp is restarted only on a change of level, so repeated meter updates leave its
            // running animation alone.
            if (M.jackpotLED && M.jackpotLED->GetMotionNo() != level) {
                M.jackpotLED->SetMotionNo(level);
                M.jackpotLED->Play();
            }
            // Both divisions drop the remainder: 1234567 at divisor 100 and scale 10 becomes 1234.
            // Neither may be 0.
            Number(M.jackpotNumberBig, round.JackpotValue / d / round.BigJackpotScale);
            break;
        }
        case Meter::SelectTime:
            Number(M.freeSpinSelectTime, round.Countdown - round.SelectTime);
            break;
        default:
            break;
    }
}

// Works from the paylines visible at this moment, so lines must be shown or hidden before the
// call. Draw paints the effects only in ResultShown.
void SlotScreen::ShowLineEffects(const std::array<uint8_t, kCells>& symbols,
                                 const std::array<uint8_t, kLines>& lineSymbols) {
    for (auto* a : M.cellEffect) Shown(a, false);
    for (int line = 1; line <= int(kLines); ++line) {
        if (!Visible(M.payline[size_t(line - 1)])) continue;
        const uint32_t lit = LitCells(line, symbols, lineSymbols[size_t(line - 1)]);
        for (size_t c = 0; c < kCells; ++c) {
            if (!(lit & (1u << c)) || !M.cellEffect[c]) continue;
            // The motion follows the cell's own symbol, not the line's, so a wild that continues a
            // line plays the wild's effect. A cell on two visible lines is simply started twice
            // with the same motion.
            Motion(M.cellEffect[c], symbols[c]);
            Play(M.cellEffect[c]);
            Shown(M.cellEffect[c], true);
        }
    }
}

void SlotScreen::ShowWonLines(const SlotRound& round) {
    for (auto* p : M.payline) Shown(p, false);
    for (auto* n : M.lineBet) Shown(n, false);
    for (int i = 0; i < round.WonLineCount; ++i) {
        const int line = round.WonLines[size_t(i)];
        Shown(M.payline[size_t(line - 1)], true);
        Shown(M.lineBet[size_t(line)], true);
        if (line == 1) Shown(M.lineBet[0], true);
    }
}

// Adds to the effects already showing; none are hidden here.
void SlotScreen::PlayScatterCells(const std::array<uint8_t, kCells>& symbols) {
    for (size_t c = 0; c < kCells; ++c)
        if (symbols[c] == kScatter && M.cellEffect[c]) {
            Motion(M.cellEffect[c], kScatter);
            Play(M.cellEffect[c]);
            Shown(M.cellEffect[c], true);
        }
}

void SlotScreen::ShowCells(bool full) {
    // The dimmed state halves the color of rows 0 and 2; the middle row is not touched.
    const int v = full ? 255 : 128;
    for (int reel = 0; reel < 5; ++reel)
        for (int row : {0, 2}) {
            cImage* c = M.cells[size_t(reel * 3 + row)];
            if (c) c->SetColor(v, v, v, 255);
        }
}

void SlotScreen::BounceReels() {
    for (int r = 0; r < 5; ++r) {
        if (Visible(M.reelSpin[size_t(r)])) continue;
        cImage* top = M.cells[size_t(r * 3)];
        int& b = Bounce[size_t(r)];
        for (int row = 0; row < 3; ++row) {
            cImage* c = M.cells[size_t(r * 3 + row)];
            if (!c) continue;
            // At rest each cell takes the x of its reel's first cell, which lines the column up;
            // during a bounce it keeps its own. The casts drop fractions, so positions stay on
            // whole pixels.
            const float x = b == 0 && top ? float(int(top->GetX())) : float(int(c->GetX()));
            // y changes in place, and the offsets cancel out only over the full run: from y 100 a
            // start of 9 gives 109, 100, 106, 100, 103, 100. Stopping midway could leave the cells
            // displaced.
            c->SetPosition(x, float(int(c->GetY()) + b));
        }
        if (b != 0) b = NextBounce(b);
    }
}

void SlotScreen::DrawEndScore() const {
    Render(M.endScore);
    for (const auto& t : M.endScoreText) t.Render();
}

void SlotScreen::DrawEggGame() {
    Render(M.minGame2BG);
    for (auto* e : M.egg) Render(e);
    for (size_t e = 0; e < 4; ++e) {
        Render(M.dinosaur[e]);
        cAnimate* k = M.knockedEgg[e];
        // Drawn before the test below, so hiding the egg takes effect from the next draw.
        Render(k);
        // A knocked egg that has played out leaves its figure alone.
        if (k && k->GetMotionNo() == 2 && k->GetStatus() == 0) k->SetVisible(false);
    }
    Render(M.minGame2Front);
    Render(M.minGame2Win);
    Render(M.hammer);
    Render(M.freeSpinSelectTime);
}

void SlotScreen::DrawPaylines() {
    std::array<cImage*, kLines> shown{};
    std::array<float, 2 * kLines> places{};
    int count = 0;
    uint32_t set = 0;
    for (size_t i = 0; i < kLines; ++i)
        if (Visible(M.payline[i])) {
            places[2 * i] = M.payline[i]->GetX(), places[2 * i + 1] = M.payline[i]->GetY();
            shown[size_t(count++)] = M.payline[i];
            set |= 1u << i;
        }
    // Twenty thin lines cost far more drawn one by one than as one picture.
    if (JoinLines && lib_ && joinedLines_ && count >= 2) {
        // The joined picture is rebuilt only when the set of visible lines or a position changes.
        // The key is stored before joining, so a failed join is not retried each frame; the lines
        // are then drawn singly.
        if (set != joinedSet_ || places != joinedPlaces_) {
            joinedSet_ = set, joinedPlaces_ = places;
            joined_ = lib_->JoinImages(joinedLines_, shown.data(), count);
        }
        if (joined_) return joinedLines_->Render();
    }
    for (int i = 0; i < count; ++i) shown[size_t(i)]->Render();
}

// Paints back to front, so the order of the calls is the stacking order. Load draws nothing, and
// Exit just the end score.
void SlotScreen::Draw(const ScreenFacts& f) {
    if (f.state == SlotState::Load) return;
    if (f.state == SlotState::Exit) return DrawEndScore();
    // A spinning reel's picture hides its cells and their effects wholly.
    bool covered = false;
    if (CoverReels && lib_)
        for (auto* a : M.reelSpin) covered |= a && lib_->CoverWith(a);
    for (auto* c : M.cells) Render(c);
    if (f.state == SlotState::ResultShown)
        for (auto* a : M.cellEffect) Render(a);
    // The cover must end before the reel pictures are drawn, as it is meant for the cells and
    // effects beneath them.
    if (covered) lib_->EndCover();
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
    // Relies on the numeric order of SlotState: the idle and spinning states of a paid round draw
    // no paylines even when some are flagged visible, while the bonus, free-spin and link-off
    // states do.
    if (f.state >= SlotState::ResultShown) DrawPaylines();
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
    if (f.state == SlotState::Bonus) {
        // The kind is tested before the mode, so the egg game appears in any slot mode, while the
        // other bonus screen needs mode 2.
        if (f.bonusKind == 2 || f.bonusKind == 3) {
            DrawEggGame();
        } else if (f.slotMode == 2) {
            Render(M.minGame);
            for (int i = 0; i < 6; ++i) Render(M.button[size_t(kBtnMinGameSelect1 + i)]);
            Render(M.freeSpinTab);
            Render(M.freeSpinBonus1);
            Render(M.freeSpinBonus2);
            Render(M.freeSpinSelectTime);
        }
    }
    // Painted after the bonus screens so that these lie over them; the link-off notice comes last
    // and covers whatever it overlaps.
    Render(M.chipMove);
    Render(M.outChipPort);
    Render(M.minGameEffect);
    Render(M.freeSpinsAni);
    Render(M.freeSpin01);
    Render(M.freeSpin1);
    Render(M.freeSpin2);
    Render(M.freeSpin3);
    Render(M.noBetMin);
    Render(M.msgNumber);
    if (f.linkOffBlink) Render(M.linkOff);
}
