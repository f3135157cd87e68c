/*
 * Checks the byte reader and writer on small literal buffers: little-endian values, the exact end
 * of the span, and text fields. Reads outside the span must give zero, or the text that is there,
 * and mark the reader failed; a refused write must leave the record unchanged. The failure mark
 * stays set, so checks of ok() come before the first bad access or use a new reader.
 */
#include "bytes/Bytes.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(BytesReader, ReadsLittleEndianFieldsAtTheirOffsets) {
    const std::array<uint8_t, 12> data{0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF,
                                       0x34, 0x12, 0x80, 0x7F};
    bytes::Reader r(data);
    EXPECT_EQ(r.U32(0), 0x12345678u);
    EXPECT_EQ(r.I32(4), -1);
    EXPECT_EQ(r.U16(8), 0x1234);
    EXPECT_EQ(r.I8(10), -128);
    EXPECT_EQ(r.U8(11), 0x7F);
    EXPECT_EQ(r.U64(0), 0xFFFFFFFF12345678ull);
    EXPECT_TRUE(r.ok());
}

TEST(BytesReader, ReadsPastTheEndGiveZeroAndFail) {
    const std::array<uint8_t, 6> data{1, 2, 3, 4, 5, 6};
    struct Case {
        const char* name;
        uint64_t (*read)(const bytes::Reader&);
    };
    const Case cases[] = {
        {"word across the end", [](const bytes::Reader& r) -> uint64_t { return r.U32(3); }},
        {"word at the end", [](const bytes::Reader& r) -> uint64_t { return r.U32(6); }},
        {"byte past the end", [](const bytes::Reader& r) -> uint64_t { return r.U8(6); }},
        {"half across the end", [](const bytes::Reader& r) -> uint64_t { return r.U16(5); }},
        {"huge offset", [](const bytes::Reader& r) -> uint64_t { return r.U32(SIZE_MAX - 1); }},
        {"long across the end", [](const bytes::Reader& r) -> uint64_t { return r.U64(0); }},
    };
    for (const auto& c : cases) {
        // A new reader for each case, since one failure would mark all later ones.
        bytes::Reader r(data);
        EXPECT_EQ(c.read(r), 0u) << c.name;
        EXPECT_FALSE(r.ok()) << c.name;
    }
    bytes::Reader r(data);
    // The last two bytes, 5 and 6, end exactly at the span's end, which is still inside.
    EXPECT_EQ(r.U16(4), 0x0605);
    EXPECT_TRUE(r.ok());
}

TEST(BytesReader, TextStopsAtZeroWidthOrEnd) {
    // The explicit length keeps the zero inside the text and drops the literal's own terminator.
    const std::string raw("AB\0CD" "EFGH", 9);
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
    bytes::Reader r(data);
    EXPECT_EQ(r.Text(0, 5), "AB");
    EXPECT_EQ(r.Text(3, 4), "CDEF");  // full width, no zero
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.Text(7, 8), "GH");  // cut by the end
    EXPECT_FALSE(r.ok());
    bytes::Reader past(data);
    EXPECT_EQ(past.Text(20, 4), "");
    EXPECT_FALSE(past.ok());
}

TEST(BytesWriter, WritesAndRefusesOutside) {
    bytes::Record rec(10);
    auto w = rec.Write();
    w.I32(0, -2);
    w.U16(4, 0xBEEF);
    w.Text(6, 4, "xy");
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(rec.bytes(), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 'x', 'y', 0, 0}));
    // Bytes 8 to 11 of a 10-byte record: nothing is written, not even the two that would fit.
    w.U32(8, 7);  // across the end
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(rec.bytes()[8], 0);
    bytes::Record cut(4);
    auto cw = cut.Write();
    // Cutting text to the width is no failure, and no terminator is added.
    cw.Text(0, 4, "toolong");
    EXPECT_EQ(std::string(cut.bytes().begin(), cut.bytes().end()), "tool");
    bytes::Reader back(rec.bytes());
    EXPECT_EQ(back.I32(0), -2);
    EXPECT_EQ(back.Text(6, 4), "xy");
}

}  // namespace
