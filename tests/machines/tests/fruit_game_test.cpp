// Game004 against the fruit server on a loopback port, the library stepped
// frame by frame, the sample installation's media on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "MachineServers.h"
#include "Main.h"
#include "VantrelTest.h"
#include "shell/Shell.h"
#include "vantrel/Wire.h"
#include "win/Clock.h"

namespace {

namespace fs = std::filesystem;
using namespace fruit;
using machineserver::FruitHandler;
using machineserver::FruitOutcome;
using machineserver::FruitTable;

QApplication* App() {
    static int argc = 1;
    static char name[] = "machines_play_fruit_game_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own teardown at exit is not ours to order.
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

const fs::path kMedia = fs::path(CASINO_STAGE_DIR) / "Dunmoral" / "Game004";
constexpr int32_t kCredit = 500;

int Red(uint16_t c) {
    return ((c >> 11) & 31) * 255 / 31;
}
int Green(uint16_t c) {
    return ((c >> 5) & 63) * 255 / 63;
}
int Blue(uint16_t c) {
    return (c & 31) * 255 / 31;
}

class FruitPlay : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        ASSERT_TRUE(fs::exists(kMedia / "Pelo.src"))
            << "the sample installation is written by the build";
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(kMedia.string());
        folder_ = fs::temp_directory_path() / ("fruit_play_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "WindowMode.txt") << "";
        SetShellFolder(folder_);
    }
    void TearDown() override {
        if (form_) {
            form_->Free();
            QApplication::processEvents();
        }
        server_.reset();
        fs::remove_all(folder_);
    }

    void StartGame(gameserver::GameHandler& handler, int32_t credit = kCredit) {
        server_ = std::make_unique<gameserver::GameServerPeer>(handler,
                                                               machineserver::MachineRoom(credit));
        ASSERT_TRUE(server_->Start(0));
        ASSERT_TRUE(
            SetCommandLine(" player secret 127.0.0.1 " + std::to_string(server_->Port()) + " 4 "));
        form_ = new TForm1();
        Form1 = form_;
        form_->KeepSendLog = true;
        form_->InitForm();
        ASSERT_TRUE(form_->InitialOk);
        ASSERT_TRUE(vantrel::WaitConnected(form_->Bridge, 5000));
    }
    FruitRound& R() { return form_->Fruit; }
    void Frame() {
        // A request out: give the server a moment to answer first.
        if (R().ReplyWait % 2 == 1 && !noWait_)
            vantrel::WaitDelivered(form_->Bridge, vantrel::Delivered(form_->Bridge) + 1, 200);
        vantrel::StepFrames(form_->Bridge, 1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // A mouse click on a button of the table.
    void Click(int button) {
        const auto& b = kButtonLooks[size_t(button)];
        Click(b.x + b.cellWidth / 2, b.y + b.cellHeight / 2);
    }
    void Click(int x, int y) {
        form_->FormMouseMove({}, x, y);
        form_->FormMouseDown(TMouseButton::mbLeft, {}, x, y);
        form_->FormMouseUp(TMouseButton::mbLeft, {}, x, y);
    }
    int32_t ServerCredit() {
        return handler_->With([](FruitTable& t) { return t.Credit(); });
    }
    void Snap(const std::string& name) {
        const fs::path out = fs::path(CASINO_BINARY_DIR) / "machines_snapshots";
        fs::create_directories(out);
        EXPECT_TRUE(vantrel::SavePng(form_->Bridge, (out / ("fruit_" + name + ".png")).string()));
    }
    uint16_t Px(int x, int y) { return vantrel::Pixel(form_->Bridge, x, y); }
    bool Joined() {
        return RunUntil([&] { return R().state == machines::kStateIdle; }, 10);
    }

    fs::path folder_;
    std::unique_ptr<FruitHandler> handler_;
    gameserver::ScriptedHandler silent_;  // answers nothing
    std::unique_ptr<gameserver::GameServerPeer> server_;
    TForm1* form_ = nullptr;
    bool noWait_ = false;
};

TEST_F(FruitPlay, PlaysARunCollectsAndDoublesUp) {
    handler_ = std::make_unique<FruitHandler>(kCredit, 3);
    handler_->With([](FruitTable& t) {
        t.Script({19, {8, 8, 8}, 1});  // fruit 0, three 8s: the pool
        t.Script({19, {1, 3, 6}, 0});
        t.Script({19, {1, 3, 6}, 0});
        t.ScriptDouble(1);
        t.ScriptDouble(0);
        return 0;
    });
    StartGame(*handler_);
    Frame();
    EXPECT_TRUE(server_->ReceivedWithId(kJoin).empty());
    Frame();
    ASSERT_TRUE(server_->WaitForMessage(kJoin, std::chrono::milliseconds(3000)));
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
    ASSERT_TRUE(server_->WaitForMessage(kPlay, std::chrono::milliseconds(3000)));
    Frames(30);
    Snap("2_run");
    int runFrames = 31;
    while (R().state == kRun && runFrames < 500) {
        Frame();
        ++runFrames;
    }
    EXPECT_GE(runFrames, 80);
    ASSERT_TRUE(RunUntil([&] { return R().state == kAward; }));
    EXPECT_EQ(R().lamps.lamp, 19);
    EXPECT_EQ(R().Rec(kRecRedLine).visible, 1);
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
    Click(kBtnStart);
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }));
    EXPECT_EQ(R().Money(), ServerCredit());
    EXPECT_GT(R().Money(), kCredit);

