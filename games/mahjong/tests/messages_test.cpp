/*
 * Builds messages at literal byte offsets and checks the codecs against them, so a field that
 * moves in a struct shows up as a byte mismatch. A catalogue of valid messages goes through decode
 * and encode, and a second table turns accepted messages into refused ones by changing a few
 * words. The remaining tests cover the ready claim, text fields and a reply that carries its own
 * id. Id and size occupy the first two words, and fields begin after a 16-byte header. Both
 * directions reuse some ids, so a test must choose the decoder itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MahjongMessages.h"
#include "bytes/Bytes.h"

namespace {

using namespace mahjong;
using Bytes = std::vector<uint8_t>;

// Writes one 32-bit word at an absolute byte offset. Callers size the buffer beforehand.
void Put(Bytes& m, size_t off, int32_t v) {
    bytes::Writer(m).I32(off, v);
}
// n words from off: lo, lo + 1, ... wrapping within lo..hi.
void PutRange(Bytes& m, size_t off, int n, int32_t lo, int32_t hi) {
    // The range length is hi - lo + 1: 20 words over 0..2 give 0, 1, 2, 0 and so on, while 17
    // words over 0..41 stop at 16 without wrapping.
    for (int i = 0; i < n; ++i) Put(m, off + 4 * size_t(i), lo + i % (hi - lo + 1));
}
void PutWords(Bytes& m, size_t off, std::vector<int32_t> v) {
    for (size_t i = 0; i < v.size(); ++i) Put(m, off + 4 * i, v[i]);
}

// A message whose every byte differs from its neighbours (none zero), with
// the ranged fields set to values the game accepts.
Bytes Distinct(int32_t id, size_t size, const std::function<void(Bytes&)>& valid) {
    Bytes m(size);
    // Values stay within 1..251 and step by 37 modulo 251, starting 12, 49, 86. A lost field would
    // come back as zero and a shifted one as its neighbour's bytes, so both are visible.
    for (size_t i = 0; i < size; ++i) m[i] = uint8_t((i * 37 + 11) % 251 + 1);
    Put(m, 0, id);
    Put(m, 4, int32_t(size));
    // Runs last so that it can replace pattern bytes in the fields whose range the decoder checks.
    // The other bytes keep the pattern.
    if (valid) valid(m);
    return m;
}

// Fills the part shared by the table start and next hand messages. The four words at 28 must be a
// permutation of 0..3, and 35 at offset 48 is the highest break point accepted, since 36 is
// refused further down.
void ValidSetup(Bytes& m) {
    Put(m, 16, 13);
    PutWords(m, 28, {2, 0, 3, 1});
    Put(m, 44, 3);
    Put(m, 48, 35);
    Put(m, 100, 1);
    PutRange(m, 104, 17, 0, 41);
}

// One catalogue entry. The size is the shortest length accepted, and gap ranges are half open, so
// {78, 80} covers bytes 78 and 79.
struct Case {
    std::string name;
    int32_t id;
    size_t size;
    std::function<void(Bytes&)> valid;
    std::vector<std::pair<size_t, size_t>> gaps;  // bytes that are no field
    // Needed because an id alone is ambiguous: 35001 is a 56-byte seat message from the server but
    // a 44-byte login from the game.
    bool fromGame = false;
};

// Many ranged fields sit on their upper limit here: 8 flowers, 17 tiles, 20 discards, slot 16,
// code 41, or 33 for a discard. The refusal test uses the next value up for these.
std::vector<Case> AllMessages() {
    return {
        {"delayed reply order", 35000, 36, nullptr, {}},
        {"seat", 35001, 56, [](Bytes& m) { Put(m, 16, 2); }, {}},
        {"table start",
         35003,
         264,
         [](Bytes& m) {
             ValidSetup(m);
             // Beyond the shared setup, the table start needs two more permutations of 0..3, at
             // 208 and 236, and two dice triples, at 224 and 252.
             Put(m, 204, 3);
             PutWords(m, 208, {1, 3, 0, 2});
             PutWords(m, 224, {1, 5, 6});
             PutWords(m, 236, {3, 2, 1, 0});
             PutWords(m, 252, {4, 2, 3});
         },
         {}},
        {"catch-up table start",
         35023,
         264,
         [](Bytes& m) {
             ValidSetup(m);
             Put(m, 204, 0);
             PutWords(m, 208, {0, 1, 2, 3});
             PutWords(m, 224, {1, 1, 1});
             PutWords(m, 236, {0, 1, 2, 3});
             PutWords(m, 252, {6, 6, 6});
         },
         {}},
        {"flowers",
         35004,
         192,
         [](Bytes& m) {
             // Four flower counts, then eight code words for each seat, so seat 1's codes start at
             // 32 + 8 * 4 = 64. Its count is 0 here, yet its eight codes must still come back
             // unchanged.
             PutWords(m, 16, {8, 0, 3, 7});
             PutRange(m, 32, 32, 34, 41);
             PutRange(m, 160, 8, 30, 41);
         },
         {}},
        {"turn prompt", 35005, 32, [](Bytes& m) { Put(m, 16, 3); }, {}},
        {"kong",
         35007,
         84,
         [](Bytes& m) {
             Put(m, 16, 1);
             Put(m, 32, 9);
             // Nine code words fill 36 to 71, right up to the tile at 72. Bytes 76 and 77 are
             // carried, and the two after them are padding before the word at 80.
             PutRange(m, 36, 9, 33, 41);
             Put(m, 72, 33);
             Put(m, 80, 4);
         },
         {{78, 80}}},
        {"robbable kong",
         35029,
         84,
         [](Bytes& m) {
             // The low end of the same layout: seat, count, tile and last word are all zero and
             // must be accepted.
             Put(m, 16, 0), Put(m, 32, 0), PutRange(m, 36, 9, 0, 8), Put(m, 72, 0), Put(m, 80, 0);
         },
         {{78, 80}}},
        {"discard", 35008, 28, [](Bytes& m) { Put(m, 16, 2), Put(m, 20, 16), Put(m, 24, 33); }, {}},
        {"server discard",
         35014,
         28,
         [](Bytes& m) { Put(m, 16, 0), Put(m, 20, 0), Put(m, 24, 0); },
         {}},
        {"claim chance", 35009, 32, [](Bytes& m) { Put(m, 16, 1); }, {}},
        {"chow",
         35010,
         52,
         [](Bytes& m) {
             Put(m, 16, 3), PutWords(m, 32, {24, 25, 26});
         },
         {}},
        {"pong", 35011, 36, [](Bytes& m) { Put(m, 16, 2), Put(m, 32, 31); }, {}},
        {"draw",
         35012,
         72,
         [](Bytes& m) { Put(m, 16, 1), Put(m, 32, 9), PutRange(m, 36, 9, 33, 41); },
         {}},
        {"result",
         35013,
         548,
         [](Bytes& m) {
             Put(m, 16, 3);
             // 68 words are 4 * 17, and the 34 codes from 0 to 33 go round exactly twice.
             PutRange(m, 20, 68, 0, 33);
             Put(m, 528, 2);
             Put(m, 532, 15);
             Put(m, 536, 1);
             Put(m, 540, 27);
             Put(m, 544, 4);
         },
         {}},
        {"heavenly ready", 35015, 52, [](Bytes& m) { Put(m, 16, 0), Put(m, 48, 3); }, {}},
        {"seat played by the server", 35016, 20, [](Bytes& m) { Put(m, 16, 3); }, {}},
        {"forced exit", 35017, 24, nullptr, {}},
        {"next game", 35018, 16, nullptr, {}},
        {"next hand",
         35019,
         220,
         [](Bytes& m) {
             ValidSetup(m), Put(m, 204, 2), PutWords(m, 208, {3, 4, 5});
         },
         {}},
        {"catch-up hand",
         35024,
         220,
         [](Bytes& m) {
             ValidSetup(m), Put(m, 204, 0), PutWords(m, 208, {1, 2, 6});
         },
         {}},
        {"drawn hand",
         35020,
         300,
         [](Bytes& m) { PutRange(m, 16, 68, 0, 33), Put(m, 296, 0); },
         {}},
        {"close", 35021, 16, nullptr, {}},
        {"leaver", 35022, 56, nullptr, {}},
        {"catch-up end", 35025, 16, nullptr, {}},
        {"table sync",
         35026,
         644,
         [](Bytes& m) {
             PutWords(m, 32, {8, 8, 8, 8});
             PutRange(m, 48, 32, 34, 41);
             PutWords(m, 176, {5, 0, 2, 4});
             PutRange(m, 272, 20, 0, 2);
             // Tile counts for the four seats, followed at 368 by 4 * 17 codes. 17 is the limit
             // for one seat.
             PutWords(m, 352, {17, 16, 13, 12});
             PutRange(m, 368, 68, 0, 33);
             Put(m, 640, 144);
         },
         {}},
        {"discard pools",
         35027,
         432,
         [](Bytes& m) {
             // 80 codes are 4 * 20, one block of 20 for each seat. The four counts at 416 say how
             // many are in use, with 20 as the limit.
             PutRange(m, 16, 80, 0, 33), PutWords(m, 416, {20, 0, 7, 19});
         },
         {}},
        {"kong not robbed",
         35030,
         84,
         [](Bytes& m) {
             Put(m, 16, 2), Put(m, 32, 1), PutRange(m, 36, 9, 5, 13), Put(m, 72, 5), Put(m, 80, 2);
         },
         {{78, 80}}},
        {"server played seats", 35031, 32, nullptr, {}},
        // Game to server.
        {"login", 35001, 44, nullptr, {}, true},
        {"re-login", 35014, 44, nullptr, {}, true},
        {"timer expired", 35004, 28, [](Bytes& m) { Put(m, 16, -1); }, {}, true},
        {"timer warning", 35005, 28, [](Bytes& m) { Put(m, 16, 3); }, {}, true},
        {"own claim: ready hand",
         35006,
         460,
         [](Bytes& m) {
             // A full ready claim: nine waits, each with eight patterns.
             Put(m, 16, 3), Put(m, 88, 33), Put(m, 92, 16), Put(m, 96, 9);
             // One wait takes 40 bytes: tile, pattern count and eight pattern words. Nine of them
             // from 100 end at 100 + 9 * 40 = 460, exactly the message size.
             for (size_t a = 0; a < 9; ++a)
                 Put(m, 100 + 40 * a, int32_t(a)), Put(m, 104 + 40 * a, 8),
                     PutRange(m, 108 + 40 * a, 8, 20, 33);
         },
         {{32, 88}},
         true},
        {"claim: win",
         35009,
         460,
         [](Bytes& m) { Put(m, 16, 4), Put(m, 20, -1); },
         {{32, 88}},
         true},
        {"discard request",
         35007,
         184,
         [](Bytes& m) { Put(m, 16, 16), Put(m, 20, 33); },
         {{24, 184}},
         true},
        {"heavenly answer", 35010, 20, [](Bytes& m) { Put(m, 16, 1); }, {}, true},
        {"draw done", 35015, 20, [](Bytes& m) { Put(m, 16, 2); }, {}, true},
        {"hand-over", 35020, 20, nullptr, {}, true},
        {"continue", 35013, 16, nullptr, {}, true},
    };
}

// Decodes and encodes again in the case's direction. A refused message gives an empty result with
// the reason in why, so callers test for refusal with empty().
Bytes RoundTrip(const Case& c, const Bytes& m, std::string* why) {
    if (c.fromGame) {
        auto r = DecodeGameMessage(m, why);
        return r ? EncodeGameMessage(*r) : Bytes{};
    }
    auto r = DecodeServerMessage(m, why);
    return r ? EncodeServerMessage(*r) : Bytes{};
}

TEST(MahjongMessages, EveryFieldDecodesAndEncodesByteForByte) {
    for (const Case& c : AllMessages()) {
        SCOPED_TRACE(c.name);
        const Bytes m = Distinct(c.id, c.size, c.valid);
        std::string why;
        const Bytes back = RoundTrip(c, m, &why);
        // A refused decode also fails here, with size 0 and its reason printed. Stopping is
        // necessary because the loop below indexes back up to the full size.
        ASSERT_EQ(back.size(), c.size) << why;
        for (size_t i = 0; i < c.size; ++i) {
            bool gap = false;
            for (auto [from, to] : c.gaps) gap |= i >= from && i < to;
            // The input has no zero in its gaps, so a zero in the output proves that the encoder
            // doesn't carry gap bytes over.
            EXPECT_EQ(back[i], gap ? 0 : m[i]) << "byte " << i;
        }
        // A longer message is read the same; one byte short is dropped.
        Bytes longer = m;
        // The size word at offset 4 still holds the old length. The extra byte must vanish on
        // encoding.
        longer.push_back(7);
        EXPECT_EQ(RoundTrip(c, longer, &why), back);
        // The talk message has no fixed length: its text runs to the end, so losing the last byte
        // still leaves a valid message.
        if (c.id != kServerTalk) {
            const Bytes shorter(m.begin(), m.end() - 1);
            EXPECT_TRUE(RoundTrip(c, shorter, &why).empty());
            EXPECT_NE(why.find("short"), std::string::npos) << why;
        }
    }
}

TEST(MahjongMessages, ValuesOutsideTheTablesAreDropped) {
    struct Bad {
        std::string name;
        int32_t id;
        size_t size;
        std::function<void(Bytes&)> set;
    };
    // Captures by value, because the returned function is stored in the table and runs after these
    // arguments are gone.
    auto discard = [](int32_t seat, int32_t slot, int32_t tile) {
        return [=](Bytes& m) { Put(m, 16, seat), Put(m, 20, slot), Put(m, 24, tile); };
    };
    // Where a check depends on another field, the case sets both. Six melds come with 17 tiles,
    // the largest count, so a short hand can't be the reason for refusal. Code 34 is refused as a
    // discard although the same code is accepted among drawn tiles.
    const std::vector<Bad> cases = {
        {"seat 4", 35008, 28, discard(4, 0, 0)},
        {"seat -1", 35014, 28, discard(-1, 0, 0)},
        {"slot 17", 35008, 28, discard(0, 17, 0)},
        {"code 42", 35008, 28, discard(0, 0, 42)},
        {"flower as a discard", 35008, 28, discard(0, 0, 34)},
        {"ten drawn tiles", 35012, 72, [](Bytes& m) { Put(m, 32, 10); }},
        {"drawn code 42", 35012, 72, [](Bytes& m) { Put(m, 32, 1), Put(m, 36, 42); }},
        {"nine flowers", 35004, 192, [](Bytes& m) { Put(m, 16, 9); }},
        {"a tile among the flowers", 35004, 192, [](Bytes& m) { Put(m, 20, 1), Put(m, 64, 3); }},
        {"six melds", 35026, 644, [](Bytes& m) { Put(m, 176, 6), Put(m, 352, 17); }},
        {"eighteen tiles", 35026, 644, [](Bytes& m) { Put(m, 352, 18); }},
        {"21 discards", 35027, 432, [](Bytes& m) { Put(m, 428, 21); }},
        {"winds 0 1 1 3", 35003, 264,
         [](Bytes& m) {
             ValidSetup(m), PutWords(m, 28, {0, 1, 1, 3});
         }},
        {"break point 36", 35019, 220, [](Bytes& m) { ValidSetup(m), Put(m, 48, 36); }},
        {"listed seat 4", 35013, 548, [](Bytes& m) { Put(m, 524, 1), Put(m, 528, 4); }},
        {"robbed meld 5", 35013, 548, [](Bytes& m) { Put(m, 348, 2), Put(m, 544, 5); }},
        {"claim kind 6", 35009, 460, [](Bytes& m) { Put(m, 16, 6); }},
        {"ten waits", 35006, 460, [](Bytes& m) { Put(m, 16, 3), Put(m, 96, 10); }},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeros, with valid winds, dice and seat draw, are accepted.
        Bytes m(c.size);
        Put(m, 0, c.id);
        Put(m, 4, int32_t(c.size));
        // All zeros would fail here, since the winds must be four different values, so these two
        // ids start from a valid setup.
        if (c.id == 35003 || c.id == 35019) ValidSetup(m);
        if (c.id == 35003) {
            PutWords(m, 208, {0, 1, 2, 3});
            PutWords(m, 224, {1, 1, 1});
            PutWords(m, 236, {0, 1, 2, 3});
            PutWords(m, 252, {1, 1, 1});
        }
        if (c.id == 35019) PutWords(m, 208, {1, 1, 1});
        // The 460-byte claims are the game's messages in this table. A server message of that size
        // would go to the wrong decoder.
        const bool fromGame = c.size == 460;
        // Captures m by reference, so the second call sees the bytes that c.set has changed.
        auto accepted = [&](std::string* why) {
            return fromGame ? DecodeGameMessage(m, why).has_value()
                            : DecodeServerMessage(m, why).has_value();
        };
        std::string why;
        // The unchanged message must pass first. Otherwise the refusal below could come from some
        // other field and prove nothing about the named one.
        EXPECT_TRUE(accepted(&why)) << why;
        c.set(m);
        EXPECT_FALSE(accepted(&why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(MahjongMessages, ReadyClaimCarriesEachWaitAtItsPlace) {
    ReadyEntry e;
    e.discard = 12;
    e.waitCount = 2;
    e.waits[0] = {17, 1, {30}};
    e.waits[1] = {20, 2, {30, 9}};
    // The kind selects the id 35006, and the last argument, 5, lands at offset 92 after the
    // discard.
    const Bytes m = Encode(MakeReadyClaim(kOwnClaim, e, 5));
    ASSERT_EQ(m.size(), 460u);
    const bytes::Reader r(m);
    EXPECT_EQ(r.I32(0), 35006);
    EXPECT_EQ(r.I32(4), 460);
    EXPECT_EQ(r.I32(16), 3);
    EXPECT_EQ(r.I32(88), 12);
    EXPECT_EQ(r.I32(92), 5);
    EXPECT_EQ(r.I32(96), 2);
    EXPECT_EQ((std::vector<int32_t>{r.I32(100), r.I32(104), r.I32(108), r.I32(112)}),
              (std::vector<int32_t>{17, 1, 30, 0}));
    // The second wait starts one 40-byte stride later, at 140. Its unused pattern words stay zero.
    EXPECT_EQ((std::vector<int32_t>{r.I32(140), r.I32(144), r.I32(148), r.I32(152), r.I32(156)}),
              (std::vector<int32_t>{20, 2, 30, 9, 0}));
    // Two waits end at 100 + 2 * 40 = 180. The seven unused places must be zero and not leftover
    // memory.
    for (size_t off = 180; off < 460; ++off) EXPECT_EQ(m[off], 0) << off;
    for (size_t off = 20; off < 88; ++off) EXPECT_EQ(m[off], 0) << off;
}

TEST(MahjongMessages, NamesAndTalkStayInsideTheirFields) {
    // A name of 24 bytes without a terminator stops at its field.
    Bytes seat(56);
    Put(seat, 0, 35001);
    // Fills the whole name field, 20 to 43, and the money word follows directly. 12345 is 0x3039,
    // so it has non-zero bytes that a name read past its end would pick up.
    for (size_t i = 20; i < 44; ++i) seat[i] = 'A';
    Put(seat, 44, 12345);
    auto s = Decode<SeatInfo>(seat);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, std::string(24, 'A'));
    EXPECT_EQ(s->money, 12345);
    // The talk text runs to the end of the message only.
    Bytes talk = EncodeServerTalk({{kServerTalk}, "\xa7\x41\xa6\x6e"});
    talk.pop_back();  // no terminator
    auto t = DecodeServerTalk(talk);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "\xa7\x41\xa6\x6e");
    // One byte less than the 16-byte header is refused, even for a message without a fixed length.
    EXPECT_FALSE(DecodeServerTalk(Bytes(15)));
}

TEST(MahjongMessages, DelayedReplyCarriesItsId) {
    DelayedReply r;
    // The id belongs to the value here and not to the type, so it must survive the round trip. The
    // header and two words make 24 bytes.
    r.h.id = 41000;
    r.a = 5, r.b = -6;
    const Bytes m = Encode(r);
    EXPECT_EQ(m.size(), 24u);
    auto back = Decode<DelayedReply>(m);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->h.id, 41000);
    EXPECT_EQ(back->b, -6);
}

}  // namespace
