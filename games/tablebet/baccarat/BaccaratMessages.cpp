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
    if (msg.size() < size) return std::nullopt;
    bytes::Reader r(msg);
    if (r.I32(0) != id) return std::nullopt;
    return r;
}

void PutHistory(bytes::Writer& w, size_t at, const std::array<int8_t, kHistorySize>& h) {
    for (size_t i = 0; i < kHistorySize; ++i) w.I8(at + i, h[i]);
}
void GetHistory(const bytes::Reader& r, size_t at, std::array<int8_t, kHistorySize>& h) {
    for (size_t i = 0; i < kHistorySize; ++i) h[i] = r.I8(at + i);
}
int32_t HistoryCount(int32_t n) {
    return std::clamp<int32_t>(n, 0, static_cast<int32_t>(kHistorySize));
}

template <class T>
void PutSeats(bytes::Writer& w, size_t at, const PerSeat<T>& v) {
    for (int s = 0; s < kSeats; ++s) w.I32(at + 4 * s, v[s]);
}
template <class T>
void GetSeats(const bytes::Reader& r, size_t at, PerSeat<T>& v) {
    for (int s = 0; s < kSeats; ++s) v[s] = r.I32(at + 4 * s);
}
void PutSeatBets(bytes::Writer& w, size_t at, const PerSeat<SeatBets>& v) {
    for (int s = 0; s < kSeats; ++s)
        for (int a = 0; a < kAreas; ++a) w.I32(at + 12 * s + 4 * a, v[s][a]);
}
void GetSeatBets(const bytes::Reader& r, size_t at, PerSeat<SeatBets>& v) {
    for (int s = 0; s < kSeats; ++s)
        for (int a = 0; a < kAreas; ++a) v[s][a] = r.I32(at + 12 * s + 4 * a);
}

std::optional<SeatArea> DecodeSeatArea(std::span<const uint8_t> msg, int32_t id, size_t size) {
    const auto r = Open(msg, id, size);
    if (!r) return std::nullopt;
    SeatArea m{r->I32(16), r->I32(20), 0, 0};
    if (!ValidSeat(m.seat) || !ValidArea(m.area)) return std::nullopt;
    if (size >= 32) {
        m.bet = r->I32(24);
        m.money = r->I32(28);
    }
    return m;
}
Message EncodeSeatArea(int32_t id, size_t size, const SeatArea& m) {
    auto out = Blank(id, size);
    bytes::Writer w(out);
    w.I32(16, m.seat);
    w.I32(20, m.area);
    if (size >= 32) {
        w.I32(24, m.bet);
        w.I32(28, m.money);
    }
    return out;
}

// A hand's first two cards are always there; the third may be missing.
bool ValidHand(const Hand& h) {
    return h[0] >= 0 && h[0] < 52 && h[1] >= 0 && h[1] < 52 && h[2] >= kNoCard && h[2] < 52;
}

}  // namespace

std::optional<Header> ReadHeader(std::span<const uint8_t> msg) {
    if (msg.size() < kHeaderSize) return std::nullopt;
    bytes::Reader r(msg);
    return Header{r.I32(0), r.I32(4), r.I32(8)};
}

Message EncodeBare(int32_t id, int table) {
    return Blank(id, kHeaderSize, table);
}

Message EncodeSeatJoin(const SeatJoin& m) {
    auto out = Blank(kSeatJoin, kSeatJoinSize);
    bytes::Writer w(out);
    w.I32(16, m.seat);
    w.Text(20, kNameSize, m.name.substr(0, kNameSize));
    w.I32(44, m.money);
    w.I32(48, m.value);
    return out;
}

std::optional<SeatJoin> DecodeSeatJoin(std::span<const uint8_t> msg) {
    const auto r = Open(msg, kSeatJoin, kSeatJoinSize);
    if (!r) return std::nullopt;
    SeatJoin m{r->I32(16), r->Text(20, kNameSize), r->I32(44), r->I32(48)};
    if (!ValidSeat(m.seat)) return std::nullopt;
    return m;
}

Message EncodeSeat(int32_t id, int seat) {
    auto out = Blank(id, kSeatSize);
    bytes::Writer(out).I32(16, seat);
    return out;
}