    // Second run: a win of 8, doubled once and then lost.
    Click(kBtnStart);  // replays the last bets
    ASSERT_TRUE(RunUntil([&] { return R().state == kWinState; }));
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
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }));
    EXPECT_EQ(R().Win(), 0);
    EXPECT_EQ(R().Money(), ServerCredit());
    EXPECT_TRUE(handler_->With([](FruitTable& t) { return t.Mismatches().empty(); }));

    // A credit from outside changes nothing.
    const int money = R().Money();
    server_->CreditMoney(90008);
    vantrel::WaitDelivered(form_->Bridge, vantrel::Delivered(form_->Bridge) + 1, 300);
    Frames(3);
    EXPECT_EQ(R().Money(), money);

    // Exit: the leave goes out and the form closes 5 frames later.
    Click(kBtnExit);
    Frame();
    ASSERT_TRUE(server_->WaitForMessage(kLeave, std::chrono::milliseconds(3000)));
    Frames(3);
    EXPECT_FALSE(R().closed);
    Frame();
    EXPECT_TRUE(R().closed);
}

TEST_F(FruitPlay, BetLimitPanelAndNoCreditNotice) {
    handler_ = std::make_unique<FruitHandler>(5000, 3);
    StartGame(*handler_, 5000);
    ASSERT_TRUE(Joined());
    R().Rec(kRecBet0 + 3).value = 1000;  // a full board
    Frame();
    Click(kBtnFruit0 + 1);
    Frame();
    Snap("5_limit");
    EXPECT_EQ(R().Rec(kRecBetLimit).visible, 1);
    // The panel's number shows 1000 at (560, 356): its first digit is lit.
    bool lit = false;
    for (int y = 356; y < 374; ++y)
        for (int x = 480; x < 640; ++x)
            lit |= Red(Px(x, y)) > 200 && Green(Px(x, y)) > 200 && Blue(Px(x, y)) < 80;
    EXPECT_TRUE(lit);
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
    EXPECT_TRUE(server_->ReceivedWithId(kLeave).empty());
}

TEST_F(FruitPlay, WithoutAReplyTheGameTimesOutAndCloses) {
    StartGame(silent_);
    ASSERT_TRUE(Joined());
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
    Frames(138);
    EXPECT_FALSE(R().closed);
    Frames(1);
    EXPECT_TRUE(R().closed);
    EXPECT_TRUE(server_->ReceivedWithId(kLeave).empty());
}

TEST_F(FruitPlay, OnlyShowGivesRunMode2) {
    std::ofstream(folder_ / "ArcadeData.txt") << "Mode=1\r\nOnlyShow=1\r\n";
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

    const auto plays = [&] { return server_->ReceivedWithId(kPlay).size(); };
    ASSERT_TRUE(RunUntil([&] { return plays() == 3 && R().state == kAward; }, 3000));
    EXPECT_EQ(R().autoPlay, 0) << "three 2s switch auto-play off";
    EXPECT_EQ(R().Btn(kBtnStart).visible, 1);
    EXPECT_EQ(R().Rec(kRecAutoOnSign).visible, 0);
    for (const auto& m : server_->ReceivedWithId(kPlay)) {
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
    EXPECT_EQ(ServerCredit(), kCredit - 3 * 2 + 20);
}

}  // namespace
