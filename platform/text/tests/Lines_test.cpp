/*
 * Checks how ReadLines splits real files into lines, and that an empty file gives an empty list
 * while a missing file or a folder gives no list at all.
 */
#include "text/Lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

struct TempFile {
    // The process id keeps parallel runs apart, but two objects alive in one process would share
    // the path.
    fs::path path = fs::temp_directory_path() / ("lines_test_" + std::to_string(::getpid()));
    // The temporary stream closes at the end of this statement, so the bytes are on file before a
    // test reads them.
    explicit TempFile(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    ~TempFile() { fs::remove(path); }
};

TEST(ReadLines, LineEnds) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    } const cases[] = {
        {"empty", "", {}},
        {"LF", "a\nbc\n", {"a", "bc"}},
        {"CR LF", "a\r\nbc\r\n", {"a", "bc"}},
        {"mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}},
        {"no final line end", "a\r\nb", {"a", "b"}},
        {"no final line end after CR", "a\nb\r", {"a", "b"}},
        {"empty lines", "\r\n\n\r\nx", {"", "", "", "x"}},
        {"a CR inside a line stays", "a\rb\r\n", {"a\rb"}},
        {"only the last CR goes", "a\r\r\n", {"a\r"}},
        {"Big5 bytes pass", "\xBF\xF9\xBB\x7E\r\n\xB0\x54", {"\xBF\xF9\xBB\x7E", "\xB0\x54"}},
        {"NUL bytes pass", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        TempFile f(c.bytes);
        const auto lines = text::ReadLines(f.path);
        // ASSERT leaves the test here, because the next line dereferences the optional.
        ASSERT_TRUE(lines) << c.name;
        EXPECT_EQ(*lines, c.lines) << c.name;
    }
}

TEST(ReadLines, MissingFileOrFolderIsNoFile) {
    const fs::path missing = fs::temp_directory_path() / "lines_test_missing" / "none.txt";
    EXPECT_FALSE(text::ReadLines(missing));
    EXPECT_FALSE(text::ReadLines(fs::temp_directory_path()));
}

}  // namespace
