// Amounts as chips and texts, payouts and the room's bet limits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "blackjack/Variant.h"

namespace blackjack {

constexpr int kStackChips = 10;
constexpr int kHiddenChip = -1;

// An amount as at most ten chips, largest first; hidden places are -1. What
// the ten chips cannot show is `overflow`. No chip for n <= 0.
struct ChipStack {
    std::array<int, kStackChips> cells{};
    int64_t overflow = 0;
    int Count() const;
};
ChipStack StackFor(const BlackjackVariant& v, int64_t amount);

enum class PayoutKind { Win = 1, Natural = 2, Insurance = 3 };

// What a win shows (and the server pays on top of the stake): a win less
// commission, a natural 1.5 x the bet truncated less commission, insurance
// twice its bet.
int64_t PayoutShown(const BlackjackVariant& v, PayoutKind kind, int32_t bet, int32_t commission);
int64_t WinLessCommission(int64_t win, int32_t commission, int base);
int64_t NaturalWin(int32_t bet);

// Decimals of a money unit as a text: the digits of unit - 1 (2 for 100).
int TextDecimals(int unit);
// Decimals of a digit display: 0-4 for 1, 10, ... 10000, else 0.
int DigitDecimals(int unit);

// "%d" of amount / unit, with the remainder padded to the unit's decimals
// when the unit is above 1 (105 at 100 reads "1.05").
std::string UnitAmount(int64_t amount, int unit);

// Texts of a seat's amounts; Big5 is the caller's (these are UTF-8).
std::string BetText(const BlackjackVariant& v, int64_t amount, int unit, int roomMode);
std::string MoneyNowText(const BlackjackVariant& v, int64_t amount, int unit, int roomMode);
std::string MoneyAtJoinText(const BlackjackVariant& v, int64_t amount, int unit, int roomMode);
// The all-seat redraw of an English room: "  %d.%02d".
std::string EnglishMoneyText(int64_t amount, int unit);

struct BetLimits {
    int32_t minBet = 0;
    int32_t maxBet = 0;
    int chipPicture = 4;  // 4, 5, 6: the 100, 500, 1000 chip
    int32_t chipValue = 0;
    bool operator==(const BetLimits&) const = default;
};
// Limits of the room; the first chip is the minimum bet, drawn with the chip
// of that value.
BetLimits LimitsFor(const BlackjackVariant& v, int roomLevel, int roomMode);

// The chip of a chip button (id 11, 12, 13 -> 100, 500, 1000).
struct ChipChoice {
    int picture = 4;
    int32_t value = 100;
};
ChipChoice ChipOfButton(int index);

// Rounds a watcher stays before the exit button shows.
int RoundLimit(int param1);

}  // namespace blackjack
