/*
 * Runs one player's roulette rounds from login to payout. OnLogin opens betting from the idle or
 * gone phase. OnMessage then keeps live bets for display and one confirmed ledger for play, and
 * either the game's message or the timeout in Advance leads to Draw. Draw settles confirmed_,
 * updates money and history, and leaves the table in kResult until the game reports its
 * presentation over. The phase checks keep a round from being drawn twice.
 */
#include "RouletteTable.h"

#include <algorithm>

#include "RouletteRules.h"

namespace rouletteserver {

using namespace roulette;

// money_ reads the settings_ member, not the moved-from parameter, so settings_ must stay declared
// before it.
RouletteTable::RouletteTable(Settings settings, uint32_t seed)
    : settings_(std::move(settings)), dealer_(seed), money_(settings_.playerMoney) {
    phase_.Enter(kIdle, 0);
}

TableState RouletteTable::State() const {
    TableState s;
    s.insideLimit = settings_.insideLimit;
    s.minTotal = settings_.minTotal;
    s.maxTotal = settings_.maxTotal;
    s.roundNo = round_;
    s.tableNo = settings_.table;
    s.history = history_;
    s.historyCount = historyCount_;
    s.bettingMs = settings_.bettingMs;
    return s;
}

// Slot 0 stays 0. The bots' bets count only once Advance has revealed them, so earlier totals show
// the player alone.
std::vector<Message> RouletteTable::Totals() const {
    Ledger all{};
    for (size_t a = 1; a < kLedgerAreas; ++a) all[a] = live_[a] + (botsShown_ ? bots_[a] : 0);
    return {EncodeBets(kAllBets, all)};
}

std::vector<Message> RouletteTable::OnLogin(uint32_t now) {
    // A round under way: the late joiner waits for the next one.
    if (CurrentPhase() == kBetting || CurrentPhase() == kResult)
        return {EncodeTableState(kTableState, State())};
    // Bets and flags start afresh here, while money_, history_ and the log carry over from round
    // to round.
    ++round_;
    live_.fill(0);
    confirmed_.fill(0);
    bots_.fill(0);
    botsShown_ = confirmedSent_ = false;
    // Entries outside 1..kAreas or without a positive amount are dropped; several entries for one
    // area add up.
    for (auto [area, amount] : settings_.botBets)
        if (area >= 1 && area <= kAreas && amount > 0) bots_[area] += amount;
    phase_.Enter(kBetting, now);
    return {EncodeTableState(kBettingOpens, State())};
}

std::vector<Message> RouletteTable::Draw(uint32_t now) {
    int number = 0, style = 0;
    // TakeScripted removes the entry even when it does not hold two values; the number and style
    // then come from the seed.
    if (auto s = dealer_.TakeScripted(); s && s->size() == 2) {
        number = std::clamp((*s)[0], 0, 36);
        style = std::clamp((*s)[1], 0, 4);
    } else {
        // Number before style: swapping the two draws would change what a given seed produces.
        number = dealer_.Draw(1, 0, 36)[0];
        style = dealer_.Draw(1, 0, 4)[0];
    }
    std::vector<int> bets(confirmed_.begin(), confirmed_.end());
    // Stakes come off the money only here. With 10000, bets of 100 on area 6, 200 on 46 and 300 on
    // 47, number 5 returns 3600 and 400: 10000 - 600 + 4000 = 13400.
    auto settled = tableserver::Settle(
        0, bets, money_, [&](int area, int bet) { return AreaReturn(area, bet, number); });
    Result r;
    r.number = number;
    r.style = style;
    r.moneyAfter = settled.moneyAfter;
    // paid includes the stake and won does not: 100 that returns 3600 shows as 3500.
    for (size_t a = 1; a < kLedgerAreas; ++a)
        if (settled.paid[a] > 0) r.won[a] = settled.paid[a] - bets[a];
    money_ = settled.moneyAfter;
    // Newest first: the game shows the first HistoryCount entries.
    std::move_backward(history_.begin(), history_.end() - 1, history_.end());
    // The shift above freed the front slot and dropped the oldest number.
    history_.front() = number;
    historyCount_ = std::min(historyCount_ + 1, kHistorySize);
    log_.Add({round_, {number, style}, {settled}});
    phase_.Enter(kResult, now);
    return {EncodeResult(r)};
}

std::vector<Message> RouletteTable::OnMessage(std::span<const uint8_t> msg, uint32_t now) {
    std::vector<Message> out;
    const auto id = MessageIdOf(msg);
    // Login comes before the kGone check, so a game that reconnects can open a round again.
    if (id == kLogin) return OnLogin(now);
    if (!id || CurrentPhase() == kGone) return out;
    switch (*id) {
        // Ids mean different things by direction: received, this one carries live bets; sent, it
        // asks the game for the next round.
        case kNewRound:  // the game's live bets
            if (const auto b = DecodeBets(msg);
                b && CurrentPhase() == kBetting && !confirmedSent_) {
                live_ = *b;
                out = Totals();
            }
            break;
        case kWaitSync:  // the game's confirm: only these bets play
            if (const auto b = DecodeBets(msg);
                b && CurrentPhase() == kBetting && !confirmedSent_) {
                // Summed in long long, since many int amounts could overflow an int.
                long long total = 0;
                bool ok = (*b)[0] == 0;
                for (size_t a = 1; a < kLedgerAreas; ++a) {
                    // Areas 38 to 49 may take up to the whole table limit, the others only
                    // insideLimit: 1001 on area 6 fails by default, 600 on area 44 passes this
                    // check.
                    const int limit =
                        (a >= 38 && a <= 49) ? settings_.maxTotal : settings_.insideLimit;
                    ok = ok && (*b)[a] >= 0 && (*b)[a] <= limit;
                    total += (*b)[a];
                }
                ok = ok && total >= settings_.minTotal && total <= settings_.maxTotal &&
                     total <= money_;
                // A refused confirm gets no answer and changes nothing, so the game may confirm
                // again while betting lasts.
                if (!ok) break;
                confirmed_ = live_ = *b;
                // From here live and confirmed bets are frozen until the next round.
                confirmedSent_ = true;
                out.push_back(EncodeHeaderOnly(kBetsAccepted));
                auto t = Totals();
                out.insert(out.end(), t.begin(), t.end());
            }
            break;
        case kBettingOpens:  // the game's countdown ended
            if (CurrentPhase() == kBetting) out = Draw(now);
            break;
        case kBetsAccepted:  // the game's presentation ended
            if (CurrentPhase() == kResult) {
                phase_.Enter(kIdle, now);
                out.push_back(EncodeHeaderOnly(kNewRound));
            }
            break;
        default:
            break;
    }
    return out;
}

std::vector<Message> RouletteTable::Advance(uint32_t now) {
    std::vector<Message> out;
    if (CurrentPhase() != kBetting) return out;
    const uint32_t elapsed = phase_.Elapsed(now);
    // The bots appear once, and only inside the betting time; if no call falls in that window,
    // they stay hidden this round.
    if (!botsShown_ && elapsed >= settings_.botBetDelayMs &&
        elapsed < uint32_t(settings_.bettingMs)) {
        botsShown_ = true;
        out = Totals();
    }
    // With the defaults the table draws by itself at 20000 + 3000 = 23000 ms, using whatever was
    // confirmed, or no bets at all.
    if (elapsed >= uint32_t(settings_.bettingMs) + settings_.closeGraceMs) {
        auto d = Draw(now);
        out.insert(out.end(), d.begin(), d.end());
    }
    return out;
}

}  // namespace rouletteserver
