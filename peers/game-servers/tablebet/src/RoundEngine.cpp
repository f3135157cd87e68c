/*
 * Supplies the tables' shared round parts: scripted or seeded outcomes, the bots' planned bets and
 * lookup in the round log.
 */
#include "tableserver/RoundEngine.h"

namespace tableserver {

std::optional<std::vector<int>> Dealer::TakeScripted() {
    if (script_.empty()) return std::nullopt;
    auto out = std::move(script_.front());
    script_.pop_front();
    return out;
}

// Both bounds are included, and each value advances rng_, so the order of calls decides what a
// seed yields.
std::vector<int> Dealer::Draw(size_t n, int lo, int hi) {
    std::uniform_int_distribution<int> dist(lo, hi);
    std::vector<int> out(n);
    for (auto& v : out) v = dist(rng_);
    return out;
}

// The last plan entry is never removed, so it repeats in later rounds.
AreaBets TableSeat::NextBets() {
    if (plan.empty()) return {};
    AreaBets bets = plan.front();
    if (plan.size() > 1) plan.pop_front();
    return bets;
}

// The pointer refers into the log itself; null means no such round or seat.
const SeatRound* RoundLog::Find(int round, int seat) const {
    for (const auto& r : rounds_)
        if (r.round == round)
            for (const auto& s : r.seats)
                if (s.seat == seat) return &s;
    return nullptr;
}

}  // namespace tableserver
