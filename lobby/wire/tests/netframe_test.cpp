// Masking, check words and reassembly of lobby packets.
#include "wire/Login.h"
#include "wire/NetFrame.h"
#include "wire/Records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Frame returns the number of bytes written, or 0 when it refuses the payload, so a refusal gives
// an empty packet. The buffer has exactly the room needed, payload plus header.
Bytes Packet(const Bytes& payload) {
    Bytes out(payload.size() + wire::kHeaderSize);
    out.resize(wire::Frame(payload, out));
    return out;
}

// The length must be at least 8, since the id and length words are written unconditionally. From
// byte 8 on a pattern replaces the initial fill, which then just shifts it: with fill 1, byte 8 is
// 8 * 7 + 1 = 57. Different fills thus give messages that can be told apart.
Bytes Message(uint32_t id, size_t length, uint8_t fill = 0) {
    Bytes m(length, fill);
    PutU32(m.data(), id);
    PutU32(m.data() + 4, uint32_t(length));
    for (size_t i = 8; i < length; ++i) m[i] = uint8_t(i * 7 + fill);
    return m;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Feeds the reads in order and returns the payloads delivered.
std::vector<Bytes> Feed(wire::Reassembler& r, const std::vector<Bytes>& reads, wire::FeedStats* total = nullptr) {
    std::vector<Bytes> got;
    for (const auto& read : reads) {
        // Copies each payload out, so that the result does not depend on the buffer the callback
        // was shown.
        const auto s = r.Feed(read, [&](std::span<const uint8_t> p) { got.emplace_back(p.begin(), p.end()); });
        // The counts are per read, so they are summed over all reads. The reassembler belongs to
        // the caller and keeps its unfinished bytes from one call to the next.
        if (total) {
            total->packets += s.packets;
            total->corrupt += s.corrupt;
            total->malformed += s.malformed;
        }
    }
    return got;
}

// The payload is the two words 15001 and 8. Their sum 15009 is the key and is added to each: 30010
// and 15017. The check word is the key word plus the masked words, 15009 + 30010 + 15017 = 60036.
// With the 12-byte header the packet has 20 bytes.
TEST(NetFrame, KeepAliveTravelsAsTheKnownTwentyBytes) {
    const auto ka = ShortMessage(kMsgKeepAlive);
    const Bytes p = Packet(Bytes(ka.begin(), ka.end()));
    ASSERT_EQ(p.size(), 20u);
    EXPECT_EQ(GetU32(&p[0]), 20u);
    EXPECT_EQ(GetU32(&p[4]), 60036u);
    EXPECT_EQ(GetU32(&p[8]), 15009u);
    EXPECT_EQ(GetU32(&p[12]), 30010u);
    EXPECT_EQ(GetU32(&p[16]), 15017u);
}

TEST(NetFrame, MasksWholeWordsAndSendsTailPlain) {
    // 8 to 11 cover every remainder modulo four, and 1012 is the largest payload that Frame takes.
    for (size_t len : {8u, 9u, 10u, 11u, 12u, 200u, 1012u}) {
        const Bytes payload = Message(15000, len, 0xA5);
        const Bytes p = Packet(payload);
        ASSERT_EQ(p.size(), len + 12) << len;
        // Whole words only. A length of 11 gives two masked words and three plain bytes, which
        // neither the key nor the check word covers.
        const size_t m = len / 4;
        uint32_t key = 0;
        for (size_t j = 0; j < m; ++j) key += GetU32(&payload[4 * j]);
        EXPECT_EQ(GetU32(&p[8]), key) << len;
        // The masked words sum to key + m * key, and the key word adds one more, hence m + 2. All
        // sums wrap at 32 bits.
        EXPECT_EQ(GetU32(&p[4]), uint32_t((m + 2) * key)) << len;
        for (size_t j = 0; j < m; ++j) EXPECT_EQ(GetU32(&p[12 + 4 * j]), GetU32(&payload[4 * j]) + key);
        EXPECT_TRUE(std::equal(payload.begin() + 4 * m, payload.end(), p.begin() + 12 + 4 * m)) << len;

        std::array<uint8_t, wire::kMaxPayload> out{};
        ASSERT_EQ(wire::Unframe(p, out), wire::Verdict::Ok) << len;
        EXPECT_TRUE(std::equal(payload.begin(), payload.end(), out.begin())) << len;
    }
}

// Zero means refused: an empty payload, one byte over the limit, or a target one byte short of the
// 20 that 8 bytes of payload need. The largest payload gives a packet of 1024.
TEST(NetFrame, RefusesPayloadsOutsideTheFrame) {
    Bytes out(2048);
    EXPECT_EQ(wire::Frame({}, out), 0u);
    EXPECT_EQ(wire::Frame(Bytes(1013, 1), out), 0u);
    EXPECT_EQ(wire::Frame(Bytes(1012, 1), out), 1024u);
    Bytes small(19);
    EXPECT_EQ(wire::Frame(Bytes(8, 1), small), 0u);
}

TEST(NetFrame, UnframeRejectsEachKindOfDamage) {
    const Bytes good = Packet(Message(15003, 140));
    struct Case {
        const char* name;
        size_t offset;
        uint32_t add;
    } cases[] = {{"check word", 4, 1}, {"key word", 8, 1}, {"masked word", 20, 1}, {"key and check moved together", 4, 0}};
    for (const auto& c : cases) {
        Bytes p = good;
        // An add of 0 marks the special case, which does not use the offset.
        if (c.add == 0) {
            // Key and check both off by one: the check passes, the key sum does not.
            PutU32(&p[8], GetU32(&p[8]) + 1);
            // Key word and check word rise together, so their comparison still holds. Unmasking
            // with the larger key, however, lowers each of the 35 words by one, and their sum no
            // longer gives the key.
            PutU32(&p[4], GetU32(&p[4]) + 1);
        } else {
            PutU32(&p[c.offset], GetU32(&p[c.offset]) + c.add);
        }
        std::array<uint8_t, wire::kMaxPayload> out{};
        EXPECT_EQ(wire::Unframe(p, out), wire::Verdict::Corrupt) << c.name;
    }
}

TEST(Reassembler, DeliversWhatTheReadsCarry) {
    const Bytes a = Message(15005, 12, 1), b = Message(15019, 12, 2), c = Message(15003, 150, 3);
    // The packets have 24, 24 and 162 bytes. The cuts fall inside the total word (3), the check
    // word (7) and the body (90); cutting the pair at 30 leaves six bytes of the second packet.
    const Bytes pa = Packet(a), pb = Packet(b), pc = Packet(c);
    const Bytes two = Cat({pa, pb});
    struct Case {
        const char* name;
        std::vector<Bytes> reads;
        std::vector<Bytes> expect;
    } cases[] = {
        {"two packets in one read", {two}, {a, b}},
        {"split over two reads", {Bytes(pc.begin(), pc.begin() + 7), Bytes(pc.begin() + 7, pc.end())}, {c}},
        {"split over three reads",
         {Bytes(pc.begin(), pc.begin() + 3), Bytes(pc.begin() + 3, pc.begin() + 90), Bytes(pc.begin() + 90, pc.end())},
         {c}},
        {"one and a half, then the rest", {Bytes(two.begin(), two.begin() + 30), Bytes(two.begin() + 30, two.end())}, {a, b}},
        {"payload not a multiple of four", {Packet(Message(15008, 11, 9))}, {Message(15008, 11, 9)}},
    };
    for (const auto& cs : cases) {
        wire::Reassembler r;
        EXPECT_EQ(Feed(r, cs.reads), cs.expect) << cs.name;
        EXPECT_EQ(r.Remainder(), 0u) << cs.name;
    }
}

// Every payload length, each packet followed by another in the same read:
// the last few words of a packet (taken apart from the whole blocks of
// eight) come back unmasked and checked, and nothing of the next packet
// leaks in. Damage to the last whole word is caught.
TEST(Reassembler, EveryPayloadLengthComesBackWhole) {
    const Bytes next = Message(15001, 8, 5);
    // Starts at 1: payloads under four bytes have no whole word, so their key is 0 and all of
    // their bytes travel plain.
    for (size_t len = 1; len <= wire::kMaxSendPayload; ++len) {
        Bytes payload(len);
        for (size_t i = 0; i < len; ++i) payload[i] = uint8_t(i * 31 + len);
        const Bytes read = Cat({Packet(payload), Packet(next)});
        wire::Reassembler r;
        ASSERT_EQ(Feed(r, {read}), (std::vector<Bytes>{payload, next})) << len;
        std::array<uint8_t, wire::kMaxPayload> out{};
        const Bytes one = Packet(payload);
        ASSERT_EQ(wire::Unframe(one, out), wire::Verdict::Ok) << len;
        ASSERT_TRUE(std::equal(payload.begin(), payload.end(), out.begin())) << len;
        // Without a whole word no sum covers the bytes, so there is no damage to detect.
        if (len < 4) continue;
        Bytes bad = read;
        // Start of the last whole word: a length of 10 has two, and the second begins at 12 + 4 =
        // 16. The plain tail behind it stays untouched.
        bad[wire::kHeaderSize + (len / 4 - 1) * 4] ^= 0x10;
        wire::FeedStats stats;
        wire::Reassembler r2;
        // The total word is intact, so the end of the damaged packet is still known and the next
        // one is delivered.
        EXPECT_EQ(Feed(r2, {bad}, &stats), std::vector<Bytes>{next}) << len;
        EXPECT_EQ(stats.corrupt, 1) << len;
    }
}

TEST(Reassembler, OneByteAtATime) {
    const Bytes a = Message(15012, 36, 4), b = Message(15041, 8);
    const Bytes all = Cat({Packet(a), Packet(b)});
    std::vector<Bytes> reads;
    // 48 and 20 bytes make 68 reads, so even the total word arrives in four pieces.
    for (uint8_t byte : all) reads.push_back({byte});
    wire::Reassembler r;
    EXPECT_EQ(Feed(r, reads), (std::vector<Bytes>{a, b}));
}

TEST(Reassembler, CorruptPacketCostsOnlyItself) {
    const Bytes a = Message(15005, 12, 1), b = Message(15019, 12, 2);
    Bytes bad = Packet(a);
    // Byte 14 lies in the first masked word. The total word before it still tells where the second
    // packet starts.
    bad[14] ^= 0x40;
    wire::Reassembler r;
    wire::FeedStats s;
    EXPECT_EQ(Feed(r, {Cat({bad, Packet(b)})}, &s), std::vector<Bytes>{b});
    EXPECT_EQ(s.corrupt, 1);
    EXPECT_EQ(r.Remainder(), 0u);
}

// With a wrong total word the start of the next packet is unknown, so the whole read is given up
// and counted once, unlike a corrupt packet. The values lie below the 12-byte header or above the
// largest packet size.
TEST(Reassembler, BadTotalWordDropsBufferAndRemainder) {
    const Bytes good = Message(15019, 12, 2);
    for (int32_t total : {0, -5, 5, 11, 1037, 20480, 1 << 30}) {
        Bytes junk(16, 0x11);
        PutI32(junk.data(), total);
        wire::Reassembler r;
        wire::FeedStats s;
        // Junk followed by a good packet in the same read: nothing can be trusted.
        EXPECT_TRUE(Feed(r, {Cat({junk, Packet(good)})}, &s).empty()) << total;
        EXPECT_EQ(s.malformed, 1) << total;
        EXPECT_EQ(r.Remainder(), 0u) << total;
        // The next read starts clean.
        EXPECT_EQ(Feed(r, {Packet(good)}), std::vector<Bytes>{good}) << total;
    }
}

// The same rule when a packet began in an earlier read: what was completed before the junk is
// delivered, the good packet after it is lost, and that packet is accepted again when it comes in
// a read of its own.
TEST(Reassembler, BadTotalWordAfterAKeptPieceDropsTheRestOfThatRead) {
    const Bytes a = Message(15005, 12, 1), b = Message(15019, 12, 2);
    const Bytes pa = Packet(a), pb = Packet(b);
    Bytes junk(16, 0x11);
    PutI32(junk.data(), 5);
    const Bytes rest = Cat({Bytes(pa.begin() + 7, pa.end()), junk, pb});
    // The first read ends after two bytes of the junk, so the total word 5 can be judged only once
    // this second piece has arrived.
    const Bytes junkRest = Cat({Bytes(junk.begin() + 2, junk.end()), pb});
    struct Case {
        const char* name;
        std::vector<Bytes> reads;
        std::vector<Bytes> expect;
    } cases[] = {
        {"packet finished, then junk", {Bytes(pa.begin(), pa.begin() + 7), rest}, {a}},
        {"total word finished as junk", {Bytes(junk.begin(), junk.begin() + 2), junkRest}, {}},
    };
    for (const auto& c : cases) {
        wire::Reassembler r;
        wire::FeedStats s;
        EXPECT_EQ(Feed(r, c.reads, &s), c.expect) << c.name;
        EXPECT_EQ(s.malformed, 1) << c.name;
        EXPECT_EQ(r.Remainder(), 0u) << c.name;
        EXPECT_EQ(Feed(r, {pb}), std::vector<Bytes>{b}) << c.name;
    }
}

TEST(Reassembler, LargestPacketAndReadsLargerThanTheBuffer) {
    const Bytes biggest = Message(15013, 1012, 5);
    Bytes many;
    std::vector<Bytes> expect;
    for (int i = 0; i < 40; ++i) {
        const Bytes m = Message(15013, 876, uint8_t(i));
        many = Cat({many, Packet(m)});
        expect.push_back(m);
    }
    // Makes sure the premise holds: 40 packets of 888 bytes, 35520 in all, must exceed the buffer
    // for this test to mean anything.
    ASSERT_GT(many.size(), wire::kReassemblySize);
    wire::Reassembler r;
    EXPECT_EQ(Feed(r, {many}), expect);
    // Uses the same reassembler, so the long read must not have left anything behind that disturbs
    // the next packet.
    EXPECT_EQ(Feed(r, {Packet(biggest)}), std::vector<Bytes>{biggest});
}

TEST(Reassembler, KeepsAnIncompleteTailAsRemainder) {
    const Bytes p = Packet(Message(15019, 12));
    wire::Reassembler r;
    EXPECT_TRUE(Feed(r, {Bytes(p.begin(), p.end() - 1)}).empty());
    // 23 of the packet's 24 bytes are kept until more arrives; Reset drops them.
    EXPECT_EQ(r.Remainder(), p.size() - 1);
    r.Reset();
    EXPECT_EQ(r.Remainder(), 0u);
}

}  // namespace
