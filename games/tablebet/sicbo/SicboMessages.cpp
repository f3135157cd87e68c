/*
 * Builds and parses the game's fixed-size binary messages. An encoder gets a buffer from Blank,
 * which stamps id and length, and then writes its fields at fixed offsets. A decoder passes the
 * bytes through Open, which compares size, id and length word before a field is read, and then
 * reads the same offsets back. ExpectedSize is the table of sizes Open relies on. A failed check
 * gives nullopt or false, so a caller doesn't see a half-filled result. No state is kept between
 * calls.
 */
#include "SicboMessages.h"

#include "bytes/Bytes.h"

namespace sicbo {

namespace {

// Called by decoders alone: an encoder writes the seat it is given, and a seat of 8 is refused
// when the message is read.
bool ValidSeat(int seat) {
    return seat >= 0 && seat < kSeats;
}

// The buffer size and the length word come from the same argument, so they can't disagree. Bytes 8
// to 15 are left to the caller; EncodeRoundStart is the one that fills +8.
Message Blank(int32_t id, size_t size) {
    bytes::Record rec(size);
    auto w = rec.Write();
    w.I32(0, id);
    w.I32(4, static_cast<int32_t>(size));
    return std::move(rec).Take();
}

// The reader of a message of exactly its id's size, else nothing.
std::optional<bytes::Reader> Open(std::span<const uint8_t> msg, int32_t id) {
    const size_t size = ExpectedSize(id);
    // The zero test must stay: with an unknown id an empty span would match size 0, and the header
    // reads below would have no bytes to read.
    if (size == 0 || msg.size() != size) return std::nullopt;
    bytes::Reader r(msg);
    // The length word is checked apart from the real size: 28 bytes of dice result that claim 32
    // are dropped.
    if (r.I32(0) != id || r.I32(4) != static_cast<int32_t>(size)) return std::nullopt;
    return r;
}

}  // namespace

// Needs 8 bytes, not the full 16-byte header, and judges neither word. Decoders that serve several
// ids use it to learn which id to hand to Open.
std::optional<Header> ReadHeader(std::span<const uint8_t> msg) {
    if (msg.size() < 8) return std::nullopt;
    bytes::Reader r(msg);
    return Header{r.I32(0), r.I32(4)};
}

// A new id needs a case here; without one it gets 0 and Open refuses its messages.
size_t ExpectedSize(int32_t id) {
    switch (id) {
        case kJoin:
            return kJoinSize;
        case kPoll:
            return kPollSize;
        case kBetsEarly:
        case kBetsConfirm:
        case kBetsFinal:
            return kBetsSize;
        case kLinkCheck:
            return kLinkCheckSize;
        case kContinue:
            return kContinueSize;
        case kTooManyChips:
            return kTooManyChipsSize;
        case kRoundStart:
            return kRoundStartSize;
        case kSeatInfo:
            return kSeatInfoSize;
        case kSeatBets:
            return kSeatBetsSize;
        case kDiceResult:
            return kDiceResultSize;
        case kTableCode:
            return kTableCodeSize;
        case kSetAside:
            return kSetAsideSize;
        case kWaitNextGame:
            return kWaitNextGameSize;
        case kComeBack:
            return kComeBackSize;
        case kKeepAlive:
            return kKeepAliveSize;
        case kSeatLeft:
            return kSeatLeftSize;
        default:
            return 0;
    }
}

namespace {
// Common layout of the five seat messages: seat at 16, value at 20. The id must have a size in
// ExpectedSize, or there is no room for the seat. The smallest of the five is 24 bytes, so the
// value at 20 to 23 just fits.
Message SeatValue(int32_t id, int seat, int32_t value, bool withValue) {
    Message m = Blank(id, ExpectedSize(id));
    bytes::Writer w(m);
    w.I32(16, seat);
    if (withValue) w.I32(20, value);
    return m;
}
}  // namespace

Message EncodeJoin(int seat) {
    return SeatValue(kJoin, seat, kVersionStamp, true);
}
Message EncodePoll(int seat) {
    return SeatValue(kPoll, seat, 0, false);
}
Message EncodeLinkCheck(int seat) {
    return SeatValue(kLinkCheck, seat, kVersionStamp, true);
}
Message EncodeContinue(int seat, bool playOn) {
    return SeatValue(kContinue, seat, playOn ? 1 : 0, true);
}
Message EncodeTooManyChips(int seat) {
    return SeatValue(kTooManyChips, seat, kTooManyChipsCode, true);
}

// An id that is not one of the three bets ids gives an empty message, so check for empty before
// using the result.
Message EncodeBets(int32_t id, int seat, const Ledger& ledger) {
    if (id != kBetsEarly && id != kBetsConfirm && id != kBetsFinal) return {};
    Message m = Blank(id, kBetsSize);
    bytes::Writer w(m);
    w.I32(16, seat);
    // Entry 0 lands at 28 and entry 50 at 228, which ends exactly at 232. Bytes 20 to 27 are not
    // written.
    for (size_t i = 0; i < kLedgerSize; ++i) w.I32(28 + 4 * i, ledger[i]);
    return m;
}

std::optional<SeatMessage> DecodeSeatMessage(std::span<const uint8_t> msg) {
    const auto h = ReadHeader(msg);
    if (!h) return std::nullopt;
    // Open accepts whatever known id it is asked for, so this list is what keeps other layouts
    // out. A dice result, for example, would have its first die read as the seat.
    if (h->id != kJoin && h->id != kPoll && h->id != kLinkCheck && h->id != kContinue &&
        h->id != kTooManyChips)
        return std::nullopt;
    auto r = Open(msg, h->id);
    if (!r) return std::nullopt;
    // A poll carries no value, so 0 is reported without looking at offset 20.
    SeatMessage out{r->I32(16), h->id == kPoll ? 0 : r->I32(20)};
    if (!ValidSeat(out.seat)) return std::nullopt;
    return out;
}

// The id is returned with the ledger because three ids share this layout and the caller has to
// tell them apart. Ledger entries come out as sent, with no range check.
std::optional<BetsMessage> DecodeBets(std::span<const uint8_t> msg) {
    const auto h = ReadHeader(msg);
    if (!h || (h->id != kBetsEarly && h->id != kBetsConfirm && h->id != kBetsFinal))
        return std::nullopt;
    auto r = Open(msg, h->id);
    if (!r) return std::nullopt;
    BetsMessage out;
    out.id = h->id;
    out.seat = r->I32(16);
    if (!ValidSeat(out.seat)) return std::nullopt;
    for (size_t i = 0; i < kLedgerSize; ++i) out.ledger[i] = r->I32(28 + 4 * i);
    return out;
}

Message EncodeRoundStart(int table, int round) {
    Message m = Blank(kRoundStart, kRoundStartSize);
    bytes::Writer w(m);
    // Offset 8 is the header's table number, so the table travels there and the round in the body.
    w.I32(8, table);
    w.I32(24, round);
    return m;
}

Message EncodeSeatInfo(const SeatInfoMsg& info) {
    Message m = Blank(kSeatInfo, kSeatInfoSize);
    bytes::Writer w(m);
    w.I32(16, info.seat);
    w.I32(20, info.flags);
    // The name fills 24 to 43, so the money fields start at 44. Changing kNameSize means moving
    // them too.
    w.Text(24, kNameSize, info.name);
    w.I32(44, info.startMoney);
    w.I32(48, info.money);
    return m;
}

Message EncodeSeatBets(const SeatBets& bets) {
    Message m = Blank(kSeatBets, kSeatBetsSize);
    bytes::Writer w(m);
    w.I32(16, bets.seat);
    // Money sits at 24, a word EncodeBets leaves alone; the ledger offsets are the same in both
    // messages.
    w.I32(24, bets.money);
    for (size_t i = 0; i < kLedgerSize; ++i) w.I32(28 + 4 * i, bets.ledger[i]);
    return m;
}

Message EncodeDice(const Dice& dice) {
    Message m = Blank(kDiceResult, kDiceResultSize);
    bytes::Writer w(m);
    for (size_t i = 0; i < 3; ++i) w.I32(16 + 4 * i, dice[i]);
    return m;
}

Message EncodeTableCode(int32_t code) {
    Message m = Blank(kTableCode, kTableCodeSize);
    bytes::Writer(m).I32(16, code);
    return m;
}

Message EncodeSetAside(int seconds) {
    Message m = Blank(kSetAside, kSetAsideSize);
    // The seconds go at 20, not at 16 where the table code sits.
    bytes::Writer(m).I32(20, seconds);
    return m;
}

Message EncodeWaitNextGame() {
    return Blank(kWaitNextGame, kWaitNextGameSize);
}
Message EncodeKeepAlive() {
    return Blank(kKeepAlive, kKeepAliveSize);
}

Message EncodeComeBack(const ComeBack& c) {
    Message m = Blank(kComeBack, kComeBackSize);
    bytes::Writer w(m);
    // The eight amounts fill 48 to 79, the end of the 80-byte message. The index is the seat, so
    // no seat field is needed.
    for (size_t i = 0; i < kSeats; ++i) w.I32(48 + 4 * i, c.money[i]);
    return m;
}

Message EncodeSeatLeft(int seat) {
    Message m = Blank(kSeatLeft, kSeatLeftSize);
    bytes::Writer(m).I32(16, seat);
    return m;
}

std::optional<RoundStart> DecodeRoundStart(std::span<const uint8_t> msg) {
    auto r = Open(msg, kRoundStart);
    if (!r) return std::nullopt;
    return RoundStart{r->I32(8), r->I32(24)};
}

std::optional<SeatInfoMsg> DecodeSeatInfo(std::span<const uint8_t> msg) {
    auto r = Open(msg, kSeatInfo);
    if (!r) return std::nullopt;
    SeatInfoMsg out;
    out.seat = r->I32(16);
    if (!ValidSeat(out.seat)) return std::nullopt;
    out.flags = r->I32(20);
    out.name = r->Text(24, kNameSize);
    out.startMoney = r->I32(44);
    out.money = r->I32(48);
    return out;
}

std::optional<SeatBets> DecodeSeatBets(std::span<const uint8_t> msg) {
    auto r = Open(msg, kSeatBets);
    if (!r) return std::nullopt;
    SeatBets out;
    out.seat = r->I32(16);
    if (!ValidSeat(out.seat)) return std::nullopt;
    out.money = r->I32(24);
    for (size_t i = 0; i < kLedgerSize; ++i) out.ledger[i] = r->I32(28 + 4 * i);
    return out;
}

std::optional<Dice> DecodeDice(std::span<const uint8_t> msg) {
    auto r = Open(msg, kDiceResult);
    if (!r) return std::nullopt;
    Dice d{r->I32(16), r->I32(20), r->I32(24)};
    // Zero passes here although ValidDie refuses it; ComputeWinAreas then returns no areas for
    // such dice.
    for (int die : d)
        if (die < 0 || die > 6) return std::nullopt;
    return d;
}

std::optional<int32_t> DecodeTableCode(std::span<const uint8_t> msg) {
    auto r = Open(msg, kTableCode);
    if (!r) return std::nullopt;
    return r->I32(16);
}

std::optional<int32_t> DecodeSetAside(std::span<const uint8_t> msg) {
    auto r = Open(msg, kSetAside);
    if (!r) return std::nullopt;
    return r->I32(20);
}

std::optional<ComeBack> DecodeComeBack(std::span<const uint8_t> msg) {
    auto r = Open(msg, kComeBack);
    if (!r) return std::nullopt;
    ComeBack out;
    for (size_t i = 0; i < kSeats; ++i) out.money[i] = r->I32(48 + 4 * i);
    return out;
}

// Test the optional itself, not the number in it: seat 0 is a valid answer.
std::optional<int> DecodeSeatLeft(std::span<const uint8_t> msg) {
    auto r = Open(msg, kSeatLeft);
    if (!r) return std::nullopt;
    const int seat = r->I32(16);
    if (!ValidSeat(seat)) return std::nullopt;
    return seat;
}

bool DecodeBare(std::span<const uint8_t> msg, int32_t id) {
    // Without this test a message that has fields would pass as bare, since Open accepts any id
    // with a size.
    if (id != kWaitNextGame && id != kKeepAlive) return false;
    return Open(msg, id).has_value();
}

}  // namespace sicbo
