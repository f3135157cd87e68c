// The sic bo form driven frame by frame with a hand-moved clock and no
// library behind it (every library call and absent object is skipped); its
// messages go to the sic bo table of the test server.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <memory>

#include "Main.h"
#include "SicboTable.h"
#include "bytes/Bytes.h"
#include "win/Clock.h"

using namespace sicbo;

namespace {

// Plays the sic bo form through whole rounds on a manual clock of 50 ms a frame. Tests put
// messages in through Deliver and clicks through Bet or the form's handlers, then read the form's
// fields and its send and sound logs. One test relays the send log to a real server table and
// feeds the replies back, so both sides' money can be compared. Start must come first, as it sets
// up the application, the clock and the global Form1. The last tests check text and chip functions
// without a form.
QApplication* App() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static like the application itself.
    static int argc = 1;
    static char name[] = "sicbo_game_test";
    static char* argv[] = {name, nullptr};
    // Built on the first call and shared by later ones, since Qt allows one application object at
    // a time.
    static QApplication app(argc, argv);
    return &app;
}

// The message id is the 32-bit number at offset 0; Sent filters the log by it.
int32_t Id(std::span<const uint8_t> m) {
    return bytes::Reader(m).I32(0);
}

class SicboGame : public ::testing::Test {
protected:
    void Start(int roomMode, int money = 10000) {
        App();
        win::SetClock(&clock_);
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        form_->RoomMode = roomMode;
        // The condition groups as (roomMode <= 2 || roomMode == 8), so rooms 0 to 2 and 8 count in
        // units of 1 and the others in hundredths.
        form_->MoneyUnit = roomMode <= 2 || roomMode == 8 ? 1 : 100;
        form_->PlayerMoney = money;
        form_->KeepSendLog = true;
        // The first frame already sends the join message, so the fields above must be set by now.
        Frame();
    }
    // One test also calls this by hand, so it has to work when the form is already gone.
    void TearDown() override {
        Form1 = nullptr;
        form_.reset();
        win::ResetClock();
    }
    void Frame() {
        form_->LogicFrame();
        form_->RenderFrame();
        clock_.Advance(50);
    }
    // Twenty frames make one second, and the count is cut to a whole number: 0.2 seconds is 4
    // frames.
    void Seconds(double s) {
        for (int i = 0; i < int(s * 20); ++i) Frame();
    }
    // The condition is tested before each frame, so no frame is played if it already holds, and
    // once more after the last. The default limit of 4000 frames is 200 seconds on the form's
    // clock.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Deliver(const std::vector<uint8_t>& m) { form_->GameMessage(m); }
    // Returns copies in sending order, so the result stays valid when the log grows or is cleared.
    std::vector<std::vector<uint8_t>> Sent(int32_t id) const {
        std::vector<std::vector<uint8_t>> out;
        for (auto& m : form_->SendLog)
            if (Id(m) == id) out.push_back(m);
        return out;
    }
    int Sounds(int slot) const {
        return int(std::count(form_->SoundLog.begin(), form_->SoundLog.end(), slot));
    }
    // From 65000 to the first betting frame.
    void OpenBetting() {
        Deliver(EncodeRoundStart(1, 1));
        // A failed ASSERT here leaves only this helper; the calling test goes on. The limit of 200
        // frames is 10 seconds.
        ASSERT_TRUE(RunUntil([&] { return form_->GameState == kBetting; }, 200));
    }
    // Sets the chip value directly instead of clicking a chip button, then presses at the place
    // where the area's chips lie.
    void Bet(int area, int chip) {
        form_->ChipValue = chip;
        const auto p = AreaChipPos(area);
        form_->FormMouseDown(mbLeft, {}, p.x, p.y);
    }

