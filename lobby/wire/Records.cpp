#include "wire/Records.h"

#include <algorithm>
#include <cstring>

uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(GetU32(p)); }

void PutU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

std::string GetText(const uint8_t* p, size_t width) {
    const auto* end = static_cast<const uint8_t*>(std::memchr(p, 0, width));
    return std::string(reinterpret_cast<const char*>(p), end ? size_t(end - p) : width);
}

void PutText(uint8_t* p, size_t width, const std::string& s) {
    std::memset(p, 0, width);
    std::memcpy(p, s.data(), std::min(width, s.size()));
}

sUserRecord sUserRecord::Read(std::span<const uint8_t, kSize> in) {
    const uint8_t* p = in.data();
    sUserRecord r;
    r.id = GetText(p, 24);
    r.password = GetText(p + 24, 36);
    r.nickname = GetText(p + 60, 24);
    r.loginType = GetI32(p + 84);
    r.credit = GetI32(p + 88);
    r.sex = GetI32(p + 92);
    r.chatMuted = GetI32(p + 96);
    std::copy_n(p + 100, 16, r.reserved.begin());
    return r;
}

void sUserRecord::Write(std::span<uint8_t, kSize> out) const {
    uint8_t* p = out.data();
    PutText(p, 24, id);
    PutText(p + 24, 36, password);
    PutText(p + 60, 24, nickname);
    PutI32(p + 84, loginType);
    PutI32(p + 88, credit);
    PutI32(p + 92, sex);
    PutI32(p + 96, chatMuted);
    std::copy(reserved.begin(), reserved.end(), p + 100);
}

sTableRequest sTableRequest::Read(std::span<const uint8_t, kSize> in) {
    const uint8_t* p = in.data();
    sTableRequest r;
    int32_t* ints[] = {&r.game, &r.stake, &r.option, &r.flags, &r.extra1,
                       &r.extra2, &r.create, &r.table, &r.roomId, &r.hasPassword};
    for (size_t i = 0; i < std::size(ints); ++i) *ints[i] = GetI32(p + 4 * i);
    r.name = GetText(p + 40, 24);
    r.password = GetText(p + 64, 12);
    r.userId = GetText(p + 76, 24);
    r.last = GetI32(p + 100);
    return r;
}

void sTableRequest::Write(std::span<uint8_t, kSize> out) const {
    uint8_t* p = out.data();
    const int32_t ints[] = {game, stake, option, flags, extra1, extra2, create, table, roomId, hasPassword};
    for (size_t i = 0; i < std::size(ints); ++i) PutI32(p + 4 * i, ints[i]);
    PutText(p + 40, 24, name);
    PutText(p + 64, 12, password);
    PutText(p + 76, 24, userId);
    PutI32(p + 100, last);
}

sTableState sTableState::Read(std::span<const uint8_t, kSize> in) {
    const uint8_t* p = in.data();
    sTableState t;
    t.name = GetText(p, 24);
    t.roomId = GetI32(p + 24);
    t.locked = p[28];
    t.type = p[29];
    t.players = p[30];
    t.stakeLevel = p[31];
    t.optionIndex = p[32];
    t.flags = p[33];
    t.extra1 = p[34];
    t.extra2 = p[35];
    return t;
}

void sTableState::Write(std::span<uint8_t, kSize> out) const {
    uint8_t* p = out.data();
    PutText(p, 24, name);
    PutI32(p + 24, roomId);
    const uint8_t bytes[] = {locked, type, players, stakeLevel, optionIndex, flags, extra1, extra2};
    std::copy(std::begin(bytes), std::end(bytes), p + 28);
}

sPlayerEntry sPlayerEntry::Read(std::span<const uint8_t, kSize> in) {
    const uint8_t* p = in.data();
    sPlayerEntry e;
    e.name = GetText(p, 24);
    e.reserved = p[24];
    e.state = p[25];
    e.member = p[26];
    e.sex = p[27];
    return e;
}

void sPlayerEntry::Write(std::span<uint8_t, kSize> out) const {
    uint8_t* p = out.data();
    PutText(p, 24, name);
    p[24] = reserved;
    p[25] = state;
    p[26] = member;
    p[27] = sex;
}

PlayerColour ColourOf(const sPlayerEntry& e) {
    if (e.member == 0) return PlayerColour::Green;
    return e.sex == 1 ? PlayerColour::Navy : PlayerColour::Maroon;
}

namespace {
int32_t g_moneyDivisor = 1;
}

void SetMoneyDivisor(int32_t d) { g_moneyDivisor = d; }
int32_t GetMoneyDivisor() { return g_moneyDivisor; }

std::string FormatMoney(int32_t amount, int32_t divisor) {
    if (divisor < 1) return std::to_string(amount);
    // 64-bit so that r * 10 cannot overflow; the sign is written once.
    int64_t v = amount;
    std::string text;
    if (v < 0) {
        text += '-';
        v = -v;
    }
    text += std::to_string(v / divisor);
    int64_t r = v % divisor;
    if (r == 0) return text;
    text += '.';
    for (int digits = 0; digits < 10 && r != 0; ++digits) {
        r *= 10;
        text += char('0' + r / divisor);
        r %= divisor;
    }
    return text;
}
