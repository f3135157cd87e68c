/*
 * Pins the table screen's layout arithmetic to literal numbers and strings. The tests feed plain
 * values to free functions and share no state, so they can run in any order. Draw orders come back
 * as list objects, which two helpers flatten into a vector or a readable string before comparison,
 * because the sequence decides which tile covers which. Positions 0 to 3 stand for own, left, top
 * and right throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableLayout.h"
#include "text/Big5.h"

namespace {

using namespace mahjong::screen;

// Cells run eleven to a row, so the offset depends on cell % 11 and the flag: 14 reads column 3,
// 31 reads column 9, and 21 and 54 both land on column 10.
TEST(FaceOffset, ByFlagAndColumn) {
    struct Case {
        bool flag;
        int cell, offset;
    };
    const Case cases[] = {
        {false, 0, 6},
        {false, 3, 4},
        {false, 6, 7},
        {false, 9, 5},
        {false, 11 + 3, 4},
        {true, 0, -55},
        {true, 5, -42},
        {true, 22 + 9, -37},
        // Column 10 has no entry of its own and must not read into the next
        // row: it takes column 9's.
        {false, 10, 5},
        {true, 10, -37},
        {true, 21, -37},
        {false, 54, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FaceOffset(c.flag, c.cell), c.offset) << c.flag << " cell " << c.cell;
}

// The first case tells the two truncation orders apart in x: adding first would give 100.7 + 3.5 =
// 104.2 and so 104, not 103.
TEST(FaceOffset, FaceOnBodyTruncatesBodyThenFace) {
    // Body at (100.7, 50.9) with dx 0: bx 100, by 50; offset 7 at scale 0.5
    // gives 103.5 -> 103; y 50 + 2.
    EXPECT_EQ(FaceOnBody(100.7f, 50.9f, 0.5f, false, 6), (Point{103, 52}));
    // A flagged body puts the face to its left.
    EXPECT_EQ(FaceOnBody(200, 100, 1.0f, true, 1), (Point{150, 104}));
    // The last two arguments shift the body before the face is placed: 200 + 3 + 6 = 209 and 100 -
    // 2 + 4 = 102. The vertical 4 scales too, being 2 at scale 0.5.
    EXPECT_EQ(FaceOnBody(200, 100, 1.0f, false, 0, 3, -2), (Point{209, 102}));
}

std::vector<WallSlot> Slots(const WallOrderList& l) {
    return {l.begin(), l.end()};
}

// Layer 1 comes first, then layer 0, 18 stacks each. The split order runs stacks 0 to 8 upwards
// and then 17 down to 9, so stack 9 ends each layer.
TEST(WallOrder, PlainAndSplit) {
    const auto plain = Slots(WallOrder(false));
    ASSERT_EQ(plain.size(), 36u);
    EXPECT_EQ(plain[0], (WallSlot{1, 0}));
    EXPECT_EQ(plain[17], (WallSlot{1, 17}));
    EXPECT_EQ(plain[18], (WallSlot{0, 0}));
    const auto split = Slots(WallOrder(true));
    ASSERT_EQ(split.size(), 36u);
    std::vector<int> layer1;
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(split[size_t(i)].layer, 1);
        EXPECT_EQ(split[size_t(i + 18)].layer, 0);
        layer1.push_back(split[size_t(i)].stack);
        EXPECT_EQ(split[size_t(i)].stack, split[size_t(i + 18)].stack);
    }
    EXPECT_EQ(layer1,
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 17, 16, 15, 14, 13, 12, 11, 10, 9}));
}

// Spells a draw order as one string, a letter for the part and then its index, so a whole sequence
// fits in one expectation. No items give an empty string.
std::string Order(int position, int tiles, int flowers) {
    std::string s;
    for (const HandItem& i : HandOrder(position, tiles, flowers)) {
        if (!s.empty()) s += ' ';
        s += i.part == HandPart::Tile ? 't' : i.part == HandPart::Flower ? 'f' : 'k';
        s += std::to_string(i.index);
    }
    return s;
}

TEST(HandOrder, FrontAndSide) {
    struct Case {
        int position, tiles, flowers;
        std::string order;
    };
    // Position 3 reverses tiles and flowers. Position 1 puts k0 after t1 and k1 after t4; k2 is
    // absent with seven tiles, and no tiles give no k items, while the other positions list five
    // at the end.
    const Case cases[] = {
        // Ten tiles at the own position: 9 is drawn before 8, so 8 lies on top.
        {0, 10, 0, "t0 t1 t2 t3 t4 t5 t6 t7 t9 t8 k0 k1 k2 k3 k4"},
        {0, 5, 2, "f0 f1 t0 t1 t2 t3 t4 k0 k1 k2 k3 k4"},
        {2, 9, 1, "t0 t1 t2 t3 t4 t5 t6 t7 t8 f0 k0 k1 k2 k3 k4"},
        {3, 4, 2, "t3 t2 t1 t0 f1 f0 k0 k1 k2 k3 k4"},
        {1, 7, 2, "t0 t1 k0 t2 t3 t4 k1 t5 t6 f0 f1"},
        {1, 0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Order(c.position, c.tiles, c.flowers), c.order)
            << "position " << c.position << " tiles " << c.tiles;
    // The fullest hand: 17 tiles + 8 flowers + 5 kong items = 30.
    EXPECT_EQ(HandOrder(0, 17, 8).count, 30);
}

// A slot belongs to meld slot / 3, so slot 2 is in meld 0, slot 3 in meld 1 and slot 9 past the
// three melds. A hand that isn't laid down shows no face even there.
TEST(HandOrder, WhichFacesShow) {
    const MeldLook melds[3] = {{2, false}, {1, true}, {2, true}};
    struct Case {
        int slot;
        bool laidDown, shown;
    };
    const Case cases[] = {
        {0, true, false},  // a concealed kong stays face down
        {2, true, false},  {3, true, true},
        {6, true, true},   {9, true, true},  // past the melds: a revealed tile
        {9, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandFaceShown(c.slot, c.laidDown, 3, melds), c.shown) << "slot " << c.slot;
    // The bool argument overrides the meld's own flag: meld 0 stays hidden until it is true, while
    // meld 2 shows without it.
    EXPECT_FALSE(KongFaceShown(melds[0], false));
    EXPECT_TRUE(KongFaceShown(melds[0], true));
    EXPECT_TRUE(KongFaceShown(melds[2], false));
}

TEST(Seats, PositionsAndLoadOrder) {
    // The next seat in play order sits at the right (3), the previous at the
    // left (1).
    EXPECT_EQ(PositionOf(1, 1), 0);
    // The position is (own - seat) modulo 4, so 1 - 2 = -1 wraps to 3.
    EXPECT_EQ(PositionOf(1, 2), 3);
    EXPECT_EQ(PositionOf(1, 3), 2);
    EXPECT_EQ(PositionOf(1, 0), 1);
    EXPECT_EQ(SeatLoadOrder(0), (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_EQ(SeatLoadOrder(2), (std::array<int, 4>{2, 3, 0, 1}));
    EXPECT_EQ(SeatLoadOrder(3), (std::array<int, 4>{3, 0, 1, 2}));
}

TEST(Seats, PlaceNamesAndTexts) {
    EXPECT_EQ(InfoPlaceName(0, "Name"), "Infomation\\Name");
    EXPECT_EQ(InfoPlaceName(1, "Name"), "Infomation\\Left\\Name");
    EXPECT_EQ(InfoPlaceName(3, "AI"), "Infomation\\Right\\AI");
    EXPECT_EQ(PositionPlace("ContinueChun", 2, "UserNumber_0"), "ContinueChun\\Top\\UserNumber_0");
    struct Case {
        int position, seat;
        const char* name;
        std::string text;
    };
    // A null or empty name falls back to a numbered one counted from 1, so seat 2 becomes 0003.
    // Position 0 gets the bare text without the label.
    const Case cases[] = {
        {2, 2, nullptr, "暱稱 : 玩家0003"},
        {0, 2, nullptr, "玩家0003"},
        {3, 0, "", "暱稱 : 玩家0001"},
        {1, 1, "\xa7\x41", "暱稱 : 你"},  // a Big5 name goes through as it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::Big5ToUtf8(SeatNameText(c.position, c.seat, c.name)), c.text);
    EXPECT_EQ(text::Big5ToUtf8(SeatMoneyText(1, 12000)), "點數 : 12000");
    EXPECT_EQ(SeatMoneyText(0, -5), "-5");
}

TEST(ScoreBoard, RowsAndHeads) {
    EXPECT_EQ(ScoreRow(0).headY, 123);
    EXPECT_EQ(ScoreRow(3).plateY, 431);
    EXPECT_EQ(ScoreRow(2).moneyY, 355);
    EXPECT_EQ(ScoreRow(3).panelY, 388);
    // The first two calls differ only in the bool, which raises the frame by one.
    EXPECT_EQ(ScoreHeadFrame(7, false, 0), 6);
    EXPECT_EQ(ScoreHeadFrame(7, true, 0), 7);
    EXPECT_EQ(ScoreHeadFrame(6, true, 1), 8);
}

}  // namespace
