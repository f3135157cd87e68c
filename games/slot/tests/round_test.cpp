// The slot's play, driven frame by frame with a hand-moved clock, with no
// library, form or display behind it (every absent object is skipped).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SlotPlay.h"
#include "win/Clock.h"

namespace {

using namespace slot;

// A program without the frame library: nothing to load, no panel.
struct NoLibrary : SlotHost {
    // Lets a test check both that the game has not quit yet and that it quits exactly once.
    int quits = 0;
    void Quit() override { ++quits; }
};

// Runs one SlotPlay between a fake server and a hand-moved clock. Messages go in through Deliver,
// everything the game sends is kept in sent_, and time passes only in Frame, so a test decides
// exactly when an answer arrives.
class SlotRoundFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is set before the form is built, so the form runs on test time from its
        // construction on.
        win::SetClock(&clock_);
        form_ = std::make_unique<SlotPlay>(host_);
        form_->OnTransmit = [this](const Outgoing& o) { sent_.push_back(o); };
        Frame();  // loads (nothing to load) and waits for the setup
    }
    void TearDown() override {
        // The form goes first, while the manual clock, the host and the sent_ list that its
        // callback writes to are all still alive.
        form_.reset();
        win::ResetClock();
    }

    // One frame of the library: logic then drawing; 20 frames a second.
    void Frame() {
        form_->LogicStep();
        form_->RenderStep();
        // 50 ms a frame makes 20 frames one second, which is why the waits below are written as
        // seconds * 20 plus some slack.
        clock_.Advance(50);
    }
    // The condition is checked before each frame, so one that already holds costs no time. The
    // default of 2000 frames is 100 seconds on the test's clock, and the check after the loop
    // covers the last frame.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Deliver(const std::vector<uint8_t>& msg) { form_->HandleMessage(msg); }
    // The setup's values are given by position: coin step, highest coin, highest bet per line,
    // jackpot pool, credit ratio, divisor and credit limit come first. The credits are not part of
    // the message and are set directly, before it arrives.
    void Setup(int credits, SlotSetup s = {1, 10, 50, 0, 1, 1, 0, 0, 0, 0}) {
        form_->Credits = credits;
        Deliver(EncodeSlotSetup(s));
    }
    int Count(int32_t id) const {
        int n = 0;
        for (const auto& o : sent_) n += o.id == id;
        return n;
    }
    // A spin result whose wins the game must show as they are.
    static SpinResult Result(std::vector<std::pair<int, int>> lineWins, int jackpot = 0) {
        SpinResult r;
        // Symbols run from 0 to 7 only, so no cell holds symbol 8, which can stand in for others.
        for (size_t i = 0; i < kCells; ++i) r.symbols[i] = uint8_t(i % 8);
        r.lineSymbols.fill(kNoLineSymbol);
        // Lines are named from 1 as the player sees them, while the arrays start at 0. The jackpot
        // stays out of spinWin, which is the sum of the line wins alone.
        for (auto [line, win] : lineWins) {
            r.lineWins[size_t(line - 1)] = win;
            r.lineSymbols[size_t(line - 1)] = 3;
            r.spinWin += win;
        }
        r.jackpotWin = jackpot;
        return r;
    }
    // The state alone is not enough, since a test that reads the credits needs the game to be
    // ready for the next spin as well.
    bool Idle() const { return form_->State() == SlotState::ResultShown && form_->ReadyToPlay(); }
    // Plays one whole paid spin: press, wait for the reels, answer, wait until play can go on. The
    // result is delivered only once the reels spin. A failed ASSERT here leaves this helper but
    // not the test that called it.
    void Spin(const SpinResult& r) {
        form_->PressButton("Spin");
        ASSERT_EQ(form_->State(), SlotState::SpinRequested);
        ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ReelsSpinning; }));
        Deliver(EncodeSpinResult(r));
        ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    }

    win::ManualClock clock_;
    NoLibrary host_;
    std::unique_ptr<SlotPlay> form_;
    std::vector<Outgoing> sent_;
};

