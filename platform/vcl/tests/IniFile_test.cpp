/*
 * Checks reading and writing of INI files: lookup rules, number parsing, layout kept on rewriting,
 * file permissions, clamping, rejected names and random input. The tests work on files in a
 * temporary folder and compare either values read back or the exact bytes on disk.
 */
#include "vcl/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <random>

#include "TempDir.h"

namespace {

// "錯誤訊息" in Big5: its second byte pair has the trail byte 0x7E, and 0x54
// ('T') is a trail byte too, so letters inside Big5 must not be case-folded.
const std::string kBig5 = "\xBF\xF9\xBB\x7E\xB0\x54\xAE\xA7";

// One fixture for reading and writing. The blank line between the sections, the spaces around the
// first '=' and the quoted title are each relied on by a test, so edits here must be matched in
// the expectations.
const std::string kFile =
    "; settings\r\n"
    "[Application]\r\n"
    "ArcadeMode = 1\r\n"
    "Title=\"  quoted  \"\r\n"
    "Name=" +
    kBig5 +
    "\r\n"
    "Empty=\r\n"
    "\r\n"
    "[Numbers]\r\n"
    "Dec=42\r\n"
    "Neg=-17\r\n"
    "Hex=0x1F\r\n"
    "HexUpper=0XfF\r\n"
    "Lead=12abc\r\n"
    "Junk=abc\r\n"
    "Big=99999999999\r\n"
    "Space=  7  \r\n"
    "[Sect" +
    kBig5 +
    "]\r\n"
    "k=v\r\n";

TEST(IniFile, ReadsWithWindowsSemantics) {
    TempDir dir;
    TIniFile ini(dir.Write("a.dat", kFile));
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    };
    const Case strings[] = {
        {"Application", "ArcadeMode", "1"},
        {"APPLICATION", "arcademode", "1"},  // case-insensitive both
        {"Application", "Title", "  quoted  "},
        {"Application", "Name", kBig5},
        {"Application", "Empty", ""},  // present but empty: not the default
        {"Application", "Missing", "def"},
        {"Nowhere", "ArcadeMode", "def"},
        {"Numbers", "Dec", "42"},
    };
    // "def" is the default in every case, so an expected "def" means not found, while "" means the
    // key is there with an empty value.
    for (const Case& c : strings)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.expected) << c.section << "." << c.key;
    EXPECT_EQ(ini.ReadString("Sect" + kBig5, "K", "def"), "v");
    // Big5 bytes compare exactly: 0x54 'T' lowered to 't' is another character.
    std::string other = kBig5;
    other[5] = 't';
    EXPECT_EQ(ini.ReadString("Sect" + other, "k", "def"), "def");

    struct IntCase {
        const char* key;
        int expected;
    };
    // The default is -5, which no entry holds. "12abc" parses up to the first bad character and
    // gives 12, while "abc" and a number too big for int fall back to -5.
    const IntCase ints[] = {
        {"Dec", 42},  {"Neg", -17}, {"Hex", 31},  {"HexUpper", 255}, {"Lead", 12},
        {"Junk", -5}, {"Big", -5},  {"Space", 7}, {"Missing", -5},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(ini.ReadInteger("numbers", c.key, -5), c.expected) << c.key;
    EXPECT_TRUE(ini.ReadBool("Application", "ArcadeMode", false));
    EXPECT_FALSE(ini.ReadBool("Numbers", "Junk", false));
    // Read with both defaults: the same unparsable value gives back whichever was passed.
    EXPECT_TRUE(ini.ReadBool("Numbers", "Junk", true));

    EXPECT_TRUE(ini.SectionExists("numbers"));
    EXPECT_FALSE(ini.SectionExists("num"));
    EXPECT_TRUE(ini.ValueExists("Application", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("Application", "Nope"));
    EXPECT_EQ(ini.ReadSections(),
              (std::vector<std::string>{"Application", "Numbers", "Sect" + kBig5}));
    EXPECT_EQ(ini.ReadSection("Application"),
              (std::vector<std::string>{"ArcadeMode", "Title", "Name", "Empty"}));
    EXPECT_EQ(ini.ReadSectionValues("Sect" + kBig5), (std::vector<std::string>{"k=v"}));
}

TEST(IniFile, WritesKeepTheRestOfTheFile) {
    TempDir dir;
    TIniFile ini(dir.Write("a.cfg", kFile));
    ASSERT_TRUE(ini.WriteString("application", "ARCADEMODE", "0"));  // existing key, other case
    ASSERT_TRUE(ini.WriteInteger("Application", "NewKey", 5));       // new key in a section
    ASSERT_TRUE(ini.WriteString("Added", "Who", kBig5));             // new section
    ASSERT_TRUE(ini.DeleteKey("Numbers", "Junk"));
    std::string expected = kFile;
    // Builds the expected file by editing the original. The existing key keeps its spelling
    // although it was written as ARCADEMODE, but loses the spaces around '='. The new key goes
    // after the section's last entry, before the blank line, and the new section goes to the end.
    expected.replace(expected.find("ArcadeMode = 1"), 14, "ArcadeMode=0");
    expected.replace(expected.find("Empty=\r\n") + 8, 0, "NewKey=5\r\n");
    expected.erase(expected.find("Junk=abc\r\n"), 10);
    expected += "[Added]\r\nWho=" + kBig5 + "\r\n";
    EXPECT_EQ(dir.Read("a.cfg"), expected);
    // A new object has to read the file again, so this checks what reached the disk.
    EXPECT_EQ(TIniFile(dir.path / "a.cfg").ReadInteger("Application", "ArcadeMode", 9), 0);

    // Erasing a section in the middle must leave the ones before and after it readable.
    ASSERT_TRUE(ini.EraseSection("NUMBERS"));
    EXPECT_FALSE(ini.SectionExists("Numbers"));
    EXPECT_EQ(ini.ReadString("Sect" + kBig5, "k", ""), "v");
    EXPECT_EQ(ini.ReadString("Application", "Title", ""), "  quoted  ");
}

TEST(IniFile, AWriteKeepsTheValueOfALastLineEndingInCR) {
    // The last line has a CR but no LF; the file's other line ends in LF only.
    for (const char* content :
         {"[A]\na=1\r", "[A]\r\na=1\r", "[A]\na=1 \r", "[A]\na=1\r\r", "[A]\na=1\r\r\n"}) {
        TempDir dir;
        TIniFile ini(dir.Write("a.ini", content));
        EXPECT_EQ(ini.ReadString("A", "a", "?"), "1") << content;
        ASSERT_TRUE(ini.WriteString("B", "b", "2"));
        // The added section must start on a line of its own and leave the old last line intact;
        // otherwise the value of "a" would change.
        EXPECT_EQ(TIniFile(dir.path / "a.ini").ReadString("A", "a", "?"), "1") << content;
    }
}

TEST(IniFile, CreatesAMissingFileAndSeesOtherWriters) {
    TempDir dir;
    TIniFile ini(dir.path / "new.cfg");
    // A missing file is no error for reading: the default comes back, and the first write creates
    // the file.
    EXPECT_EQ(ini.ReadInteger("Setup", "Sound", 100), 100);
    ASSERT_TRUE(ini.WriteBool("Setup", "Sound", true));
    EXPECT_EQ(dir.Read("new.cfg"), "[Setup]\r\nSound=1\r\n");
    // A file in LF style stays in LF style.
    TIniFile lf(dir.Write("lf.ini", "[A]\nx=1\n"));
    ASSERT_TRUE(lf.WriteString("A", "y", "2"));
    EXPECT_EQ(dir.Read("lf.ini"), "[A]\nx=1\ny=2\n");
    // Another object's write is seen by this one.
    TIniFile other(dir.path / "lf.ini");
    // lf was opened before this write, so it must notice the change instead of answering from what
    // it read earlier.
    ASSERT_TRUE(other.WriteString("A", "x", "changed"));
    EXPECT_EQ(lf.ReadString("A", "x", ""), "changed");
}

TEST(IniFile, ARewriteNeverShowsTheSettingsToOthers) {
    TempDir dir;
    // umask belongs to the whole process, so it is restored before the assertions, which could
    // leave the test early.
    const mode_t old = ::umask(0);  // the temporary file's mode is then what open asks for
    TIniFile fresh(dir.path / "new.cfg");
    const bool wroteNew = fresh.WriteString("Setup", "Password", "secret");
    ::chmod(dir.Write("kept.cfg", "[A]\r\nx=1\r\n").c_str(), 0640);
    TIniFile kept(dir.path / "kept.cfg");
    const bool wroteKept = kept.WriteString("A", "x", "2");
    // A temporary file left by a crash is replaced, not written through.
    dir.Write("stale.cfg", "[A]\r\n");
    // The name has to match the one the writer uses for its temporary file in this process,
    // otherwise the leftover would not be in its way.
    dir.Write("stale.cfg.tmp" + std::to_string(::getpid()), "left over");
    ::chmod((dir.path / ("stale.cfg.tmp" + std::to_string(::getpid()))).c_str(), 0666);
    ::chmod((dir.path / "stale.cfg").c_str(), 0600);
    const bool wroteStale = TIniFile(dir.path / "stale.cfg").WriteString("A", "k", "v");
    ::umask(old);

    const auto mode = [&](const char* name) {
        return std::filesystem::status(dir.path / name).permissions() & std::filesystem::perms::all;
    };
    using std::filesystem::perms;
    ASSERT_TRUE(wroteNew && wroteKept && wroteStale);
    // A new file is open to its owner alone, while an existing one keeps its mode through the
    // rewrite: 0640 stays 0640 and 0600 stays 0600, despite the leftover's 0666.
    EXPECT_EQ(mode("new.cfg"), perms::owner_read | perms::owner_write);
    EXPECT_EQ(mode("kept.cfg"), perms::owner_read | perms::owner_write | perms::group_read);
    EXPECT_EQ(mode("stale.cfg"), perms::owner_read | perms::owner_write);
    EXPECT_EQ(dir.Read("stale.cfg"), "[A]\r\nk=v\r\n");
    // Three entries for three settings files: no temporary file remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 3);
}

TEST(IniFile, ScreenValuesAreClampedToWhatAScreenHolds) {
    TempDir dir;
    TIniFile ini(dir.Write("s.dat",
                           "[S]\r\nMax=2147483647\r\nMin=-2147483648\r\nHexMin=-0x80000000\r\n"
                           "HexMax=0xFFFFFFFF\r\nPlain=-17\r\nEdge=16384\r\nPast=16385\r\n"));
    struct Case {
        const char* key;
        int def, expected;
    };
    // 16384 is the limit itself and 16385 is cut to it. 0xFFFFFFFF wraps to -1 as a 32-bit number,
    // which lies within the range. The default is clamped too, as the 1 << 30 case shows.
    const Case cases[] = {
        {"Max", 0, kScreenLimit},  {"Min", 0, -kScreenLimit}, {"HexMin", 0, -kScreenLimit},
        {"HexMax", 0, -1},         {"Plain", 0, -17},         {"Edge", 0, kScreenLimit},
        {"Past", 0, kScreenLimit}, {"Missing", -1, -1},       {"Missing", 1 << 30, kScreenLimit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadScreenInt(ini, "S", c.key, c.def), c.expected) << c.key;
    // The plain read still returns the full value, so the clamping belongs to ReadScreenInt.
    EXPECT_EQ(ini.ReadInteger("S", "HexMin", 0), INT_MIN);
    // This value does not fit in 32 bits; narrowing it before the comparison would give 0 instead
    // of the lower limit.
    EXPECT_EQ(ClampScreen(-(1LL << 40)), -kScreenLimit);
}

TEST(IniFile, RefusesWritesThatWouldBreakLines) {
    TempDir dir;
    TIniFile ini(dir.path / "w.cfg");
    struct Case {
        std::string section, key;
    };
    // Each name is empty or holds a character that would change how the line is parsed, such as
    // ']' in a section, '=' in a key, a leading '[' or a line break.
    const Case bad[] = {{"", "k"},     {"S", ""},         {"S]x", "k"}, {"S", "a=b"},
                        {"S\nT", "k"}, {"S", "k\r\n[T]"}, {"S", "[k"}};
    for (const Case& c : bad)
        EXPECT_FALSE(ini.WriteString(c.section, c.key, "v")) << c.section << "/" << c.key;
    ASSERT_TRUE(ini.WriteString("S", "k", "one\r\n[Injected]\r\nx=1"));
    EXPECT_FALSE(ini.SectionExists("Injected"));
    // In a value, the CR and the LF each become a space, so the text stays on one line and two
    // spaces stand where each line break was.
    EXPECT_EQ(ini.ReadString("S", "k", ""), "one  [Injected]  x=1");
    // Writing into a folder that does not exist fails and says so.
    TIniFile nowhere(dir.path / "no" / "such.cfg");
    EXPECT_FALSE(nowhere.WriteString("S", "k", "v"));
}

TEST(IniFile, AnyBytesReadWithoutCrashing) {
    TempDir dir;
    // The fixed seed gives the same 100 inputs on each run, so a failure can be repeated. Lengths
    // go from 0 to 199, and the alphabet is rich in characters that matter to the parser.
    std::mt19937 rng(3);
    const std::string alphabet = "[]=;\"' \t\r\nAaZz0x9\xBF\xF9\x7E\xFF";
    for (int round = 0; round < 100; ++round) {
        std::string s(rng() % 200, '\0');
        for (char& c : s) c = alphabet[rng() % alphabet.size()];
        TIniFile ini(dir.Write("r.ini", s));
        for (const std::string& sec : ini.ReadSections()) {
            for (const std::string& key : ini.ReadSection(sec)) {
                // A listed key must also be found by a lookup, so listing and searching have to
                // agree on odd names.
                EXPECT_TRUE(ini.ValueExists(sec, key));
                ini.ReadInteger(sec, key, 0);
            }
        }
    }
    // A folder in place of a file reads like a missing file and gives the default.
    TIniFile dirAsFile(dir.path);
    EXPECT_EQ(dirAsFile.ReadString("A", "b", "d"), "d");
}

}  // namespace
