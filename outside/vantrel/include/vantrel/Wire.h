// The wire to the game server: a stream of messages, each a 16-byte header
// (id, length including the header, table, handle) and its fields, all
// little-endian. Shared by the library and the project's game-server peers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/Bytes.h"

namespace vantrel::wire {

constexpr size_t kHeaderSize = 16;
constexpr size_t kPrefixSize = 12;    // before a message handed to ReceivePacket
constexpr size_t kMaxMessage = 8192;  // the library's receive buffer

// The library's own messages.
enum : int32_t {
    kLogin = 90001,  // c->s: +16 user[20], +36 password[20], +56 game
    kLoginReply =
        90002,        // s->c: +16 result (0 ok), +20 handle, +24 player max, +28 table, +32 own sex
    kPlayer = 90003,  // s->c: +16 seat, +20 name[20], +40 money, +44 sex, +48 present (0 gone)
    kRoomParams = 90004,   // s->c: +16 five int32 parameters
    kReady = 90005,        // s->c: login complete, frames start
    kMoneyStatus = 90006,  // c->s: +16 money, +20 who
    kMoneyPanel = 90007,   // c->s: +16 1 opened, 0 closed
    kMoneyCredit = 90008,  // s->c: +16 amount credited from outside
    kTalk = 90009,         // both: +16 text[80]
    kSyncOver = 90010,     // c->s: +16 id of the wait that ended
};

constexpr size_t kLoginSize = 60;
constexpr size_t kLoginReplySize = 36;
constexpr size_t kPlayerSize = 52;
constexpr size_t kRoomParamsSize = 36;
constexpr size_t kMoneyStatusSize = 24;
constexpr size_t kMoneyPanelSize = 20;
constexpr size_t kMoneyCreditSize = 20;
constexpr size_t kTalkSize = 96;
constexpr size_t kSyncOverSize = 20;
constexpr size_t kNameWidth = 20;
constexpr size_t kTalkWidth = 80;

// A word at p, which must hold four bytes.
inline int32_t GetI32(const uint8_t* p) {
    return bytes::Reader({p, 4}).I32(0);
}
inline void PutI32(uint8_t* p, int32_t v) {
    bytes::Writer({p, 4}).I32(0, v);
}
// Reads a word of a message; 0 past its end.
int32_t Word(std::span<const uint8_t> msg, size_t offset);
// A zero-padded field up to the first zero or width, never past the end.
std::string Field(std::span<const uint8_t> msg, size_t offset, size_t width);
void PutField(std::vector<uint8_t>& msg, size_t offset, size_t width, std::string_view s);

// A message of the given size with its header filled.
std::vector<uint8_t> Make(int32_t id, size_t size, int32_t table = 0, int32_t handle = 0);

// Splits the received stream into messages. A message longer than the
// buffer is skipped whole; a length below the header size cannot be framed
// and marks the stream broken; a message cut off by the end of the stream
// is never delivered.
class Reader {
public:
    explicit Reader(size_t maxMessage = kMaxMessage) : max_(maxMessage) {}
    // Calls deliver for every whole message in the bytes so far.
    void Feed(std::span<const uint8_t> bytes,
              const std::function<void(std::span<const uint8_t>)>& deliver);
    bool Broken() const { return broken_; }
    size_t Dropped() const { return dropped_; }
    size_t Pending() const { return buf_.size(); }  // bytes of an unfinished message

private:
    size_t max_;
    std::vector<uint8_t> buf_;
    size_t skip_ = 0;  // bytes still to throw away of an oversized message
    size_t dropped_ = 0;
    bool broken_ = false;
};

}  // namespace vantrel::wire
