// The halls' game lists, their pages and the steps from page to page.
#include <gtest/gtest.h>

#include "HallsData.h"

namespace {

TEST(HallsData, GameDataEntries) {
    struct Case {
        const char* text;
        std::vector<HallGame> games;
    } const cases[] = {
        {"", {}},
        {"   ", {}},
        {"19", {{19, 0}}},
        {"23(2)", {{23, 2}}},
        {"19,28(3),4", {{19, 0}, {28, 3}, {4, 0}}},
        {"19, 28 ,  4", {{19, 0}, {28, 0}, {4, 0}}},
        {"19,4,", {{19, 0}, {4, 0}}},  // a trailing comma adds no entry
        {"19,4,  ", {{19, 0}, {4, 0}}},
        {" 7(1)", {{7, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseGameData(c.text), c.games) << c.text;
}

TEST(HallsData, EntriesThatAreNoNumbersFail) {
    for (const char* text : {"abc", "19,x", "19,,4", "12a", "19(b)", "(3)", "19()", "99999999999"})
        EXPECT_THROW(ParseGameData(text), EHallDataError) << text;
}

TEST(HallsData, WebAddressDropsTheScheme) {
    struct Case {
        const char* gameNet;
        const char* address;
    } const cases[] = {
        {"", ""},
        {"http://", ""},
        {"http:/", ""},
        {"http://a", "a"},
        {"http://127.0.0.1/hall", "127.0.0.1/hall"},
    };
    for (const Case& c : cases) EXPECT_EQ(HallWebAddress(c.gameNet), c.address) << c.gameNet;
}

TEST(HallsData, PagesOfSixGames) {
    struct Case {
        int page, games, first, last;
    } const cases[] = {
        {0, 13, 0, 6}, {1, 13, 6, 12}, {2, 13, 12, 13},  // page 2 shows one button
        {0, 0, 0, 0},  {0, 6, 0, 6},   {1, 6, 6, 6},    {3, 13, 18, 18},
    };
    for (const Case& c : cases) {
        const HallPageRange r = HallPage(c.page, c.games);
        EXPECT_EQ(r.first, c.first) << c.page << "/" << c.games;
        EXPECT_EQ(r.last, c.last) << c.page << "/" << c.games;
    }
}

TEST(HallsData, PageStepsGoOverHallsWithGames) {
    // Hall 0 "A" has 13 games (pages 0..2), hall 1 none, hall 2 "B" 4 games.
    const std::vector<Hall> halls = {{13, "", true}, {0, "http://x.example/", true}, {4, "", true}};
    struct Case {
        int hall, page, direction;
        HallStep want;
    };
    const Case cases[] = {
        {0, 0, +1, {0, 1, false}}, {0, 2, +1, {2, 0, true}},  // past A's last page: B's first
        {2, 0, -1, {0, 2, true}},                             // before B's first page: A's last
        {2, 0, +1, {0, 0, true}},                             // wraps to the first hall with games
        {0, 0, -1, {2, 0, true}},                             // wraps backwards, B has one page
        {0, 1, -1, {0, 0, false}},
    };
    for (const Case& c : cases) {
        const HallStep got = StepHallPage(halls, c.hall, c.page, c.direction);
        EXPECT_EQ(got.hall, c.want.hall) << c.hall << "/" << c.page << " " << c.direction;
        EXPECT_EQ(got.page, c.want.page) << c.hall << "/" << c.page << " " << c.direction;
        EXPECT_EQ(got.reopen, c.want.reopen) << c.hall << "/" << c.page << " " << c.direction;
    }
    // The only hall with games steps onto itself.
    const HallStep self = StepHallPage({{7, "", true}}, 0, 1, +1);
    EXPECT_EQ(self.hall, 0);
    EXPECT_EQ(self.page, 0);
    EXPECT_TRUE(self.reopen);
}

}  // namespace
