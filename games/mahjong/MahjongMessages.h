// Messages between the mahjong game and its server, field by field. Each
// record names its fields once (Fields) for both decoding and encoding;
// Valid() holds the ranges the game relies on when it indexes its tables.
// A message shorter than its record, or outside those ranges, is dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "PawnLogic.h"

namespace mahjong {

// Bytes taken by the four Header words. The first offset in each Fields list is this one, and a
// Bare message has nothing beyond it.
constexpr size_t kHeaderSize = 16;
constexpr int kLoginStamp = 20090914;

// Server to game.
enum ServerId : int32_t {
    // These ids overlap the GameId values: 35009 is kClaimChance from the server but kClaim from
    // the game. An id therefore has a meaning only together with the direction, and each direction
    // has its own decoder.
    kDelayedReplyOrder = 35000,
    kSeatInfo = 35001,
    kTableStart = 35003,
    kFlowerReveal = 35004,
    kTurnPrompt = 35005,
    kKong = 35007,
    kDiscard = 35008,
    kClaimChance = 35009,
    kChow = 35010,
    kPong = 35011,
    kDraw = 35012,
    kHandResult = 35013,
    kServerDiscard = 35014,
    kHeavenlyReady = 35015,
    kSeatServerPlayed = 35016,
    kForcedExit = 35017,
    kNextGame = 35018,
    kNextHand = 35019,
    kDrawnHand = 35020,
    kCloseSocket = 35021,
    kLeaverNote = 35022,
    kCatchUpStart = 35023,
    kCatchUpHand = 35024,
    kCatchUpEnd = 35025,
    kTableSync = 35026,
    kDiscardPools = 35027,
    kRobbableKong = 35029,
    kKongNotRobbed = 35030,
    kServerPlayedSeats = 35031,
    kServerTalk = 35032,
};

// Game to server.
enum GameId : int32_t {
    // Some of these ids share one record type below. The type's default header names just one of
    // them, so a sender of the others must set the id itself: a kRelogin goes out as a
    // LoginMessage, whose default is kLogin.
    kLogin = 35001,
    kTableStartDone = 35002,
    kFlowersDone = 35003,
    kTimerExpired = 35004,
    kTimerWarning = 35005,
    kOwnClaim = 35006,
    kDiscardRequest = 35007,
    kDiscardDone = 35008,
    kClaim = 35009,
    kHeavenlyAnswer = 35010,
    kMarkDone = 35011,
    kLeave = 35012,
    kContinue = 35013,
    kRelogin = 35014,
    kDrawDone = 35015,
    kCaughtUpBeforeDeal = 35016,
    kKongShown = 35017,
    kNoRob = 35018,
    kRob = 35019,
    kAutoHandOver = 35020,
    kAutoPlayOn = 35021,
    kAutoPlayOff = 35022,
};

// Four 32-bit words, 16 bytes. The Fields lists leave it out, so a record's own offsets never go
// below 16.
struct Header {
    int32_t id = 0, length = 0, table = 0, handle = 0;
};

using Words4 = std::array<int32_t, 4>;
// Plain arrays of 32-bit words, so the next offset follows from the size: a Hands block is 4 seats
// of 17 tiles, 4 * 17 * 4 = 272 bytes, and a Words4 takes 16.
template <size_t N>
using Words = std::array<int32_t, N>;
using Hands = std::array<Words<17>, 4>;

class Validator;

// ---- server to game ----

struct DelayedReplyOrder {
    // The least length in bytes that Decode accepts. It has to grow with a field added at the end:
    // here the last word stands at 32, and 32 + 4 = 36.
    static constexpr size_t kSize = 36;
    Header h{kDelayedReplyOrder};
    int32_t word16 = 0, replyId = 0, delayMs = 0, a = 0, b = 0;
    // One list serves both directions: io gets each byte offset with a reference to the field and
    // either fills the field or reads it. Fields is not const because decoding writes through it.
    // The offsets are explicit, so the order of the calls and of the members has no bearing on the
    // layout.
    template <class IO>
    void Fields(IO& io) {
        io(16, word16), io(20, replyId), io(24, delayMs), io(28, a), io(32, b);
    }
    void Check(Validator&) const {}
};

struct SeatInfo {
    static constexpr size_t kSize = 56;
    // The name has a fixed width: it starts at 20, and money follows at 20 + 24 = 44. Another
    // width would move every later offset.
    static constexpr size_t kNameWidth = 24;
    Header h{kSeatInfo};
    int32_t seat = 0;
    std::string name;  // Big5
    int32_t money = 0, word48 = 0, computer = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, seat), io.Text(20, kNameWidth, name), io(44, money), io(48, word48),
            io(52, computer);
    }
    void Check(Validator& v) const;
};

