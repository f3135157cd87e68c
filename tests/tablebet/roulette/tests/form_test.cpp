// The roulette form with no library behind it (every library call and absent
// object is skipped): the server's stop box, the window's close by RunMode,
// and the leave screen's end.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "Main.h"
#include "support/App.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

using namespace roulette;

namespace {

// Drives a roulette form by hand and reads its public state after each step. Start puts a manual
// clock in place, builds the form, sets its fields and plays one frame; Send hands it a message
// directly, and Frame runs logic, then drawing, then moves the clock by 50 ms. The global Form1
// and the installed clock are shared state, so TearDown clears both. Time passes only through
// Frame or a direct Advance of the clock.
class RouletteForm : public ::testing::Test {
protected:
    void Start(int runMode, int roomMode = 3) {
        support::QtApp();
        win::SetClock(&clock_);
        form_ = std::make_unique<TForm1>();
        Form1 = form_.get();
        // These fields are set before the first frame because that frame already loads, logs in
        // and uses MoneyUnit and StartMoney.
        form_->RunMode = runMode;
        form_->RoomMode = roomMode;
        form_->MoneyUnit = 10;
        form_->StartMoney = 5000;
        form_->KeepSendLog = true;
        Frame();
    }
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
    void Send(const Message& m) { form_->GameMessage(m); }

    win::ManualClock clock_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(RouletteForm, LoadsLogsInAndTakesTheRoomsChips) {
    Start(0);
    EXPECT_EQ(form_->LoadCount, 1);
    EXPECT_TRUE(form_->Round.Has(kRun));
    EXPECT_FALSE(form_->Round.ExitShown) << "the exit shows with the first table";
    ASSERT_FALSE(form_->SendLog.empty());
    EXPECT_EQ(*MessageIdOf(form_->SendLog[0]), kLogin);
    EXPECT_EQ(form_->Round.ChipValue, 100 * 10) << "chip values are in display units";
    EXPECT_EQ(form_->Round.Money, 5000);
    // Watching only: no input, no Run.
    Start(2);
    EXPECT_FALSE(form_->Round.Has(kRun));
}

TEST_F(RouletteForm, ServerStopShowsItsBoxThenTheLeaveScreenEnds) {
    win::ScopedMessageBoxHook boxes;
    Start(0);
    // The amount arrives in raw units and the box shows it divided by MoneyUnit: 500 / 10 = 50.
    Send(EncodeServerMessage({1, 500}));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Server Message");
    EXPECT_EQ(boxes.Calls()[0].text, "Your point is no enough , min Bet is 50");
    // Equality, not Has, shows that kRun and every other flag are gone once the form closes.
    EXPECT_EQ(form_->Round.RoundFlags, uint32_t(kClosing));
    // The leave screen lasts kLeaveFrames whole frames; the quit request comes on the frame after
    // them.
    for (int i = 0; i < kLeaveFrames; ++i) Frame();
    EXPECT_FALSE(form_->QuitAsked);
    Frame();
    EXPECT_TRUE(form_->QuitAsked);
}

// A server that says nothing past any round is gone, whatever the round
// waits for: the leave screen, then the end.
TEST_F(RouletteForm, NinetySecondsOfSilenceEndByTheLeaveScreen) {
    Start(0);
    Send(EncodeTableState(kBettingOpens, TableState{.maxTotal = 1000, .bettingMs = 20000}));
    // Each wait stops 100 ms short of the limit. After the second one, Frame adds 50 ms and the
    // last Advance 100 ms, so the final check sees the limit plus 50 ms.
    clock_.Advance(TForm1::kSilenceMs - 100);
    Frame();
    EXPECT_FALSE(form_->Round.Has(kClosing));
    Send(EncodeHeaderOnly(kBetsAccepted));  // a message starts the wait again
    clock_.Advance(TForm1::kSilenceMs - 100);
    Frame();
    EXPECT_FALSE(form_->Round.Has(kClosing));
    clock_.Advance(100);
    Frame();
    EXPECT_EQ(form_->Round.RoundFlags, uint32_t(kClosing));
    for (int i = 0; i < kLeaveFrames; ++i) Frame();
    EXPECT_FALSE(form_->QuitAsked);
    Frame();
    EXPECT_TRUE(form_->QuitAsked);
}

TEST_F(RouletteForm, WindowCloseByRunMode) {
    struct Case {
        int runMode, roomMode;
        TCloseAction action;
        bool closing, quit;
    } cases[] = {{0, 3, caNone, true, false},
                 {1, 3, caNone, true, false},
                 {2, 3, caFree, false, false},
                 {3, 3, caFree, false, false},
                 {0, 7, caNone, false, true}};
    for (const auto& c : cases) {
        Start(c.runMode, c.roomMode);
        // Starting from caFree means that a caNone result must have been written by FormClose
        // itself.
        TCloseAction action = caFree;
        form_->FormClose(action);
        EXPECT_EQ(action, c.action) << c.runMode << " " << c.roomMode;
        EXPECT_EQ(form_->Round.Has(kClosing), c.closing) << c.runMode << " " << c.roomMode;
        EXPECT_EQ(form_->QuitAsked, c.quit) << c.runMode << " " << c.roomMode;
    }
}

}  // namespace
