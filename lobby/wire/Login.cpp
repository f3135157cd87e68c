/*
 * Encodes the login, its reply and the header-only messages, and decodes the login. Fields go to
 * fixed offsets in a zero-filled buffer, so bytes not written go out as zero. ParseLogin mirrors
 * BuildLogin, so an offset changed in one must change in the other.
 */
#include "wire/Login.h"

#include <algorithm>

std::array<uint8_t, 8> ShortMessage(uint32_t id) {
    std::array<uint8_t, 8> m{};
    bytes::Writer b(m);
    b.U32(0, id);
    b.U32(4, 8);
    return m;
}

std::array<uint8_t, kLoginSize> BuildLogin(const sUserRecord& user,
                                           const std::vector<std::string>& addresses) {
    std::array<uint8_t, kLoginSize> m{};
    bytes::Writer b(m);
    b.U32(0, kMsgLogin);
    b.U32(4, kLoginSize);
    b.I32(8, user.loginType);
    b.U32(12, kLoginVersion);
    b.Text(16, 24, user.id);
    b.Text(40, 36, user.password);
    const size_t count = std::min(addresses.size(), kMaxAdapterAddresses);
    b.U32(76, uint32_t(count));
    // 19 bytes of text and the zero of each 20-byte field.
    for (size_t i = 0; i < count; ++i) b.Text(80 + 20 * i, 19, addresses[i]);
    return m;
}

bool ParseLogin(const std::vector<uint8_t>& p, LoginFields& out) {
    const bytes::Reader b(p);
    if (p.size() != kLoginSize || b.U32(0) != kMsgLogin || b.U32(4) != kLoginSize) return false;
    out.loginType = b.I32(8);
    out.version = b.U32(12);
    out.userId = b.Text(16, 24);
    out.password = b.Text(40, 36);
    const uint32_t count = b.U32(76);
    // Six fields of 20 bytes from offset 80 end at 200, so a larger count would read past the
    // payload. The fields before it are already in out by then, so out counts only on true.
    if (count > kMaxAdapterAddresses) return false;
    out.addresses.clear();
    for (uint32_t i = 0; i < count; ++i) out.addresses.push_back(b.Text(80 + 20 * i, 20));
    return true;
}

std::vector<uint8_t> BuildLoginReply(const sUserRecord& user, int32_t divisor, LobbyKind lobbyKind,
                                     int32_t levelLimit, const std::string& vipName) {
    // The extra byte stays zero and ends the name: a 5-byte name gives 140 + 5 + 1 = 146.
    std::vector<uint8_t> m(kLoginReplySize + vipName.size() + 1, 0);
    bytes::Writer b(m);
    b.U32(0, kMsgLoginReply);
    b.U32(4, uint32_t(m.size()));
    user.Write(std::span<uint8_t, sUserRecord::kSize>(m.data() + 8, sUserRecord::kSize));
    b.I32(124, divisor);
    b.I32(128, ToWire(lobbyKind));
    b.I32(132, levelLimit);
    b.Bytes(kLoginReplySize,
            std::span(reinterpret_cast<const uint8_t*>(vipName.data()), vipName.size()));
    return m;
}