    win::ManualClock clock_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(SicboGame, BettingCountdownSendsEarlyConfirmedAndFinalBets) {
    Start(0);
    EXPECT_EQ(Sent(kJoin).size(), 1u);
    OpenBetting();
    EXPECT_EQ(form_->Countdown, 30);
    EXPECT_EQ(Sounds(kSndBetStart), 1);
    Bet(14, 10);
    Bet(50, 25);
    EXPECT_EQ(form_->Own().money, 10000 - 35);
    ASSERT_TRUE(RunUntil([&] { return form_->Countdown == 10; }));
    EXPECT_EQ(Sounds(kSndBell1), 1);
    // The early bets go out when the countdown reaches 5, while betting is still open and no final
    // bets have been sent.
    ASSERT_TRUE(RunUntil([&] { return !Sent(kBetsEarly).empty(); }));
    EXPECT_EQ(form_->Countdown, 5);
    EXPECT_EQ(Sounds(kSndBell2), 1);
    const auto early = Sent(kBetsEarly)[0];
    // A header of 28 bytes is followed by 51 numbers of 4 bytes: 28 + 4 * 51 = 232. Number 0 is
    // the total, 10 + 25 = 35, and number n is the stake on area n, so area 14 is at offset 84.
    ASSERT_EQ(early.size(), 232u);
    bytes::Reader r(early);
    EXPECT_EQ(r.I32(16), 0);
    EXPECT_EQ(r.I32(28), 35);
    EXPECT_EQ(r.I32(28 + 4 * 14), 10);
    EXPECT_EQ(r.I32(28 + 4 * 50), 25);
    EXPECT_TRUE(Sent(kBetsFinal).empty());
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kWaitRound; }));
    // No confirm button was pressed: in room 0 the bets are confirmed when betting ends. Room 5 in
    // the next test behaves differently.
    ASSERT_EQ(Sent(kBetsConfirm).size(), 1u);
    ASSERT_EQ(Sent(kBetsFinal).size(), 1u);
    // Confirmed before final, both with the bets.
    const auto& log = form_->SendLog;
    const auto confirm =
        std::find_if(log.begin(), log.end(), [](auto& m) { return Id(m) == kBetsConfirm; });
    const auto final =
        std::find_if(log.begin(), log.end(), [](auto& m) { return Id(m) == kBetsFinal; });
    // Both messages are known to be in the log, so comparing the iterators compares their sending
    // order.
    EXPECT_LT(confirm, final);
    EXPECT_EQ(bytes::Reader(*final).I32(28), 35);
    EXPECT_EQ(form_->LastBets[14], 10);
}

TEST_F(SicboGame, UnconfirmedBetsInHigherRoomsAreRefunded) {
    // Money is in hundredths in this room, so the stake of 100 below is one whole unit.
    Start(5, 1000000);
    OpenBetting();
    Bet(21, 100);
    EXPECT_EQ(form_->Own().money, 1000000 - 100);
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kWaitRound; }));
    EXPECT_TRUE(Sent(kBetsConfirm).empty());
    const auto final = Sent(kBetsFinal);
    // The final message is sent even without confirmed bets; its total and all 50 areas are then
    // zero, and the stake returns to the player.
    ASSERT_EQ(final.size(), 1u);
    bytes::Reader r(final[0]);
    for (int i = 0; i <= 50; ++i) EXPECT_EQ(r.I32(28 + 4 * i), 0) << i;
    EXPECT_EQ(form_->Own().money, 1000000);
}

// The whole round against the table: the form's credit equals the server's.
TEST_F(SicboGame, PayoutCreditsWhatTheServerPays) {
    Start(0);
    sicboserver::Settings settings;
    settings.playerMoney = 10000;
    sicboserver::SicboTable table(settings, 3);
    table.OnConnect(0);
    // Total 4, so the bet on area 14 wins and the one on area 16 loses.
    table.ScriptDice({1, 1, 2});
    uint32_t now = 0;
    // Carries the logged messages to the table and each reply back to the form. The log is cleared
    // afterwards so that no message reaches the table twice, which also means Sent would find only
    // messages sent since the last relay.
    auto relay = [&] {
        for (auto& m : form_->SendLog)
            for (auto& reply : table.OnMessage(m, now)) Deliver(reply);
        form_->SendLog.clear();
    };
    relay();  // 35000: seats and the round's 65000
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kBetting; }, 200));
    Bet(14, 25);
    Bet(16, 50);
    // The relay runs inside the condition, so messages cross before every frame; without it the
    // form would wait for dice that never come.
    ASSERT_TRUE(RunUntil([&] {
        relay();
        return form_->GameState == kResult;
    }));
    EXPECT_EQ(form_->RoundWinAreas[0], 1);
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kPlayOn; }));
    // 25 on total 4 at 60 to 1 back whole; 50 on total 6 lost.
    EXPECT_EQ(form_->Own().money, 10000 - 75 + 25 * 61);
    EXPECT_EQ(form_->Own().money, table.Money(0));
    EXPECT_EQ(Sounds(kSndWin), 1);
}

