/*
 * Checks the hand analysis: winning splits, ready discards, waits, chow, pong and kong choices,
 * sorting and face cells. Codes 0-8, 9-17 and 18-26 are the three suits, 27-33 the honours, and
 * flowers start at 34. A hand array holds the laid-down melds first; the calls take the index
 * where the concealed part begins and the total count. A search stores its results inside the
 * logic object, and they are read afterwards through a count and getters that return null outside
 * the range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PawnLogic.h"

namespace {

using namespace mahjong;
using Tiles = std::vector<TileCode>;

TEST(PawnLogic, WinningHandKeepsEveryPairThatSplits) {
    struct Case {
        std::string name;
        Tiles tiles;
        Tiles pairs;  // the WinPatterns, in order
    };
    // Each pair is tried in turn and the rest must split into triplets and runs. For "two ways",
    // pair 1 leaves 2 3 4 twice and pair 4 leaves 1 2 3 twice, but pair 2 leaves 1 1 3 3 4 4,
    // which doesn't split. In "no run across suits", 9 opens the next suit, so 7 8 9 is no run.
    const std::vector<Case> cases = {
        {"pair 0 leaves a broken run, pair 4 wins", {0, 0, 0, 1, 2, 3, 4, 4}, {4}},
        {"triplets before runs", {0, 0, 0, 1, 1, 1, 2, 2, 2, 5, 5}, {5}},
        {"run meets another suit", {5, 5, 0, 1, 9, 10, 11}, {}},
        {"lone honour", {5, 5, 27, 0, 1, 2}, {}},
        {"honour triplet and pair", {27, 27, 27, 33, 33}, {33}},
        {"one pair alone", {30, 30}, {30}},
        {"two ways", {1, 1, 2, 2, 3, 3, 4, 4}, {1, 4}},
        {"no run across suits", {7, 8, 9, 20, 20}, {}},
        {"flower never counts", {34, 34}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cPawnLogic logic;
        EXPECT_EQ(logic.IsWinningHand(c.tiles.data(), int(c.tiles.size())), !c.pairs.empty());
        ASSERT_EQ(logic.GetWinPatternCount(), int(c.pairs.size()));
        for (size_t i = 0; i < c.pairs.size(); ++i)
            EXPECT_EQ(*logic.GetWinPattern(int(i)), c.pairs[i]);
        // An index equal to the count is already out of range and gives null, also when no pattern
        // was found.
        EXPECT_EQ(logic.GetWinPattern(int(c.pairs.size())), nullptr);
    }
}

TEST(PawnLogic, ReadyDiscardsNameEachDiscardAndItsWaits) {
    // Concealed 0 1 2 | 3 4 5 | 9 9 9 | 19 20 | 27 27 27 | 30 30 and the drawn
    // 31: throwing 31 waits on 18 and 21 with the pair 30; nothing else is ready.
    Tiles hand = {0, 1, 2, 3, 4, 5, 9, 9, 9, 19, 20, 27, 27, 27, 30, 30, 31};
    cPawnLogic logic;
    ASSERT_TRUE(logic.FindReadyDiscards(hand.data(), 0, 17));
    ASSERT_EQ(logic.GetReadyCount(), 1);
    const ReadyEntry* e = logic.GetReadyEntry(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->discard, 31);
    ASSERT_EQ(e->waitCount, 2);
    // Waits come in ascending order: 18 completes 18 19 20 and 21 completes 19 20 21.
    EXPECT_EQ(e->waits[0].tile, 18);
    EXPECT_EQ(e->waits[1].tile, 21);
    EXPECT_EQ(e->waits[0].patternCount, 1);
    EXPECT_EQ(e->waits[0].patterns[0], 30);
    EXPECT_EQ(logic.GetReadyEntry(-1), nullptr);
    EXPECT_EQ(logic.GetReadyEntry(1), nullptr);
}

TEST(PawnLogic, ATileWhoseFourCopiesAreHeldIsNoWait) {
    // A pong of 30 laid down, concealed runs, a lone 30 and a lone 33: throwing
    // 33 would wait on the fourth 30, which is held; throwing 30 waits on 33.
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "pong of 30" : "chow instead");
        Tiles hand = {30, 30, 30, 0, 1, 2, 3, 4, 5, 9, 10, 11, 18, 19, 20, 30, 33};
        // Replacing the pong by the chow 24 25 26 leaves just one 30 in the hand, so a wait on 30
        // becomes possible again.
        if (!held) hand[0] = 24, hand[1] = 25, hand[2] = 26;
        cPawnLogic logic;
        // The concealed part starts at 3. Laid-down tiles take no part in the split, but they
        // count as held copies: 3 in the pong + 1 concealed = 4.
        ASSERT_TRUE(logic.FindReadyDiscards(hand.data(), 3, 17));
        std::vector<std::pair<TileCode, TileCode>> found;  // discard, first wait
        for (int i = 0; i < logic.GetReadyCount(); ++i)
            found.push_back(
                {logic.GetReadyEntry(i)->discard, logic.GetReadyEntry(i)->waits[0].tile});
        if (held)
            EXPECT_EQ(found, (std::vector<std::pair<TileCode, TileCode>>{{30, 33}}));
        else
            EXPECT_EQ(found, (std::vector<std::pair<TileCode, TileCode>>{{30, 33}, {33, 30}}));
    }
}

TEST(PawnLogic, WaitingTilesOnlyForSixteen) {
    Tiles sixteen = {0, 1, 2, 3, 4, 5, 9, 9, 9, 19, 20, 27, 27, 27, 30, 30};
    // One object serves all the calls here, so the later failures also show that a refused search
    // clears the earlier result.
    cPawnLogic logic;
    EXPECT_TRUE(logic.FindWaitingTiles(sixteen.data(), 16));
    EXPECT_EQ(logic.GetReadyCount(), 1);
    // Sixteen tiles have nothing to throw, so the waits go into a single entry whose discard is 0.
    // That is also a real tile code, so it must not be read as a throw.
    EXPECT_EQ(logic.GetReadyEntry(0)->discard, 0);
    EXPECT_EQ(logic.GetReadyEntry(0)->waitCount, 2);
    for (int n : {15, 17}) {
        Tiles t = sixteen;
        // Cuts the last tile for 15 and appends a 33 for 17.
        t.resize(size_t(n), 33);
        EXPECT_FALSE(logic.FindWaitingTiles(t.data(), n)) << n;
        EXPECT_EQ(logic.GetReadyCount(), 0) << n;
        EXPECT_EQ(logic.GetReadyEntry(0), nullptr) << n;
    }
}

TEST(PawnLogic, ChowNeedsTwoTilesOfTheSuit) {
    struct Case {
        std::string name;
        Tiles hand;
        TileCode t;
        bool can;
        std::vector<std::array<TileCode, 2>> options;
    };
    // Options are ordered by the place of the claimed tile in the run: lowest, middle, highest.
    // For 4 that is 5 6, then 3 5, then 2 3. With 9 claimed, 7 and 8 are neighbours by number but
    // belong to the suit below.
    const std::vector<Case> cases = {
        {"honour", {27, 28, 29}, 28, false, {}},
        {"one allows only two-three", {1, 2, 10, 11}, 0, true, {{1, 2}}},
        {"eight of the first suit never counts for t = 9", {7, 8, 10}, 9, false, {}},
        {"all three in order", {2, 3, 5, 6}, 4, true, {{5, 6}, {3, 5}, {2, 3}}},
        {"middle only", {3, 5}, 4, true, {{3, 5}}},
        {"nine", {24, 25}, 26, true, {{24, 25}}},
        {"no neighbours", {0, 4}, 2, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cPawnLogic logic;
        EXPECT_EQ(logic.CanChow(c.hand.data(), 0, int(c.hand.size()), c.t), c.can);
        const ChowOptions o = ListChowOptions(c.hand.data(), 0, int(c.hand.size()), c.t);
        ASSERT_EQ(o.count, int(c.options.size()));
        for (size_t i = 0; i < c.options.size(); ++i) EXPECT_EQ(o.tiles[i], c.options[i]);
    }
}

TEST(PawnLogic, PongAndKongOptions) {
    cPawnLogic logic;
    // Meld 0 is a pong of 5 and meld 1 a chow; concealed holds a 5 and four 20.
    Tiles hand = {5, 5, 5, 1, 2, 3, 5, 20, 20, 20, 20, 30, 31, 32, 33, 33, 33};
    // One kind for each laid-down meld, in order: 1 for the pong and 0 for the chow.
    const int kinds[] = {1, 0};
    // -1 means that no discard is claimed. Kind 0 then adds the concealed 5 to the laid-down pong,
    // and kind 1 takes the four concealed 20s.
    ASSERT_TRUE(logic.FindKongOptions(hand.data(), 6, 17, -1, kinds));
    ASSERT_EQ(logic.GetKongOptionCount(), 2);
    EXPECT_EQ(logic.GetKongOption(0)->kind, 0);
    EXPECT_EQ(logic.GetKongOption(0)->tile, 5);
    EXPECT_EQ(logic.GetKongOption(1)->kind, 1);
    EXPECT_EQ(logic.GetKongOption(1)->tile, 20);
    EXPECT_EQ(logic.GetKongOption(2), nullptr);
    // A discard: three concealed copies make a kong, two a pong.
    Tiles sixteen(hand.begin(), hand.end() - 1);
    // A new search replaces the stored options, so option 0 is now the claimed 20 and no longer
    // the added 5.
    EXPECT_TRUE(logic.FindKongOptions(sixteen.data(), 6, 16, 20, kinds));
    EXPECT_EQ(logic.GetKongOption(0)->tile, 20);
    // Dropping the last tile left two 33s, enough for a pong but one short of a kong.
    EXPECT_FALSE(logic.FindKongOptions(sixteen.data(), 6, 16, 33, kinds));
    EXPECT_TRUE(logic.CanPong(sixteen.data(), 6, 16, 33));
    // One 5 is concealed and three are laid down; counting the melds would wrongly allow the pong.
    EXPECT_FALSE(logic.CanPong(sixteen.data(), 6, 16, 5)) << "the melds do not count";
}

TEST(PawnLogic, SortAndFaceCells) {
    Tiles t = {5, 1, 33, 1, 0};
    // The last argument selects descending order.
    SortTiles(t.data(), int(t.size()), false);
    EXPECT_EQ(t, (Tiles{0, 1, 1, 5, 33}));
    SortTiles(t.data(), int(t.size()), true);
    EXPECT_EQ(t, (Tiles{33, 5, 1, 1, 0}));
    struct Case {
        int cell;
        bool flag;
        int set;
    };
    // b = 9 - column: columns 6-9 set 0, 3-5 set 1, 1-2 set 2, 0 set 3.
    for (const Case& c : {Case{9, false, 0}, Case{6, false, 0}, Case{5, false, 1}, Case{3, true, 4},
                          Case{2, false, 2}, Case{12, true, 5}, Case{11, false, 3},
                          Case{0, true, 6}, Case{10, true, 0}}) {
        EXPECT_EQ(FaceSet(c.cell, c.flag), c.set) << c.cell;
        // A set spans 42 cells, one for each tile code: set 4 with tile 7 is cell 175.
        EXPECT_EQ(FaceCell(c.cell, c.flag, 7), c.set * 42 + 7);
    }
    // Keeps the set and swaps the tile: 89 is set 2 with tile 5, and tile 30 makes it 114.
    EXPECT_EQ(DiscardFaceCell(42 * 2 + 5, 30), 42 * 2 + 30);
}

}  // namespace
