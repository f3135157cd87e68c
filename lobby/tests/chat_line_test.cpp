// The pure rules of chat and login: the public line and its cut, the web
// links of a line, and the login text check.
#include "Chat.h"
#include "ChatView.h"
#include "Login.h"
#include "wire/Messages.h"

#include "text/Big5.h"

#include <gtest/gtest.h>

namespace {

// The line is the name, a colon and the typed text without its outer blanks. No value means there
// is nothing to send, and a colon inside the text has no special meaning.
TEST(PublicChatLine, FormsTrimsAndRefusesBlankTexts) {
    struct Case {
        const char* typed;
        std::optional<std::string> line;
    } const cases[] = {
        {"", std::nullopt},
        {"   \t ", std::nullopt},
        {"hi", "ann:hi"},
        {"  hi there \t", "ann:hi there"},
        {"a:b", "ann:a:b"},
    };
    for (const auto& c : cases) EXPECT_EQ(PublicChatLine("ann", c.typed), c.line) << '"' << c.typed << '"';
}

TEST(PublicChatLine, IsCutToTheFieldOnACharacterBoundary) {
    const std::string big5 = text::B5("中");  // two bytes
    ASSERT_EQ(big5.size(), 2u);
    // "ann:" is 4 bytes; the field keeps 159 bytes of text and its zero.
    struct Case {
        std::string typed;
        size_t expectedSize;
    } const cases[] = {
        {std::string(155, 'x'), 159},                 // fits exactly
        {std::string(156, 'x'), 159},                 // one byte over
        {std::string(154, 'x') + big5, 158},          // the character would end at 160: left out
        {std::string(153, 'x') + big5, 159},          // ends at 159: kept
        {std::string(300, 'x'), 159},
    };
    for (const auto& c : cases) {
        const auto line = PublicChatLine("ann", c.typed);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->size(), c.expectedSize) << c.typed.size();
        EXPECT_LT(line->size(), kTalkTextWidth);
        // Cutting at the full length changes nothing unless the line ends in half a two-byte
        // character, so equality shows that the end is whole.
        EXPECT_EQ(text::CutBig5(*line, line->size()), *line) << "a character is split";
        // What goes out is what the player sees.
        EXPECT_EQ(ReadPublicChat(BuildPublicChat(*line)), *line);
    }
}

// The scheme is matched in either case while the address keeps its typed spelling, and a closing
// angle bracket is not taken into the link.
TEST(WebLinks, FindsOnlyHttpAndHttpsAddresses) {
    struct Case {
        const char* line;
        std::vector<QString> links;
    } const cases[] = {
        {"no link here", {}},
        {"see http://a.example/x and https://b.example/?q=1 too",
         {"http://a.example/x", "https://b.example/?q=1"}},
        {"HTTPS://Upper.example", {"HTTPS://Upper.example"}},
        {"file:///etc/passwd mailto:x@y ftp://z", {}},
        {"<http://c.example>", {"http://c.example"}},
    };
    for (const auto& c : cases) {
        // The spans count QString units and not bytes, so the line is converted before it is
        // searched and cut.
        const QString line = QString::fromUtf8(c.line);
        std::vector<QString> found;
        for (const auto& s : FindWebLinks(line)) found.push_back(line.mid(s.start, s.length));
        EXPECT_EQ(found, c.links) << c.line;
    }
}

TEST(WebLinks, OpensOnlyWebAddressesWithAHost) {
    struct Case {
        const char* url;
        bool open;
    } const cases[] = {
        {"http://a.example/", true},     {"https://a.example/x?y", true}, {"HTTP://A.EXAMPLE", true},
        {"file:///etc/passwd", false},   {"javascript:alert(1)", false},  {"mailto:x@y.example", false},
        {"http://", false},              {"relative/path", false},        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOpenableLink(QUrl(QString::fromUtf8(c.url))), c.open) << c.url;
}

TEST(LoginText, AcceptsFourToTwentyDigitsAndLatinLetters) {
    // The Big5 text is 6 bytes long, so it fails for its characters and not its length. The
    // literal with \x80 is split because c and d are hex digits and would join the escape.
    struct Case {
        std::string text;
        bool valid;
    } const cases[] = {
        {"abc", false},
        {"abcd", true},
        {"Ab12Cd34", true},
        {std::string(20, 'z'), true},
        {std::string(21, 'z'), false},
        {"ab cd", false},
        {"abc_d", false},
        {"abcd!", false},
        {text::B5("帳號ab"), false},
        {"ab\x80" "cd", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(TForm3::IsValidLoginText(c.text), c.valid) << c.text;
}

}  // namespace
