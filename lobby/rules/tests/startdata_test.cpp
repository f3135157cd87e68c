// Start data from the command line and "NoUpdata.txt", the version rule and
// the "PortList.txt" line.
#include "StartData.h"

#include <gtest/gtest.h>

namespace {

constexpr char kMarker[] = "MARK";

// The fields after the marker are separated by '&': address, user, password, version. Outer white
// space is dropped, and the first part need only contain the marker, as "xMARKx" does. The marker
// alone gives a manual start with version "1.0".
TEST(StartData, CommandLine) {
    struct Case {
        const char* line;
        bool starts;
        // The defaults let the refused lines give only text and result. They are not compared,
        // since the loop skips the rest when nothing was parsed.
        int mode = 0;
        const char* address = "";
        const char* user = "";
        const char* password = "";
        const char* version = "";
    } cases[] = {
        {"MARK", true, kStartManual, "", "", "", "1.0"},
        {"  MARK  ", true, kStartManual, "", "", "", "1.0"},
        {"MARK&10.0.0.1&demo&pw&2.19", true, kStartAuto, "10.0.0.1", "demo", "pw", "2.19"},
        {"MARK& 10.0.0.1 &\tdemo & pw & 1.0 ", true, kStartAuto, "10.0.0.1", "demo", "pw", "1.0"},
        {"MARK&&demo&pw&1.0", true, kStartAuto, "", "demo", "pw", "1.0"},
        {"xMARKx&1.2.3.4&u&p&1.0", true, kStartAuto, "1.2.3.4", "u", "p", "1.0"},
        // Silent ends.
        {"other", false},
        {"MAR&1.2.3.4&u&p&1.0", false},
        {"MARK&0", false},
        {"MARK&", false},
        {"MARK&1.2.3.4&u&p", false},       // three fields
        {"MARK&1.2.3.4&0&p&1.0", true, kStartAuto, "1.2.3.4", "0", "p", "1.0"},  // "0" only as the whole rest
        {"MARK&1.2.3.4&u&0", false},
        // Fields longer than their widths are refused, not cut.
        {"MARK&1234567890123456&u&p&1.0", false},
        {"MARK&1.2.3.4&aaaaaaaaaaaaaaaaaaaaaaaa&p&1.0", false},                   // 24
        {"MARK&1.2.3.4&aaaaaaaaaaaaaaaaaaaaaaa&p&1.0", true, kStartAuto, "1.2.3.4", "aaaaaaaaaaaaaaaaaaaaaaa", "p", "1.0"},
        {"MARK&1.2.3.4&u&pppppppppppppppppppppppppppppppppppp&1.0", false},      // 36
        {"MARK&1.2.3.4&u&p&1.000000000", false},                                  // version of 11
    };
    for (const auto& c : cases) {
        const auto d = ParseCommandLine(c.line, kMarker);
        // ASSERT ends the test on a mismatch, so a value that should be absent is not read below.
        ASSERT_EQ(d.has_value(), c.starts) << c.line;
        if (!d) continue;
        EXPECT_EQ(d->startMode, c.mode) << c.line;
        EXPECT_EQ(d->serverAddress, c.address) << c.line;
        EXPECT_EQ(d->userId, c.user) << c.line;
        EXPECT_EQ(d->password, c.password) << c.line;
        EXPECT_EQ(d->version, c.version) << c.line;
    }
    EXPECT_FALSE(ParseCommandLine("anything", ""));
}

TEST(StartData, StartFileNeedsExactlyThreeUntrimmedLines) {
    // Spaces stay part of the user and password here, while the command line trims them. The file
    // has no version line, so the version is "1.0" and the start is automatic.
    const auto d = ParseStartFile({"127.0.0.1", " demo", "pw "});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->userId, " demo");
    EXPECT_EQ(d->password, "pw ");
    EXPECT_EQ(d->version, "1.0");
    EXPECT_EQ(d->startMode, kStartAuto);
    EXPECT_FALSE(ParseStartFile({"127.0.0.1", "demo"}));
    // An empty fourth line is enough to refuse the file.
    EXPECT_FALSE(ParseStartFile({"127.0.0.1", "demo", "pw", ""}));
    EXPECT_FALSE(ParseStartFile({}));
    // A user of 24 characters is too long here as on the command line.
    EXPECT_FALSE(ParseStartFile({"127.0.0.1", std::string(24, 'u'), "pw"}));
}

// The game is the version times 100, cut to a whole number, less its hundreds: "2.19" gives 219
// and so game 19. Because the product is cut and not rounded, "2.03" gives 202 and game 2. A
// remainder past the last game, such as 35, ends in Exit.
TEST(StartData, VersionRule) {
    struct Case {
        const char* version;
        SingleGameRule::Kind kind;
        int game;
    } cases[] = {
        {"1.0", SingleGameRule::None, -1},  {"2.0", SingleGameRule::None, -1},
        {"1.3", SingleGameRule::FromSettings, -1},
        {"2.19", SingleGameRule::Game, 19}, {"2.23", SingleGameRule::Game, 23},
        {"2.03", SingleGameRule::Game, 2},  // 203 lies just below in double precision
        {"3.01", SingleGameRule::Game, 1},  {"2.30", SingleGameRule::Game, 29},  // 229.99...
        {"2.35", SingleGameRule::Exit, -1}, {"2.00001", SingleGameRule::Exit, -1},  // 0 is no game
        {"abc", SingleGameRule::Exit, -1},  {"", SingleGameRule::Exit, -1},
        {"2.1x", SingleGameRule::Exit, -1},
    };
    for (const auto& c : cases) {
        const auto r = SingleGameFromVersion(c.version);
        EXPECT_EQ(r.kind, c.kind) << c.version;
        // In the other kinds the -1 in the table only fills the column and is not compared.
        if (c.kind == SingleGameRule::Game) {
            EXPECT_EQ(r.game, c.game) << c.version;
        }
    }
    EXPECT_EQ(LoginTypeForVersion("1.0"), 1);
    // The version is compared as text: "1.00" is the same number as "1.0" but gives another login
    // type.
    EXPECT_EQ(LoginTypeForVersion("1.00"), 0);
    EXPECT_EQ(LoginTypeForVersion("2.19"), 0);
}

// The line must start with "AP=" in capitals, and the address ends at the first space. An empty
// address or one of 16 characters gives no value.
TEST(StartData, PortListLine) {
    struct Case {
        const char* line;
        const char* address;  // null: no address
    } cases[] = {
        {"AP=127.0.0.1", "127.0.0.1"}, {"AP=10.1.2.3 extra", "10.1.2.3"}, {"AP=", nullptr},
        {"ap=1.2.3.4", nullptr},       {"XAP=1.2.3.4", nullptr},          {"AP=1234567890123456", nullptr},
    };
    for (const auto& c : cases) {
        const auto a = ParsePortListLine(c.line);
        // A null pointer in the table stands for a line without an address, so presence is checked
        // first and the text only when there is one.
        ASSERT_EQ(a.has_value(), c.address != nullptr) << c.line;
        if (a) {
            EXPECT_EQ(*a, c.address) << c.line;
        }
    }
}

}  // namespace
