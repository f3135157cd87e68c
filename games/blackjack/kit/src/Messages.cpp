/*
 * Translates blackjack table messages between flat byte buffers and typed structs, using fixed
 * byte offsets for each message id. Incoming and outgoing messages are two separate families, each
 * with a decoder that returns a variant, or nullopt for input it does not accept. Encoders build a
 * zero-filled buffer through Blank and then write their fields at the offsets the matching decoder
 * reads, so a layout change has to be made on both sides. The BlackjackVariant passed in decides
 * which optional messages exist and which bet layout is used. The plural encoders at the end
 * expand one player action into a message per box.
 */
#include "blackjack/Messages.h"

#include "blackjack/Layout.h"
#include "bytes/Bytes.h"

namespace blackjack {

namespace {

// Starts a message of exactly the given size, with the id at byte 0 and the total length at byte
// 4. The rest stays zero, so any word an encoder does not write, including the third header word
// at byte 8, goes out as 0.
Message Blank(int32_t id, size_t size) {
    Message m(size, 0);
    bytes::Writer w(m);
    w.I32(0, id);
    w.I32(4, int32_t(size));
    return m;
}

Hand ReadHand(const bytes::Reader& r, size_t offset) {
    Hand h{};
    for (size_t i = 0; i < kHandCards; ++i) h[i] = r.U8(offset + i);
    return h;
}

// Chooses between the two layouts of the bet messages. DecodeOutgoing and EncodeOutgoing both ask
// here, which keeps them in agreement for a given variant.
bool BetMessagesLong(const BlackjackVariant& v) {
    return v.betMessagesCarryOffset;
}

// Reads the seat records, which lie back to back from byte 20. The id is kept in the result
// because several ids can share this layout, and the caller could not otherwise tell which one
// arrived.
std::optional<Incoming> DecodeSnapshot(std::span<const uint8_t> msg, int32_t id) {
    if (msg.size() < kSnapshotSize) return std::nullopt;
    Snapshot s;
    s.id = id;
    for (size_t i = 0; i < kSeats; ++i)
        s.seats[i] = ReadSeat(msg.subspan(20 + i * kSeatRecordSize, kSeatRecordSize));
    return s;
}

// Steps whose box word names a seat.
bool StepNamesSeat(int32_t step) {
    return step == 7 || step == 9 || step == 10 || step == 11;
}

}  // namespace

// Needs only the header bytes to be present. The length word is returned as sent and is not
// compared with the real buffer size; the decoders test msg.size() instead.
std::optional<Header> ReadHeader(std::span<const uint8_t> msg) {
    if (msg.size() < kHeaderSize) return std::nullopt;
    const bytes::Reader r(msg);
    return Header{r.I32(0), r.I32(4), r.I32(8)};
}

// Dispatches on the header id and checks the buffer length before reading a body. Lengths are
// minimums, so extra trailing bytes are ignored. Nullopt covers a short buffer, an unknown id, an
// out-of-range field and a message the variant does not use, without saying which.
std::optional<Incoming> DecodeIncoming(const BlackjackVariant& v, std::span<const uint8_t> msg) {
    const auto h = ReadHeader(msg);
    if (!h) return std::nullopt;
    const bytes::Reader r(msg);
    auto fits = [&](size_t size) { return msg.size() >= size; };
    switch (h->id) {
        case kBetOpen:
            if (!fits(kBetOpenSize)) return std::nullopt;
            return BetOpen{r.I32(24)};
        // A pause has no fields to read, so the header alone is enough and kPauseSize is not
        // enforced.
        case kPause:
            return Pause{};
        case kSnapshot:
            return DecodeSnapshot(msg, h->id);
        case kOtherBets: {
            if (!fits(kOtherBetsSize)) return std::nullopt;
            OtherBets b;
            for (size_t i = 0; i < kSeats; ++i)
                b.bets[i] = r.I32(64 + 4 * i), b.secondBets[i] = r.I32(88 + 4 * i);
            return b;
        }
        case kStep: {
            if (!fits(kStepSize)) return std::nullopt;
            StepMessage s{r.I32(16), r.I32(20), r.I32(24)};
            if (s.step < 0 || s.step >= kStepCount) return std::nullopt;
            // The box word is checked only for steps that name a seat. For other steps it is
            // passed on as received, so a consumer must not index seats with it there.
            if (StepNamesSeat(s.step) && !ValidSeat(s.box)) return std::nullopt;
            return s;
        }
        case kJoinAccepted:
            if (!fits(kJoinAcceptedSize)) return std::nullopt;
            return JoinAccepted{r.I32(20)};
        case kSeatLeft:
            // The length test comes first, so the seat word is read only once the buffer is known
            // to reach it. An invalid seat rejects the whole message.
            if (!fits(kSeatLeftSize) || !ValidSeat(r.I32(16))) return std::nullopt;
            return SeatLeft{r.I32(16)};
        case kSeatTaken:
            if (!fits(kSeatTakenSize) || !ValidSeat(r.I32(16))) return std::nullopt;
            return SeatTaken{r.I32(16), r.Text(28, kNameWidth)};
        case kDeal: {
            if (!fits(kDealSize)) return std::nullopt;
            DealScript d;
            for (size_t i = 0; i < kDealEntries; ++i) {
                // Entries are 16 bytes apart: three words, then the card in a single byte. Entry 2
                // starts at 52 and has its card at 64; the three bytes after the card are not
                // read.
                const size_t e = 20 + 16 * i;
                d.entries[i] = {r.I32(e), r.I32(e + 4), r.I32(e + 8), r.U8(e + 12)};
            }
            return d;
        }
        case kSettings:
            if (!fits(kSettingsSize)) return std::nullopt;
            // The table is taken from byte 8, the word ReadHeader returns as the third header
            // field. The words at 12 and 28 are skipped.
            return Settings{r.I32(8), r.I32(16), r.I32(20), r.I32(24), r.I32(32), r.I32(36)};
        case kHistory: {
            if (!v.roundHistory || !fits(kHistorySize)) return std::nullopt;
            HistoryRecord hr;
            hr.value = r.I32(16);
            hr.dealerAmount = r.I32(20);
            hr.dealerCards = ReadHand(r, 24);
            // Three first-hand blocks of 16 bytes start at 36, the split words follow at 84, and
            // the second-hand blocks start at 96. For b = 1 that gives the amount at 52, cards at
            // 56, split at 88, second amount at 112 and second cards at 116. A card array has 12
            // bytes before the next field begins.
            for (size_t b = 0; b < 3; ++b) {
                hr.amounts[b] = r.I32(36 + 16 * b);
                hr.cards[b] = ReadHand(r, 40 + 16 * b);
                hr.split[b] = r.I32(84 + 4 * b);
                hr.secondAmounts[b] = r.I32(96 + 16 * b);
                hr.secondCards[b] = ReadHand(r, 100 + 16 * b);
            }
            return hr;
        }
        case kShoe:
            if (!v.shoeGauge || !fits(kShoeMessageSize)) return std::nullopt;
            return Shoe{r.I32(28)};
        default:
            // Ids in the alias range are snapshots under another number, accepted only when the
            // variant enables them. Ids with their own case above never get here, so those cases
            // take precedence over the range.
            if (v.snapshotAliases && h->id >= kSnapshotAliasFirst && h->id <= kSnapshotAliasLast)
                return DecodeSnapshot(msg, h->id);
            return std::nullopt;
    }
}

Message EncodeBetOpen(int32_t betTime) {
    auto m = Blank(kBetOpen, kBetOpenSize);
    bytes::Writer(m).I32(24, betTime);
    return m;
}

Message EncodePause() {
    return Blank(kPause, kPauseSize);
}

// The id is a parameter so that a snapshot can also be sent under an alias id. No check is made
// here that the receiving variant accepts that alias.
Message EncodeSnapshot(const Table& seats, int32_t id) {
    auto m = Blank(id, kSnapshotSize);
    for (size_t i = 0; i < kSeats; ++i)
        WriteSeat(std::span(m).subspan(20 + i * kSeatRecordSize, kSeatRecordSize), seats[i]);
    return m;
}

Message EncodeOtherBets(const OtherBets& b) {
    auto m = Blank(kOtherBets, kOtherBetsSize);
    bytes::Writer w(m);
    for (size_t i = 0; i < kSeats; ++i)
        w.I32(64 + 4 * i, b.bets[i]), w.I32(88 + 4 * i, b.secondBets[i]);
    return m;
}

// Writes the values unchecked. DecodeIncoming rejects the result if the step is out of range, or
// if a step that names a seat carries an invalid one.
Message EncodeStep(const StepMessage& s) {
    auto m = Blank(kStep, kStepSize);
    bytes::Writer w(m);
    w.I32(16, s.box);
    w.I32(20, s.step);
    w.I32(24, s.round);
    return m;
}

Message EncodeJoinAccepted(int32_t round) {
    auto m = Blank(kJoinAccepted, kJoinAcceptedSize);
    bytes::Writer(m).I32(20, round);
    return m;
}

Message EncodeSeatLeft(int32_t seat) {
    auto m = Blank(kSeatLeft, kSeatLeftSize);
    bytes::Writer(m).I32(16, seat);
    return m;
}

Message EncodeSeatTaken(const SeatTaken& s) {
    auto m = Blank(kSeatTaken, kSeatTakenSize);
    bytes::Writer w(m);
    w.I32(16, s.seat);
    w.Text(28, kNameWidth, s.name);
    return m;
}

Message EncodeDeal(const DealScript& d) {
    auto m = Blank(kDeal, kDealSize);
    bytes::Writer w(m);
    for (size_t i = 0; i < kDealEntries; ++i) {
        const size_t e = 20 + 16 * i;
        w.I32(e, d.entries[i].seat);
        w.I32(e + 4, d.entries[i].hand);
        w.I32(e + 8, d.entries[i].place);
        w.U8(e + 12, d.entries[i].card);
    }
    return m;
}

Message EncodeSettings(const Settings& s) {
    auto m = Blank(kSettings, kSettingsSize);
    bytes::Writer w(m);
    w.I32(8, s.table);
    w.I32(16, s.commission);
    w.I32(20, s.unused);
    w.I32(24, s.round);
    w.I32(32, s.moneyUnit);
    w.I32(36, s.moneyCap);
    return m;
}

// Mirrors the offsets of the history case in DecodeIncoming. It takes no variant, so the caller
// has to know that the receiver has roundHistory set; otherwise the message is dropped on
// decoding.
Message EncodeHistory(const HistoryRecord& hr) {
    auto m = Blank(kHistory, kHistorySize);
    bytes::Writer w(m);
    w.I32(16, hr.value);
    w.I32(20, hr.dealerAmount);
    w.Bytes(24, hr.dealerCards);
    for (size_t b = 0; b < 3; ++b) {
        w.I32(36 + 16 * b, hr.amounts[b]);
        w.Bytes(40 + 16 * b, hr.cards[b]);
        w.I32(84 + 4 * b, hr.split[b]);
        w.I32(96 + 16 * b, hr.secondAmounts[b]);
        w.Bytes(100 + 16 * b, hr.secondCards[b]);
    }
    return m;
}

Message EncodeShoe(int32_t cards) {
    auto m = Blank(kShoe, kShoeMessageSize);
    bytes::Writer(m).I32(28, cards);
    return m;
}

// Counterpart of EncodeOutgoing. It must be given the same bet layout setting as the sender, since
// nothing in the body marks which layout was used. Box numbers are not validated here, so callers
// have to check them before using them as an index.
std::optional<Outgoing> DecodeOutgoing(const BlackjackVariant& v, std::span<const uint8_t> msg) {
    const auto h = ReadHeader(msg);
    if (!h) return std::nullopt;
    const bytes::Reader r(msg);
    auto fits = [&](size_t size) { return msg.size() >= size; };
    const bool longBets = BetMessagesLong(v);
    switch (h->id) {
        case kJoin:
            if (!fits(kJoinSize)) return std::nullopt;
            return Join{r.I32(16), r.I32(20), r.I32(24)};
        case kJoined:
            if (!fits(kJoinedSize)) return std::nullopt;
            return Joined{r.I32(16), r.I32(24)};
        case kBetsConfirmed:
            if (longBets) {
                if (!fits(kLongBetSize)) return std::nullopt;
                return BetsConfirmedMsg{r.I32(16), r.I32(20), r.I32(24), r.I32(28)};
            }
            if (!fits(kShortBetSize)) return std::nullopt;
            // The short layout has no offset word, so the offset is reported as 0 and the later
            // fields move down by four bytes.
            return BetsConfirmedMsg{r.I32(16), 0, r.I32(20), r.I32(24)};
        case kBoxBet:
            if (longBets) {
                if (!fits(kLongBetSize)) return std::nullopt;
                return BoxBet{r.I32(16), r.I32(20), r.I32(24)};
            }
            if (!fits(kShortBetSize)) return std::nullopt;
            return BoxBet{r.I32(16), 0, r.I32(20)};
        case kAction:
            if (!fits(kActionSize)) return std::nullopt;
            return ActionMsg{r.I32(16), r.I32(20), r.I32(24)};
        case kWaiting:
            if (!fits(kWaitingSize)) return std::nullopt;
            return Waiting{r.I32(16), r.I32(20)};
        case kLeave:
            if (!fits(kLeaveSize)) return std::nullopt;
            return Leave{r.I32(16), r.I32(24)};
        case kCardsShown:
            if (!fits(kCardsShownSize)) return std::nullopt;
            return CardsShown{r.I32(16)};
        default:
            return std::nullopt;
    }
}

// Picks the layout at compile time from the alternative held in the variant. The final else serves
// CardsShown, so a new alternative needs its own branch before it, or it would be encoded as
// CardsShown if it has a box member.
Message EncodeOutgoing(const BlackjackVariant& v, const Outgoing& out) {
    const bool longBets = BetMessagesLong(v);
    return std::visit(
        [&](const auto& o) -> Message {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, Join>) {
                auto m = Blank(kJoin, kJoinSize);
                bytes::Writer w(m);
                w.I32(16, o.box), w.I32(20, o.stamp), w.I32(24, o.program);
                return m;
            } else if constexpr (std::is_same_v<T, Joined>) {
                auto m = Blank(kJoined, kJoinedSize);
                bytes::Writer w(m);
                w.I32(16, o.box), w.I32(24, o.program);
                return m;
            } else if constexpr (std::is_same_v<T, BetsConfirmedMsg>) {
                auto m = Blank(kBetsConfirmed, longBets ? kLongBetSize : kShortBetSize);
                bytes::Writer w(m);
                w.I32(16, o.box);
                // With box 2, offset 1, bet 50 and confirmed 1, the long layout holds 2, 1, 50, 1
                // from byte 16, while the short one holds 2, 50, 1 and loses the offset.
                if (longBets)
                    w.I32(20, o.offset), w.I32(24, o.bet), w.I32(28, o.confirmed);
                else
                    w.I32(20, o.bet), w.I32(24, o.confirmed);
                return m;
            } else if constexpr (std::is_same_v<T, BoxBet>) {
                auto m = Blank(kBoxBet, longBets ? kLongBetSize : kShortBetSize);
                bytes::Writer w(m);
                w.I32(16, o.box);
                if (longBets)
                    w.I32(20, o.offset), w.I32(24, o.bet);
                else
                    w.I32(20, o.bet);
                return m;
            } else if constexpr (std::is_same_v<T, ActionMsg>) {
                auto m = Blank(kAction, kActionSize);
                bytes::Writer w(m);
                w.I32(16, o.box), w.I32(20, o.code), w.I32(24, o.value);
                return m;
            } else if constexpr (std::is_same_v<T, Waiting>) {
                auto m = Blank(kWaiting, kWaitingSize);
                bytes::Writer w(m);
                // The word at 24 is a constant that DecodeOutgoing does not read back.
                w.I32(16, o.box), w.I32(20, o.reason), w.I32(24, 10);
                return m;
            } else if constexpr (std::is_same_v<T, Leave>) {
                auto m = Blank(kLeave, kLeaveSize);
                bytes::Writer w(m);
                w.I32(16, o.box), w.I32(24, o.program);
                return m;
            } else {
                auto m = Blank(kCardsShown, kCardsShownSize);
                bytes::Writer(m).I32(16, o.box);
                return m;
            }
        },
        out);
}

