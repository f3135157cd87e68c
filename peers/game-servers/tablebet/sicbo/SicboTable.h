// The sic bo table of the test server: seats the player and scripted bots,
// opens a round, takes the player's bets, throws the dice (scripted or from
// the seed) and pays by the game's own rules. Pure: messages in, messages
// out, time from the caller.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "SicboMessages.h"
#include "tableserver/RoundEngine.h"

namespace sicboserver {

using tableserver::Message;

struct BotSeat {
    int seat = 1;
    std::string name;  // Big5
    int money = 0;
    std::vector<tableserver::AreaBets> plan;  // per round; the last repeats
};

struct Settings {
    int table = 1;
    int roomMode = 0;
    int playerSeat = 0;
    std::string playerName = "player";
    int playerMoney = 10000;
    std::vector<BotSeat> bots;
    uint32_t botBetDelayMs = 6000;      // after 65000: the client is betting by then
    uint32_t resultTimeoutMs = 60000;   // no 35005: throw with what was confirmed
    uint32_t answerTimeoutMs = 120000;  // no 35006 after the result: the player is gone
    uint32_t keepAliveMs = 10000;
};

// 1 in rooms 0-2 and 8, 100 elsewhere (the chip faces assume it).
int MoneyUnitOf(int roomMode);

class SicboTable {
public:
    enum Phase { kWaiting, kBetting, kResult, kGone };

    SicboTable(Settings settings, uint32_t seed);

    // A client connected (a new login): whoever sat before is gone.
    std::vector<Message> OnConnect(uint32_t now);
    std::vector<Message> OnMessage(std::span<const uint8_t> msg, uint32_t now);
    std::vector<Message> Advance(uint32_t now);
    // The client went away.
    void OnDisconnect();

    void ScriptDice(const sicbo::Dice& dice) { dealer_.Script({dice[0], dice[1], dice[2]}); }
    // Scripted table events.
    std::vector<Message> CloseAfterRound() {
        return {sicbo::EncodeTableCode(sicbo::kCloseAfterRoundCode)};
    }
    std::vector<Message> SetAside(int seconds) { return {sicbo::EncodeSetAside(seconds)}; }
    std::vector<Message> WaitNextGame() { return {sicbo::EncodeWaitNextGame()}; }
    std::vector<Message> ComeBack();

    Phase CurrentPhase() const { return static_cast<Phase>(clock_.Phase()); }
    int Round() const { return round_; }
    int Money(int seat) const;
    const tableserver::RoundLog& Log() const { return log_; }
    const Settings& Setup() const { return settings_; }
    // Messages the client sent that the table refused (bad seat, bad bets).
    int Refused() const { return refused_; }

private:
    std::vector<Message> StartRound(uint32_t now);
    std::vector<Message> Throw(uint32_t now);
    bool ValidBets(const sicbo::Ledger& ledger) const;

    Settings settings_;
    tableserver::Dealer dealer_;
    tableserver::PhaseClock clock_;
    tableserver::Every keepAlive_;
    std::array<tableserver::TableSeat, sicbo::kSeats> seats_{};
    std::array<sicbo::Ledger, sicbo::kSeats> bets_{};
    bool botsSent_ = false;
    bool present_ = false;
    bool joined_ = false;
    int round_ = 0;
    int refused_ = 0;
    tableserver::RoundLog log_;
};

}  // namespace sicboserver
