// Messages between the sic bo game and its server, field by field. Every
// message starts with the frame library's 16-byte header (+0 id, +4 length,
// +8 table number, +12 the library's); fields are little-endian int32.
// Decoders take a message whose length word and size are its id's, and drop
// seats outside 0-7 and dice outside 0-6.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "SicboRules.h"

namespace sicbo {

constexpr size_t kHeaderSize = 16;
constexpr int kVersionStamp = 20061010;
constexpr int kSeats = 8;
constexpr int kCloseAfterRoundCode = 11902;
constexpr int kTooManyChipsCode = 11901;
constexpr size_t kNameSize = 20;
constexpr size_t kLedgerSize = 51;

enum SendId : int32_t {
    kJoin = 35000,
    kPoll = 35001,
    kBetsEarly = 35002,
    kLinkCheck = 35003,
    kBetsConfirm = 35004,
    kBetsFinal = 35005,
    kContinue = 35006,
    kTooManyChips = 35007,
};

enum ReceiveId : int32_t {
    kRoundStart = 65000,
    kSeatInfo = 65001,
    kSeatBets = 65002,
    kDiceResult = 65003,
    kTableCode = 65004,
    kSetAside = 65005,
    kWaitNextGame = 65006,
    kComeBack = 65007,
    kKeepAlive = 65008,
    kSeatLeft = 65009,
};

constexpr size_t kJoinSize = 28;
constexpr size_t kPollSize = 28;
constexpr size_t kBetsSize = 232;
constexpr size_t kLinkCheckSize = 28;
constexpr size_t kContinueSize = 24;
constexpr size_t kTooManyChipsSize = 24;

constexpr size_t kRoundStartSize = 28;
constexpr size_t kSeatInfoSize = 52;
constexpr size_t kSeatBetsSize = 232;
constexpr size_t kDiceResultSize = 28;
constexpr size_t kTableCodeSize = 20;
constexpr size_t kSetAsideSize = 28;
constexpr size_t kWaitNextGameSize = 28;
constexpr size_t kComeBackSize = 80;
constexpr size_t kKeepAliveSize = 28;
constexpr size_t kSeatLeftSize = 56;

static_assert(kBetsSize == 28 + 4 * kLedgerSize, "bets end with the ledger");
static_assert(kSeatInfoSize == 48 + 4, "seat info ends with the money");
static_assert(kComeBackSize == 48 + 4 * kSeats, "come back ends with the seats' money");

using Message = std::vector<uint8_t>;
using Ledger = std::array<int32_t, kLedgerSize>;

// The id and the length word; nothing for fewer than 8 bytes.
struct Header {
    int32_t id = 0;
    int32_t length = 0;
};
std::optional<Header> ReadHeader(std::span<const uint8_t> msg);
// The size a known id must have; 0 for an unknown id.
size_t ExpectedSize(int32_t id);

// Game to server.
Message EncodeJoin(int seat);
Message EncodePoll(int seat);
Message EncodeBets(int32_t id, int seat, const Ledger& ledger);  // 35002, 35004, 35005
Message EncodeLinkCheck(int seat);
Message EncodeContinue(int seat, bool playOn);
Message EncodeTooManyChips(int seat);

struct SeatMessage {
    int seat = 0;
    int32_t value = 0;  // join/link stamp, continue flag or 11901
};
std::optional<SeatMessage> DecodeSeatMessage(
    std::span<const uint8_t> msg);  // 35000, 35001, 35003, 35006, 35007
struct BetsMessage {
    int32_t id = 0;
    int seat = 0;
    Ledger ledger{};
};
std::optional<BetsMessage> DecodeBets(std::span<const uint8_t> msg);

// Server to game.
struct RoundStart {
    int table = 0;
    int round = 0;
};
struct SeatInfoMsg {
    int seat = 0;
    int32_t flags = 0;
    std::string name;  // Big5, at most 20 bytes
    int32_t startMoney = 0;
    int32_t money = 0;
};
struct SeatBets {
    int seat = 0;
    int32_t money = 0;
    Ledger ledger{};
};
struct ComeBack {
    std::array<int32_t, kSeats> money{};
};

Message EncodeRoundStart(int table, int round);
Message EncodeSeatInfo(const SeatInfoMsg& info);
Message EncodeSeatBets(const SeatBets& bets);
Message EncodeDice(const Dice& dice);
Message EncodeTableCode(int32_t code);
Message EncodeSetAside(int seconds);
Message EncodeWaitNextGame();
Message EncodeComeBack(const ComeBack& m);
Message EncodeKeepAlive();
Message EncodeSeatLeft(int seat);

std::optional<RoundStart> DecodeRoundStart(std::span<const uint8_t> msg);
std::optional<SeatInfoMsg> DecodeSeatInfo(std::span<const uint8_t> msg);
std::optional<SeatBets> DecodeSeatBets(std::span<const uint8_t> msg);
std::optional<Dice> DecodeDice(std::span<const uint8_t> msg);
std::optional<int32_t> DecodeTableCode(std::span<const uint8_t> msg);
std::optional<int32_t> DecodeSetAside(std::span<const uint8_t> msg);
std::optional<ComeBack> DecodeComeBack(std::span<const uint8_t> msg);
std::optional<int> DecodeSeatLeft(std::span<const uint8_t> msg);
// 65006 and 65008: a header of the right size.
bool DecodeBare(std::span<const uint8_t> msg, int32_t id);

}  // namespace sicbo
