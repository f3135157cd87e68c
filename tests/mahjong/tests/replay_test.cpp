// The play log: where it is found, which section it starts at, which lines it
// keeps and what they do; and its replay on the table, one action per
// prompt 500 ms after it.
#include <gtest/gtest.h>

#include <fstream>

#include "GameScript.h"
#include "TableRig.h"
#include "support/Files.h"
#include "text/Big5.h"

namespace {

using namespace mahjongtest;
namespace fs = std::filesystem;

// The script matches its log lines as Big5 bytes, so the UTF-8 literals of this source are
// converted before they are loaded.
std::string L(const char* utf8) {
    return text::Utf8ToBig5(utf8);
}

TEST(GameScript, TheLogIsFoundByItsFileNameAndStartsAtItsNumberedSection) {
    support::TempDir dir("mahjong_replay");
    // The folder carries a matching name and is made before the log exists, so a search that went
    // by the name alone would return it here.
    fs::create_directories(dir / "Game023Script_dir");
    EXPECT_FALSE(cGameScript::FindReplayLog(dir.Path())) << "a folder is no log";
    std::ofstream(dir / "Game023Script_3.txt") << "x\n";
    const auto found = cGameScript::FindReplayLog(dir.Path());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "Game023Script_3.txt");
    // The start is zero-based, one less than the number behind the file name's last underscore: _3
    // gives 2 and _1 gives 0. No number, or one that is not numeric, gives 0, and an underscore in
    // a folder's name does not count.
    struct Case {
        const char* path;
        int start;
    } cases[] = {
        {"a/Game023Script_3.txt", 2},      {"a/Game023Script_1.txt", 0},
        {"a/Game023Script.txt", 0},        {"my_dir/Game023Script.txt", 0},
        {"my_dir/Game023Script_2.log", 1}, {"a/Game023Script_x.txt", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(cGameScript::StartSection(c.path), c.start) << c.path;
}

// Two sections of seat 1's decisions among other seats' lines and dropped
// choices.
std::vector<std::string> Log() {
    // The line about the finished check opens a section and the round's end closes it. The 5
    // before the first section and the 30 between the two therefore belong to none and must never
    // come up as actions.
    return {
        L("before any section Handle[1]]打5<"),
        L("天聽檢查結束,莊家摸牌後檢查"),
        L("Handle[2]]打7<"),
        L("Handle[1]]選擇取消"),
        L("Handle[1]]選擇AI代打"),
        L("Handle[1]]打12<"),
        L("Handle[1]]選擇吃 3<,5<"),
        L("Handle[1]]選擇碰 9<"),
        L("Handle[1]]槓碰21<"),
        L("Handle[1]]選擇槓 22<"),
        L("Handle[1]]聽牌"),
        L("Handle[1]]打14<"),
        L("Handle[1]]選擇胡"),
        L("Handle[1]]選擇繼續"),
        L("~~回合結束"),
        L("Handle[1]]打30<"),
        L("天聽檢查結束,莊家摸牌後檢查"),
        L("Handle[1]]選擇離開"),
        L("Handle[1]]聽牌"),
    };
}

TEST(GameScript, OnlyTheOwnSeatsDecisionsActInTheirOrder) {
    cGameScript s;
    s.LoadLines(Log(), 1, 0);
    ASSERT_EQ(s.Sections(), 2);
    // Four lines are passed over to get here: the 5 outside any section, seat 2's 7, the cancel
    // and the hand-over to the AI.
    EXPECT_EQ(s.NextScriptAction(), kScriptDiscard);
    EXPECT_EQ(s.Tile(), 12);
    EXPECT_EQ(s.NextScriptAction(), kScriptChow);
    EXPECT_EQ(s.ChowTile1(), 3);
    EXPECT_EQ(s.ChowTile2(), 5);
    EXPECT_EQ(s.NextScriptAction(), kScriptPong);
    EXPECT_EQ(s.Tile(), 9);
    EXPECT_EQ(s.NextScriptAction(), kScriptKong);
    EXPECT_EQ(s.Tile(), 21);
    EXPECT_EQ(s.NextScriptAction(), kScriptKong);
    EXPECT_EQ(s.Tile(), 22);
    // Ready uses up two lines: the 14 becomes its tile and is not returned again as a discard, so
    // the win follows directly.
    EXPECT_EQ(s.NextScriptAction(), kScriptReady) << "with the discard of the next line";
    EXPECT_EQ(s.Tile(), 14);
    EXPECT_EQ(s.NextScriptAction(), kScriptWin);
    EXPECT_EQ(s.NextScriptAction(), kScriptContinue);
    // The end of a section does not lead into the next one by itself; the caller has to move on
    // with NextSection.
    EXPECT_EQ(s.NextScriptAction(), kScriptEnd);
    s.NextSection();
    EXPECT_EQ(s.NextScriptAction(), kScriptLeave);
    // A ready hand with no discard after it is skipped.
    EXPECT_EQ(s.NextScriptAction(), kScriptUnknown);
    EXPECT_EQ(s.NextScriptAction(), kScriptEnd);
    // Moving past the last section is allowed: none is left, and a further request still answers
    // with the end.
    s.NextSection();
    EXPECT_FALSE(s.HasSection());
    EXPECT_EQ(s.NextScriptAction(), kScriptEnd);
}

TEST(GameScript, AnotherSeatFindsNoneOfThem) {
    cGameScript s;
    s.LoadLines(Log(), 3, 0);
    EXPECT_EQ(s.NextScriptAction(), kScriptEnd);
}

// The replay on a dealt table: the own seat (0, sixteen tiles, not the
// dealer) plays its log.
struct Replay : Dealt {
    TableStart Table() override {
        TableStart t = PlainStart();
        t.setup.dealerWind = 1;
        // The two 20s make the pong possible. No 25 is held, so a discarded 25 can only be the
        // drawn tile.
        const TileCode hand[16] = {20, 20, 0, 1, 2, 10, 11, 12, 27, 27, 27, 30, 31, 32, 33, 8};
        for (int i = 0; i < 16; ++i) t.setup.ownTiles[size_t(i)] = hand[i];
        return t;
    }
    void Load(std::vector<std::string> lines) {
        r.m.Script = std::make_unique<cGameScript>();
        r.m.Script->LoadLines(lines, 0, 0);
    }
    // Seat 3 discards a 20; the own seat may pong it.
    TurnPrompt ChanceOn20() {
        DiscardMessage d;
        d.seat = 3, d.slot = 15, d.tile = 20;
        r.Deliver(Encode(d));
        // The discard has to be played out before the claim prompt is delivered.
        EXPECT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
        TurnPrompt p;
        p.h.id = kClaimChance;
        p.seat = 2, p.timeMs = 5000, p.warningMs = 4000, p.stamp = 3;
        r.Deliver(Encode(p));
        return p;
    }
};

TEST_F(Replay, ADiscardLineDuringAClaimPassesItAndActsAtTheNextPrompt) {
    Load({L("天聽檢查結束,莊家摸牌後檢查"), L("Handle[0]]打25<")});
    TurnPrompt p = ChanceOn20();
    ASSERT_TRUE(r.m.S.offered[kOptPong]);
    r.link.sent.clear();
    // A frame is 50 ms, so nine stay below the 500 ms delay and the two after them reach 550 ms.
    r.Frames(9);  // 450 ms: nothing yet
    EXPECT_TRUE(r.link.sent.empty());
    r.Frames(2);
    ASSERT_EQ(r.link.Ids(), std::vector<int32_t>{kClaim});
    // A discard cannot answer a claim, so the pong on offer is passed and the line stays in the
    // log for the own turn.
    EXPECT_EQ(Word(r.link.sent[0], 16), kClaimPass);
    // The own draw: the same line discards the drawn 25.
    DrawMessage draw;
    draw.seat = 0, draw.timeMs = 5000, draw.warningMs = 4000, draw.stamp = 4, draw.drawn = 1;
    draw.tiles[0] = 25;
    r.Deliver(Encode(draw));
    p.h.id = kTurnPrompt;
    p.seat = 0;
    r.Deliver(Encode(p));
    r.link.sent.clear();
    ASSERT_TRUE(r.RunUntil([&] { return r.link.Count(kDiscardRequest) == 1; }, 100));
    const auto& m = r.link.sent.back();
    // The sixteen held tiles fill slots 0 to 15, which puts the drawn tile in slot 16.
    EXPECT_EQ(Word(m, 16), 16);
    EXPECT_EQ(Word(m, 20), 25);
}

TEST_F(Replay, APromptWithoutAVisibleTimerIsNotAnswered) {
    Load({L("天聽檢查結束,莊家摸牌後檢查"), L("Handle[0]]選擇碰 20<")});
    ChanceOn20();
    r.m.S.timer.number = -1;  // hidden
    r.m.ArmReplayStep();
    r.link.sent.clear();
    // Twenty frames are 1000 ms, twice the delay, so the silence is not just the wait. The pong
    // line is not used up by it and still acts below.
    r.Frames(20);
    EXPECT_EQ(r.link.Count(kClaim), 0u);
    // Shown: the pong goes 500 ms later.
    r.m.S.timer.number = 4;
    r.m.ArmReplayStep();
    r.Frames(11);
    ASSERT_EQ(r.link.Count(kClaim), 1u);
    EXPECT_EQ(Word(r.link.sent.back(), 16), kClaimPong);
    EXPECT_EQ(Word(r.link.sent.back(), 20), 20);
}

}  // namespace
