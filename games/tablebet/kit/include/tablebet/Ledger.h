// The bet ledgers of the three table games and each game's bet policy. A
// policy only moves money between the player and the areas and says what it
// did; each game turns the outcome into its own sounds, pictures and
// messages. Whether betting is open is the game's to check.
#pragma once

#include <array>

namespace tablebet {

enum class BetOutcome {
    Nothing,         // no area, no chip, or nothing to take back: no feedback
    Accepted,        // the whole chip went onto the area
    Filled,          // the area was raised exactly to its limit
    RefusedTotal,    // the round's total would pass its maximum
    RefusedMoney,    // not enough money
    RefusedArea,     // the area is at (or would pass) its limit
    RefusedMinimum,  // a first chip below the minimum bet
    RefusedCap,      // baccarat area 0 would pass its own cap
};

struct BetResult {
    BetOutcome outcome = BetOutcome::Nothing;
    int area = 0;
    int moved = 0;       // money moved onto (+) or off (-) the table
    int shownLimit = 0;  // the limit a refusal shows, where it shows one
    bool Changed() const {
        return outcome == BetOutcome::Accepted || outcome == BetOutcome::Filled;
    }
};

// Sic bo: one seat's ledger, index 0 the round's total, 1-50 the areas.
struct SicboLedger {
    std::array<int, 51> bets{};
    int money = 0;

    int Total() const { return bets[0]; }
    BetResult PlaceChip(int area, int chip, int roomMode);
    // Right click: the area's bet back to the money.
    BetResult ClearArea(int area);
    // The whole total back to the money; returns the amount refunded.
    int ClearAll();
    // Only with nothing on the table, a last total and the money for it.
    BetResult RepeatLastBets(const std::array<int, 51>& last);
};

// Roulette: the own ledger of areas 1-156 (0 takes no bet).
struct RouletteLedger {
    std::array<int, 157> bets{};
    std::array<int, 157> lastBets{};
    std::array<int, 157> otherBets{};
    int total = 0;
    int lastTotal = 0;
    int money = 0;

    // Areas 38-49 are limited by the maximum total, the others by insideLimit.
    BetResult PlaceChip(int area, int chip, int insideLimit, int maxTotal);
    BetResult ClearArea(int area);
    bool CanRepeat() const;
    BetResult RepeatLastBets();
    // A new round: bets cleared, the last accepted ones kept.
    void StartRound();
    // The server took these bets: they are the next rebet.
    void KeepAsLast(const std::array<int, 157>& accepted, int acceptedTotal);
};

struct BaccaratLimits {
    int minBet = 0;
    int maxTotal = 0;
    int area0Cap = 0;
};

// Baccarat: one seat's three areas.
struct BaccaratLedger {
    std::array<int, 3> bets{};
    std::array<int, 3> lastBets{};
    int money = 0;
    int roundStartMoney = 0;

    int Sum() const { return bets[0] + bets[1] + bets[2]; }
    BetResult PlaceChip(int area, int chip, const BaccaratLimits& limits);
    BetResult ClearArea(int area);
    // All three back; returns the amount refunded.
    int ClearAll();
    // The last bets whole (the limits do not apply), with nothing on the
    // table and the current money for them.
    BetResult RepeatLastBets();
    void StartRound(int moneyNow);
};

}  // namespace tablebet
