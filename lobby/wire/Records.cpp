/*
 * Converts the lobby's records between their C++ structs and fixed byte layouts, and turns money
 * amounts into text. Each Read builds a fresh struct from a span of exactly kSize bytes, and the
 * matching Write puts the same fields back at the same offsets, so the two of a pair must change
 * together. The money divisor is the one piece of shared state here; FormatMoney takes its divisor
 * as an argument and does not look at it.
 */
#include "wire/Records.h"

#include <algorithm>

sUserRecord sUserRecord::Read(std::span<const uint8_t, kSize> in) {
    const bytes::Reader b(in);
    sUserRecord r;
    r.id = b.Text(0, 24);
    r.password = b.Text(24, 36);
    r.nickname = b.Text(60, 24);
    r.loginType = b.I32(84);
    r.credit = b.I32(88);
    r.sex = b.I32(92);
    r.chatMuted = b.I32(96);
    const auto reserved = b.Bytes(100, r.reserved.size());
    std::copy(reserved.begin(), reserved.end(), r.reserved.begin());
    return r;
}

void sUserRecord::Write(std::span<uint8_t, kSize> out) const {
    bytes::Writer b(out);
    b.Text(0, 24, id);
    b.Text(24, 36, password);
    b.Text(60, 24, nickname);
    b.I32(84, loginType);
    b.I32(88, credit);
    b.I32(92, sex);
    b.I32(96, chatMuted);
    b.Bytes(100, reserved);
}

sTableRequest sTableRequest::Read(std::span<const uint8_t, kSize> in) {
    const bytes::Reader b(in);
    sTableRequest r;
    // The order of the pointers is the wire order: entry i sits at byte 4 * i, so create is at 24
    // and hasPassword at 36, and name follows at 40. Write lists the same ten in the same order.
    int32_t* ints[] = {&r.game,   &r.stake,  &r.option, &r.flags,  &r.extra1,
                       &r.extra2, &r.create, &r.table,  &r.roomId, &r.hasPassword};
    for (size_t i = 0; i < std::size(ints); ++i) *ints[i] = b.I32(4 * i);
    r.name = b.Text(40, 24);
    r.password = b.Text(64, 12);
    r.userId = b.Text(76, 24);
    r.last = b.I32(100);
    return r;
}

void sTableRequest::Write(std::span<uint8_t, kSize> out) const {
    bytes::Writer b(out);
    const int32_t ints[] = {game,   stake,  option, flags,  extra1,
                            extra2, create, table,  roomId, hasPassword};
    for (size_t i = 0; i < std::size(ints); ++i) b.I32(4 * i, ints[i]);
    b.Text(40, 24, name);
    b.Text(64, 12, password);
    b.Text(76, 24, userId);
    b.I32(100, last);
}

sTableState sTableState::Read(std::span<const uint8_t, kSize> in) {
    const bytes::Reader b(in);
    sTableState t;
    t.name = b.Text(0, 24);
    t.roomId = b.I32(24);
    // Eight single bytes from 28 to 35 close the 36-byte record; Write puts them out as one block,
    // so both lists need the same order.
    uint8_t* fields[] = {&t.locked,      &t.type,  &t.players, &t.stakeLevel,
                         &t.optionIndex, &t.flags, &t.extra1,  &t.extra2};
    for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = b.U8(28 + i);
    return t;
}

void sTableState::Write(std::span<uint8_t, kSize> out) const {
    bytes::Writer b(out);
    b.Text(0, 24, name);
    b.I32(24, roomId);
    const uint8_t fields[] = {locked,      type,  players, stakeLevel,
                              optionIndex, flags, extra1,  extra2};
    b.Bytes(28, fields);
}

sPlayerEntry sPlayerEntry::Read(std::span<const uint8_t, kSize> in) {
    const bytes::Reader b(in);
    sPlayerEntry e;
    e.name = b.Text(0, 24);
    e.reserved = b.U8(24);
    e.state = b.U8(25);
    e.member = b.U8(26);
    e.sex = b.U8(27);
    return e;
}

void sPlayerEntry::Write(std::span<uint8_t, kSize> out) const {
    bytes::Writer b(out);
    b.Text(0, 24, name);
    const uint8_t fields[] = {reserved, state, member, sex};
    b.Bytes(24, fields);
}

PlayerColour ColourOf(const sPlayerEntry& e) {
    // A member value of zero decides alone, whatever the sex; for the rest, every sex but 1 gives
    // Maroon.
    if (e.member == 0) return PlayerColour::Green;
    return e.sex == 1 ? PlayerColour::Navy : PlayerColour::Maroon;
}

namespace {
int32_t g_moneyDivisor = 1;
}

void SetMoneyDivisor(int32_t d) {
    // Stored unchecked: zero or a negative value is kept, and FormatMoney shows the plain amount
    // for it.
    g_moneyDivisor = d;
}
int32_t GetMoneyDivisor() {
    return g_moneyDivisor;
}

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
    // Long division: r stays below the divisor, so each step yields one digit. 1205 by 100 leaves
    // 5, which gives 0 and then 5, "12.05". Digits after the tenth are dropped, not rounded.
    for (int digits = 0; digits < 10 && r != 0; ++digits) {
        r *= 10;
        text += char('0' + r / divisor);
        r %= divisor;
    }
    return text;
}
