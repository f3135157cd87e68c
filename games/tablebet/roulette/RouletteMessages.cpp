/*
 * Builds and reads each message at fixed byte offsets, which encoder and decoder spell out
 * separately, so a layout change has to be made in both. Encoders start from Blank, which fills in
 * id and length, then write their fields. Decoders check the id first and then go through Open,
 * after which every offset they read lies inside the message. A wrong id, size or range yields an
 * empty message or nullopt, not a half-filled struct.
 */
#include "RouletteMessages.h"

#include "bytes/Bytes.h"

namespace roulette {

namespace {

// The stored length counts the header too, because Open compares it with the size of the whole
// message; a header-only message stores 16.
Message Blank(int32_t id, size_t size) {
    bytes::Record rec(size);
    auto w = rec.Write();
    w.I32(0, id);
    w.I32(4, static_cast<int32_t>(size));
    return std::move(rec).Take();
}

// The real size is compared first, so that reading the length field at +4 stays in bounds; then
// the field itself must agree.
std::optional<bytes::Reader> Open(std::span<const uint8_t> msg, size_t size) {
    if (msg.size() != size) return std::nullopt;
    bytes::Reader r(msg);
    if (r.I32(4) != static_cast<int32_t>(size)) return std::nullopt;
    return r;
}

// kWaitSync also has a 28-byte form. DecodeBets lets that id through here and rejects the short
// form by size in Open.
bool IsBetsId(int32_t id) {
    return id == kWaitSync || id == kNewRound || id == kAllBets || id == kAllBets2;
}

}  // namespace

std::optional<int32_t> MessageIdOf(std::span<const uint8_t> msg) {
    if (msg.size() < kHeaderSize) return std::nullopt;
    return bytes::Reader(msg).I32(0);
}

Message EncodeHeaderOnly(int32_t id) {
    return Blank(id, kHeaderSize);
}

Message EncodeTableState(int32_t id, const TableState& s) {
    if (id != kBettingOpens && id != kTableState) return {};
    Message m = Blank(id, kTableStateSize);
    bytes::Writer w(m);
    w.I32(16, s.insideLimit);
    w.I32(20, s.minTotal);
    w.I32(24, s.maxTotal);
    w.I32(28, s.roundNo);
    w.I32(32, s.tableNo);
    // Ten entries fill +36 to +75, which is why the count follows at +76.
    for (int i = 0; i < kHistorySize; ++i) w.I32(36 + 4 * i, s.history[i]);
    w.I32(76, s.historyCount);
    w.I32(80, s.bettingMs);
    return m;
}

Message EncodeBets(int32_t id, const Ledger& bets) {
    if (!IsBetsId(id)) return {};
    Message m = Blank(id, kBetsSize);
    bytes::Writer w(m);
    for (size_t a = 0; a < kLedgerAreas; ++a) w.I32(16 + 4 * a, bets[a]);
    return m;
}

Message EncodeServerMessage(const ServerNote& n) {
    Message m = Blank(kServerMessage, kServerMessageSize);
    bytes::Writer w(m);
    w.I32(16, n.code);
    w.I32(20, n.value);
    return m;
}

Message EncodeResult(const Result& r) {
    Message m = Blank(kResult, kResultSize);
    bytes::Writer w(m);
    w.I32(16, r.number);
    w.I32(20, r.moneyAfter);
    for (size_t a = 0; a < kLedgerAreas; ++a) w.I32(24 + 4 * a, r.won[a]);
    w.I32(652, r.style);
    return m;
}

Message EncodeWaitSync(int32_t a, int32_t b) {
    Message m = Blank(kWaitSync, kWaitSyncSize);
    bytes::Writer w(m);
    // RouletteRound::Receive reads +20 as the seconds and +24 as the id to wait for.
    w.I32(20, a);
    w.I32(24, b);
    return m;
}

std::optional<TableState> DecodeTableState(std::span<const uint8_t> msg) {
    const auto id = MessageIdOf(msg);
    if (!id || (*id != kBettingOpens && *id != kTableState)) return std::nullopt;
    auto r = Open(msg, kTableStateSize);
    if (!r) return std::nullopt;
    TableState s;
    s.insideLimit = r->I32(16);
    s.minTotal = r->I32(20);
    s.maxTotal = r->I32(24);
    s.roundNo = r->I32(28);
    s.tableNo = r->I32(32);
    for (int i = 0; i < kHistorySize; ++i) s.history[i] = r->I32(36 + 4 * i);
    s.historyCount = r->I32(76);
    s.bettingMs = r->I32(80);
    return s;
}

std::optional<Ledger> DecodeBets(std::span<const uint8_t> msg) {
    const auto id = MessageIdOf(msg);
    if (!id || !IsBetsId(*id)) return std::nullopt;
    auto r = Open(msg, kBetsSize);
    if (!r) return std::nullopt;
    Ledger l{};
    for (size_t a = 0; a < kLedgerAreas; ++a) l[a] = r->I32(16 + 4 * a);
    return l;
}

std::optional<ServerNote> DecodeServerMessage(std::span<const uint8_t> msg) {
    // A message shorter than the header gives nullopt, which is unequal to the id and so is
    // refused here as well.
    if (MessageIdOf(msg) != kServerMessage) return std::nullopt;
    auto r = Open(msg, kServerMessageSize);
    if (!r) return std::nullopt;
    return ServerNote{r->I32(16), r->I32(20)};
}

std::optional<Result> DecodeResult(std::span<const uint8_t> msg) {
    if (MessageIdOf(msg) != kResult) return std::nullopt;
    auto r = Open(msg, kResultSize);
    if (!r) return std::nullopt;
    Result out;
    out.number = r->I32(16);
    out.moneyAfter = r->I32(20);
    for (size_t a = 0; a < kLedgerAreas; ++a) out.won[a] = r->I32(24 + 4 * a);
    out.style = r->I32(652);
    // The number later picks winning areas and pocket angles, so a value outside the wheel must
    // stop here.
    if (out.number < 0 || out.number > 36 || out.style < 0 || out.style > 4) return std::nullopt;
    return out;
}

bool DecodeHeaderOnly(std::span<const uint8_t> msg, int32_t id) {
    return MessageIdOf(msg) == id && Open(msg, kHeaderSize).has_value();
}

}  // namespace roulette
