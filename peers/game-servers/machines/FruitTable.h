// The fruit machine's server table: decides the lamp, the reels, the light,
// the win, the award and the pool from a seed or a script, keeps the
// player's credit itself and stakes the last win on a double-up.
//
// Pay table: the win is the bet on the target lamp's fruit times
// kFruitPay[fruit], times (light + 1) for fruits of a multiplier group (all
// but fruit 4). Three equal reels of symbol s add an award of 10 x s; three
// 8s award the whole pool instead, which then starts again at kPoolStart.
// Every play adds a tenth of its total bet (rounded down) to the pool.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "FruitMessages.h"
#include "FruitRules.h"

namespace machineserver {

constexpr std::array<int, fruit::kFruits> kFruitPay = {2, 5, 10, 15, 20, 25, 30, 40, 50};
constexpr int32_t kPoolStart = 500;

struct FruitOutcome {
    int target = 0;
    std::array<int, fruit::kReels> reels{1, 2, 3};
    int light = 0;
};

// The win and award of an outcome for these bets, and the pool afterwards.
struct FruitPayout {
    int32_t win = 0;
    int32_t award = 0;
    bool poolWon = false;
};
FruitPayout PayFruit(const FruitOutcome& o, const fruit::Bets& bets, int32_t pool);

class FruitTable {
public:
    FruitTable(int32_t credit, uint32_t seed);

    // Outcomes and double-up results taken in order before the seeded draw.
    void Script(FruitOutcome o) { script_.push_back(o); }
    void ScriptDouble(int outcome) { doubles_.push_back(outcome); }

    // One message of the game; the replies to send back.
    std::vector<std::vector<uint8_t>> Handle(std::span<const uint8_t> msg);

    int32_t Credit() const { return credit_; }
    int32_t Pool() const { return pool_; }
    int32_t Stake() const { return stake_; }
    bool Left() const { return left_; }
    // What the game claimed that the table did not agree with.
    const std::vector<std::string>& Mismatches() const { return mismatches_; }

private:
    FruitOutcome Draw();
    void Mismatch(std::string text);

    std::mt19937 rng_;
    std::deque<FruitOutcome> script_;
    std::deque<int> doubles_;
    int32_t credit_;
    int32_t pool_ = kPoolStart;
    int32_t stake_ = 0;  // the last win plus its award, or the last double-up's
    bool left_ = false;
    std::vector<std::string> mismatches_;
};

}  // namespace machineserver
