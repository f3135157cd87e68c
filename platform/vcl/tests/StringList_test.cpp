/*
 * Checks a list of text lines: how file bytes are split, how missing files and bad indexes are
 * answered, and how edits, name=value lookups and saving work. Files live in a temporary folder,
 * and lines are compared byte for byte.
 */
#include "vcl/StringList.h"

#include <gtest/gtest.h>

#include "TempDir.h"

namespace {

TEST(StringList, LoadSplitsLines) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A newline ends a line rather than separating two, so "a\nb\n" gives two lines and "\n" gives
    // one empty line. The NUL case passes its lengths, as the literal would otherwise stop after
    // "a".
    const Case cases[] = {
        {"empty file", "", {}},
        {"CR LF", "10.0.0.1\r\nuser\r\npass\r\n", {"10.0.0.1", "user", "pass"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"last line without LF", "a\r\nb", {"a", "b"}},
        {"blank lines kept", "a\n\n\nb\n", {"a", "", "", "b"}},
        {"only a newline", "\n", {""}},
        {"Big5 kept", "\xBF\xF9\xBB\x7E\r\n", {"\xBF\xF9\xBB\x7E"}},
        {"NUL inside", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        TStringList list;
        ASSERT_TRUE(list.LoadFromFile(dir.Write("f.txt", c.bytes))) << c.name;
        EXPECT_EQ(list.Lines(), c.lines) << c.name;
        EXPECT_EQ(list.Count(), static_cast<int>(c.lines.size())) << c.name;
    }
}

TEST(StringList, MissingFileIsEmptyAndIndexIsChecked) {
    TempDir dir;
    TStringList list;
    // A failed load must also clear what the list held before.
    list.Add("stale");
    EXPECT_FALSE(list.LoadFromFile(dir.path / "NoUpdata.txt"));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.LoadFromFile(dir.path)) << "a folder is not a file";
    EXPECT_THROW(list[0], std::out_of_range);
    list.Add("x");
    EXPECT_THROW(list.Strings(-1), std::out_of_range);
    EXPECT_THROW(list.Delete(1), std::out_of_range);
    EXPECT_EQ(list[0], "x");
}

TEST(StringList, EditsSearchesAndSaves) {
    TempDir dir;
    TStringList list;
    list.SetText("AP=10.1.1.1\r\nName=Tamsel\n");
    EXPECT_EQ(list.Values("ap"), "10.1.1.1");
    EXPECT_EQ(list.Values("none"), "");
    EXPECT_EQ(list.Names(1), "Name");
    EXPECT_EQ(list.IndexOf("name=TAMSEL"), 1);
    EXPECT_EQ(list.IndexOf("missing"), -1);
    // A new name is appended, so the list goes from AP, Name to AP, Name, Port; then AP goes and
    // "first" is put in front.
    list.SetValue("Port", "4600");
    list.SetValue("AP", "");  // removes the line
    list.Insert(0, "first");
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"first", "Name=Tamsel", "Port=4600"}));
    ASSERT_TRUE(list.SaveToFile(dir.path / "out.txt"));
    EXPECT_EQ(dir.Read("out.txt"), "first\r\nName=Tamsel\r\nPort=4600\r\n");
    TStringList back;
    ASSERT_TRUE(back.LoadFromFile(dir.path / "out.txt"));
    EXPECT_EQ(back.Lines(), list.Lines());
    EXPECT_FALSE(list.SaveToFile(dir.path / "no" / "such" / "file"));
}

}  // namespace
