/*
 * Checks the byte layout of the slot game's messages by encoding, reading raw offsets and decoding
 * again. The messages built here share a 16-byte header, with the id at 0 and the total length at
 * 4, and their fields follow from 16. Raw offsets are checked beside the round trips because an
 * encoder and decoder that shared the same wrong offset would still agree with each other. The
 * last test damages valid messages one value or one length at a time, so each refusal has a single
 * cause.
 */
#include "SlotMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace slot;

// The size counts the header as well as the words, so a message of two words takes 16 + 2 * 4 = 24
// bytes.
struct OutCase {
    std::string name;
    Outgoing out;
    int32_t id;
    size_t size;
    std::vector<int32_t> words;  // from +16
};

TEST(SlotMessages, EverySentMessageHasItsSizeAndFields) {
    // The expected words are written out by hand rather than taken from the builders, so a swapped
    // argument or a changed constant shows up here.
    const std::vector<OutCase> cases = {
        {"join", SlotJoin(7), 35000, 24, {7, 20090602}},
        {"spin", SpinRequest(7, 100, 5, 20), 35002, 32, {7, 100, 5, 20}},
        {"linklost", LinkLostReport(7, 4, 41), 35003, 28, {7, 4, 41}},
        {"winreport has no handle", WinReport(1234), 35004, 20, {1234}},
        {"choice", BonusChoice(2, 3), 35005, 24, {2, 3}},
        {"bonusdone", BonusDone(7), 35007, 20, {7}},
        {"leave has two zero words", LeaveRequest(7), 35008, 28, {7, 0, 0}},
        {"bonus symbols", BonusSymbolsReport(7, 10, 2, 9), 35009, 32, {7, 10, 2, 9}},
        {"pool", PoolRequest(7), 35010, 20, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = EncodeOutgoing(c.out);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_EQ(GetInt32(bytes, 0), c.id);
        EXPECT_EQ(GetInt32(bytes, 4), int32_t(c.size));
        // Word i sits at 16 + 4 * i, so the spin request's last value, 20, is read at offset 28.
        for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(GetInt32(bytes, 16 + 4 * i), c.words[i]);
        const auto back = DecodeOutgoing(bytes);
        // The test has to stop here on an empty result, since the lines below dereference it.
        ASSERT_TRUE(back);
        EXPECT_EQ(back->id, c.id);
        for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(back->fields[i], c.words[i]);
        // One byte short of its fields is not a message.
        EXPECT_FALSE(DecodeOutgoing(std::span(bytes).first(c.size - 1)));
    }
}

// Encoding into a buffer that already has a length and a word at 8 must fill in only the id and
// the fields. The marker at 8 has to survive the write.
TEST(SlotMessages, WriteOutgoingLeavesTheLibraryWords) {
    std::vector<uint8_t> buf(kSpinRequestSize, 0);
    PutInt32(buf, 4, 32);
    PutInt32(buf, 8, 0x11223344);
    WriteOutgoing(buf, SpinRequest(1, 2, 3, 4));
    EXPECT_EQ(GetInt32(buf, 0), 35002);
    EXPECT_EQ(GetInt32(buf, 8), 0x11223344);
    EXPECT_EQ(GetInt32(buf, 28), 4);
}

TEST(SlotMessages, SetupAtItsOffsets) {
    std::vector<uint8_t> m(kSlotSetupSize, 0);
    PutInt32(m, 0, kSlotSetup);
    PutInt32(m, 4, 60);
    // Each word holds ten times its own offset, so a failed check names the offset that was really
    // read: a value of 240 came from offset 24.
    for (int off = 16; off <= 56; off += 4) PutInt32(m, size_t(off), off * 10);
    const auto s = DecodeSlotSetup(m);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->coinStep, 160);
    EXPECT_EQ(s->coinMax, 200);
    EXPECT_EQ(s->maxBetPerLine, 240);
    EXPECT_EQ(s->jackpotPool, 320);
    EXPECT_EQ(s->creditRatio, 360);
    EXPECT_EQ(s->divisor, 400);
    EXPECT_EQ(s->creditLimit, 440);
    EXPECT_EQ(s->reportThreshold, 480);
    EXPECT_EQ(s->bonusTime, 520);
    EXPECT_EQ(s->minBet, 560);
    const auto round = DecodeSlotSetup(EncodeSlotSetup(*s));
    ASSERT_TRUE(round);
    EXPECT_EQ(round->minBet, 560);
}

TEST(SlotMessages, SpinResultAtItsOffsets) {
    std::vector<uint8_t> m(kSpinResultSize, 0);
    PutInt32(m, 0, kSpinResult);
    PutInt32(m, 4, 168);
    // The remainder keeps every cell within the accepted symbols 0 to 10; the last cell gets 14 %
    // 11 = 3.
    for (int i = 0; i < 15; ++i) m[size_t(16 + i)] = uint8_t(i % 11);
    PutInt32(m, 36, 50);   // line 1
    PutInt32(m, 112, 70);  // line 20
    m[117] = 3;            // line 1 symbol
    m[136] = 8;            // line 20 symbol
    PutInt32(m, 140, 1);
    PutInt32(m, 144, 2);
    PutInt32(m, 148, 900);
    PutInt32(m, 160, 120);
    PutInt32(m, 164, 55555);
    const auto r = DecodeSpinResult(m);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->symbols[14], 3);
    EXPECT_EQ(r->lineWins[0], 50);
    EXPECT_EQ(r->lineWins[19], 70);
    EXPECT_EQ(r->lineSymbols[0], 3);
    EXPECT_EQ(r->lineSymbols[19], 8);
    EXPECT_EQ(r->scatter, 1);
    EXPECT_EQ(r->bonus, 2);
    EXPECT_EQ(r->jackpotWin, 900);
    EXPECT_EQ(r->spinWin, 120);
    EXPECT_EQ(r->jackpotPool, 55555);
    // Comparing whole buffers also requires the encoder to leave the bytes between the fields
    // zero, such as 152 to 159.
    EXPECT_EQ(EncodeSpinResult(*r), m);
}

