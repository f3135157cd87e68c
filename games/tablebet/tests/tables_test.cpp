/*
 * Checks the sic bo lookups for chip lists, seat colours and bet limits against values written out
 * in full. Room modes and areas past either end are tried too, since the lookups must answer for
 * them as well.
 */
#include "tablebet/Tables.h"

#include <gtest/gtest.h>

using namespace tablebet;

TEST(SicboTables, ChipListsFollowTheRoomFlag) {
    const std::vector<int> small = {500, 100, 50, 25, 10, 5, 1};
    const std::vector<int> large = {10000, 5000, 1000, 500, 100, 50, 10, 5, 1};
    // Runs past both ends: -3 reads as mode 0 and gets the small list, 12 as mode 9 and gets the
    // large one.
    for (int mode = -3; mode <= 12; ++mode) {
        const int clamped = ClampRoomMode(mode);
        const bool flag0 = clamped == 0 || clamped == 8;
        auto list = SicboChipList(mode);
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), flag0 ? small : large) << mode;
        EXPECT_EQ(SicboCellsPerColour(mode), flag0 ? 7 : 10) << mode;
    }
}

// The own seat gets colour 0 and the seats before it move up by one: with own seat 2, seats 0 to 3
// get 1, 2, 0, 3. No two seats share a colour.
TEST(SicboTables, SeatColourRows) {
    const int rows[8][8] = {{0, 1, 2, 3, 4, 5, 6, 7}, {1, 0, 2, 3, 4, 5, 6, 7},
                            {1, 2, 0, 3, 4, 5, 6, 7}, {1, 2, 3, 0, 4, 5, 6, 7},
                            {1, 2, 3, 4, 0, 5, 6, 7}, {1, 2, 3, 4, 5, 0, 6, 7},
                            {1, 2, 3, 4, 5, 6, 0, 7}, {1, 2, 3, 4, 5, 6, 7, 0}};
    for (int own = 0; own < 8; ++own)
        for (int seat = 0; seat < 8; ++seat)
            EXPECT_EQ(SicboSeatColour(own, seat), rows[own][seat]) << own << "/" << seat;
}

TEST(SicboTables, BetLimitByRoom) {
    struct Case {
        int area, mode, limit;
    } cases[] = {
        {0, 0, 4000},
        {0, 1, 40000},
        {0, 8, 2000},
        {0, 9, 40000},
        {14, 0, 25},
        {4, 1, 100},
        {7, 3, 6000},
        {16, 8, 750},
        {50, 2, 100},
        {27, 9, 5000},
        {25, 0, 75},
        {51, 0, 0},
        // A room mode outside 0-9 reads as the nearest end.
        {0, -1, 4000},
        {0, 42, 40000},
        {14, 99, 5000},
        {-1, 0, 0},
    };
    // Area 0 asks for the limit on all bets together; -1 and 51 are no areas and give 0.
    for (auto c : cases)
        EXPECT_EQ(SicboBetLimit(c.area, c.mode), c.limit) << c.area << "/" << c.mode;
}