TEST_F(SicboGame, SilenceEndsTheGameInEveryState) {
    for (int state : {kWaitNextRound, kWaitRound}) {
        Start(0);
        // A fresh form is already in kWaitRound, so only the other state needs a message to get
        // there.
        if (state == kWaitNextRound) Deliver(EncodeWaitNextGame());
        ASSERT_EQ(form_->GameState, state);
        // Stops just short of 30 seconds; the 0.2 seconds after it cross that point and bring one
        // link check. Ten more silent seconds close the game, and the closing state lasts about 5
        // before the close request.
        Seconds(29.9);
        EXPECT_TRUE(Sent(kLinkCheck).empty());
        Seconds(0.2);
        EXPECT_EQ(Sent(kLinkCheck).size(), 1u) << state;
        Seconds(10);
        EXPECT_EQ(form_->GameState, kClosing) << state;
        EXPECT_FALSE(form_->CloseRequested);
        Seconds(5.1);
        EXPECT_TRUE(form_->CloseRequested) << state;
        // Called by hand so that each state starts with no form and no installed clock. The
        // framework calls it once more after the loop.
        TearDown();
    }
}

TEST_F(SicboGame, KeepAliveHoldsTheLink) {
    Start(0);
    // The 100 seconds in all are far past the 30 that would bring a link check, but no single gap
    // exceeds 10.
    for (int i = 0; i < 10; ++i) {
        Seconds(10);
        Deliver(EncodeKeepAlive());
    }
    EXPECT_TRUE(Sent(kLinkCheck).empty());
    EXPECT_NE(form_->GameState, kClosing);
}

TEST_F(SicboGame, NoMoneyToPlayOnLeavesAfterTheQuestion) {
    Start(1, 150);
    OpenBetting();
    Bet(21, 100);
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kWaitRound; }));
    Deliver(EncodeDice({1, 1, 1}));
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kPlayOn; }));
    // The stake of 100 is lost to the dice, leaving 150 - 100 = 50.
    EXPECT_EQ(form_->Countdown, 6);  // 50 left, below the 100 of area 4 in room 1
    // The question runs its full 6 seconds: nothing is sent at 5.9, and the answer is out at 6.1.
    // Offset 20 holds 0 for leaving and 1 for playing on.
    Seconds(5.9);
    EXPECT_TRUE(Sent(kContinue).empty());
    Seconds(0.2);
    const auto cont = Sent(kContinue);
    ASSERT_EQ(cont.size(), 1u);
    EXPECT_EQ(bytes::Reader(cont[0]).I32(20), 0);
    Seconds(5.1);
    EXPECT_TRUE(form_->CloseRequested);
}

TEST_F(SicboGame, ContinueSaysWhatThePlayerChose) {
    Start(0);
    OpenBetting();
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kWaitRound; }));
    Deliver(EncodeDice({2, 3, 4}));
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kPlayOn; }));
    form_->ButtonEvent(kEvYes);
    EXPECT_EQ(form_->GameState, kWaitRound);
    EXPECT_EQ(bytes::Reader(Sent(kContinue).at(0)).I32(20), 1);
    // Leaving after a yes sends a second continue message with 0, so the log holds both answers in
    // order.
    form_->ButtonEvent(kEvExit);
    EXPECT_EQ(form_->GameState, kClosing);
    EXPECT_EQ(bytes::Reader(Sent(kContinue).at(1)).I32(20), 0);
}

TEST_F(SicboGame, CloseAfterRoundPlaysTheRoundThenCloses) {
    Start(0);
    OpenBetting();
    Bet(49, 100);
    // The code arrives during betting and does not cut the round short; the form closes only after
    // the dice have been played and paid.
    Deliver(EncodeTableCode(kCloseAfterRoundCode));
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kWaitRound; }));
    Deliver(EncodeDice({1, 2, 3}));
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kClosing; }));
    // The total of 6 wins on area 49 at even money, so the balance ends 100 above where it began.
    EXPECT_EQ(form_->Own().money, 10000 + 100);
    // One continue message is sent here too, although the test never answers a question.
    ASSERT_EQ(Sent(kContinue).size(), 1u);
    Seconds(5.1);
    EXPECT_TRUE(form_->CloseRequested);
}

TEST_F(SicboGame, ClosingTheWindowIsRefusedUntilTheGameEnds) {
    Start(0);
    OpenBetting();
    TCloseAction action = caFree;
    form_->FormClose(action);
    EXPECT_EQ(action, caNone);
    form_->ButtonEvent(kEvExit);
    ASSERT_EQ(form_->GameState, kClosing);
    // Reset because the first call left caNone in it; in the closing state FormClose lets caFree
    // stand.
    action = caFree;
    form_->FormClose(action);
    EXPECT_EQ(action, caFree);
    Seconds(6.1);
    EXPECT_TRUE(form_->CloseRequested);
}

