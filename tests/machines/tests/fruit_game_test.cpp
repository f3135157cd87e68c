// Game004 against the fruit server on a loopback port, the library stepped
// frame by frame, the sample installation's media on screen.
#include <fstream>

#include "MachinePlay.h"
#include "vantrel/Wire.h"

namespace {

using namespace fruit;
using machineserver::FruitHandler;
using machineserver::FruitTable;

// Plays whole fruit games through the form with mouse clicks and frames, and holds what the player
// sees against what the server's table has booked. A test scripts the table's results, starts the
// game, clicks, and steps frames until the round reaches the state it needs. The server answers in
// real time while the game advances by frames, and WaitServer bridges the two. Table and room have
// to start with the same credit, or Money and ServerCredit would disagree from the outset.
constexpr int32_t kCredit = 500;

class FruitPlay
    : public machinetest::MachinePlay<FruitRound, &TForm1::Fruit, FruitHandler, FruitTable> {
protected:
    // Clicks run no frame of their own in these tests, so a test steps one itself before it looks
    // at a click's effect.
    FruitPlay() : MachinePlay("machines_fruit", 4, kButtonLooks) {}
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(support::GameRig::InstalledMedia(4) / "Pelo.src"))
            << "the sample installation is written by the build";
    }
    // Hides the base method to give the credit a default. The call inside has to be qualified,
    // since the bare name would call this method again.
    void StartGame(gameserver::GameHandler& handler, int32_t credit = kCredit) {
        MachinePlay::StartGame(handler, credit);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        return MachinePlay::RunUntil(done, maxFrames);
    }
};

TEST_F(FruitPlay, PlaysARunCollectsAndDoublesUp) {
    handler_ = std::make_unique<FruitHandler>(kCredit, 3);
    handler_->With([](FruitTable& t) {
        t.Script({19, {8, 8, 8}, 1});  // fruit 0, three 8s: the pool
        // This result and the next serve the second and third runs, which replay the bet of 2 on
        // fruit 0 and win again.
        t.Script({19, {1, 3, 6}, 0});
        t.Script({19, {1, 3, 6}, 0});
        // Used in order by the two double-ups below: left against 1 wins, right against 0 loses.
        t.ScriptDouble(1);
        t.ScriptDouble(0);
        return 0;
    });
    StartGame(*handler_);
    Frame();
    // The first frame sends no join; it goes out with the second.
    EXPECT_TRUE(rig_.Server().ReceivedWithId(kJoin).empty());
    Frame();
    ASSERT_TRUE(WaitServer(kJoin));
    EXPECT_EQ(R().Money(), kCredit);
    Frames(2);
    Snap("1_idle");
    // The first reel's strip stands in its window.
    EXPECT_GT(Red(Px(315, 260)), 200);
    EXPECT_GT(Green(Px(315, 260)), 200);

    Click(kBtnFruit0);
    Frame();
    Click(kBtnFruit0);
    Frame();
    ASSERT_EQ(R().Bet(0), 2);
    Click(kBtnStart);
    Frame();
    ASSERT_EQ(R().state, kRun);
    ASSERT_TRUE(WaitServer(kPlay));
    Frames(30);
    Snap("2_run");
    // One frame after the click and 30 before the snapshot make 31. The loop gives up at 500, so a
    // run that never ends fails the test instead of hanging it.
    int runFrames = 31;
    while (R().state == kRun && runFrames < 500) {
        Frame();
        ++runFrames;
    }
    // A reply that is in early must not cut the run short.
    EXPECT_GE(runFrames, 80);
    ASSERT_TRUE(RunUntil([&] { return R().state == kAward; }));
    EXPECT_EQ(R().lamps.lamp, 19);
    EXPECT_EQ(R().Rec(kRecRedLine).visible, 1);
    // The clip's top divided by the cell height gives the strip cell in the window, and the
    // remainder wraps a reel that has turned past the strip's end back to its start.
    for (int i = 0; i < kReels; ++i)
        EXPECT_EQ(
            kStrips[size_t(i)][size_t(R().Rec(kRecReel0 + i).clipY / kCellHeight % kStripCells)], 8)
            << i;
    ASSERT_TRUE(RunUntil([&] { return R().state == kWinState; }));
    Frame();
    Snap("3_win");
    // The red line over the reels.
    EXPECT_GT(Red(Px(304 + 100, 296 + 2)), 200);
    EXPECT_LT(Green(Px(304 + 100, 296 + 2)), 60);
    // In the win state Start collects the win; in the idle state the same button begins a run.
    Click(kBtnStart);
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }));
    EXPECT_EQ(R().Money(), ServerCredit());
    EXPECT_GT(R().Money(), kCredit);

    // Second run: a win of 8, doubled once and then lost.
    Click(kBtnStart);  // replays the last bets
    ASSERT_TRUE(RunUntil([&] { return R().state == kWinState; }));
    // The bet of 2 pays 4, and the one double-up that follows makes it 8 before it is collected.
    EXPECT_EQ(R().Win(), 4);
    Click(kBtnLeft);
    Frame();
    ASSERT_EQ(R().state, kDoubleUp);
    Frames(20);
    Snap("4_double_up");
    EXPECT_EQ(R().Rec(kRecMarkerRed).visible, 1);
    ASSERT_TRUE(RunUntil([&] { return R().state == kWinState; }));
    EXPECT_EQ(R().Win(), 8);
    Click(kBtnStart);
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }));
    EXPECT_EQ(R().Money(), ServerCredit());

    Click(kBtnStart);
    ASSERT_TRUE(RunUntil([&] { return R().state == kWinState; }));
    Click(kBtnRight);
    // A lost double-up leads back to idle without a collect, as no win is left to take.
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }));
    EXPECT_EQ(R().Win(), 0);
    EXPECT_EQ(R().Money(), ServerCredit());
    EXPECT_TRUE(ServerMatched());

    // A credit from outside changes nothing.
    const int money = R().Money();
    rig_.Server().CreditMoney(90008);
    // The message gets up to 300 ms to arrive before the three frames in which the game could act
    // on it.
    AwaitDelivery(300);
    Frames(3);
    EXPECT_EQ(R().Money(), money);

    // Exit: the leave goes out and the form closes 5 frames later.
    Click(kBtnExit);
    Frame();
    ASSERT_TRUE(WaitServer(kLeave));
    // With the frame after the click this makes 1 + 3 = 4 frames, and the form is still open.
    Frames(3);
    EXPECT_FALSE(R().closed);
    Frame();
    EXPECT_TRUE(R().closed);
}

