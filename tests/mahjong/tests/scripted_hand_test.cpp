// The own seat's choices against the server's table on a scripted wall: the
// own seat (0) deals, the other seats discard what the script gives them,
// and what the own seat sends is what the table then plays.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptedWall.h"
#include "TableRig.h"

namespace {

using namespace mahjongtest;
using mahjongserver::DealtWall;
using mahjongserver::MahjongTable;
using mahjongserver::Script;
using mahjongserver::Settings;

struct ScriptedHand : ::testing::Test {
    MahjongTable table{Settings{}, 1, 0};
    TableRig r;
    const TableState& S = r.m.S;

    // The own dealt sixteen and seventeenth, the front draws in turn order,
    // each other seat's discards.
    void Deal(std::vector<TileCode> own, TileCode seventeenth, const std::vector<TileCode>& draws,
              std::array<std::deque<TileCode>, 4> discards) {
        Script s;
        s.winds = {0, 1, 2, 3};
        s.breakDice = std::array<int, 3>{1, 2, 3};
        s.walls = {DealtWall({own, {}, {}, {}}, seventeenth, draws)};
        ASSERT_EQ(s.walls.front().size(), 144u);
        s.discards = std::move(discards);
        table.SetScript(s);
        r.link.table = &table;
        r.m.HandBox0 = {0, 500, 639, 560};
        r.m.TilePitch = 40;
        r.m.HandBox1 = {660, 500, 700, 560};
        r.Start();
    }
    // To the next decision of the own seat: its own turn or a claim chance
    // with options (a chance without any is passed by the machine itself).
    bool ToOwnChoice() {
        return r.RunUntil([&] {
            const bool ownTurn = (S.flags & kFlagSelecting) && (S.flags & kFlagOwnTurn);
            return r.link.inbox.empty() && (ownTurn || S.offered[kOptPass]);
        });
    }
    int SlotOf(TileCode t) const {
        for (int i = 3 * S.Own().melds; i < S.Own().tiles; ++i)
            if (S.OwnHand()[size_t(i)] == t) return i;
        return -1;
    }
    // The mouse over a slot and its click.
    void ClickSlot(int slot) {
        ASSERT_GE(slot, 0);
        if (slot == 16)
            r.m.HoverHand(680, 530);
        else
            r.m.HoverHand(slot * 40 + 20, 530);
        ASSERT_EQ(S.selectedSlot, slot);
        r.m.ClickHandTile();
    }
    ClaimMessage LastClaim() const {
        for (auto it = r.link.sent.rbegin(); it != r.link.sent.rend(); ++it)
            if (Word(*it, 0) == kClaim || Word(*it, 0) == kOwnClaim) {
                EXPECT_EQ(Word(*it, 0), kOwnClaim) << "a claim of the own turn";
                return *Decode<ClaimMessage>(*it);
            }
        ADD_FAILURE() << "no claim sent";
        return {};
    }
};

// Three runs of suit 0, 18-20, three 27s and a 21: with 33 discarded the
// hand waits on 18 and 21; the three others discard honours nobody holds,
// and the own draw is the 21.
TEST_F(ScriptedHand, AReadyHandThenASelfDrawnWinThenTheBoardAndTheNextHand) {
    Deal({0, 1, 2, 3, 4, 5, 6, 7, 8, 18, 19, 20, 27, 27, 27, 21}, 33, {28, 30, 33, 21},
         {{{}, {28}, {30}, {33}}});
    ASSERT_TRUE(ToOwnChoice());
    ASSERT_TRUE(S.offered[kOptReady]);
    EXPECT_FALSE(S.offered[kOptPass]) << "no pass in the own turn";
    r.m.Button(kBtnReady);
    r.link.sent.clear();
    ASSERT_NO_FATAL_FAILURE(ClickSlot(16));
    const ClaimMessage ready = LastClaim();
    EXPECT_EQ(ready.kind, kClaimReady);
    EXPECT_EQ(ready.readyDiscard, 33);
    EXPECT_EQ(ready.readySlot, 16);
    ASSERT_EQ(ready.waitCount, 2);
    std::vector<int> waits = {ready.waits[0].tile, ready.waits[1].tile};
    std::sort(waits.begin(), waits.end());
    EXPECT_EQ(waits, (std::vector<int>{18, 21}));
    for (int w = 0; w < 2; ++w) EXPECT_GE(ready.waits[size_t(w)].count, 1) << "its patterns";
    EXPECT_EQ(r.link.Count(kDiscardRequest), 0u) << "the ready claim is the discard";
    EXPECT_FALSE(S.flags & (kFlagSelecting | kFlagOwnTurn)) << "the selection has ended";
    r.link.sent.clear();

    // The table discards the 33 for the own seat; the others play their
    // honours; the own draw is the 21.
    ASSERT_TRUE(ToOwnChoice());
    EXPECT_EQ(table.Seat(0).discards, std::vector<TileCode>{33});
    ASSERT_EQ(S.Own().tiles, 17);
    ASSERT_TRUE(S.offered[kOptWin]);
    EXPECT_EQ(r.link.Count(kOwnClaim), 0u) << "the passes between went out as 35009";
    EXPECT_GE(r.link.Count(kClaim), 3u);
    r.link.sent.clear();
    r.m.Button(kBtnWin);
    const ClaimMessage win = LastClaim();
    EXPECT_EQ(win.kind, kClaimWin);
    EXPECT_EQ(win.a, 21) << "the pair of the first winning pattern";

    // The board shows the table's money; the continue, then the next hand.
    ASSERT_TRUE(r.RunUntil([&] { return (S.flags & kFlagBoardComplete) != 0; }));
    EXPECT_EQ(S.result.winner, 0);
    EXPECT_GT(S.result.amount[0], 0);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(S.seats[size_t(s)].money, table.Seat(s).money) << "seat " << s;
        EXPECT_EQ(S.result.money[size_t(s)], table.Seat(s).money) << "seat " << s;
    }
    ASSERT_TRUE(r.RunUntil([&] { return S.buttons.shown[kBtnContinue]; }));
    r.link.sent.clear();
    EXPECT_TRUE(r.m.Button(kBtnContinue));
    EXPECT_EQ(r.link.Ids(), std::vector<int32_t>{kContinue});
    int nextHands = 0;
    r.onReceive = [&](const Message& m) { nextHands += Word(m, 0) == kNextHand; };
    ASSERT_TRUE(r.RunUntil([&] { return r.link.Count(kTableStartDone) == 1 && !r.m.Running(); }));
    EXPECT_EQ(nextHands, 1);
    // The last hand is gone: no board, the buttons it hid are back.
    EXPECT_FALSE(S.flags & (kFlagSettlement | kFlagBoardComplete));
    EXPECT_TRUE(S.buttons.shown[kBtnAutoOn]);
    EXPECT_FALSE(S.buttons.shown[kBtnContinue]);
    EXPECT_EQ(S.Own().melds, 0);
    EXPECT_EQ(S.seats[1].discards, 0);
    int dealt = 0;
    for (const auto& seat : S.seats) dealt += seat.tiles;
    EXPECT_EQ(dealt, 65) << "sixteen each and the dealer's seventeenth";
}

