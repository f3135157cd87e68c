// Messages between the baccarat game and its server, field by field. Every
// message starts with the frame library's 16-byte header (+0 id, +4 length,
// +8 table number, +12 the library's); fields are little-endian int32.
// Decoders drop a message shorter than its id's size, and one whose seat,
// area, result index or card codes are out of range.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BaccaratRules.h"

namespace baccarat {

constexpr size_t kHeaderSize = 16;
constexpr int kSeats = 8;
constexpr int kAreas = 3;
constexpr int kLoginStamp = 20090203;
constexpr size_t kNameSize = 24;  // on the wire; 25 with its terminator
constexpr size_t kHistorySize = 100;

using Message = std::vector<uint8_t>;
using SeatBets = std::array<int32_t, kAreas>;
template <class T>
using PerSeat = std::array<T, kSeats>;

// Server to game.
enum ReceiveId : int32_t {
    kSeatJoin = 35000,
    kSeatLeave = 35001,
    kWaitSync = 35002,
    kBettingOpen = 35003,
    kRoundState = 35004,
    kCards = 35005,
    kSeatChip = 35006,
    kSeatCleared = 35007,
    kSeatAreaBack = 35008,
    kSeatRebet = 35009,
    kRejoin = 35010,
    kNotice = 35011,
    kSeatReady = 35012,
};
// Game to server (35000 is the frame library's login).
enum SendId : int32_t {
    kLogin = 35000,
    kCountdownEnd = 35002,
    kPlaceChip = 35003,
    kClearAll = 35004,
    kClearArea = 35005,
    kRebet = 35006,
    kGoOn = 35007,
    kLeave = 35008,
    kStillHere = 35009,
    kReady = 35010,
};

constexpr size_t kSeatJoinSize = 52;
constexpr size_t kSeatSize = 20;  // 35001, 35007, 35012
constexpr size_t kWaitSyncSize = 28;
constexpr size_t kBettingOpenSize = 284;
constexpr size_t kRoundStateSize = 308;
constexpr size_t kCardsSize = 208;
constexpr size_t kSeatChipSize = 32;
constexpr size_t kSeatAreaSize = 24;  // 35008; and the game's 35005
constexpr size_t kSeatRebetSize = 32;
constexpr size_t kNoticeSize = 28;
constexpr size_t kLoginSize = 44;
constexpr size_t kPlaceChipSize = 32;

struct Header {
    int32_t id = 0;
    int32_t length = 0;
    int32_t table = 0;
};
// Nothing for fewer than 16 bytes.
std::optional<Header> ReadHeader(std::span<const uint8_t> msg);

// A header-only message (16 bytes).
Message EncodeBare(int32_t id, int table = 0);

struct SeatJoin {
    int seat = 0;
    std::string name;  // Big5, at most 24 bytes
    int32_t money = 0;
    int32_t value = 0;  // handed on to AddMan
};
struct WaitSync {
    int32_t at20 = 0;
    int32_t at24 = 0;
};
struct BettingOpen {
    int32_t table = 0;
    int32_t minBet = 0, maxTotal = 0, area0Cap = 0;
    int32_t round = 0;
    int32_t bettingMs = 0;
    PerSeat<int32_t> money{};
    std::array<int8_t, kHistorySize> history{};
    int32_t historyCount = 0;  // 0-100
    int32_t shoeTotal = 0, shoeLeft = 0, cardBack = 0;
};
struct RoundState {
    int32_t table = 0;
    int32_t round = 0;
    PerSeat<int32_t> entryMoney{};
    PerSeat<int32_t> money{};
    PerSeat<SeatBets> bets{};
    std::array<int8_t, kHistorySize> history{};
    int32_t historyCount = 0;  // 0-100
    int32_t shoeTotal = 0, shoeLeft = 0, cardBack = 0;
    int32_t minBet = 0, maxTotal = 0, area0Cap = 0;
};
struct Cards {
    std::array<Hand, 2> hands{};  // hand 0 at +28, hand 1 at +16
    int32_t result = 0;           // 0-2
    PerSeat<SeatBets> results{};
    PerSeat<int32_t> money{};
    PerSeat<int32_t> payout{};
    int32_t timeMs = 0;
};
struct SeatArea {  // 35006 and the game's 35003 (bet and money), 35008 and the game's 35005
    int seat = 0;
    int area = 0;
    int32_t bet = 0;
    int32_t money = 0;
};
struct SeatRebet {
    int seat = 0;
    SeatBets bets{};
};
struct Notice {
    int32_t code = 0;
    int32_t a = 0, b = 0;
};

Message EncodeSeatJoin(const SeatJoin& m);
Message EncodeSeat(int32_t id, int seat);  // 35001, 35007, 35012
Message EncodeWaitSync(const WaitSync& m);
Message EncodeBettingOpen(const BettingOpen& m);
Message EncodeRoundState(const RoundState& m);
Message EncodeCards(const Cards& m);
Message EncodeSeatChip(const SeatArea& m);
Message EncodeSeatAreaBack(const SeatArea& m);
Message EncodeSeatRebet(const SeatRebet& m);
Message EncodeNotice(const Notice& m);

std::optional<SeatJoin> DecodeSeatJoin(std::span<const uint8_t> msg);
std::optional<int> DecodeSeat(std::span<const uint8_t> msg, int32_t id);
std::optional<WaitSync> DecodeWaitSync(std::span<const uint8_t> msg);
std::optional<BettingOpen> DecodeBettingOpen(std::span<const uint8_t> msg);
std::optional<RoundState> DecodeRoundState(std::span<const uint8_t> msg);
std::optional<Cards> DecodeCards(std::span<const uint8_t> msg);
std::optional<SeatArea> DecodeSeatChip(std::span<const uint8_t> msg);
std::optional<SeatArea> DecodeSeatAreaBack(std::span<const uint8_t> msg);
std::optional<SeatRebet> DecodeSeatRebet(std::span<const uint8_t> msg);
std::optional<Notice> DecodeNotice(std::span<const uint8_t> msg);

// Game to server.
struct Login {
    int32_t stamp = 0;
    int32_t handle = 0;
    std::string name;
};
Message EncodeLogin(const Login& m);
Message EncodePlaceChip(const SeatArea& m);  // seat, area, the area's new bet, money
Message EncodeClearArea(int seat, int area);
std::optional<Login> DecodeLogin(std::span<const uint8_t> msg);
std::optional<SeatArea> DecodePlaceChip(std::span<const uint8_t> msg);
std::optional<SeatArea> DecodeClearArea(std::span<const uint8_t> msg);

}  // namespace baccarat
