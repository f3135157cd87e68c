/*
 * Converts the slot game's messages between raw bytes and structs, for both ends of the link. A
 * message begins with its id at byte 0 and its length at byte 4; the server's fields sit at fixed
 * offsets from 16, while outgoing ones are packed as 32-bit integers after the header. Decoders
 * check size, id and length before reading fields and return an empty optional when a check fails.
 * Encoders start from a zeroed buffer with its header filled in. No state is kept between calls,
 * so each encoder and its decoder must agree on offsets by hand.
 */
#include "SlotMessages.h"

namespace slot {

namespace {

// A message is usable when both the bytes at hand and its own length word
// cover the fields read from it.
bool Covers(std::span<const uint8_t> msg, int32_t id, size_t need) {
    if (msg.size() < need) return false;
    const auto h = ReadHeader(msg);
    // A longer message passes, so extra bytes at the end do no harm. The comparison is signed,
    // which makes a negative length fail.
    return h && h->id == id && h->length >= static_cast<int32_t>(need);
}

// The size must be at least 8 for the two header words. Bytes that no encoder writes stay zero.
std::vector<uint8_t> Blank(int32_t id, size_t size) {
    std::vector<uint8_t> m(size, 0);
    PutInt32(m, 0, id);
    PutInt32(m, 4, static_cast<int32_t>(size));
    return m;
}

// Zero lines is accepted.
bool ValidGrant(const FreeSpinGrant& g) { return g.lines >= 0 && g.lines <= int32_t(kLines); }

// The order follows the byte layout that WriteGrant writes: here the bet per line comes before the
// coin, the reverse of SpinRequest.
FreeSpinGrant ReadGrant(std::span<const uint8_t> msg) {
    return {GetInt32(msg, 16), GetInt32(msg, 20), GetInt32(msg, 24), GetInt32(msg, 28),
            GetInt32(msg, 32)};
}

void WriteGrant(std::span<uint8_t> m, const FreeSpinGrant& g) {
    PutInt32(m, 16, g.spins);
    PutInt32(m, 20, g.betPerLine);
    PutInt32(m, 24, g.coin);
    PutInt32(m, 28, g.lines);
    PutInt32(m, 32, g.multiplier);
}

// The list must not be longer than the fields array. Fields not given stay zero.
Outgoing Make(int32_t id, size_t size, std::initializer_list<int32_t> fields) {
    Outgoing o{id, size, {}};
    size_t i = 0;
    for (int32_t f : fields) o.fields[i++] = f;
    return o;
}

// Zero means the id is not an outgoing message, and DecodeOutgoing then refuses it. A new outgoing
// message needs an entry here before it can be decoded.
size_t OutgoingSize(int32_t id) {
    switch (id) {
        case kSlotJoin: return kSlotJoinSize;
        case kSpinRequest: return kSpinRequestSize;
        case kLinkLostReport: return kLinkLostReportSize;
        case kWinReport: return kWinReportSize;
        case kBonusChoice: return kBonusChoiceSize;
        case kBonusDone: return kBonusDoneSize;
        case kLeaveRequest: return kLeaveRequestSize;
        case kBonusSymbolsReport: return kBonusSymbolsReportSize;
        case kPoolRequest: return kPoolRequestSize;
        default: return 0;
    }
}

}  // namespace

// Checks only that the header is present; comparing the length word with a needed size is left to
// Covers.
std::optional<Header> ReadHeader(std::span<const uint8_t> msg) {
    if (msg.size() < kHeaderSize) return std::nullopt;
    return Header{GetInt32(msg, 0), GetInt32(msg, 4)};
}

std::optional<SlotSetup> DecodeSlotSetup(std::span<const uint8_t> msg) {
    if (!Covers(msg, kSlotSetup, kSlotSetupSize)) return std::nullopt;
    SlotSetup s;
    s.coinStep = GetInt32(msg, 16);
    s.coinMax = GetInt32(msg, 20);
    s.maxBetPerLine = GetInt32(msg, 24);
    // The four bytes at 28 are not read, and EncodeSlotSetup leaves them zero.
    s.jackpotPool = GetInt32(msg, 32);
    s.creditRatio = GetInt32(msg, 36);
    s.divisor = GetInt32(msg, 40);
    s.creditLimit = GetInt32(msg, 44);
    s.reportThreshold = GetInt32(msg, 48);
    s.bonusTime = GetInt32(msg, 52);
    s.minBet = GetInt32(msg, 56);
    return s;
}

std::optional<SpinResult> DecodeSpinResult(std::span<const uint8_t> msg) {
    if (!Covers(msg, kSpinResult, kSpinResultSize)) return std::nullopt;
    SpinResult r;
    for (size_t i = 0; i < kCells; ++i) {
        r.symbols[i] = msg[16 + i];
        // One unknown symbol rejects the whole result, so no partly filled spin reaches the
        // caller.
        if (r.symbols[i] > kMaxSymbol) return std::nullopt;
    }
    for (size_t k = 1; k <= kLines; ++k) {
        r.lineWins[k - 1] = GetInt32(msg, 32 + 4 * k);
        r.lineSymbols[k - 1] = msg[116 + k];
        // Only a won line's symbol is used; it must name a symbol.
        if (r.lineWins[k - 1] != 0 && r.lineSymbols[k - 1] > kMaxSymbol) return std::nullopt;
    }
    r.scatter = GetInt32(msg, 140);
    r.bonus = GetInt32(msg, 144);
    r.jackpotWin = GetInt32(msg, 148);
    r.spinWin = GetInt32(msg, 160);
    r.jackpotPool = GetInt32(msg, 164);
    return r;
}

std::optional<int32_t> DecodeBonusStart(std::span<const uint8_t> msg) {
    if (!Covers(msg, kBonusStart, kBonusStartSize)) return std::nullopt;
    const int32_t kind = GetInt32(msg, 16);
    if (kind < 1 || kind > 3) return std::nullopt;
    return kind;
}

std::optional<BonusResult> DecodeBonusResult(std::span<const uint8_t> msg) {
    // The kind at offset 44 decides how long the message must be, so the smaller size is checked
    // first and the full one only once the kind is known.
    if (!Covers(msg, kBonusResult, kBonusResultKindSize)) return std::nullopt;
    BonusResult r;
    r.kind = GetInt32(msg, 44);
    if (r.kind == 1) {
        r.grant = ReadGrant(msg);
        if (!ValidGrant(r.grant)) return std::nullopt;
    } else if (r.kind == 2 || r.kind == 3) {
        if (!Covers(msg, kBonusResult, r.kind == 2 ? kEggResultFullSize : kEggResultSize))
            return std::nullopt;
        r.win = GetInt32(msg, 36);
        r.egg = GetInt32(msg, 40);
        r.motion = GetInt32(msg, 48);
        if (r.egg < 0 || r.egg > 3) return std::nullopt;
        // Only kind 2 carries the four figures at 52 to 55, hence its larger size.
        if (r.kind == 2)
            for (size_t i = 0; i < 4; ++i) r.figures[i] = msg[52 + i];
    }
    return r;
}

std::optional<BonusResult> DecodeFreeSpinUpdate(std::span<const uint8_t> msg) {
    if (!Covers(msg, kFreeSpinUpdate, kFreeSpinUpdateSize)) return std::nullopt;
    BonusResult r;
    r.kind = GetInt32(msg, 44);
    // For other kinds the grant keeps its default values, so callers should look at the kind
    // before using it.
    if (r.kind == 1) {
        r.grant = ReadGrant(msg);
        if (!ValidGrant(r.grant)) return std::nullopt;
    }
    return r;
}

std::optional<int32_t> DecodePoolUpdate(std::span<const uint8_t> msg) {
    if (!Covers(msg, kPoolUpdate, kPoolUpdateSize)) return std::nullopt;
    return GetInt32(msg, 16);
}

std::vector<uint8_t> EncodeSlotSetup(const SlotSetup& s) {
    auto m = Blank(kSlotSetup, kSlotSetupSize);
    PutInt32(m, 16, s.coinStep);
    PutInt32(m, 20, s.coinMax);
    PutInt32(m, 24, s.maxBetPerLine);
    PutInt32(m, 32, s.jackpotPool);
    PutInt32(m, 36, s.creditRatio);
    PutInt32(m, 40, s.divisor);
    PutInt32(m, 44, s.creditLimit);
    PutInt32(m, 48, s.reportThreshold);
    PutInt32(m, 52, s.bonusTime);
    PutInt32(m, 56, s.minBet);
    return m;
}

// Mirrors DecodeSpinResult offset by offset; move a field in both or neither.
std::vector<uint8_t> EncodeSpinResult(const SpinResult& r) {
    auto m = Blank(kSpinResult, kSpinResultSize);
    for (size_t i = 0; i < kCells; ++i) m[16 + i] = r.symbols[i];
    for (size_t k = 1; k <= kLines; ++k) {
        PutInt32(m, 32 + 4 * k, r.lineWins[k - 1]);
        m[116 + k] = r.lineSymbols[k - 1];
    }
    PutInt32(m, 140, r.scatter);
    PutInt32(m, 144, r.bonus);
    PutInt32(m, 148, r.jackpotWin);
    PutInt32(m, 160, r.spinWin);
    PutInt32(m, 164, r.jackpotPool);
    return m;
}

std::vector<uint8_t> EncodeBonusStart(int32_t kind) {
    auto m = Blank(kBonusStart, kBonusStartSize);
    PutInt32(m, 16, kind);
    return m;
}

std::vector<uint8_t> EncodeBonusResult(const BonusResult& r) {
    // Uses the full size for every kind. The shorter kinds still decode, since Covers accepts
    // longer messages, and the figures written for kind 3 are ignored there.
    auto m = Blank(kBonusResult, kEggResultFullSize);
    PutInt32(m, 44, r.kind);
    if (r.kind == 1) {
        WriteGrant(m, r.grant);
    } else {
        PutInt32(m, 36, r.win);
        PutInt32(m, 40, r.egg);
        PutInt32(m, 48, r.motion);
        for (size_t i = 0; i < 4; ++i) m[52 + i] = r.figures[i];
    }
    return m;
}

std::vector<uint8_t> EncodeFreeSpinUpdate(const FreeSpinGrant& g) {
    auto m = Blank(kFreeSpinUpdate, kFreeSpinUpdateSize);
    WriteGrant(m, g);
    // Kind 1 is what makes DecodeFreeSpinUpdate read the grant.
    PutInt32(m, 44, 1);
    return m;
}

std::vector<uint8_t> EncodePoolUpdate(int32_t pool) {
    auto m = Blank(kPoolUpdate, kPoolUpdateSize);
    PutInt32(m, 16, pool);
    return m;
}

// For messages that are just an id, with no fields after the header.
std::vector<uint8_t> EncodeBare(int32_t id) { return Blank(id, kHeaderSize); }

Outgoing SlotJoin(int32_t handle) { return Make(kSlotJoin, kSlotJoinSize, {handle, kVersionStamp}); }
Outgoing SpinRequest(int32_t handle, int32_t coin, int32_t betPerLine, int32_t lines) {
    return Make(kSpinRequest, kSpinRequestSize, {handle, coin, betPerLine, lines});
}
Outgoing LinkLostReport(int32_t handle, int32_t state, int32_t seconds) {
    return Make(kLinkLostReport, kLinkLostReportSize, {handle, state, seconds});
}
Outgoing WinReport(int32_t amount) { return Make(kWinReport, kWinReportSize, {amount}); }
Outgoing BonusChoice(int32_t kind, int32_t choice) {
    return Make(kBonusChoice, kBonusChoiceSize, {kind, choice});
}
Outgoing BonusDone(int32_t handle) { return Make(kBonusDone, kBonusDoneSize, {handle}); }
Outgoing LeaveRequest(int32_t handle) { return Make(kLeaveRequest, kLeaveRequestSize, {handle, 0, 0}); }
Outgoing BonusSymbolsReport(int32_t handle, int32_t coin, int32_t betPerLine, int32_t lines) {
    return Make(kBonusSymbolsReport, kBonusSymbolsReportSize, {handle, coin, betPerLine, lines});
}
Outgoing PoolRequest(int32_t handle) { return Make(kPoolRequest, kPoolRequestSize, {handle}); }

// Writes the id and fields but not the length, which the buffer must already hold; EncodeOutgoing
// gets it from Blank. The buffer must be at least out.size bytes long.
void WriteOutgoing(std::span<uint8_t> buf, const Outgoing& out) {
    PutInt32(buf, 0, out.id);
    // Stops at the last whole field: a size of kHeaderSize + 8 writes two fields.
    for (size_t i = 0; kHeaderSize + 4 * i + 4 <= out.size && i < out.fields.size(); ++i)
        PutInt32(buf, kHeaderSize + 4 * i, out.fields[i]);
}

std::vector<uint8_t> EncodeOutgoing(const Outgoing& out) {
    auto m = Blank(out.id, out.size);
    WriteOutgoing(m, out);
    return m;
}

std::optional<Outgoing> DecodeOutgoing(std::span<const uint8_t> msg) {
    const auto h = ReadHeader(msg);
    if (!h) return std::nullopt;
    const size_t size = OutgoingSize(h->id);
    if (size == 0 || !Covers(msg, h->id, size)) return std::nullopt;
    // Takes the size from the table rather than from the message, so encoding the result again
    // drops any extra bytes at the end.
    Outgoing o{h->id, size, {}};
    for (size_t i = 0; kHeaderSize + 4 * i + 4 <= size; ++i) o.fields[i] = GetInt32(msg, kHeaderSize + 4 * i);
    return o;
}

}  // namespace slot
