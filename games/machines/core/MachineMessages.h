// What both machine games' messages share: one fixed size for every message,
// the frame library's header (+0 id, +4 length, +8 and +12 the library's),
// and words in little-endian order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bytes/Bytes.h"

namespace machines {

// The id of a message, or nullopt when it is shorter than a word.
std::optional<int32_t> MessageIdOf(std::span<const uint8_t> msg);

// Puts text in why (when given); false, for the decoders' early returns.
bool Fail(std::string* why, std::string text);
// value within lo to hi; otherwise why names what and the range.
bool InRange(int32_t value, int32_t lo, int32_t hi, const char* what, std::string* why);
// A message of at least size bytes; otherwise why says how short it is.
bool Whole(std::span<const uint8_t> msg, size_t size, std::string* why);

template <size_t N>
void PutWords(bytes::Writer& w, size_t at, const std::array<int32_t, N>& words) {
    for (size_t i = 0; i < N; ++i) w.I32(at + 4 * i, words[i]);
}

template <size_t N>
std::array<int32_t, N> GetWords(const bytes::Reader& rd, size_t at) {
    std::array<int32_t, N> words{};
    for (size_t i = 0; i < N; ++i) words[i] = rd.I32(at + 4 * i);
    return words;
}

// One game's messages, all Size bytes long.
template <size_t Size>
struct FixedMessages {
    static constexpr size_t kSize = Size;

    // A zeroed message with its id and length written.
    static bytes::Record Start(int32_t id) {
        bytes::Record rec(Size);
        auto w = rec.Write();
        w.I32(0, id);
        w.I32(4, int32_t(Size));
        return rec;
    }
    // A message that carries nothing but its header.
    static std::vector<uint8_t> Bare(int32_t id) { return std::move(Start(id)).Take(); }

    // The id of a whole message whose id is first to last; otherwise why
    // says what is wrong (unknown names an id out of range).
    static std::optional<int32_t> IdWithin(std::span<const uint8_t> msg, int32_t first,
                                           int32_t last, const char* unknown, std::string* why) {
        if (!Whole(msg, Size, why)) return std::nullopt;
        const int32_t id = bytes::Reader(msg).I32(0);
        if (id < first || id > last) {
            Fail(why, unknown + std::to_string(id));
            return std::nullopt;
        }
        return id;
    }

    // A request's id (first to last) and the player's handle at +16; the
    // game reads the rest.
    template <class Request>
    static std::optional<Request> RequestHead(std::span<const uint8_t> msg, int32_t first,
                                              int32_t last, std::string* why) {
        const auto id = IdWithin(msg, first, last, "unknown message ", why);
        if (!id) return std::nullopt;
        Request r;
        r.id = *id;
        r.handle = bytes::Reader(msg).I32(kHandleAt);
        return r;
    }

    static constexpr size_t kHandleAt = 16;
};

}  // namespace machines
