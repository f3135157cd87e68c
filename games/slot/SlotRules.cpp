/*
 * Works out bets, lit cells, transfer speeds, lamp levels, sounds and wheel positions from the
 * arguments; StepOdometer alone changes something, the Odometer its caller keeps between ticks.
 * Money thresholds scale with the divisor, so the same constants serve any display unit. The step
 * functions pass indexes into the step tables, and MaximumBet returns such indexes too, so the
 * next step can carry on from its result.
 */
#include "SlotRules.h"

#include "shell/Money.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace slot {

int SlotModeFor(int roomMode) {
    if (roomMode < 0 || roomMode >= int(kSlotModeByRoom.size())) return 0;
    return kSlotModeByRoom[size_t(roomMode)];
}

int NextBetStep(int index, int maxBetPerLine) {
    int next = index + 1;
    if (next >= int(kBetPerLineSteps.size()) || kBetPerLineSteps[size_t(next)] > maxBetPerLine) next = 0;
    return next;
}

int NextLineStep(int index) { return index + 1 >= int(kLineSteps.size()) ? 0 : index + 1; }

MaxBet MaximumBet(int credits, int maxBetPerLine, int coinStep, int betPerLine, int lines) {
    const int top = int(kBetPerLineSteps.size()) - 1, topLines = int(kLineSteps.size()) - 1;
    if (int64_t(maxBetPerLine) * coinStep * 20 <= credits)
        return {maxBetPerLine, 20, top, topLines};
    // Reached when the credits cannot pay the full maximum: with a maximum of 10, 1000 credits at
    // coin step 10 give 1000 / 10 / 20 = 5 a line. The last index is returned even so, and
    // NextBetStep wraps from it to the first step.
    if (coinStep > 0 && int64_t(coinStep) * 20 <= credits)
        return {credits / coinStep / 20, 20, top, topLines};
    // Too few credits for 20 lines: the most lines at bet per line 1.
    int li = 0;
    for (int i = 0; i <= topLines; ++i)
        if (int64_t(kLineSteps[size_t(i)]) * std::max(coinStep, 1) <= credits) li = i;
    (void)betPerLine;
    (void)lines;
    return {1, kLineSteps[size_t(li)], 0, li};
}

// With minBet 5 and divisor 10 the minimum is 50: a bet of 40 from 200 credits gets the notice,
// while 30 from 30 credits passes because it stakes everything left.
BetCheck CheckBet(int bet, int credits, int minBet, int divisor) {
    const int64_t m = int64_t(minBet) * divisor;
    if (bet > credits) return BetCheck::Refuse;
    if ((bet < m && m < credits) || (credits < m && bet != credits)) return BetCheck::Notice;
    return BetCheck::Ok;
}

uint32_t LitCells(int line, const std::array<uint8_t, kCells>& symbols, int lineSymbol) {
    if (line < 1 || line > int(kLines)) return 0;
    const auto& cells = kPaylines[size_t(line - 1)];
    uint32_t lit = (1u << cells[0]) | (1u << cells[1]);
    for (size_t i = 2; i < cells.size(); ++i) {
        const int s = symbols[size_t(cells[i])];
        if (s != lineSymbol && s != kWild) break;
        lit |= 1u << cells[i];
    }
    return lit;
}

// TransferFrame asks again each frame with what is left, so the count slows down: at divisor 1,
// 2500 drops by 379 twice to 1742, then by 37.
int WinStep(int amount, int divisor) {
    if (amount > 2000 * divisor) return 379 * divisor;
    if (amount > 200 * divisor) return 37 * divisor;
    return 3 * divisor;
}

int TransferStep(int win, int divisor, bool bigWin) { return bigWin ? 13 * divisor : WinStep(win, divisor); }

int LampLevel(int slotMode, int bet, int d) {
    if (slotMode == 2 || slotMode == 3) return bet >= 20 * d ? 4 : 0;
    const std::array<int, 4> limits =
        slotMode == 0 ? std::array<int, 4>{100, 300, 500, 800} : std::array<int, 4>{20, 40, 60, 100};
    int level = 0;
    for (int l : limits)
        if (bet >= l * d) ++level;
    return level;
}

std::string CreditText(int credits, int ratio, int divisor) {
    return kit::DecimalText(int64_t(credits) / std::max(ratio, 1), divisor);
}

// The offsets add up to 0, so a reel ends where it began.
int NextBounce(int b) {
    if (b > 0) return -b;
    if (b == -9) return 6;
    if (b == -6) return 3;
    return 0;
}

int ReelStopSound(int reel, bool scatter, int n, bool freeSpin, int slotMode) {
    if (slotMode != 4) return (reel == 2 && freeSpin) ? 29 : 4;
    if (scatter) return reel == 1 ? 9 : 9 + n;
    switch (reel) {
        case 1: return 28;
        case 2: return freeSpin ? 30 : 29;
        case 3: return 30;
        case 4: return 31;
        default: return 32;
    }
}

// Reels 4 and 5 count a scatter only while a total of three can still be reached.
bool ScatterCounts(int reel, bool scatterShown, int counted) {
    if (!scatterShown) return false;
    if (reel == 4) return counted >= 1;
    if (reel == 5) return counted >= 2;
    return true;
}

OdometerTick StepOdometer(Odometer& o, int diff) {
    OdometerTick t;
    int a = 1, s = 1;
    if (diff > 10) {
        a = o.fast % 17 ? 17 - o.fast % 17 : 136;
        s = o.slow % 17 ? 17 - o.slow % 17 : a / 17;
    } else if (diff >= 9) {
        a = o.fast % 17 ? 17 - o.fast % 17 : 68;
        s = a / 17;
    } else if (diff >= 5) {
        a = 6;
    } else if (diff >= 1) {
        if (o.owed > 17) o.owed = 0;
    } else {
        a = 0;
        t.idle = true;
    }
    // Reaching 153, the start of the last digit, owes the slow wheel one digit; testing the old
    // position too keeps that to once a turn. From fast 136 a tick of 136 reaches 272, adds 17
    // owed and leaves 102.
    if (o.fast < 153 && o.fast + a >= 153) o.owed += 17;
    o.fast += a;
    t.fastCut = o.fast % 170;
    if (o.fast >= 170) o.fast -= 170;
    if (o.owed > 0) {
        const int m = std::min(s, o.owed);
        o.slow += m;
        o.owed -= m;
        t.slowMoved = true;
        t.slowCut = o.slow % 170;
    }
    if (o.slow >= 170) {
        o.slow -= 170;
        t.slowTurned = true;
    }
    return t;
}

}  // namespace slot
