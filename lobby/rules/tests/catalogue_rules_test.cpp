/*
 * Checks the catalogue of game rows and the stake rules computed from it. The tests first pin the
 * initial rows, then the two things that change rows in place, lobby kind adjustments and names
 * read from lines or a file, and last the stakes, caps and credit requirements. The rule functions
 * take the catalogue as an argument, so a test that edits a row through MutableRow sees the effect
 * in the next call. Tests build their own catalogues, so no edit reaches another test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Catalogue.h"

namespace {

// The columns s and t are compared with baseStake and upperStake, o1 to o3 with the three option
// values. A change to an initial row must be repeated here if the row is in the sample.
TEST(Catalogue, InitialRows) {
    const GameCatalogue cat;
    struct Case {
        int game, kind, minP, maxP, s, t, o1, o2, o3, flag;
        const char* name;
    };
    // A sample of rows across every kind, the option columns and the flag.
    const Case cases[] = {
        {1, 1, 1, 50, 0, 0, 0, 0, 0, 0, "Gallop"},
        {3, 1, 1, 50, 100, 20000, 0, 0, 0, 0, "Roulette"},
        {9, 0, 4, 4, 10, 0, 15, 10, 8, 0, "Sevens"},
        {10, 2, 1, 6, 1, 200, 10, 30, 50, 0, "Black Jack"},
        {14, 4, 1, 2, 100, 100, 100, 200, 300, 0, "Mahjong 16"},
        {17, 3, 2, 8, 100, 100, 0, 0, 0, 0, "Danger"},
        {19, 0, 1, 1, 0, 0, 0, 0, 0, 0, "5 wheels 20 lines"},
        {23, 0, 4, 4, 100, 100, 15, 10, 5, 1, "Mahjong 16(4P)"},
        {25, 3, 2, 6, 50, 0, 0, 0, 0, 0, "Texas"},
        {27, 0, 4, 4, 100, 100, 15, 10, 5, 1, "Mahjong 13(4P)"},
        {30, 0, 1, 1, 0, 0, 0, 0, 0, 0, "\xc4\x77\xb5\x65\xa4\xa4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const sGameTypeData* row = cat.Row(c.game);
        // ASSERT rather than EXPECT, because the lines below dereference the row.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->number, c.game);
        EXPECT_EQ(row->kind, c.kind);
        EXPECT_EQ(row->minPlayers, c.minP);
        EXPECT_EQ(row->maxPlayers, c.maxP);
        EXPECT_EQ(row->baseStake, c.s);
        EXPECT_EQ(row->upperStake, c.t);
        EXPECT_EQ(row->option, (std::array<int32_t, 3>{c.o1, c.o2, c.o3}));
        EXPECT_EQ(row->dialogFlag, c.flag);
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->entryBase, 0);
    }
    // Row 0 stands apart from the loop because its number is 1, not its index, so number does not
    // identify a row uniquely.
    EXPECT_EQ(cat.Row(0)->number, 1);
    EXPECT_EQ(cat.Row(0)->name, "\xb3\x6f\xac\x4f\xaa\xc5\xaa\xba");
}

TEST(Catalogue, KindsAndOneSeatMachines) {
    const GameCatalogue cat;
    // One digit per row, so a new game needs a new digit at the end. Row 25, for example, is the
    // sixth digit of the last piece, a 3.
    const std::string kinds =
        "0101010100"
        "2133431320"
        "20000300000";  // rows 0..30
    for (int g = 0; g < kGameCount; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(cat.Row(g)->kind, kinds[g] - '0');
        EXPECT_EQ(cat.Row(g)->dialogFlag != 0, g == 23 || g == 27);
    }
    for (int g : {2, 4, 6, 8, 19, 21, 28, 29, 30}) EXPECT_TRUE(cat.Row(g)->OnePlayerMachine()) << g;
    // Rows 0, 9, 22 and 23 are of kind 0 like the machines above, yet are none: the kind alone
    // does not decide it.
    for (int g : {0, 1, 9, 16, 18, 22, 23}) EXPECT_FALSE(cat.Row(g)->OnePlayerMachine()) << g;
}

TEST(Catalogue, NumbersOutsideTheTableHaveNoRow) {
    GameCatalogue cat;
    // The numbers lie just below the table, just above its last row 30, and far out on both sides.
    for (int g : {-1, 31, 1000, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(cat.Row(g), nullptr) << g;
        EXPECT_EQ(cat.MutableRow(g), nullptr) << g;
        // Each rule has its own answer for an unknown game: stake 0, no cap, and -1 for a refused
        // entry. Callers can't rely on one common error value.
        EXPECT_EQ(StakeForLevel(cat, g, 0), 0) << g;
        EXPECT_EQ(StakeCap(cat, g, 0), kNoCap) << g;
        EXPECT_EQ(MinimumCredit(cat, kAnyCredit, 1, g, 0, 0, 0), -1) << g;
    }
    // The shift binds tighter than the or, so the number is 4294967299, whose low 32 bits are 3.
    EXPECT_EQ(cat.Row(int64_t{1} << 32 | 3), nullptr);  // no truncation to row 3
}

TEST(Catalogue, LobbyKindAdjustments) {
    struct Case {
        LobbyKind lobbyKind;
        int s3, t3, s16, t16, t20;
        std::array<int32_t, 3> o23;
    };
    // Rows 3 and 20 start with an upper stake of 20000 and row 23 with options 15, 10, 5, so the
    // last three kinds leave these values as they were. NoHints differs from Standard only in the
    // options of row 23.
    const Case cases[] = {
        {LobbyKind::Standard, 10, 4000, 10, 2000, 2000, {15, 10, 5}},
        {LobbyKind::NoHints, 10, 4000, 10, 2000, 2000, {10, 5, 3}},
        {LobbyKind::OwnStakes, 10, 2000, 100, 40000, 5000, {15, 10, 5}},
        {LobbyKind::Vip, 100, 20000, 100, 40000, 20000, {15, 10, 5}},
        {LobbyKind::NoCreditCheck, 100, 20000, 100, 40000, 20000, {15, 10, 5}},
        {LobbyKind{5}, 100, 20000, 100, 40000, 20000, {15, 10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToWire(c.lobbyKind));
        // A new catalogue for each case, since the adjustment changes rows in place and an earlier
        // kind's values would show up in kinds that leave them alone.
        GameCatalogue cat;
        cat.AdjustForLobbyKind(c.lobbyKind);
        EXPECT_EQ(cat.Row(3)->baseStake, c.s3);
        EXPECT_EQ(cat.Row(3)->upperStake, c.t3);
        EXPECT_EQ(cat.Row(16)->baseStake, c.s16);
        EXPECT_EQ(cat.Row(16)->upperStake, c.t16);
        EXPECT_EQ(cat.Row(20)->upperStake, c.t20);
        EXPECT_EQ(cat.Row(23)->option, c.o23);
        EXPECT_EQ(cat.Row(11)->upperStake, 20000);  // untouched rows stay
    }
}

TEST(Catalogue, NamesFromLines) {
    GameCatalogue cat;
    // Line i names row i + 1, so row 0 can't be renamed and 30 lines fill the table. The two extra
    // lines check that nothing is written past row 30.
    std::vector<std::string> lines(32);
    lines[0] = "  Horse Race \t";    // row 1, trimmed
    lines[1] = "   ";                // blank: row 2 keeps its name
    lines[18] = "\xa4\xad\xbd\xfc";  // row 19, Big5
    lines[29] = "Last";              // row 30
    lines[30] = "Past the end";      // line 31: ignored
    lines[31] = "Also ignored";
    cat.ApplyNames(lines);
    EXPECT_EQ(cat.Row(0)->name, "\xb3\x6f\xac\x4f\xaa\xc5\xaa\xba");
    EXPECT_EQ(cat.Row(1)->name, "Horse Race");
    EXPECT_EQ(cat.Row(2)->name, "Slot");
    EXPECT_EQ(cat.Row(19)->name, "\xa4\xad\xbd\xfc");
    EXPECT_EQ(cat.Row(30)->name, "Last");

    // A name is cut to 159 bytes without splitting a double-byte character.
    std::string longName = "a";
    // The name is 1 + 100 * 2 = 201 bytes long. The limit of 159 is 1 + 79 * 2, so the cut falls
    // between two characters and uses the full length.
    for (int i = 0; i < 100; ++i) longName += "\xa4\xa4";
    cat.ApplyNames({longName});
    EXPECT_EQ(cat.Row(1)->name.size(), 159u);
    std::string sameAscii(200, 'x');
    // Row 1 still holds the long name from the call before, which is why its size stays 159.
    cat.ApplyNames({"", sameAscii});
    EXPECT_EQ(cat.Row(1)->name.size(), 159u);  // line 1 empty: kept
    EXPECT_EQ(cat.Row(2)->name, std::string(159, 'x'));
    std::string pairs;
    // Here 180 bytes of pairs put the limit in the middle of the 80th character, so only 79 pairs,
    // 158 bytes, remain. The second byte 0x40 is also an ASCII character, so a byte looked at
    // alone does not tell whether it ends a pair.
    for (int i = 0; i < 90; ++i) pairs += "\xa4\x40";
    cat.ApplyNames({pairs});
    EXPECT_EQ(cat.Row(1)->name.size(), 158u);
}

TEST(Catalogue, NamesFromFile) {
    // The process id in the directory name keeps test runs at the same time from sharing files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("catalogue_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "GameName.dat";
    {
        // Binary mode writes the mixed line ends unchanged on every platform. The block closes the
        // stream, and so flushes it, before LoadNames opens the file.
        std::ofstream out(file, std::ios::binary);
        out << "One\r\n\r\nThree\n";
    }
    GameCatalogue cat;
    EXPECT_TRUE(cat.LoadNames(file));
    EXPECT_EQ(cat.Row(1)->name, "One");
    // The blank second line still counts as a line: it leaves row 2 alone and "Three" goes to row
    // 3, not row 2.
    EXPECT_EQ(cat.Row(2)->name, "Slot");
    EXPECT_EQ(cat.Row(3)->name, "Three");
    EXPECT_FALSE(cat.LoadNames(dir / "missing.dat"));
    std::filesystem::remove_all(dir);
}

TEST(StakeRules, StakeForLevel) {
    const GameCatalogue cat;
    struct Case {
        int game;
        int level;
        int32_t stake;
    };
    // The level picks a factor that depends on the game. For game 23 with S = 100, levels 0 to 3
    // give 1, 3, 5 and 10 times S, and level 99 gives half. Game 24 uses 1, 2, 4, 5 and 10. A
    // level with no factor falls back to S, as level 99 does in games 22 and 26.
    const Case cases[] = {
        {3, 0, 100},  {3, 7, 100},   {10, 2, 1},    {21, 4, 0},  // S whatever the level
        {22, 0, 100}, {22, 1, 500},  {22, 2, 1000}, {22, 3, 100}, {22, 99, 100}, {23, 0, 100},
        {23, 1, 300}, {23, 2, 500},  {23, 3, 1000}, {23, 4, 100}, {23, 99, 50},  {27, 3, 1000},
        {27, 99, 50}, {24, 0, 100},  {24, 1, 200},  {24, 2, 400}, {24, 3, 500},  {24, 4, 1000},
        {24, 5, 100}, {26, 4, 1000}, {26, 99, 100}, {25, 0, 50},  {25, 1, 100},  {25, 2, 200},
        {25, 3, 50},  {25, 99, 50},  {28, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StakeForLevel(cat, c.game, c.level), c.stake) << c.game << "/" << c.level;

    GameCatalogue odd;
    // An odd base stake shows the rounding of the half stake: 101 / 2 gives 50, and -101 / 2 gives
    // -50, where a shift would usually give -51.
    odd.MutableRow(23)->baseStake = 101;
    EXPECT_EQ(StakeForLevel(odd, 23, 99), 50);
    odd.MutableRow(27)->baseStake = -101;
    EXPECT_EQ(StakeForLevel(odd, 27, 99), -50);  // toward zero
}

TEST(StakeRules, StakeCap) {
    const GameCatalogue cat;
    struct Case {
        int game, level;
        int32_t cap;
    };
    // The cap follows from the stake the level gives: in game 23 stakes of 50, 100, 300, 500 and
    // 1000 have caps of 20, 50, 100, 200 and 500. Game 22 has no cap at level 1 although its stake
    // is 500 too, so the game matters as well.
    const Case cases[] = {
        {23, 0, 50},     {23, 1, 100},   {23, 2, 200},    {23, 3, 500},
        {23, 99, 20},    {27, 0, 50},    {27, 99, 20},    {22, 0, kNoCap},
        {22, 1, kNoCap}, {3, 0, kNoCap}, {24, 1, kNoCap},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StakeCap(cat, c.game, c.level), c.cap) << c.game << "/" << c.level;

    GameCatalogue other;
    other.MutableRow(23)->baseStake = 120;  // stakes 120, 360, ... none listed
    for (int level : {0, 1, 2, 3}) EXPECT_EQ(StakeCap(other, 23, level), kNoCap) << level;
    // With S = 20, level 2 gives 5 * 20 = 100, and the cap is the one for stake 100, not the 200
    // that level 2 has in the initial catalogue.
    other.MutableRow(23)->baseStake = 20;  // level 2 gives 100 again
    EXPECT_EQ(StakeCap(other, 23, 2), 50);
}

// Two adjusted catalogues beside the initial one show that requirements follow the current rows:
// roulette at level 1 needs 5 * 100 = 500 at first and 5 * 10 = 50 after the Standard adjustment.
TEST(StakeRules, MinimumCreditRequirements) {
    GameCatalogue initial;
    GameCatalogue kind0;
    kind0.AdjustForLobbyKind(LobbyKind::Standard);
    GameCatalogue kind1;
    kind1.AdjustForLobbyKind(LobbyKind::NoHints);
    struct Case {
        const GameCatalogue* cat;
        int create, game, level, option, banker;
        int64_t required;
    };
    // For game 23 at level 1 the sum is 300 + 4 * 100 = 700. A black jack banker's requirement
    // grows with the option value, 500 for each unit: 10, 30 and 50 give 5000, 15000 and 25000.
    // For game 11 the banker needs 20000 * 1 * 10 * 10 = 2000000.
    const Case cases[] = {
        // Roulette: S * m5.
        {&kind0, 1, 3, 0, 0, 0, 10},
        {&kind0, 1, 3, 1, 0, 0, 50},
        {&kind0, 1, 3, 2, 0, 0, 100},
        {&initial, 1, 3, 0, 0, 0, 100},
        {&initial, 1, 3, 1, 0, 0, 500},
        {&initial, 1, 3, 2, 0, 0, 1000},
        // S * level: nothing at level 0.
        {&initial, 1, 5, 0, 0, 0, 0},
        {&initial, 1, 7, 0, 0, 0, 0},
        {&initial, 1, 16, 0, 0, 0, 0},
        {&initial, 1, 16, 3, 0, 0, 300},
        {&initial, 1, 5, 2, 0, 0, 2},
        {&initial, 1, 8, 5, 0, 0, 0},
        {&initial, 1, 9, 0, 0, 0, 10},
        {&initial, 1, 9, 2, 0, 0, 710},
        // Mahjong 16 (4P): stake plus four times the cap.
        {&initial, 1, 23, 0, 0, 0, 300},
        {&initial, 1, 23, 1, 0, 0, 700},
        {&initial, 1, 23, 2, 0, 0, 1300},
        {&initial, 1, 23, 3, 0, 0, 3000},
        {&initial, 1, 23, 99, 0, 0, 130},
        // Mahjong 13 (4P): eight stakes, no cap term.
        {&initial, 1, 27, 0, 0, 0, 800},
        {&initial, 1, 27, 1, 0, 0, 2400},
        {&initial, 1, 27, 2, 0, 0, 4000},
        {&initial, 1, 27, 3, 0, 0, 8000},
        {&initial, 1, 27, 99, 0, 0, 400},
        {&initial, 1, 24, 0, 0, 0, 1600},
        {&initial, 1, 24, 1, 0, 0, 3200},
        {&initial, 1, 24, 2, 0, 0, 6400},
        {&initial, 1, 24, 3, 0, 0, 8000},
        {&initial, 1, 24, 4, 0, 0, 16000},
        {&initial, 1, 26, 4, 0, 0, 16000},
        {&initial, 1, 25, 1, 0, 0, 800},
        {&initial, 1, 22, 2, 0, 0, 1000},
        // Black jack: banker pays for the table, others S * mA.
        {&initial, 1, 10, 0, 0, 1, 5000},
        {&initial, 1, 10, 0, 1, 1, 15000},
        {&initial, 1, 10, 0, 2, 1, 25000},
        {&initial, 0, 10, 1, 0, 0, 5},
        {&initial, 0, 10, 1, 2, 1, 5},  // joining: banker flag alone is not enough
        {&initial, 1, 18, 2, 0, 1, 1000000},
        {&initial, 1, 18, 2, 0, 0, 1000},
        // Baccarat: banker T * m5 * O * 10.
        {&initial, 1, 11, 0, 0, 1, 2000000},
        {&initial, 1, 20, 0, 0, 1, 2000000},
        {&kind0, 1, 20, 0, 0, 1, 200000},
        {&kind1, 1, 20, 0, 0, 1, 200000},
        {&initial, 1, 20, 1, 0, 0, 500},
        {&initial, 1, 12, 2, 0, 0, 8000},
        {&initial, 1, 13, 2, 0, 0, 4000},
        {&initial, 1, 15, 2, 0, 0, 1000},
        {&initial, 1, 14, 1, 2, 0, 1700},
        {&initial, 1, 17, 1, 0, 0, 500},
        // Machines need nothing.
        {&initial, 1, 0, 0, 0, 0, 0},
        {&initial, 1, 19, 0, 0, 0, 0},
        {&initial, 1, 30, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "game " << c.game << " level " << c.level << " option " << c.option);
        // The result is the requirement, not the credit passed in, so a plentiful credit reads out
        // the bare amount.
        EXPECT_EQ(MinimumCredit(*c.cat, kAnyCredit, c.create, c.game, c.level, c.option, c.banker),
                  c.required);
        // Exactly the requirement is enough; one less is not.
        EXPECT_EQ(MinimumCredit(*c.cat, c.required, c.create, c.game, c.level, c.option, c.banker),
                  c.required);
        // Below a requirement of 0 there are only negative credits, which have their own test.
        if (c.required > 0) {
            EXPECT_EQ(MinimumCredit(*c.cat, c.required - 1, c.create, c.game, c.level, c.option,
                                    c.banker),
                      -1);
        }
    }
}

TEST(StakeRules, MinimumCreditRefusals) {
    const GameCatalogue cat;
    // A negative credit is refused even where nothing is required.
    EXPECT_EQ(MinimumCredit(cat, -1, 1, 19, 0, 0, 0), -1);
    EXPECT_EQ(MinimumCredit(cat, -1, 1, 5, 0, 0, 0), -1);
    // A result of 0 means admitted with nothing required, so callers must test for a negative
    // result, not for zero.
    EXPECT_EQ(MinimumCredit(cat, 0, 1, 5, 0, 0, 0), 0);
    // Levels and option indexes without a value refuse instead of reading past the tables.
    struct Case {
        int create, game, level, option, banker;
    };
    // The option index matters for the banker in games 10, 11, 18 and 20, and in game 14 without
    // the banker flag.
    const Case cases[] = {
        {1, 10, 3, 0, 0}, {1, 12, 3, 0, 0}, {1, 13, -1, 0, 0}, {1, 15, 3, 0, 0},
        {1, 17, 3, 0, 0}, {1, 10, 0, 3, 1}, {1, 18, 0, -1, 1}, {1, 11, 0, 3, 1},
        {1, 20, 0, 7, 1}, {1, 14, 0, 3, 0}, {1, 3, 100, 0, 0}, {1, 3, -1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MinimumCredit(cat, kAnyCredit, c.create, c.game, c.level, c.option, c.banker), -1)
            << c.game << "/" << c.level << "/" << c.option;
    // An option index the game does not use is not checked.
    EXPECT_EQ(MinimumCredit(cat, kAnyCredit, 1, 3, 0, 9, 0), 100);
    EXPECT_EQ(MinimumCredit(cat, kAnyCredit, 1, 10, 0, 9, 0), 1);  // not the banker
}

TEST(StakeRules, LargeRequirementsDoNotWrap) {
    GameCatalogue cat;
    // With 32-bit arithmetic this banker entry would wrap to a small or negative number.
    cat.MutableRow(20)->upperStake = 2000000000;
    // Level 2 gives the factor 10 and option index 2 the value 50, so the need is
    // 10,000,000,000,000.
    const int64_t need = MinimumCredit(cat, std::numeric_limits<int64_t>::max(), 1, 20, 2, 2, 1);
    // The braces make the first factor 64 bits wide, so the expected product is itself computed
    // without overflow.
    EXPECT_EQ(need, int64_t{2000000000} * 10 * 50 * 10);
    EXPECT_EQ(MinimumCredit(cat, kAnyCredit, 1, 20, 2, 2, 1), -1);  // no 32-bit credit reaches it
}

}  // namespace