TEST_F(FruitPlay, BetLimitPanelAndNoCreditNotice) {
    handler_ = std::make_unique<FruitHandler>(5000, 3);
    StartGame(*handler_, 5000);
    ASSERT_TRUE(Joined());
    // Writing the record directly puts 1000 on fruit 3 without the clicks, so one more bet on
    // fruit 1 goes over the limit.
    R().Rec(kRecBet0 + 3).value = 1000;  // a full board
    Frame();
    Click(kBtnFruit0 + 1);
    Frame();
    Snap("5_limit");
    EXPECT_EQ(R().Rec(kRecBetLimit).visible, 1);
    // The panel's number shows 1000 at (560, 356): its first digit is lit.
    bool lit = false;
    // Searches 18 rows and 160 columns for a yellow pixel: strong in red and green, weak in blue.
    for (int y = 356; y < 374; ++y)
        for (int x = 480; x < 640; ++x)
            lit |= Red(Px(x, y)) > 200 && Green(Px(x, y)) > 200 && Blue(Px(x, y)) < 80;
    EXPECT_TRUE(lit);
    // The panel came up in the frame after the click, so it stands for 1 + 49 = 50 frames and is
    // gone in the next.
    Frames(49);
    EXPECT_EQ(R().Rec(kRecBetLimit).visible, 1);
    Frames(1);
    EXPECT_EQ(R().Rec(kRecBetLimit).visible, 0);
}

TEST_F(FruitPlay, NoMoneyShowsTheNoticeAndLeaves) {
    handler_ = std::make_unique<FruitHandler>(0, 3);
    StartGame(*handler_, 0);
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateLeaving; }, 10));
    EXPECT_EQ(R().Rec(kRecNotice).frame, machines::kNoticeCellNoCredit);
    EXPECT_EQ(R().Rec(kRecNotice).visible, 1);
    Frames(141);
    EXPECT_TRUE(R().closed);
    EXPECT_TRUE(rig_.Server().ReceivedWithId(kLeave).empty());
}

