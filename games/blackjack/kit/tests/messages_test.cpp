/*
 * Checks the message layouts in both directions and for both variants. Incoming messages come from
 * Raw or an Encode function and go through DecodeIncoming; outgoing ones are read by offset with
 * bytes::Reader or go through DecodeOutgoing. Many offsets and sizes are literal numbers, so an
 * encoder and a decoder that drift together are still caught there.
 */
#include "blackjack/Messages.h"

#include <gtest/gtest.h>

#include <vector>

#include "bytes/Bytes.h"

namespace {

using namespace blackjack;

// Writes the id at 0 and the full size at 4 and leaves the rest zero, so size must be at least 8.
Message Raw(int32_t id, size_t size) {
    Message m(size, 0);
    bytes::Writer w(m);
    w.I32(0, id);
    w.I32(4, int32_t(size));
    return m;
}

// EXPECT does not stop the test, so a wrong type is reported and a default T comes back, where
// std::get would throw.
template <class T>
T As(const BlackjackVariant& v, const Message& m) {
    const auto in = DecodeIncoming(v, m);
    EXPECT_TRUE(in);
    EXPECT_TRUE(in && std::holds_alternative<T>(*in));
    return in && std::holds_alternative<T>(*in) ? std::get<T>(*in) : T{};
}

TEST(Received, EachAtItsOffsetsAndOneByteShortRefused) {
    struct Case {
        int32_t id;
        size_t size;
    };
    // Each size is the shortest one accepted. A snapshot is 20 bytes plus six seats of 104, which
    // makes 644, and Game018 also takes it under ids 68000 and 68009.
    const std::vector<Case> cases = {
        {kBetOpen, 28},  {kSnapshot, 644}, {kOtherBets, 112}, {kStep, 28},     {kJoinAccepted, 24},
        {kSeatLeft, 20}, {kSeatTaken, 48}, {kDeal, 212},      {kSettings, 40}, {kHistory, 142},
        {kShoe, 32},     {68000, 644},     {68009, 644},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(DecodeIncoming(Game018(), Raw(c.id, c.size)));
        EXPECT_FALSE(DecodeIncoming(Game018(), Raw(c.id, c.size - 1)));
    }
    EXPECT_TRUE(DecodeIncoming(Game018(), Raw(kPause, 16)));
    EXPECT_FALSE(DecodeIncoming(Game018(), Raw(kPause, 15)));
    // Game010 takes no history, shoe or snapshot copies; nobody takes 65004.
    for (int32_t id : {int32_t(kHistory), int32_t(kShoe), 68000})
        EXPECT_FALSE(DecodeIncoming(Game010(), Raw(id, 700))) << id;
    EXPECT_FALSE(DecodeIncoming(Game018(), Raw(65004, 700)));
}

TEST(Received, FieldsAtTheirOffsets) {
    Message m = Raw(kBetOpen, 28);
    bytes::Writer(m).I32(24, 15);
    EXPECT_EQ(As<BetOpen>(Game018(), m).betTime, 15);

    m = Raw(kSettings, 40);
    bytes::Writer w(m);
    w.I32(8, 7), w.I32(16, 5), w.I32(24, 12), w.I32(32, 100), w.I32(36, 900000);
    const auto s = As<Settings>(Game018(), m);
    EXPECT_EQ(s.table, 7);
    EXPECT_EQ(s.commission, 5);
    EXPECT_EQ(s.round, 12);
    EXPECT_EQ(s.moneyUnit, 100);
    EXPECT_EQ(s.moneyCap, 900000);

    m = Raw(kOtherBets, 112);
    // Six bets of four bytes run from 64 to 87, and the second bets follow from 88 up to the end
    // at 112.
    bytes::Writer(m).I32(64 + 4 * 3, 300);
    bytes::Writer(m).I32(88 + 4 * 5, 50);
    const auto b = As<OtherBets>(Game010(), m);
    EXPECT_EQ(b.bets[3], 300);
    EXPECT_EQ(b.secondBets[5], 50);

    m = Raw(kShoe, 32);
    bytes::Writer(m).I32(28, 120);
    EXPECT_EQ(As<Shoe>(Game018(), m).cards, 120);

    SeatTaken t{4, "Bob"};
    EXPECT_EQ(As<SeatTaken>(Game010(), EncodeSeatTaken(t)).name, "Bob");

    Table seats{};
    seats[2].name = "Ann";
    seats[2].hands[0].bet = 500;
    seats[2].split = 1;
    const auto snap = As<Snapshot>(Game018(), EncodeSnapshot(seats, 68003));
    // The id survives decoding, so the copies can be told apart.
    EXPECT_EQ(snap.id, 68003);
    EXPECT_EQ(snap.seats[2], seats[2]);
    // 500 is 0x1F4, stored low byte first. The index is the 20-byte header, two seats of 104, then
    // 40 bytes to the seat's first hand.
    EXPECT_EQ(EncodeSnapshot(seats)[20 + 2 * 104 + 40], 0xF4);  // 500 low byte at its offset
}

TEST(Received, SeatsAndStepsOutOfRangeAreDropped) {
    struct Case {
        int32_t box, step;
        bool taken;
    };
    // Step 19 is the last one taken. Box 255 passes with steps 12 and 17 although 6 and 9 are
    // dropped, so a plain upper limit on the box would break these cases.
    const std::vector<Case> cases = {
        {3, 10, true},   {6, 10, false},  {-1, 7, false}, {9, 9, false},  {6, 11, false},
        {255, 17, true}, {255, 12, true}, {1, 19, true},  {1, 20, false}, {1, -1, false},
    };
    for (const auto& c : cases) {
        const auto in = DecodeIncoming(Game018(), EncodeStep({c.box, c.step, 3}));
        EXPECT_EQ(bool(in), c.taken) << c.box << " step " << c.step;
    }
    EXPECT_FALSE(DecodeIncoming(Game018(), EncodeSeatLeft(6)));
    EXPECT_FALSE(DecodeIncoming(Game018(), EncodeSeatTaken({-2, "x"})));
    EXPECT_TRUE(DecodeIncoming(Game018(), EncodeSeatLeft(5)));
}

// A bad entry does not refuse the whole message: the script still decodes, but Playable turns
// false for that entry. Entry 1 has box 6, entry 2 hand 2 and entry 3 place 10, each one past its
// range; entry 4 shows that place 9 is still good.
TEST(Received, DealEntriesOutOfRangeAreNotPlayable) {
    DealScript d;
    d.entries[0] = {1, 0, 0, 0x0A};
    d.entries[1] = {6, 0, 0, 0x0A};
    d.entries[2] = {1, 2, 0, 0x0A};
    d.entries[3] = {1, 1, 10, 0x0A};
    d.entries[4] = {0, 0, 9, 0x80};
    const auto got = As<DealScript>(Game010(), EncodeDeal(d));
    EXPECT_EQ(got.entries[0], d.entries[0]);
    EXPECT_TRUE(got.entries[0].Playable());
    EXPECT_FALSE(got.entries[1].Playable());
    EXPECT_FALSE(got.entries[2].Playable());
    EXPECT_FALSE(got.entries[3].Playable());
    EXPECT_TRUE(got.entries[4].Playable());
}

TEST(Sent, ThreeBoxSendsInTheirOrders) {
    // Collects the 32-bit value at one offset from each message, in sending order.
    auto boxes = [](const std::vector<Message>& ms, size_t offset) {
        std::vector<int32_t> out;
        for (const auto& m : ms) out.push_back(bytes::Reader(m).I32(offset));
        return out;
    };
    const auto joins = EncodeJoins(Game018(), 1, true);
    // Seat 1 plus the box offsets 0, 1 and 4.
    EXPECT_EQ(boxes(joins, 16), (std::vector<int32_t>{1, 2, 5}));
    // The last argument of EncodeJoins fills this word, and false leaves it zero; the word at 24
    // is the variant's programStamp.
    EXPECT_EQ(boxes(joins, 20), (std::vector<int32_t>{20051028, 20051028, 20051028}));
    EXPECT_EQ(boxes(joins, 24), (std::vector<int32_t>{20070521, 20070521, 20070521}));
    EXPECT_EQ(joins[0].size(), 28u);
    EXPECT_EQ(boxes(EncodeJoins(Game018(), 1, false), 20), (std::vector<int32_t>{0, 0, 0}));
    // The order matters: the player's first box goes last here. The leaves below instead name seat
    // 1 three times.
    EXPECT_EQ(boxes(EncodeCardsShown(Game018(), 1), 16), (std::vector<int32_t>{2, 5, 1}));
    EXPECT_EQ(boxes(EncodeLeaves(Game018(), 1), 16), (std::vector<int32_t>{1, 1, 1}));
    // No box past seat 5 is sent.
    EXPECT_EQ(boxes(EncodeWaitings(Game018(), 2, 6), 16), (std::vector<int32_t>{2, 3}));
    const int32_t bets[] = {100, 100, 200};
    const auto confirmed = EncodeBetsConfirmed(Game018(), 1, bets, 1);
    EXPECT_EQ(boxes(confirmed, 16), (std::vector<int32_t>{1, 1, 1}));
    // Each message names seat 1 at 16 and its box offset at 20, which puts the bet at 24 and the
    // confirmed word at 28.
    EXPECT_EQ(boxes(confirmed, 20), (std::vector<int32_t>{0, 1, 4}));
    EXPECT_EQ(boxes(confirmed, 24), (std::vector<int32_t>{100, 100, 200}));
    EXPECT_EQ(boxes(confirmed, 28), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(confirmed[0].size(), 32u);
    // Game010 sends once, 28 bytes, no offset.
    const auto one = EncodeBetsConfirmed(Game010(), 3, bets, 0);
    // Must stop here on failure, since one[0] is read next. Without the offset word the bet moves
    // up to 20, and the two further bets go unused.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), 28u);
    EXPECT_EQ(bytes::Reader(one[0]).I32(20), 100);
    EXPECT_EQ(EncodeJoins(Game010(), 3, true).size(), 1u);
    EXPECT_EQ(bytes::Reader(EncodeJoins(Game010(), 3, true)[0]).I32(24), 20081016);
}

TEST(Sent, ActionsAndBetsAtTheirOffsets) {
    const auto a = EncodeAction(Game018(), 1, 5, kHit, 1);
    const bytes::Reader r(a);
    EXPECT_EQ(r.I32(0), kAction);
    EXPECT_EQ(r.I32(4), 28);
    // Game018 names the acting box 5 here instead of seat 1; the action follows at 20 and the hand
    // at 24.
    EXPECT_EQ(r.I32(16), 5);
    EXPECT_EQ(r.I32(20), 2);
    EXPECT_EQ(r.I32(24), 1);
    // kReady goes out under the seat itself, and Game010 names the seat even when another acting
    // box is passed.
    EXPECT_EQ(bytes::Reader(EncodeAction(Game018(), 1, 0, kReady, 0)).I32(16), 1);
    EXPECT_EQ(bytes::Reader(EncodeAction(Game010(), 3, 5, kStand, 0)).I32(16), 3);
    const auto bet = EncodeBoxBet(Game018(), 1, 4, 300);
    EXPECT_EQ(bet.size(), 32u);
    EXPECT_EQ(bytes::Reader(bet).I32(20), 4);
    EXPECT_EQ(bytes::Reader(bet).I32(24), 300);
    // kWaitStep12 goes out as two words, 8 at 20 and 10 at 24.
    const auto w = EncodeWaitings(Game010(), 2, kWaitStep12)[0];
    EXPECT_EQ(w.size(), 32u);
    EXPECT_EQ(bytes::Reader(w).I32(20), 8);
    EXPECT_EQ(bytes::Reader(w).I32(24), 10);
    EXPECT_EQ(EncodeCardsShown(Game010(), 2)[0].size(), 24u);
}

TEST(Sent, ServerReadsWhatTheGameSends) {
    for (const BlackjackVariant* v : {&Game018(), &Game010()}) {
        // Takes the last box of each variant: offset 4 for Game018, and 0 for Game010, whose bet
        // message has no offset word to read it from.
        const auto bet =
            DecodeOutgoing(*v, EncodeBoxBet(*v, 1, v->boxOffsets[v->boxCount - 1], 700));
        ASSERT_TRUE(bet);
        EXPECT_EQ(std::get<BoxBet>(*bet).bet, 700);
        EXPECT_EQ(std::get<BoxBet>(*bet).offset, v->boxOffsets[v->boxCount - 1]);
        const int32_t bets[] = {300};
        const auto c = DecodeOutgoing(*v, EncodeBetsConfirmed(*v, 1, bets, 1)[0]);
        ASSERT_TRUE(c);
        EXPECT_EQ(std::get<BetsConfirmedMsg>(*c).bet, 300);
        EXPECT_EQ(std::get<BetsConfirmedMsg>(*c).confirmed, 1);
        for (const auto& m :
             {EncodeJoins(*v, 1, true)[0], EncodeAction(*v, 1, 1, 2, 0), EncodeLeaves(*v, 1)[0]}) {
            EXPECT_TRUE(DecodeOutgoing(*v, m));
            // The size word inside the message is unchanged, so the decoder has to go by the bytes
            // it was really given.
            EXPECT_FALSE(DecodeOutgoing(*v, std::span(m).first(m.size() - 1)));
        }
    }
    // Game018's 28-byte bet is one short of its 32.
    EXPECT_FALSE(DecodeOutgoing(Game018(), EncodeBoxBet(Game010(), 1, 0, 5)));
}

}  // namespace
