#include "wire/Login.h"

#include <algorithm>
#include <cstring>

std::array<uint8_t, 8> ShortMessage(uint32_t id) {
    std::array<uint8_t, 8> m{};
    PutU32(m.data(), id);
    PutU32(m.data() + 4, 8);
    return m;
}

std::array<uint8_t, kLoginSize> BuildLogin(const sUserRecord& user, const std::vector<std::string>& addresses) {
    std::array<uint8_t, kLoginSize> m{};
    PutU32(m.data(), kMsgLogin);
    PutU32(m.data() + 4, kLoginSize);
    PutI32(m.data() + 8, user.loginType);
    PutU32(m.data() + 12, kLoginVersion);
    PutText(m.data() + 16, 24, user.id);
    PutText(m.data() + 40, 36, user.password);
    const size_t count = std::min(addresses.size(), kMaxAdapterAddresses);
    PutU32(m.data() + 76, uint32_t(count));
    for (size_t i = 0; i < count; ++i) PutText(m.data() + 80 + 20 * i, 19, addresses[i]);
    return m;
}

bool ParseLogin(const std::vector<uint8_t>& p, LoginFields& out) {
    if (p.size() != kLoginSize || GetU32(p.data()) != kMsgLogin || GetU32(p.data() + 4) != kLoginSize) return false;
    out.loginType = GetI32(p.data() + 8);
    out.version = GetU32(p.data() + 12);
    out.userId = GetText(p.data() + 16, 24);
    out.password = GetText(p.data() + 40, 36);
    const uint32_t count = GetU32(p.data() + 76);
    if (count > kMaxAdapterAddresses) return false;
    out.addresses.clear();
    for (uint32_t i = 0; i < count; ++i) out.addresses.push_back(GetText(p.data() + 80 + 20 * i, 20));
    return true;
}

std::vector<uint8_t> BuildLoginReply(const sUserRecord& user, int32_t divisor, int32_t lobbyKind,
                                     int32_t levelLimit, const std::string& vipName) {
    std::vector<uint8_t> m(kLoginReplySize + vipName.size() + 1, 0);
    PutU32(m.data(), kMsgLoginReply);
    PutU32(m.data() + 4, uint32_t(m.size()));
    user.Write(std::span<uint8_t, sUserRecord::kSize>(m.data() + 8, sUserRecord::kSize));
    PutI32(m.data() + 124, divisor);
    PutI32(m.data() + 128, lobbyKind);
    PutI32(m.data() + 132, levelLimit);
    std::memcpy(m.data() + kLoginReplySize, vipName.data(), vipName.size());
    return m;
}
