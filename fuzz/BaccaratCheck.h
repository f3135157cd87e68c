// What every baccarat message decoder promises, checked on one message: the
// ranges the game indexes with, and decoded, written back and decoded again
// gives the same bytes.
#pragma once

#include "BaccaratMessages.h"
#include "Stable.h"

namespace fuzz {

inline void CheckBaccaratMessage(std::span<const uint8_t> msg) {
    using namespace baccarat;
    if (const auto c = DecodeCards(msg)) {
        Range(c->result, 0, 2);
        for (const auto& h : c->hands) {
            Range(h[0], 0, 51);
            Range(h[1], 0, 51);
            // Only the third card may be -1, which is no card number, so code that uses it as an
            // index has to test for that first.
            Range(h[2], -1, 51);
        }
    }
    if (const auto j = DecodeSeatJoin(msg)) {
        Range(j->seat, 0, kSeats - 1);
        Range(static_cast<long long>(j->name.size()), 0, kNameSize);
    }
    // The history count may equal kHistorySize because it is a number of rows; the seats and areas
    // are indexes and stop one below their size.
    if (const auto o = DecodeBettingOpen(msg)) Range(o->historyCount, 0, kHistorySize);
    if (const auto r = DecodeRoundState(msg)) Range(r->historyCount, 0, kHistorySize);
    // The four decoders share one signature and give a record with a seat and an area, so one loop
    // covers them.
    for (auto decode : {DecodeSeatChip, DecodeSeatAreaBack, DecodePlaceChip, DecodeClearArea})
        if (const auto s = decode(msg)) {
            Range(s->seat, 0, kSeats - 1);
            Range(s->area, 0, kAreas - 1);
        }
    for (int32_t id : {kSeatLeave, kSeatCleared, kSeatReady})
        if (const auto s = DecodeSeat(msg, id)) Range(*s, 0, kSeats - 1);
    // Each pair gets the same message whatever its id, so a decoder also meets messages meant for
    // the others.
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

}  // namespace fuzz
