/*
 * Checks a received message's length and its values' ranges, passing the reason for a refusal to
 * callers that want one.
 */
#include "MachineMessages.h"

namespace machines {

std::optional<int32_t> MessageIdOf(std::span<const uint8_t> msg) {
    if (msg.size() < 4) return std::nullopt;
    return bytes::Reader(msg).I32(0);
}

bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

bool InRange(int32_t value, int32_t lo, int32_t hi, const char* what, std::string* why) {
    if (value >= lo && value <= hi) return true;
    return Fail(why, std::string(what) + " " + std::to_string(value) + " outside " +
                         std::to_string(lo) + "-" + std::to_string(hi));
}

bool Whole(std::span<const uint8_t> msg, size_t size, std::string* why) {
    // Only a short message is refused; extra bytes at the end pass.
    if (msg.size() >= size) return true;
    return Fail(why, "short message of " + std::to_string(msg.size()) + " bytes");
}

}  // namespace machines
