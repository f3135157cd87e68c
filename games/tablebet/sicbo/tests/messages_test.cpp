/*
 * Checks the message layouts byte by byte, then encoding against decoding, then the refusals. The
 * first test reads raw offsets, so an offset changed in both an encoder and its decoder still
 * fails for the sent messages. The refusal tests start from a good message and spoil one thing, so
 * a failure points to one check.
 */
#include <gtest/gtest.h>

#include "SicboMessages.h"
#include "bytes/Bytes.h"

using namespace sicbo;

namespace {
// Reads the bytes directly rather than through a decoder, which keeps the expected offsets
// independent of the code under test.
int32_t At(const Message& m, size_t off) {
    return bytes::Reader(m).I32(off);
}
// Overwrites one word of a finished message, for values or length words to be refused.
void Put(Message& m, size_t off, int32_t v) {
    bytes::Writer(m).I32(off, v);
}
}  // namespace

TEST(SicboMessages, SentLayouts) {
    Ledger ledger{};
    // First, middle and last entries pin down the start, the 4-byte step and the end of the
    // ledger.
    ledger[0] = 300;
    ledger[14] = 100;
    ledger[50] = 200;
    const auto bets = EncodeBets(kBetsEarly, 3, ledger);
    ASSERT_EQ(bets.size(), 232u);
    EXPECT_EQ(At(bets, 0), 35002);
    EXPECT_EQ(At(bets, 4), 232);
    EXPECT_EQ(At(bets, 16), 3);
    EXPECT_EQ(At(bets, 28), 300);
    EXPECT_EQ(At(bets, 28 + 4 * 14), 100);
    EXPECT_EQ(At(bets, 228), 200);
    EXPECT_TRUE(EncodeBets(kContinue, 3, ledger).empty());

    // at20 serves twice: as the raw word at offset 20 and as the value the decoder returns. For
    // the poll, both are expected to be 0.
    struct Case {
        Message m;
        int32_t id;
        size_t size;
        int32_t at20;
    } cases[] = {
        {EncodeJoin(2), 35000, 28, 20061010},      {EncodePoll(2), 35001, 28, 0},
        {EncodeLinkCheck(2), 35003, 28, 20061010}, {EncodeContinue(2, true), 35006, 24, 1},
        {EncodeContinue(2, false), 35006, 24, 0},  {EncodeTooManyChips(2), 35007, 24, 11901},
    };
    for (const auto& c : cases) {
        // Stops the test on a wrong size, since the reads below need at least 24 bytes.
        ASSERT_EQ(c.m.size(), c.size) << c.id;
        EXPECT_EQ(At(c.m, 0), c.id);
        EXPECT_EQ(At(c.m, 4), static_cast<int32_t>(c.size));
        EXPECT_EQ(At(c.m, 16), 2);
        EXPECT_EQ(At(c.m, 20), c.at20);
        const auto back = DecodeSeatMessage(c.m);
        ASSERT_TRUE(back) << c.id;
        EXPECT_EQ(back->seat, 2);
        EXPECT_EQ(back->value, c.at20);
    }
}

TEST(SicboMessages, ReceivedRoundTrips) {
    const auto start = DecodeRoundStart(EncodeRoundStart(7, 42));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->table, 7);
    EXPECT_EQ(start->round, 42);

    // The name is 4 + 14 = 18 bytes, under the 20-byte field, so it has to come back whole and
    // without padding.
    SeatInfoMsg info{5, 1, std::string("\xa4\xfd\xa4\x40", 4) + "player12345678", 1000, 900};
    const auto encodedInfo = EncodeSeatInfo(info);
    ASSERT_EQ(encodedInfo.size(), 52u);
    const auto i = DecodeSeatInfo(encodedInfo);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->name, info.name.substr(0, 20));
    EXPECT_EQ(i->money, 900);
    EXPECT_EQ(i->startMoney, 1000);

    SeatBets sb{6, 4321, {}};
    sb.ledger[0] = 10;
    sb.ledger[1] = 10;
    const auto b = DecodeSeatBets(EncodeSeatBets(sb));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->money, 4321);
    EXPECT_EQ(b->ledger, sb.ledger);

    // An optional compared with a plain value is unequal when empty, so a refused message fails
    // here too.
    EXPECT_EQ(DecodeDice(EncodeDice({3, 5, 3})), (Dice{3, 5, 3}));
    EXPECT_EQ(DecodeTableCode(EncodeTableCode(11902)), 11902);
    EXPECT_EQ(DecodeSetAside(EncodeSetAside(5)), 5);
    ComeBack cb;
    // Seat 7 is the last amount, at 48 + 28 = 76, right at the end of the message.
    cb.money[7] = 77;
    EXPECT_EQ(DecodeComeBack(EncodeComeBack(cb))->money[7], 77);
    EXPECT_EQ(DecodeSeatLeft(EncodeSeatLeft(4)), 4);
    EXPECT_TRUE(DecodeBare(EncodeKeepAlive(), kKeepAlive));
    EXPECT_TRUE(DecodeBare(EncodeWaitNextGame(), kWaitNextGame));
    // Both messages are 28 bytes, so the id alone makes the difference.
    EXPECT_FALSE(DecodeBare(EncodeKeepAlive(), kWaitNextGame));
}

TEST(SicboMessages, DropsBadSeatsDiceAndLengths) {
    auto dice = EncodeDice({1, 2, 3});
    // Offset 20 is the second die. -1 and 7 are the nearest values outside 0-6.
    for (int bad : {-1, 7, 1000}) {
        auto m = dice;
        Put(m, 20, bad);
        EXPECT_FALSE(DecodeDice(m)) << bad;
    }
    auto zero = dice;
    Put(zero, 24, 0);
    EXPECT_TRUE(DecodeDice(zero));  // 0 is no result yet, still a message

    // The neighbours of the valid seats 0-7. All four messages keep the seat at 16, so the same
    // overwrite works for each.
    for (int bad : {-1, 8}) {
        auto info = EncodeSeatInfo({0, 1, "x", 1, 1});
        Put(info, 16, bad);
        EXPECT_FALSE(DecodeSeatInfo(info));
        auto bets = EncodeSeatBets({0, 1, {}});
        Put(bets, 16, bad);
        EXPECT_FALSE(DecodeSeatBets(bets));
        auto left = EncodeSeatLeft(0);
        Put(left, 16, bad);
        EXPECT_FALSE(DecodeSeatLeft(left));
        auto join = EncodeJoin(0);
        Put(join, 16, bad);
        EXPECT_FALSE(DecodeSeatMessage(join));
    }

    // Short, long, or a length word that is not the id's.
    auto shortDice = dice;
    // Cuts off the third die, which starts at 24.
    shortDice.resize(24);
    EXPECT_FALSE(DecodeDice(shortDice));
    auto longDice = dice;
    // A single extra byte is enough: the size must match exactly, not just suffice.
    longDice.push_back(0);
    EXPECT_FALSE(DecodeDice(longDice));
    auto wrongWord = dice;
    // The real size stays 28, so the length word is the sole reason for refusal.
    Put(wrongWord, 4, 32);
    EXPECT_FALSE(DecodeDice(wrongWord));
    // A sound dice message given to another decoder.
    EXPECT_FALSE(DecodeSeatInfo(dice));
    // One byte short of the two words ReadHeader needs.
    EXPECT_FALSE(ReadHeader(Message(7, 0)));
    EXPECT_EQ(ExpectedSize(12345), 0u);
}
