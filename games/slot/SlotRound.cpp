#include "SlotRound.h"

namespace slot {

bool SlotRound::TakeWinAtOnce() {
    if (WinToTransfer == 0) return false;
    Credits += WinToTransfer;
    WinToTransfer = 0;
    JackpotFlag = 0;
    return true;
}

bool SlotRound::TransferFrame() {
    const int step = TransferStep(WinToTransfer, Divisor, BigWin);
    if (WinToTransfer > step) {
        Credits += step;
        WinToTransfer -= step;
        return false;
    }
    Credits += WinToTransfer;
    WinToTransfer = 0;
    BigWin = false;
    JackpotFlag = 0;
    return true;
}

void SlotRound::GrantFreeSpins(const FreeSpinGrant& g) {
    FreeSpins = g.spins, FreeBet = g.betPerLine, FreeCoin = g.coin;
    FreeLines = g.lines, Multiplier = g.multiplier;
}

ResultShow NextResultShow(bool jackpotToRollIn, int wonLineIndex, int wonLineCount, bool scatter) {
    if (jackpotToRollIn) return ResultShow::JackpotRollIn;
    if (wonLineIndex < wonLineCount && wonLineIndex < 20) return ResultShow::NextWonLine;
    if (scatter && wonLineIndex != kScattersShown) return ResultShow::Scatters;
    return ResultShow::AllWonLines;
}

AfterShow AfterResultShow(const RoundFacts& f) {
    if (f.creditLimit != 0 && f.credits >= f.creditLimit) return AfterShow::Hold;
    const bool free = !f.transfer && !f.jackpot;
    if (f.bonus && free) return AfterShow::EnterBonus;
    if (f.autoPlay && free)
        return f.credits < f.bet ? AfterShow::EndAutoPlay : AfterShow::NextAutoSpin;
    return AfterShow::Wait;
}

bool ResultSettled(int winToTransfer, bool autoPlay, bool panelBusy, int bonusFlag) {
    return winToTransfer == 0 && !autoPlay && !panelBusy && bonusFlag != 1;
}

}  // namespace slot
