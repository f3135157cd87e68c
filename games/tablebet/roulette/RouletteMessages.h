// Messages between the roulette game and its server, field by field. Every
// message starts with the frame library's 16-byte header (+0 id, +4 length,
// +8 and +12 the library's); fields are little-endian int32. Decoders take a
// message of exactly its id's size and drop a result whose number or landing
// style is out of range.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace roulette {

constexpr size_t kHeaderSize = 16;
constexpr int kLoginStamp = 20090203;
constexpr size_t kLedgerAreas = 157;
constexpr int kHistorySize = 10;

enum MessageId : int32_t {
    kLogin = 35000,
    kWaitSync = 35002,      // server: +20, +24; game: the confirm
    kBettingOpens = 35003,  // server: table state; game: header only (countdown ended)
    kTableState = 35004,
    kBetsAccepted = 35005,  // server: header; game: header (presentation ended)
    kNewRound = 35006,      // server: header; game: live bets
    kServerMessage = 35007,
    kResult = 35008,
    kAllBets = 35009,
    kAllBets2 = 35010,
};

constexpr size_t kWaitSyncSize = 28;
constexpr size_t kTableStateSize = 84;
constexpr size_t kBetsSize = 16 + 4 * kLedgerAreas;  // 644
constexpr size_t kServerMessageSize = 24;
constexpr size_t kResultSize = 652 + 4;  // 656
static_assert(kBetsSize == 644, "bets hold the 157 areas");
static_assert(kResultSize == 24 + 4 * kLedgerAreas + 4, "result ends with the landing style");
static_assert(kTableStateSize == 80 + 4, "table state ends with the betting time");

using Message = std::vector<uint8_t>;
using Ledger = std::array<int32_t, kLedgerAreas>;

struct TableState {
    int32_t insideLimit = 0, minTotal = 0, maxTotal = 0, roundNo = 0, tableNo = 0;
    std::array<int32_t, kHistorySize> history{};
    int32_t historyCount = 0;  // as sent; the game clamps it to 10
    int32_t bettingMs = 0;
};

struct Result {
    int32_t number = 0;      // 0-36
    int32_t moneyAfter = 0;  // the own money after the round
    Ledger won{};            // amount won per area
    int32_t style = 0;       // landing style 0-4
};

struct ServerNote {
    int32_t code = 0, value = 0;
};

std::optional<int32_t> MessageIdOf(std::span<const uint8_t> msg);

Message EncodeHeaderOnly(int32_t id);
Message EncodeTableState(int32_t id, const TableState& s);  // 35003, 35004
Message EncodeBets(int32_t id, const Ledger& bets);  // 35002, 35006 from the game; 35009, 35010
Message EncodeServerMessage(const ServerNote& n);
Message EncodeResult(const Result& r);
Message EncodeWaitSync(int32_t a, int32_t b);

std::optional<TableState> DecodeTableState(std::span<const uint8_t> msg);
std::optional<Ledger> DecodeBets(std::span<const uint8_t> msg);  // any id of the 644-byte layout
std::optional<ServerNote> DecodeServerMessage(std::span<const uint8_t> msg);
std::optional<Result> DecodeResult(std::span<const uint8_t> msg);
bool DecodeHeaderOnly(std::span<const uint8_t> msg, int32_t id);

}  // namespace roulette
