/*
 * Plays sic bo rounds for one connected player and the bots seated by the constructor. OnConnect
 * prepares the player's seat, the join message opens betting, and OnMessage stores the player's
 * ledger in bets_ until a final bet or the timeout in Advance calls Throw. Throw settles the taken
 * seats and waits in kResult for the player's answer, which starts another round or ends the
 * visit. present_ gates both OnMessage and Advance, so after leaving nothing happens until the
 * next OnConnect.
 */
#include "SicboTable.h"

#include "tablebet/Tables.h"

namespace sicboserver {

using namespace sicbo;

// The mode is clamped first, so an out-of-range value takes the unit of the mode it is clamped to.
int MoneyUnitOf(int roomMode) {
    const int mode = tablebet::ClampRoomMode(roomMode);
    return (mode <= 2 || mode == 8) ? 1 : 100;
}

SicboTable::SicboTable(Settings settings, uint32_t seed)
    : settings_(std::move(settings)), dealer_(seed), keepAlive_(settings_.keepAliveMs) {
    // Stored clamped, because bet limits and payouts look it up later.
    settings_.roomMode = tablebet::ClampRoomMode(settings_.roomMode);
    for (const auto& b : settings_.bots) {
        // A bot outside the table or on the player's seat is skipped. If two bots name one seat,
        // the later one replaces the earlier.
        if (b.seat < 0 || b.seat >= kSeats || b.seat == settings_.playerSeat) continue;
        auto& s = seats_[b.seat];
        s.taken = s.bot = true;
        s.name = b.name;
        s.startMoney = s.money = b.money;
        s.plan.assign(b.plan.begin(), b.plan.end());
    }
    clock_.Enter(kWaiting, 0);
}

int SicboTable::Money(int seat) const {
    return seat >= 0 && seat < kSeats ? seats_[seat].money : 0;
}

// The player starts again with the configured money, while the bots' money, the round number and
// the log carry on. Nothing is sent, since the client's join opens the round.
std::vector<Message> SicboTable::OnConnect(uint32_t now) {
    auto& p = seats_[settings_.playerSeat];
    p.taken = true;
    p.bot = false;
    p.name = settings_.playerName;
    p.startMoney = p.money = settings_.playerMoney;
    present_ = true;
    joined_ = false;
    keepAlive_.Reset(now);
    clock_.Enter(kWaiting, now);
    return {};
}

void SicboTable::OnDisconnect() {
    present_ = false;
    clock_.Enter(kGone, 0);
}

std::vector<Message> SicboTable::ComeBack() {
    // Qualified because the member function of the same name hides the message type here.
    sicbo::ComeBack c;
    for (int s = 0; s < kSeats; ++s) c.money[s] = seats_[s].money;
    return {EncodeComeBack(c)};
}

// ledger[0] is the client's stated total and must equal the sum of the areas: 100 on one area with
// a total of 50 fails. Money is still undiminished during betting, so the sum is compared with the
// full amount.
bool SicboTable::ValidBets(const Ledger& ledger) const {
    long long sum = 0;
    for (int a = 1; a <= kAreas; ++a) {
        if (ledger[a] < 0 || ledger[a] > tablebet::SicboBetLimit(a, settings_.roomMode))
            return false;
        sum += ledger[a];
    }
    return sum == ledger[0] && sum <= tablebet::SicboBetLimit(0, settings_.roomMode) &&
           sum <= seats_[settings_.playerSeat].money;
}

std::vector<Message> SicboTable::StartRound(uint32_t now) {
    ++round_;
    for (auto& b : bets_) b.fill(0);
    // Lets Advance place the bots' bets once more in the new round.
    botsSent_ = false;
    clock_.Enter(kBetting, now);
    return {EncodeRoundStart(settings_.table, round_)};
}

std::vector<Message> SicboTable::Throw(uint32_t now) {
    Dice dice{};
    if (auto s = dealer_.TakeScripted(); s && s->size() == 3) {
        dice = {(*s)[0], (*s)[1], (*s)[2]};
    } else {
        const auto d = dealer_.Draw(3, 1, 6);
        dice = {d[0], d[1], d[2]};
    }
    const auto wins = ComputeWinAreas(dice);
    auto won = [&](int area) {
        for (int w : wins)
            if (w == area) return true;
        return false;
    };
    tableserver::RoundRecord record;
    record.round = round_;
    record.outcome = {dice[0], dice[1], dice[2]};
    for (int s = 0; s < kSeats; ++s) {
        if (!seats_[s].taken) continue;
        // areas[0] stays 0, because slot 0 of a ledger is its total and not a bet.
        std::vector<int> areas(kAreas + 1, 0);
        for (int a = 1; a <= kAreas; ++a) areas[a] = bets_[s][a];
        // The return includes the stake and a losing area returns 0. With dice 3, 5, 3, bets of
        // 100 on area 21 and 100 on 49 return 700: 10000 - 200 + 700 = 10500.
        auto settled = tableserver::Settle(s, areas, seats_[s].money, [&](int area, int bet) {
            return won(area) ? AreaReturn(area, bet, dice, settings_.roomMode) : 0;
        });
        seats_[s].money = settled.moneyAfter;
        record.seats.push_back(std::move(settled));
    }
    log_.Add(std::move(record));
    clock_.Enter(kResult, now);
    return {EncodeDice(dice)};
}

std::vector<Message> SicboTable::OnMessage(std::span<const uint8_t> msg, uint32_t now) {
    std::vector<Message> out;
    if (!present_) return out;
    const auto h = ReadHeader(msg);
    if (!h) return out;
    if (h->id == kBetsEarly || h->id == kBetsConfirm || h->id == kBetsFinal) {
        const auto bets = DecodeBets(msg);
        if (!bets || bets->seat != settings_.playerSeat) {
            ++refused_;
            return out;
        }
        // Bets outside betting are ignored without counting as refused; this also stops a second
        // final message from throwing again.
        if (CurrentPhase() != kBetting) return out;
        // Only bets the player can cover within the room's limits play.
        if (!ValidBets(bets->ledger)) {
            ++refused_;
            // A refused ledger also wipes bets accepted earlier in the round.
            bets_[settings_.playerSeat].fill(0);
        } else {
            // Each ledger replaces the one before it, so the client sends its full bets every
            // time.
            bets_[settings_.playerSeat] = bets->ledger;
        }
        // The dice are thrown even if the final ledger was just refused; the player then has no
        // stake.
        if (h->id == kBetsFinal) out = Throw(now);
        return out;
    }
    const auto m = DecodeSeatMessage(msg);
    if (!m || m->seat != settings_.playerSeat) {
        ++refused_;
        return out;
    }
    switch (h->id) {
        case kJoin: {
            // A repeated join during a round must not restart it and clear the bets.
            if (joined_ && CurrentPhase() != kWaiting) break;
            joined_ = true;
            for (int s = 0; s < kSeats; ++s) {
                if (!seats_[s].taken) continue;
                out.push_back(
                    EncodeSeatInfo({s, 1, seats_[s].name, seats_[s].startMoney, seats_[s].money}));
            }
            auto start = StartRound(now);
            out.insert(out.end(), start.begin(), start.end());
            break;
        }
        case kLinkCheck:
            out.push_back(EncodeKeepAlive());
            break;
        case kContinue:
            if (CurrentPhase() != kResult) break;
            // Any value but 1 means the player leaves.
            if (m->value == 1) {
                out = StartRound(now);
            } else {
                present_ = false;
                clock_.Enter(kGone, now);
            }
            break;
        default:
            break;  // 35001 polls and 35007 reports are only recorded
    }
    return out;
}

std::vector<Message> SicboTable::Advance(uint32_t now) {
    std::vector<Message> out;
    if (!present_) return out;
    if (keepAlive_.Due(now)) out.push_back(EncodeKeepAlive());
    const uint32_t elapsed = clock_.Elapsed(now);
    switch (CurrentPhase()) {
        case kBetting:
            if (!botsSent_ && elapsed >= settings_.botBetDelayMs) {
                // Set before the bets are built, so each seat's plan moves on at most once a
                // round.
                botsSent_ = true;
                for (int s = 0; s < kSeats; ++s) {
                    auto& seat = seats_[s];
                    if (!seat.bot) continue;
                    Ledger l{};
                    for (auto [area, amount] : seat.NextBets()) {
                        if (area < 1 || area > kAreas || amount <= 0) continue;
                        // The first bet beyond the seat's money ends its list. With 100, a bet of
                        // 30 fits, then 500 would make 530 and is dropped with all that follow.
                        if (l[0] + amount > seat.money) break;
                        l[area] += amount;
                        l[0] += amount;
                    }
                    bets_[s] = l;
                    // The message shows the money less the stakes, but seat.money itself changes
                    // only when Throw settles.
                    if (l[0] > 0) out.push_back(EncodeSeatBets({s, seat.money - l[0], l}));
                }
            }
            // Checked after the bots' bets, so a single late call still lets them play before the
            // dice fall.
            if (elapsed >= settings_.resultTimeoutMs) {
                auto t = Throw(now);
                out.insert(out.end(), t.begin(), t.end());
            }
            break;
        case kResult:
            // Counted from the throw, since Throw entered kResult and restarted the clock.
            if (elapsed >= settings_.answerTimeoutMs) {
                present_ = false;
                clock_.Enter(kGone, now);
            }
            break;
        default:
            break;
    }
    return out;
}

}  // namespace sicboserver
