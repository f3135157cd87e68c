/*
 * Converts between raw message bytes and typed records, in both directions. A record's Fields
 * method names each field with its byte offset and is run with ReadIO to decode or WriteIO to
 * encode, so one layout serves both ways. Decode goes from size test to header, fields and Check,
 * and returns nullopt with a reason at the first failure. The two switches choose the record type
 * from the id in the first word, and the two Make functions build claims that fit the limits Check
 * applies.
 */
#include "MahjongMessages.h"

#include <algorithm>
#include <cstdio>

#include "bytes/Bytes.h"

namespace mahjong {

namespace {

// Bytes a field takes in a message, used as the stride between array elements. The general
// template has no body, so an element type without a size here fails to compile. An array of 3
// arrays of 4 words takes 3 * 4 * 4 = 48 bytes.
template <class T>
struct WireSize;
template <>
struct WireSize<int32_t> {
    static constexpr size_t value = 4;
};
template <class T, size_t N>
struct WireSize<std::array<T, N>> {
    static constexpr size_t value = N * WireSize<T>::value;
};

// Reads fields into a record. The array operator calls itself for nested arrays until it reaches
// single words. It holds only a reference, so the reader must outlive it.
struct ReadIO {
    const bytes::Reader& r;
    void operator()(size_t off, int32_t& v) const { v = r.I32(off); }
    template <class T, size_t N>
    void operator()(size_t off, std::array<T, N>& a) const {
        for (size_t i = 0; i < N; ++i) (*this)(off + i * WireSize<T>::value, a[i]);
    }
    void Byte(size_t off, uint8_t& v) const { v = r.U8(off); }
    template <size_t N, size_t M>
    void Bytes(size_t off, std::array<std::array<uint8_t, N>, M>& a) const {
        // Rows lie one after another without padding: with N = 8, a[2][1] is the byte at off + 17.
        for (size_t i = 0; i < M; ++i)
            for (size_t j = 0; j < N; ++j) a[i][j] = r.U8(off + i * N + j);
    }
    void Text(size_t off, size_t width, std::string& s) const { s = r.Text(off, width); }
};

// The counterpart of ReadIO: it must offer the same calls with the same offset arithmetic, or
// encoded messages would not decode to the same record. Fields are taken by const reference, so
// encoding leaves the record unchanged.
struct WriteIO {
    bytes::Writer& w;
    void operator()(size_t off, const int32_t& v) const { w.I32(off, v); }
    template <class T, size_t N>
    void operator()(size_t off, const std::array<T, N>& a) const {
        for (size_t i = 0; i < N; ++i) (*this)(off + i * WireSize<T>::value, a[i]);
    }
    void Byte(size_t off, const uint8_t& v) const { w.U8(off, v); }
    template <size_t N, size_t M>
    void Bytes(size_t off, const std::array<std::array<uint8_t, N>, M>& a) const {
        for (size_t i = 0; i < M; ++i)
            for (size_t j = 0; j < N; ++j) w.U8(off + i * N + j, a[i][j]);
    }
    void Text(size_t off, size_t width, const std::string& s) const { w.Text(off, width, s); }
};

// Records that begin with a HandSetup have their header inside setup; the others hold it directly.
// The requires test picks the path at compile time.
template <class T>
Header& HeaderOf(T& r) {
    if constexpr (requires { r.setup.h; })
        return r.setup.h;
    else
        return r.h;
}

// The reason is optional: a null why just drops the text.
bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

void CheckHands(Validator& v, const Hands& hands, const char* what) {
    for (const auto& h : hands) v.Ranges(h, 0, kTileKinds - 1, what);
}

}  // namespace

// ---- checks ----

void Validator::Range(int32_t v, int32_t lo, int32_t hi, const char* what) {
    // Only the first error is kept, and later checks then do nothing, so callers can list their
    // checks without testing after each one. They do keep running, though, so code between checks
    // must cope with values already found bad. A seat of 5 would read "seat 5 not in 0..3".
    if (!error_.empty() || (v >= lo && v <= hi)) return;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %d not in %d..%d", what, v, lo, hi);
    error_ = buf;
}

void Validator::FlowerList(const Words<8>& w, int32_t count, const char* what) {
    // The first count words must be flowers; the rest may be anything from 0 up to the last
    // flower. With count 2, words 0 and 1 must be at least kFirstFlower. The loop covers the eight
    // words whatever count holds, so a bad count cannot lead outside the list.
    for (int32_t i = 0; i < 8; ++i)
        Range(w[size_t(i)], i < count ? kFirstFlower : 0, kFlowerEnd - 1, what);
}

void Validator::Winds(const Words4& w, const char* what) {
    std::array<bool, 4> seen{};
    for (int32_t x : w) {
        Range(x, 0, 3, what);
        // Range does not stop the loop, so the index into seen needs its own test. Four values in
        // 0..3 without a repeat form a permutation: in {0, 1, 1, 3} the third word sets the error.
        if (x >= 0 && x <= 3) {
            if (seen[size_t(x)] && ok()) error_ = std::string(what) + " not a permutation";
            seen[size_t(x)] = true;
        }
    }
}

void SeatInfo::Check(Validator& v) const {
    v.Seat(seat, "seat");
}

void HandSetup::Check(Validator& v) const {
    v.Range(handNumber, 0, 15, "hand number");
    v.Winds(winds, "winds");
    v.Range(brokenWind, 0, 3, "broken wall wind");
    v.Range(breakPoint, 0, 35, "break point");
    v.Range(dealerWind, 0, 3, "dealer wind");
    v.Ranges(ownTiles, 0, kFlowerEnd - 1, "dealt tile");
}

void TableStart::Check(Validator& v) const {
    setup.Check(v);
    v.Seat(seatDrawStarter, "seat draw starter");
    v.Winds(seatDrawWinds, "seat draw winds");
    v.Winds(drawnWinds, "drawn winds");
    v.Ranges(dice1, 1, 6, "die");
    v.Ranges(dice2, 1, 6, "die");
}

void FlowerReveal::Check(Validator& v) const {
    v.Ranges(counts, 0, kMaxFlowers, "flowers");
    for (size_t s = 0; s < 4; ++s) v.FlowerList(flowers[s], counts[s], "flower");
    v.Ranges(replacements, 0, kFlowerEnd - 1, "replacement");
}

void TurnPrompt::Check(Validator& v) const {
    // Only the label in the error text depends on the id; the check is the same.
    v.Seat(seat, h.id == kClaimChance ? "wind" : "seat");
}

void KongMessage::Check(Validator& v) const {
    v.Seat(seat, "seat");
    v.Range(drawn, 0, kMaxDrawn, "drawn tiles");
    // Drawn tiles may be flowers, hence the higher limit than for the kong tile. Slots beyond the
    // drawn count are checked too, so they must hold a value in range, such as 0.
    v.Ranges(tiles, 0, kFlowerEnd - 1, "drawn tile");
    v.Range(kongTile, 0, kTileKinds - 1, "kong tile");
    v.Range(meldIndex, 0, kMaxMelds - 1, "meld index");
}

void DiscardMessage::Check(Validator& v) const {
    v.Seat(seat, "seat");
    v.Range(slot, 0, kMaxHand - 1, "slot");
    v.Range(tile, 0, kTileKinds - 1, "tile");
}

void ChowMessage::Check(Validator& v) const {
    v.Seat(seat, "seat");
    v.Ranges(tiles, 0, kTileKinds - 1, "chow tile");
}

void PongMessage::Check(Validator& v) const {
    v.Seat(seat, "seat");
    v.Range(tile, 0, kTileKinds - 1, "pong tile");
}

void DrawMessage::Check(Validator& v) const {
    v.Seat(seat, "seat");
    v.Range(drawn, 0, kMaxDrawn, "drawn tiles");
    v.Ranges(tiles, 0, kFlowerEnd - 1, "drawn tile");
}

void HandResult::Check(Validator& v) const {
    v.Seat(winner, "winner");
    CheckHands(v, hands, "result tile");
    // The seat is checked only when onlyFor is set; otherwise its value is unverified and must not
    // be used as an index.
    if (onlyFor != 0) v.Seat(onlyForSeat, "listed seat");
    v.Range(nextHand, 0, 15, "next hand");
    // The same holds for the three robbed fields: they have been checked only if this item is
    // nonzero.
    if (items[kRobbedKongItem] != 0) {
        v.Seat(robbedSeat, "robbed seat");
        v.Range(robbedTile, 0, kTileKinds - 1, "robbed tile");
        v.Range(robbedMeld, 0, kMaxMelds - 1, "robbed meld");
    }
}

void HeavenlyReady::Check(Validator& v) const {
    v.Seat(seat, "seat");
    v.Range(nextWind, 0, 3, "next wind");
}

void SeatServerPlayed::Check(Validator& v) const {
    v.Seat(seat, "seat");
}

void NextHand::Check(Validator& v) const {
    setup.Check(v);
    v.Range(currentWind, 0, 3, "current wind");
    v.Ranges(dice, 1, 6, "die");
}

void DrawnHand::Check(Validator& v) const {
    CheckHands(v, hands, "hand tile");
    v.Range(nextHand, 0, 15, "next hand");
}

void TableSync::Check(Validator& v) const {
    v.Ranges(flowerCounts, 0, kMaxFlowers, "flowers");
    for (size_t s = 0; s < 4; ++s) v.FlowerList(flowers[s], flowerCounts[s], "flower");
    v.Ranges(meldCounts, 0, kMaxMelds, "melds");
    for (const auto& k : meldKinds) v.Ranges(k, 0, 2, "meld kind");
    v.Ranges(tileCounts, 0, kMaxHand, "tiles");
    // Range would ignore further values after an error, but its arguments are still computed. The
    // test keeps the multiplication to counts already known to be in range, so it cannot overflow.
    // Each meld needs at least three of the seat's tiles: 2 melds require a tile count of 6 or
    // more.
    if (v.ok())
        for (size_t s = 0; s < 4; ++s) v.Range(meldCounts[s] * 3, 0, tileCounts[s], "meld tiles");
    CheckHands(v, hands, "hand tile");
    v.Range(frontDraws, 0, 144, "front draws");
}

void DiscardPools::Check(Validator& v) const {
    for (const auto& d : discards) v.Ranges(d, 0, kTileKinds - 1, "discard");
    v.Ranges(counts, 0, kMaxDiscards, "discards");
}

void ClaimMessage::Check(Validator& v) const {
    v.Range(kind, kClaimChow, kClaimPass, "claim kind");
    // The meaning of a, b and c depends on kind: a chow has two tiles and a slot, a pong a tile
    // and a slot, a kong a tile and a 0 or 1 flag. Values that a kind does not use are not
    // checked.
    switch (kind) {
        case kClaimChow:
            v.Range(a, 0, kSuitedEnd - 1, "chow tile");
            v.Range(b, 0, kSuitedEnd - 1, "chow tile");
            v.Range(c, 0, kMaxHand - 1, "slot");
            break;
        case kClaimPong:
            v.Range(a, 0, kTileKinds - 1, "pong tile");
            v.Range(b, 0, kMaxHand - 1, "slot");
            break;
        case kClaimKong:
            v.Range(a, 0, kTileKinds - 1, "kong tile");
            v.Range(b, 0, 1, "kong kind");
            break;
        case kClaimReady:
            v.Range(readyDiscard, 0, kTileKinds - 1, "ready discard");
            v.Range(readySlot, 0, kMaxHand - 1, "slot");
            v.Range(waitCount, 0, kMaxWaits, "waits");
            // A waitCount out of range has only been recorded as an error by now, so the clamp is
            // what keeps the loop inside the waits array.
            for (int32_t w = 0; w < std::clamp(waitCount, 0, kMaxWaits); ++w) {
                v.Range(waits[size_t(w)].tile, 0, kTileKinds - 1, "wait tile");
                v.Range(waits[size_t(w)].count, 0, 8, "patterns");
                v.Ranges(waits[size_t(w)].pairs, 0, kTileKinds - 1, "pair tile");
            }
            break;
        case kClaimWin:
            // Besides a tile, -1 is accepted here.
            v.Range(a, -1, kTileKinds - 1, "pair tile");
            break;
        default:
            break;
    }
}

void TimerReport::Check(Validator& v) const {
    // -1 is accepted as well as the four seats.
    v.Range(seat, -1, 3, "seat");
}

void DiscardRequest::Check(Validator& v) const {
    v.Range(slot, 0, kMaxHand - 1, "slot");
    v.Range(tile, 0, kTileKinds - 1, "tile");
}

void OneWord::Check(Validator& v) const {
    // The word's meaning comes from the id. The third id decoded into this record, kAutoHandOver,
    // has no limit on its value.
    if (h.id == kDrawDone) v.Seat(value, "seat");
    if (h.id == kHeavenlyAnswer) v.Range(value, 0, 1, "answer");
}

ClaimMessage MakeClaim(int32_t id, ClaimKind kind, int32_t a, int32_t b, int32_t c) {
    ClaimMessage m;
    m.h.id = id;
    m.kind = kind;
    m.a = a, m.b = b, m.c = c;
    return m;
}

ClaimMessage MakeReadyClaim(int32_t id, const ReadyEntry& entry, int32_t slot) {
    ClaimMessage m = MakeClaim(id, kClaimReady);
    m.readyDiscard = entry.discard;
    m.readySlot = slot;
    // Both this count and the pattern count below are cut to the limits ClaimMessage::Check
    // enforces, so a larger entry is shortened instead of being refused by the receiver. An entry
    // with 11 patterns is sent with its first 8.
    m.waitCount = std::min(entry.waitCount, ClaimMessage::kMaxWaits);
    for (int w = 0; w < m.waitCount; ++w) {
        const ReadyWait& src = entry.waits[size_t(w)];
        auto& dst = m.waits[size_t(w)];
        dst.tile = src.tile;
        dst.count = std::min(src.patternCount, 8);
        for (int p = 0; p < dst.count; ++p) dst.pairs[size_t(p)] = src.patterns[size_t(p)];
    }
    return m;
}

// ---- decoding and encoding ----

int32_t MessageId(std::span<const uint8_t> msg) {
    return bytes::Reader(msg).I32(0);
}

template <class T>
std::optional<T> Decode(std::span<const uint8_t> msg, std::string* why) {
    // Only a message that is too short is refused; a longer one is accepted.
    if (msg.size() < T::kSize) {
        Fail(why, "message " + std::to_string(MessageId(msg)) + " short: " +
                      std::to_string(msg.size()) + " of " + std::to_string(T::kSize) + " bytes");
        return std::nullopt;
    }
    T r;
    const bytes::Reader rd(msg);
    Header& h = HeaderOf(r);
    // The header must be filled before Check runs, because some checks look at the id.
    h = {rd.I32(0), rd.I32(4), rd.I32(8), rd.I32(12)};
    ReadIO io{rd};
    r.Fields(io);
    Validator v;
    r.Check(v);
    if (!v.ok()) {
        Fail(why, "message " + std::to_string(h.id) + ": " + v.error());
        return std::nullopt;
    }
    return r;
}

// Runs no checks: a record with a value out of range is still encoded, and Decode on the other
// side refuses it.
template <class T>
std::vector<uint8_t> Encode(const T& record) {
    bytes::Record out(T::kSize);
    auto w = out.Write();
    // HeaderOf returns a plain Header&, so a const record will not do. Nothing is written through
    // the cast.
    T& r = const_cast<T&>(record);
    const Header& h = HeaderOf(r);
    // The length word comes from the record type, not from the header, so callers need not set it.
    w.I32(0, h.id), w.I32(4, int32_t(T::kSize)), w.I32(8, h.table), w.I32(12, h.handle);
    WriteIO io{w};
    r.Fields(io);
    return std::move(out).Take();
}

// The template bodies are visible only here, so each record type other sources decode or encode
// needs its line below; without it the program does not link.
#define MAHJONG_RECORD(T)                                                        \
    template std::optional<T> Decode<T>(std::span<const uint8_t>, std::string*); \
    template std::vector<uint8_t> Encode<T>(const T&);
MAHJONG_RECORD(DelayedReplyOrder)
MAHJONG_RECORD(SeatInfo)
MAHJONG_RECORD(HandSetup)
MAHJONG_RECORD(TableStart)
MAHJONG_RECORD(FlowerReveal)
MAHJONG_RECORD(TurnPrompt)
MAHJONG_RECORD(KongMessage)
MAHJONG_RECORD(DiscardMessage)
MAHJONG_RECORD(ChowMessage)
MAHJONG_RECORD(PongMessage)
MAHJONG_RECORD(DrawMessage)
MAHJONG_RECORD(HandResult)
MAHJONG_RECORD(HeavenlyReady)
MAHJONG_RECORD(SeatServerPlayed)
MAHJONG_RECORD(ForcedExit)
MAHJONG_RECORD(NextHand)
MAHJONG_RECORD(DrawnHand)
MAHJONG_RECORD(LeaverNote)
MAHJONG_RECORD(TableSync)
MAHJONG_RECORD(DiscardPools)
MAHJONG_RECORD(ServerPlayedSeats)
MAHJONG_RECORD(Bare)
MAHJONG_RECORD(ClaimMessage)
MAHJONG_RECORD(TimerReport)
MAHJONG_RECORD(DiscardRequest)
MAHJONG_RECORD(OneWord)
MAHJONG_RECORD(DelayedReply)
MAHJONG_RECORD(LoginMessage)
#undef MAHJONG_RECORD

std::optional<ServerTalk> DecodeServerTalk(std::span<const uint8_t> msg, std::string* why) {
    if (msg.size() < kHeaderSize) {
        Fail(why, "talk message short");
        return std::nullopt;
    }
    const bytes::Reader rd(msg);
    ServerTalk t;
    t.h = {rd.I32(0), rd.I32(4), rd.I32(8), rd.I32(12)};
    // The text takes whatever follows the header, measured by the size of the message and not by
    // its length word.
    t.text = rd.Text(kHeaderSize, msg.size() - kHeaderSize);
    return t;
}

std::vector<uint8_t> EncodeServerTalk(const ServerTalk& t) {
    // One byte more than the text is reserved, and the length word counts it: "abc" gives
    // kHeaderSize + 4.
    bytes::Record out(kHeaderSize + t.text.size() + 1);
    auto w = out.Write();
    w.I32(0, t.h.id), w.I32(4, int32_t(out.bytes().size())), w.I32(8, t.h.table),
        w.I32(12, t.h.handle);
    w.Text(kHeaderSize, t.text.size() + 1, t.text);
    return std::move(out).Take();
}

std::vector<uint8_t> EncodeBare(int32_t id) {
    Bare b;
    b.h.id = id;
    return Encode(b);
}

std::optional<ServerMessage> DecodeServerMessage(std::span<const uint8_t> msg, std::string* why) {
    // The tag passes only its type, which selects the Decode to run. On failure Decode has already
    // filled in why.
    auto as = [&](auto tag) -> std::optional<ServerMessage> {
        using T = decltype(tag);
        if (auto r = Decode<T>(msg, why)) return ServerMessage(std::move(*r));
        return std::nullopt;
    };
    // Several ids can share one layout; the id stays in the record's header, so the receiver can
    // still tell them apart. A new message needs a case here as well as its record.
    switch (MessageId(msg)) {
        case kDelayedReplyOrder:
            return as(DelayedReplyOrder{});
        case kSeatInfo:
            return as(SeatInfo{});
        case kTableStart:
        case kCatchUpStart:
            return as(TableStart{});
        case kFlowerReveal:
            return as(FlowerReveal{});
        case kTurnPrompt:
        case kClaimChance:
            return as(TurnPrompt{});
        case kKong:
        case kRobbableKong:
        case kKongNotRobbed:
            return as(KongMessage{});
        case kDiscard:
        case kServerDiscard:
            return as(DiscardMessage{});
        case kChow:
            return as(ChowMessage{});
        case kPong:
            return as(PongMessage{});
        case kDraw:
            return as(DrawMessage{});
        case kHandResult:
            return as(HandResult{});
        case kHeavenlyReady:
            return as(HeavenlyReady{});
        case kSeatServerPlayed:
            return as(SeatServerPlayed{});
        case kForcedExit:
            return as(ForcedExit{});
        case kNextHand:
        case kCatchUpHand:
            return as(NextHand{});
        case kDrawnHand:
            return as(DrawnHand{});
        case kLeaverNote:
            return as(LeaverNote{});
        case kTableSync:
            return as(TableSync{});
        case kDiscardPools:
            return as(DiscardPools{});
        case kServerPlayedSeats:
            return as(ServerPlayedSeats{});
        case kServerTalk:
            // Talk has no fixed size, so it goes through its own decoder.
            if (auto t = DecodeServerTalk(msg, why)) return ServerMessage(std::move(*t));
            return std::nullopt;
        case kNextGame:
        case kCloseSocket:
        case kCatchUpEnd:
            return as(Bare{});
        default:
            Fail(why, "unknown message " + std::to_string(MessageId(msg)));
            return std::nullopt;
    }
}

std::optional<GameMessage> DecodeGameMessage(std::span<const uint8_t> msg, std::string* why) {
    auto as = [&](auto tag) -> std::optional<GameMessage> {
        using T = decltype(tag);
        if (auto r = Decode<T>(msg, why)) return GameMessage(std::move(*r));
        return std::nullopt;
    };
    // Ids are listed separately from the server's: a server-only id ends in the default branch and
    // is reported as unknown.
    switch (MessageId(msg)) {
        case kLogin:
        case kRelogin:
            return as(LoginMessage{});
        case kOwnClaim:
        case kClaim:
            return as(ClaimMessage{});
        case kTimerExpired:
        case kTimerWarning:
            return as(TimerReport{});
        case kDiscardRequest:
            return as(DiscardRequest{});
        case kHeavenlyAnswer:
        case kDrawDone:
        case kAutoHandOver:
            return as(OneWord{});
        case kTableStartDone:
        case kFlowersDone:
        case kDiscardDone:
        case kMarkDone:
        case kLeave:
        case kContinue:
        case kCaughtUpBeforeDeal:
        case kKongShown:
        case kNoRob:
        case kRob:
        case kAutoPlayOn:
        case kAutoPlayOff:
            return as(Bare{});
        default:
            Fail(why, "unknown message " + std::to_string(MessageId(msg)));
            return std::nullopt;
    }
}

std::vector<uint8_t> EncodeServerMessage(const ServerMessage& m) {
    return std::visit(
        [](const auto& r) -> std::vector<uint8_t> {
            using T = std::decay_t<decltype(r)>;
            // The choice must be made at compile time, since a plain if would also compile Encode
            // for ServerTalk, which has a variable length.
            if constexpr (std::is_same_v<T, ServerTalk>)
                return EncodeServerTalk(r);
            else
                return Encode(r);
        },
        m);
}

std::vector<uint8_t> EncodeGameMessage(const GameMessage& m) {
    return std::visit([](const auto& r) { return Encode(r); }, m);
}

}  // namespace mahjong
