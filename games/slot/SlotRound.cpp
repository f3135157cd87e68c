/*
 * Carries a spin's outcome into the round's values: TakeResult stores the server's answer and sets
 * the win aside in WinToTransfer, and the credits rise later, when TransferFrame or TakeWinAtOnce
 * moves that win across. The divisor from TakeSetup scales the transfer steps and the jackpot
 * jumps that follow. The free functions keep no state; they are given facts and name what comes
 * next, which the caller carries out.
 */
#include "SlotRound.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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
    // A remainder equal to the step also ends the count, so the credits gain exactly the win. With
    // Divisor 10 and no big win, 75 goes over as 30, 30 and 15, the third call returning true.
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

SlotRound::ResultTaken SlotRound::TakeResult(const SpinResult& m) {
    ResultTaken t;
    Symbols = m.symbols;
    SpinWin = m.spinWin;
    ScatterFlag = m.scatter;
    if (BonusFlag == 0) BonusFlag = m.bonus;
    JackpotWin = m.jackpotWin;
    if (m.jackpotPool != JackpotTarget) {
        // A pool far below the one counted towards starts the count afresh.
        if (int64_t(JackpotTarget) - m.jackpotPool >= 2000LL * Divisor) {
            JackpotShown = m.jackpotPool;
            t.jackpotShown = true;
        }
        JackpotTarget = m.jackpotPool;
        t.poolMoved = true;
    }
    if (JackpotWin != 0) {
        JackpotFlag = 1;
        JackpotShown = JackpotValue = m.jackpotPool;
        JackpotReport = JackpotWin;
        t.jackpotShown = true;
    }
    if (SpinWin != 0) WinToTransfer = SpinWin;
    // WonLines is not cleared, so only its first WonLineCount entries belong to this spin.
    WonLineCount = 0;
    LineSymbols.fill(kNoLineSymbol);
    for (size_t k = 1; k <= kLines; ++k)
        if (m.lineWins[k - 1] != 0) {
            WonLines[size_t(WonLineCount++)] = int(k);
            LineSymbols[k - 1] = m.lineSymbols[k - 1];
        }
    Countdown = 3;
    ResultArrived = true;
    return t;
}

void SlotRound::TakeSetup(const SlotSetup& m) {
    CoinStep = m.coinStep, CoinMax = m.coinMax, BonusTime = m.bonusTime;
    JackpotTarget = m.jackpotPool;
    JackpotShown = std::max(m.jackpotPool - 2 * Divisor, 0);
    JackpotValue = JackpotShown;
    MaxBetPerLine = m.maxBetPerLine;
    MinBet = m.minBet;
    // A ratio below 1 would divide by zero wherever credits become money.
    CreditRatio = std::max(m.creditRatio, 1);
    Divisor = std::max(m.divisor, 1);
    CreditLimit = m.creditLimit;
    ReportThreshold = m.reportThreshold;
    Coin = Divisor;
}

void SlotRound::TakePool(int pool) {
    if (std::abs(int64_t(JackpotTarget) - pool) >= 2000LL * Divisor)
        JackpotTarget = JackpotShown = JackpotValue = pool;
    else
        JackpotTarget = pool;
}

// The order of the tests is the order of the show. With two won lines and a scatter, indexes 0 and
// 1 give the lines, 2 the scatters, and kScattersShown fails both middle tests.
ResultShow NextResultShow(bool jackpotToRollIn, int wonLineIndex, int wonLineCount, bool scatter) {
    if (jackpotToRollIn) return ResultShow::JackpotRollIn;
    if (wonLineIndex < wonLineCount && wonLineIndex < 20) return ResultShow::NextWonLine;
    if (scatter && wonLineIndex != kScattersShown) return ResultShow::Scatters;
    return ResultShow::AllWonLines;
}

AfterShow AfterResultShow(const RoundFacts& f) {
    // The limit is tested first, so it holds back even a won bonus.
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
