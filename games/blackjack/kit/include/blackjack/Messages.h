// The blackjack messages between the programs and their table server, field
// by field. A message is the frame library's 16-byte header (+0 id, +4
// length, +8 table number) and its fields; all words little-endian int32.
// Decoders take the whole message and refuse one shorter than its fields or
// carrying a seat or step out of range.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "blackjack/History.h"
#include "blackjack/Seats.h"
#include "blackjack/Variant.h"

namespace blackjack {

using Message = std::vector<uint8_t>;
constexpr size_t kHeaderSize = 16;
constexpr int32_t kJoinStamp = 20051028;

// Server to game.
enum ReceiveId : int32_t {
    kBetOpen = 65001,
    kPause = 65002,
    kSnapshot = 65003,
    kOtherBets = 65005,
    kStep = 65006,
    kJoinAccepted = 65007,
    kSeatLeft = 65008,
    kSeatTaken = 65010,
    kDeal = 65011,
    kSettings = 65012,
    kHistory = 65013,
    kShoe = 65014,
    kSnapshotAliasFirst = 68000,
    kSnapshotAliasLast = 68009,
};

constexpr size_t kBetOpenSize = 28;
constexpr size_t kPauseSize = 16;
constexpr size_t kSnapshotSize = 20 + kSeats * kSeatRecordSize;  // 644
constexpr size_t kOtherBetsSize = 112;
constexpr size_t kStepSize = 28;
constexpr size_t kJoinAcceptedSize = 24;
constexpr size_t kSeatLeftSize = 20;
constexpr size_t kSeatTakenSize = 48;
constexpr size_t kDealEntries = 12;
constexpr size_t kDealSize = 20 + kDealEntries * 16;  // 212
constexpr size_t kSettingsSize = 40;
constexpr size_t kHistorySize = 142;
constexpr size_t kShoeMessageSize = 32;

// Game to server.
enum SendId : int32_t {
    kJoin = 35000,
    kJoined = 35001,
    kBetsConfirmed = 35003,
    kBoxBet = 35004,
    kAction = 35005,
    kWaiting = 35006,
    kLeave = 35007,
    kCardsShown = 35009,
};

constexpr size_t kJoinSize = 28;
constexpr size_t kJoinedSize = 28;
constexpr size_t kActionSize = 28;
constexpr size_t kWaitingSize = 32;
constexpr size_t kLeaveSize = 28;
constexpr size_t kCardsShownSize = 24;
constexpr size_t kLongBetSize = 32;   // with the box offset
constexpr size_t kShortBetSize = 28;  // one box only

// Action codes of 35005.
enum Action : int32_t {
    kPass = 0,
    kStand = 1,
    kHit = 2,
    kSplit = 3,
    kDouble = 4,
    kInsure = 5,
    kClearBets = 6,
    kNaturalShown = 21,
    kLeaving = 88,
    kBustShown = 95,
    kReady = 96,
    kWatcherWait = 97,
    kStep8Answer = 98,
    kStep6Answer = 99,
};

// Why the game waits (35006).
enum WaitReason : int32_t {
    kWaitNewRound = 0,
    kWaitJoined = 1,
    kWaitBetTimeout = 2,
    kWaitInsuranceTimeout = 3,
    kWaitNatural = 4,
    kWaitStep6 = 5,
    kWaitCardsShown = 6,
    kWaitActTimeout = 7,
    kWaitStep12 = 8,
};

constexpr int kStepCount = 20;  // 0-18 and 19, the table closes
constexpr int kTableClosesStep = 19;
constexpr int32_t kLeavingBox = 255;

// ---- received by the game ----

struct BetOpen {
    int32_t betTime = 0;
};
struct Pause {};
struct Snapshot {
    int32_t id = kSnapshot;
    Table seats{};
};
struct OtherBets {
    std::array<int32_t, kSeats> bets{};
    std::array<int32_t, kSeats> secondBets{};
};
struct StepMessage {
    int32_t box = 0;
    int32_t step = 0;
    int32_t round = 0;
};
struct JoinAccepted {
    int32_t round = 0;
};
struct SeatLeft {
    int32_t seat = 0;
};
struct SeatTaken {
    int32_t seat = 0;
    std::string name;  // Big5, at most 20 bytes
};
struct DealEntry {
    int32_t seat = 0;
    int32_t hand = 0;
    int32_t place = 0;
    uint8_t card = kNoCard;
    // A seat, hand or place out of range: the entry is skipped.
    bool Playable() const {
        return ValidSeat(seat) && (hand == 0 || hand == 1) && place >= 0 && place < 10;
    }
    bool operator==(const DealEntry&) const = default;
};
struct DealScript {
    std::array<DealEntry, kDealEntries> entries{};
};
struct Settings {
    int32_t table = 0;
    int32_t commission = 0;
    int32_t unused = 0;
    int32_t round = 0;
    int32_t moneyUnit = 0;
    int32_t moneyCap = 0;
};
struct Shoe {
    int32_t cards = 0;
};

using Incoming = std::variant<BetOpen, Pause, Snapshot, OtherBets, StepMessage, JoinAccepted,
                              SeatLeft, SeatTaken, DealScript, Settings, HistoryRecord, Shoe>;

struct Header {
    int32_t id = 0;
    int32_t length = 0;
    int32_t table = 0;
};
std::optional<Header> ReadHeader(std::span<const uint8_t> msg);

// One received message as the program reads it; nothing for an id the
// program does not take, a short message or a value out of range.
std::optional<Incoming> DecodeIncoming(const BlackjackVariant& v, std::span<const uint8_t> msg);

// Encoders of the server's side; a complete message each.
Message EncodeBetOpen(int32_t betTime);
Message EncodePause();
Message EncodeSnapshot(const Table& seats, int32_t id = kSnapshot);
Message EncodeOtherBets(const OtherBets& m);
Message EncodeStep(const StepMessage& m);
Message EncodeJoinAccepted(int32_t round);
Message EncodeSeatLeft(int32_t seat);
Message EncodeSeatTaken(const SeatTaken& m);
Message EncodeDeal(const DealScript& m);
Message EncodeSettings(const Settings& m);
Message EncodeHistory(const HistoryRecord& m);
Message EncodeShoe(int32_t cards);

// ---- sent by the game ----

struct Join {
    int32_t box = 0;
    int32_t stamp = 0;  // the join stamp on the first join, else 0
    int32_t program = 0;
};
struct Joined {
    int32_t box = 0;
    int32_t program = 0;
};
struct BetsConfirmedMsg {
    int32_t box = 0;
    int32_t offset = 0;
    int32_t bet = 0;
    int32_t confirmed = 0;
};
struct BoxBet {
    int32_t box = 0;
    int32_t offset = 0;
    int32_t bet = 0;
};
struct ActionMsg {
    int32_t box = 0;
    int32_t code = 0;
    int32_t value = 0;
};
struct Waiting {
    int32_t box = 0;
    int32_t reason = 0;
};
struct Leave {
    int32_t box = 0;
    int32_t program = 0;
};
struct CardsShown {
    int32_t box = 0;
};
using Outgoing =
    std::variant<Join, Joined, BetsConfirmedMsg, BoxBet, ActionMsg, Waiting, Leave, CardsShown>;

// What the server reads from the program of the variant.
std::optional<Outgoing> DecodeOutgoing(const BlackjackVariant& v, std::span<const uint8_t> msg);

// The game's sends, each the messages in send order (three for the
// three-box program where it sends three).
std::vector<Message> EncodeJoins(const BlackjackVariant& v, int ownSeat, bool first);
std::vector<Message> EncodeJoineds(const BlackjackVariant& v, int ownSeat);
// Bets of the player's boxes in box order (own, + 1, + 4).
std::vector<Message> EncodeBetsConfirmed(const BlackjackVariant& v, int ownSeat,
                                         std::span<const int32_t> bets, int32_t confirmed);
Message EncodeBoxBet(const BlackjackVariant& v, int ownSeat, int boxOffset, int32_t bet);
Message EncodeAction(const BlackjackVariant& v, int ownSeat, int actingBox, int32_t code,
                     int32_t value);
std::vector<Message> EncodeWaitings(const BlackjackVariant& v, int ownSeat, int32_t reason);
std::vector<Message> EncodeLeaves(const BlackjackVariant& v, int ownSeat);
std::vector<Message> EncodeCardsShown(const BlackjackVariant& v, int ownSeat);

// One message as the program of the variant sends it.
Message EncodeOutgoing(const BlackjackVariant& v, const Outgoing& m);

}  // namespace blackjack
