/*
 * Checks the rules a room uses to show its tables: the status lines, the seat counter, which table
 * lists are taken, and the hint counts. Small helpers supply a table state and a row of the
 * initial catalogue, which the rule functions combine into text, digits or counts. Expected
 * Chinese text goes through B5, so it is compared in the encoding the rules produce.
 */
#include <gtest/gtest.h>

#include "Catalogue.h"
#include "RoomRules.h"
#include "text/Big5.h"

namespace {

using text::B5;

sTableState Table(uint8_t players, uint8_t level, uint8_t option = 0, uint8_t flags = 0) {
    sTableState t;
    t.players = players;
    t.stakeLevel = level;
    t.optionIndex = option;
    t.flags = flags;
    return t;
}

// The catalogue is static, so the returned reference stays valid and is shared by the tests. The
// row is dereferenced unchecked: n must be a number in the table.
const sGameTypeData& Game(int n) {
    static const GameCatalogue cat;
    return *cat.Row(n);
}

// For roulette at level 2 the lower stake is 100 * 10 and the upper 20000 * 3, which gives "1000 -
// 60000". Game 15 gives 10 * 5 = 50 at level 2 and falls back to its base stake 10 at level 7.
TEST(RoomRules, StatusLinesByGame) {
    struct Case {
        int game;
        uint8_t level, option;
        std::string line, line1;
    };
    // Catalogue values: 3 S100 T20000; 7 S100; 9 S10 O15/10/8; 10 S1 T200
    // O10/30/50; 12 S10; 13 S50 O40/30/20; 14 S100 O100/200/300; 15 S10
    // O20/15/10; 24 S100 O20/15/10.
    const Case cases[] = {
        {3, 0, 0, "100 - 20000", ""},
        {3, 2, 0, "1000 - 60000", ""},
        {7, 0, 0, "100", ""},
        {7, 3, 0, "1500", ""},
        {9, 9, 1, B5("遊戲點數100"), B5("出牌時間10秒")},
        {10, 0, 2, "1 - 200", B5("最少50局")},
        {10, 2, 0, "10 - 2000", B5("最少10局")},
        {12, 2, 0, B5("遊戲點數100"), ""},
        {13, 0, 0, B5("遊戲點數50"), B5("思考時間40秒")},
        {13, 3, 2, B5("遊戲點數300"), B5("思考時間20秒")},
        {14, 1, 1, B5("基本底 : 500"), B5("基本台 : 200")},
        {15, 2, 0, B5("遊戲點數50"), B5("思考時間20秒")},
        {24, 2, 0, B5("遊戲點數400"), B5("思考時間20秒")},
        {15, 4, 0, B5("遊戲點數100"), B5("思考時間20秒")},
        {15, 7, 0, B5("遊戲點數10"), B5("思考時間20秒")},
        {18, 1, 1, "", ""},
        // An option byte past the three values names none: no option line.
        {9, 0, 3, B5("遊戲點數10"), ""},
        {13, 0, 255, B5("遊戲點數50"), ""},
    };
    for (const Case& c : cases) {
        const auto [line, line1] = TableStatusLines(Game(c.game), Table(1, c.level, c.option));
        EXPECT_EQ(line, c.line) << "game " << c.game << " level " << int(c.level);
        EXPECT_EQ(line1, c.line1) << "game " << c.game << " option " << int(c.option);
    }
}

TEST(RoomRules, LargeStakeLevelsDoNotWrap) {
    // A copy, because the shared row must not change.
    sGameTypeData g = Game(3);
    g.baseStake = 2000000000;
    const auto [line, line1] = TableStatusLines(g, Table(1, 255));
    // Level 255 multiplies the lower stake by 5 * 255 = 1275, far beyond 32 bits. Only the text
    // before the first space is compared.
    EXPECT_EQ(line.substr(0, line.find(' ')), "2550000000000");
}

TEST(RoomRules, CapacityAndCounterCells) {
    struct Case {
        int game;
        uint8_t players, flags;
        int capacity;
        std::vector<int> cells;
    };
    const int S = kSeparatorCell;
    // The player count takes as many digits as the capacity: 3 of 50 becomes 0, 3, separator, 5,
    // 0. With 12 players and capacity 8 only the final 2 is left.
    const Case cases[] = {
        {5, 3, 0, 8, {3, S, 8}},          // kind 1: maximum
        {3, 3, 0, 50, {0, 3, S, 5, 0}},   // two digits, leading zero
        {3, 1, 0, 50, {0, 1, S, 5, 0}},
        {9, 2, 0, 4, {2, S, 4}},          // kind 0: minimum
        {14, 1, 0, 1, {1, S, 1}},         // kind 4: minimum
        {14, 1, 1, 2, {1, S, 2}},         // flags 1: one more seat
        {12, 1, 1, 4, {1, S, 4}},         // the flag counts for game 14 only
        {5, 12, 0, 8, {2, S, 8}},         // digits beyond the capacity's are dropped
    };
    for (const Case& c : cases) {
        const sTableState t = Table(c.players, 0, 0, c.flags);
        const int capacity = TableCapacity(Game(c.game), t);
        EXPECT_EQ(capacity, c.capacity) << c.game;
        EXPECT_EQ(SeatCounterCells(c.players, capacity), c.cells) << c.game;
    }
}

TEST(RoomRules, WhichTableListsAreTaken) {
    const GameCatalogue cat;
    struct Case {
        LobbyKind kind;
        bool shown;
        int shownGame, listGame;
        bool taken;
    };
    // In a Standard lobby a list counts only while the page is shown and for the game shown there.
    // The NoHints cases take lists with no page shown, depending on the game's kind and seats.
    const Case cases[] = {
        {LobbyKind::Standard, true, 13, 13, true},
        {LobbyKind::Standard, true, 13, 12, false},
        {LobbyKind::Standard, false, 13, 13, false},
        {LobbyKind::NoHints, false, 0, 13, true},   // kind 3 card table
        {LobbyKind::NoHints, false, 0, 9, true},    // kind 0 with four players
        {LobbyKind::NoHints, false, 0, 2, false},   // kind 0 machine
        {LobbyKind::Vip, false, 0, 5, false},       // kind 1
        {LobbyKind::NoHints, false, 0, 31, false},  // no such game
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceptTableList(cat, c.kind, c.shown, c.shownGame, c.listGame), c.taken)
            << ToWire(c.kind) << " " << c.listGame;
}

TEST(RoomRules, HintCountsPerLevel) {
    // The tables not set here have no players and are not counted.
    TableList list;
    list.game = 13;
    list.tables[0] = Table(2, 1);
    list.tables[3] = Table(3, 100);
    list.tables[4] = Table(1, 250);  // counts as level 100
    list.tables[5] = Table(4, 1);
    list.tables[6] = Table(6, 1);  // more players than seats: no negative free seats
    // With 4 seats, level 1 has 2 + 0 + 0 free seats, as the table with 6 players counts as full.
    // Level 100 has 1 + 3 = 4.
    const auto counts = CountTablesByLevel(list, 4);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].level, 1);
    EXPECT_EQ(counts[0].tables, 3);
    EXPECT_EQ(counts[0].freeSeats, 2);
    EXPECT_EQ(counts[1].level, 100);
    EXPECT_EQ(counts[1].tables, 2);
    EXPECT_EQ(counts[1].freeSeats, 4);
    // A level without tables gives zero counts, not an error.
    const LevelCount none = CountForLevel(counts, 7);
    EXPECT_EQ(none.tables, 0);
    EXPECT_EQ(none.freeSeats, 0);

    // The second line of the text is C where there are tables with free seats and D where both
    // counts are 0.
    EXPECT_EQ(HintText(counts[0], "A", "B", "C", "D"), "A : 3 , B : 2\nC");
    EXPECT_EQ(HintText(none, "A", "B", "C", "D"), "A : 0 , B : 0\nD");
}

}  // namespace
