// Lobby packets: total word, check word, key word, then the masked payload.
// The payload's whole words are sent plus the key (their sum); the check word
// is the key plus the sum of the sent words; 0 to 3 trailing bytes go plain.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace wire {

inline constexpr size_t kHeaderSize = 12;
inline constexpr size_t kMaxPayload = 1024;      // largest incoming payload
inline constexpr size_t kMaxSendPayload = 1012;  // fits the 1024-byte frame
inline constexpr size_t kMaxPacket = kHeaderSize + kMaxPayload;
inline constexpr size_t kFrameSize = 1024;
inline constexpr size_t kReassemblySize = 20480;

// Builds the packet for payload into out (at least payload.size() + 12
// bytes). Returns the packet's size, or 0 when the payload is empty, too
// large for the frame or out is too small.
size_t Frame(std::span<const uint8_t> payload, std::span<uint8_t> out);

enum class Verdict {
    Ok,       // payload written
    Corrupt,  // check or key word wrong; the packet's bytes can be skipped
};

// Verifies and unmasks one whole packet (total word already checked to be
// 12..kMaxPacket and packet.size() equal to it) into out. Never reads past
// the packet; writes packet.size() - 12 bytes.
Verdict Unframe(std::span<const uint8_t> packet, std::span<uint8_t, kMaxPayload> out);

struct FeedStats {
    int packets = 0;    // handed to the sink
    int corrupt = 0;    // failed the check, skipped
    int malformed = 0;  // total word out of range: buffer and remainder dropped
};

// Reassembles packets of one connection from socket reads. A packet split
// over reads is kept as a remainder; no allocation after construction.
class Reassembler {
public:
    // sink(std::span<const uint8_t> payload) is called for every good packet,
    // in order; the span is valid only during the call.
    template <class Sink>
    FeedStats Feed(std::span<const uint8_t> in, Sink&& sink) {
        FeedStats stats;
        const SinkFn fn = [](void* ctx, std::span<const uint8_t> p) { (*static_cast<Sink*>(ctx))(p); };
        while (!in.empty()) {
            // With nothing kept from the last read, whole packets are taken
            // straight from this one and only its tail is copied.
            size_t n;
            if (fill_ == 0) {
                n = ParseDirect(in, stats, fn, &sink);
            } else {
                // Only what finishes the kept packet goes through the buffer.
                const size_t piece = std::min(in.size(), buf_.size() - fill_);
                const int bad = stats.malformed;
                n = Append(in.first(std::min(piece, Missing())));
                Parse(stats, fn, &sink);
                if (stats.malformed != bad) n = piece;  // dropped with the bad packet
            }
            in = in.subspan(n);
        }
        return stats;
    }

    size_t Remainder() const { return fill_; }
    void Reset() { fill_ = 0; }

private:
    using SinkFn = void (*)(void*, std::span<const uint8_t>);
    size_t Append(std::span<const uint8_t> in);
    // Bytes that complete the kept packet, or its total word.
    size_t Missing() const;
    void Parse(FeedStats& stats, SinkFn fn, void* ctx);
    // Takes as much of in as Append would and parses it in place.
    size_t ParseDirect(std::span<const uint8_t> in, FeedStats& stats, SinkFn fn, void* ctx);
    // Whole packets of data to the sink; returns the bytes taken (all of them
    // after a bad total word).
    size_t Packets(const uint8_t* data, size_t size, FeedStats& stats, SinkFn fn, void* ctx);

    std::array<uint8_t, kReassemblySize> buf_{};
    std::array<uint8_t, kMaxPayload> payload_{};
    size_t fill_ = 0;
};

}  // namespace wire
