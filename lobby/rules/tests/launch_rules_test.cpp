// The launcher's program names, game host names and install question.
#include <gtest/gtest.h>

#include "LaunchRules.h"

namespace {

// The game number is padded with zeros to three digits.
TEST(LaunchRules, ProgramNames) {
    struct Case {
        int game;
        const char* name;
    } const cases[] = {
        {3, "Game003.exe"}, {23, "Game023.exe"}, {0, "Game000.exe"}, {30, "Game030.exe"}};
    for (const Case& c : cases) EXPECT_EQ(GameProgramName(c.game), c.name) << c.game;
}

TEST(LaunchRules, GameHostNames) {
    // Colons pass in "::1" and "fe80::1", while "h:1" below is refused, so a port can't be added
    // to the name.
    for (const char* good :
         {"gs1.example", "10.0.0.7", "localhost", "a-b.c-d", "::1", "fe80::1", "X9"})
        EXPECT_TRUE(IsValidGameHost(good)) << good;
    for (const char* bad : {"", "gs 1", "gs\t1", "gs1\n", "-gs1", "gs-.x", "a..b", ".a", "a.",
                            "a;b", "a$(b)", "h:1", "\xa4\xa4.tw", "123456789012345678901"})
        EXPECT_FALSE(IsValidGameHost(bad)) << bad;
}

TEST(LaunchRules, InstallQuestionLines) {
    struct Case {
        const char* text;
        const char* question;
    };
    // In these texts \\n is a backslash and an n, two characters that become one line break. Outer
    // white space is trimmed before that: "ends\\n" keeps its final break. Other backslashes stay.
    const Case cases[] = {
        {"first\\nsecond", "first\nsecond"},
        {"  one\\ntwo\\nthree \r\n", "one\ntwo\nthree"},
        {"ends\\n", "ends\n"},
        {"\\n\\nx", "\n\nx"},
        {"plain", "plain"},
        {"", ""},
        {"a\\b\\nc", "a\\b\nc"},
    };
    for (const Case& c : cases) EXPECT_EQ(InstallQuestion(c.text), c.question) << c.text;
}

}  // namespace
