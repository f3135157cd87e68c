// Lobby packets: total word, check word, key word, then the masked payload.
// The payload's whole words are sent plus the key (their sum); the check word
// is the key plus the sum of the sent words; 0 to 3 trailing bytes go plain.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define WIRE_WIDE_LOOP 1
#include <immintrin.h>
#endif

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

namespace detail {

// Little-endian words, inlined so that the check and unmask loops compile
// to plain word loads and stores.
inline uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

inline void Store(uint8_t* p, uint32_t v) {
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}

// Unframe on a packet of size bytes (12..kMaxPacket) into out, which never
// overlaps it. Inline: the receive loop pays no call per packet.
[[gnu::always_inline]] inline Verdict UnframeTo(const uint8_t* __restrict p, size_t size,
                                                uint8_t* __restrict out) {
    const size_t words = size / 4 - 3;
    const uint32_t key = Load(p + 8);
    const uint8_t* __restrict in = p + kHeaderSize;
    // One pass: the sum of the sent words gives both checks, since the plain
    // words sum to the sent ones less the key once per word.
    uint32_t sent = 0;
    for (size_t j = 0; j < words; ++j) {
        const uint32_t v = Load(in + 4 * j);
        sent += v;
        Store(out + 4 * j, v - key);
    }
    if (key + sent != Load(p + 4)) return Verdict::Corrupt;
    if (sent - uint32_t(words) * key != key) return Verdict::Corrupt;
    for (size_t i = 4 * words; i < size - kHeaderSize; ++i) out[i] = in[i];  // 0 to 3 plain bytes
    return Verdict::Ok;
}

namespace plain {
[[gnu::always_inline]] inline Verdict UnframePacket(const uint8_t* p, size_t size, uint8_t* out) {
    return UnframeTo(p, size, out);
}
#include "PacketLoop.inc"
}  // namespace plain

// Whether the processor has AVX2; then whole reads go through wide::Packets.
extern const bool kWide;

#ifdef WIRE_WIDE_LOOP
#pragma GCC push_options
#pragma GCC target("avx2")
namespace wide {
// UnframeTo eight words at a time. The last 1 to 7 words are one masked
// load, so a short packet is one step and nothing past it is read; out
// (kMaxPayload bytes) takes whole 32-byte stores, and what they leave
// behind the payload is never handed over.
[[gnu::always_inline]] inline Verdict UnframePacket(const uint8_t* __restrict p, size_t size,
                                                    uint8_t* __restrict out) {
    const size_t words = size / 4 - 3;
    const uint32_t key = Load(p + 8);
    const uint8_t* __restrict in = p + kHeaderSize;
    const __m256i k = _mm256_set1_epi32(int(key));
    __m256i sum = _mm256_setzero_si256();
    size_t j = 0;
    for (; j + 8 <= words; j += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 4 * j));
        sum = _mm256_add_epi32(sum, v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * j), _mm256_sub_epi32(v, k));
    }
    if (j < words) {
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(int(words - j)), lanes);
        const __m256i v = _mm256_maskload_epi32(reinterpret_cast<const int*>(in + 4 * j), mask);
        sum = _mm256_add_epi32(sum, v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * j), _mm256_sub_epi32(v, k));
    }
    __m128i s4 = _mm_add_epi32(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1));
    s4 = _mm_add_epi32(s4, _mm_shuffle_epi32(s4, 0x4E));
    s4 = _mm_add_epi32(s4, _mm_shuffle_epi32(s4, 0xB1));
    const uint32_t sent = uint32_t(_mm_cvtsi128_si32(s4));
    if (key + sent != Load(p + 4)) return Verdict::Corrupt;
    if (sent - uint32_t(words) * key != key) return Verdict::Corrupt;
    for (size_t i = 4 * words; i < size - kHeaderSize; ++i) out[i] = in[i];  // 0 to 3 plain bytes
    return Verdict::Ok;
}
#include "PacketLoop.inc"
}  // namespace wide
#pragma GCC pop_options
#endif

}  // namespace detail

// Reassembles packets of one connection from socket reads. A packet split
// over reads is kept as a remainder; no allocation after construction.
class Reassembler {
public:
    // sink(std::span<const uint8_t> payload) is called for every good packet,
    // in order; the span is valid only during the call.
    template <class Sink>
    FeedStats Feed(std::span<const uint8_t> in, Sink&& sink) {
        FeedStats stats;
        while (!in.empty()) {
            // With nothing kept from the last read, whole packets are taken
            // straight from this one and only its tail is copied.
            size_t n;
            if (fill_ == 0) {
                n = std::min(in.size(), buf_.size());
                const size_t pos = Packets(in.data(), n, stats, sink);
                std::memcpy(buf_.data(), in.data() + pos, n - pos);
                fill_ = n - pos;
            } else {
                // Only what finishes the kept packet goes through the buffer.
                const size_t piece = std::min(in.size(), buf_.size() - fill_);
                const int bad = stats.malformed;
                n = Append(in.first(std::min(piece, Missing())));
                const size_t pos = Packets(buf_.data(), fill_, stats, sink);
                std::memmove(buf_.data(), buf_.data() + pos, fill_ - pos);
                fill_ -= pos;
                if (stats.malformed != bad) n = piece;  // dropped with the bad packet
            }
            in = in.subspan(n);
        }
        return stats;
    }

    size_t Remainder() const { return fill_; }
    void Reset() { fill_ = 0; }

private:
    size_t Append(std::span<const uint8_t> in);
    // Bytes that complete the kept packet, or its total word.
    size_t Missing() const;
    // Whole packets of data to the sink; the loop is built twice, the second
    // time for AVX2, and picked once a read rather than once a packet.
    template <class Sink>
    size_t Packets(const uint8_t* data, size_t size, FeedStats& stats, Sink& sink) {
#ifdef WIRE_WIDE_LOOP
        if (detail::kWide) return detail::wide::Packets(data, size, stats, sink, payload_.data());
#endif
        return detail::plain::Packets(data, size, stats, sink, payload_.data());
    }

    std::array<uint8_t, kReassemblySize> buf_{};
    std::array<uint8_t, kMaxPayload> payload_{};
    size_t fill_ = 0;
};

}  // namespace wire