// The own pong of the 30 seat 3 discards, then the fourth 30 drawn: the
// kong adds it to the pong.
TEST_F(ScriptedHand, APongThenTheFourthTileDrawnIsAnAddedKong) {
    Deal({30, 30, 0}, 1, {2, 3, 30, 4, 5, 6, 30}, {{{}, {2, 4}, {3, 5}, {30, 6}}});
    int ownDiscards = 0;
    r.onReceive = [&](const Message& m) {
        ownDiscards += Word(m, 0) == kDiscard && Word(m, 16) == 0;
    };
    ASSERT_TRUE(ToOwnChoice());
    r.link.sent.clear();
    ASSERT_NO_FATAL_FAILURE(ClickSlot(16));
    ASSERT_EQ(r.link.sent.size(), 1u);
    EXPECT_EQ(Word(r.link.sent[0], 0), kDiscardRequest);
    EXPECT_EQ(Word(r.link.sent[0], 16), 16);
    EXPECT_EQ(Word(r.link.sent[0], 20), 1);
    EXPECT_EQ(table.Seat(0).discards, std::vector<TileCode>{1});

    ASSERT_TRUE(ToOwnChoice());
    ASSERT_EQ(S.pendingPrompt, kClaimChance);
    ASSERT_TRUE(S.offered[kOptPong]);
    EXPECT_EQ(ownDiscards, 1) << "the own discard ends in one 35008";
    const int first30 = SlotOf(30);
    r.link.sent.clear();
    r.m.Button(kBtnPong);
    ASSERT_EQ(r.link.Count(kClaim), 1u);
    const ClaimMessage pong = *Decode<ClaimMessage>(r.link.sent.back());
    EXPECT_EQ(pong.kind, kClaimPong);
    EXPECT_EQ(pong.a, 30);
    EXPECT_EQ(pong.b, first30) << "the first standing slot holding it";

    ASSERT_TRUE(ToOwnChoice());
    ASSERT_EQ(S.Own().melds, 1);
    ASSERT_EQ(table.Seat(0).melds.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(ClickSlot(SlotOf(0)));

    ASSERT_TRUE(ToOwnChoice());
    ASSERT_EQ(S.Own().tiles, 17) << "the own draw";
    ASSERT_TRUE(S.offered[kOptKong]);
    r.link.sent.clear();
    r.m.Button(kBtnKong);
    const ClaimMessage kong = LastClaim();
    EXPECT_EQ(kong.kind, kClaimKong);
    EXPECT_EQ(kong.a, 30);
    EXPECT_EQ(kong.b, 0) << "added to the exposed pong";

    // Nobody robs it: the replacement draw gives the own turn again.
    ASSERT_TRUE(ToOwnChoice());
    ASSERT_EQ(table.Seat(0).melds.size(), 1u);
    EXPECT_EQ(table.Seat(0).melds[0].kind, 2);
    EXPECT_EQ(S.Own().melds, 1);
    EXPECT_EQ(S.Own().meldKind[0], kMeldKongKind);
    EXPECT_EQ(S.Own().tiles, table.Seat(0).TileCount());
}

}  // namespace
