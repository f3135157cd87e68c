/*
 * Turns amounts into what the table shows: chip stacks, payouts, bet limits and money text.
 * Amounts stay integers throughout, and a division by the unit comes just before text is made. The
 * text functions test settingsCarryMoney first, so a variant with that flag never reaches the room
 * mode test. Room and button numbers pass through RoomIndex before they index a table.
 */
#include "blackjack/Money.h"

#include <cstdio>
#include <cstdlib>

namespace blackjack {

int ChipStack::Count() const {
    int n = 0;
    for (int c : cells) n += c != kHiddenChip;
    return n;
}

// Greedy: each cell takes the largest chip that still fits, so chipValues must run from high to
// low. Cells number the chips from the smallest up, so both variants' lists agree: 650 becomes 5,
// 4, 3 (500, 100, 50) from either one.
ChipStack StackFor(const BlackjackVariant& v, int64_t amount) {
    ChipStack s;
    s.cells.fill(kHiddenChip);
    if (amount <= 0) return s;
    const int count = int(v.chipValues.size());
    int64_t n = amount;
    for (int i = 0; i < kStackChips && n > 0; ++i) {
        for (int k = 0; k < count; ++k) {
            if (v.chipValues[k] <= n) {
                n -= v.chipValues[k];
                s.cells[i] = count - 1 - k;
                break;
            }
        }
    }
    // What is left once kStackChips cells are used; zero when the stack shows the whole amount.
    s.overflow = n;
    return s;
}

// The fee is rounded down: a win of 150 at 5 in 100 loses 7 and pays 143. A base of zero or less
// means no fee and avoids the division.
int64_t WinLessCommission(int64_t win, int32_t commission, int base) {
    if (base <= 0) return win;
    return win - win * commission / base;
}

// Multiplies in 64 bits before it halves; a bet of 5 pays 7.
int64_t NaturalWin(int32_t bet) {
    return int64_t(bet) * 3 / 2;
}

int64_t PayoutShown(const BlackjackVariant& v, PayoutKind kind, int32_t bet, int32_t commission) {
    // A zero commission makes WinLessCommission hand the win back whole.
    const int32_t c = v.payoutShownLessCommission ? commission : 0;
    switch (kind) {
        case PayoutKind::Win:
            return WinLessCommission(bet, c, v.commissionBase);
        case PayoutKind::Natural:
            return WinLessCommission(NaturalWin(bet), c, v.commissionBase);
        case PayoutKind::Insurance:
            return int64_t(bet) * 2;
    }
    return 0;
}

// Counts the digits of the largest remainder, unit - 1: 100 gives 2, 50 also gives 2, 1 gives 0.
int TextDecimals(int unit) {
    int d = 0;
    for (int r = unit - 1; r > 0; r /= 10) ++d;
    return d;
}

int DigitDecimals(int unit) {
    switch (unit) {
        case 10:
            return 1;
        case 100:
            return 2;
        case 1000:
            return 3;
        case 10000:
            return 4;
        default:
            return 0;
    }
}

namespace {

std::string Format(const char* fmt, long long a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

// "%d.%0*d" of the magnitude, the sign in front.
std::string Split(int64_t amount, int unit, int decimals) {
    const int64_t u = unit < 1 ? 1 : unit;
    // The sign is taken off first because -5 / 100 is 0 and would lose it; this way -5 at 100
    // reads -0.05.
    const int64_t mag = amount < 0 ? -amount : amount;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%lld.%0*lld", amount < 0 ? "-" : "", (long long)(mag / u),
                  decimals, (long long)(mag % u));
    return buf;
}

bool English(int roomMode) {
    return roomMode >= 7;
}

}  // namespace

std::string UnitAmount(int64_t amount, int unit) {
    if (unit <= 1) return Format("%lld", amount);
    return Split(amount, unit, TextDecimals(unit));
}

std::string EnglishMoneyText(int64_t amount, int unit) {
    return "  " + Split(amount, unit, 2);
}

std::string BetText(const BlackjackVariant& v, int64_t amount, int unit, int roomMode) {
    if (v.settingsCarryMoney) return UnitAmount(amount, unit);
    if (English(roomMode)) return Split(amount, unit, 2);
    return Format("%lld", amount);
}

std::string MoneyNowText(const BlackjackVariant& v, int64_t amount, int unit, int roomMode) {
    // Whole units only: 1999 at 100 shows 19.
    if (v.settingsCarryMoney) return Format("現有:%lld", amount / (unit < 1 ? 1 : unit));
    if (English(roomMode)) return "Current:" + Split(amount, unit, 2);
    return Format("現有:%lld", amount);
}

std::string MoneyAtJoinText(const BlackjackVariant& v, int64_t amount, int unit, int roomMode) {
    if (v.settingsCarryMoney) return Format("原有:%lld", amount / (unit < 1 ? 1 : unit));
    if (English(roomMode)) return "Current:";
    return Format("原有:%lld", amount);
}

namespace {
int PictureOfValue(int32_t value, int fallback) {
    switch (value) {
        case 100:
            return 4;
        case 500:
            return 5;
        case 1000:
            return 6;
        default:
            return fallback;
    }
}
}  // namespace

BetLimits LimitsFor(const BlackjackVariant& v, int roomLevel, int roomMode) {
    const int level = RoomIndex(roomLevel);
    BetLimits l;
    l.minBet = v.minBets[level];
    l.maxBet = l.minBet * (roomMode > 6 ? v.highRoomMaxBetFactor : v.maxBetFactor);
    // These replace both limits and must come before the chip is taken from minBet: Game018 at
    // level 1 in mode 0 drops from 1000 to 100 and gets picture 4.
    if (v.lowRoomFixedLimits && (roomMode == 0 || roomMode == 1)) l.minBet = 100, l.maxBet = 2000;
    if (v.lowRoomFixedLimits && roomMode == 8) l.minBet = 100, l.maxBet = 5000;
    l.chipValue = l.minBet;
    l.chipPicture = PictureOfValue(l.minBet, 4 + level);
    return l;
}

ChipChoice ChipOfButton(int index) {
    static constexpr ChipChoice kChoices[] = {{4, 100}, {5, 500}, {6, 1000}};
    return kChoices[RoomIndex(index)];
}

int RoundLimit(int param1) {
    static constexpr int kLimits[] = {999, 30, 50};
    return kLimits[RoomIndex(param1)];
}

}  // namespace blackjack
