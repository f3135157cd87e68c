// The baccarat table of the test server: seats the player and scripted bots,
// opens a round with its limits, takes the player's chips, deals from an
// eight-deck shoe (seeded, or fixed in tests) by the third-card rule and
// settles every seat: each area's result is its win (> 0), 0 for a push or
// -bet, and a seat's money is its round-start money plus its results. Pure:
// messages in, messages out, time from the caller.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "BaccaratMessages.h"
#include "tableserver/RoundEngine.h"

namespace baccaratserver {

using baccarat::Message;

// What a bot does in one round, in order; after it the bot is ready.
struct BotStep {
    enum Kind { kChip, kClear, kBack, kRebet } kind = kChip;
    int area = 0;
    int amount = 0;
};
using BotRound = std::vector<BotStep>;

struct BotSeat {
    int seat = 1;
    std::string name;  // Big5
    int money = 0;
    std::vector<BotRound> plan;  // per round; the last repeats
};

struct Settings {
    int table = 1;
    int roomMode = 0;
    // A player-banker room: seat 0 banks, never bets, and takes what the
    // others lose (its net stands in its area 0 result).
    bool playerBanker = false;
    int playerSeat = 1;
    std::string playerName = "player";
    int playerMoney = 10000;
    std::vector<BotSeat> bots;
    int minBet = 100;
    int maxTotal = 10000;
    int area0Cap = 1000;
    int bettingMs = 15000;
    uint32_t botBetDelayMs = 2000;
    uint32_t dealGraceMs = 3000;        // after the betting time with no 35002
    uint32_t answerTimeoutMs = 120000;  // no 35007 after the cards: the player is gone
    int cardBack = 0;
};

class BaccaratTable {
public:
    enum Phase { kIdle, kBetting, kDealt, kGone };

    BaccaratTable(Settings settings, uint32_t seed);

    // A client connected; its login (35000) follows.
    std::vector<Message> OnConnect(uint32_t now);
    std::vector<Message> OnMessage(std::span<const uint8_t> msg, uint32_t now);
    std::vector<Message> Advance(uint32_t now);
    void OnDisconnect();

    // Tests: the cards to come, in dealing order.
    void FixShoe(std::vector<int> cards) { shoe_.Fix(std::move(cards)); }
    // A round opened before the player comes (he joins it late).
    std::vector<Message> OpenRound(uint32_t now) { return StartRound(now); }
    // A scripted server notice (codes 0-6).
    std::vector<Message> Notice(int code, int a = 0, int b = 0) {
        return {baccarat::EncodeNotice({code, a, b})};
    }

    Phase CurrentPhase() const { return static_cast<Phase>(clock_.Phase()); }
    int Round() const { return round_; }
    int Money(int seat) const;
    const std::array<int, baccarat::kAreas>& Bets(int seat) const { return bets_.at(seat); }
    bool Present() const { return present_; }
    bool Waiting() const { return waiting_; }
    const tableserver::RoundLog& Log() const { return log_; }
    const baccarat::Cards& LastCards() const { return lastCards_; }
    const Settings& Setup() const { return settings_; }
    // Messages the client sent that the table refused.
    int Refused() const { return refused_; }

private:
    std::vector<Message> StartRound(uint32_t now);
    std::vector<Message> Deal(uint32_t now);
    std::vector<Message> BotsBet();
    std::vector<Message> Joins() const;
    baccarat::RoundState State() const;
    bool PlayerBets() const;
    bool TakeChip(int seat, int area, int newBet);
    bool InRound(int seat) const {
        return seats_[seat].taken && !(seat == 0 && settings_.playerBanker);
    }
    void History(std::array<int8_t, baccarat::kHistorySize>& out, int32_t& count) const;

    Settings settings_;
    baccarat::Shoe shoe_;
    tableserver::PhaseClock clock_;
    std::array<tableserver::TableSeat, baccarat::kSeats> seats_{};
    std::array<std::vector<BotRound>, baccarat::kSeats> plans_{};
    std::array<std::array<int, baccarat::kAreas>, baccarat::kSeats> bets_{};
    std::array<std::array<int, baccarat::kAreas>, baccarat::kSeats> lastBets_{};
    std::array<int, baccarat::kSeats> roundStart_{};
    std::vector<int8_t> history_;
    baccarat::Cards lastCards_;
    bool botsSent_ = false;
    bool present_ = false;
    bool waiting_ = false;  // the player came while this round ran
    int round_ = 0;
    int refused_ = 0;
    tableserver::RoundLog log_;
};

}  // namespace baccaratserver
