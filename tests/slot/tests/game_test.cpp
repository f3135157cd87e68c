// Game019 against the slot server on a loopback port, the library stepped
// frame by frame, the media set of the sample installation on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <filesystem>
#include <functional>
#include <memory>

#include "Main.h"
#include "SlotServer.h"
#include "support/GameRig.h"
#include "win/Keys.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace slot;
using namespace slotserver;

// Builds a board with no bonus symbol: the values run from 0 to 7, and the tests write symbol 10
// in themselves. A cell's index is reel * 3 + row, both from zero, so cell 7 is the middle row of
// the third reel and holds 7. The first two reels share no symbol.
Symbols Plain() {
    Symbols s{};
    const uint8_t cols[5][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 0}, {1, 2, 3}, {4, 5, 6}};
    for (int r = 0; r < 5; ++r)
        for (int row = 0; row < 3; ++row) s[size_t(r * 3 + row)] = cols[r][row];
    return s;
}

// Runs the game's form and its server in one process, with the clock moved by the test. SetUp
// starts the server but not the game, so that a test can script rounds or change settings first.
// form_ is null until StartGame, and the helpers that read it must come after that call.
class SlotPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(support::GameRig::InstalledMedia(19) / "Source01" / "Source"))
            << "the sample installation is written by the build";
        // Set before Serve, because the handler is built from settings_. The tests count credits
        // from this 5000.
        settings_.startCredits = 5000;
        // An ASSERT inside Serve returns from Serve alone; the wrapper makes its failure end SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(Serve(7));
    }
    void TearDown() override { rig_.Close(); }
    // Starts a server with a new handler made from the present settings_. A test that changes
    // settings_ calls it again, before StartGame puts this server on the command line.
    void Serve(uint32_t seed) {
        rig_.StopServer();  // before its handler goes
        handler_ = std::make_unique<SlotHandler>(settings_, seed);
        ASSERT_TRUE(rig_.Serve(*handler_, SlotRoom(settings_, 1, 0, 1)));
    }

    void StartGame() {
        ASSERT_TRUE(rig_.SetCommandLine());
        ASSERT_TRUE(rig_.Open(form_, Form1));
    }
    void Frame() { rig_.Step(); }
    // Frames until done; waits for the server whenever a message is due.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        // The last argument names the states in which the form depends on the server. Before such
        // a frame the rig waits up to 20 ms of real time for a message. Without it the frames
        // could run out before the socket had delivered the reply, since the manual clock does not
        // wait.
        return rig_.RunUntil(done, maxFrames, [&] {
            const auto st = form_->State();
            return st == SlotState::WaitSetup || form_->AwaitingBonusResult ||
                   ((st == SlotState::ReelsSpinning || st == SlotState::FreeSpinReels) &&
                    form_->Countdown == 255);
        });
    }
    // Waits up to 3 s of real time without running a frame, so the form must already have sent the
    // message or be past the step that sends it. count is the total for this id since the server
    // started, not the number of new ones.
    bool WaitServer(int32_t id, size_t count = 1) {
        return rig_.Server().WaitForMessage(id, std::chrono::milliseconds(3000), count);
    }
    // With hands the table to the callback, so the value comes out through c. It is the server's
    // own count, which the tests hold against the form's.
    int ServerCredits() {
        int c = 0;
        handler_->With([&](SlotTable& t) { c = t.Credits(); });
        return c;
    }
    void Snap(const std::string& name) { EXPECT_TRUE(rig_.Snap(name)); }
    uint16_t Px(int x, int y) { return rig_.Px(x, y); }
    static int Channel(uint16_t c, int which) { return support::GameRig::Channel(c, which); }
    bool Lit(int x, int y, int w, int h) { return rig_.Lit(x, y, w, h); }
    // ResultShown alone comes too early for checking credits: the form enters it while the round
    // may still be paying out. ReadyToPlay has to hold as well.
    bool Ready() { return form_->State() == SlotState::ResultShown && form_->ReadyToPlay(); }

    Settings settings_;
    std::unique_ptr<SlotHandler> handler_;  // before the rig: its server stops first
    support::GameRig rig_{"slot", 19};
    // Set by Open and freed by the rig in Close, so the tests do not delete it.
    TForm1* form_ = nullptr;
};

