// Game006 against the poker server on a loopback port, the library stepped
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

namespace {

namespace fs = std::filesystem;
using namespace poker;
using machineserver::PokerHandler;
using machineserver::PokerTable;

QApplication* App() {
    static int argc = 1;
    static char name[] = "machines_play_poker_game_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own teardown at exit is not ours to order.
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

const fs::path kMedia = fs::path(CASINO_STAGE_DIR) / "Dunmoral" / "Game006";
constexpr int32_t kCredit = 2000;

int Red(uint16_t c) {
    return ((c >> 11) & 31) * 255 / 31;
}
int Green(uint16_t c) {
    return ((c >> 5) & 63) * 255 / 63;
}
int Blue(uint16_t c) {
    return (c & 31) * 255 / 31;
}

class PokerPlay : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        ASSERT_TRUE(fs::exists(kMedia / "PokerPai.src"))
            << "the sample installation is written by the build";
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(kMedia.string());
        folder_ = fs::temp_directory_path() / ("poker_play_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "WindowMode.txt") << "";
        SetShellFolder(folder_);
        handler_ = std::make_unique<PokerHandler>(kCredit, 5);
        server_ = std::make_unique<gameserver::GameServerPeer>(*handler_,
                                                               machineserver::MachineRoom(kCredit));
        ASSERT_TRUE(server_->Start(0));
        ASSERT_TRUE(
            SetCommandLine(" player secret 127.0.0.1 " + std::to_string(server_->Port()) + " 6 "));
        form_ = new TForm1();
        Form1 = form_;
        form_->InitForm();
        ASSERT_TRUE(form_->InitialOk);
        ASSERT_TRUE(vantrel::WaitConnected(form_->Bridge, 5000));
    }
    void TearDown() override {
        if (form_) {
            form_->Free();
            QApplication::processEvents();
        }
        server_.reset();
        fs::remove_all(folder_);
    }
    PokerRound& R() { return form_->Poker; }
    void Frame() {
        if (R().ReplyWait % 2 == 1 && !late_)
            vantrel::WaitDelivered(form_->Bridge, vantrel::Delivered(form_->Bridge) + 1, 200);
        vantrel::StepFrames(form_->Bridge, 1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Click(int button) {
        const auto& b = kButtonLooks[size_t(button)];
        Click(b.x + b.cellWidth / 2, b.y + b.cellHeight / 2);
    }
    void Click(int x, int y) {
        form_->FormMouseMove({}, x, y);
        form_->FormMouseDown(TMouseButton::mbLeft, {}, x, y);
        form_->FormMouseUp(TMouseButton::mbLeft, {}, x, y);
        Frame();
    }
    int32_t ServerCredit() {
        return handler_->With([](PokerTable& t) { return t.Credit(); });
    }
    void Snap(const std::string& name) {
        const fs::path out = fs::path(CASINO_BINARY_DIR) / "machines_snapshots";
        fs::create_directories(out);
        EXPECT_TRUE(vantrel::SavePng(form_->Bridge, (out / ("poker_" + name + ".png")).string()));
    }
    uint16_t Px(int x, int y) { return vantrel::Pixel(form_->Bridge, x, y); }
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

    fs::path folder_;
    std::unique_ptr<PokerHandler> handler_;
    std::unique_ptr<gameserver::GameServerPeer> server_;
    TForm1* form_ = nullptr;
    bool late_ = false;
};

TEST_F(PokerPlay, DealsHoldsDrawsCollectsAndDoublesUp) {
    handler_->With([](PokerTable& t) {
        t.Script({{0, 13, 5, 20, 35, 26, 3, 17}, false});  // A A 6 8 T, then a third ace
        t.Script({{0, 13, 5, 20, 35, 26, 3, 17}, false});
        t.ScriptDouble(1);
        t.ScriptDouble(0);
        return 0;
    });
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }, 5));
    ASSERT_TRUE(server_->WaitForMessage(kJoin, std::chrono::milliseconds(3000)));
    EXPECT_EQ(R().Money(), kCredit);
    Frames(2);
    Snap("1_betting");
    // The first hand shows face up: the ten's card is white.
    EXPECT_TRUE(White(130 + 10, 310 + 140));

