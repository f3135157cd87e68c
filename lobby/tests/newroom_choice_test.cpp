#include <gtest/gtest.h>

#include "Catalogue.h"
#include "Newroomchun.h"
#include "text/Big5.h"

namespace {

TEST(RoomChoice, IndexesOutsideTheirListsKeepTheDialogOpen) {
    struct Case {
        int stake, stakes, option, options;
        bool valid;
    };
    const Case cases[] = {
        {0, 3, 0, 3, true}, {2, 3, 2, 3, true}, {-1, 0, -1, 0, true},  // empty lists pass
        {3, 3, 0, 3, false}, {0, 3, 3, 3, false}, {0, 0, -1, 0, false},
    };
    for (const Case& c : cases) {
        RoomChoice r;
        r.stakeIndex = c.stake;
        r.stakeCount = c.stakes;
        r.optionIndex = c.option;
        r.optionCount = c.options;
        EXPECT_EQ(RoomChoiceValid(r), c.valid) << c.stake << "/" << c.stakes << " " << c.option << "/" << c.options;
    }
}

TEST(RoomChoice, FillsOnlyItsFields) {
    sTableRequest r;
    r.game = 13;
    r.table = 5;
    r.roomId = 77;
    r.stake = 4;
    r.option = 2;
    r.flags = 1;
    r.name = "old";
    r.password = "secret";
    r.hasPassword = 1;

    // Nothing chosen, nothing typed: stake, option and flags stay (no banker
    // box in TForm9), the name stays, the old password does not travel.
    RoomChoice none;
    sTableRequest a = r;
    ApplyRoomChoice(a, none);
    EXPECT_EQ(a.stake, 4);
    EXPECT_EQ(a.option, 2);
    EXPECT_EQ(a.flags, 1);
    EXPECT_EQ(a.create, 1);
    EXPECT_EQ(a.name, "old");
    EXPECT_EQ(a.password, "");
    EXPECT_EQ(a.hasPassword, 0);
    EXPECT_EQ(a.table, 5);
    EXPECT_EQ(a.roomId, 77);

    RoomChoice typed;
    typed.stakeIndex = 1;
    typed.optionIndex = 0;
    typed.hasBanker = true;
    typed.banker = false;
    typed.name = std::string(12, '\xa4') + "x";  // longer than the field: cut on a character
    typed.password = "0123456789abcdef";
    sTableRequest b = r;
    ApplyRoomChoice(b, typed);
    EXPECT_EQ(b.stake, 1);
    EXPECT_EQ(b.option, 0);
    EXPECT_EQ(b.flags, 0);
    EXPECT_EQ(b.name, text::CutBig5(typed.name, 23));
    EXPECT_LE(b.name.size(), 23u);
    EXPECT_EQ(b.password, "0123456789a");
    EXPECT_EQ(b.hasPassword, 1);
}

TEST(RoomChoice, BankerCaptions) {
    const GameCatalogue& cat = LobbyCatalogue();
    const std::string need = text::B5("當莊需要點數:");
    EXPECT_EQ(BankerCaption(14, 0, 0),
              text::B5("雙人遊戲 :") + std::to_string(MinimumCredit(cat, 1000000, 1, 14, 0, 0, 1)));
    EXPECT_EQ(BankerCaption(10, 1, 2),
              need + std::to_string(MinimumCredit(cat, 1000000, 1, 10, 1, 2, 1)));
    // Games 18 and 20 have no lists: the caption is that of level and
    // option 0 (a real requirement: 100000 and 2000000, above the ceiling
    // shown as -1), never of index -1, which has none.
    EXPECT_EQ(MinimumCredit(cat, kAnyCredit, 1, 18, 0, -1, 1), -1);
    EXPECT_EQ(BankerCaption(18, -1, -1), need + "100000");
    EXPECT_EQ(MinimumCredit(cat, kAnyCredit, 1, 20, 0, 0, 1), 2000000);
    EXPECT_EQ(BankerCaption(20, -1, -1), need + "-1");
    EXPECT_EQ(BankerCaption(20, -1, -1), BankerCaption(20, 0, 0));
}

}  // namespace
