// Where each seat's sprites go: display positions by own seat, the 80 sprite
// places of a seat, and the places of the highlight, shoe and digits.
#pragma once

#include <array>
#include <optional>

#include "blackjack/Variant.h"

namespace blackjack {

// Sprite places of one seat.
namespace place {
constexpr int kName = 0;
constexpr int kMoneyAtJoin = 1;
constexpr int kMoneyNow = 2;
constexpr int kInsuranceText = 3;
constexpr int kInsuranceChips = 4;
constexpr int kHandBlock = 33;  // hand 2's places are hand 1's + 33
constexpr int kLabel = 14;
constexpr int kPayoutChips = 15;
constexpr int kPayoutText = 25;
constexpr int kBetChips = 26;
constexpr int kBetText = 36;
constexpr int kCards = 37;
constexpr int kCount = 80;
constexpr int Hand(int hand, int first) {
    return first + hand * kHandBlock;
}
}  // namespace place

constexpr int kDealerPosition = 5;
constexpr int kDealerPath = 6;
constexpr Point kDealerBank{350, -90};      // above the screen: the dealer's money
constexpr Point kDealerBankLate{380, -90};  // payout stacks of the second pass

// Display position 0-5 of a seat; a watcher sees the table as seat 1 does.
// -1 for a seat outside 0-5.
int DisplayPosition(int ownSeat, int seat);
// The path of a card dealt to a seat: 6 for the dealer, else position + 1.
int PathType(int ownSeat, int seat);
// Boxes at positions 0-4, in order.
std::array<int, 5> SeatsInDisplayOrder(int ownSeat);
// True for the seats before the own seat (placed after the seats behind it).
bool PlacedInSecondPass(int ownSeat, int seat);

// The places of a seat's 80 sprites; nothing for sprites the seat does not
// place (the dealer places only its name, money texts, label, first chips
// and hand 1 cards).
using SeatPlaces = std::array<std::optional<Point>, place::kCount>;
SeatPlaces PlaceSeat(const BlackjackVariant& v, int position, bool secondPass);

// The player's boxes: own seat + each offset, never above seat 5.
struct Boxes {
    std::array<int, 3> seats{};
    std::array<int, 3> offsets{};
    int count = 0;
};
Boxes PlayerBoxes(const BlackjackVariant& v, int ownSeat);
bool IsPlayerBox(const BlackjackVariant& v, int ownSeat, int seat);

// The bet area under the cursor: its box offset, or nothing.
std::optional<int> BetAreaAt(const BlackjackVariant& v, int x, int y);

// The pulsing highlight of a box: place, and the cell (-1 keeps the cell).
struct Highlight {
    Point at;
    int cell = -1;
};
std::optional<Highlight> HighlightPlace(int ownSeat, int seat);

// The shoe gauge: five piles, each at its place and then slid out of the row
// while it empties.
struct Pile {
    Point at;
    bool visible = false;
    int cell = 0;
};
std::array<Pile, 5> ShoePiles(int shoeCards, int shoeBlink);

}  // namespace blackjack
