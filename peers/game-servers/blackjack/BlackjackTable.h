// The blackjack table server: deals from a seeded four-deck shoe (or from
// scripted cards), walks the round through its steps, plays the bots, and
// pays exactly what it sends. Pure: messages in, messages out, the time given.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "blackjack/Messages.h"
#include "blackjack/Variant.h"

namespace bjserver {

using blackjack::Message;

// A seat played by the server: a fixed bet, hits below 17.
struct Bot {
    int seat = 0;
    int32_t bet = 100;
    int32_t money = 100000;
    std::string name;  // Big5
};

struct TableSettings {
    const blackjack::BlackjackVariant* variant = &blackjack::Game018();
    int ownSeat = 1;
    int32_t startMoney = 100000;
    int32_t commission = 5;  // of the variant's base (per cent or per mille)
    int32_t moneyUnit = 1;
    int32_t moneyCap = 0;
    int32_t betTime = 20;  // seconds
    int32_t table = 1;
    std::string playerName = "Player";
    std::string dealerName = "Dealer";
    std::vector<Bot> bots;
};

// What the table sends; the step messages are kept in order for checks.
class BlackjackTable {
public:
    BlackjackTable(TableSettings settings, uint32_t seed);

    // Cards dealt in order before the shoe is used.
    void ScriptCards(std::span<const uint8_t> cards);

    std::vector<Message> Handle(std::span<const uint8_t> msg, int64_t nowSeconds);
    // The betting time running out.
    std::vector<Message> Tick(int64_t nowSeconds);

    int32_t Money() const { return seats_[size_t(settings_.ownSeat)].money; }
    bool Left() const { return phase_ == Phase::Left; }
    int Round() const { return round_; }
    int ShoeLeft() const { return int(shoe_.size() - next_); }
    const blackjack::Table& Seats() const { return seats_; }
    const std::vector<blackjack::HistoryRecord>& Results() const { return results_; }
    // The steps announced, in order.
    const std::vector<blackjack::StepMessage>& Steps() const { return steps_; }
    // The shoe in dealing order (the first card at index 0).
    const std::vector<uint8_t>& ShoeCards() const { return shoe_; }

private:
    enum class Phase {
        WaitJoin,
        Joined,
        Betting,
        Step6,
        Insurance,
        Step8,
        DealerNatural,
        Ready9,
        Acting,
        AwaitCards,
        Settled,
        Left,
    };
    enum class After { Deal, Hit, Double, Split, Bot, Dealer };

    void NewShoe();
    uint8_t Draw();
    void StartRound(std::vector<Message>& out);
    void OpenBetting(std::vector<Message>& out, int64_t now);
    void ToStep6(std::vector<Message>& out);
    void Deal(std::vector<Message>& out);
    void AfterDealShown(std::vector<Message>& out);
    void CheckDealerNatural(std::vector<Message>& out);
    void BeginTurn(int seat, std::vector<Message>& out, bool announce);
    void EndHand(std::vector<Message>& out);
    void DealerPlays(std::vector<Message>& out);
    void Settle(std::vector<Message>& out);
    void Act(const blackjack::ActionMsg& a, std::vector<Message>& out);
    void HitActingHand(After after, std::vector<Message>& out);
    void CardsDone(std::vector<Message>& out);

    void Announce(int box, int step, std::vector<Message>& out);
    void SendSnapshot(std::vector<Message>& out);
    // Deals one card to each (seat, hand) in turn and sends the script.
    void SendDeal(const std::vector<blackjack::DealEntry>& entries, std::vector<Message>& out);
    blackjack::DealEntry Give(int seat, int hand, bool faceDown = false);

    bool PlayerBox(int seat) const;
    bool FromPlayer(int box) const;           // a message's box field names the player
    bool Answers(int box) const;              // ... or the acting box
    blackjack::SeatRecord& Wallet(int seat);  // whose money a box bets
    int32_t PlayerBets() const;
    int NextBox(int after) const;
    bool IsBot(int seat) const;
    bool DealerNaturalNow() const;

    TableSettings settings_;
    const blackjack::BlackjackVariant& v_;
    std::mt19937 rng_;
    std::vector<uint8_t> shoe_;
    size_t next_ = 0;
    std::deque<uint8_t> script_;
    blackjack::Table seats_{};
    std::array<bool, blackjack::kSeats> confirmed_{};
    uint8_t hole_ = 0;
    Phase phase_ = Phase::WaitJoin;
    After after_ = After::Deal;
    int64_t betStart_ = 0;
    int round_ = 0;
    int acting_ = 0;
    int hand_ = 0;
    std::vector<int> insuranceBoxes_;
    size_t insuranceIndex_ = 0;
    std::vector<blackjack::HistoryRecord> results_;
    std::vector<blackjack::StepMessage> steps_;
};

}  // namespace bjserver
