// Every blackjack decoder of one program on one message: what a decoder
// gives keeps the promises the table form relies on (seats and steps in
// range, history at most 15 rows, decode and encode stable), and a step
// machine fed the message stays within its tables.
#pragma once

#include <cstdlib>
#include <span>

#include "blackjack/Digits.h"
#include "blackjack/History.h"
#include "blackjack/Layout.h"
#include "blackjack/Machine.h"
#include "blackjack/Messages.h"

namespace fuzz {

namespace bj {

using namespace blackjack;

inline void Must(bool ok) {
    if (!ok) std::abort();
}

inline void CheckIncoming(const BlackjackVariant& v, std::span<const uint8_t> msg,
                          History& history) {
    const auto in = DecodeIncoming(v, msg);
    if (!in) return;
    if (const auto* s = std::get_if<StepMessage>(&*in)) {
        Must(s->step >= 0 && s->step < kStepCount);
        if (s->step == 7 || s->step == 9 || s->step == 10 || s->step == 11) Must(ValidSeat(s->box));
    }
    if (const auto* s = std::get_if<SeatLeft>(&*in)) Must(ValidSeat(s->seat));
    if (const auto* s = std::get_if<SeatTaken>(&*in))
        Must(ValidSeat(s->seat) && s->name.size() <= kNameWidth);
    if (const auto* s = std::get_if<Snapshot>(&*in)) {
        for (const auto& seat : s->seats) {
            Must((seat.split == 0 || seat.split == 1) && seat.name.size() <= kNameWidth);
            for (const auto& hand : seat.hands)
                (void)HandLabel(hand.cards), (void)HandPictures(hand.cards, true);
        }
        // Written back, the same records.
        const auto again = DecodeIncoming(v, EncodeSnapshot(s->seats, s->id));
        Must(again && std::get<Snapshot>(*again).seats == s->seats);
    }
    if (const auto* d = std::get_if<DealScript>(&*in)) {
        for (const auto& e : d->entries) {
            if (!e.Playable()) continue;
            const int path = PathType(int(msg[msg.size() / 2] % 6), e.seat);
            Must(path >= 1 && path <= 6);
            Must(!CardPath(v, path, PathEntry(e.hand, 0, e.place)).empty());
        }
        Must(EncodeDeal(*d) ==
             EncodeDeal(std::get<DealScript>(*DecodeIncoming(v, EncodeDeal(*d)))));
    }
    if (const auto* h = std::get_if<HistoryRecord>(&*in)) {
        history.Add(*h);
        Must(history.Count() <= kHistoryRows);
        for (int row = 0; row < kHistoryRows; ++row) {
            const auto& r = history.Rows()[size_t(row)];
            (void)CardCorners(r.dealerCards, {0, 0});
            (void)AmountCellsFor(r.dealerAmount, 100, 0);
            (void)TotalCell(r.dealerTotal, r.dealerAmount, {0, 0});
            (void)history.TwoRows(row);
        }
        Must(std::get<HistoryRecord>(*DecodeIncoming(v, EncodeHistory(*h))) == *h);
    }
}

}  // namespace bj

// One message through one program's decoders and a loaded step machine.
template <const blackjack::BlackjackVariant& (*Program)()>
void CheckBlackjackMessage(std::span<const uint8_t> msg) {
    using namespace blackjack;
    const BlackjackVariant& v = Program();
    History history;
    bj::CheckIncoming(v, msg, history);
    if (const auto out = DecodeOutgoing(v, msg))
        bj::Must(DecodeOutgoing(v, EncodeOutgoing(v, *out)).has_value());
    Presenter screen;
    Machine machine(v, screen);
    Machine::Room room;
    room.ownSeat = v.boxCount == 3 ? 1 : 3;
    room.money.fill(1000);
    machine.Load(room, 0);
    machine.Receive(msg, 1);
    for (int i = 0; i < 8; ++i) machine.Frame(1 + i);
    bj::Must(machine.step >= 0 && machine.step < kStepCount);
}

}  // namespace fuzz