    Click(kBtnBet100);
    Click(kBtnStart);
    ASSERT_TRUE(server_->WaitForMessage(kDeal, std::chrono::milliseconds(3000)));
    const auto deal = DecodeRequest(server_->ReceivedWithId(kDeal).back());
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->bet, 100);
    EXPECT_EQ(deal->cards, (Cards{9, 10, 11, 12, 0}));
    ASSERT_TRUE(RunUntil([&] { return R().state == kHolding; }));
    Frames(2);
    Snap("2_hold");
    EXPECT_EQ(R().Rec(kRecHold0).visible, 1);
    EXPECT_EQ(R().Rec(kRecHold0 + 1).visible, 1);
    EXPECT_EQ(R().Rec(kRecHold0 + 2).visible, 0);
    Click(kBtnStart);
    ASSERT_TRUE(server_->WaitForMessage(kDraw, std::chrono::milliseconds(3000)));
    const auto draw = DecodeRequest(server_->ReceivedWithId(kDraw).back());
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->holds, (Cards{1, 1, 0, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return R().state == kResult; }));
    Frames(12);
    Snap("3_result");
    EXPECT_EQ(R().Win(), 300);
    EXPECT_GT(R().Rec(kRecCard0).scaleX, 1.0f) << "the winning cards pulse";
    Click(kBtnCollect);
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }));
    EXPECT_EQ(R().Money(), ServerCredit());

    // Second hand: doubled once, then lost.
    PlayToResult();
    ASSERT_EQ(R().Win(), 300);
    Click(kBtnDouble);
    ASSERT_TRUE(RunUntil([&] { return R().doubleStage == 2; }, 5));
    Click(kBtnSmall);
    ASSERT_TRUE(RunUntil([&] { return R().doubleStage == 2; }, 100));
    EXPECT_EQ(R().Win(), 600);
    Frames(2);
    Snap("4_double_up");
    Click(kBtnLarge);
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }, 100));
    EXPECT_EQ(R().Win(), 0);
    EXPECT_EQ(R().Money(), ServerCredit());
    EXPECT_TRUE(handler_->With([](PokerTable& t) { return t.Mismatches().empty(); }));
}

TEST_F(PokerPlay, LateDrawShowsTheNoticeThenTheJackpotCountsIn) {
    handler_->With([](PokerTable& t) {
        t.Script({{0, 9, 10, 11, 12}, false});  // a royal flush
        t.HoldDraws(true);
        return 0;
    });
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }, 5));
    Click(kBtnBet100);
    Click(kBtnStart);
    ASSERT_TRUE(RunUntil([&] { return R().state == kHolding; }));
    Frame();
    late_ = true;
    Click(kBtnStart);
    ASSERT_TRUE(server_->WaitForMessage(kDraw, std::chrono::milliseconds(3000)));
    Frames(20);
    EXPECT_EQ(R().state, kDrawing);
    EXPECT_EQ(R().Rec(kRecNotice).visible, 1);
    EXPECT_EQ(R().Rec(kRecNotice).frame, machines::kNoticeCellCardsLate);
    const auto held = handler_->With([](PokerTable& t) { return t.ReleaseHeld(); });
    ASSERT_EQ(held.size(), 1u);
    server_->Send(held[0]);
    late_ = false;
    vantrel::WaitDelivered(form_->Bridge, vantrel::Delivered(form_->Bridge) + 1, 1000);
    ASSERT_TRUE(RunUntil([&] { return R().state == kJackpot; }, 50));
    Frames(3);
    Snap("5_jackpot");
    EXPECT_GT(R().Win(), 10000);
    ASSERT_TRUE(RunUntil([&] { return R().jackpotRunning == 0; }, 300));
    EXPECT_EQ(R().Pool(), 0);
    Click(kBtnCollect);
    ASSERT_TRUE(RunUntil([&] { return R().state == machines::kStateIdle; }, 300));
    EXPECT_EQ(R().Money(), ServerCredit());
}

}  // namespace
