/*
 * Turns card codes into points, hand totals, a round's result and a bet's gain, and deals codes
 * out of a shoe. The rule functions keep no state and build on one another: hand totals feed both
 * the third-card decision and the result, which in turn settles a bet. The shoe's state is a
 * vector with a read position, so dealt cards stay in the vector until it is refilled.
 */
#include "BaccaratRules.h"

#include <algorithm>
#include <numeric>

namespace baccarat {

int CardValue(int code) {
    return code >= 0 && code < 52 ? code % 13 + 1 : 0;
}

int CardPoints(int code) {
    const int v = CardValue(code);
    return v >= 10 ? 0 : v;
}

int HandPoints(const std::array<int, 3>& cards) {
    int points = 0;
    for (int c : cards) {
        if (c == kNoCard) break;
        points = (points + CardPoints(c)) % 10;
    }
    return points;
}

bool BankerDraws(int b, int playerThird) {
    if (playerThird == kNoCard) return b <= 5;
    const int t = CardPoints(playerThird);
    switch (b) {
        case 0:
        case 1:
        case 2:
            return true;
        case 3:
            return t != 8;
        case 4:
            return t >= 2 && t <= 7;
        case 5:
            return t >= 4 && t <= 7;
        case 6:
            return t == 6 || t == 7;
        default:
            return false;
    }
}

int ResultOf(const std::array<Hand, 2>& hands) {
    const int p = HandPoints(hands[0]);
    const int b = HandPoints(hands[1]);
    return p == b ? kTie : (p > b ? kPlayerWins : kBankerWins);
}

int AreaResult(int area, int bet, int result) {
    if (bet <= 0) return 0;
    switch (area) {
        case kTieArea:
            return result == kTie ? bet * 8 : -bet;
        case kPlayerArea:
            return result == kTie ? 0 : (result == kPlayerWins ? bet : -bet);
        case kBankerArea:
            // The 5 per cent is cut in whole units: 100 wins 95, 30 wins 29, and a bet below 20
            // loses nothing to it.
            return result == kTie ? 0 : (result == kBankerWins ? bet - bet / 20 : -bet);
        default:
            return 0;
    }
}

void Shoe::Shuffle() {
    cards_.resize(kShoeCards);
    for (int i = 0; i < kShoeCards; ++i) cards_[i] = i % 52;
    std::shuffle(cards_.begin(), cards_.end(), rng_);
    pos_ = 0;
    fixed_ = false;
}

void Shoe::Fix(std::vector<int> cards) {
    cards_ = std::move(cards);
    pos_ = 0;
    fixed_ = true;
}

int Shoe::Next() {
    // This also covers an empty fixed order, so the read below stays within the vector.
    if (pos_ >= cards_.size()) Shuffle();
    return cards_[pos_++];
}

bool Shoe::NewShoeIfLow() {
    // A fixed shoe plays to its last card.
    if (fixed_ ? Left() > 0 : Left() >= kCutCards) return false;
    Shuffle();
    return true;
}

}  // namespace baccarat
