// Game006's rules: the hand the program suggests and shows, the pay table,
// the turn of the cards and the double-up card.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "PokerMessages.h"

namespace poker {

constexpr int Rank(int card) {
    return card % 13;
}  // 0 ace, 1-8 two to nine, 9 ten, 10-12 jack to king
constexpr int Suit(int card) {
    return card / 13;
}

// Hands 1 to 8: straight flush, four of a kind, full house, flush, straight,
// three of a kind, two pairs, jacks or better; 0 none.
constexpr int kHands = 8;
constexpr std::array<int, kHands> kPayTable = {100, 40, 10, 7, 5, 3, 2, 1};
constexpr int kPayRowTop = 136, kPayRowStep = 19;
constexpr int PayRowY(int row) {
    return kPayRowTop + kPayRowStep * row;
}
constexpr int BarY(int row) {
    return PayRowY(row) - 5;
}

// The amounts of hands 1 to 8 at a bet (a bet of 0 shows the rates).
std::array<int, kHands> PayAmounts(int bet);

struct Evaluation {
    int hand = 0;                         // 0 none, else 1 to 8
    std::array<int, kHandCards> holds{};  // suggested holds, or the winning cards
    int Row() const { return hand - 1; }
};
// The program's own reading of five cards in deal order.
Evaluation EvaluateHand(const Cards& cards);

// The turn of a card: cells 57 ... 52 ... 57, then the card itself.
constexpr std::array<int, 10> kTurnSequence = {57, 55, 54, 53, 52, 52, 53, 54, 55, 57};
constexpr int kBackCell = 52;

// A jackpot is counted into the win 13 a frame. Returns what moved.
int JackpotStep(int& pool, int& win);

// The double-up card: drawn from the mixer's word 0 so that it agrees with
// the choice (0 small, 1 large) exactly when the server says won, and is none
// of the cards on the table. After 64 draws the first fitting card in order
// is taken.
constexpr int kDoubleUpDraws = 64;
int DoubleUpCard(const std::function<uint32_t()>& mixWord0, bool won, int choice,
                 std::span<const int> shown);
// Whether a card may stand for this outcome and choice.
bool FitsDoubleUp(int card, bool won, int choice);

}  // namespace poker
