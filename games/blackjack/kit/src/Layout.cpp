/*
 * Turns seat numbers into screen places. The own seat is shown at position 0 and the other boxes
 * follow in seat order, wrapping after the last; DisplayPosition works this out, and the path
 * types and the display order build on it. A watcher, whose own seat is no valid box, sees the
 * table as seat 1 does. PlaceSeat takes its coordinates from the variant's columns, and ShoePiles
 * from the number of cards left.
 */
#include "blackjack/Layout.h"

#include "blackjack/Seats.h"

namespace blackjack {

int DisplayPosition(int ownSeat, int seat) {
    if (!ValidSeat(seat)) return -1;
    if (seat == 0) return kDealerPosition;
    const int own = ValidBox(ownSeat) ? ownSeat : 1;
    // With own seat 3, seats 3, 4 and 5 take positions 0, 1 and 2, and the lower seats wrap round:
    // seat 1 gets 6 - 1 - 3 + 1 = 3 and seat 2 gets 4.
    return seat >= own ? seat - own : kSeats - 1 - own + seat;
}

int PathType(int ownSeat, int seat) {
    if (!ValidSeat(seat)) return -1;
    return seat == 0 ? kDealerPath : 1 + DisplayPosition(ownSeat, seat);
}

std::array<int, 5> SeatsInDisplayOrder(int ownSeat) {
    std::array<int, 5> out{};
    for (int seat = 1; seat < kSeats; ++seat) out[DisplayPosition(ownSeat, seat)] = seat;
    return out;
}

bool PlacedInSecondPass(int ownSeat, int seat) {
    const int own = ValidBox(ownSeat) ? ownSeat : 1;
    return ValidBox(seat) && seat < own;
}

SeatPlaces PlaceSeat(const BlackjackVariant& v, int position, bool secondPass) {
    SeatPlaces p{};
    if (position < 0 || position > kDealerPosition) return p;
    const SeatColumns& c = v.columns[position];
    const bool dealer = position == kDealerPosition;
    p[place::kName] = c.name;
    p[place::kMoneyAtJoin] = Point{c.name.x, c.name.y + (dealer ? 28 : -70)};
    p[place::kMoneyNow] = Point{c.name.x, c.name.y + (dealer ? 48 : -50)};
    p[place::kLabel] = Point{c.cards1.x, c.cards1.y - 20};
    p[place::kInsuranceChips] = c.insurance;
    p[place::kBetChips] = c.bet1;
    for (int k = 0; k < kHandCards; ++k)
        p[place::kCards + k] = Point{c.cards1.x + 6 * k, c.cards1.y + 15 * k};
    // The dealer has no bets, payouts or second hand, so the places filled below keep their
    // initial value for it.
    if (dealer) return p;

    p[place::kInsuranceText] = Point{c.insurance.x, c.insurance.y + 20};
    for (int k = 0; k < 10; ++k)
        p[place::kInsuranceChips + k] = Point{c.insurance.x, c.insurance.y - 3 * k};
    const int cardsX[2] = {c.cards1.x, c.cards2X}, betX[2] = {c.bet1.x, c.bet2X};
    const int labelX[2] = {c.cards1.x, c.label2X}, betTextX[2] = {c.bet1.x, c.betText2X};
    for (int h = 0; h < 2; ++h) {
        p[place::Hand(h, place::kLabel)] = Point{labelX[h], c.cards1.y - 20};
        const Point bank = h == 0 && secondPass ? kDealerBankLate : kDealerBank;
        for (int k = 0; k < 10; ++k) p[place::Hand(h, place::kPayoutChips) + k] = bank;
        p[place::Hand(h, place::kPayoutText)] = kDealerBank;
        for (int k = 0; k < 10; ++k)
            p[place::Hand(h, place::kBetChips) + k] = Point{betX[h], c.bet1.y - 3 * k};
        p[place::Hand(h, place::kBetText)] = Point{betTextX[h], c.bet1.y + 20};
        for (int k = 0; k < kHandCards; ++k)
            p[place::Hand(h, place::kCards) + k] = Point{cardsX[h] + 6 * k, c.cards1.y + 15 * k};
    }
    return p;
}

Boxes PlayerBoxes(const BlackjackVariant& v, int ownSeat) {
    Boxes b;
    for (int i = 0; i < v.boxCount; ++i) {
        const int seat = ownSeat + v.boxOffsets[i];
        // A box past the last seat is left out, so count can be below boxCount. seats and offsets
        // stay in step because both are written at b.count.
        if (seat >= kSeats) continue;
        b.seats[b.count] = seat;
        b.offsets[b.count] = v.boxOffsets[i];
        ++b.count;
    }
    return b;
}

bool IsPlayerBox(const BlackjackVariant& v, int ownSeat, int seat) {
    // Without this a watcher at seat 0 would own the boxes at positive offsets.
    if (!ValidBox(ownSeat)) return false;
    const Boxes b = PlayerBoxes(v, ownSeat);
    for (int i = 0; i < b.count; ++i)
        if (b.seats[i] == seat) return true;
    return false;
}

std::optional<int> BetAreaAt(const BlackjackVariant& v, int x, int y) {
    for (int i = 0; i < v.betAreaCount; ++i) {
        const BetArea& a = v.betAreas[i];
        if (x >= a.left && x <= a.right && y >= a.top && y <= a.bottom) return a.boxOffset;
    }
    return std::nullopt;
}

std::optional<Highlight> HighlightPlace(int ownSeat, int seat) {
    static constexpr Point kRows[5][5] = {
        {{584, 241}, {398, 281}, {45, 114}, {657, 114}, {194, 271}},
        {{545, 254}, {348, 305}, {156, 254}, {45, 114}, {657, 114}},
        {{657, 114}, {545, 254}, {348, 305}, {156, 254}, {45, 114}},
        {{45, 114}, {657, 114}, {545, 254}, {348, 305}, {156, 254}},
        {{156, 254}, {45, 114}, {657, 114}, {545, 254}, {348, 305}},
    };
    if (!ValidBox(seat) || !ValidSeat(ownSeat)) return std::nullopt;
    const int row = ownSeat <= 1 ? 0 : ownSeat - 1;
    // The place depends on both seats, the cell on the seat alone; seats 3 and 4 keep -1.
    Highlight h{kRows[row][seat - 1], -1};
    if (seat == 1) h.cell = 2;
    if (seat == 2) h.cell = 0;
    if (seat == 5) h.cell = 1;
    return h;
}

std::array<Pile, 5> ShoePiles(int shoeCards, int shoeBlink) {
    constexpr int kPerPile = kShoeSize / 5;  // 41
    std::array<Pile, 5> piles{};
    for (int i = 0; i < 5; ++i) {
        piles[i].at = i < 4 ? Point{639 + 19 * i, 30 - 7 * i} : Point{714, 2};
        piles[i].cell = shoeBlink;
    }
    if (shoeCards >= kShoeSize) {
        for (auto& p : piles) p.visible = true;
        return piles;
    }
    if (shoeCards <= 0) return piles;
    const int full = shoeCards / kPerPile, r = shoeCards % kPerPile;
    for (int i = 0; i < full && i < 5; ++i) piles[i].visible = true;
    // From 205 to 207 cards all five piles are full and a remainder is still left, so full < 5
    // keeps the index inside the array.
    if (r != 0 && full < 5) {
        Pile& p = piles[full];
        p.visible = true;
        // A partly used pile slides left and down: 100 cards leave 18 in pile 2, so (41 - 18) * 24
        // / 41 = 13 steps, of which 4 go down and 9 go left.
        const int steps = (kPerPile - r) * 24 / kPerPile;
        for (int k = 0; k < steps; ++k) {
            if (k % 3 == 2)
                p.at.y += 1;
            else
                p.at.x -= 1;
        }
    }
    return piles;
}

}  // namespace blackjack
