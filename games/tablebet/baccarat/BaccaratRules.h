// Baccarat's rules, shared by the game and its server: card values, hand
// points, the third-card rule, the result of a round and what each bet area
// brings. Hand 0 is the player's (dealt first), hand 1 the banker's.
// Areas: 0 the tie (capped on its own), 1 the player, 2 the banker.
// Result index: 0 a tie, 1 the player's hand won, 2 the banker's.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace baccarat {

constexpr int kNoCard = -1;
constexpr int kCardBack = 52;
constexpr int kDecks = 8;
constexpr int kShoeCards = 52 * kDecks;
// The shoe is shuffled anew when fewer cards than this are left.
constexpr int kCutCards = 16;

enum Area { kTieArea = 0, kPlayerArea = 1, kBankerArea = 2 };
enum Result { kTie = 0, kPlayerWins = 1, kBankerWins = 2 };

// Code 0-51: value code mod 13 + 1 (1-13); 10 and above count nothing.
int CardValue(int code);
int CardPoints(int code);
// Points of a hand's cards (kNoCard ends the hand), mod 10.
int HandPoints(const std::array<int, 3>& cards);

using Hand = std::array<int, 3>;  // card codes, kNoCard for none
struct Deal {
    std::array<Hand, 2> hands{{{kNoCard, kNoCard, kNoCard}, {kNoCard, kNoCard, kNoCard}}};
    int result = kTie;
};

// Draws in order hand 0, hand 1, hand 0, hand 1, then the third cards by
// the rule; next() gives the next card code of the shoe.
template <class Next>
Deal DealRound(Next next);
// The banker's third card given his two-card points and the player's third
// card (kNoCard when the player stood).
bool BankerDraws(int bankerPoints, int playerThird);
int ResultOf(const std::array<Hand, 2>& hands);

// What a bet on the area yields: the win (> 0), 0 for a push, -bet for a loss.
// The tie pays 8 to 1; player 1 to 1; banker 1 to 1 less 5 per cent.
int AreaResult(int area, int bet, int result);

// Eight decks; cards leave from the front.
class Shoe {
public:
    explicit Shoe(uint32_t seed) : rng_(seed) { Shuffle(); }
    // A fixed order (tests); once used up the shoe is shuffled from the seed.
    void Fix(std::vector<int> cards);
    int Next();
    int Left() const { return static_cast<int>(cards_.size() - pos_); }
    int Total() const { return static_cast<int>(cards_.size()); }
    // Shuffled anew below the cut card; true when it was.
    bool NewShoeIfLow();
    void Shuffle();

private:
    std::mt19937 rng_;
    std::vector<int> cards_;
    size_t pos_ = 0;
    bool fixed_ = false;
};

template <class Next>
Deal DealRound(Next next) {
    Deal d;
    d.hands[0][0] = next();
    d.hands[1][0] = next();
    d.hands[0][1] = next();
    d.hands[1][1] = next();
    const int p = HandPoints(d.hands[0]);
    const int b = HandPoints(d.hands[1]);
    if (p < 8 && b < 8) {
        int playerThird = kNoCard;
        if (p <= 5) d.hands[0][2] = playerThird = next();
        if (BankerDraws(b, playerThird)) d.hands[1][2] = next();
    }
    d.result = ResultOf(d.hands);
    return d;
}

}  // namespace baccarat
