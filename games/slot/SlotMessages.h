// Messages between the slot game and its game server, field by field.
// Every message begins with the frame library's 16-byte header: +0 id,
// +4 length, +8 and +12 the library's; all fields are little-endian int32.
#pragma once

#include "bytes/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace slot {

constexpr size_t kHeaderSize = 16;
constexpr size_t kCells = 15;
constexpr size_t kLines = 20;
constexpr int kVersionStamp = 20090602;

// Symbol codes; 8 continues a line as a wild.
constexpr int kWild = 8;
constexpr int kScatter = 9;
constexpr int kBonusSymbol = 10;
constexpr int kMaxSymbol = 10;
constexpr uint8_t kNoLineSymbol = 255;

// Game to server.
enum SendId : int32_t {
    kSlotJoin = 35000,
    kSpinRequest = 35002,
    kLinkLostReport = 35003,
    kWinReport = 35004,
    kBonusChoice = 35005,
    kFreeSpinRequest = 35006,  // selector only: a SpinRequest without the credit check
    kBonusDone = 35007,
    kLeaveRequest = 35008,
    kBonusSymbolsReport = 35009,
    kPoolRequest = 35010,
};

// Server to game.
enum ReceiveId : int32_t {
    kSlotSetup = 65001,
    kSpinResult = 65002,
    kBonusStart = 65003,
    kBonusResult = 65004,
    kPlayEnd = 65005,
    kVersionError = 65007,
    kFreeSpinUpdate = 65008,
    kPoolUpdate = 65009,
};

constexpr size_t kSlotJoinSize = 24;
constexpr size_t kSpinRequestSize = 32;
constexpr size_t kLinkLostReportSize = 28;
constexpr size_t kWinReportSize = 20;
constexpr size_t kBonusChoiceSize = 24;
constexpr size_t kBonusDoneSize = 20;
constexpr size_t kLeaveRequestSize = 28;
constexpr size_t kBonusSymbolsReportSize = 32;
constexpr size_t kPoolRequestSize = 20;

constexpr size_t kSlotSetupSize = 60;
constexpr size_t kSpinResultSize = 168;
constexpr size_t kBonusStartSize = 20;
constexpr size_t kBonusResultKindSize = 48;  // enough to read the kind and a free-spin grant
constexpr size_t kEggResultSize = 52;        // kind 3: up to the figure's motion
constexpr size_t kEggResultFullSize = 56;    // kind 2: also the four figure bytes
constexpr size_t kPlayEndSize = 16;
constexpr size_t kVersionErrorSize = 16;
constexpr size_t kFreeSpinUpdateSize = 48;
constexpr size_t kPoolUpdateSize = 20;

static_assert(kSpinResultSize == 164 + 4, "spin result ends with the jackpot pool");
static_assert(116 + kLines == 136 && 136 < 140, "line symbol bytes end before the scatter flag");
static_assert(kSlotSetupSize == 56 + 4, "setup ends with the minimum bet");

// Checked: a field past the end is neither written nor read (reads 0).
inline void PutInt32(std::span<uint8_t> buf, size_t offset, int32_t v) {
    bytes::Writer(buf).I32(offset, v);
}
inline int32_t GetInt32(std::span<const uint8_t> buf, size_t offset) {
    return bytes::Reader(buf).I32(offset);
}

// Id and length of a message; nullopt when shorter than a header.
struct Header {
    int32_t id = 0;
    int32_t length = 0;
};
std::optional<Header> ReadHeader(std::span<const uint8_t> msg);

// ---- received ----

struct SlotSetup {
    int32_t coinStep = 0, coinMax = 0, maxBetPerLine = 0, jackpotPool = 0, creditRatio = 0,
            divisor = 0, creditLimit = 0, reportThreshold = 0, bonusTime = 0, minBet = 0;
};

struct SpinResult {
    std::array<uint8_t, kCells> symbols{};
    std::array<int32_t, kLines> lineWins{};     // line k at index k-1
    std::array<uint8_t, kLines> lineSymbols{};  // line k at index k-1
    int32_t scatter = 0, bonus = 0, jackpotWin = 0, spinWin = 0, jackpotPool = 0;
};

struct FreeSpinGrant {
    int32_t spins = 0, betPerLine = 0, coin = 0, lines = 0, multiplier = 0;
};

struct BonusResult {
    int32_t kind = 0;
    FreeSpinGrant grant;                  // kind 1
    int32_t win = 0, egg = 0, motion = 0;  // kinds 2 and 3
    std::array<uint8_t, 4> figures{};      // kind 2
};

// Each decoder takes the whole message (header included) and returns nullopt
// when it is shorter than its fields, has another id, or carries a value out
// of range (symbols above 10, an egg outside 0-3, free-spin lines outside 0-20).
std::optional<SlotSetup> DecodeSlotSetup(std::span<const uint8_t> msg);
std::optional<SpinResult> DecodeSpinResult(std::span<const uint8_t> msg);
std::optional<int32_t> DecodeBonusStart(std::span<const uint8_t> msg);
std::optional<BonusResult> DecodeBonusResult(std::span<const uint8_t> msg);
std::optional<BonusResult> DecodeFreeSpinUpdate(std::span<const uint8_t> msg);
std::optional<int32_t> DecodePoolUpdate(std::span<const uint8_t> msg);

// Encoders of the server's side write a complete message, header included.
std::vector<uint8_t> EncodeSlotSetup(const SlotSetup& m);
std::vector<uint8_t> EncodeSpinResult(const SpinResult& m);
std::vector<uint8_t> EncodeBonusStart(int32_t kind);
std::vector<uint8_t> EncodeBonusResult(const BonusResult& m);
std::vector<uint8_t> EncodeFreeSpinUpdate(const FreeSpinGrant& g);
std::vector<uint8_t> EncodePoolUpdate(int32_t pool);
std::vector<uint8_t> EncodeBare(int32_t id);  // PlayEnd, VersionError

// ---- sent ----

// What the game sends. fields are the words from +16 on; the selector's
// message size gives how many there are.
struct Outgoing {
    int32_t id = 0;
    size_t size = 0;
    std::array<int32_t, 4> fields{};
};

Outgoing SlotJoin(int32_t handle);
Outgoing SpinRequest(int32_t handle, int32_t coin, int32_t betPerLine, int32_t lines);
Outgoing LinkLostReport(int32_t handle, int32_t state, int32_t seconds);
Outgoing WinReport(int32_t amount);
Outgoing BonusChoice(int32_t kind, int32_t choice);
Outgoing BonusDone(int32_t handle);
Outgoing LeaveRequest(int32_t handle);
Outgoing BonusSymbolsReport(int32_t handle, int32_t coin, int32_t betPerLine, int32_t lines);
Outgoing PoolRequest(int32_t handle);

// Writes the id and the fields into a buffer the library has prepared; the
// buffer must hold out.size bytes.
void WriteOutgoing(std::span<uint8_t> buf, const Outgoing& out);
// A whole message with the length word filled, as the library sends it.
std::vector<uint8_t> EncodeOutgoing(const Outgoing& out);
// Reads a game message back (the server's side); nullopt when the id is not
// one the game sends or the message is shorter than its fields.
std::optional<Outgoing> DecodeOutgoing(std::span<const uint8_t> msg);

}  // namespace slot