// Common front part of TableStart and NextHand, which embed it and add their own fields from
// offset 204 on. A field added at its end would run into theirs unless both are moved.
struct HandSetup {
    static constexpr size_t kSize = 204;
    Header h{kNextHand};
    int32_t handNumber = 0, catchUpStop = 0, serial = 0;
    Words4 winds{};
    int32_t brokenWind = 0, breakPoint = 0, word52 = 0, tie = 0, di = 0, background = 0,
            tablePicture = 0, penalty = 0, handsToPlay = 0, leaveCosts = 0;
    Words4 money{};
    int32_t dealerWind = 0;
    Words<17> ownTiles{};
    Words4 computer{}, dealerStreak{};
    template <class IO>
    void Fields(IO& io) {
        io(16, handNumber), io(20, catchUpStop), io(24, serial), io(28, winds);
        io(44, brokenWind), io(48, breakPoint), io(52, word52), io(56, tie), io(60, di);
        io(64, background), io(68, tablePicture), io(72, penalty), io(76, handsToPlay);
        io(80, leaveCosts), io(84, money), io(100, dealerWind), io(104, ownTiles);
        io(172, computer), io(188, dealerStreak);
    }
    void Check(Validator& v) const;
};

// 35003 and 35023.
struct TableStart {
    static constexpr size_t kSize = 264;
    // The inner braces set the header id to 35003 and leave the other members at their defaults.
    // For 35023 the id has to be changed through h().
    HandSetup setup{{kTableStart}};
    int32_t seatDrawStarter = 0;
    Words4 seatDrawWinds{};
    Words<3> dice1{};
    Words4 drawnWinds{};
    Words<3> dice2{};
    template <class IO>
    void Fields(IO& io) {
        setup.Fields(io);
        io(204, seatDrawStarter), io(208, seatDrawWinds), io(224, dice1), io(236, drawnWinds);
        io(252, dice2);
    }
    void Check(Validator& v) const;
    // The header sits inside setup, so this record offers a function where the flat records have a
    // member h. Code generic over records must allow for both.
    Header& h() { return setup.h; }
};

struct FlowerReveal {
    static constexpr size_t kSize = 192;
    Header h{kFlowerReveal};
    Words4 counts{};
    // One row of eight per seat, filled from the left, with the number of filled entries in
    // counts. The rows end at 32 + 4 * 8 * 4 = 160.
    std::array<Words<8>, 4> flowers{};
    Words<8> replacements{};  // the own seat's
    template <class IO>
    void Fields(IO& io) {
        io(16, counts), io(32, flowers), io(160, replacements);
    }
    void Check(Validator& v) const;
};

// 35005 (seat), 35009 (the wind of the seat that may chow).
struct TurnPrompt {
    static constexpr size_t kSize = 32;
    Header h{kTurnPrompt};
    // seat is a seat number under 35005 but a wind under 35009, so look at h.id before using it as
    // an index. A 35009 prompt also needs its id set, as the default is 35005.
    int32_t seat = 0, timeMs = 0, warningMs = 0, stamp = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, seat), io(20, timeMs), io(24, warningMs), io(28, stamp);
    }
    void Check(Validator& v) const;
};

// 35007, 35029, 35030.
struct KongMessage {
    static constexpr size_t kSize = 84;
    Header h{kKong};
    int32_t seat = 0, timeMs = 0, warningMs = 0, stamp = 0, drawn = 0;
    Words<9> tiles{};
    int32_t kongTile = 0;
    // Two single bytes, at 76 and 77. Bytes 78 and 79 belong to no field, and meldIndex starts on
    // the next word boundary at 80.
    uint8_t shown = 0, newMeld = 0;
    int32_t meldIndex = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, seat), io(20, timeMs), io(24, warningMs), io(28, stamp), io(32, drawn),
            io(36, tiles);
        io(72, kongTile), io.Byte(76, shown), io.Byte(77, newMeld), io(80, meldIndex);
    }
    void Check(Validator& v) const;
};

// 35008, 35014.
struct DiscardMessage {
    static constexpr size_t kSize = 28;
    Header h{kDiscard};
    int32_t seat = 0, slot = 0, tile = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, seat), io(20, slot), io(24, tile);
    }
    void Check(Validator& v) const;
};