TEST_F(SlotPlay, PlaysRoundsFreeSpinsAndTheEggGameThenLeaves) {
    win::ScopedMessageBoxHook boxes;
    // Round 1: five 7s on line 2 (played), wins elsewhere not played.
    Symbols win = Plain();
    for (int c : kPaylines[1]) win[size_t(c)] = 7;
    Symbols freeTrigger = Plain();
    // Cell 0 is the top of the first reel, and cell 13 = 4 * 3 + 1 is the middle of the fifth.
    freeTrigger[0] = 10, freeTrigger[13] = 10;
    // Scripted rounds are served in the order given, one per paid spin here. The second value
    // picks the bonus: 0 none, 1 free spins, 2 or 3 an egg game.
    handler_->With([&](SlotTable& t) {
        t.Script({win, 0, 0});
        t.Script({freeTrigger, 1, 0});
    });

    StartGame();
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::WaitSetup; }));
    ASSERT_TRUE(WaitServer(kSlotJoin));
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::Idle; }));
    EXPECT_TRUE(boxes.Calls().empty()) << "the media settings were found";
    // The last entry of each array is tested before the checks below go through the pointers.
    ASSERT_NE(form_->Screen.M.cells[14], nullptr);
    ASSERT_NE(form_->Screen.M.button[kBtnSpin], nullptr);
    ASSERT_NE(form_->Screen.M.payline[19], nullptr);
    EXPECT_EQ(form_->Credits, 5000);
    Frame();
    Snap("1_idle");

    // The lines button: 20 -> 1 -> 3 lines.
    form_->PressButton("SelectLine");
    form_->PressButton("SelectLine");
    ASSERT_EQ(form_->Lines, 3);
    form_->PressButton("Spin");
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ReelsSpinning; }));
    ASSERT_TRUE(WaitServer(kSpinRequest));
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ResultShown; }));
    const auto req = DecodeOutgoing(rig_.Server().ReceivedWithId(kSpinRequest).back());
    ASSERT_TRUE(req);
    EXPECT_EQ(req->fields[3], 3);
    // The bet is worked out from the request as sent, so the expected credits follow the stake the
    // form chose.
    const int bet = Bet(req->fields[1], req->fields[2], req->fields[3]);
    for (size_t i = 0; i < kCells; ++i)
        EXPECT_EQ(form_->Screen.M.cells[i]->GetIndexNo(), win[i]) << "cell " << i;
    for (int l = 1; l <= 20; ++l)
        EXPECT_EQ(form_->Screen.M.payline[size_t(l - 1)]->GetVisible(), l == 2) << "line " << l;
    // Evaluates the three played lines, as wins on the others must not pay. The check for more
    // than zero keeps the credit comparison below from passing with no win at all.
    const int lineWin = EvaluateLines(win, req->fields[1], req->fields[2], 3, 1).total;
    ASSERT_GT(lineWin, 0);
    Frame();
    Snap("2_result");
    // The cell of the first reel on line 2 (row 0) shows symbol 7's colour.
    EXPECT_GT(Channel(Px(88 + 60, 96 + 30), 0), 180);
    ASSERT_TRUE(RunUntil([&] { return Ready(); }));
    EXPECT_EQ(form_->Credits, 5000 - bet + lineWin);
    EXPECT_EQ(form_->Credits, ServerCredits());
    // The report travels over the socket: the server may read it a frame later.
    EXPECT_TRUE(RunUntil([&] {
        // Looks at the newest report each time, since earlier ones may carry older credits. The
        // empty test must stay first, because back() needs an element.
        const auto status = rig_.Server().ReceivedWithId(vantrel::wire::kMoneyStatus);
        return !status.empty() && vantrel::wire::Word(status.back(), 16) == form_->Credits;
    })) << "the library was told the credits";
    EXPECT_TRUE(Lit(500, 440, 150, 30)) << "the digits of the meters are drawn";

    // Round 2: the bonus symbol on reels 1 and 5 starts free spins.
    form_->PressButton("Spin");
    // The >= relies on the order of the SlotState values: it accepts NextFreeSpin and every state
    // numbered after it.
    ASSERT_TRUE(RunUntil([&] {
        return form_->State() == SlotState::Bonus || form_->State() >= SlotState::NextFreeSpin;
    }));
    // The test clicks nothing here: for free spins the form sends the choice by itself.
    ASSERT_TRUE(WaitServer(kBonusChoice));
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::FreeSpinReels; }));
    Frame();
    Snap("3_free_spin");
    EXPECT_TRUE(form_->Screen.M.freeSpin01->GetVisible());
    // One wait covers all the free spins, hence the larger limit: 20000 frames of 50 ms are 1000 s
    // on the manual clock, against 150 s for the default 3000.
    ASSERT_TRUE(RunUntil([&] { return Ready(); }, 20000));
    EXPECT_EQ(form_->BonusFlag, 0);
    // Each free spin sends a request of its own: two from the Spin button in rounds 1 and 2, then
    // five more, seven in all.
    EXPECT_EQ(rig_.Server().ReceivedWithId(kSpinRequest).size(), 2u + 5u) << "five free spins";
    EXPECT_EQ(form_->Credits, ServerCredits()) << "free-spin wins paid as the server paid them";

    // Round 3: the egg game.
    handler_->With([&](SlotTable& t) {
        t.Script({freeTrigger, 2, 0});
        t.ScriptEggWin(120);
    });
    form_->PressButton("Spin");
    // The state alone is not enough; the egg picture must be up before the test clicks on it.
    ASSERT_TRUE(RunUntil([&] {
        return form_->State() == SlotState::Bonus && form_->Screen.M.minGame2BG->GetVisible();
    }));
    Frame();
    Snap("4_egg_game");
    const EggRect r = form_->Screen.EggRects[2];
    form_->FormMouseMove(0, r.left + 5, r.top + 5);
    form_->FormMouseDown(mbLeft, 0, r.left, r.top + 5);  // on the border: no hit
    EXPECT_FALSE(form_->ChoiceMade);
    form_->FormMouseDown(mbLeft, 0, r.left + 5, r.top + 5);
    // The count is 2 because the free-spin bonus of round 2 already sent the first choice.
    ASSERT_TRUE(WaitServer(kBonusChoice, 2));
    const auto choice = DecodeOutgoing(rig_.Server().ReceivedWithId(kBonusChoice).back());
    EXPECT_EQ(choice->fields[0], 2);
    EXPECT_EQ(choice->fields[1], 2);
    ASSERT_TRUE(RunUntil([&] { return form_->Screen.M.button[kBtnBackGame]->GetVisible(); }));
    // The win report below is read without a wait of its own, so it must have reached the server
    // by the time this message has.
    ASSERT_TRUE(WaitServer(kBonusDone));
    const auto report = DecodeOutgoing(rig_.Server().ReceivedWithId(kWinReport).back());
    EXPECT_EQ(report->fields[0], 120);
    form_->PressButton("BackGame");
    ASSERT_TRUE(RunUntil([&] { return Ready(); }));
    EXPECT_EQ(form_->Credits, ServerCredits()) << "the egg win reached the credits";
    EXPECT_EQ(rig_.Server().ReceivedWithId(kBonusChoice).size(), 2u) << "one choice per bonus";

    // Leave: the end-score panel with the credits.
    form_->PressButton("Exit");
    ASSERT_TRUE(WaitServer(kLeaveRequest));
    EXPECT_EQ(form_->State(), SlotState::Exit);
    Frame();
    Snap("5_end_score");
    EXPECT_TRUE(form_->Screen.M.endScore->GetVisible());
    EXPECT_TRUE(Lit(360, 320, 200, 30)) << "the current credits are written on the panel";
}

