// The lobby's records as they travel in lobby messages. Each record is read
// and written field by field, little-endian; texts are Big5, zero-padded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "bytes/Bytes.h"

inline constexpr int kLobbyPort = 4600;
inline constexpr int kTableCount = 24;

// Words and text fields at a pointer whose bounds the caller has checked,
// for code that holds raw buffers; records and messages read and write
// through bytes::Reader and bytes::Writer.
inline uint32_t GetU32(const uint8_t* p) {
    return bytes::Reader({p, 4}).U32(0);
}
inline int32_t GetI32(const uint8_t* p) {
    return bytes::Reader({p, 4}).I32(0);
}
inline void PutU32(uint8_t* p, uint32_t v) {
    bytes::Writer({p, 4}).U32(0, v);
}
inline void PutI32(uint8_t* p, int32_t v) {
    bytes::Writer({p, 4}).I32(0, v);
}
// A text field of fixed width: read up to the first zero or the width; write
// zero-padded (a text that fills the field has no terminating zero).
inline std::string GetText(const uint8_t* p, size_t width) {
    return bytes::Reader({p, width}).Text(0, width);
}
inline void PutText(uint8_t* p, size_t width, const std::string& s) {
    bytes::Writer({p, width}).Text(0, width, s);
}

// The player, as the login reply delivers it.
struct sUserRecord {
    static constexpr size_t kSize = 116;
    std::string id;        // char[24]
    std::string password;  // char[36]
    std::string nickname;  // char[24]
    int32_t loginType = 0;
    int32_t credit = 0;
    int32_t sex = 0;
    int32_t chatMuted = 0;
    std::array<uint8_t, 16> reserved{};

    static sUserRecord Read(std::span<const uint8_t, kSize> in);
    void Write(std::span<uint8_t, kSize> out) const;
};

// The request for a seat, the body of 15011.
struct sTableRequest {
    static constexpr size_t kSize = 104;
    int32_t game = 0;
    int32_t stake = 0;
    int32_t option = 0;
    int32_t flags = 0;
    int32_t extra1 = 0;
    int32_t extra2 = 0;
    int32_t create = 0;
    int32_t table = 0;
    int32_t roomId = 0;
    int32_t hasPassword = 0;
    std::string name;      // char[24]
    std::string password;  // char[12]
    std::string userId;    // char[24]
    int32_t last = -1;

    // All fields zero, last -1.
    void Clear() { *this = sTableRequest{}; }
    static sTableRequest Read(std::span<const uint8_t, kSize> in);
    void Write(std::span<uint8_t, kSize> out) const;
};

// One table of a game, 24 of them in 15013 and 15044.
struct sTableState {
    static constexpr size_t kSize = 36;
    std::string name;  // char[24]
    int32_t roomId = 0;
    uint8_t locked = 0;
    uint8_t type = 0;
    uint8_t players = 0;
    uint8_t stakeLevel = 0;
    uint8_t optionIndex = 0;
    uint8_t flags = 0;
    uint8_t extra1 = 0;
    uint8_t extra2 = 0;

    bool Free() const { return players == 0; }
    bool Full(int maxPlayers) const { return players >= maxPlayers; }
    static sTableState Read(std::span<const uint8_t, kSize> in);
    void Write(std::span<uint8_t, kSize> out) const;
};

// One player, in 15006 and 15012.
struct sPlayerEntry {
    static constexpr size_t kSize = 28;
    std::string name;  // char[24]
    uint8_t reserved = 0;
    uint8_t state = 0;
    uint8_t member = 0;
    uint8_t sex = 0;

    static sPlayerEntry Read(std::span<const uint8_t, kSize> in);
    void Write(std::span<uint8_t, kSize> out) const;
};

// How 0 to 3 players of the list are coloured.
enum class PlayerColour { Green, Navy, Maroon };
PlayerColour ColourOf(const sPlayerEntry& e);

// Process-wide money divisor of the login reply, 1 at start.
void SetMoneyDivisor(int32_t d);
int32_t GetMoneyDivisor();

// The amount divided by the divisor with up to ten decimals. A divisor below 1
// shows the plain amount; negative amounts keep their sign.
std::string FormatMoney(int32_t amount, int32_t divisor);
