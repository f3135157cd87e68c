/*
 * Plays rounds of the fruit machine frame by frame against a recording MachineIo and checks state,
 * money, bets, screen records and sent messages. A typical test joins, places bets, presses start,
 * hands the round an encoded reply and steps until a given state comes up. Durations are counted
 * in frames, so the numbers asserted here pin the machine's timing. Order matters: bets follow the
 * join, and a reply ends the wait only when it answers the request that is out. Each test builds
 * its own rig, so no bets or money carry over between them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FruitRig.h"
#include "bytes/Bytes.h"

using namespace fruit;
using fruit::testing::Outcome;
using fruit::testing::Rig;

namespace {

// Reads one 32-bit word at a byte offset. In the messages checked below, word 0 is the id, 16 the
// player handle, 24 the money, 28 the win on a double-up, and the bet on fruit f stands at 36 + 4
// * f.
int32_t At(const std::vector<uint8_t>& m, size_t off) {
    return bytes::Reader(m).I32(off);
}

// Starts a run with the bets placed and answers it at once.
void StartRun(Rig& rig, const PlayReply& reply) {
    rig.Press(kBtnStart);
    rig.Frames();
    // A failed ASSERT returns from this helper only: the calling test goes on, without the reply
    // having been given.
    ASSERT_EQ(rig.round.state, kRun);
    rig.Reply(reply);
}

}  // namespace

TEST(FruitRound, JoinGoesOutInTheSecondFrame) {
    Rig rig;
    rig.Frames();
    // The first frame only brings the round to the join state; the message itself leaves in the
    // second, which also ends in the idle state. The 7 and the 100 below are the handle and money
    // RecordingIo starts with.
    EXPECT_TRUE(rig.io.sent.empty());
    EXPECT_EQ(rig.round.state, machines::kStateJoin);
    rig.Frames();
    ASSERT_EQ(rig.io.sent.size(), 1u);
    EXPECT_EQ(At(rig.io.sent[0], 0), kJoin);
    EXPECT_EQ(At(rig.io.sent[0], 16), 7);
    EXPECT_EQ(rig.io.sent[0].size(), kMessageSize);
    EXPECT_EQ(rig.round.Money(), 100);
    EXPECT_EQ(rig.round.state, machines::kStateIdle);
}

TEST(FruitRound, PlayMessageCarriesMoneyAfterTheBets) {
    Rig rig;
    rig.Join();
    rig.Bet(0, 3);
    rig.Bet(8, 2);
    rig.Press(kBtnStart);
    rig.Frames();
    const auto& m = rig.io.sent.back();
    ASSERT_EQ(m.size(), kMessageSize);
    // Walks every word, so a stray value in a field that should be zero fails too. Bets of 3 and 2
    // leave 100 - 5 = 95 at offset 24, and fruit 8 lands at 36 + 4 * 8 = 68.
    for (size_t off = 0; off < kMessageSize; off += 4) {
        const int32_t v = At(m, off);
        switch (off) {
            case 0:
                EXPECT_EQ(v, kPlay);
                break;
            case 4:
                EXPECT_EQ(v, 104);
                break;
            case 16:
                EXPECT_EQ(v, 7);
                break;
            case 24:
                EXPECT_EQ(v, 95);
                break;
            case 36:
                EXPECT_EQ(v, 3);
                break;
            case 68:
                EXPECT_EQ(v, 2);
                break;
            default:
                EXPECT_EQ(v, 0) << "offset " << off;
        }
    }
    // ReplyWait is 1 while an answer is outstanding and becomes 2 when the matching reply arrives.
    EXPECT_EQ(rig.round.ReplyWait, 1);
}

TEST(FruitRound, TwoCodesInOneFrameSendTheLast) {
    Rig rig;
    rig.Join();
    rig.io.sent.clear();
    // PendingRequest holds a single code, so the second assignment replaces the first before a
    // frame has sent it. The join message was cleared above, which lets the count of 1 prove that
    // no play message went out.
    rig.round.PendingRequest = kCodePlay;
    rig.round.PendingRequest = kCodeLeave;
    rig.Frames();
    ASSERT_EQ(rig.io.sent.size(), 1u);
    EXPECT_EQ(At(rig.io.sent[0], 0), kLeave);
}

TEST(FruitRound, HeldFruitButtonBetsAtThePressThenFromTheNinthFrame) {
    Rig rig;
    rig.Join();
    rig.Press(kBtnFruit0 + 2);
    std::vector<int> bets;
    for (int i = 0; i < 12; ++i) {
        rig.Frames();
        bets.push_back(rig.round.Bet(2));
    }
    // The first frame takes the press, the next eight add nothing, and from then on each frame
    // adds one bet. Twelve frames therefore give 1 + 3 = 4 bets, and the money falls from 100 to
    // 96.
    EXPECT_EQ(bets, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4}));
    rig.round.MouseUp();
    rig.Frames(3);
    EXPECT_EQ(rig.round.Bet(2), 4);
    EXPECT_EQ(rig.round.Money(), 96);

    // A click released before the frame takes it bets once only.
    rig.Press(kBtnFruit0 + 5);
    rig.round.MouseUp();
    rig.Frames(20);
    EXPECT_EQ(rig.round.Bet(5), 1);
}

TEST(FruitRound, BetsStopAtTheLimitAndAtNoMoney) {
    Rig rig;
    // With 2000 in hand the bet limit is met before the money runs out.
    rig.io.money = 2000;
    rig.Join();
    rig.Press(kBtnFruit0);
    // At one bet a frame after the initial pause, the total reaches 1000 around frame 1008. The
    // remaining frames are refused bets that keep the limit panel up.
    rig.Frames(1100);
    EXPECT_EQ(rig.round.TotalBet(), 1000);
    EXPECT_EQ(rig.round.Money(), 1000);
    const auto& panel = rig.round.Rec(kRecBetLimit);
    EXPECT_EQ(panel.visible, 1);
    EXPECT_EQ(panel.x, 510);
    EXPECT_EQ(panel.y, 300);
    EXPECT_EQ(rig.round.Num(kNumBetLimit).x, 560);
    EXPECT_EQ(rig.round.Num(kNumBetLimit).y, 356);
    // The number's value is read after BeforeDraw, which brings the drawn numbers up to date; its
    // position is already set by the frame that raised the panel, 50 right of and 56 below it.
    rig.round.BeforeDraw();
    EXPECT_EQ(rig.round.Num(kNumBetLimit).value, 1000);
    rig.round.MouseUp();
    // The panel outlasts the last refused bet by 50 frames. The button was held for far longer
    // than that after the limit was reached, so each refusal must start the count again.
    rig.Frames(49);
    EXPECT_EQ(panel.visible, 1);
    rig.Frames();
    EXPECT_EQ(panel.visible, 0);
    EXPECT_EQ(rig.round.Num(kNumBetLimit).visible, 0);

    Rig poor;
    poor.io.money = 1;
    poor.Join();
    // Only the first of the two bets can be paid. The second leaves the bet at 1 and raises the
    // no-credit notice, but the round stays idle.
    poor.Bet(1, 2);
    EXPECT_EQ(poor.round.Bet(1), 1);
    EXPECT_EQ(poor.round.Rec(kRecNotice).visible, 1);
    EXPECT_EQ(poor.round.Rec(kRecNotice).frame, machines::kNoticeCellNoCredit);
    EXPECT_EQ(poor.round.state, machines::kStateIdle);
}

TEST(FruitRound, NoStopBefore80RunFramesHoweverEarlyTheReply) {
    Rig rig;
    rig.Join();
    rig.Bet(0, 1);
    StartRun(rig, Outcome(19, {1, 3, 6}, 0));
    int frames = 0;
    // The bound of 500 keeps a round that never stops from hanging the test.
    while (rig.round.state == kRun && frames < 500) {
        rig.Frames();
        ++frames;
    }
    EXPECT_GE(rig.round.runFrames, 80);
    EXPECT_EQ(rig.round.state, kStopping);
    // At the crawl step the lamp gains two a frame, so its distance to the target keeps its
    // parity: it goes from 19 to 17 or from 20 to 18. Stopping has to accept both, or half of the
    // targets would be passed over.
    const int ahead = LampsAhead(rig.round.lamps.lamp, 19);
    EXPECT_TRUE(ahead == 17 || ahead == 18);
}

TEST(FruitRound, LampLandsFromStep9In25FramesOr5More) {
    for (const int ahead : {17, 18}) {
        Rig rig;
        rig.Join();
        rig.Bet(0, 1);
        rig.Press(kBtnStart);
        rig.Frames();
        // 120 frames lie beyond the 80-frame minimum and short of the 161-frame time-out, so the
        // round is still running and can begin to stop in the first frame after the reply.
        rig.Frames(120);  // circling at the crawl step, no reply yet
        ASSERT_EQ(rig.round.state, kRun);
        ASSERT_EQ(rig.round.lamps.lampStep, kCrawlStep);
        // Aim the target so the next frame's lamp sits `ahead` behind it.
        const int next = (rig.round.lamps.lamp + 2) % kLamps;
        rig.Reply(Outcome((next + ahead) % kLamps, {1, 3, 6}, 0));
        rig.Frames();
        ASSERT_EQ(rig.round.state, kStopping) << ahead;
        const int frames = rig.Until(kWinState, 100);
        // The odd distance lands in 25 frames and the even one needs five more; both must end
        // exactly on the target lamp.
        EXPECT_EQ(frames, ahead == 17 ? 25 : 30) << ahead;
        EXPECT_EQ(rig.round.lamps.lamp, rig.round.targetLamp);
    }
}

TEST(FruitRound, ReelsLandOnTheReplySymbols) {
    // Symbol 8 stands at strip cells 19, 20 and 17.
    Rig rig;
    rig.Join();
    rig.Bet(0, 1);
    StartRun(rig, Outcome(19, {8, 8, 8}, 0));
    ASSERT_GT(rig.Until(kStopping), 0);
    std::vector<int> moves;
    // Taken in the frame that entered kStopping, so the first entry in moves is the first stopping
    // step.
    int last = rig.round.Rec(kRecReel0).clipY;
    for (int i = 0; i < 9; ++i) {
        rig.Frames();
        const int now = rig.round.Rec(kRecReel0).clipY;
        int d = last - now;
        // The strip wraps, so a step across its end shows up as a jump of nearly a whole period.
        // Adding or removing one period turns it back into the small step really made.
        if (d > 450) d -= kStripPeriod;
        if (d < -450) d += kStripPeriod;
        moves.push_back(d);
        last = now;
    }
    // The reel runs 12 + 8 + 6 + 3 + 2 + 1 = 32 pixels, 3 too far, then springs back 3 and rests.
    EXPECT_EQ(moves, (std::vector<int>{12, 8, 6, 3, 2, 1, -3, 0, 0}));
    rig.Frames(10);
    // The resting clip is the strip cell times 43: 19 * 43 = 817, 20 * 43 = 860 and 17 * 43 = 731.
    EXPECT_EQ(rig.round.Rec(kRecReel0).clipY, 817);
    EXPECT_EQ(rig.round.Rec(kRecReel0 + 1).clipY, 860);
    EXPECT_EQ(rig.round.Rec(kRecReel0 + 2).clipY, 731);
}

TEST(FruitRound, ThreeEightsShowTheRedLineAndCountTheAward) {
    Rig rig;
    rig.Join();
    rig.Bet(0, 2);  // lamp 19 is fruit 0
    // The last two arguments are the win, 10, and the award, 100, which the reply keeps apart.
    StartRun(rig, Outcome(19, {8, 8, 8}, 10, 100));
    ASSERT_GT(rig.Until(kAward), 0);
    EXPECT_EQ(rig.round.Rec(kRecRedLine).visible, 1);
    EXPECT_EQ(rig.round.Award(), 100);
    EXPECT_EQ(rig.round.Win(), 10);
    rig.Frames();
    // The award is counted into the win 13 a frame: 100 becomes 87 while 10 becomes 23. Their sum
    // stays 110, which is the win once kWinState is reached.
    EXPECT_EQ(rig.round.Award(), 87);
    EXPECT_EQ(rig.round.Win(), 23);
    rig.round.BeforeDraw();
    EXPECT_EQ(rig.round.Num(kNumAward).visible, 1);
    EXPECT_GT(rig.Until(kWinState), 0);
    EXPECT_EQ(rig.round.Win(), 110);
    rig.round.BeforeDraw();
    EXPECT_EQ(rig.round.Num(kNumAward).visible, 0);
}

TEST(FruitRound, CollectingMovesTheWinIntoMoneyAndClearsBets) {
    Rig rig;
    rig.Join();
    rig.Bet(0, 2);
    rig.Bet(3, 1);
    StartRun(rig, Outcome(19, {1, 3, 6}, 100));
    ASSERT_GT(rig.Until(kWinState), 0);
    // Reaching kWinState clears the losing bets and keeps the one on the target's fruit until the
    // win is collected.
    EXPECT_EQ(rig.round.Bet(0), 2);
    EXPECT_EQ(rig.round.Bet(3), 0);  // not the target's fruit
    EXPECT_EQ(rig.round.Money(), 97);
    rig.Press(kBtnStart);
    rig.Frames();
    // Collecting pays in shrinking steps, 17 and then 14 of the 100, until 97 + 100 = 197 is
    // reached. The bets are cleared by then, but LastBet still remembers them for a replay.
    EXPECT_EQ(rig.round.Money(), 97 + 17);
    rig.Frames();
    EXPECT_EQ(rig.round.Money(), 97 + 17 + 14);
    EXPECT_EQ(rig.Until(machines::kStateIdle, 50) > 0, true);
    EXPECT_EQ(rig.round.Money(), 197);
    EXPECT_EQ(rig.round.Bet(0), 0);
    EXPECT_EQ(rig.round.LastBet(0), 2);
}

TEST(FruitRound, ALossClearsEveryBetAndReturnsAtOnce) {
    Rig rig;
    rig.Join();
    rig.Bet(0, 2);
    StartRun(rig, Outcome(19, {1, 3, 6}, 0));
    ASSERT_GT(rig.Until(kWinState), 0);
    // With no win the bet on the target's own fruit is cleared as well, already on entering
    // kWinState, and the next frame is idle.
    EXPECT_EQ(rig.round.Bet(0), 0);
    EXPECT_EQ(rig.round.TotalBet(), 0);
    rig.Frames();
    EXPECT_EQ(rig.round.state, machines::kStateIdle);
}

TEST(FruitRound, TargetGroupSettlesOnTheReplyLight) {
    const struct {
        int target;  // lamp
        int light;
        int group;  // -1: fruit 4
    } cases[] = {{19, 2, 0}, {24, 1, 0}, {14, 0, 1}, {2, 2, 1}, {4, 1, -1}};
    for (const auto& c : cases) {
        Rig rig;
        rig.Join();
        // The bet goes on the fruit of the target lamp.
        rig.Bet(kLampFruit[size_t(c.target)], 1);
        StartRun(rig, Outcome(c.target, {1, 3, 6}, 0, 0, c.light));
        ASSERT_GT(rig.Until(kStopping), 0);
        std::vector<int> lit;
        while (rig.round.state == kStopping) {
            rig.Frames();
            for (int g = 0; g < 2; ++g)
                if (g == (c.group < 0 ? 0 : c.group))
                    lit.push_back(rig.round.groups[size_t(g)].lightCounter % 3);
        }
        // Makes sure the slices below have enough frames to look back on. Only the last five
        // count, because the lights are still cycling earlier in the stop.
        ASSERT_GE(lit.size(), 20u);
        const std::vector<int> tail(lit.end() - 5, lit.end());
        if (c.group >= 0) {
            EXPECT_EQ(tail, std::vector<int>(5, c.light)) << c.target;
        } else {
            // Fruit 4: neither group stops cycling.
            EXPECT_NE(lit[lit.size() - 1], lit[lit.size() - 5]) << c.target;
        }
    }
}

TEST(FruitRound, DoubleUpStopsOnTheOutcomesSide) {
    const struct {
        int button;
        int outcome;
        int stopStep;
        bool won;
    } cases[] = {
        {kBtnLeft, 1, 14, true},   {kBtnLeft, 0, 15, false}, {kBtnRight, 1, 15, true},
        {kBtnRight, 0, 14, false}, {kBtnLeft, 7, 15, false},  // only 1 wins
    };
    // Even steps light the left side and odd steps the right, so a won left or a lost right stops
    // at 14, and the other two pairings stop at 15.
    for (const auto& c : cases) {
        Rig rig;
        rig.Join();
        rig.Bet(0, 2);
        StartRun(rig, Outcome(19, {1, 3, 6}, 40));
        ASSERT_GT(rig.Until(kWinState), 0);
        rig.Press(c.button);
        rig.Frames();
        ASSERT_EQ(rig.round.state, kDoubleUp);
        const auto& m = rig.io.sent.back();
        EXPECT_EQ(At(m, 0), kDouble);
        EXPECT_EQ(At(m, 28), 40);
        // The stake of the double-up is the win of 40 at offset 28; the money stays at 100 - 2 =
        // 98 until the win is collected.
        EXPECT_EQ(At(m, 24), 98);
        DoubleReply r{c.outcome, 0};
        rig.round.Receive(Encode(r));
        while (rig.round.resultDelay < 0 && rig.round.doubleSteps < 40) rig.Frames();
        EXPECT_EQ(rig.round.doubleSteps, c.stopStep) << c.button << " " << c.outcome;
        const bool leftLit = rig.round.Rec(kRecLightLeft).visible;
        EXPECT_EQ(leftLit, c.stopStep % 2 == 0);
        // A won double-up returns to kWinState with 80, ready to be collected or doubled again; a
        // lost one ends idle with nothing.
        rig.Until(c.won ? int(kWinState) : int(machines::kStateIdle), 200);
        EXPECT_EQ(rig.round.Win(), c.won ? 80 : 0);
    }
}

TEST(FruitRound, LateDoubleUpReplyStillStopsOnTheRightSide) {
    for (const int outcome : {0, 1}) {
        Rig rig;
        rig.Join();
        rig.Bet(0, 1);
        StartRun(rig, Outcome(19, {1, 3, 6}, 10));
        ASSERT_GT(rig.Until(kWinState), 0);
        rig.Press(kBtnLeft);
        rig.Frames(100);  // past step 14, before the time-out
        ASSERT_GT(rig.round.doubleSteps, 15);
        rig.round.Receive(Encode(DoubleReply{outcome, 0}));
        const int before = rig.round.doubleSteps;
        for (int i = 0; i < 100 && rig.round.resultDelay < 0; ++i) rig.Frames();
        // Once the usual stopping step has gone by, the light needs at most two more steps to
        // reach the side the outcome calls for. Left was pressed, so a win must rest on an even
        // step.
        EXPECT_LE(rig.round.doubleSteps - before, 2);
        EXPECT_EQ(rig.round.doubleSteps % 2, outcome == 1 ? 0 : 1);
    }
}

TEST(FruitRound, AutoPlayReplaysTheLastBetsAndStopsOnThree2s) {
    Rig rig;
    rig.Join();
    rig.Bet(0, 2);
    // The button index is -1 here, so the click is found by its position. It turns auto-play on
    // and starts the run from the bet already placed.
    rig.round.MouseDown(590, 531, -1);
    rig.Frames();
    EXPECT_EQ(rig.round.autoPlay, 1);
    ASSERT_EQ(rig.round.state, kRun);
    EXPECT_EQ(rig.round.Btn(kBtnStart).visible, 0);
    EXPECT_EQ(rig.round.Rec(kRecAutoOnSign).visible, 1);
    rig.Reply(Outcome(19, {1, 3, 6}, 0));
    ASSERT_GT(rig.Until(kWinState), 0);
    // A loss returns after the 40-frame delay and starts again at once.
    EXPECT_EQ(rig.Until(kRun, 100), 40);
    EXPECT_EQ(rig.round.Bet(0), 2);
    // Two runs at a bet of 2 have been paid for: 100 - 2 - 2 = 96.
    EXPECT_EQ(rig.round.Money(), 96);
    rig.Reply(Outcome(19, {2, 2, 2}, 20, 5));
    ASSERT_GT(rig.Until(kAward), 0);
    EXPECT_EQ(rig.round.autoPlay, 0);
    EXPECT_EQ(rig.round.Btn(kBtnStart).visible, 1);
}

TEST(FruitRound, ReplyTimeOutLeavesWithoutALeaveMessage) {
    Rig rig;
    rig.Join();
    rig.Bet(0, 1);
    rig.Press(kBtnStart);
    rig.Frames();
    int frames = 0;
    while (rig.round.state != machines::kStateLeaving && frames < 1000) {
        rig.Frames();
        ++frames;
    }
    // The time-out strikes when the timer reaches 161. From there the notice stands for 140 frames
    // before the round closes, and no leave message is sent on this path.
    EXPECT_EQ(rig.round.replyTimer, 161);
    EXPECT_TRUE(rig.io.dimmed);
    EXPECT_EQ(rig.round.Rec(kRecNotice).frame, machines::kNoticeCellLeave);
    EXPECT_EQ(rig.round.Rec(kRecNotice).visible, 1);
    rig.Frames(139);
    EXPECT_EQ(rig.io.closes, 0);
    rig.Frames();
    EXPECT_EQ(rig.io.closes, 1);
    EXPECT_EQ(rig.io.SentCount(kLeave), 0);
}

TEST(FruitRound, NoticeBlinksOffScreenOnBit3) {
    Rig rig;
    rig.io.money = 0;
    rig.Join();
    const auto& n = rig.round.Rec(kRecNotice);
    EXPECT_EQ(n.frame, machines::kNoticeCellNoCredit);
    std::vector<int> xs;
    for (int i = 0; i < 16; ++i) {
        rig.Frames();
        xs.push_back(n.x);
    }
    EXPECT_EQ(xs[0], 340);
    EXPECT_EQ(n.y, 300);
    // The notice blinks by moving to x 800, not by turning invisible. Bit 3 of a running counter
    // is set in exactly 8 of 16 successive frames, wherever the counter starts.
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 800), 8);
}

TEST(FruitRound, ExitWorksOnlyInState1AndClosesFiveFramesLater) {
    Rig rig;
    rig.Join();
    rig.Bet(0, 1);
    rig.Press(kBtnStart);
    rig.Frames();
    rig.Press(kBtnExit);
    EXPECT_EQ(rig.round.state, kRun);

    Rig idle;
    idle.Join();
    idle.Press(kBtnExit);
    EXPECT_EQ(idle.round.state, machines::kStateLeaving);
    // The leave message goes out in the first frame and the close follows in the fifth (1 + 3 +
    // 1), without the 140-frame notice seen when the server or a time-out ends the game.
    idle.Frames();
    EXPECT_EQ(idle.io.SentCount(kLeave), 1);
    idle.Frames(3);
    EXPECT_EQ(idle.io.closes, 0);
    idle.Frames();
    EXPECT_EQ(idle.io.closes, 1);
}

TEST(FruitRound, ServerLeaveWhileIdleClosesAfter140Frames) {
    Rig rig;
    rig.Join();
    rig.round.Receive(EncodeLeaveReply());
    rig.Frames();
    EXPECT_EQ(rig.round.state, machines::kStateLeaving);
    EXPECT_EQ(rig.round.Rec(kRecNotice).frame, machines::kNoticeCellLeave);
    rig.Frames(140);
    EXPECT_EQ(rig.io.closes, 1);
}

TEST(FruitRound, NoCreditLeaveWaitsForTheAward) {
    Rig rig;
    rig.io.money = 1;
    rig.Join();
    rig.Bet(5, 1);  // lamp 2 is fruit 5; money now 0
    StartRun(rig, Outcome(2, {3, 3, 3}, 0, 30));
    ASSERT_GT(rig.Until(kAward), 0);
    // The money is 0 here, yet the round must stay until the award of 30 has been counted and
    // collected.
    rig.Frames();
    EXPECT_EQ(rig.round.state, kAward);
    ASSERT_GT(rig.Until(kWinState), 0);
    rig.Press(kBtnStart);
    EXPECT_GT(rig.Until(machines::kStateIdle, 100), 0);
    EXPECT_EQ(rig.round.Money(), 30);
}

TEST(FruitRound, MalformedRepliesAreDroppedAndTheTimeOutEndsTheGame) {
    const struct {
        const char* name;
        size_t size;
        int target, symbol, light;
    } cases[] = {
        {"short", 100, 3, 1, 0},    {"target 30", 104, 30, 1, 0}, {"target -1", 104, -1, 1, 0},
        {"symbol 0", 104, 3, 0, 0}, {"symbol 9", 104, 3, 9, 0},   {"light 3", 104, 3, 1, 3},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.Join();
        rig.Bet(0, 1);
        rig.Press(kBtnStart);
        rig.Frames();
        auto msg = Encode(Outcome(c.target, {c.symbol, 1, 1}, 0, 0, c.light));
        // Encoding gives the full 104 bytes; the resize shortens only the first case. The other
        // cases keep their length and fail on a value just outside its range.
        msg.resize(c.size);
        rig.round.Receive(msg);
        EXPECT_EQ(rig.round.ReplyWait, 1) << c.name;
        EXPECT_EQ(rig.io.debug.size(), 1u) << c.name;
        // A dropped reply does not restart or stop the timer, so leaving still comes 161 frames
        // after the request.
        EXPECT_EQ(rig.Until(machines::kStateLeaving, 200), 161) << c.name;
    }
}

TEST(FruitRound, StrayReplyUpdatesFieldsButNotTheWait) {
    Rig rig;
    rig.Join();
    rig.Bet(0, 1);
    rig.Press(kBtnStart);
    rig.Frames();
    // A double-up reply during a run does not answer the play request: its outcome is stored, but
    // ReplyWait stays 1 until the play reply arrives.
    rig.round.Receive(Encode(DoubleReply{1, 0}));
    EXPECT_EQ(rig.round.ReplyWait, 1);
    EXPECT_EQ(rig.round.doubleOutcome, 1);
    rig.Reply(Outcome(19, {1, 3, 6}, 0, 0, 0, 777));
    EXPECT_EQ(rig.round.ReplyWait, 2);
    EXPECT_EQ(rig.round.Pool(), 777);
    EXPECT_GT(rig.Until(kWinState, 300), 0);
}

TEST(FruitRound, ResetWordClearsMoney) {
    Rig rig;
    rig.Join();
    rig.Bet(0, 1);
    auto r = Outcome(19, {1, 3, 6}, 5);
    r.reset = 1;
    StartRun(rig, r);
    EXPECT_EQ(rig.round.Money(), 0);
}

TEST(FruitRound, AStartWithNothingToReplayIsRefused) {
    Rig rig;
    rig.Join();
    rig.Press(kBtnStart);
    rig.Frames();
    EXPECT_EQ(rig.round.state, machines::kStateIdle);
    // No bet is placed and no earlier bet exists to repeat, so the press gives only the refusal
    // sound.
    EXPECT_EQ(rig.io.Played(machines::kSoundRefused), 1);
    EXPECT_EQ(rig.io.SentCount(kPlay), 0);
}