struct ChowMessage {
    static constexpr size_t kSize = 52;
    Header h{kChow};
    int32_t seat = 0, timeMs = 0, warningMs = 0, stamp = 0;
    Words<3> tiles{};
    int32_t word44 = 0, word48 = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, seat), io(20, timeMs), io(24, warningMs), io(28, stamp), io(32, tiles);
        io(44, word44), io(48, word48);
    }
    void Check(Validator& v) const;
};

struct PongMessage {
    static constexpr size_t kSize = 36;
    Header h{kPong};
    int32_t seat = 0, timeMs = 0, warningMs = 0, stamp = 0, tile = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, seat), io(20, timeMs), io(24, warningMs), io(28, stamp), io(32, tile);
    }
    void Check(Validator& v) const;
};

struct DrawMessage {
    static constexpr size_t kSize = 72;
    Header h{kDraw};
    int32_t seat = 0, timeMs = 0, warningMs = 0, stamp = 0, drawn = 0;
    Words<9> tiles{};
    template <class IO>
    void Fields(IO& io) {
        io(16, seat), io(20, timeMs), io(24, warningMs), io(28, stamp), io(32, drawn),
            io(36, tiles);
    }
    void Check(Validator& v) const;
};

// Fixes the layout of HandResult: 37 words from 308 end at 308 + 148 = 456, where money begins.
// Another count would shift all later offsets.
constexpr int kScoreItems = 37;
constexpr int kRobbedKongItem = 10;

struct HandResult {
    static constexpr size_t kSize = 548;
    Header h{kHandResult};
    int32_t winner = 0;
    Hands hands{};
    int32_t continueMs = 0, continueWarningMs = 0, stamp = 0, faceUp = 0;
    Words<kScoreItems> items{};
    Words4 money{}, amount{}, flagA{}, flagB{};
    int32_t word520 = 0, onlyFor = 0, onlyForSeat = 0, nextHand = 0, robbedSeat = 0, robbedTile = 0,
            robbedMeld = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, winner), io(20, hands), io(292, continueMs), io(296, continueWarningMs);
        io(300, stamp), io(304, faceUp), io(308, items), io(456, money), io(472, amount);
        io(488, flagA), io(504, flagB), io(520, word520), io(524, onlyFor), io(528, onlyForSeat);
        io(532, nextHand), io(536, robbedSeat), io(540, robbedTile), io(544, robbedMeld);
    }
    void Check(Validator& v) const;
};

// 35015.
struct HeavenlyReady {
    static constexpr size_t kSize = 52;
    Header h{kHeavenlyReady};
    int32_t seat = 0, timeMs = 0, warningMs = 0, stamp = 0;
    Words<4> words32{};
    int32_t nextWind = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, seat), io(20, timeMs), io(24, warningMs), io(28, stamp), io(32, words32);
        io(48, nextWind);
    }
    void Check(Validator& v) const;
};

// 35016.
struct SeatServerPlayed {
    static constexpr size_t kSize = 20;
    Header h{kSeatServerPlayed};
    int32_t seat = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, seat);
    }
    void Check(Validator& v) const;
};

struct ForcedExit {
    static constexpr size_t kSize = 24;
    Header h{kForcedExit};
    int32_t kind = 0, value = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, kind), io(20, value);
    }
    void Check(Validator&) const {}
};

// 35019, 35024.
struct NextHand {
    static constexpr size_t kSize = 220;
    HandSetup setup{};
    int32_t currentWind = 0;
    Words<3> dice{};
    template <class IO>
    void Fields(IO& io) {
        setup.Fields(io);
        io(204, currentWind), io(208, dice);
    }
    void Check(Validator& v) const;
    Header& h() { return setup.h; }
};

struct DrawnHand {
    static constexpr size_t kSize = 300;
    Header h{kDrawnHand};
    Hands hands{};
    int32_t continueMs = 0, continueWarningMs = 0, nextHand = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, hands), io(288, continueMs), io(292, continueWarningMs), io(296, nextHand);
    }
    void Check(Validator& v) const;
};

struct LeaverNote {
    static constexpr size_t kSize = 56;
    static constexpr size_t kNameWidth = 24;
    Header h{kLeaverNote};
    std::string name;
    Words4 money{};
    template <class IO>
    void Fields(IO& io) {
        io.Text(16, kNameWidth, name), io(40, money);
    }
    void Check(Validator&) const {}
};