// Kind 1 is checked for its free-spin grant, and kind 2 for the win, egg, motion and four one-byte
// figures that end at offset 55.
TEST(SlotMessages, BonusResultKinds) {
    BonusResult grant{1, {8, 2, 100, 15, 3}, 0, 0, 0, {}};
    auto g = DecodeBonusResult(EncodeBonusResult(grant));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->grant.spins, 8);
    EXPECT_EQ(g->grant.betPerLine, 2);
    EXPECT_EQ(g->grant.coin, 100);
    EXPECT_EQ(g->grant.lines, 15);
    EXPECT_EQ(g->grant.multiplier, 3);

    BonusResult egg{2, {}, 4500, 3, 6, {1, 2, 3, 4}};
    auto bytes = EncodeBonusResult(egg);
    EXPECT_EQ(GetInt32(bytes, 36), 4500);
    EXPECT_EQ(GetInt32(bytes, 40), 3);
    EXPECT_EQ(GetInt32(bytes, 48), 6);
    EXPECT_EQ(bytes[55], 4);
    auto e = DecodeBonusResult(bytes);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->win, 4500);
    EXPECT_EQ(e->egg, 3);
    EXPECT_EQ(e->motion, 6);
    EXPECT_EQ(e->figures[2], 3);

    // The fourth of these values is the line count, so 9 must come back there.
    const auto update = DecodeFreeSpinUpdate(EncodeFreeSpinUpdate({5, 1, 10, 9, 2}));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->kind, 1);
    EXPECT_EQ(update->grant.lines, 9);
    EXPECT_EQ(DecodePoolUpdate(EncodePoolUpdate(-7)), -7);
    EXPECT_EQ(DecodeBonusStart(EncodeBonusStart(2)), 2);
}

// Bytes that must not be read: short messages, wrong ids and values that
// would index past a table.
TEST(SlotMessages, MalformedMessagesAreDropped) {
    // A default result must itself decode, otherwise the damaged copies below would be refused for
    // the wrong reason.
    auto spin = EncodeSpinResult({});
    auto badSymbol = spin;
    badSymbol[16 + 7] = 11;
    auto badLineSymbol = spin;
    PutInt32(badLineSymbol, 40, 10);  // line 2 won
    badLineSymbol[118] = 200;
    auto unwonOddSymbol = spin;
    unwonOddSymbol[118] = 255;  // unused byte of a line that did not win
    // The buffer keeps its full 168 bytes and only the length word says 100, which shows that the
    // word is checked apart from the real size.
    auto lyingLength = spin;
    PutInt32(lyingLength, 4, 100);

    auto egg = EncodeBonusResult({2, {}, 10, 1, 0, {}});
    auto badEgg = egg;
    PutInt32(badEgg, 40, 4);
    auto negativeEgg = egg;
    PutInt32(negativeEgg, 40, -1);
    // The grant asks for 21 lines, one more than the twenty there are.
    auto grant = EncodeBonusResult({1, {5, 1, 1, 21, 1}, 0, 0, 0, {}});
    // Kind 3 decodes from 52 bytes, which end just before the figures, while kind 2 is refused
    // even at 55, one figure short.
    auto kind3 = EncodeBonusResult({3, {}, 10, 2, 1, {}});
    const auto setup = EncodeSlotSetup({});
    const auto start = EncodeBonusStart(1);
    const auto pool = EncodePoolUpdate(1);
    auto head = [](const std::vector<uint8_t>& m, size_t n) { return std::span<const uint8_t>(m).first(n); };

    struct Case {
        std::string name;
        bool kept;
        bool decoded;
    };
    const std::vector<Case> cases = {
        {"spin ok", true, DecodeSpinResult(spin).has_value()},
        {"spin short", false, DecodeSpinResult(std::span(spin).first(167)).has_value()},
        {"spin length word short", false, DecodeSpinResult(lyingLength).has_value()},
        {"symbol 11", false, DecodeSpinResult(badSymbol).has_value()},
        {"won line symbol 200", false, DecodeSpinResult(badLineSymbol).has_value()},
        {"unused line symbol 255", true, DecodeSpinResult(unwonOddSymbol).has_value()},
        {"spin with another id", false, DecodeSlotSetup(spin).has_value()},
        {"setup short", false, DecodeSlotSetup(head(setup, 59)).has_value()},
        {"egg 4", false, DecodeBonusResult(badEgg).has_value()},
        {"egg -1", false, DecodeBonusResult(negativeEgg).has_value()},
        {"egg kind 2 without figures", false, DecodeBonusResult(std::span(egg).first(55)).has_value()},
        {"egg kind 3 needs no figures", true, DecodeBonusResult(std::span(kind3).first(52)).has_value()},
        {"free-spin lines 21", false, DecodeBonusResult(grant).has_value()},
        {"bonus kind 4", false, DecodeBonusStart(EncodeBonusStart(4)).has_value()},
        {"bonus start short", false, DecodeBonusStart(head(start, 19)).has_value()},
        {"pool short", false, DecodePoolUpdate(head(pool, 19)).has_value()},
        {"header only", false, ReadHeader(std::span(spin).first(15)).has_value()},
    };
    for (const auto& c : cases) EXPECT_EQ(c.decoded, c.kept) << c.name;
}

}  // namespace