TEST_F(SlotRoundFlow, PaidSpinsPayExactlyTheWonLines) {
    Setup(1000);
    ASSERT_EQ(form_->State(), SlotState::Idle);
    struct Case {
        std::string name;
        std::vector<std::pair<int, int>> wins;
    };
    const std::vector<Case> cases = {
        {"no win", {}},
        {"one line", {{4, 30}}},
        {"three lines, a big transfer", {{1, 2500}, {7, 40}, {20, 5}}},
    };
    // The cases share one game, so the credits carry over: 1000 becomes 980, then 990, then 990 -
    // 20 + 2545 = 3515.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = form_->Credits;
        const size_t sentBefore = sent_.size();
        const SpinResult r = Result(c.wins);
        Spin(r);
        ASSERT_GT(sent_.size(), sentBefore);
        // The first message after the press must be the request. The reference is taken after Spin
        // returns, because a later push_back could move the elements of sent_.
        const Outgoing& req = sent_[sentBefore];
        EXPECT_EQ(req.id, kSpinRequest);
        EXPECT_EQ(req.fields[1], 1);   // coin
        EXPECT_EQ(req.fields[2], 1);   // bet per line
        EXPECT_EQ(req.fields[3], 20);  // lines
        EXPECT_EQ(form_->Credits, before - 20 + r.spinWin);
        EXPECT_EQ(form_->WinToTransfer, 0);
        // Asserted rather than expected, so that the loop below never compares lines that were not
        // won.
        ASSERT_EQ(form_->WonLineCount, int(c.wins.size()));
        for (size_t i = 0; i < c.wins.size(); ++i) EXPECT_EQ(form_->WonLines[i], c.wins[i].first);
    }
}

TEST_F(SlotRoundFlow, BetAboveTheCreditsStartsNoSpin) {
    Setup(10);
    form_->PressButton("Spin");  // bet 20 with 10 credits
    // No frame runs after the press, so the refusal has to happen inside PressButton.
    EXPECT_EQ(form_->State(), SlotState::Idle);
    EXPECT_EQ(Count(kSpinRequest), 0);
    EXPECT_EQ(form_->Credits, 10);
}

TEST_F(SlotRoundFlow, JackpotWithoutLineWinIsPaidAndPlayGoesOn) {
    Setup(1000);
    Spin(Result({}, 5000));
    EXPECT_EQ(form_->JackpotFlag, 0);
    // spinWin is 0 here, so the 5000 can reach the credits only through the jackpot's own path.
    EXPECT_EQ(form_->Credits, 1000 - 20 + 5000);
    EXPECT_TRUE(form_->ReadyToPlay());
    EXPECT_EQ(Count(kWinReport), 1) << "the jackpot is reported";
}

TEST_F(SlotRoundFlow, CreditRatioZeroCountsAsOne) {
    Setup(100, {1, 10, 50, 0, 0, 1, 0, 0, 0, 0});
    EXPECT_EQ(form_->CreditRatio, 1);
    form_->AddMoney(5);
    EXPECT_EQ(form_->Credits, 105);
    // A second setup on the same game replaces the first. At ratio 3 the 5 units of money become
    // 15 credits, so 100 grows to 115.
    Setup(100, {1, 10, 50, 0, 3, 0, 0, 0, 0, 0});
    EXPECT_EQ(form_->Divisor, 1) << "a divisor of 0 is taken as 1";
    form_->AddMoney(5);
    EXPECT_EQ(form_->Credits, 115);
}

TEST_F(SlotRoundFlow, ShortOrOutOfRangeResultsAreIgnored) {
    Setup(1000);
    form_->PressButton("Spin");
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ReelsSpinning; }));
    auto good = EncodeSpinResult(Result({{2, 10}}));
    // Four bytes short, which is one 32-bit field less than a whole message.
    auto shortOne = std::vector<uint8_t>(good.begin(), good.end() - 4);
    auto badSymbol = good;
    // The symbols start at byte 16, so this puts the value 12, which is out of range, in the
    // fourth cell.
    badSymbol[16 + 3] = 12;
    for (const auto& m : {shortOne, badSymbol}) {
        Deliver(m);
        EXPECT_FALSE(form_->ResultArrived);
        EXPECT_EQ(form_->Countdown, 255);
    }
    // The same game then takes a good result, which shows that the refused ones left it waiting.
    Deliver(good);
    EXPECT_TRUE(form_->ResultArrived);
}

