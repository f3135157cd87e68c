// Game006's fixed 88-byte messages, field by field. The header is the frame
// library's: +0 id, +4 length, +8 and +12 the library's.
#pragma once

#include "MachineMessages.h"

namespace poker {

constexpr size_t kMessageSize = 88;
using Messages = machines::FixedMessages<kMessageSize>;
constexpr int kHandCards = 5;
constexpr int kDeckCards = 52;

enum MessageId : int32_t {
    kJoin = 35000,
    kDeal = 35001,
    kDraw = 35002,
    kDouble = 35003,
    kLeave = 35004,
};

namespace off {
constexpr size_t kHandle = Messages::kHandleAt;
constexpr size_t kPool = 20;
constexpr size_t kMoney = 24;
constexpr size_t kWin = 28;
constexpr size_t kJackpot = 32;
constexpr size_t kBet = 36;
constexpr size_t kHolds = 40;
constexpr size_t kCards = 60;
constexpr size_t kOutcome = 80;
constexpr size_t kReset = 84;
}  // namespace off
static_assert(off::kHolds + 4 * kHandCards == off::kCards, "hold flags end where the cards start");
static_assert(off::kReset + 4 == kMessageSize, "the reset word ends the message");

using Cards = std::array<int32_t, kHandCards>;

// What the game sends.
struct Request {
    int32_t id = 0;
    int32_t handle = 0;
    int32_t bet = 0;  // deal and draw
    Cards holds{};    // draw: 1 = hold
    Cards cards{};    // deal and draw: the cards on screen
};
std::vector<uint8_t> Encode(const Request& r);
std::optional<Request> DecodeRequest(std::span<const uint8_t> msg, std::string* why = nullptr);

// The server's answers: a deal (35001), a draw (35002) or a double-up (35003).
struct Reply {
    int32_t id = 0;
    int32_t pool = 0;     // deal
    int32_t money = 0;    // draw: the credit, win included
    int32_t win = 0;      // draw
    int32_t jackpot = 0;  // draw: above 0, the pool is won
    Cards cards{};        // deal and draw
    int32_t outcome = 0;  // double-up: 1 won, anything else lost
    int32_t reset = 0;
};
std::vector<uint8_t> Encode(const Reply& r);
// A 35001-35003 reply of at least the fixed size whose cards, where it
// carries them, are all 0 to 51.
std::optional<Reply> DecodeReply(std::span<const uint8_t> msg, std::string* why = nullptr);

std::vector<uint8_t> EncodeLeaveReply();

using machines::MessageIdOf;

}  // namespace poker
