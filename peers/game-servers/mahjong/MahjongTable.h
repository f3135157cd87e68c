// The mahjong game server's table: deals the wall from a seed or a script,
// plays the three other seats, rules on the client's claims, scores each hand
// and keeps every seat's money in step with what it sends. It answers the
// client's messages one step at a time and waits for each acknowledgement the
// client owes before it moves on.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "MahjongMessages.h"

namespace mahjongserver {

using mahjong::TileCode;
using Message = std::vector<uint8_t>;

constexpr int kWallTiles = 144;
constexpr int kDeadWall = 16;  // a hand is drawn when a draw would leave fewer

struct Settings {
    int stake = 100;          // paid per point
    int startMoney = 100000;  // every seat's at the first table
    int handsToPlay = 4;
    int penalty = 1000;
    bool leaveCosts = true;
    bool overTurn = false;   // the room's level 99: leaving is always free
    int tie = 100, di = 20;  // the two numbers the table shows
    int turnMs = 15000, turnWarningMs = 10000;
    int claimMs = 8000, claimWarningMs = 5000;
    int continueMs = 10000, continueWarningMs = 5000;
};

// What a computer seat does with a chance to claim.
enum class Answer { Pass, Win, Kong, Pong, Chow };

// Where a scripted message is sent.
enum class Point {
    AfterSeats,       // after the 35001 of every seat, before the table start
    AfterTableStart,  // after the table start
    BeforeDraw,       // before the draw numbered `turn` of a hand (0 the first)
    AfterDiscard,     // after the discard numbered `turn` of a hand
    AtResult,         // after a 35013 or 35020
};

struct Injection {
    Point point = Point::AfterSeats;
    int turn = 0;
    Message message;
};

struct Script {
    std::vector<TileCode> wall;  // 144 tiles, front first; empty: shuffled
    // Each hand deals the next of these first (144 tiles each), then `wall`.
    std::deque<std::vector<TileCode>> walls;
    std::optional<std::array<int, 3>> seatDice, breakDice;
    std::optional<std::array<int, 4>> winds;       // wind of each seat
    std::array<std::deque<TileCode>, 4> discards;  // per computer seat
    std::array<std::deque<Answer>, 4> answers;     // used when a claim is possible
    bool serverPlaysClient = false;                // the client's turns go by 35014
    bool catchUp = false;                          // 35023 ... 35025 instead of 35003
    std::vector<Injection> injections;
};

struct Meld {
    int kind = 0;  // 0 chow, 1 pong, 2 kong
    std::array<TileCode, 3> tiles{};
    bool shown = true;
};

struct SeatState {
    int wind = 0;
    int money = 0;
    int dealerStreak = 0;
    bool computer = true;
    std::string name;
    std::vector<TileCode> concealed;  // sorted, without the drawn tile
    std::optional<TileCode> drawn;    // the tile just drawn (hand slot 16)
    std::vector<Meld> melds;
    std::vector<TileCode> flowers;
    std::vector<TileCode> discards;
    int TileCount() const { return int(3 * melds.size() + concealed.size() + (drawn ? 1 : 0)); }
};

class MahjongTable {
public:
    MahjongTable(Settings settings, uint32_t seed, int clientSeat,
                 std::string clientName = "Player");

    void SetScript(Script script) { script_ = std::move(script); }

    // Handles one message of the client; returns the messages to send back.
    std::vector<Message> Handle(std::span<const uint8_t> msg);

    const SeatState& Seat(int seat) const { return seats_[size_t(seat)]; }
    int ClientSeat() const { return client_; }
    int WallLeft() const { return int(wall_.size()); }
    int HandsPlayed() const { return handsPlayed_; }
    int HandNumber() const { return handNumber_; }
    int DealerWind() const { return dealerWind_; }
    bool Left() const { return left_; }
    // The client's money after its leave (the leave dialog's third text).
    std::optional<int> LeaveCredit() const { return leaveCredit_; }
    bool LeaveWasFree() const;
    int MoneyTotal() const;

    // The hand as the client holds it: melds (three tiles each), the sorted
    // concealed tiles, the drawn tile last.
    std::vector<TileCode> HandSlots(int seat) const;

private:
    enum class Phase {
        Login,
        TableStartAck,
        CatchUpAck,
        FlowersAck,
        HeavenlyAnswer,
        DrawAck,
        TurnAnswer,
        DiscardAck,
        ClaimAnswer,
        MeldAck,
        KongShown,
        RobAnswer,
        KongAck,
        Continue,
        Relogin,
        Over,
    };

