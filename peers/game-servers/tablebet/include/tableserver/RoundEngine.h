// What the three table game servers share: a clock the caller (or a test)
// sets, phases timed on it, outcomes from a seed or a script queue, seats
// with money (the player's and scripted bots'), and a log of every round.
// Plain C++: the servers turn messages into calls and calls into messages.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tableserver {

using Message = std::vector<uint8_t>;

// Milliseconds on a 32-bit tick; differences are unsigned.
class PhaseClock {
public:
    void Enter(int phase, uint32_t now) {
        phase_ = phase;
        since_ = now;
    }
    int Phase() const { return phase_; }
    uint32_t Elapsed(uint32_t now) const { return now - since_; }

private:
    int phase_ = 0;
    uint32_t since_ = 0;
};

// Due once per period, counted from Reset.
class Every {
public:
    explicit Every(uint32_t periodMs) : period_(periodMs) {}
    void Reset(uint32_t now) { last_ = now; }
    bool Due(uint32_t now) {
        if (now - last_ < period_) return false;
        last_ = now;
        return true;
    }

private:
    uint32_t period_;
    uint32_t last_ = 0;
};

// Outcomes: the scripted ones first, in order, then drawn from the seed.
class Dealer {
public:
    explicit Dealer(uint32_t seed) : rng_(seed) {}
    void Script(std::vector<int> outcome) { script_.push_back(std::move(outcome)); }
    bool Scripted() const { return !script_.empty(); }
    // The next scripted outcome, if any.
    std::optional<std::vector<int>> TakeScripted();
    // n values in [lo, hi], from the seed.
    std::vector<int> Draw(size_t n, int lo, int hi);
    std::mt19937& Rng() { return rng_; }

private:
    std::mt19937 rng_;
    std::deque<std::vector<int>> script_;
};

using AreaBets = std::vector<std::pair<int, int>>;  // area, amount

struct TableSeat {
    bool taken = false;
    bool bot = false;
    std::string name;  // Big5
    int startMoney = 0;
    int money = 0;
    // A bot's bets, one list per round; the last one repeats.
    std::deque<AreaBets> plan;
    AreaBets NextBets();
};

struct SeatRound {
    int seat = 0;
    std::vector<int> bets;  // per area, index = area
    std::vector<int> paid;  // what each area brought back (0 for a loss)
    int moneyBefore = 0;
    int moneyAfter = 0;
};

struct RoundRecord {
    int round = 0;
    std::vector<int> outcome;
    std::vector<SeatRound> seats;
};

class RoundLog {
public:
    void Add(RoundRecord r) { rounds_.push_back(std::move(r)); }
    const std::vector<RoundRecord>& Rounds() const { return rounds_; }
    const SeatRound* Find(int round, int seat) const;

private:
    std::vector<RoundRecord> rounds_;
};

// Settles one seat: stake off the money, each area's return back on.
// returnOf(area, bet) gives what a bet brings back (0 when it loses).
template <class ReturnOf>
SeatRound Settle(int seat, const std::vector<int>& bets, int moneyBefore, ReturnOf returnOf) {
    SeatRound r;
    r.seat = seat;
    r.bets = bets;
    r.paid.assign(bets.size(), 0);
    r.moneyBefore = moneyBefore;
    long long money = moneyBefore;
    for (size_t a = 0; a < bets.size(); ++a) {
        if (bets[a] <= 0) continue;
        money -= bets[a];
        r.paid[a] = returnOf(static_cast<int>(a), bets[a]);
        money += r.paid[a];
    }
    r.moneyAfter = static_cast<int>(money);
    return r;
}

}  // namespace tableserver