// The egg variant (kind 3) comes back to the base game, and the bonus
// countdown never sends a second egg after the player has picked one.
TEST_F(SlotPlay, EggGamesEndAndPickOnce) {
    settings_.setup.bonusTime = 10;
    // The handler from SetUp was made before bonusTime changed, so a new one is needed.
    ASSERT_NO_FATAL_FAILURE(Serve(9));
    Symbols trigger = Plain();
    trigger[1] = 10, trigger[12] = 10;
    handler_->With([&](SlotTable& t) {
        // Spins and egg wins are scripted separately and pair up by order: kind 3 with 50, kind 2
        // with 70. The case table below must keep the same order.
        t.Script({trigger, 3, 0});
        t.Script({trigger, 2, 0});
        t.ScriptEggWin(50);
        t.ScriptEggWin(70);
    });
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::Idle; }));

    struct Case {
        int kind;
        int egg;
        int win;
    };
    // Runs on across both rounds, because the server's list of messages does. The wait raises it
    // to 1 and then 2, and the later check expects exactly that many.
    size_t choices = 0;
    for (const Case c : {Case{3, 1, 50}, Case{2, 3, 70}}) {
        SCOPED_TRACE(c.kind);
        form_->PressButton("Spin");
        ASSERT_TRUE(RunUntil([&] {
            return form_->State() == SlotState::Bonus && form_->Screen.M.minGame2BG->GetVisible();
        }));
        EXPECT_EQ(form_->BonusKind, c.kind);
        // A select time above 3 lets the countdown pass 3 after the pick.
        form_->SelectTime = 5;
        form_->Screen.M.freeSpinSelectTime->SetVisible(true);
        const EggRect r = form_->Screen.EggRects[size_t(c.egg)];
        form_->FormMouseDown(mbLeft, 0, r.left + 3, r.bottom - 3);
        ASSERT_TRUE(WaitServer(kBonusChoice, ++choices));
        ASSERT_TRUE(RunUntil([&] { return form_->Screen.M.button[kBtnBackGame]->GetVisible(); }));
        // 240 frames of 50 ms move the clock by 12 s, giving the countdown time to run on after
        // the pick.
        for (int i = 0; i < 12 * 20; ++i) Frame();
        EXPECT_EQ(rig_.Server().ReceivedWithId(kBonusChoice).size(), choices) << "no second pick";
        // Taken before BackGame, since the egg win reaches the form's credits after the return to
        // the base game.
        const int before = form_->Credits;
        form_->PressButton("BackGame");
        ASSERT_TRUE(RunUntil([&] { return Ready(); }));
        EXPECT_EQ(form_->Credits, before + c.win);
        EXPECT_EQ(form_->Credits, ServerCredits());
    }
    // The last report may still be on its way to the server.
    EXPECT_TRUE(WaitServer(kBonusDone, 2));
    EXPECT_EQ(rig_.Server().ReceivedWithId(kBonusDone).size(), 2u);
}

