/*
 * Runs a baccarat table for one player and planned bots as a set of phases. A login starts a
 * round, chips are taken while kBetting lasts, and Deal draws the cards, settles the bets and
 * enters kDealt until the player goes on. OnMessage moves the table by what the player sends and
 * Advance by the time passed, so a round is dealt even when the player stays silent. roundStart_
 * holds each seat's money from the start of the round; bets are checked and settled against it,
 * and the seat's money stays as it was while betting.
 */
#include "BaccaratTable.h"

#include <algorithm>

#include "tablebet/Tables.h"

namespace baccaratserver {

using namespace baccarat;

BaccaratTable::BaccaratTable(Settings settings, uint32_t seed)
    : settings_(std::move(settings)), shoe_(seed) {
    settings_.roomMode = tablebet::ClampRoomMode(settings_.roomMode);
    for (const auto& b : settings_.bots) {
        // A bot outside the table or on the player's seat is left out.
        if (b.seat < 0 || b.seat >= kSeats || b.seat == settings_.playerSeat) continue;
        auto& s = seats_[b.seat];
        s.taken = s.bot = true;
        s.name = b.name;
        s.startMoney = s.money = b.money;
        plans_[b.seat] = b.plan;
    }
    clock_.Enter(kIdle, 0);
}

int BaccaratTable::Money(int seat) const {
    return seat >= 0 && seat < kSeats ? seats_[seat].money : 0;
}

std::vector<Message> BaccaratTable::OnConnect(uint32_t) {
    auto& p = seats_[settings_.playerSeat];
    p.taken = true;
    p.bot = false;
    p.name = settings_.playerName;
    // Each connection starts with the configured money, whatever the last visit left.
    p.startMoney = p.money = settings_.playerMoney;
    // Set here as well as in StartRound, because a player who joins during a round is sent State
    // before any new round starts.
    roundStart_[settings_.playerSeat] = p.money;
    bets_[settings_.playerSeat].fill(0);
    lastBets_[settings_.playerSeat].fill(0);
    present_ = true;
    // A round under way goes on; the player waits for its end.
    waiting_ = CurrentPhase() == kBetting || CurrentPhase() == kDealt;
    if (!waiting_) clock_.Enter(kIdle, 0);
    return {};
}

void BaccaratTable::OnDisconnect() {
    present_ = false;
    seats_[settings_.playerSeat].taken = false;
    bets_[settings_.playerSeat].fill(0);
    // In this phase Advance does nothing, and the next connection finds no round to wait for.
    clock_.Enter(kGone, 0);
}

std::vector<Message> BaccaratTable::Joins() const {
    std::vector<Message> out;
    // The others first, the player's own seat last.
    for (int s = 0; s < kSeats; ++s)
        if (seats_[s].taken && s != settings_.playerSeat)
            out.push_back(EncodeSeatJoin({s, seats_[s].name, seats_[s].money, 0}));
    const auto& p = seats_[settings_.playerSeat];
    out.push_back(EncodeSeatJoin({settings_.playerSeat, p.name, p.money, 0}));
    return out;
}

void BaccaratTable::History(std::array<int8_t, kHistorySize>& out, int32_t& count) const {
    out.fill(0);
    // The count tells how many entries are real, as the rest are zero. Deal keeps history_ within
    // kHistorySize, which the copy below relies on.
    count = static_cast<int32_t>(history_.size());
    std::copy(history_.begin(), history_.end(), out.begin());
}

RoundState BaccaratTable::State() const {
    RoundState m;
    m.table = settings_.table;
    m.round = round_;
    for (int s = 0; s < kSeats; ++s) {
        if (!seats_[s].taken) continue;
        m.entryMoney[s] = seats_[s].startMoney;
        // The client takes the bets off the money itself.
        m.money[s] = roundStart_[s];
        for (int a = 0; a < kAreas; ++a) m.bets[s][a] = bets_[s][a];
    }
    History(m.history, m.historyCount);
    m.shoeTotal = shoe_.Total();
    m.shoeLeft = shoe_.Left();
    m.cardBack = settings_.cardBack;
    m.minBet = settings_.minBet;
    m.maxTotal = settings_.maxTotal;
    m.area0Cap = settings_.area0Cap;
    return m;
}

std::vector<Message> BaccaratTable::StartRound(uint32_t now) {
    ++round_;
    // The history covers one shoe, so a new shoe starts it afresh.
    if (shoe_.NewShoeIfLow()) history_.clear();
    for (auto& b : bets_) b.fill(0);
    botsSent_ = false;
    BettingOpen m;
    m.table = settings_.table;
    m.minBet = settings_.minBet;
    m.maxTotal = settings_.maxTotal;
    m.area0Cap = settings_.area0Cap;
    m.round = round_;
    m.bettingMs = settings_.bettingMs;
    for (int s = 0; s < kSeats; ++s) {
        // Taken before the first chip; the limits, the bots' messages and the settlement all count
        // from this value.
        roundStart_[s] = seats_[s].money;
        if (seats_[s].taken) m.money[s] = seats_[s].money;
    }
    History(m.history, m.historyCount);
    m.shoeTotal = shoe_.Total();
    m.shoeLeft = shoe_.Left();
    m.cardBack = settings_.cardBack;
    clock_.Enter(kBetting, now);
    return {EncodeBettingOpen(m)};
}

bool BaccaratTable::PlayerBets() const {
    // A player who joined during a round cannot bet until it is over.
    return present_ && !waiting_ && CurrentPhase() == kBetting && InRound(settings_.playerSeat);
}

// One chip's change of an area, within the round's limits and money.
bool BaccaratTable::TakeChip(int seat, int area, int newBet) {
    auto& b = bets_[seat];
    const int old = b[area];
    const int total = b[0] + b[1] + b[2];
    // newBet is the area's new total, not the amount added, so a chip can only raise it. Taking
    // chips back goes through the clear messages.
    if (newBet <= old) return false;
    if (area == kTieArea && newBet > settings_.area0Cap) return false;
    // The minimum holds for the first chip of the round only: with a minimum of 100, a first bet
    // of 50 is refused, but 50 on another area after that is taken.
    if (total == 0 && newBet < settings_.minBet) return false;
    // Bets of 100, 50 and 0 with the first raised to 300 give 150 - 100 + 300 = 350. The wider
    // type keeps a huge newBet from overflowing.
    const long long after = static_cast<long long>(total) - old + newBet;
    if (after > settings_.maxTotal || after > roundStart_[seat]) return false;
    b[area] = newBet;
    return true;
}

std::vector<Message> BaccaratTable::BotsBet() {
    std::vector<Message> out;
    // Advance and Deal both test this flag, so the bots bet once a round whichever comes first.
    botsSent_ = true;
    for (int s = 0; s < kSeats; ++s) {
        if (!seats_[s].bot || !InRound(s) || plans_[s].empty()) continue;
        const BotRound steps = plans_[s].front();
        // Each round uses up one plan, but the last one stays and is repeated from then on.
        if (plans_[s].size() > 1) plans_[s].erase(plans_[s].begin());
        auto& b = bets_[s];
        for (const auto& st : steps) {
            const auto sum = [&] { return b[0] + b[1] + b[2]; };
            switch (st.kind) {
                case BotStep::kChip:
                    if (st.area < 0 || st.area >= kAreas) break;
                    // A plan names the amount to add, while TakeChip wants the new total. A chip
                    // over the limits is skipped without a message.
                    if (TakeChip(s, st.area, b[st.area] + st.amount))
                        out.push_back(
                            EncodeSeatChip({s, st.area, b[st.area], roundStart_[s] - sum()}));
                    break;
                case BotStep::kClear:
                    b.fill(0);
                    out.push_back(EncodeSeat(kSeatCleared, s));
                    break;
                case BotStep::kBack:
                    if (st.area < 0 || st.area >= kAreas) break;
                    b[st.area] = 0;
                    out.push_back(EncodeSeatAreaBack({s, st.area, 0, 0}));
                    break;
                case BotStep::kRebet: {
                    const auto& last = lastBets_[s];
                    // Last round's bets are repeated only on empty areas and only when the money
                    // at the start of the round covers them all.
                    if (sum() != 0 || last[0] + last[1] + last[2] > roundStart_[s]) break;
                    b = last;
                    out.push_back(EncodeSeatRebet({s, {b[0], b[1], b[2]}}));
                    break;
                }
            }
        }
        // Sent even when none of the steps was taken, so the game sees the bot as done.
        out.push_back(EncodeSeat(kSeatReady, s));
    }
    return out;
}

std::vector<Message> BaccaratTable::Deal(uint32_t now) {
    std::vector<Message> out;
    // The player can end the countdown before the bots' delay has passed; they bet now, and their
    // messages go out ahead of the cards.
    if (!botsSent_) out = BotsBet();
    const baccarat::Deal d = DealRound([&] { return shoe_.Next(); });
    history_.push_back(static_cast<int8_t>(d.result));
    // Drops the oldest result, since the messages have room for kHistorySize of them.
    if (history_.size() > kHistorySize) history_.erase(history_.begin());

    Cards c;
    c.hands = d.hands;
    c.result = d.result;
    c.timeMs = 10000;
    tableserver::RoundRecord record;
    record.round = round_;
    for (const auto& h : d.hands) record.outcome.insert(record.outcome.end(), h.begin(), h.end());
    record.outcome.push_back(d.result);
    long long othersNet = 0;
    for (int s = 0; s < kSeats; ++s) {
        if (!InRound(s)) continue;
        std::vector<int> bets(bets_[s].begin(), bets_[s].end());
        // Gives what an area hands back, stake included: a result of 200 on a bet of 200 returns
        // 400, and a result of -200 returns nothing.
        auto settled = tableserver::Settle(s, bets, roundStart_[s], [&](int area, int bet) {
            return bet + AreaResult(area, bet, d.result);
        });
        for (int a = 0; a < kAreas; ++a) {
            c.results[s][a] = AreaResult(a, bets_[s][a], d.result);
            // A result of 0 is no loss, so a stake that is merely returned still counts in the
            // payout.
            if (c.results[s][a] >= 0 && bets_[s][a] > 0) c.payout[s] += settled.paid[a];
        }
        seats_[s].money = settled.moneyAfter;
        othersNet += settled.moneyAfter - settled.moneyBefore;
        record.seats.push_back(std::move(settled));
    }
    // With a player as banker, seat 0 takes the opposite of what the others won or lost together:
    // if they gain 500 in all, seat 0 goes down by 500.
    if (settings_.playerBanker && seats_[0].taken) {
        const int net = static_cast<int>(-othersNet);
        c.results[0] = {net, 0, 0};
        seats_[0].money = roundStart_[0] + net;
        record.seats.push_back({0, {0, 0, 0}, {0, 0, 0}, roundStart_[0], seats_[0].money});
    }
    for (int s = 0; s < kSeats; ++s) {
        if (seats_[s].taken) c.money[s] = seats_[s].money;
        // A round without bets keeps the older ones, so a rebet still works after sitting one out.
        if (InRound(s) && bets_[s] != std::array<int, kAreas>{}) lastBets_[s] = bets_[s];
    }
    lastCards_ = c;
    log_.Add(std::move(record));
    clock_.Enter(kDealt, now);
    out.push_back(EncodeCards(c));
    return out;
}

std::vector<Message> BaccaratTable::OnMessage(std::span<const uint8_t> msg, uint32_t now) {
    std::vector<Message> out;
    // After the player has left, messages are dropped without counting as refused.
    if (!present_) return out;
    const auto h = ReadHeader(msg);
    if (!h) {
        ++refused_;
        return out;
    }
    const int me = settings_.playerSeat;
    auto& mine = bets_[me];
    switch (h->id) {
        case kLogin: {
            if (!DecodeLogin(msg)) {
                ++refused_;
                break;
            }
            // The seats go out before the state or the opening of a round, which refer to them by
            // number.
            out = Joins();
            if (CurrentPhase() == kBetting || CurrentPhase() == kDealt) {
                // A player who joined during the round gets a picture of it. One already playing
                // in it gets only the seats, and no second round is started.
                if (waiting_) out.push_back(EncodeRoundState(State()));
            } else {
                auto start = StartRound(now);
                out.insert(out.end(), start.begin(), start.end());
            }
            break;
        }
        case kPlaceChip: {
            const auto m = DecodePlaceChip(msg);
            // TakeChip comes last because it changes the bet, so it runs only once seat and phase
            // are accepted. A refusal is counted but not answered.
            if (!m || m->seat != me || !PlayerBets() || !TakeChip(me, m->area, m->bet)) ++refused_;
            break;
        }
        case kClearAll:
            if (PlayerBets()) mine.fill(0);
            break;
        case kClearArea: {
            const auto m = DecodeClearArea(msg);
            if (!m || m->seat != me || !PlayerBets()) {
                ++refused_;
                break;
            }
            mine[m->area] = 0;
            break;
        }
        case kRebet: {
            const auto& last = lastBets_[me];
            // The last bets whole, on an empty table, when the money covers them.
            if (!PlayerBets() || mine != std::array<int, kAreas>{} ||
                static_cast<long long>(last[0]) + last[1] + last[2] > roundStart_[me]) {
                ++refused_;
                break;
            }
            mine = last;
            break;
        }
        case kCountdownEnd:
        case kReady:
            // Either message deals. Whichever comes second finds kDealt and does nothing, and a
            // waiting player cannot cut short a round of the others.
            if (CurrentPhase() == kBetting && !waiting_) out = Deal(now);
            break;
        case kGoOn:
            if (CurrentPhase() != kDealt) break;
            // The wait ends with the round. No new round starts here; the table goes idle and the
            // next login message opens one.
            waiting_ = false;
            clock_.Enter(kIdle, now);
            out.push_back(EncodeBare(kRejoin, settings_.table));
            break;
        case kLeave:
            present_ = false;
            seats_[me].taken = false;
            clock_.Enter(kGone, now);
            break;
        case kStillHere:
            break;
        default:
            ++refused_;
            break;
    }
    return out;
}

std::vector<Message> BaccaratTable::Advance(uint32_t now) {
    std::vector<Message> out;
    const uint32_t elapsed = clock_.Elapsed(now);
    switch (CurrentPhase()) {
        case kBetting:
            if (!botsSent_ && elapsed >= settings_.botBetDelayMs) out = BotsBet();
            // The grace time lets the game's own countdown message come first: 15000 ms of betting
            // and 3000 ms of grace would force the deal at 18000 ms.
            if (elapsed >= static_cast<uint32_t>(settings_.bettingMs) + settings_.dealGraceMs) {
                auto d = Deal(now);
                out.insert(out.end(), d.begin(), d.end());
            }
            break;
        case kDealt:
            // A player who does not go on in time is treated as gone, which frees the seat.
            if (present_ && elapsed >= settings_.answerTimeoutMs) OnDisconnect();
            break;
        default:
            break;
    }
    // Nothing is returned without a player, even when this very call has timed the player out.
    return present_ ? out : std::vector<Message>{};
}

}  // namespace baccaratserver