struct TableSync {
    static constexpr size_t kSize = 644;
    Header h{kTableSync};
    Words4 served{}, flowerCounts{};
    std::array<Words<8>, 4> flowers{};
    Words4 meldCounts{};
    // Room for five melds per seat, since five melds of three and a pair make the 17 tiles of a
    // hand. Each of the two tables takes 4 * 5 * 4 = 80 bytes: 192 to 271 and 272 to 351.
    std::array<Words<5>, 4> meldFlags{}, meldKinds{};
    Words4 tileCounts{};
    Hands hands{};
    int32_t frontDraws = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, served), io(32, flowerCounts), io(48, flowers), io(176, meldCounts);
        io(192, meldFlags), io(272, meldKinds), io(352, tileCounts), io(368, hands);
        io(640, frontDraws);
    }
    void Check(Validator& v) const;
};

struct DiscardPools {
    static constexpr size_t kSize = 432;
    Header h{kDiscardPools};
    std::array<Words<20>, 4> discards{};
    // Has the shape of discards, so an entry here goes with the tile at the same two indices. The
    // entries are bytes, not words, hence io.Bytes, and they end at 336 + 80 = 416.
    std::array<std::array<uint8_t, 20>, 4> taken{};
    Words4 counts{};
    template <class IO>
    void Fields(IO& io) {
        io(16, discards), io.Bytes(336, taken), io(416, counts);
    }
    void Check(Validator& v) const;
};

struct ServerPlayedSeats {
    static constexpr size_t kSize = 32;
    Header h{kServerPlayedSeats};
    Words4 flags{};
    template <class IO>
    void Fields(IO& io) {
        io(16, flags);
    }
    void Check(Validator&) const {}
};

// 35018, 35021, 35025 and the game's header-only messages.
struct Bare {
    static constexpr size_t kSize = 16;
    // There is no default id, so it has to be set before the record is sent; EncodeBare takes the
    // id as its argument.
    Header h{};
    template <class IO>
    void Fields(IO&) {}
    void Check(Validator&) const {}
};

// 35032: a text to the end of the message (its own length).
struct ServerTalk {
    // The length varies, so this record has neither kSize nor Fields and goes through
    // DecodeServerTalk and EncodeServerTalk instead of the templates.
    Header h{kServerTalk};
    std::string text;
};

// ---- game to server ----

enum ClaimKind : int32_t { kClaimChow, kClaimPong, kClaimKong, kClaimReady, kClaimWin, kClaimPass };

// Takes 4 + 4 + 8 * 4 = 40 bytes, which is the step between the waits in ClaimMessage.
struct ReadyWaitRecord {
    int32_t tile = 0, count = 0;
    Words<8> pairs{};
};

// 35006 (own turn), 35009.
struct ClaimMessage {
    static constexpr size_t kSize = 460;
    static constexpr int kMaxWaits = 9;
    Header h{kClaim};
    int32_t kind = kClaimPass;
    int32_t a = 0, b = 0, c = 0;  // kinds 0-2, 4: +20, +24, +28
    int32_t readyDiscard = 0, readySlot = 0, waitCount = 0;
    std::array<ReadyWaitRecord, kMaxWaits> waits{};
    template <class IO>
    void Fields(IO& io) {
        io(16, kind), io(20, a), io(24, b), io(28, c), io(88, readyDiscard), io(92, readySlot);
        io(96, waitCount);
        // Each wait takes 40 bytes from 100 on. For the last one, w = 8, tile is at 420, count at
        // 424 and pairs at 428 to 459, exactly the end of the record. Bytes 32 to 87 are in no
        // field.
        for (size_t w = 0; w < waits.size(); ++w)
            io(100 + 40 * w, waits[w].tile), io(104 + 40 * w, waits[w].count),
                io(108 + 40 * w, waits[w].pairs);
    }
    void Check(Validator& v) const;
};
// Stops the build when kMaxWaits changes without kSize. The literal 40 is not tied to
// ReadyWaitRecord, so a change there must be carried over by hand.
static_assert(100 + 40 * ClaimMessage::kMaxWaits == ClaimMessage::kSize);

ClaimMessage MakeClaim(int32_t id, ClaimKind kind, int32_t a = 0, int32_t b = 0, int32_t c = 0);
// A ready-hand claim from an entry of the analysis.
ClaimMessage MakeReadyClaim(int32_t id, const ReadyEntry& entry, int32_t slot);