    struct Claim {
        Answer what = Answer::Pass;
        std::array<TileCode, 2> chow{};
    };

    void Out(Message m) { out_.push_back(std::move(m)); }
    template <class T>
    void Send(const T& record) {
        Out(mahjong::Encode(record));
    }
    void Inject(Point point, int turn);
    int NextStamp() { return ++stamp_; }
    // A message that starts a turn: its seat, the turn's times, a new stamp.
    template <class T>
    void TurnTimes(T& r, int seat) {
        r.seat = seat;
        r.timeMs = settings_.turnMs;
        r.warningMs = settings_.turnWarningMs;
        r.stamp = NextStamp();
    }
    int SeatOfWind(int wind) const;
    int NextSeat(int seat) const { return SeatOfWind((seats_[size_t(seat)].wind + 1) % 4); }
    TileCode DrawFront();
    TileCode DrawBack();

    void StartTable();
    void StartHand(bool first);
    mahjong::HandSetup Setup() const;
    void AfterDeal();
    void RevealFlowers();
    void OfferHeavenly();
    void BeginTurn(int seat);
    void Draw(int seat);
    // Draws from the back until a tile that is no flower; returns the tiles.
    std::vector<TileCode> DrawReplacing(int seat, bool fromBack);
    void PlayTurn(int seat);  // by the rules (computer seats, hand-overs)
    void ClientTurnAnswer(const mahjong::GameMessage& m);
    void ServerDiscardForClient();
    void Discard(int seat, TileCode tile, int slot, bool byServer);
    void OfferClaims();
    void Judge(std::optional<Claim> clientClaim);
    Claim RuleClaim(int seat) const;
    std::optional<Claim> ClientClaim(const mahjong::ClaimMessage& c) const;
    bool Allowed(int seat, const Claim& c) const;
    bool HasOption(int seat) const;  // some claim on the last discard is possible
    void Pong(int seat);
    void Chow(int seat, std::array<TileCode, 2> tiles);
    void KongFromDiscard(int seat);
    bool TryOwnKong(int seat, std::optional<mahjong::KongOption> chosen);
    void FinishKong(int seat, int32_t id, TileCode tile, bool shown, bool newMeld, int meldIndex);
    void AfterRobChance(bool clientRobs);
    void Win(int winner, int loser, bool robbed);
    void DrawnHand();
    void AfterContinue();
    void Leave();

    bool CanWin(int seat, std::optional<TileCode> extra) const;
    bool FlowerWin(int seat) const;
    TileCode ChooseDiscard(int seat);
    int SlotOf(int seat, TileCode tile) const;
    void TakeFromHand(SeatState& s, TileCode tile);
    void Settle(SeatState& s);  // the drawn tile joins the concealed tiles
    int Count(int seat, TileCode t) const;

    Settings settings_;
    std::mt19937 rng_;
    int client_;
    Script script_;
    std::array<SeatState, 4> seats_{};
    std::deque<TileCode> wall_;
    std::array<int, 3> seatDice_{}, breakDice_{};
    Phase phase_ = Phase::Login;
    std::vector<Message> out_;
    int stamp_ = 0;
    int serial_ = 0;
    int handNumber_ = 0;
    int dealerWind_ = 0;
    int handsPlayed_ = 0;  // since the client started, as it counts them
    int tableHands_ = 0;   // at this table, for its quota
    std::vector<TileCode> dealtClient_;
    int draws_ = 0, discardsMade_ = 0;  // this hand's, for injections
    std::vector<bool> injected_;
    int turn_ = 0;  // the seat whose turn or claim is being served
    int promptSeat_ = -1, promptId_ = 0;
    int expectAckSeat_ = -1;
    int lastDiscarder_ = -1;
    TileCode lastDiscard_ = -1;
    std::array<int, 4> pendingFlowers_{};
    int kongSeat_ = -1, kongMeld_ = -1;
    TileCode kongTile_ = -1;
    bool clientActed_ = false;
    bool clientServerPlayed_ = false;  // the client knows its seat is played for it
    bool clientShowAtOnce_ = true;     // its next own 35005 is shown when it arrives
    bool clientAutoPlay_ = false;
    bool lastResultNewHand_ = false;
    bool left_ = false;
    std::optional<int> leaveCredit_;
};

// The three computer seats' names and the room the login answers with.
std::string ComputerName(int seat);

}  // namespace mahjongserver
