/*
 * Moves chips between a player's money and the table's areas. Each operation makes its tests
 * before it changes anything, so a refusal leaves the ledger as it was, and the order of the tests
 * decides which refusal is reported. The sic bo and roulette ledgers store a total that has to
 * change together with the areas, while baccarat adds up its three areas when it needs the sum.
 */
#include "tablebet/Ledger.h"

#include "tablebet/Tables.h"

namespace tablebet {

BetResult SicboLedger::PlaceChip(int area, int chip, int roomMode) {
    BetResult r;
    r.area = area;
    if (area < 1 || area > kSicboAreas || chip <= 0) return r;
    const int maxTotal = SicboBetLimit(0, roomMode);
    // The whole chip is tested here, even where the area's limit would let only part of it on.
    if (maxTotal < bets[0] + chip) {
        r.outcome = BetOutcome::RefusedTotal;
        r.shownLimit = maxTotal;
        return r;
    }
    if (money < chip) {
        r.outcome = BetOutcome::RefusedMoney;
        return r;
    }
    const int limit = SicboBetLimit(area, roomMode);
    if (bets[area] >= limit) {
        r.outcome = BetOutcome::RefusedArea;
        r.shownLimit = limit;
        return r;
    }
    if (bets[area] + chip <= limit) {
        r.outcome = BetOutcome::Accepted;
        r.moved = chip;
    } else {
        r.outcome = BetOutcome::Filled;
        // Only the room left is taken: with 80 on an area limited to 100, a chip of 50 moves 20
        // and the other 30 stay in the money.
        r.moved = limit - bets[area];
    }
    bets[area] += r.moved;
    bets[0] += r.moved;
    money -= r.moved;
    return r;
}

BetResult SicboLedger::ClearArea(int area) {
    BetResult r;
    r.area = area;
    if (area < 1 || area > kSicboAreas || bets[area] == 0) return r;
    r.outcome = BetOutcome::Accepted;
    r.moved = -bets[area];
    money += bets[area];
    bets[0] -= bets[area];
    bets[area] = 0;
    return r;
}

int SicboLedger::ClearAll() {
    // Read before the fill, which wipes the total in slot 0 along with the areas.
    const int total = bets[0];
    money += total;
    bets.fill(0);
    return total;
}

BetResult SicboLedger::RepeatLastBets(const std::array<int, 51>& last) {
    BetResult r;
    if (bets[0] != 0 || last[0] == 0) return r;
    if (money < last[0]) {
        r.outcome = BetOutcome::RefusedMoney;
        return r;
    }
    // The copy brings the total in slot 0 with it, so last[0] has to equal the sum of its areas.
    bets = last;
    money -= last[0];
    r.outcome = BetOutcome::Accepted;
    r.moved = last[0];
    return r;
}

BetResult RouletteLedger::PlaceChip(int area, int chip, int insideLimit, int maxTotal) {
    BetResult r;
    r.area = area;
    if (area < 1 || area > kRouletteAreas) return r;
    // Too little money ends here as Nothing, before any limit is looked at; this ledger does not
    // return RefusedMoney.
    if (chip <= 0 || chip > money || money == 0) return r;
    if (total + chip > maxTotal) {
        r.outcome = BetOutcome::RefusedTotal;
        r.shownLimit = maxTotal;
        return r;
    }
    const int limit = (area >= 38 && area <= 49) ? maxTotal : insideLimit;
    // No part of a chip is taken, unlike sic bo: with 80 on an area limited to 100, a chip of 50
    // is refused whole.
    if (bets[area] + chip > limit) {
        r.outcome = BetOutcome::RefusedArea;
        r.shownLimit = limit;
        return r;
    }
    money -= chip;
    total += chip;
    bets[area] += chip;
    r.outcome = BetOutcome::Accepted;
    r.moved = chip;
    return r;
}

BetResult RouletteLedger::ClearArea(int area) {
    BetResult r;
    r.area = area;
    if (area < 1 || area > kRouletteAreas || bets[area] == 0) return r;
    r.outcome = BetOutcome::Accepted;
    r.moved = -bets[area];
    money += bets[area];
    total -= bets[area];
    bets[area] = 0;
    return r;
}

bool RouletteLedger::CanRepeat() const {
    return total == 0 && lastTotal != 0 && money >= lastTotal;
}

BetResult RouletteLedger::RepeatLastBets() {
    BetResult r;
    if (!CanRepeat()) return r;
    bets = lastBets;
    // The stored bets are whatever KeepAsLast was given, so slot 0 is cleared here; the total
    // lives in its own field.
    bets[0] = 0;
    total = lastTotal;
    money -= lastTotal;
    r.outcome = BetOutcome::Accepted;
    r.moved = lastTotal;
    return r;
}

// Nothing is refunded: the money stays as the bets left it, and lastBets and lastTotal stay for
// the rebet.
void RouletteLedger::StartRound() {
    bets.fill(0);
    otherBets.fill(0);
    total = 0;
}

void RouletteLedger::KeepAsLast(const std::array<int, 157>& accepted, int acceptedTotal) {
    lastBets = accepted;
    lastTotal = acceptedTotal;
}

BetResult BaccaratLedger::PlaceChip(int area, int chip, const BaccaratLimits& limits) {
    BetResult r;
    r.area = area;
    if (area < 0 || area > 2 || chip <= 0) return r;
    if (area == 0 && bets[0] + chip > limits.area0Cap) {
        r.outcome = BetOutcome::RefusedCap;
        r.shownLimit = limits.area0Cap;
        return r;
    }
    // Applies only to an empty table; once a bet is down, smaller chips may follow.
    if (Sum() == 0 && chip < limits.minBet) {
        r.outcome = BetOutcome::RefusedMinimum;
        r.shownLimit = limits.minBet;
        return r;
    }
    if (Sum() + chip > limits.maxTotal) {
        r.outcome = BetOutcome::RefusedTotal;
        r.shownLimit = limits.maxTotal;
        return r;
    }
    // Bets already down count against the money the round opened with: from 1000 with 700 on the
    // table, a chip of 300 passes and one of 500 is refused.
    if (roundStartMoney < Sum() + chip) {
        r.outcome = BetOutcome::RefusedMoney;
        return r;
    }
    bets[area] += chip;
    money -= chip;
    r.outcome = BetOutcome::Accepted;
    r.moved = chip;
    return r;
}

BetResult BaccaratLedger::ClearArea(int area) {
    BetResult r;
    r.area = area;
    if (area < 0 || area > 2 || bets[area] == 0) return r;
    r.outcome = BetOutcome::Accepted;
    r.moved = -bets[area];
    money += bets[area];
    bets[area] = 0;
    return r;
}

int BaccaratLedger::ClearAll() {
    const int sum = Sum();
    money += sum;
    bets.fill(0);
    return sum;
}

BetResult BaccaratLedger::RepeatLastBets() {
    BetResult r;
    const int sum = lastBets[0] + lastBets[1] + lastBets[2];
    // Bets already on the table would be lost under the last ones.
    if (sum == 0 || Sum() != 0) return r;
    if (money < sum) {
        r.outcome = BetOutcome::RefusedMoney;
        return r;
    }
    bets = lastBets;
    money -= sum;
    r.outcome = BetOutcome::Accepted;
    r.moved = sum;
    return r;
}

// Has to run before the first chip, since PlaceChip measures against roundStartMoney. lastBets is
// left alone, and no method here fills it.
void BaccaratLedger::StartRound(int moneyNow) {
    bets.fill(0);
    money = moneyNow;
    roundStartMoney = moneyNow;
}

}  // namespace tablebet
