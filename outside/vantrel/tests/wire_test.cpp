/*
 * Feeds byte streams to a Reader in chunks of various sizes and checks which messages come out,
 * then checks that fixed-width text fields stay within their bounds. A message starts with its id
 * word, followed at offset 4 by a length word that counts the header too.
 */
#include "vantrel/Wire.h"

#include <gtest/gtest.h>

using namespace vantrel::wire;

namespace {

std::vector<uint8_t> Msg(int32_t id, size_t size) {
    auto m = Make(id, size);
    // The header written by Make is left alone. Body bytes count up and wrap after 255.
    for (size_t i = kHeaderSize; i < m.size(); ++i) m[i] = uint8_t(i);
    return m;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST(Wire, ReaderFramesByLengthWord) {
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        size_t chunk;  // bytes fed at a time
        std::vector<int32_t> ids;
        size_t dropped;
        bool broken;
        size_t pending;
    };
    auto big = Msg(7, kMaxMessage + 1);
    // The length word still says 40 but only 30 bytes arrive, so they stay pending.
    auto cut = Msg(5, 40);
    cut.resize(30);
    auto bad = Make(9, 16);
    PutI32(bad.data() + 4, 12);  // shorter than its header
    const Case cases[] = {
        {"two in one chunk", Join({Msg(1, 20), Msg(2, 16)}), 1000, {1, 2}, 0, false, 0},
        {"one byte at a time", Join({Msg(1, 20), Msg(2, 33)}), 1, {1, 2}, 0, false, 0},
        {"largest that fits", Msg(3, kMaxMessage), 100, {3}, 0, false, 0},
        {"too long is skipped whole", Join({big, Msg(4, 16)}), 777, {4}, 1, false, 0},
        {"cut off is never delivered", Join({Msg(1, 16), cut}), 1000, {1}, 0, false, 30},
        {"shorter than a header breaks the stream", Join({bad, Msg(1, 16)}), 1000, {}, 0, true, 0},
    };
    for (const auto& c : cases) {
        Reader r;
        std::vector<int32_t> ids;
        // The last chunk may be shorter than the rest.
        for (size_t i = 0; i < c.stream.size(); i += c.chunk) {
            size_t n = std::min(c.chunk, c.stream.size() - i);
            r.Feed({c.stream.data() + i, n}, [&](std::span<const uint8_t> m) {
                // Each delivered message must be exactly as long as its own length word says.
                EXPECT_EQ(size_t(Word(m, 4)), m.size()) << c.name;
                ids.push_back(Word(m, 0));
            });
        }
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(r.Dropped(), c.dropped) << c.name;
        EXPECT_EQ(r.Broken(), c.broken) << c.name;
        EXPECT_EQ(r.Pending(), c.pending) << c.name;
    }
}

TEST(Wire, FieldsStayInsideTheirWidth) {
    std::vector<uint8_t> m(30, 0xEE);
    // Six bytes hold five characters and the zero.
    PutField(m, 4, 6, "abcdefgh");
    EXPECT_EQ(Field(m, 4, 6), "abcde");  // a terminating zero is kept
    // A double-byte character that does not fit is left out whole.
    PutField(m, 4, 6, "abcd\xA4\xA4");
    EXPECT_EQ(Field(m, 4, 6), "abcd");
    // Offset 10 is the first byte after the field, 4 + 6.
    EXPECT_EQ(m[10], 0xEE);
    EXPECT_EQ(Field(m, 28, 20), std::string("\xEE\xEE"));  // never past the end
    // Only two of the four bytes a word needs are left, which reads as 0.
    EXPECT_EQ(Word(m, 28), 0);
}
