// Every baccarat message decoder on one message; the first byte steers the
// id so that each decoder sees its own kind of message most of the time.
#include <cstdlib>
#include <iterator>

#include "BaccaratMessages.h"
#include "bytes/Bytes.h"

namespace {

template <class T>
const T& Must(const std::optional<T>& v) {
    if (!v) std::abort();
    return *v;
}

// Decoded, written back and decoded again gives the same bytes.
template <class Decode, class Encode>
void Stable(std::span<const uint8_t> msg, Decode decode, Encode encode) {
    const auto first = decode(msg);
    if (!first) return;
    const auto once = encode(*first);
    const auto twice = encode(Must(decode(once)));
    if (once != twice) std::abort();
}

void Range(int v, int lo, int hi) {
    if (v < lo || v > hi) std::abort();
}

void Check(std::span<const uint8_t> msg) {
    using namespace baccarat;
    if (const auto c = DecodeCards(msg)) {
        Range(c->result, 0, 2);
        for (const auto& h : c->hands) {
            Range(h[0], 0, 51);
            Range(h[1], 0, 51);
            Range(h[2], -1, 51);
        }
    }
    if (const auto j = DecodeSeatJoin(msg)) {
        Range(j->seat, 0, kSeats - 1);
        if (j->name.size() > kNameSize) std::abort();
    }
    if (const auto o = DecodeBettingOpen(msg)) Range(o->historyCount, 0, kHistorySize);
    if (const auto r = DecodeRoundState(msg)) Range(r->historyCount, 0, kHistorySize);
    for (auto decode : {DecodeSeatChip, DecodeSeatAreaBack, DecodePlaceChip, DecodeClearArea})
        if (const auto s = decode(msg)) {
            Range(s->seat, 0, kSeats - 1);
            Range(s->area, 0, kAreas - 1);
        }
    for (int32_t id : {kSeatLeave, kSeatCleared, kSeatReady})
        if (const auto s = DecodeSeat(msg, id)) Range(*s, 0, kSeats - 1);
    Stable(msg, DecodeSeatJoin, EncodeSeatJoin);
    Stable(msg, DecodeWaitSync, EncodeWaitSync);
    Stable(msg, DecodeBettingOpen, EncodeBettingOpen);
    Stable(msg, DecodeRoundState, EncodeRoundState);
    Stable(msg, DecodeCards, EncodeCards);
    Stable(msg, DecodeSeatChip, EncodeSeatChip);
    Stable(msg, DecodeSeatAreaBack, EncodeSeatAreaBack);
    Stable(msg, DecodeSeatRebet, EncodeSeatRebet);
    Stable(msg, DecodeNotice, EncodeNotice);
    Stable(msg, DecodeLogin, EncodeLogin);
    Stable(msg, DecodePlaceChip, EncodePlaceChip);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check(std::span(data, size));
    if (size < 1) return 0;
    using namespace baccarat;
    constexpr std::pair<int32_t, size_t> kIds[] = {
        {kSeatJoin, kSeatJoinSize},     {kSeatLeave, kSeatSize},
        {kWaitSync, kWaitSyncSize},     {kBettingOpen, kBettingOpenSize},
        {kRoundState, kRoundStateSize}, {kCards, kCardsSize},
        {kSeatChip, kSeatChipSize},     {kSeatCleared, kSeatSize},
        {kSeatAreaBack, kSeatAreaSize}, {kSeatRebet, kSeatRebetSize},
        {kNotice, kNoticeSize},         {kSeatReady, kSeatSize},
        {kLogin, kLoginSize},           {kClearArea, kSeatAreaSize},
    };
    const auto [id, want] = kIds[data[0] % std::size(kIds)];
    std::vector<uint8_t> msg(data + 1, data + size);
    // Most inputs take their id's size.
    if (data[0] & 0x80) msg.resize(want);
    if (msg.size() < 8) msg.resize(8);
    bytes::Writer(msg).I32(0, id);
    Check(msg);
    return 0;
}
