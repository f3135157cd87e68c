/*
 * Checks conversion between UTF-8, QString and Big5 bytes, cutting Big5 text to a byte limit, and
 * reading and writing fixed-width fields. Most tests share one constant of four two-byte
 * characters, so an odd limit falls inside a character. Malformed input is expected to give
 * replacement characters, not a failure. Larger tests loop over case tables and print a value that
 * identifies the failing case.
 */
#include "text/Big5.h"

#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <random>

namespace {

// "錯誤訊息" in code page 950.
const std::string kErrorMessage = "\xBF\xF9\xBB\x7E\xB0\x54\xAE\xA7";

// Joined by appending: g++ 12 at -O3 takes the front insert of a chained
// rvalue "+" for an overlapping copy (-Wrestrict) and -Werror stops the build.
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s.append(p);
    return s;
}

TEST(Big5, RoundTripOfTheErrorCaption) {
    EXPECT_EQ(text::Utf8ToBig5("錯誤訊息"), kErrorMessage);
    EXPECT_EQ(text::Big5ToUtf8(kErrorMessage), "錯誤訊息");
    EXPECT_EQ(text::B5("錯誤訊息"), kErrorMessage);
    // Repeated calls with the same text must return a reference to the same stored string, not a
    // fresh conversion.
    EXPECT_EQ(&text::B5("錯誤訊息"), &text::B5("錯誤訊息"));
    EXPECT_EQ(text::ToQString(kErrorMessage), QString::fromUtf8("錯誤訊息"));
    EXPECT_EQ(text::FromQString(QString::fromUtf8("錯誤訊息")), kErrorMessage);
    EXPECT_EQ(text::Big5ToUtf8("OK 123"), "OK 123");
    EXPECT_EQ(text::Big5ToUtf8(""), "");
}

TEST(Big5, BadInputBecomesReplacement) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // A bad lead byte costs only itself: BF 0A 42 gives the replacement, then the newline and B
    // survive. Literals are split because a hex escape would take a following A or B as another
    // digit.
    const Case cases[] = {
        {"lead byte cut at the end", "A\xBF", "A" + fffd},
        {"lead byte before ASCII control",
         std::string("\xBF\x0A"
                     "B",
                     3),
         fffd + "\nB"},
        {"lone 0xFF",
         "\xFF"
         "A",
         fffd + "A"},
        {"good text after bad", Cat({"\xFF", kErrorMessage}), Cat({fffd, "錯誤訊息"})},
    };
    for (const Case& c : cases) EXPECT_EQ(text::Big5ToUtf8(c.in), c.out) << c.name;
}

TEST(Big5, UnmappableUtf8BecomesQuestionMark) {
    EXPECT_EQ(text::Utf8ToBig5("a😀b"), "a?b");  // no emoji in Big5
    EXPECT_EQ(text::Utf8ToBig5("a\xC3"
                               "b"),
              "a?b");                              // broken UTF-8
    EXPECT_EQ(text::Utf8ToBig5("\xE9\x8C"), "?");  // cut sequence
}

TEST(Big5, AnyBytesConvertWithoutCrashing) {
    // The fixed seed repeats the same 200 inputs of 0 to 63 bytes, so a failure can be reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::string s(rng() % 64, '\0');
        for (char& c : s) c = static_cast<char>(rng());
        std::string u = text::Big5ToUtf8(s);
        // fromUtf8 replaces malformed sequences, so the bytes come back unchanged only if u was
        // valid.
        EXPECT_TRUE(QString::fromUtf8(u.data(), u.size()).toUtf8() ==
                    QByteArray(u.data(), u.size()))
            << "output is not valid UTF-8";
        text::Utf8ToBig5(s);
    }
}

TEST(Big5, CutNeverSplitsADoubleByteCharacter) {
    struct Case {
        std::string in;
        size_t max;
        std::string out;
    };
    // With limit 7 the fourth character would need byte 8, so 6 bytes remain.
    const Case cases[] = {
        {kErrorMessage, 8, kErrorMessage},
        {kErrorMessage, 7, kErrorMessage.substr(0, 6)},
        {kErrorMessage, 1, ""},
        {Cat({"A", kErrorMessage}), 2, "A"},
        {Cat({"A", kErrorMessage}), 3, Cat({"A", kErrorMessage.substr(0, 2)})},
        // 0x7E is a trail byte here, not '~'.
        {"\xBB\x7E"
         "x",
         2, "\xBB\x7E"},
        {"abc", 0, ""},
        {"ab\xBF", 3, "ab\xBF"},  // a cut lead byte at the end counts as one
    };
    for (const Case& c : cases) EXPECT_EQ(text::CutBig5(c.in, c.max), c.out) << c.max;
}

TEST(FixedFields, ReadStopsAtZeroOrWidthOrBuffer) {
    const std::array<uint8_t, 8> buf = {'a', 'b', 0, 'x', 'c', 'd', 'e', 'f'};
    EXPECT_EQ(text::ReadFixed(buf.data(), 8), "ab");
    EXPECT_EQ(text::ReadFixed(buf.data() + 4, 3), "cde");
    EXPECT_EQ(text::ReadFixed(buf, 4, 20), "cdef");  // field runs past the end
    EXPECT_EQ(text::ReadFixed(buf, 8, 4), "");
    EXPECT_EQ(text::ReadFixed(buf, 100, 4), "");
    EXPECT_EQ(text::ReadFixed(buf, 3, 1), "x");
}

TEST(FixedFields, WriteZeroPadsAndCutsOnCharacters) {
    struct Case {
        std::string in;
        bool terminated;
        std::string field;  // all 6 bytes
    };
    // A terminated field keeps its last byte zero, leaving 5 for text: "a" plus two characters
    // fills them, while "ab" plus one takes 4 and the next would need 6, so two zeros follow.
    const Case cases[] = {
        {"ab", true, std::string("ab\0\0\0\0", 6)},
        {"abcdefgh", true, std::string("abcde\0", 6)},
        {"abcdefgh", false, "abcdef"},
        {Cat({"a", kErrorMessage}), true, Cat({"a", kErrorMessage.substr(0, 4), std::string(1, '\0')})},
        {Cat({"ab", kErrorMessage}), true, Cat({"ab", kErrorMessage.substr(0, 2), std::string(2, '\0')})},
        {std::string("a\0b", 3), true, std::string("a\0\0\0\0\0", 6)},
    };
    for (const Case& c : cases) {
        std::array<uint8_t, 8> buf;
        // The nonzero filler proves that padding is really written, and byte 6 reveals an overrun.
        buf.fill(0xCC);
        text::WriteFixed(buf.data(), 6, c.in, c.terminated);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buf.data()), 6), c.field) << c.in;
        EXPECT_EQ(buf[6], 0xCC) << "wrote past the field";
    }
}

}  // namespace
