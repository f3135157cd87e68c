// The table machine on messages made by hand: sequence timing, draws with
// flowers, a catch-up that stops before the deal, a discard that cuts a draw
// short, the delayed reply, forced exits, the leaver's note and leaving.
#include <gtest/gtest.h>

#include "TableRig.h"
#include "text/Big5.h"

namespace {

using namespace mahjongtest;

TEST(TableSequence, AWaitTakesItsFramesAndNoneInACatchUp) {
    static const int32_t wait[] = {4, 0, 10, 5, 0};
    for (bool catchUp : {false, true}) {
        TableRig r;
        r.m.S.catchUp = catchUp;
        r.m.StartSequence(wait);
        int frames = 0;
        while (r.m.Running() && frames < 100) r.Frame(), ++frames;
        // The wait's own frame, its 11 frames (none in a catch-up), the end.
        EXPECT_EQ(frames, catchUp ? 2 : 13) << "catch-up " << catchUp;
    }
}

TEST(TableSequence, CatchUpTargetsAreTheEntriesTheyName) {
    // The first operation at each entry: seating, seat-draw tiles hidden, the
    // set-up, the last tiles marked, the deal, the opening replacements, the
    // deal's end, the jump to the deal.
    const int32_t first[8] = {12, 13, 14, 16, 17, 1, 0, 34};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(CatchUpTarget(k)[0], first[k]) << "target " << k;
}

TEST_F(Dealt, TheDealGivesSixteenEachAndTheDealerTheSeventeenth) {
    const TableState& s = r.m.S;
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(s.seats[size_t(seat)].tiles, seat == 0 ? 17 : 16) << "seat " << seat;
    for (int i = 0; i < 17; ++i) EXPECT_EQ(s.OwnHand()[size_t(i)], i);
    EXPECT_EQ(s.wall.Standing(), 144 - 65);
    // Positions from the winds: the next seat in turn sits right (3).
    EXPECT_EQ(s.seats[1].position, 3);
    EXPECT_EQ(s.seats[2].position, 2);
    EXPECT_EQ(s.seats[3].position, 1);
}

TEST_F(Dealt, DrawsTakeTheirTilesAndReplaceFlowersFromTheBack) {
    struct Case {
        std::vector<TileCode> tiles;
        int backDraws, flowers;
    } cases[] = {
        {{20}, 0, 0},
        {{34, 35, 20}, 2, 2},
    };
    int seat = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiles.size());
        const SeatModel before = r.m.S.seats[size_t(seat)];
        const int standing = r.m.S.wall.Standing();
        const int backLeft = r.m.S.wall.BackLeft();
        r.link.sent.clear();
        r.Deliver(Encode(Draw(seat, c.tiles)));
        ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
        const SeatModel& after = r.m.S.seats[size_t(seat)];
        EXPECT_EQ(after.tiles, before.tiles + 1);
        EXPECT_EQ(after.flowers, before.flowers + c.flowers);
        EXPECT_EQ(standing - r.m.S.wall.Standing(), 1 + c.backDraws);
        EXPECT_EQ(backLeft - r.m.S.wall.BackLeft(), c.backDraws);
        ASSERT_EQ(r.link.Ids(), std::vector<int32_t>{kDrawDone});
        EXPECT_EQ(Word(r.link.sent[0], 16), seat);
        ++seat;
    }
}

TEST_F(Dealt, ADiscardDuringAnotherSeatsDrawCompletesTheDrawFirst) {
    r.Deliver(Encode(Draw(2, {34, 21})));
    r.Frames(3);  // still showing the draw
    ASSERT_TRUE(r.m.Running());
    DiscardMessage d;
    d.seat = 2, d.slot = 16, d.tile = 21;
    r.Deliver(Encode(d));
    // The draw's rest ran at once: its acknowledgement, the flower, the tile.
    EXPECT_EQ(r.link.Ids(), std::vector<int32_t>{kDrawDone});
    EXPECT_EQ(r.m.S.seats[2].flowers, 1);
    ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
    EXPECT_EQ(r.m.S.seats[2].tiles, 16);
    EXPECT_EQ(r.m.S.seats[2].discards, 1);
    EXPECT_EQ(r.m.S.seats[2].discardTiles[0], 21);
    EXPECT_EQ(r.link.Ids(), (std::vector<int32_t>{kDrawDone, kDiscardDone}));
}