std::optional<int> DecodeSeat(std::span<const uint8_t> msg, int32_t id) {
    if (id != kSeatLeave && id != kSeatCleared && id != kSeatReady) return std::nullopt;
    const auto r = Open(msg, id, kSeatSize);
    if (!r || !ValidSeat(r->I32(16))) return std::nullopt;
    return r->I32(16);
}

Message EncodeWaitSync(const WaitSync& m) {
    auto out = Blank(kWaitSync, kWaitSyncSize);
    bytes::Writer w(out);
    w.I32(20, m.at20);
    w.I32(24, m.at24);
    return out;
}

std::optional<WaitSync> DecodeWaitSync(std::span<const uint8_t> msg) {
    const auto r = Open(msg, kWaitSync, kWaitSyncSize);
    if (!r) return std::nullopt;
    return WaitSync{r->I32(20), r->I32(24)};
}

Message EncodeBettingOpen(const BettingOpen& m) {
    auto out = Blank(kBettingOpen, kBettingOpenSize, m.table);
    bytes::Writer w(out);
    w.I32(16, m.minBet);
    w.I32(20, m.maxTotal);
    w.I32(24, m.area0Cap);
    w.I32(32, m.round);
    w.I32(36, m.bettingMs);
    PutSeats(w, 40, m.money);
    PutHistory(w, 168, m.history);
    w.I32(268, HistoryCount(m.historyCount));
    w.I32(272, m.shoeTotal);
    w.I32(276, m.shoeLeft);
    w.I32(280, m.cardBack);
    return out;
}

std::optional<BettingOpen> DecodeBettingOpen(std::span<const uint8_t> msg) {
    const auto r = Open(msg, kBettingOpen, kBettingOpenSize);
    if (!r) return std::nullopt;
    BettingOpen m;
    m.table = r->I32(8);
    m.minBet = r->I32(16);
    m.maxTotal = r->I32(20);
    m.area0Cap = r->I32(24);
    m.round = r->I32(32);
    m.bettingMs = r->I32(36);
    GetSeats(*r, 40, m.money);
    GetHistory(*r, 168, m.history);
    m.historyCount = HistoryCount(r->I32(268));
    m.shoeTotal = r->I32(272);
    m.shoeLeft = r->I32(276);
    m.cardBack = r->I32(280);
    return m;
}

Message EncodeRoundState(const RoundState& m) {
    auto out = Blank(kRoundState, kRoundStateSize, m.table);
    bytes::Writer w(out);
    w.I32(16, m.round);
    PutSeats(w, 20, m.entryMoney);
    PutSeats(w, 52, m.money);
    PutSeatBets(w, 84, m.bets);
    PutHistory(w, 180, m.history);
    w.I32(280, HistoryCount(m.historyCount));
    w.I32(284, m.shoeTotal);
    w.I32(288, m.shoeLeft);
    w.I32(292, m.cardBack);
    w.I32(296, m.minBet);
    w.I32(300, m.maxTotal);
    w.I32(304, m.area0Cap);
    return out;
}

std::optional<RoundState> DecodeRoundState(std::span<const uint8_t> msg) {
    const auto r = Open(msg, kRoundState, kRoundStateSize);
    if (!r) return std::nullopt;
    RoundState m;
    m.table = r->I32(8);
    m.round = r->I32(16);
    GetSeats(*r, 20, m.entryMoney);
    GetSeats(*r, 52, m.money);
    GetSeatBets(*r, 84, m.bets);
    GetHistory(*r, 180, m.history);
    m.historyCount = HistoryCount(r->I32(280));
    m.shoeTotal = r->I32(284);
    m.shoeLeft = r->I32(288);
    m.cardBack = r->I32(292);
    m.minBet = r->I32(296);
    m.maxTotal = r->I32(300);
    m.area0Cap = r->I32(304);
    return m;
}

Message EncodeCards(const Cards& m) {
    auto out = Blank(kCards, kCardsSize);
    bytes::Writer w(out);
    for (int c = 0; c < 3; ++c) {
        w.I32(16 + 4 * c, m.hands[1][c]);
        w.I32(28 + 4 * c, m.hands[0][c]);
    }
    w.I32(40, m.result);
    PutSeatBets(w, 44, m.results);
    PutSeats(w, 140, m.money);
    PutSeats(w, 172, m.payout);
    w.I32(204, m.timeMs);
    return out;
}

