// LobbyFlags, the lobby window's state word, as a set of named bits; the
// launcher reads and writes some of them through its host, so they are
// defined here once.
#pragma once

#include <cstdint>

enum class LobbyFlag : uint32_t {
    ConnectArmed = 0x01,
    Connected = 0x02,
    Closing = 0x04,
    LoginHandled = 0x08,
    JoinPending = 0x10,
    InGame = 0x20,
    RoomDialogOpen = 0x40,
    Activated = 0x100,
    ExchangeOpen = 0x200,
    HoverOff = 0x400,
};

class LobbyFlags {
public:
    constexpr LobbyFlags() = default;
    constexpr LobbyFlags(LobbyFlag f) : bits_(static_cast<uint32_t>(f)) {}

    constexpr bool Has(LobbyFlag f) const { return (bits_ & static_cast<uint32_t>(f)) != 0; }
    constexpr uint32_t Bits() const { return bits_; }

    // The word's own idiom: flags & kFlagX is the bit's value, flags |= and
    // flags &= ~ set and clear.
    constexpr uint32_t operator&(LobbyFlags o) const { return bits_ & o.bits_; }
    constexpr LobbyFlags operator|(LobbyFlags o) const { return Of(bits_ | o.bits_); }
    constexpr LobbyFlags operator~() const { return Of(~bits_); }
    constexpr LobbyFlags& operator|=(LobbyFlags o) {
        bits_ |= o.bits_;
        return *this;
    }
    constexpr LobbyFlags& operator&=(LobbyFlags o) {
        bits_ &= o.bits_;
        return *this;
    }
    constexpr bool operator==(const LobbyFlags&) const = default;

private:
    static constexpr LobbyFlags Of(uint32_t bits) {
        LobbyFlags f;
        f.bits_ = bits;
        return f;
    }
    uint32_t bits_ = 0;
};

constexpr LobbyFlags operator|(LobbyFlag a, LobbyFlag b) {
    return LobbyFlags(a) | b;
}
constexpr LobbyFlags operator~(LobbyFlag f) {
    return ~LobbyFlags(f);
}

inline constexpr LobbyFlag kFlagConnectArmed = LobbyFlag::ConnectArmed;
inline constexpr LobbyFlag kFlagConnected = LobbyFlag::Connected;
inline constexpr LobbyFlag kFlagClosing = LobbyFlag::Closing;
inline constexpr LobbyFlag kFlagLoginHandled = LobbyFlag::LoginHandled;
inline constexpr LobbyFlag kFlagJoinPending = LobbyFlag::JoinPending;
inline constexpr LobbyFlag kFlagInGame = LobbyFlag::InGame;
inline constexpr LobbyFlag kFlagRoomDialogOpen = LobbyFlag::RoomDialogOpen;
inline constexpr LobbyFlag kFlagActivated = LobbyFlag::Activated;
inline constexpr LobbyFlag kFlagExchangeOpen = LobbyFlag::ExchangeOpen;
inline constexpr LobbyFlag kFlagHoverOff = LobbyFlag::HoverOff;
