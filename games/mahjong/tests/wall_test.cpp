/*
 * Checks how a wall of 4 sides, 18 stacks and 2 layers (144 tiles) is broken and then emptied from
 * both ends. A test that needs a wall calls Reset, then SetUp with the own wind, the broken wind
 * and the break point, before it draws or marks. Front draws run on from the break point, side 3
 * leading to side 0, and back draws run the other way, side 0 leading to side 3.
 */
#include "Wall.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace {

using mahjong::TableWall;
using mahjong::WallTile;

TEST(TableWall, BrokenWallSideFollowsTheWinds) {
    // side 0, 2, 3, 1 for w = a, a + 2, a + 1, a + 3, for every own wind.
    for (int a = 0; a < 4; ++a) {
        EXPECT_EQ(TableWall::SideOf(a, a), 0);
        EXPECT_EQ(TableWall::SideOf(a, (a + 2) % 4), 2);
        EXPECT_EQ(TableWall::SideOf(a, (a + 1) % 4), 3);
        EXPECT_EQ(TableWall::SideOf(a, (a + 3) % 4), 1);
    }
}

TEST(TableWall, FrontDrawsTakeLayerZeroOfEachStackFirst) {
    struct Case {
        std::string name;
        // index counts tiles along the side from 0 to 35, two to a stack, so 35 is the second tile
        // of the last stack. Sides 0 and 1 run down from stack 17 and end at stack 0, while sides
        // 2 and 3 run up and end at stack 17.
        int side, index;
        std::vector<WallTile> tiles;
    };
    const std::vector<Case> cases = {
        {"side 0 from 0 walks down from stack 17", 0, 0, {{0, 17, 0}, {0, 17, 1}, {0, 16, 0}}},
        {"side 2 walks up from stack 0", 2, 0, {{2, 0, 0}, {2, 0, 1}, {2, 1, 0}}},
        {"the end of side 1 goes on to side 2", 1, 35, {{1, 0, 1}, {2, 0, 0}}},
        {"the end of side 3 goes on to side 0", 3, 35, {{3, 17, 1}, {0, 17, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableWall w;
        w.Reset();
        // Own wind 0; the broken wind picks the side.
        const int broken[] = {0, 3, 2, 1};
        // The array undoes SideOf for own wind 0: broken wind 3 gives side 1, and broken wind 1
        // gives side 3.
        w.SetUp(0, broken[c.side], c.index);
        ASSERT_EQ(w.FrontSide(), c.side);
        for (const WallTile& t : c.tiles) {
            EXPECT_EQ(w.DrawFromFront(), t);
            EXPECT_FALSE(w.Standing(t));
        }
    }
}

TEST(TableWall, BackDrawsMoveToThePreviousSide) {
    TableWall w;
    w.Reset();
    w.SetUp(0, 0, 1);  // side 0, one tile left
    EXPECT_EQ(w.DrawFromBack(), (WallTile{0, 17, 1}));
    // The back moves on as soon as a side is used up, before the next draw, so a full side of 18 *
    // 2 = 36 tiles is left here.
    EXPECT_EQ(w.BackSide(), 3);
    EXPECT_EQ(w.BackLeft(), 36);
    EXPECT_EQ(w.DrawFromBack(), (WallTile{3, 17, 0}));
    EXPECT_EQ(w.DrawFromBack(), (WallTile{3, 17, 1}));
    EXPECT_EQ(w.BackLeft(), 34);
}

TEST(TableWall, SixteenLastTilesGetTheFirstLook) {
    struct Case {
        std::string name;
        int broken, breakPoint;  // own wind 0
        int onSide, onNext;      // marked tiles on the back side and the next one
    };
    const std::vector<Case> cases = {
        {"room on side 0", 0, 30, 16, 0},
        {"side 0 near its end spills to side 3", 0, 10, 10, 6},
        {"side 2 spills to side 1", 2, 4, 4, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableWall w;
        w.Reset();
        w.SetUp(0, c.broken, c.breakPoint);
        w.MarkLastTiles();
        // Marking does not move the back, so BackSide is still the broken side. Adding 3 modulo 4
        // steps one side back: 2 to 1, 0 to 3.
        const int side = w.BackSide(), next = (side + 3) % 4;
        int onSide = 0, onNext = 0, total = 0;
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < 18; ++k)
                for (int l = 0; l < 2; ++l)
                    if (w.FirstLook({s, k, l})) {
                        ++total;
                        onSide += s == side;
                        onNext += s == next;
                    }
        EXPECT_EQ(total, 16);
        EXPECT_EQ(onSide, c.onSide);
        EXPECT_EQ(onNext, c.onNext);
    }
    // The next back draws take exactly the marked tiles, in order.
    TableWall w;
    w.Reset();
    w.SetUp(0, 0, 10);
    w.MarkLastTiles();
    std::set<std::tuple<int, int, int>> marked;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 18; ++k)
            for (int l = 0; l < 2; ++l)
                if (w.FirstLook({s, k, l})) marked.insert({s, k, l});
    TableWall d;
    d.Reset();
    d.SetUp(0, 0, 10);
    for (int i = 0; i < 16; ++i) {
        const WallTile t = d.DrawFromBack();
        EXPECT_TRUE(marked.count({t.side, t.stack, t.layer})) << i;
    }
}

TEST(TableWall, NoTileIsDrawnTwiceBeforeTheLastSixteen) {
    // A hand ends with sixteen tiles standing; until then front and back
    // draws never meet, whatever the side and (even) break point.
    for (int broken = 0; broken < 4; ++broken)
        for (int breakPoint : {0, 2, 16, 34}) {
            TableWall w;
            w.Reset();
            // With own wind 1 the four broken winds reach all four sides. An even break point lies
            // between two stacks, so neither end starts inside one.
            w.SetUp(1, broken, breakPoint);
            std::set<std::tuple<int, int, int>> seen;
            // 144 tiles less 16 gives 128 draws: 43 from the back (i divisible by 3) and 85 from
            // the front.
            for (int i = 0; i < 128; ++i) {
                const WallTile t = i % 3 ? w.DrawFromFront() : w.DrawFromBack();
                EXPECT_TRUE(seen.insert({t.side, t.stack, t.layer}).second)
                    << broken << " " << breakPoint << " " << i;
            }
            EXPECT_EQ(w.Standing(), 16);
        }
}

}  // namespace