// Produces one join for each box PlayerBoxes gives the player. The stamp word is kJoinStamp when
// first is set and 0 otherwise.
std::vector<Message> EncodeJoins(const BlackjackVariant& v, int ownSeat, bool first) {
    std::vector<Message> out;
    const Boxes b = PlayerBoxes(v, ownSeat);
    for (int i = 0; i < b.count; ++i)
        out.push_back(EncodeOutgoing(v, Join{b.seats[i], first ? kJoinStamp : 0, v.programStamp}));
    return out;
}

std::vector<Message> EncodeJoineds(const BlackjackVariant& v, int ownSeat) {
    std::vector<Message> out;
    const Boxes b = PlayerBoxes(v, ownSeat);
    for (int i = 0; i < b.count; ++i)
        out.push_back(EncodeOutgoing(v, Joined{b.seats[i], v.programStamp}));
    return out;
}

// Each message names the player's own seat, and the box is told apart by its offset. In the short
// layout the offset is dropped, leaving only the order of the messages to distinguish boxes, so
// that order should be kept when sending.
std::vector<Message> EncodeBetsConfirmed(const BlackjackVariant& v, int ownSeat,
                                         std::span<const int32_t> bets, int32_t confirmed) {
    std::vector<Message> out;
    const Boxes b = PlayerBoxes(v, ownSeat);
    for (int i = 0; i < b.count; ++i) {
        // Boxes without a matching entry in bets are sent as 0, and surplus entries are ignored.
        // With three boxes and bets {50, 20}, the amounts sent are 50, 20 and 0.
        const int32_t bet = size_t(i) < bets.size() ? bets[size_t(i)] : 0;
        out.push_back(EncodeOutgoing(v, BetsConfirmedMsg{ownSeat, b.offsets[i], bet, confirmed}));
    }
    return out;
}

