// Game004's fixed 104-byte messages, field by field. The header is the frame
// library's: +0 id, +4 length, +8 and +12 the library's.
#pragma once

#include "MachineMessages.h"

namespace fruit {

constexpr size_t kMessageSize = 104;
using Messages = machines::FixedMessages<kMessageSize>;
constexpr int kFruits = 9;
constexpr int kLamps = 30;
constexpr int kReels = 3;

enum MessageId : int32_t {
    kJoin = 35000,
    kPlay = 35001,
    kDouble = 35002,
    kLeave = 35003,
};

namespace off {
constexpr size_t kHandle = Messages::kHandleAt;
constexpr size_t kPool = 20;
constexpr size_t kMoney = 24;
constexpr size_t kWin = 28;
constexpr size_t kAward = 32;
constexpr size_t kBets = 36;
constexpr size_t kReels = 72;
constexpr size_t kTarget = 84;
constexpr size_t kReplyWin = 88;
constexpr size_t kLight = 92;
constexpr size_t kOutcome = 96;
constexpr size_t kReset = 100;
}  // namespace off
static_assert(off::kBets + 4 * kFruits == off::kReels, "bets end where the reel symbols start");
static_assert(off::kReset + 4 == kMessageSize, "the reset word ends the message");

using Bets = std::array<int32_t, kFruits>;

// What the game sends.
struct Request {
    int32_t id = 0;
    int32_t handle = 0;
    int32_t money = 0;  // play and double-up
    int32_t win = 0;    // double-up: the win to double
    Bets bets{};        // play
};
std::vector<uint8_t> Encode(const Request& r);
// Any 35000-35003 of at least the fixed size.
std::optional<Request> DecodeRequest(std::span<const uint8_t> msg, std::string* why = nullptr);

// The server's answer to a play.
struct PlayReply {
    int32_t pool = 0;
    int32_t award = 0;
    std::array<int32_t, kReels> reels{};  // symbols 1 to 8
    int32_t target = 0;                   // lamp 0 to 29
    int32_t win = 0;
    int32_t light = 0;  // multiplier light 0 to 2
    int32_t reset = 0;
};
std::vector<uint8_t> Encode(const PlayReply& r);
// Refuses a short message and values the lamp ring, the strips or the lights
// do not have.
std::optional<PlayReply> DecodePlayReply(std::span<const uint8_t> msg, std::string* why = nullptr);

struct DoubleReply {
    int32_t outcome = 0;  // 1 won; anything else lost
    int32_t reset = 0;
};
std::vector<uint8_t> Encode(const DoubleReply& r);
std::optional<DoubleReply> DecodeDoubleReply(std::span<const uint8_t> msg,
                                             std::string* why = nullptr);

std::vector<uint8_t> EncodeLeaveReply();

using machines::MessageIdOf;

}  // namespace fruit
