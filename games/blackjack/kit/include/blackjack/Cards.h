// Card bytes, their pictures in the card sheet, and hand totals.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace blackjack {

constexpr uint8_t kCardBack = 0x00;
constexpr uint8_t kNoCard = 0x80;
constexpr int kHandCards = 10;
using Hand = std::array<uint8_t, kHandCards>;

constexpr Hand EmptyHand() {
    Hand h{};
    h.fill(0x80);
    return h;
}

constexpr int kPictureBack = 0;
constexpr int kPictureBlinkBack = 53;
constexpr int kPictureFaceDown = 53;
constexpr int kPictureEmpty = 128;

inline constexpr int Rank(uint8_t card) {
    return card & 0x0F;
}

// Picture number of one card byte; `previous` is the picture of the card
// before it in the hand (0 for the first place), which an undefined byte
// repeats. `blinkBack`: a back shows the second back picture.
int CardPicture(uint8_t card, int previous = 0, bool blinkBack = false);

// The ten pictures of a hand.
std::array<int, kHandCards> HandPictures(const Hand& hand, bool blinkBack = false);

struct Totals {
    int hard = 0;
    int soft = 0;
};
// The hard and soft totals over the hand's places, up to the first empty
// place after the first; the soft total counts one ace as eleven while that
// keeps it at ten or below when the ace comes.
Totals HandTotals(std::span<const uint8_t> hand);

// The best total; 0 for an empty hand.
int HandValue(std::span<const uint8_t> hand);

// The total label, nothing when nothing counted: "21", "16" or "7/17".
std::optional<std::string> HandLabel(std::span<const uint8_t> hand);

// An ace and a card of rank ten or more as the first two cards.
bool TwoCardNatural(std::span<const uint8_t> hand);

// How a hand stands against the dealer at settlement, for the chips to move:
// a win (not over 21, above the dealer or the dealer over), a push (equal, not
// over), a loss (both at most 21, below the dealer), else nothing to move (a
// hand over 21 lost its bet when it went over).
enum class Outcome { None, Win, Push, Loss };
Outcome SettleOutcome(int dealerTotal, int handTotal);

// 4 x 52 cards, suit << 4 | rank.
constexpr int kShoeSize = 208;
std::array<uint8_t, kShoeSize> FreshShoe();

}  // namespace blackjack