TEST_F(SlotRoundFlow, SilentServerEndsTheGameWithItsReport) {
    Setup(1000);
    form_->PressButton("Spin");
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ReelsSpinning; }));
    // 840 frames are 42 seconds: the 40 the game may wait for a result, with two to spare.
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::LinkOff; }, 40 * 20 + 40));
    ASSERT_TRUE(RunUntil([&] { return Count(kLinkLostReport) == 1; }, 6 * 20 + 20));
    const Outgoing& report = sent_.back();
    // The report names the state in which the server fell silent, not the LinkOff that followed
    // it.
    EXPECT_EQ(report.fields[1], int(SlotState::ReelsSpinning));
    EXPECT_GE(report.fields[2], 44);
    EXPECT_EQ(form_->State(), SlotState::Exit);
    EXPECT_EQ(host_.quits, 0) << "the end-score panel shows before the game ends";
    ASSERT_TRUE(RunUntil([&] { return host_.quits == 1; }, 6 * 20 + 20));
}

// The game can always be left: no setup or no bonus result within the wait
// takes the leave path.
TEST_F(SlotRoundFlow, WaitsForTheServerEndInTheLeavePath) {
    // The single frame in SetUp is enough to get here, and no setup is delivered afterwards.
    ASSERT_EQ(form_->State(), SlotState::WaitSetup);
    ASSERT_TRUE(
        RunUntil([&] { return form_->State() == SlotState::Exit; }, kReplyTimeout * 20 + 40));
    EXPECT_EQ(Count(kLeaveRequest), 1);
}

TEST_F(SlotRoundFlow, NoBonusResultEndsTheBonusInTheLeavePath) {
    Setup(1000, {1, 10, 50, 0, 1, 1, 0, 0, 0, 0});
    SpinResult r = Result({});
    r.bonus = 1;
    form_->PressButton("Spin");
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ReelsSpinning; }));
    Deliver(EncodeSpinResult(r));
    // The bonus start arrives while the reels still turn, so the game has to keep it until the
    // spin is over.
    Deliver(EncodeBonusStart(1));
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::Bonus; }));
    EXPECT_EQ(Count(kBonusChoice), 1) << "outside the six-button mode choice 1 goes at once";
    // No bonus result is sent, so only the timeout can end the bonus. kReplyTimeout is in seconds,
    // with two more as slack.
    ASSERT_TRUE(
        RunUntil([&] { return form_->State() == SlotState::Exit; }, kReplyTimeout * 20 + 40));
    EXPECT_EQ(Count(kLeaveRequest), 1);
}

TEST_F(SlotRoundFlow, FreeSpinsRunAndPayWithoutCost) {
    Setup(1000);
    SpinResult trigger = Result({});
    trigger.bonus = 1;
    form_->PressButton("Spin");
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ReelsSpinning; }));
    Deliver(EncodeSpinResult(trigger));
    Deliver(EncodeBonusStart(1));
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::Bonus; }));
    BonusResult grant;
    grant.kind = 1;
    grant.grant = {2, 1, 1, 20, 2};
    Deliver(EncodeBonusResult(grant));
    // Read after the paid spin, so its cost of 20 is already taken and any later change comes from
    // the free spins.
    const int credits = form_->Credits;
    const std::vector<int> wins = {40, 0};
    for (int w : wins) {
        ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::FreeSpinReels; }));
        // The second round is the one with w == 0, and by then the 40 won in the first must have
        // been paid.
        EXPECT_EQ(form_->Credits, credits + (w == 0 ? 40 : 0)) << "a free spin costs nothing";
        Deliver(EncodeSpinResult(w ? Result({{5, w}}) : Result({})));
        // Waits for this spin to leave its state. Otherwise the next round's wait would be met at
        // once by the same spin.
        ASSERT_TRUE(RunUntil([&] { return form_->State() != SlotState::FreeSpinReels; }));
    }
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    EXPECT_EQ(form_->Credits, credits + 40);
    EXPECT_EQ(form_->BonusFlag, 0);
    // One request for the paid spin and one for each of the two free spins.
    EXPECT_EQ(Count(kSpinRequest), 3);
}

