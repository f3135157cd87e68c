#include "wire/NetFrame.h"

#include "wire/Records.h"

#include <algorithm>
#include <cstring>

namespace wire {

size_t Frame(std::span<const uint8_t> payload, std::span<uint8_t> out) {
    const size_t len = payload.size();
    if (len == 0 || len > kMaxSendPayload || out.size() < len + kHeaderSize) return 0;
    const size_t m = len / 4;
    uint32_t key = 0;
    for (size_t j = 0; j < m; ++j) key += GetU32(payload.data() + 4 * j);
    uint32_t check = key;
    for (size_t j = 0; j < m; ++j) {
        const uint32_t sent = GetU32(payload.data() + 4 * j) + key;
        PutU32(out.data() + kHeaderSize + 4 * j, sent);
        check += sent;
    }
    std::memcpy(out.data() + kHeaderSize + 4 * m, payload.data() + 4 * m, len - 4 * m);
    PutU32(out.data(), uint32_t(len + kHeaderSize));
    PutU32(out.data() + 4, check);
    PutU32(out.data() + 8, key);
    return len + kHeaderSize;
}

Verdict Unframe(std::span<const uint8_t> packet, std::span<uint8_t, kMaxPayload> out) {
    const uint8_t* p = packet.data();
    const size_t w = packet.size() / 4;
    uint32_t sum = 0;
    for (size_t j = 2; j < w; ++j) sum += GetU32(p + 4 * j);
    if (sum != GetU32(p + 4)) return Verdict::Corrupt;
    const uint32_t key = GetU32(p + 8);
    uint32_t plain = 0;
    for (size_t j = 3; j < w; ++j) {
        const uint32_t v = GetU32(p + 4 * j) - key;
        PutU32(out.data() + 4 * (j - 3), v);
        plain += v;
    }
    if (plain != key) return Verdict::Corrupt;
    std::memcpy(out.data() + 4 * (w - 3), p + 4 * w, packet.size() - 4 * w);
    return Verdict::Ok;
}

size_t Reassembler::Append(std::span<const uint8_t> in) {
    const size_t n = std::min(in.size(), buf_.size() - fill_);
    std::memcpy(buf_.data() + fill_, in.data(), n);
    fill_ += n;
    return n;
}

void Reassembler::Parse(FeedStats& stats, SinkFn fn, void* ctx) {
    size_t pos = 0;
    while (fill_ - pos >= 4) {
        const int32_t t = GetI32(buf_.data() + pos);
        if (t < int32_t(kHeaderSize) || t > int32_t(kMaxPacket)) {
            // Nothing after a bad total word can be trusted to start a packet.
            ++stats.malformed;
            fill_ = 0;
            return;
        }
        if (size_t(t) > fill_ - pos) break;
        const std::span<const uint8_t> packet(buf_.data() + pos, size_t(t));
        if (Unframe(packet, payload_) == Verdict::Ok) {
            ++stats.packets;
            fn(ctx, std::span<const uint8_t>(payload_.data(), size_t(t) - kHeaderSize));
        } else {
            ++stats.corrupt;
        }
        pos += size_t(t);
    }
    std::memmove(buf_.data(), buf_.data() + pos, fill_ - pos);
    fill_ -= pos;
}

}  // namespace wire
