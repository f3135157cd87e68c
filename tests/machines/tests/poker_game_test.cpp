// Game006 against the poker server on a loopback port, the library stepped
// frame by frame, the sample installation's media on screen.
#include "MachinePlay.h"

namespace {

using namespace poker;
using machineserver::PokerHandler;
using machineserver::PokerTable;

// Plays poker hands through the form against a table with scripted cards, and checks the requests
// sent as well as the money on both sides. SetUp has started the game before a test body runs, but
// no frame has passed, so hands can still be scripted ahead of the first deal. A hand goes from
// idle through holding to the result or the jackpot, and a collect or a lost double-up brings it
// back to idle.
constexpr int32_t kCredit = 2000;

class PokerPlay
    : public machinetest::MachinePlay<PokerRound, &TForm1::Poker, PokerHandler, PokerTable> {
protected:
    // With a frame run inside each click, the lines after a click already see its effect.
    PokerPlay() : MachinePlay("machines_poker", 6, kButtonLooks) { frameAfterClick_ = true; }
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(support::GameRig::InstalledMedia(6) / "PokerPai.src"))
            << "the sample installation is written by the build";
        handler_ = std::make_unique<PokerHandler>(kCredit, 5);
        StartGame(*handler_, kCredit);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1000) {
        return MachinePlay::RunUntil(done, maxFrames);
    }
    bool White(int x, int y) {
        return Red(Px(x, y)) > 220 && Green(Px(x, y)) > 220 && Blue(Px(x, y)) > 220;
    }
    // Plays to the result: bet 100, deal, draw with the suggested holds.
    void PlayToResult() {
        Click(kBtnBet100);
        Click(kBtnStart);
        ASSERT_TRUE(RunUntil([&] { return R().state == kHolding; }));
        Frame();
        Click(kBtnStart);
        ASSERT_TRUE(RunUntil([&] { return R().state == kResult; }));
        Frame();
    }
};

TEST_F(PokerPlay, DealsHoldsDrawsCollectsAndDoublesUp) {
    handler_->With([](PokerTable& t) {
        // A card's remainder by 13 is its rank, with 0 for the ace: 35 is 2 * 13 + 9, a ten. The
        // first five are dealt, and 26, 3 and 17 replace the three cards not held.
        t.Script({{0, 13, 5, 20, 35, 26, 3, 17}, false});  // A A 6 8 T, then a third ace
        t.Script({{0, 13, 5, 20, 35, 26, 3, 17}, false});
        t.ScriptDouble(1);
        t.ScriptDouble(0);
        return 0;
    });
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }, 5));
    ASSERT_TRUE(WaitServer(kJoin));
    EXPECT_EQ(R().Money(), kCredit);
    Frames(2);
    Snap("1_betting");
    // The first hand shows face up: the ten's card is white.
    EXPECT_TRUE(White(130 + 10, 310 + 140));

    Click(kBtnBet100);
    Click(kBtnStart);
    ASSERT_TRUE(WaitServer(kDeal));
    const auto deal = DecodeRequest(rig_.Server().ReceivedWithId(kDeal).back());
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->bet, 100);
    // Ten, jack, queen, king and ace of one suit.
    EXPECT_EQ(deal->cards, (Cards{9, 10, 11, 12, 0}));
    ASSERT_TRUE(RunUntil([&] { return R().state == kHolding; }));
    Frames(2);
    Snap("2_hold");
    EXPECT_EQ(R().Rec(kRecHold0).visible, 1);
    EXPECT_EQ(R().Rec(kRecHold0 + 1).visible, 1);
    EXPECT_EQ(R().Rec(kRecHold0 + 2).visible, 0);
    Click(kBtnStart);
    ASSERT_TRUE(WaitServer(kDraw));
    const auto draw = DecodeRequest(rig_.Server().ReceivedWithId(kDraw).back());
    ASSERT_TRUE(draw);
    // No card was clicked, so these are the game's suggested holds: the two aces stay.
    EXPECT_EQ(draw->holds, (Cards{1, 1, 0, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return R().state == kResult; }));
    Frames(12);
    Snap("3_result");
    // Three aces pay three times the bet of 100.
    EXPECT_EQ(R().Win(), 300);
    EXPECT_GT(R().Rec(kRecCard0).scaleX, 1.0f) << "the winning cards pulse";
    Click(kBtnCollect);
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }));
    EXPECT_EQ(R().Money(), ServerCredit());

    // Second hand: doubled once, then lost.
    PlayToResult();
    // A failed ASSERT inside PlayToResult returns from that helper alone, so this check is what
    // stops the test.
    ASSERT_EQ(R().Win(), 300);
    Click(kBtnDouble);
    ASSERT_TRUE(RunUntil([&] { return R().doubleStage == 2; }, 5));
    Click(kBtnSmall);
    // The stage was 2 before the click too, and RunUntil tests before it steps, so this relies on
    // the click's own frame having moved the stage on.
    ASSERT_TRUE(RunUntil([&] { return R().doubleStage == 2; }, 100));
    EXPECT_EQ(R().Win(), 600);
    Frames(2);
    Snap("4_double_up");
    Click(kBtnLarge);
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }, 100));
    EXPECT_EQ(R().Win(), 0);
    EXPECT_EQ(R().Money(), ServerCredit());
    EXPECT_TRUE(ServerMatched());
}

TEST_F(PokerPlay, LateDrawShowsTheNoticeThenTheJackpotCountsIn) {
    handler_->With([](PokerTable& t) {
        // No replacement cards are scripted, as the hand is complete when dealt.
        t.Script({{0, 9, 10, 11, 12}, false});  // a royal flush
        t.HoldDraws(true);
        return 0;
    });
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }, 5));
    Click(kBtnBet100);
    Click(kBtnStart);
    ASSERT_TRUE(RunUntil([&] { return R().state == kHolding; }));
    Frame();
    // Set before the click, because the click's own frame could already wait for the held reply.
    noWait_ = true;
    Click(kBtnStart);
    ASSERT_TRUE(WaitServer(kDraw));
    Frames(20);
    EXPECT_EQ(R().state, kDrawing);
    EXPECT_EQ(R().Rec(kRecNotice).visible, 1);
    EXPECT_EQ(R().Rec(kRecNotice).frame, machines::kNoticeCellCardsLate);
    const auto held = handler_->With([](PokerTable& t) { return t.ReleaseHeld(); });
    ASSERT_EQ(held.size(), 1u);
    // ReleaseHeld hands the kept reply to the test, which has to send it itself.
    rig_.Server().Send(held[0]);
    noWait_ = false;
    AwaitDelivery(1000);
    ASSERT_TRUE(RunUntil([&] { return R().state == kJackpot; }, 50));
    Frames(3);
    Snap("5_jackpot");
    EXPECT_GT(R().Win(), 10000);
    // The jackpot counts in over many frames, and the pool is checked for 0 once that has ended.
    ASSERT_TRUE(RunUntil([&] { return R().jackpotRunning == 0; }, 300));
    EXPECT_EQ(R().Pool(), 0);
    Click(kBtnCollect);
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }, 300));
    EXPECT_EQ(R().Money(), ServerCredit());
}

}  // namespace
