#include "wire/NetFrame.h"

#include "wire/Records.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace wire {

namespace {

// Little-endian words of the packet, inlined so that the check and unmask
// loops compile to plain word loads and stores.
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

}  // namespace

size_t Frame(std::span<const uint8_t> payload, std::span<uint8_t> out) {
    const size_t len = payload.size();
    if (len == 0 || len > kMaxSendPayload || out.size() < len + kHeaderSize) return 0;
    const size_t m = len / 4;
    uint32_t key = 0;
    for (size_t j = 0; j < m; ++j) key += Load(payload.data() + 4 * j);
    uint32_t check = key;
    for (size_t j = 0; j < m; ++j) {
        const uint32_t sent = Load(payload.data() + 4 * j) + key;
        Store(out.data() + kHeaderSize + 4 * j, sent);
        check += sent;
    }
    std::memcpy(out.data() + kHeaderSize + 4 * m, payload.data() + 4 * m, len - 4 * m);
    Store(out.data(), uint32_t(len + kHeaderSize));
    Store(out.data() + 4, check);
    Store(out.data() + 8, key);
    return len + kHeaderSize;
}

Verdict Unframe(std::span<const uint8_t> packet, std::span<uint8_t, kMaxPayload> out) {
    const uint8_t* p = packet.data();
    const size_t w = packet.size() / 4;
    const uint32_t key = Load(p + 8);
    // One pass: the sum of the sent words gives both checks, since the plain
    // words sum to the sent ones less the key once per word.
    uint32_t sent = 0;
    for (size_t j = 3; j < w; ++j) {
        const uint32_t v = Load(p + 4 * j);
        sent += v;
        Store(out.data() + 4 * (j - 3), v - key);
    }
    if (key + sent != Load(p + 4)) return Verdict::Corrupt;
    if (sent - uint32_t(w - 3) * key != key) return Verdict::Corrupt;
    for (size_t i = 4 * w; i < packet.size(); ++i) out[i - kHeaderSize] = p[i];  // 0 to 3 plain bytes
    return Verdict::Ok;
}

size_t Reassembler::Missing() const {
    if (fill_ < 4) return 4 - fill_;
    // A kept total word has passed the range check.
    return size_t(GetI32(buf_.data())) - fill_;
}

size_t Reassembler::Append(std::span<const uint8_t> in) {
    const size_t n = std::min(in.size(), buf_.size() - fill_);
    std::memcpy(buf_.data() + fill_, in.data(), n);
    fill_ += n;
    return n;
}

size_t Reassembler::Packets(const uint8_t* data, size_t size, FeedStats& stats, SinkFn fn, void* ctx) {
    size_t pos = 0;
    while (size - pos >= 4) {
        const int32_t t = GetI32(data + pos);
        if (t < int32_t(kHeaderSize) || t > int32_t(kMaxPacket)) {
            // Nothing after a bad total word can be trusted to start a packet.
            ++stats.malformed;
            return size;
        }
        if (size_t(t) > size - pos) break;
        const std::span<const uint8_t> packet(data + pos, size_t(t));
        if (Unframe(packet, payload_) == Verdict::Ok) {
            ++stats.packets;
            fn(ctx, std::span<const uint8_t>(payload_.data(), size_t(t) - kHeaderSize));
        } else {
            ++stats.corrupt;
        }
        pos += size_t(t);
    }
    return pos;
}

void Reassembler::Parse(FeedStats& stats, SinkFn fn, void* ctx) {
    const size_t pos = Packets(buf_.data(), fill_, stats, fn, ctx);
    std::memmove(buf_.data(), buf_.data() + pos, fill_ - pos);
    fill_ -= pos;
}

size_t Reassembler::ParseDirect(std::span<const uint8_t> in, FeedStats& stats, SinkFn fn, void* ctx) {
    const size_t n = std::min(in.size(), buf_.size());
    const size_t pos = Packets(in.data(), n, stats, fn, ctx);
    std::memcpy(buf_.data(), in.data() + pos, n - pos);
    fill_ = n - pos;
    return n;
}

}  // namespace wire
