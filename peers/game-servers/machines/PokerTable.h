// The video poker's server table: shuffles from a seed or deals a script,
// draws the unheld cards from its own hand, values the hand by the standard
// ranking (jacks or better) and pays pay x bet, keeps the credit itself and
// stakes the last win on a double-up.
//
// The pool grows by a twentieth of each bet (rounded down). A royal flush, or
// a scripted jackpot, also credits the pool that hand's deal reply showed;
// the pool then starts again at kPokerPoolStart.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "PokerMessages.h"
#include "PokerRules.h"

namespace machineserver {

constexpr int32_t kPokerPoolStart = 1000;

// The hand by the standard ranking: 1 straight flush ... 8 jacks or better,
// 0 none.
int StandardHand(const poker::Cards& cards);
bool RoyalFlush(const poker::Cards& cards);

struct ScriptedHand {
    std::vector<int> deck;  // the five dealt, then the replacements in order
    bool jackpot = false;
};

class PokerTable {
public:
    PokerTable(int32_t credit, uint32_t seed);

    void Script(ScriptedHand hand) { script_.push_back(std::move(hand)); }
    void ScriptDouble(int outcome) { doubles_.push_back(outcome); }
    // The next draw reply waits until Release (a late draw).
    void HoldDraws(bool on) { holdDraws_ = on; }
    std::vector<std::vector<uint8_t>> ReleaseHeld();

    std::vector<std::vector<uint8_t>> Handle(std::span<const uint8_t> msg);

    int32_t Credit() const { return credit_; }
    int32_t Pool() const { return pool_; }
    int32_t Stake() const { return stake_; }
    const poker::Cards& Hand() const { return hand_; }
    const std::vector<std::string>& Mismatches() const { return mismatches_; }

private:
    void Shuffle();
    int Next();
    void Mismatch(std::string text);

    std::mt19937 rng_;
    std::deque<ScriptedHand> script_;
    std::deque<int> doubles_;
    std::vector<int> deck_;
    size_t next_ = 0;
    bool scriptedJackpot_ = false;
    poker::Cards hand_{};
    int32_t credit_;
    int32_t pool_ = kPokerPoolStart;
    int32_t dealtPool_ = 0;
    int32_t bet_ = 0;
    int32_t stake_ = 0;
    bool holdDraws_ = false;
    std::vector<std::vector<uint8_t>> held_;
    std::vector<std::string> mismatches_;
};

}  // namespace machineserver