Message EncodeBoxBet(const BlackjackVariant& v, int ownSeat, int boxOffset, int32_t bet) {
    return EncodeOutgoing(v, BoxBet{ownSeat, boxOffset, bet});
}

Message EncodeAction(const BlackjackVariant& v, int ownSeat, int actingBox, int32_t code,
                     int32_t value) {
    // Falls back to the player's own seat when the variant does not name the acting box, or when
    // the given box is invalid, so callers may pass an invalid box if none is acting.
    const int box = v.actionNamesActingBox && ValidBox(actingBox) ? actingBox : ownSeat;
    return EncodeOutgoing(v, ActionMsg{box, code, value});
}

std::vector<Message> EncodeWaitings(const BlackjackVariant& v, int ownSeat, int32_t reason) {
    std::vector<Message> out;
    const Boxes b = PlayerBoxes(v, ownSeat);
    for (int i = 0; i < b.count; ++i) out.push_back(EncodeOutgoing(v, Waiting{b.seats[i], reason}));
    return out;
}

// Repeats the same message boxCount times, always with the own seat, unlike the joins, which name
// each box's seat.
std::vector<Message> EncodeLeaves(const BlackjackVariant& v, int ownSeat) {
    std::vector<Message> out;
    for (int i = 0; i < v.boxCount; ++i)
        out.push_back(EncodeOutgoing(v, Leave{ownSeat, v.programStamp}));
    return out;
}

std::vector<Message> EncodeCardsShown(const BlackjackVariant& v, int ownSeat) {
    // The box after the own seat first, the own seat last.
    std::vector<Message> out;
    const Boxes b = PlayerBoxes(v, ownSeat);
    // With three boxes the order is seats[1], seats[2], seats[0]. A single box skips this loop and
    // sends only seats[0]; no boxes gives an empty list.
    for (int i = 1; i < b.count; ++i) out.push_back(EncodeOutgoing(v, CardsShown{b.seats[i]}));
    if (b.count > 0) out.push_back(EncodeOutgoing(v, CardsShown{b.seats[0]}));
    return out;
}

}  // namespace blackjack