TEST_F(SlotPlay, CloseWaitsForTheRoundToEnd) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::Idle; }));
    form_->PressButton("Spin");
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ReelsSpinning; }));
    // Starts as caHide so that a FormClose which left the action untouched would fail the check.
    TCloseAction action = caHide;
    form_->FormClose(action);
    EXPECT_EQ(action, caNone);
    EXPECT_EQ(form_->State(), SlotState::ReelsSpinning) << "no leaving while the reels turn";
    ASSERT_TRUE(RunUntil([&] { return Ready(); }));
    action = caHide;
    form_->FormClose(action);
    EXPECT_EQ(action, caNone) << "the window stays until the end-score panel has shown";
    EXPECT_EQ(form_->State(), SlotState::Exit);
    EXPECT_TRUE(WaitServer(kLeaveRequest));
}

TEST_F(SlotPlay, MissingMediaEndsWithItsMessageBox) {
    // The rig's own scratch folder stands in for the media set. It is chosen before StartGame so
    // that the form meets it from the start.
    rig_.UseMedia(rig_.Folder());
    win::ScopedMessageBoxHook boxes([](const win::MessageBoxCall&) { return win::IDOK; });
    StartGame();
    Frame();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "File is not exists!!");
    EXPECT_EQ(boxes.Calls()[0].caption, "Error");
    EXPECT_EQ(form_->State(), SlotState::Exit);
    EXPECT_TRUE(WaitServer(kLeaveRequest));
}

TEST_F(SlotPlay, ABusyMoneyPanelHoldsPlayAndLeaving) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::Idle; }));
    // An own device: Qt's default one would outlive its registry at exit.
    static QPointingDevice mouse("slot test mouse", 1, QInputDevice::DeviceType::Mouse,
                                 QPointingDevice::PointerType::Generic,
                                 QInputDevice::Capability::Position, 1, 3);
    auto click = [&](int x, int y) {
        // sendEvent delivers the click before it returns, so the panel's status can be checked
        // without running a frame.
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), QPointF(x, y),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, &mouse);
        QCoreApplication::sendEvent(form_, &e);
    };
    form_->Bridge->SetMoneyButton(700, 10);
    form_->Bridge->SetMoneyVisible(true);
    // Ten pixels right of and five below the corner given to SetMoneyButton, so the click lands on
    // the button.
    click(710, 15);
    ASSERT_NE(form_->Bridge->GetMoneyStatus(), 0) << "the money panel opened";

    // The space key, the Exit button and the window's close all wait for the panel.
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"space",
         [&] {
             uint16_t key = win::VK_SPACE;
             form_->FormKeyUp(key, {});
         }},
        {"Exit", [&] { form_->PressButton("Exit"); }},
        {"close", [&] { form_->Close(); }},
    };
    // Each action gets 40 frames, 2 s of clock time, so that a delayed reaction would show too.
    // All three share one form, which must still be idle for the next.
    for (const auto& [what, act] : refused) {
        act();
        for (int i = 0; i < 40; ++i) Frame();
        EXPECT_EQ(form_->State(), SlotState::Idle) << what;
        EXPECT_EQ(form_->Credits, 5000) << what;
    }
    EXPECT_TRUE(rig_.Server().ReceivedWithId(kSpinRequest).empty());
    EXPECT_TRUE(rig_.Server().ReceivedWithId(kLeaveRequest).empty());

    click(10, 590);  // any click closes the panel
    ASSERT_EQ(form_->Bridge->GetMoneyStatus(), 0);
    // The same key that was refused above now starts a spin, which shows that the open panel was
    // what held it back.
    uint16_t key = win::VK_SPACE;
    form_->FormKeyUp(key, {});
    EXPECT_TRUE(RunUntil([&] { return form_->State() == SlotState::ReelsSpinning; }, 100));
    EXPECT_TRUE(WaitServer(kSpinRequest));
    EXPECT_FALSE(form_->PressButton("NoSuchButton"));
}

}  // namespace
