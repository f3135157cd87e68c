// The messages the connection itself sends: login, keep-alive and logout.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wire/LobbyKind.h"
#include "wire/Records.h"

inline constexpr uint32_t kMsgLogin = 15000;
inline constexpr uint32_t kMsgKeepAlive = 15001;
inline constexpr uint32_t kMsgLogout = 15002;
inline constexpr uint32_t kMsgLoginReply = 15003;

inline constexpr uint32_t kLoginVersion = 20090512;
inline constexpr size_t kLoginSize = 200;
inline constexpr size_t kMaxAdapterAddresses = 6;
inline constexpr size_t kLoginReplySize = 140;  // before the VIP name

// A message of id and length only (keep-alive, logout).
std::array<uint8_t, 8> ShortMessage(uint32_t id);

// The login 15000: login type, version, the record's id and password fields,
// and up to six adapter addresses.
std::array<uint8_t, kLoginSize> BuildLogin(const sUserRecord& user, const std::vector<std::string>& addresses);

// What a login carries, as the server reads it.
struct LoginFields {
    int32_t loginType = 0;
    uint32_t version = 0;
    std::string userId;
    std::string password;
    std::vector<std::string> addresses;
};
bool ParseLogin(const std::vector<uint8_t>& payload, LoginFields& out);

// The login reply 15003: the user record, money divisor, lobby kind, level
// limit and the VIP name.
std::vector<uint8_t> BuildLoginReply(const sUserRecord& user, int32_t divisor, LobbyKind lobbyKind,
                                     int32_t levelLimit, const std::string& vipName);
