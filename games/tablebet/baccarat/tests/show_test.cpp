/*
 * Checks the data and small state machines behind the show, without a window or the drawing
 * library. The script is walked op by op to prove that its lengths add up and that the named steps
 * and skip targets fall on the start of an op. Dolls and blink are stepped frame by frame, and
 * what they report is collected and compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BaccaratShow.h"

using namespace baccarat;

namespace {

// The script's op positions, walked by each op's length.
std::vector<int> OpPositions() {
    std::vector<int> out;
    for (int pos = 0; pos < kScriptLength;) {
        out.push_back(pos);
        const int n = OpLength(kDealSettleScript[size_t(pos)]);
        // A length of 0 would keep the walk on the same spot for good; stopping here makes the
        // checks on the op list fail instead.
        if (n == 0) break;
        pos += n;
    }
    return out;
}

}  // namespace

TEST(BaccaratShow, TheScriptWalksToItsEndAndItsSkipsLandOnOps) {
    const auto ops = OpPositions();
    ASSERT_EQ(ops.size(), 60u);  // steps 0-59
    EXPECT_EQ(ops.back(), kScriptLength - 1);
    EXPECT_EQ(kDealSettleScript[size_t(ops.back())], kOpEnd);
    for (int step : {kStepHand0Third, kStepHand1Third}) {
        ASSERT_EQ(kDealSettleScript[size_t(step)], kOpSkipNoCard);
        // The skip counts from the end of the skip op, so its own length is added, just as the
        // running script does. A target in the middle of an op would have arguments read as ops.
        const int to = step + kDealSettleScript[size_t(step) + 3] + OpLength(kOpSkipNoCard);
        EXPECT_NE(std::find(ops.begin(), ops.end(), to), ops.end()) << step;
    }
    // The kStep constants are positions in the integer array, not op numbers: the op with index 25
    // starts at position kStepHand0Third.
    EXPECT_EQ(ops[25], kStepHand0Third);
    EXPECT_EQ(ops[37], kStepHand1Third);
    EXPECT_EQ(ops[49], kStepResult);
    EXPECT_EQ(kDealSettleScript[size_t(kStepResult)], kOpResultIn);
    // The first card goes down at hand 0's first place.
    EXPECT_EQ(kDealSettleScript[6], kOpPutCard);
    EXPECT_EQ(kDealSettleScript[9], 230);
    EXPECT_EQ(kDealSettleScript[10], 145);
}

TEST(BaccaratShow, CardPoints) {
    struct Case {
        int points, code, after;
    };
    for (const auto c : std::vector<Case>{{0, 0, 1},  // an ace
                                          {1, 9, 1},  // a ten adds nothing
                                          {0, 8, 9},
                                          {9, 20, 7},  // 9 + 8
                                          {3, 12, 3},  // a king
                                          {5, 51, 5},
                                          {5, -1, 5},  // no card
                                          {5, 52, 5}})
        EXPECT_EQ(AddCardPoints(c.points, c.code), c.after) << c.code;
    // Four cells beyond the 52 faces show the card turning, then comes the face itself, and the
    // end mark stops the list.
    EXPECT_EQ(FlipMotion(17), (std::array<int, 6>{53, 54, 55, 56, 17, kListEnd}));
}

TEST(BaccaratShow, DollsStepEveryFourthFrameHoldAndRestart) {
    DollState d;
    d.Start(kDollReady);  // 5, 6, 7, 8, 9, hold
    std::vector<int> cells;
    // Forty frames make ten steps, but five cells come out: once the list holds, Step() reports no
    // further change.
    for (int f = 0; f < 40; ++f)
        if (d.Step()) cells.push_back(d.frame);
    EXPECT_EQ(cells, (std::vector<int>{5, 6, 7, 8, 9}));
    d.Start(kDollEven);  // 1, 11, again
    cells.clear();
    std::vector<int> frames;
    for (int f = 0; f < 20; ++f)
        if (d.Step()) cells.push_back(d.frame), frames.push_back(f);
    // The comma keeps both pushes under the if, so cells and frames stay paired. The first cell
    // comes in the very first frame after Start, then one every fourth.
    EXPECT_EQ(cells, (std::vector<int>{1, 11, 1, 11, 1}));
    EXPECT_EQ(frames, (std::vector<int>{0, 4, 8, 12, 16}));
    d.Start(99);  // an unknown motion idles
    EXPECT_EQ(d.motion, kDollIdle);
}

TEST(BaccaratShow, BlinkCycleOfSixteenFrames) {
    BlinkState b;
    std::vector<int> alphas;
    // Two cycles of 16 frames report eight alphas each; a negative value marks a frame without a
    // change. The ends 0 and 128 come once a cycle, so the join between two cycles shows no pause.
    for (int f = 0; f < 32; ++f) {
        const int a = b.Step();
        if (a >= 0) alphas.push_back(a);
    }
    const std::vector<int> once = {0, 32, 64, 96, 128, 96, 64, 32};
    std::vector<int> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(alphas, twice);
}

TEST(BaccaratShow, Texts) {
    // The number is not the seat index plus one: seat 0 is P4. The tag stands before the name at
    // seat 0 and after it at seat 7.
    EXPECT_EQ(SeatNameText(0, "Ann"), "(P4)Ann");
    EXPECT_EQ(SeatNameText(7, "Bo"), "Bo(P8)");
    EXPECT_EQ(NoticeText(0, 30, 500, 0), "莊家斷線補30點,現有500");
    EXPECT_EQ(NoticeText(5, 3, 0, 0), "連續3局未押注");
    EXPECT_EQ(NoticeText(5, 3, 0, 4), "The bet is not for 3 consecutive");
    EXPECT_EQ(NoticeText(6, 0, 0, 1), "Server is under maintenance, no game are available");
    // An unknown kind of notice gives an empty text.
    EXPECT_EQ(NoticeText(7, 0, 0, 0), "");
    // These return C strings, so STREQ compares the letters where EQ would compare the pointers.
    EXPECT_STREQ(NoticeCaption(0), "伺服器訊息");
    EXPECT_STREQ(NoticeCaption(3), "Server Message");
    EXPECT_STREQ(RangeWord(8), "押注範圍");
    EXPECT_STREQ(RangeWord(3), "Range");
}
