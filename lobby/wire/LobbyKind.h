// The lobby kind of the login reply: it selects presentation and rules across
// the lobby. The named kinds have effects of their own; any other value acts
// as every kind but Standard does (English hardware-test texts, a sound for
// the busy notice, the online count with its caption), so it is kept as it
// came instead of being refused.
#pragma once

#include <cstdint>

enum class LobbyKind : int32_t {
    Standard = 0,    // player list and status icons, Chinese texts, the busy notice as a box
    NoHints = 1,     // no hot-button hints, the short mahjong think times, hover over animation 0
    Vip = 2,         // the VIP view of game 24; online count n x n + 101
    NoMinimise = 7,  // the lobby window has no minimise button
    OwnStakes = 8,   // catalogue values of its own
    NoCreditCheck = 10,  // joins skip the credit check
};

// The wire field is an int32 like the enum's own type: every value it can
// carry is a LobbyKind.
constexpr LobbyKind LobbyKindFromWire(int32_t value) {
    return LobbyKind{value};
}
constexpr int32_t ToWire(LobbyKind kind) {
    return static_cast<int32_t>(kind);
}