// 35026 on a dealt table: the server's seats marked, new flowers and kongs
// take their back draws, melds laid from their tiles (a concealed kong face
// down), the counts and the own hand set, the front draws taken; the same
// sync once more draws nothing again.
TEST_F(Dealt, ATableSyncLaysTheMeldsAndTakesTheirDraws) {
    TableSync t;
    t.served = {0, 1, 0, 0};
    t.flowerCounts = {0, 0, 2, 0};
    t.flowers[2] = {34, 35};
    t.meldCounts = {1, 0, 0, 2};
    t.meldKinds[0] = {0};
    t.meldKinds[3] = {1, 2};
    t.meldFlags[0] = {1};
    t.meldFlags[3] = {1, 0};  // the kong concealed
    t.tileCounts = {17, 16, 16, 17};
    for (int i = 0; i < 17; ++i) t.hands[0][size_t(i)] = i < 3 ? 18 + i : i;
    t.hands[3] = {5, 5, 5, 30, 30, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    t.frontDraws = 3;
    const int standing = r.m.S.wall.Standing();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass ? "again" : "first");
        r.Deliver(Encode(t));
        const TableState& s = r.m.S;
        // Two flowers and one kong from the back, three from the front; the
        // second sync repeats only the front draws it names.
        EXPECT_EQ(s.wall.Standing(), standing - (pass ? 9 : 6));
        EXPECT_TRUE(s.seats[1].autoIndicator);
        EXPECT_FALSE(s.flags & kFlagServerPlaysSeat) << "only another seat is played";
        EXPECT_EQ(s.seats[2].flowers, 2);
        EXPECT_EQ(s.seats[2].flowerTiles[1], 35);
        const SeatModel& r3 = s.seats[3];
        ASSERT_EQ(r3.melds, 2);
        EXPECT_EQ(r3.meldKind[0], kMeldPongKind);
        EXPECT_EQ(r3.meldKind[1], kMeldKongKind);
        EXPECT_TRUE(r3.meldShown[0]);
        EXPECT_FALSE(r3.meldShown[1]);
        EXPECT_EQ(r3.kongTile[1], 30);
        EXPECT_EQ(r3.tiles, 17);
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(r3.laidDown[size_t(i)]) << i;
            EXPECT_EQ(r3.hand[size_t(i)], i < 3 ? 5 : 30) << i;
        }
        EXPECT_FALSE(r3.laidDown[6]);
        EXPECT_EQ(r3.hand[6], -1) << "another seat's concealed tiles stay unknown";
        const SeatModel& own = s.Own();
        EXPECT_EQ(own.melds, 1);
        EXPECT_EQ(own.meldKind[0], kMeldChowKind);
        for (int i = 0; i < 17; ++i) EXPECT_EQ(own.hand[size_t(i)], t.hands[0][size_t(i)]) << i;
        EXPECT_TRUE(own.laidDown[2]);
        EXPECT_FALSE(own.laidDown[3]);
    }
}

TEST(TableSequence, ACatchUpThatStopsBeforeTheDealSendsItsOwnAcknowledgement) {
    for (int stop : {0, 1}) {
        TableRig r;
        r.Start();
        TableStart t = PlainStart();
        t.setup.h.id = kCatchUpStart;
        t.setup.catchUpStop = stop;
        r.Deliver(Encode(t));
        ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
        const auto ids = r.link.Ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), stop ? kCaughtUpBeforeDeal : kTableStartDone),
                  1);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), stop ? kTableStartDone : kCaughtUpBeforeDeal),
                  0);
        EXPECT_EQ(r.m.S.seats[1].tiles, stop ? 0 : 16);
    }
}

TEST(TableMessages, TheDelayedReplyGoesEveryFrameUntilASecondGroupMessage) {
    TableRig r;
    r.Start();
    r.link.sent.clear();
    DelayedReplyOrder o;
    o.replyId = 35077, o.delayMs = 200, o.a = 7, o.b = 9;
    r.Deliver(Encode(o));
    r.Frames(4);  // 0, 50, 100, 150 ms
    EXPECT_TRUE(r.link.sent.empty());
    r.Frames(3);
    ASSERT_EQ(r.link.sent.size(), 3u);
    for (const auto& m : r.link.sent) {
        EXPECT_EQ(m.size(), 24u);
        EXPECT_EQ(Word(m, 0), 35077);
        EXPECT_EQ(Word(m, 16), 7);
        EXPECT_EQ(Word(m, 20), 9);
    }
    SeatInfo info;
    info.seat = 2;
    r.Deliver(Encode(info));
    r.Frame();
    EXPECT_EQ(r.link.sent.size(), 4u) << "a seat's data does not stop it";
    TurnPrompt chance;
    chance.h.id = kClaimChance;
    r.Deliver(Encode(chance));
    r.link.sent.clear();
    r.Frames(3);
    EXPECT_EQ(r.link.Count(35077), 0u);
}