TEST_F(SlotRoundFlow, JackpotDisplayFollowsThePool) {
    Setup(1000, {1, 10, 50, 10000, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(form_->JackpotTarget, 10000);
    EXPECT_EQ(form_->JackpotShown, 10000 - 2) << "shown two divisors below the pool";
    struct Case {
        std::string name;
        int pool;
        int target, shown;
    };
    // A jump of 2000 display units or more snaps the display; less rolls.
    const std::vector<Case> cases = {
        {"small rise rolls", 11999, 11999, 9998},
        {"big rise snaps", 20000, 20000, 20000},
        {"small drop rolls", 18001, 18001, 20000},
        {"big drop snaps", 16001, 16001, 16001},
    };
    for (const auto& c : cases) {
        Deliver(EncodePoolUpdate(c.pool));
        // No frame runs between the message and these checks, so a rolling display still shows its
        // old value.
        EXPECT_EQ(form_->JackpotTarget, c.target) << c.name;
        EXPECT_EQ(form_->JackpotShown, c.shown) << c.name;
    }
    // A spin result whose pool drops by 2000 or more snaps the shown value too.
    form_->PressButton("Spin");
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ReelsSpinning; }));
    SpinResult r = Result({});
    r.jackpotPool = 14000;
    Deliver(EncodeSpinResult(r));
    EXPECT_EQ(form_->JackpotTarget, 14000);
    EXPECT_EQ(form_->JackpotShown, 14000);
}

TEST_F(SlotRoundFlow, BetButtonsStepThroughTheirTables) {
    Setup(100000, {1, 10, 10, 0, 1, 1, 0, 0, 0, 0});
    std::vector<int> perLine, lines;
    for (int i = 0; i < 7; ++i) {
        form_->PressButton("BetperLine");
        perLine.push_back(form_->BetPerLine);
    }
    // The bet starts at 1, so the first press already gives 2.
    EXPECT_EQ(perLine, (std::vector<int>{2, 3, 4, 5, 10, 1, 2}))
        << "wraps at the server's maximum of 10";
    for (int i = 0; i < 7; ++i) {
        form_->PressButton("SelectLine");
        lines.push_back(form_->Lines);
    }
    // Play starts with all 20 lines, the last step, so the first press wraps to 1.
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 5, 9, 15, 20, 1}));
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(form_->LineBet[size_t(i)], i <= 1 ? 2 : 0) << "line " << i;
    form_->PressButton("Max");
    EXPECT_EQ(form_->BetPerLine, 10);
    EXPECT_EQ(form_->Lines, 20);
    // Coin up and down stay within the step and the maximum.
    for (int i = 0; i < 12; ++i) form_->PressButton("CoinUp");
    EXPECT_EQ(form_->Coin, 10);
    for (int i = 0; i < 12; ++i) form_->PressButton("CoinDown");
    EXPECT_EQ(form_->Coin, 1);
}

TEST_F(SlotRoundFlow, AutoPlayStopsWhenTheCreditsRunOut) {
    Setup(45);  // two spins of 20, not a third
    form_->PressButton("AutoRun");
    ASSERT_TRUE(form_->AutoPlay);
    for (int spin = 0; spin < 2; ++spin) {
        ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ReelsSpinning; })) << spin;
        Deliver(EncodeSpinResult(Result({})));
        ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ResultShown; })) << spin;
    }
    // After two spins 5 credits are left, less than the bet of 20, and auto play must switch
    // itself off without sending a third request.
    ASSERT_TRUE(RunUntil([&] { return !form_->AutoPlay; }));
    EXPECT_EQ(form_->Credits, 5);
    EXPECT_EQ(Count(kSpinRequest), 2);
}

TEST_F(SlotRoundFlow, CreditLimitHoldsTheNextAutoSpin) {
    Setup(1000, {1, 10, 50, 0, 1, 1, 990, 0, 0, 0});
    form_->PressButton("AutoRun");
    EXPECT_FALSE(form_->AutoPlay) << "at the credit limit nothing starts";
    form_->CreditLimit = 2000;
    form_->PressButton("AutoRun");
    ASSERT_TRUE(form_->AutoPlay);
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ReelsSpinning; }));
    // Lowered in mid-spin: the running spin still finishes, but the 980 credits are now above the
    // limit.
    form_->CreditLimit = 900;
    Deliver(EncodeSpinResult(Result({})));
    // A spin that must not start cannot be waited for, so ten seconds pass before the check.
    for (int i = 0; i < 10 * 20; ++i) Frame();
    EXPECT_EQ(form_->State(), SlotState::ResultShown);
    EXPECT_EQ(Count(kSpinRequest), 1);
}

}  // namespace