TEST_F(FruitPlay, WithoutAReplyTheGameTimesOutAndCloses) {
    StartGame(silent_);
    ASSERT_TRUE(Joined());
    // No reply will ever come, and waiting 200 ms for it in each of up to 200 frames would take 40
    // seconds.
    noWait_ = true;
    Click(kBtnFruit0);
    Frame();
    Click(kBtnStart);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateLeaving; }, 200));
    EXPECT_EQ(R().replyTimer, 161);
    EXPECT_EQ(R().Rec(kRecNotice).frame, machines::kNoticeCellLeave);
    Frames(1);
    Snap("6_time_out");
    // The background is dimmed.
    EXPECT_EQ(form_->Background()->GetColor() >> 24, 100u);
    // After 1 + 138 = 139 frames in the leaving state the form is still open; the 140th closes it.
    Frames(138);
    EXPECT_FALSE(R().closed);
    Frames(1);
    EXPECT_TRUE(R().closed);
    EXPECT_TRUE(rig_.Server().ReceivedWithId(kLeave).empty());
}

TEST_F(FruitPlay, OnlyShowGivesRunMode2) {
    // The unnamed stream is closed at the end of this statement, so the settings are on disk
    // before the game starts.
    std::ofstream(rig_.Folder() / "ArcadeData.txt") << "Mode=1\r\nOnlyShow=1\r\n";
    handler_ = std::make_unique<FruitHandler>(kCredit, 3);
    StartGame(*handler_);
    EXPECT_EQ(form_->RunMode, 2);
}

// Auto-play by its click box: every run replays the last bets without a
// press, and three 2s switch it off; no run follows until the player starts.
TEST_F(FruitPlay, AutoPlayReplaysTheLastBetsAndStopsOnThree2s) {
    handler_ = std::make_unique<FruitHandler>(kCredit, 3);
    handler_->With([](FruitTable& t) {
        t.Script({0, {1, 3, 6}, 0});  // lamp 0 is fruit 6: the bet on fruit 0 loses
        t.Script({0, {1, 3, 6}, 0});
        t.Script({0, {2, 2, 2}, 0});  // three 2s: an award of 20
        return 0;
    });
    StartGame(*handler_);
    ASSERT_TRUE(Joined());
    Click(kBtnFruit0);
    Frame();
    Click(kBtnFruit0);
    Frame();
    ASSERT_EQ(R().Bet(0), 2);
    Click(kAutoOnBox.x + 10, kAutoOnBox.y + 1);
    Frame();
    EXPECT_EQ(R().autoPlay, 1);
    EXPECT_EQ(R().state, kRun) << "switching auto-play on starts a run";
    EXPECT_EQ(R().Btn(kBtnStart).visible, 0);
    EXPECT_EQ(R().Rec(kRecAutoOnSign).visible, 1);

    const auto plays = [&] { return rig_.Server().ReceivedWithId(kPlay).size(); };
    // The count alone would be met while the third run is still turning; its award has to be
    // reached before the three 2s can be seen to switch auto-play off.
    ASSERT_TRUE(RunUntil([&] { return plays() == 3 && R().state == kAward; }, 3000));
    EXPECT_EQ(R().autoPlay, 0) << "three 2s switch auto-play off";
    EXPECT_EQ(R().Btn(kBtnStart).visible, 1);
    EXPECT_EQ(R().Rec(kRecAutoOnSign).visible, 0);
    for (const auto& m : rig_.Server().ReceivedWithId(kPlay)) {
        // The bets lie 4 bytes apart with fruit 0 first.
        EXPECT_EQ(vantrel::wire::Word(m, off::kBets), 2) << "the last bets, replayed";
        for (int f = 1; f < kFruits; ++f) EXPECT_EQ(vantrel::wire::Word(m, off::kBets + 4 * f), 0);
    }
    ASSERT_TRUE(RunUntil([&] { return R().state == kWinState; }));
    Click(kBtnStart);
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }));
    Frames(100);
    EXPECT_EQ(plays(), 3u) << "no run without a start";
    EXPECT_EQ(R().state, machines::kStateIdle);
    EXPECT_EQ(R().Money(), ServerCredit());
    // Three bets of 2 and one award of 20 give 500 - 6 + 20 = 514.
    EXPECT_EQ(ServerCredit(), kCredit - 3 * 2 + 20);
}

}  // namespace