TEST(TableMessages, AForcedExitShowsItsTextThenLeaves) {
    const std::vector<std::string> texts = {"Cap", "T1", "T2", "T3", "T4", "T5"};
    struct Case {
        int kind;
        const char* text;
    } cases[] = {{0, "T1"}, {1, "T2$500"}, {2, "T3500"}, {3, "T4"}, {4, "T5[500]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TableRig r;
        r.m.Texts = texts;
        r.Start();
        r.link.sent.clear();
        // Nothing reaches the table while the box is open.
        r.link.duringBox = [&] {
            ForcedExit again;
            again.kind = 0;
            r.Deliver(Encode(again));
            r.Deliver(EncodeBare(kNextGame));
        };
        ForcedExit f;
        f.kind = c.kind, f.value = 500;
        r.Deliver(Encode(f));
        EXPECT_EQ(r.link.boxes, 1);
        EXPECT_EQ(r.link.boxCaption, "Cap");
        EXPECT_EQ(r.link.boxText, c.text);
        EXPECT_EQ(r.link.Ids(), std::vector<int32_t>{kLeave});
        EXPECT_TRUE(r.m.S.flags & kFlagLeaving);
        r.Frames(60);
        EXPECT_EQ(r.link.terminated, 0);
        r.Frame();
        EXPECT_EQ(r.link.terminated, 1);
    }
    TableRig r;
    r.m.Texts = texts;
    r.Start();
    ForcedExit f;
    f.kind = 5;
    r.Deliver(Encode(f));
    EXPECT_EQ(r.link.boxes, 0);
    EXPECT_FALSE(r.m.S.flags & kFlagLeaving);
}

TEST(TableMessages, TheLeaversNoteTellsTheOwnGain) {
    TableRig r;
    r.Start();  // own money 1000 (seat 0)
    LeaverNote n;
    n.name = "Bob";
    n.money = {1000, 5, 6, 7};
    r.Deliver(Encode(n));
    ASSERT_EQ(r.link.talk.size(), 1u);
    EXPECT_EQ(r.link.talk[0], text::B5("系統訊息:Bob離開,P0獲得0點,現有1000"));
    n.money = {1250, 5, 6, 7};
    r.Deliver(Encode(n));
    EXPECT_EQ(r.link.talk[1], text::B5("系統訊息:Bob離開,P0獲得250點,現有1250"));
    EXPECT_EQ(r.m.S.seats[1].money, 5);
}

TEST_F(Dealt, LeavingShowsTheMoneyLessThePenaltyOnlyWhenItCosts) {
    // Nothing done yet: free.
    r.m.OpenLeaveDialog();
    EXPECT_EQ(r.m.S.exitTexts[0], "P0");
    EXPECT_EQ(r.m.S.exitTexts[1], "1000");
    EXPECT_EQ(r.m.S.exitTexts[2], "1000");
    EXPECT_EQ(r.m.S.flags, uint32_t(kFlagLeaving | kFlagContinueAsked));
    r.m.OpenLeaveDialog();
    EXPECT_EQ(r.link.Count(kLeave), 1u) << "a second leave does nothing";

    for (int money : {1000, 100}) {
        TableRig t;
        t.Start();
        t.Deliver(Encode(PlainStart()));
        ASSERT_TRUE(t.RunUntil([&] { return !t.m.Running(); }, 5000));
        t.m.PlayerHasActed = true;
        t.m.S.seats[0].money = money;
        t.m.OpenLeaveDialog();
        EXPECT_EQ(t.m.S.exitTexts[2], std::to_string(std::max(0, money - 300)));
    }
}

TEST(TableMachine, TheAlternativePresentationSeatsCharactersByTheTableNumber) {
    TableRig r;
    r.link.params[3] = 1;
    r.link.tableNumber = 7;
    r.Start();
    const bool male[4] = {false, false, false, true};
    const int character[4] = {1, 2, 3, 0};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(r.m.S.seats[size_t(s)].male, male[s]) << s;
        EXPECT_EQ(r.m.S.seats[size_t(s)].character, character[s]) << s;
    }
}

}  // namespace
