/*
 * Checks the byte layout of the table's messages and what their decoders refuse. Layouts encodes
 * structs with known values and reads single integers back at fixed offsets, so a moved field
 * shows even if encoder and decoder agree with each other. RoundTrips then sends values through
 * both. The last test spoils good messages, by value, length or id, and expects each to be
 * dropped.
 */
#include <gtest/gtest.h>

#include "BaccaratMessages.h"
#include "bytes/Bytes.h"

using namespace baccarat;

namespace {
// At and Put work on raw byte offsets counted from the start of the message, so the header is
// included: the id is at 0, the total length at 4, and the body starts at 16.
int32_t At(const Message& m, size_t off) {
    return bytes::Reader(m).I32(off);
}
void Put(Message& m, size_t off, int32_t v) {
    bytes::Writer(m).I32(off, v);
}
}  // namespace

TEST(BaccaratMessages, Layouts) {
    Cards c;
    c.hands = {{{0, 9, kNoCard}, {8, 20, 33}}};
    c.result = kBankerWins;
    c.results[3] = {-100, 0, 95};
    c.money[3] = 4995;
    const auto cards = EncodeCards(c);
    ASSERT_EQ(cards.size(), 208u);
    EXPECT_EQ(At(cards, 0), 35005);
    EXPECT_EQ(At(cards, 4), 208);
    // The hands are swapped on the wire: hand 1 takes bytes 16 to 27 and hand 0 bytes 28 to 39,
    // while in the struct hand 0 comes first.
    EXPECT_EQ(At(cards, 16), 8);  // hand 1 first
    EXPECT_EQ(At(cards, 24), 33);
    EXPECT_EQ(At(cards, 28), 0);
    EXPECT_EQ(At(cards, 36), -1);
    EXPECT_EQ(At(cards, 40), 2);
    // Results hold three integers a seat from byte 44, so seat 3 starts at 44 + 3 * 12 = 80 and
    // its third area is at 88.
    EXPECT_EQ(At(cards, 44 + 36), -100);
    EXPECT_EQ(At(cards, 44 + 44), 95);
    EXPECT_EQ(At(cards, 140 + 12), 4995);

    BettingOpen b;
    b.table = 4;
    b.minBet = 100;
    b.round = 7;
    b.money[7] = 1234;
    b.history[0] = 2;
    b.history[99] = 1;
    b.historyCount = 250;  // clamped
    b.cardBack = 3;
    const auto open = EncodeBettingOpen(b);
    ASSERT_EQ(open.size(), 284u);
    EXPECT_EQ(At(open, 8), 4);
    EXPECT_EQ(At(open, 32), 7);
    EXPECT_EQ(At(open, 68), 1234);
    // History takes one byte a result, 100 of them from 168 to 267, so it is read by plain index
    // and not through At.
    EXPECT_EQ(open[168], 2);
    EXPECT_EQ(open[267], 1);
    EXPECT_EQ(At(open, 268), 100);
    EXPECT_EQ(At(open, 280), 3);

    RoundState r;
    r.bets[1] = {10, 20, 30};
    r.area0Cap = 900;
    const auto state = EncodeRoundState(r);
    ASSERT_EQ(state.size(), 308u);
    // Bets start at 84 with 12 bytes a seat; seat 1, area 2 is at 104.
    EXPECT_EQ(At(state, 84 + 12 + 8), 30);
    EXPECT_EQ(At(state, 304), 900);

    const auto chip = EncodePlaceChip({5, 1, 600, 4400});
    ASSERT_EQ(chip.size(), 32u);
    EXPECT_EQ(At(chip, 0), 35003);
    EXPECT_EQ(At(chip, 16), 5);
    EXPECT_EQ(At(chip, 20), 1);
    EXPECT_EQ(At(chip, 24), 600);
    EXPECT_EQ(At(chip, 28), 4400);
    const auto back = EncodeClearArea(5, 2);
    ASSERT_EQ(back.size(), 24u);
    // The same id as the cards message above, though this one has 24 bytes and that one 208. The
    // id alone does not tell which decoder fits.
    EXPECT_EQ(At(back, 0), 35005);
    EXPECT_EQ(EncodeBare(kReady).size(), 16u);

    // Names: at most 24 bytes on the wire, read back terminated.
    const auto join = EncodeSeatJoin({2, std::string(30, 'x'), 500, 1});
    ASSERT_EQ(join.size(), 52u);
    EXPECT_EQ(At(join, 44), 500);
    EXPECT_EQ(DecodeSeatJoin(join)->name, std::string(24, 'x'));
}

TEST(BaccaratMessages, RoundTrips) {
    Cards c;
    // Covers the lowest and highest card code, 0 and 51, and an empty third place.
    c.hands = {{{51, 0, 12}, {13, 14, kNoCard}}};
    c.result = kTie;
    c.results[0] = {800, 0, 0};
    c.payout[0] = 900;
    c.timeMs = 5000;
    const auto d = DecodeCards(EncodeCards(c));
    // ASSERT and not EXPECT, because the lines below dereference the result and an empty one must
    // end the test first.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->hands, c.hands);
    EXPECT_EQ(d->results, c.results);
    EXPECT_EQ(d->payout, c.payout);

    RoundState r;
    r.round = 3;
    r.entryMoney[4] = 100;
    r.money[4] = 90;
    r.bets[4] = {1, 2, 3};
    // A negative value in a one-byte field: it has to come back as -1, not as 255.
    r.history[5] = -1;
    r.historyCount = 6;
    const auto s = DecodeRoundState(EncodeRoundState(r));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->bets[4], r.bets[4]);
    EXPECT_EQ(s->history[5], -1);
    EXPECT_EQ(s->historyCount, 6);

    const auto rebet = DecodeSeatRebet(EncodeSeatRebet({6, {100, 0, 500}}));
    ASSERT_TRUE(rebet);
    EXPECT_EQ(rebet->bets[2], 500);
    const auto n = DecodeNotice(EncodeNotice({5, 3, 0}));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->a, 3);
    const auto login = DecodeLogin(EncodeLogin({kLoginStamp, 2, "me"}));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->handle, 2);
    EXPECT_EQ(DecodeSeat(EncodeSeat(kSeatReady, 7), kSeatReady), 7);
}