TEST_F(SicboGame, HistoryPanelSlidesInElevenStepsAndOut) {
    Start(0);
    OpenBetting();
    form_->ButtonEvent(kEvHistory);
    std::vector<int> xs;
    for (int i = 0; i < 14; ++i) {
        Frame();
        xs.push_back(form_->HistoryPanelX);
    }
    // Index 9 is the tenth frame. The values fit steps of 24 from 800: 800 - 10 * 24 = 560 and 800
    // - 11 * 24 = 536, where the panel then stays.
    EXPECT_EQ(xs[9], 560);
    EXPECT_EQ(xs[10], 536);
    EXPECT_EQ(xs[13], 536);
    // A click that hits no button closes it again.
    form_->FormMouseDown(mbLeft, {}, 400, 300);
    EXPECT_EQ(form_->HistoryShown, 0);
    // The click that closes the panel is used up by it and must not also bet on the table
    // underneath.
    EXPECT_EQ(form_->Own().Total(), 0) << "the click placed no chip";
}

TEST_F(SicboGame, DroppedMessagesStillKeepTheLink) {
    Start(0);
    // Lets the link countdown run down first, so that finding it at kLinkSeconds proves that the
    // message wound it up again.
    Seconds(20);
    auto bad = EncodeSeatInfo({9, 1, "x", 1, 1});
    // Overwrites the number at offset 16 in the encoded message, which makes the form drop it. The
    // dice below are altered the same way and leave the state unchanged.
    bytes::Writer(bad).I32(16, 9);
    Deliver(bad);
    EXPECT_EQ(form_->LinkWatchdog, kLinkSeconds);
    auto dice = EncodeDice({1, 2, 3});
    bytes::Writer(dice).I32(16, 9);
    Deliver(dice);
    EXPECT_EQ(form_->GameState, kWaitRound);
}

TEST(SicboTexts, CutNameAndSeatNames) {
    struct Case {
        const char* name;
        const char* full;
        const char* update;
    } cases[] = {
        {"abcdefghijkl", "abcdefghijkl", "abcdefghijkl"},
        {"abcdefghijklm", "abcdefghijklm..", "abcdefghijk.."},
        {"abcdefghijk\xa4\xfdz", "abcdefghijk..", "abcdefghijk.."},
        {"\xa4\xfd\xa4\xfd\xa4\xfd\xa4\xfd\xa4\xfd\xa4\xfd\xa4",
         "\xa4\xfd\xa4\xfd\xa4\xfd\xa4\xfd\xa4\xfd\xa4\xfd\xa4..",
         "\xa4\xfd\xa4\xfd\xa4\xfd\xa4\xfd\xa4\xfd.."},
    };
    // Names of 12 bytes pass unchanged. At 13 bytes the full form keeps everything and adds two
    // dots, while the update form cuts to 11 bytes first. The pair \xa4\xfd is never split: after
    // 11 letters it is dropped whole, and the last row cuts to 10 bytes, not 11.
    for (auto c : cases) {
        EXPECT_EQ(SeatNameText(c.name, true), c.full) << c.name;
        EXPECT_EQ(SeatNameText(c.name, false), c.update) << c.name;
    }
    // A text over the limit keeps at most one byte less than the limit, so 2 leaves a single
    // letter.
    EXPECT_EQ(CutName("abc", 2), "a");
}

TEST(SicboTexts, AmountsAndChips) {
    EXPECT_EQ(AmountText(1234, 1), "    1234");
    // The fraction is padded with zeros to the digits of the unit, so 105 is 1.05 and not 1.5. The
    // whole part is right-aligned in 6 places before the point; with unit 1 the number fills 8.
    EXPECT_EQ(AmountText(105, 100), "     1.05");
    EXPECT_EQ(AmountText(12345, 100), "   123.45");
    EXPECT_EQ(AmountText(15, 10), "     1.5");
    const int room8[] = {10, 50, 100, 500};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(ChipValueOf(8, c), room8[c]);
        // Room 9 and the unknown room 42 both use the chips of room 7.
        EXPECT_EQ(ChipValueOf(9, c), ChipValueOf(7, c));
        EXPECT_EQ(ChipValueOf(42, c), ChipValueOf(7, c));
    }
    EXPECT_EQ(ChipChosenFace(1, 2), 5);
    EXPECT_EQ(ChipNormalFace(1, 2), 14);
}

}  // namespace
