/*
 * Pins the byte layout of the roulette messages and what their decoders turn away. Encoded
 * messages are read at fixed offsets, apart from the decoders, so a mistake made alike in both
 * directions still shows; decoding then has to give the same values back. The second test damages
 * one field or the length of a message and expects an empty result.
 */
#include <gtest/gtest.h>

#include "RouletteMessages.h"
#include "bytes/Bytes.h"

using namespace roulette;

namespace {
int32_t At(const Message& m, size_t off) {
    return bytes::Reader(m).I32(off);
}
void Put(Message& m, size_t off, int32_t v) {
    bytes::Writer(m).I32(off, v);
}
}  // namespace

TEST(RouletteMessages, LayoutsAndRoundTrips) {
    TableState s{100, 50, 5000, 7, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 36}, 10, 15500};
    const auto m = EncodeTableState(kBettingOpens, s);
    // Fields start at 16: five ints, ten history entries, the count and bettingMs, so 16 + 17 * 4
    // = 84. The last history entry lies at 36 + 9 * 4 = 72.
    ASSERT_EQ(m.size(), 84u);
    EXPECT_EQ(At(m, 4), 84);
    EXPECT_EQ(At(m, 16), 100);
    EXPECT_EQ(At(m, 72), 36);
    EXPECT_EQ(At(m, 80), 15500);
    const auto back = DecodeTableState(m);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->history, s.history);
    EXPECT_EQ(back->bettingMs, 15500);
    EXPECT_TRUE(EncodeTableState(kResult, s).empty());

    Ledger bets{};
    bets[1] = 100;
    bets[156] = 5;
    for (int32_t id : {kWaitSync, kNewRound, kAllBets, kAllBets2}) {
        const auto b = EncodeBets(id, bets);
        ASSERT_EQ(b.size(), 644u);
        EXPECT_EQ(At(b, 16 + 4), 100);
        EXPECT_EQ(At(b, 640), 5);
        EXPECT_EQ(DecodeBets(b), bets);
    }

    Result r;
    r.number = 17;
    r.moneyAfter = 12345;
    r.won[18] = 3500;
    r.style = 4;
    const auto res = EncodeResult(r);
    // won starts at 24 with 157 entries, which puts style at 24 + 628 = 652.
    ASSERT_EQ(res.size(), 656u);
    EXPECT_EQ(At(res, 24 + 4 * 18), 3500);
    EXPECT_EQ(At(res, 652), 4);
    const auto rb = DecodeResult(res);
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->won, r.won);
    EXPECT_EQ(rb->moneyAfter, 12345);

    EXPECT_EQ(DecodeServerMessage(EncodeServerMessage({2, 9}))->value, 9);
    EXPECT_TRUE(DecodeHeaderOnly(EncodeHeaderOnly(kNewRound), kNewRound));
    EXPECT_FALSE(DecodeHeaderOnly(EncodeHeaderOnly(kNewRound), kBetsAccepted));
}

TEST(RouletteMessages, DropsShortResultsAndOutOfRangeValues) {
    Result r;
    r.number = 0;
    const auto res = EncodeResult(r);
    struct Case {
        size_t offset;
        // One step beyond each end: the number runs 0 to 36, the style 0 to 4.
        int32_t value;
    } bad[] = {{16, -1}, {16, 37}, {652, -1}, {652, 5}};
    for (auto c : bad) {
        auto m = res;
        Put(m, c.offset, c.value);
        EXPECT_FALSE(DecodeResult(m)) << c.offset << "=" << c.value;
    }
    auto shortMsg = res;
    shortMsg.resize(652);
    EXPECT_FALSE(DecodeResult(shortMsg));
    auto wrongWord = res;
    Put(wrongWord, 4, 600);
    EXPECT_FALSE(DecodeResult(wrongWord));
    auto shortState = EncodeTableState(kTableState, {});
    shortState.pop_back();
    EXPECT_FALSE(DecodeTableState(shortState));
    EXPECT_FALSE(MessageIdOf(Message(15, 0)));
}
