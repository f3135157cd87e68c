/*
 * Turns card bytes into picture numbers, totals, labels and results. HandTotals walks a hand once
 * and keeps two sums, hard with aces as 1 and soft with one ace as 11 where it fits. HandValue and
 * HandLabel then pick between the sums by the same tests, so a change to one belongs in the other.
 */
#include "blackjack/Cards.h"

#include <cstdio>

namespace blackjack {

// Bits 4 and 5 pick a run of 13 pictures: suit 2 with rank 5 gives 2 * 13 + 5 = 31, or 91 when the
// byte lies in 0x40-0x7F. A byte that matches none of the tests repeats the previous picture.
int CardPicture(uint8_t card, int previous, bool blinkBack) {
    if (card == kCardBack) return blinkBack ? kPictureBlinkBack : kPictureBack;
    if (card < 0x40) return ((card >> 4) & 3) * 13 + Rank(card);
    if (card < 0x80) return ((card >> 4) & 3) * 13 + Rank(card) + 60;
    if (card == kNoCard) return kPictureEmpty;
    if (card < 0xC0) return kPictureFaceDown;
    return previous;
}

std::array<int, kHandCards> HandPictures(const Hand& hand, bool blinkBack) {
    std::array<int, kHandCards> out{};
    int previous = 0;
    for (int i = 0; i < kHandCards; ++i)
        previous = out[i] = CardPicture(hand[i], previous, blinkBack);
    return out;
}

Totals HandTotals(std::span<const uint8_t> hand) {
    Totals t;
    for (size_t i = 0; i < hand.size() && i < kHandCards; ++i) {
        if (i > 0 && hand[i] == kNoCard) break;
        const int n = Rank(hand[i]);
        if (n >= 10) {
            t.hard += 10, t.soft += 10;
        } else if (n == 1 && t.soft <= 10) {
            // An ace adds 11 to soft only while soft is at most 10, so a second ace adds 1: ace,
            // ace, 9 gives 11 hard and 21 soft.
            t.hard += 1, t.soft += 11;
        } else {
            t.hard += n, t.soft += n;
        }
    }
    return t;
}

int HandValue(std::span<const uint8_t> hand) {
    const Totals t = HandTotals(hand);
    if (t.hard == 0) return 0;
    if (t.soft == 21) return 21;
    if (t.hard == t.soft || t.soft > 21) return t.hard;
    return t.soft;
}

std::optional<std::string> HandLabel(std::span<const uint8_t> hand) {
    const Totals t = HandTotals(hand);
    if (t.hard == 0) return std::nullopt;
    char buf[24];
    if (t.soft == 21)
        std::snprintf(buf, sizeof buf, "%d", 21);
    else if (t.hard == t.soft || t.soft > 21)
        std::snprintf(buf, sizeof buf, "%d", t.hard);
    else
        std::snprintf(buf, sizeof buf, "%d/%d", t.hard, t.soft);
    return std::string(buf);
}

bool TwoCardNatural(std::span<const uint8_t> hand) {
    if (hand.size() < 2) return false;
    const int a = Rank(hand[0]), b = Rank(hand[1]);
    return (a == 1 && b >= 10) || (b == 1 && a >= 10);
}

std::array<uint8_t, kShoeSize> FreshShoe() {
    std::array<uint8_t, kShoeSize> shoe{};
    size_t i = 0;
    for (int deck = 0; deck < 4; ++deck)
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) shoe[i++] = uint8_t(suit << 4 | rank);
    return shoe;
}

Outcome SettleOutcome(int dealer, int hand) {
    // Tested before the dealer's total, so a hand over 21 stays None even when the dealer is over
    // 21 too.
    if (hand > 21) return Outcome::None;
    if (dealer > 21 || hand > dealer) return Outcome::Win;
    if (hand == dealer) return Outcome::Push;
    return Outcome::Loss;
}

}  // namespace blackjack
