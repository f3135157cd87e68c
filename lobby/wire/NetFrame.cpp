/*
 * Frame masks a payload into a packet for sending; the rest serves receiving, where
 * Reassembler::Feed asks Missing how many bytes to take and Append stores them.
 */
#include "wire/NetFrame.h"

#include <algorithm>
#include <cstring>

#include "wire/Records.h"

namespace wire {

using detail::Load;
using detail::Store;

size_t Frame(std::span<const uint8_t> payload, std::span<uint8_t> out) {
    const size_t len = payload.size();
    if (len == 0 || len > kMaxSendPayload || out.size() < len + kHeaderSize) return 0;
    const size_t m = len / 4;
    // The sums wrap at 32 bits, as they do in the receiver. Payload words 1 and 2 give key 3, sent
    // words 4 and 5, and check 3 + 4 + 5 = 12.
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

namespace detail {

#ifdef WIRE_WIDE_LOOP
const bool kWide = __builtin_cpu_supports("avx2");
#else
const bool kWide = false;
#endif

}  // namespace detail

Verdict Unframe(std::span<const uint8_t> packet, std::span<uint8_t, kMaxPayload> out) {
    return detail::UnframeTo(packet.data(), packet.size(), out.data());
}

size_t Reassembler::Missing() const {
    // The total word has to be complete before the packet's end is known. After that, 10 bytes
    // held of a 40-byte packet leave 30.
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

}  // namespace wire
