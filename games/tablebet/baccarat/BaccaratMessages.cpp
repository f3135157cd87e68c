/*
 * Builds and reads the baccarat game's binary messages. Encode makes a buffer with the header
 * filled in and runs the message's Fields over it with a writer; Decode checks length and id, runs
 * the same Fields with a reader, then asks Valid whether the values are in range. One list of
 * offsets thus serves both directions, and they cannot drift apart. A message that fails a check
 * gives nullopt, never a partly filled struct. The public functions at the end mostly tie an id
 * and a size to a struct.
 */
#include "BaccaratMessages.h"

#include <algorithm>

#include "bytes/Bytes.h"

namespace baccarat {

namespace {

bool ValidSeat(int seat) {
    return seat >= 0 && seat < kSeats;
}
bool ValidArea(int area) {
    return area >= 0 && area < kAreas;
}
// A hand's first two cards are always there; the third may be missing.
bool ValidHand(const Hand& h) {
    return h[0] >= 0 && h[0] < 52 && h[1] >= 0 && h[1] < 52 && h[2] >= kNoCard && h[2] < 52;
}
int32_t HistoryCount(int32_t n) {
    return std::clamp<int32_t>(n, 0, static_cast<int32_t>(kHistorySize));
}

// Writes the header fields at 0, 4 and 8. A message that carries its own table number writes it
// over the one at 8 later, in Fields.
Message Blank(int32_t id, size_t size, int32_t table = 0) {
    bytes::Record rec(size);
    auto w = rec.Write();
    w.I32(0, id);
    w.I32(4, static_cast<int32_t>(size));
    w.I32(8, table);
    return std::move(rec).Take();
}

// The reader of a message of at least size bytes with this id, else nothing.
std::optional<bytes::Reader> Open(std::span<const uint8_t> msg, int32_t id, size_t size) {
    // The length is checked before the id is read, so a very short message is refused without
    // touching its bytes. Longer messages pass, and the extra bytes are not looked at.
    if (msg.size() < size) return std::nullopt;
    bytes::Reader r(msg);
    if (r.I32(0) != id) return std::nullopt;
    return r;
}

// Each message's fields are listed once, in a Fields function that both
// directions run: Put writes every field, Get reads it.
struct Put {
    bytes::Writer w;
    size_t size;
    void I32(size_t at, int32_t v) { w.I32(at, v); }
    void I8(size_t at, int8_t v) { w.I8(at, v); }
    void Text(size_t at, size_t width, const std::string& t) {
        // A longer text is cut to the field's width, so it cannot run into the next field.
        w.Text(at, width, t.substr(0, width));
    }
};

struct Get {
    // Only a reference, so the reader in Decode must live as long as this object.
    const bytes::Reader& r;
    size_t size;
    void I32(size_t at, int32_t& v) { v = r.I32(at); }
    void I8(size_t at, int8_t& v) { v = r.I8(at); }
    void Text(size_t at, size_t width, std::string& t) { t = r.Text(at, width); }
};

template <class IO, size_t N>
void I32s(IO& io, size_t at, std::array<int32_t, N>& v) {
    for (size_t i = 0; i < N; ++i) io.I32(at + 4 * i, v[i]);
}
template <class IO, size_t N, size_t M>
void I32s(IO& io, size_t at, std::array<std::array<int32_t, M>, N>& v) {
    // Rows lie one behind the other with no gap, each M values of four bytes long.
    for (size_t i = 0; i < N; ++i) I32s(io, at + 4 * M * i, v[i]);
}
template <class IO>
void History(IO& io, size_t at, std::array<int8_t, kHistorySize>& h) {
    for (size_t i = 0; i < kHistorySize; ++i) io.I8(at + i, h[i]);
}
// Held to 0-100 on the way out and on the way in.
template <class IO>
void Count(IO& io, size_t at, int32_t& n) {
    // Clamped twice because the two directions need it at different moments. When writing, the
    // value must be in range before it goes out; when reading, I32 replaces it and only the second
    // clamp counts.
    n = HistoryCount(n);
    io.I32(at, n);
    n = HistoryCount(n);
}

template <class IO>
void Fields(IO& io, SeatJoin& m) {
    io.I32(16, m.seat);
    io.Text(20, kNameSize, m.name);
    io.I32(44, m.money);
    io.I32(48, m.value);
}
bool Valid(const SeatJoin& m) {
    return ValidSeat(m.seat);
}

template <class IO>
void Fields(IO& io, WaitSync& m) {
    io.I32(20, m.at20);
    io.I32(24, m.at24);
}

template <class IO>
void Fields(IO& io, BettingOpen& m) {
    // Replaces the 0 that Blank put in the header's table field.
    io.I32(8, m.table);
    io.I32(16, m.minBet);
    io.I32(20, m.maxTotal);
    io.I32(24, m.area0Cap);
    io.I32(32, m.round);
    io.I32(36, m.bettingMs);
    I32s(io, 40, m.money);
    // 100 one-byte results fill 168 to 267, and the count follows directly at 268. The history's
    // length cannot change without moving every later offset.
    History(io, 168, m.history);
    Count(io, 268, m.historyCount);
    io.I32(272, m.shoeTotal);
    io.I32(276, m.shoeLeft);
    io.I32(280, m.cardBack);
}

template <class IO>
void Fields(IO& io, RoundState& m) {
    io.I32(8, m.table);
    io.I32(16, m.round);
    I32s(io, 20, m.entryMoney);
    I32s(io, 52, m.money);
    I32s(io, 84, m.bets);
    History(io, 180, m.history);
    Count(io, 280, m.historyCount);
    io.I32(284, m.shoeTotal);
    io.I32(288, m.shoeLeft);
    io.I32(292, m.cardBack);
    io.I32(296, m.minBet);
    io.I32(300, m.maxTotal);
    io.I32(304, m.area0Cap);
}

template <class IO>
void Fields(IO& io, Cards& m) {
    // The hands are in swapped order in the message: hands[1] comes first, at 16, and hands[0]
    // follows its three cards at 28.
    I32s(io, 16, m.hands[1]);
    I32s(io, 28, m.hands[0]);
    io.I32(40, m.result);
    I32s(io, 44, m.results);
    I32s(io, 140, m.money);
    I32s(io, 172, m.payout);
    io.I32(204, m.timeMs);
}
bool Valid(const Cards& m) {
    // Both hands and the result are checked, since they are used as card and outcome numbers. The
    // money fields have no range to hold.
    return ValidHand(m.hands[0]) && ValidHand(m.hands[1]) && m.result >= 0 && m.result <= 2;
}

// 35006 and the game's 35003 carry the bet and the money too.
template <class IO>
void Fields(IO& io, SeatArea& m) {
    io.I32(16, m.seat);
    io.I32(20, m.area);
    // Two layouts share this struct, and the message size tells them apart. When a shorter one is
    // read, bet and money keep the values the struct started with.
    if (io.size >= 32) {
        io.I32(24, m.bet);
        io.I32(28, m.money);
    }
}
bool Valid(const SeatArea& m) {
    return ValidSeat(m.seat) && ValidArea(m.area);
}

template <class IO>
void Fields(IO& io, SeatRebet& m) {
    // Only the seat is range-checked on reading; the bets are passed on as they came.
    io.I32(16, m.seat);
    I32s(io, 20, m.bets);
}
bool Valid(const SeatRebet& m) {
    return ValidSeat(m.seat);
}

template <class IO>
void Fields(IO& io, Notice& m) {
    io.I32(16, m.code);
    io.I32(20, m.a);
    io.I32(24, m.b);
}

template <class IO>
void Fields(IO& io, Login& m) {
    io.I32(16, m.stamp);
    io.I32(20, m.handle);
    io.Text(24, 20, m.name);
}

// Messages whose fields have no range to hold.
template <class M>
bool Valid(const M&) {
    return true;
}

template <class M>
Message Encode(int32_t id, size_t size, M m) {
    auto out = Blank(id, size);
    Put io{bytes::Writer(out), size};
    Fields(io, m);
    return out;
}

template <class M>
std::optional<M> Decode(std::span<const uint8_t> msg, int32_t id, size_t size) {
    const auto r = Open(msg, id, size);
    if (!r) return std::nullopt;
    M m;
    Get io{*r, size};
    Fields(io, m);
    // Checked only after all fields are read, so the whole message is either accepted or dropped.
    if (!Valid(m)) return std::nullopt;
    return m;
}

}  // namespace

// Reads the header whatever the id is, so a caller can look at the id before choosing a decoder.
std::optional<Header> ReadHeader(std::span<const uint8_t> msg) {
    if (msg.size() < kHeaderSize) return std::nullopt;
    bytes::Reader r(msg);
    return Header{r.I32(0), r.I32(4), r.I32(8)};
}

Message EncodeBare(int32_t id, int table) {
    return Blank(id, kHeaderSize, table);
}

// Serves the messages whose only field after the header is a seat. The seat is written as given,
// and DecodeSeat refuses one that is out of range.
Message EncodeSeat(int32_t id, int seat) {
    auto out = Blank(id, kSeatSize);
    bytes::Writer(out).I32(16, seat);
    return out;
}

std::optional<int> DecodeSeat(std::span<const uint8_t> msg, int32_t id) {
    // Only these three ids have the seat-only layout, so any other id is refused before the
    // message is opened.
    if (id != kSeatLeave && id != kSeatCleared && id != kSeatReady) return std::nullopt;
    const auto r = Open(msg, id, kSeatSize);
    if (!r || !ValidSeat(r->I32(16))) return std::nullopt;
    return r->I32(16);
}

Message EncodeSeatJoin(const SeatJoin& m) {
    return Encode(kSeatJoin, kSeatJoinSize, m);
}
std::optional<SeatJoin> DecodeSeatJoin(std::span<const uint8_t> msg) {
    return Decode<SeatJoin>(msg, kSeatJoin, kSeatJoinSize);
}
Message EncodeWaitSync(const WaitSync& m) {
    return Encode(kWaitSync, kWaitSyncSize, m);
}
std::optional<WaitSync> DecodeWaitSync(std::span<const uint8_t> msg) {
    return Decode<WaitSync>(msg, kWaitSync, kWaitSyncSize);
}
Message EncodeBettingOpen(const BettingOpen& m) {
    return Encode(kBettingOpen, kBettingOpenSize, m);
}
std::optional<BettingOpen> DecodeBettingOpen(std::span<const uint8_t> msg) {
    return Decode<BettingOpen>(msg, kBettingOpen, kBettingOpenSize);
}
Message EncodeRoundState(const RoundState& m) {
    return Encode(kRoundState, kRoundStateSize, m);
}
std::optional<RoundState> DecodeRoundState(std::span<const uint8_t> msg) {
    return Decode<RoundState>(msg, kRoundState, kRoundStateSize);
}
Message EncodeCards(const Cards& m) {
    return Encode(kCards, kCardsSize, m);
}
std::optional<Cards> DecodeCards(std::span<const uint8_t> msg) {
    return Decode<Cards>(msg, kCards, kCardsSize);
}
Message EncodeSeatChip(const SeatArea& m) {
    return Encode(kSeatChip, kSeatChipSize, m);
}
std::optional<SeatArea> DecodeSeatChip(std::span<const uint8_t> msg) {
    return Decode<SeatArea>(msg, kSeatChip, kSeatChipSize);
}
Message EncodeSeatAreaBack(const SeatArea& m) {
    return Encode(kSeatAreaBack, kSeatAreaSize, m);
}
std::optional<SeatArea> DecodeSeatAreaBack(std::span<const uint8_t> msg) {
    return Decode<SeatArea>(msg, kSeatAreaBack, kSeatAreaSize);
}
Message EncodeSeatRebet(const SeatRebet& m) {
    return Encode(kSeatRebet, kSeatRebetSize, m);
}
std::optional<SeatRebet> DecodeSeatRebet(std::span<const uint8_t> msg) {
    return Decode<SeatRebet>(msg, kSeatRebet, kSeatRebetSize);
}
Message EncodeNotice(const Notice& m) {
    return Encode(kNotice, kNoticeSize, m);
}
std::optional<Notice> DecodeNotice(std::span<const uint8_t> msg) {
    return Decode<Notice>(msg, kNotice, kNoticeSize);
}
Message EncodeLogin(const Login& m) {
    return Encode(kLogin, kLoginSize, m);
}
std::optional<Login> DecodeLogin(std::span<const uint8_t> msg) {
    return Decode<Login>(msg, kLogin, kLoginSize);
}
Message EncodePlaceChip(const SeatArea& m) {
    return Encode(kPlaceChip, kPlaceChipSize, m);
}
std::optional<SeatArea> DecodePlaceChip(std::span<const uint8_t> msg) {
    return Decode<SeatArea>(msg, kPlaceChip, kPlaceChipSize);
}
Message EncodeClearArea(int seat, int area) {
    // The two zeros fill bet and money, which Fields writes only for messages of 32 bytes or more.
    return Encode(kClearArea, kSeatAreaSize, SeatArea{seat, area, 0, 0});
}
std::optional<SeatArea> DecodeClearArea(std::span<const uint8_t> msg) {
    return Decode<SeatArea>(msg, kClearArea, kSeatAreaSize);
}

}  // namespace baccarat