std::optional<Cards> DecodeCards(std::span<const uint8_t> msg) {
    const auto r = Open(msg, kCards, kCardsSize);
    if (!r) return std::nullopt;
    Cards m;
    for (int c = 0; c < 3; ++c) {
        m.hands[1][c] = r->I32(16 + 4 * c);
        m.hands[0][c] = r->I32(28 + 4 * c);
    }
    m.result = r->I32(40);
    if (!ValidHand(m.hands[0]) || !ValidHand(m.hands[1]) || m.result < 0 || m.result > 2)
        return std::nullopt;
    GetSeatBets(*r, 44, m.results);
    GetSeats(*r, 140, m.money);
    GetSeats(*r, 172, m.payout);
    m.timeMs = r->I32(204);
    return m;
}

Message EncodeSeatChip(const SeatArea& m) {
    return EncodeSeatArea(kSeatChip, kSeatChipSize, m);
}
std::optional<SeatArea> DecodeSeatChip(std::span<const uint8_t> msg) {
    return DecodeSeatArea(msg, kSeatChip, kSeatChipSize);
}
Message EncodeSeatAreaBack(const SeatArea& m) {
    return EncodeSeatArea(kSeatAreaBack, kSeatAreaSize, m);
}
std::optional<SeatArea> DecodeSeatAreaBack(std::span<const uint8_t> msg) {
    return DecodeSeatArea(msg, kSeatAreaBack, kSeatAreaSize);
}

Message EncodeSeatRebet(const SeatRebet& m) {
    auto out = Blank(kSeatRebet, kSeatRebetSize);
    bytes::Writer w(out);
    w.I32(16, m.seat);
    for (int a = 0; a < kAreas; ++a) w.I32(20 + 4 * a, m.bets[a]);
    return out;
}

std::optional<SeatRebet> DecodeSeatRebet(std::span<const uint8_t> msg) {
    const auto r = Open(msg, kSeatRebet, kSeatRebetSize);
    if (!r || !ValidSeat(r->I32(16))) return std::nullopt;
    SeatRebet m{r->I32(16), {}};
    for (int a = 0; a < kAreas; ++a) m.bets[a] = r->I32(20 + 4 * a);
    return m;
}

Message EncodeNotice(const Notice& m) {
    auto out = Blank(kNotice, kNoticeSize);
    bytes::Writer w(out);
    w.I32(16, m.code);
    w.I32(20, m.a);
    w.I32(24, m.b);
    return out;
}

std::optional<Notice> DecodeNotice(std::span<const uint8_t> msg) {
    const auto r = Open(msg, kNotice, kNoticeSize);
    if (!r) return std::nullopt;
    return Notice{r->I32(16), r->I32(20), r->I32(24)};
}

Message EncodeLogin(const Login& m) {
    auto out = Blank(kLogin, kLoginSize);
    bytes::Writer w(out);
    w.I32(16, m.stamp);
    w.I32(20, m.handle);
    w.Text(24, 20, m.name.substr(0, 20));
    return out;
}

std::optional<Login> DecodeLogin(std::span<const uint8_t> msg) {
    const auto r = Open(msg, kLogin, kLoginSize);
    if (!r) return std::nullopt;
    return Login{r->I32(16), r->I32(20), r->Text(24, 20)};
}

Message EncodePlaceChip(const SeatArea& m) {
    return EncodeSeatArea(kPlaceChip, kPlaceChipSize, m);
}
std::optional<SeatArea> DecodePlaceChip(std::span<const uint8_t> msg) {
    return DecodeSeatArea(msg, kPlaceChip, kPlaceChipSize);
}
Message EncodeClearArea(int seat, int area) {
    return EncodeSeatArea(kClearArea, kSeatAreaSize, {seat, area, 0, 0});
}
std::optional<SeatArea> DecodeClearArea(std::span<const uint8_t> msg) {
    return DecodeSeatArea(msg, kClearArea, kSeatAreaSize);
}

}  // namespace baccarat
