/*
 * Moves one seat between its fixed byte layout and a SeatRecord. ReadSeat and WriteSeat use the
 * same offsets from the start of the record, so a change to one must be made in the other. Words
 * that are only carried, such as word4 and pad, are copied too, so a read followed by a write
 * keeps them.
 */
#include "blackjack/Seats.h"

#include "bytes/Bytes.h"

namespace blackjack {

namespace {
constexpr size_t kHand1 = 40;
}

void SeatRecord::ClearRound() {
    // Name, money and the confirmed word outlast the round.
    split = 0;
    hands = {};
}

SeatRecord ReadSeat(std::span<const uint8_t> data) {
    const bytes::Reader r(data);
    SeatRecord s;
    s.name = r.Text(0, kNameWidth);
    s.joinMoney = r.I32(20);
    s.roundMoney = r.I32(24);
    s.money = r.I32(28);
    s.confirmed = r.I32(32);
    // Any nonzero value becomes 1, so writing the seat back may not give the same word.
    s.split = r.I32(36) != 0 ? 1 : 0;
    for (size_t h = 0; h < 2; ++h) {
        const size_t b = kHand1 + h * kHandBlockSize;
        HandBlock& hand = s.hands[h];
        hand.bet = r.I32(b);
        hand.word4 = r.I32(b + 4);
        hand.insurance = r.I32(b + 8);
        for (size_t i = 0; i < kHandCards; ++i) hand.cards[i] = r.U8(b + 12 + i);
        hand.pad = {r.U8(b + 22), r.U8(b + 23)};
        hand.word24 = r.I32(b + 24);
        hand.flag = r.I32(b + 28);
    }
    return s;
}

void WriteSeat(std::span<uint8_t> data, const SeatRecord& s) {
    bytes::Writer w(data);
    w.Text(0, kNameWidth, s.name);
    w.I32(20, s.joinMoney);
    w.I32(24, s.roundMoney);
    w.I32(28, s.money);
    w.I32(32, s.confirmed);
    w.I32(36, s.split);
    for (size_t h = 0; h < 2; ++h) {
        const size_t b = kHand1 + h * kHandBlockSize;
        const HandBlock& hand = s.hands[h];
        w.I32(b, hand.bet);
        w.I32(b + 4, hand.word4);
        w.I32(b + 8, hand.insurance);
        w.Bytes(b + 12, hand.cards);
        w.U8(b + 22, hand.pad[0]);
        w.U8(b + 23, hand.pad[1]);
        w.I32(b + 24, hand.word24);
        w.I32(b + 28, hand.flag);
    }
}

}  // namespace blackjack