TEST(BaccaratMessages, OutOfRangeAndShortAreDropped) {
    // Makes a valid cards message and overwrites one integer, so each case has a single fault.
    // Offsets 16, 20 and 24 are hand 1's cards, 28, 32 and 36 hand 0's, and 40 is the result.
    auto cardsWith = [](size_t off, int32_t v) {
        Cards c;
        c.hands = {{{1, 2, kNoCard}, {3, 4, kNoCard}}};
        auto m = EncodeCards(c);
        Put(m, off, v);
        return m;
    };
    // Lambdas without captures turn into plain function pointers, which lets one table hold
    // decoders with different result types.
    struct Case {
        const char* what;
        Message m;
        bool (*ok)(const Message&);
    } cases[] = {
        {"result 3", cardsWith(40, 3), [](const Message& m) { return !!DecodeCards(m); }},
        {"result -1", cardsWith(40, -1), [](const Message& m) { return !!DecodeCards(m); }},
        {"card 52", cardsWith(32, 52), [](const Message& m) { return !!DecodeCards(m); }},
        {"card -2 third", cardsWith(24, -2), [](const Message& m) { return !!DecodeCards(m); }},
        {"no first card", cardsWith(28, -1), [](const Message& m) { return !!DecodeCards(m); }},
        {"no second card", cardsWith(20, -1), [](const Message& m) { return !!DecodeCards(m); }},
        {"seat 8", EncodeSeatChip({8, 0, 1, 1}),
         [](const Message& m) { return !!DecodeSeatChip(m); }},
        {"seat -1", EncodeSeat(kSeatLeave, -1),
         [](const Message& m) { return !!DecodeSeat(m, kSeatLeave); }},
        {"area 3", EncodeSeatAreaBack({1, 3, 0, 0}),
         [](const Message& m) { return !!DecodeSeatAreaBack(m); }},
        {"area -1", EncodePlaceChip({1, -1, 100, 0}),
         [](const Message& m) { return !!DecodePlaceChip(m); }},
        {"rebet seat 9", EncodeSeatRebet({9, {}}),
         [](const Message& m) { return !!DecodeSeatRebet(m); }},
        {"join seat 8", EncodeSeatJoin({8, "a", 1, 0}),
         [](const Message& m) { return !!DecodeSeatJoin(m); }},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.ok(c.m)) << c.what;
    // The counterpart to the cases above: the same patch with a good value passes, so they fail
    // for the value and not for being patched.
    EXPECT_TRUE(DecodeCards(cardsWith(24, 51)));

    // Every decoder drops its message cut by one byte, and a foreign id.
    const std::pair<Message, bool (*)(std::span<const uint8_t>)> whole[] = {
        {EncodeSeatJoin({1, "a", 1, 0}), [](auto m) { return !!DecodeSeatJoin(m); }},
        {EncodeSeat(kSeatCleared, 1), [](auto m) { return !!DecodeSeat(m, kSeatCleared); }},
        {EncodeWaitSync({1, 2}), [](auto m) { return !!DecodeWaitSync(m); }},
        {EncodeBettingOpen({}), [](auto m) { return !!DecodeBettingOpen(m); }},
        {EncodeRoundState({}), [](auto m) { return !!DecodeRoundState(m); }},
        {cardsWith(40, 1), [](auto m) { return !!DecodeCards(m); }},
        {EncodeSeatChip({1, 1, 1, 1}), [](auto m) { return !!DecodeSeatChip(m); }},
        {EncodeSeatAreaBack({1, 1, 0, 0}), [](auto m) { return !!DecodeSeatAreaBack(m); }},
        {EncodeSeatRebet({1, {}}), [](auto m) { return !!DecodeSeatRebet(m); }},
        {EncodeNotice({1, 0, 0}), [](auto m) { return !!DecodeNotice(m); }},
        {EncodeLogin({1, 1, "a"}), [](auto m) { return !!DecodeLogin(m); }},
        {EncodePlaceChip({1, 1, 1, 1}), [](auto m) { return !!DecodePlaceChip(m); }},
        {EncodeClearArea(1, 1), [](auto m) { return !!DecodeClearArea(m); }},
    };
    for (const auto& [m, decode] : whole) {
        EXPECT_TRUE(decode(m)) << At(m, 0);
        // Just the view is cut. The length written at byte 4 still gives the full size, so the
        // decoder has to go by the bytes it really got.
        EXPECT_FALSE(decode(std::span(m).first(m.size() - 1))) << At(m, 0);
        auto other = m;
        Put(other, 0, 35099);
        EXPECT_FALSE(decode(other)) << At(m, 0);
    }
    // Encoded and requested id agree, yet DecodeSeat refuses: a join also carries a name and money
    // and belongs to DecodeSeatJoin.
    EXPECT_FALSE(DecodeSeat(EncodeSeat(kSeatJoin, 1), kSeatJoin));
}
