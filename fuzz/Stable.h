// What every message check asks of a decoder with an encoder beside it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

namespace fuzz {

template <class T>
const T& Must(const std::optional<T>& v) {
    if (!v) std::abort();
    return *v;
}

// A value a game indexes with lies in [lo, hi].
inline void Range(long long v, long long lo, long long hi) {
    if (v < lo || v > hi) std::abort();
}

// Decoded, written back and decoded again gives the same bytes.
template <class Decode, class Encode>
void Stable(std::span<const uint8_t> msg, Decode decode, Encode encode) {
    const auto first = decode(msg);
    if (!first) return;
    const auto once = encode(*first);
    const auto twice = encode(Must(decode(once)));
    if (once != twice) std::abort();
}

}  // namespace fuzz