// 35004, 35005.
struct TimerReport {
    static constexpr size_t kSize = 28;
    Header h{kTimerExpired};
    int32_t seat = 0, promptId = 0, stamp = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, seat), io(20, promptId), io(24, stamp);
    }
    void Check(Validator& v) const;
};

struct DiscardRequest {
    // Far longer than the named fields, which end at 24: a message of only 24 bytes is too short
    // and is dropped.
    static constexpr size_t kSize = 184;
    Header h{kDiscardRequest};
    int32_t slot = 0, tile = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, slot), io(20, tile);
    }
    void Check(Validator& v) const;
};

// 35010 (accept), 35015 (seat), 35020 (prompt id): one word at +16.
struct OneWord {
    static constexpr size_t kSize = 20;
    // No default id, because the meaning of value depends on it.
    Header h{};
    int32_t value = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, value);
    }
    void Check(Validator& v) const;
};

struct DelayedReply {
    static constexpr size_t kSize = 24;
    // DecodeGameMessage cannot produce this record, so a reader must know which id it is waiting
    // for and call Decode for this type.
    Header h{};
    int32_t a = 0, b = 0;
    template <class IO>
    void Fields(IO& io) {
        io(16, a), io(20, b);
    }
    void Check(Validator&) const {}
};

// LoginToServer's message (35001, 35014).
struct LoginMessage {
    static constexpr size_t kSize = 44;
    static constexpr size_t kUserWidth = 20;
    Header h{kLogin};
    int32_t stamp = 0, handle = 0;
    std::string user;
    template <class IO>
    void Fields(IO& io) {
        io(16, stamp), io(20, handle), io.Text(24, kUserWidth, user);
    }
    void Check(Validator&) const {}
};

// ---- checks ----

class Validator {
public:
    // Both bounds are allowed values, as Seat shows with 0 to 3 for four seats. Nothing is
    // returned: the outcome is kept in error_, so a record's Check can run through its tests and
    // the caller asks ok() at the end.
    void Range(int32_t v, int32_t lo, int32_t hi, const char* what);
    void Seat(int32_t v, const char* what) { Range(v, 0, 3, what); }
    template <size_t N>
    void Ranges(const Words<N>& w, int32_t lo, int32_t hi, const char* what) {
        for (int32_t v : w) Range(v, lo, hi, what);
    }
    // Flowers stand in the first count entries.
    void FlowerList(const Words<8>& w, int32_t count, const char* what);
    void Winds(const Words4& w, const char* what);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

// ---- decoding and encoding ----

int32_t MessageId(std::span<const uint8_t> msg);  // 0 when shorter than a word

// Decodes a record; nullopt (with the reason in why) when the message is
// shorter than the record or a value is out of range.
template <class T>
std::optional<T> Decode(std::span<const uint8_t> msg, std::string* why = nullptr);
// Declared without a body, like Decode, so a new record type links only once both are instantiated
// for it.
template <class T>
std::vector<uint8_t> Encode(const T& record);

std::optional<ServerTalk> DecodeServerTalk(std::span<const uint8_t> msg,
                                           std::string* why = nullptr);
std::vector<uint8_t> EncodeServerTalk(const ServerTalk& t);
std::vector<uint8_t> EncodeBare(int32_t id);

using ServerMessage =
    std::variant<DelayedReplyOrder, SeatInfo, TableStart, FlowerReveal, TurnPrompt, KongMessage,
                 DiscardMessage, ChowMessage, PongMessage, DrawMessage, HandResult, HeavenlyReady,
                 SeatServerPlayed, ForcedExit, NextHand, DrawnHand, LeaverNote, TableSync,
                 DiscardPools, ServerPlayedSeats, ServerTalk, Bare>;
// The delayed reply is not among them: its id is the one the server chose.
using GameMessage =
    std::variant<LoginMessage, ClaimMessage, TimerReport, DiscardRequest, OneWord, Bare>;

// By id; nullopt for an unknown id, a short message or a value out of range.
std::optional<ServerMessage> DecodeServerMessage(std::span<const uint8_t> msg,
                                                 std::string* why = nullptr);
// Several ids can give the same alternative, so the type alone does not identify the message:
// 35010, 35015 and 35020 are all OneWord. Read h.id afterwards.
std::optional<GameMessage> DecodeGameMessage(std::span<const uint8_t> msg,
                                             std::string* why = nullptr);
std::vector<uint8_t> EncodeServerMessage(const ServerMessage& m);
std::vector<uint8_t> EncodeGameMessage(const GameMessage& m);

}  // namespace mahjong
