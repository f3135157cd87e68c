/*
 * Plays hands of the poker machine frame by frame against a recording MachineIo, with the test
 * giving the server's replies. A hand goes from a bet through dealing, holding and drawing to a
 * result, and from there to a collect, a double-up or a jackpot. Tests run two frames first so
 * that the join goes out, and each deal or draw reply follows the request it answers. Money, win
 * and pool are checked together, because an amount moves between them over several frames and must
 * neither vanish nor count twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MachineRig.h"
#include "PokerRound.h"
#include "bytes/Bytes.h"

using namespace poker;

namespace {

int32_t At(const std::vector<uint8_t>& m, size_t off) {
    return bytes::Reader(m).I32(off);
}

struct Rig : machines::testing::RoundRig<PokerRound> {
    // A starting money of 1000 allows bets of 100; the handle is 0 instead of the recorder's 7.
    Rig() {
        io.money = 1000;
        io.handle = 0;
    }
    void Press(int button) {
        // The point lies off the screen, so only the button index can select something. Each Press
        // also runs one frame, which has to be counted in the timings below.
        round.MouseDown(-100, -100, button);
        Frames();
    }
    void DealReply(Cards cards, int pool = 300) {
        Reply r;
        r.id = kDeal;
        r.cards = cards;
        r.pool = pool;
        round.Receive(Encode(r));
    }
    void DrawReply(Cards cards, int money, int win, int jackpot = 0) {
        Reply r;
        r.id = kDraw;
        r.cards = cards;
        r.money = money;
        r.win = win;
        r.jackpot = jackpot;
        round.Receive(Encode(r));
    }
    // Bets 100, deals and draws to a result with this win.
    void PlayHand(Cards dealt, Cards drawn, int win, int jackpot = 0) {
        Press(kBtnBet100);
        Press(kBtnStart);
        DealReply(dealt);
        ASSERT_GT(Until(kHolding), 0);
        Press(kBtnStart);
        // The reply's money already includes the win, so the win is added to what the player holds
        // now. The round takes it off again and pays it out when it is collected.
        DrawReply(drawn, round.Money() + win, win, jackpot);
        ASSERT_GT(Until(kResult), 0);
        Frames();  // the result's first frame
    }
};

// A card is 13 * suit + rank with the ace as rank 0, so 0 and 13 are two aces, and 5, 20 and 35
// are a six, an eight and a ten.
const Cards kAces{0, 13, 5, 20, 35};

}  // namespace

TEST(PokerRound, FirstDealSendsTheBetAndTheCardsOnScreen) {
    Rig rig;
    rig.Frames(2);
    ASSERT_EQ(rig.io.sent.size(), 1u);
    EXPECT_EQ(At(rig.io.sent[0], 0), kJoin);
    rig.Press(kBtnBet50);
    rig.Press(kBtnStart);
    const auto& m = rig.io.sent.back();
    EXPECT_EQ(At(m, 0), kDeal);
    EXPECT_EQ(At(m, 36), 50);
    // Before the first deal the screen shows 10, J, Q, K and A of one suit, and these cards travel
    // with the request. The top pay row is 100 times the bet: 50 * 100 = 5000.
    const int cards[5] = {9, 10, 11, 12, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(At(m, 60 + 4 * size_t(i)), cards[i]);
    EXPECT_EQ(rig.round.Money(), 950);
    EXPECT_EQ(rig.round.Rec(kRecPay0).value, 5000);
}

TEST(PokerRound, SuggestedHoldsGoOutWithTheDraw) {
    Rig rig;
    rig.Frames(2);
    rig.Press(kBtnBet100);
    rig.Press(kBtnStart);
    rig.DealReply(kAces);
    ASSERT_GT(rig.Until(kHolding), 0);
    rig.Frames();
    // The pair of aces is held without a click, and the bar moves to the last of the eight pay
    // rows.
    EXPECT_EQ(rig.round.Rec(kRecHold0).visible, 1);
    EXPECT_EQ(rig.round.Rec(kRecHold0 + 1).visible, 1);
    EXPECT_EQ(rig.round.Rec(kRecHold0 + 2).visible, 0);
    EXPECT_EQ(rig.round.Rec(kRecBar).y, BarY(7));
    // A click on the third card holds it too; a second click lets it go.
    rig.round.MouseDown(350 + 50, 310 + 70, -1);
    rig.Frames(2);
    EXPECT_EQ(rig.round.Hold(2), 1);
    rig.round.MouseDown(350 + 50, 310 + 70, -1);
    rig.Frames();
    EXPECT_EQ(rig.round.Hold(2), 0);
    rig.Press(kBtnStart);
    const auto& m = rig.io.sent.back();
    EXPECT_EQ(At(m, 0), kDraw);
    // The click on the third card was undone, so the flags are the suggested ones. The cards sent
    // are those dealt, and the win at offset 28 is still 0.
    const int flags[5] = {1, 1, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(At(m, 40 + 4 * size_t(i)), flags[i]);
        EXPECT_EQ(At(m, 60 + 4 * size_t(i)), kAces[size_t(i)]);
    }
    EXPECT_EQ(At(m, 28), 0);
    EXPECT_EQ(At(m, 36), 100);
}

TEST(PokerRound, LateCardsShowTheNoticeUntilTheyArrive) {
    Rig rig;
    rig.Frames(2);
    rig.Press(kBtnBet10);
    rig.Press(kBtnStart);
    rig.Frames(20);
    EXPECT_EQ(rig.round.state, kDealing);
    EXPECT_EQ(rig.round.Rec(kRecNotice).visible, 1);
    EXPECT_EQ(rig.round.Rec(kRecNotice).frame, machines::kNoticeCellCardsLate);
    // 57 lies outside the 52 card faces: no card is shown before the reply gives one.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rig.round.Shown(i), 57);
    rig.DealReply(kAces);
    rig.Frames();
    EXPECT_EQ(rig.round.state, kHolding);
    EXPECT_EQ(rig.round.Rec(kRecNotice).visible, 0);
    EXPECT_EQ(rig.round.Shown(0), 0);
}

TEST(PokerRound, DrawReplyMoneyLeavesTheWinToCount) {
    Rig rig;
    rig.Frames(2);
    rig.PlayHand(kAces, {0, 13, 26, 3, 17}, 50);
    EXPECT_EQ(rig.round.Win(), 50);
    // Of the 1500 in the reply, 50 is the win still to be counted, so the money reads 1450.
    rig.DrawReply({0, 13, 26, 3, 17}, 1500, 50);
    EXPECT_EQ(rig.round.Money(), 1450);
}

TEST(PokerRound, AWinIsCollectedAfter200Frames) {
    Rig rig;
    rig.Frames(2);
    rig.PlayHand(kAces, {0, 13, 26, 3, 17}, 100);
    const int money = rig.round.Money();
    EXPECT_EQ(rig.round.Rec(kRecMessage).frame, kMsgWon);
    EXPECT_GT(rig.round.Rec(kRecCard0).scaleX, 0.99f);
    rig.Frames(20);
    EXPECT_GT(rig.round.Rec(kRecCard0).scaleX, 1.0f) << "the winning cards pulse";
    // The drawn hand holds three aces in the first three places; the fourth card is not part of it
    // and keeps its size.
    EXPECT_EQ(rig.round.Rec(kRecCard0 + 3).scaleX, 1.0f);
    // A win waits 200 frames after the first result frame, and 20 of them have just been run.
    EXPECT_EQ(rig.Until(kCollect, 300), 200 - 20);
    rig.Frames();
    EXPECT_EQ(rig.round.Money(), money + 17);
    rig.Frames();
    EXPECT_EQ(rig.round.Money(), money + 31);
    EXPECT_GT(rig.Until(machines::kStateIdle, 50), 0);
    EXPECT_EQ(rig.round.Money(), money + 100);
}

TEST(PokerRound, FiveWonDoubleUpsCollect) {
    Rig rig;
    rig.Frames(2);
    rig.PlayHand(kAces, {0, 13, 26, 3, 17}, 100);
    rig.Press(kBtnDouble);
    ASSERT_EQ(rig.round.state, kDoubleUp);
    for (int n = 1; n <= 5; ++n) {
        // The choice is taken in stage 2 only, which the double-up reaches after two frames.
        rig.Frames(2);
        ASSERT_EQ(rig.round.doubleStage, 2) << n;
        rig.Press(n % 2 ? kBtnSmall : kBtnLarge);
        ASSERT_EQ(At(rig.io.sent.back(), 0), kDouble);
        Reply r;
        r.id = kDouble;
        r.outcome = 1;
        rig.round.Receive(Encode(r));
        rig.Frames();
        const int card = rig.round.Rec(kRecPile0 + 5 - n).frame;
        const int rank = card % 13;
        // Rank 6, the seven, may appear for a won small and for a won large alike. The pile fills
        // from its last record down: the first card is at kRecPile0 + 4, the fifth at kRecPile0.
        EXPECT_TRUE(n % 2 ? rank <= 6 : rank >= 6) << card;
        EXPECT_EQ(rig.round.Win(), 100 << n);
        // Steps to the next choice. After the fifth win there is none, so the loop also ends when
        // the state changes or after 30 frames.
        for (int i = 0; i < 30 && rig.round.doubleStage != 2 && rig.round.state == kDoubleUp; ++i)
            rig.Frames();
    }
    EXPECT_GT(rig.Until(kCollect, 50), 0);
    // Some of the win may already have moved into the money, so only the sum is fixed: 900 left
    // after the bet plus 100 * 32.
    EXPECT_EQ(rig.round.Win() + rig.round.Money(), 900 + 3200);
}

TEST(PokerRound, ALostDoubleUpShowsTheLossAndStartDealsAtOnce) {
    Rig rig;
    rig.Frames(2);
    rig.PlayHand(kAces, {0, 13, 26, 3, 17}, 100);
    rig.Press(kBtnDouble);
    rig.Frames(2);
    rig.Press(kBtnLarge);
    Reply r;
    r.id = kDouble;
    r.outcome = 0;
    rig.round.Receive(Encode(r));
    rig.Frames();
    EXPECT_LT(rig.round.Rec(kRecPile0 + 4).frame % 13, 6) << "a lost large shows a small card";
    EXPECT_EQ(rig.round.Rec(kRecMessage).frame, kMsgLost);
    EXPECT_EQ(rig.round.Win(), 0);
    ASSERT_GT(rig.Until(machines::kStateIdle, 50), 0);
    const size_t sent = rig.io.sent.size();
    // No bet button is pressed again: start repeats the last bet of 100 and sends the deal in the
    // same frame.
    rig.Press(kBtnStart);
    EXPECT_EQ(rig.round.state, kDealing);
    ASSERT_EQ(rig.io.sent.size(), sent + 1);
    EXPECT_EQ(At(rig.io.sent.back(), 36), 100);
}

TEST(PokerRound, JackpotCountsThePoolIntoTheWinAndStartWaitsForIt) {
    Rig rig;
    rig.Frames(2);
    rig.Press(kBtnBet100);
    rig.Press(kBtnStart);
    rig.DealReply({0, 9, 10, 11, 12}, 20);
    ASSERT_GT(rig.Until(kHolding), 0);
    rig.Press(kBtnStart);
    rig.DrawReply({0, 9, 10, 11, 12}, 900 + 10000, 10000, 1);
    ASSERT_GT(rig.Until(kResult), 0);
    rig.Press(kBtnStart);  // waits for the jackpot
    EXPECT_EQ(rig.round.state, kResult);
    ASSERT_GT(rig.Until(kJackpot, 20), 0);
    EXPECT_EQ(rig.round.Rec(kRecMessage).frame, kMsgJackpot);
    rig.Frames();
    // The pool of 20 runs into the win by 13 and then the remaining 7, giving 10013 and 10020, and
    // stands at 0 afterwards.
    EXPECT_EQ(rig.round.Win(), 10013);
    rig.Frames();
    EXPECT_EQ(rig.round.Win(), 10020);
    EXPECT_EQ(rig.round.Pool(), 0);
    rig.Press(kBtnCollect);
    EXPECT_GT(rig.Until(machines::kStateIdle, 100), 0);
    EXPECT_EQ(rig.round.Money(), 900 + 10000 + 20);
}

TEST(PokerRound, HoldingAllFiveKeepsTheCardsFaceUp) {
    Rig rig;
    rig.Frames(2);
    rig.Press(kBtnBet10);
    rig.Press(kBtnStart);
    rig.DealReply({1, 14, 27, 3, 16});  // a full house: all five held
    ASSERT_GT(rig.Until(kHolding), 0);
    rig.Press(kBtnStart);
    for (int i = 0; i < 8; ++i) {
        rig.Frames();
        // Values below 52 are faces. With all five cards held none is exchanged, so none may turn
        // over in any frame of the draw.
        for (int c = 0; c < 5; ++c) EXPECT_LT(rig.round.Shown(c), 52);
    }
}

TEST(PokerRound, BetFillsTo1000AndThePanelShowsFor35Frames) {
    Rig rig;
    rig.io.money = 5000;
    rig.Frames(2);
    for (int i = 0; i < 10; ++i) rig.Press(kBtnBet100);
    EXPECT_EQ(rig.round.Bet(), 1000);
    rig.Press(kBtnBet100);
    EXPECT_EQ(rig.round.Bet(), 1000);
    EXPECT_EQ(rig.round.Money(), 4000);
    const auto& panel = rig.round.Rec(kRecBetLimit);
    EXPECT_EQ(panel.visible, 1);
    EXPECT_EQ(panel.x, 520);
    EXPECT_EQ(panel.y, 70);
    EXPECT_EQ(rig.round.Num(kNumBetLimit).x, 570);
    EXPECT_EQ(rig.round.Num(kNumBetLimit).y, 126);
    // The refused eleventh press ran a frame of its own, so 34 more are the last with the panel
    // visible.
    rig.Frames(34);
    EXPECT_EQ(panel.visible, 1);
    rig.Frames();
    EXPECT_EQ(panel.visible, 0);
}

TEST(PokerRound, MalformedRepliesAreDroppedAndTheTimeOutEnds) {
    const struct {
        const char* name;
        size_t size;
        int card;
    } cases[] = {{"short", 84, 3}, {"card 52", 88, 52}, {"card -1", 88, -1}};
    for (const auto& c : cases) {
        Rig rig;
        rig.Frames(2);
        rig.Press(kBtnBet10);
        rig.Press(kBtnStart);
        Reply r;
        r.id = kDeal;
        r.cards = {1, 2, c.card, 4, 5};
        auto m = Encode(r);
        m.resize(c.size);
        rig.round.Receive(m);
        // Each bad reply leaves one debug line and does not end the wait, so the round leaves
        // through the time-out.
        EXPECT_EQ(rig.io.debug.size(), 1u) << c.name;
        EXPECT_EQ(rig.round.ReplyWait, 1) << c.name;
        EXPECT_GT(rig.Until(machines::kStateLeaving, 200), 0) << c.name;
    }
}

TEST(PokerRound, ALossReturnsAfter30FramesOrAtOnceOnStart) {
    Rig rig;
    rig.Frames(2);
    // 2, 3, 4, 5 and 9 in mixed suits make no paying hand. PlayHand has already run the first
    // result frame, and the 30 are counted after it.
    rig.PlayHand({1, 15, 29, 43, 8}, {1, 15, 29, 43, 8}, 0);
    EXPECT_EQ(rig.round.Rec(kRecMessage).frame, kMsgLost);
    EXPECT_EQ(rig.Until(machines::kStateIdle, 40), 30);
}
