// The roulette table of the test server: opens betting with the table
// state, keeps the player's live bets, shows every player's per-area totals,
// takes the confirmed bets, and at the end of betting draws the number and
// landing style (scripted or from the seed) and pays only the confirmed
// bets. Pure: messages in, messages out, time from the caller.
#pragma once

#include <span>
#include <vector>

#include "RouletteMessages.h"
#include "tableserver/RoundEngine.h"

namespace rouletteserver {

using roulette::Ledger;
using tableserver::Message;

struct Settings {
    int table = 1;
    int insideLimit = 1000;
    int minTotal = 10;
    int maxTotal = 10000;
    int bettingMs = 20000;
    int playerMoney = 100000;
    // The other players' bets of every round, shown through 35009/35010.
    tableserver::AreaBets botBets = {{45, 500}, {2, 100}};
    uint32_t botBetDelayMs = 3000;
    uint32_t closeGraceMs = 3000;  // after the betting time, without the game's 35003
};

class RouletteTable {
public:
    enum Phase { kIdle, kBetting, kResult, kGone };

    RouletteTable(Settings settings, uint32_t seed);

    // The game logged in (at the start and again for each new round).
    std::vector<Message> OnLogin(uint32_t now);
    // The game speaks first: its login message (35000) comes to OnMessage.
    std::vector<Message> OnConnect(uint32_t) { return {}; }
    std::vector<Message> OnMessage(std::span<const uint8_t> msg, uint32_t now);
    std::vector<Message> Advance(uint32_t now);
    void OnDisconnect() { phase_.Enter(kGone, 0); }

    void Script(int number, int style) { dealer_.Script({number, style}); }
    std::vector<Message> ServerMessage(int code, int value) {
        return {roulette::EncodeServerMessage({code, value})};
    }

    Phase CurrentPhase() const { return static_cast<Phase>(phase_.Phase()); }
    int Money() const { return money_; }
    int Round() const { return round_; }
    const tableserver::RoundLog& Log() const { return log_; }

private:
    roulette::TableState State() const;
    std::vector<Message> Totals() const;
    std::vector<Message> Draw(uint32_t now);

    Settings settings_;
    tableserver::Dealer dealer_;
    tableserver::PhaseClock phase_;
    Ledger live_{}, confirmed_{}, bots_{};
    bool botsShown_ = false;
    bool confirmedSent_ = false;
    int money_ = 0;
    int round_ = 0;
    std::array<int32_t, roulette::kHistorySize> history_{};
    int historyCount_ = 0;
    tableserver::RoundLog log_;
};

}  // namespace rouletteserver
