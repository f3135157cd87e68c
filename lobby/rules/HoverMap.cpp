/*
 * Finds a hover pair by region code or by button identifier, and reads the region byte under a
 * point of the map.
 */
#include "HoverMap.h"

const HoverPair* HoverPairOfCode(int code) {
    for (const HoverPair& p : kHoverPairs)
        if (p.code == code) return &p;
    return nullptr;
}

const HoverPair* HoverPairOfIdentifier(int identifier) {
    for (const HoverPair& p : kHoverPairs)
        if (p.identifier == identifier) return &p;
    return nullptr;
}

int HoverCodeAt(const std::vector<uint8_t>& map, int width, int x, int y) {
    // Multiplied in 64 bits, so a large y cannot overflow before the range check.
    const long long pos = x + static_cast<long long>(y) * width;
    if (pos < 0 || pos >= static_cast<long long>(map.size())) return -1;
    return map[std::size_t(pos)];
}
