// Game018 and Game010 against the blackjack server on a loopback port, the
// library stepped frame by frame on a hand-moved clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "BlackjackServer.h"
#include "Main.h"
#include "VantrelTest.h"
#include "bytes/Bytes.h"
#include "shell/Shell.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace blackjack;

QApplication* App() {
    static int argc = 1;
    static char name[] = "blackjack_play_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return &app;
}

const fs::path kInstall = fs::path(CASINO_STAGE_DIR) / "Dunmoral";

class BlackjackPlay : public ::testing::Test {
protected:
    void Start(const BlackjackVariant& v, bjserver::TableSettings settings,
               std::vector<uint8_t> cards, int roomLevel = 0) {
        App();
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath((kInstall / ("Game0" + std::to_string(v.gameNumber))).string());
        folder_ = fs::temp_directory_path() / ("blackjack_play_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "WindowMode.txt") << "1";
        SetShellFolder(folder_);
        win::SetClock(&clock_);
        const int seat = settings.ownSeat;
        handler_ = std::make_unique<bjserver::BlackjackHandler>(settings, 3);
        handler_->With([&](bjserver::BlackjackTable& t) { t.ScriptCards(cards); });
        server_ = std::make_unique<gameserver::GameServerPeer>(
            *handler_, bjserver::BlackjackRoom(settings, roomLevel, 3, 1));
        ASSERT_TRUE(server_->Start(0));
        ASSERT_TRUE(SetCommandLine(" player secret 127.0.0.1 " + std::to_string(server_->Port()) +
                                   " " + std::to_string(v.gameNumber) + " "));
        ChooseBlackjackProgram(v);
        form_ = new TForm1();
        Form1 = form_;
        form_->InitForm();
        ASSERT_TRUE(form_->InitialOk);
        ASSERT_TRUE(vantrel::WaitConnected(form_->Bridge, 5000));
        (void)seat;
    }
    void TearDown() override {
        if (form_) {
            form_->Free();
            QApplication::processEvents();
        }
        server_.reset();
        handler_.reset();
        win::ResetClock();
        if (!folder_.empty()) fs::remove_all(folder_);
    }
    void Frame() {
        vantrel::StepFrames(form_->Bridge, 1);
        clock_.Advance(50);
        server_->RunDueTick();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            vantrel::WaitDelivered(form_->Bridge, vantrel::Delivered(form_->Bridge) + 1, 2);
            Frame();
        }
        return done();
    }
    Machine& M() { return form_->Table; }
    void Press(int id) {
        ASSERT_TRUE(M().Shown(id)) << "button " << id;
        M().ButtonUp(id, TForm1::Now());
        form_->Flush();
    }
    int32_t ServerMoney() {
        int32_t m = 0;
        handler_->With([&](bjserver::BlackjackTable& t) { m = t.Money(); });
        return m;
    }

    win::ManualClock clock_;
    fs::path folder_;
    std::unique_ptr<bjserver::BlackjackHandler> handler_;
    std::unique_ptr<gameserver::GameServerPeer> server_;
    TForm1* form_ = nullptr;
};

TEST_F(BlackjackPlay, Game018PlaysTheScriptedRoundAndLeaves) {
    win::ScopedMessageBoxHook boxes;
    bjserver::TableSettings s;
    s.ownSeat = 1;
    s.commission = 5;
    Start(Game018(), s, {0x0A, 0x01, 0x1A, 0x2A, 0x09, 0x0D, 0x06, 0x08, 0x3A});
    ASSERT_TRUE(RunUntil([&] { return M().step == 2; }));
    EXPECT_EQ(server_->ReceivedWithId(kJoin).size(), 3u);
    for (auto [x, y] : {std::pair{640, 280}, {450, 320}, {250, 300}, {250, 300}})
        form_->FormMouseDown(mbLeft, {}, x, y);
    EXPECT_EQ(M().seats[1].money, 100000 - 400);
    Press(button::kDeal);
    ASSERT_TRUE(RunUntil(
        [&] { return M().step == 10 && M().actingBox == 1 && M().Shown(button::kStand); }));
    EXPECT_EQ(HandValue(M().seats[1].hands[0].cards), 19);
    Press(button::kStand);
    ASSERT_TRUE(RunUntil([&] { return M().actingBox == 5 && M().Shown(button::kHit); }));
    Press(button::kHit);
    ASSERT_TRUE(RunUntil([&] { return M().step == 14; }));
    EXPECT_EQ(M().seats[1].money, 100038);
    EXPECT_EQ(ServerMoney(), 100038);
    EXPECT_EQ(M().history.Count(), 1);
    // The next round: leave, the leave repeats, then the window closes.
    ASSERT_TRUE(RunUntil([&] { return M().step == 2; }));
    Press(button::kExit);
    ASSERT_TRUE(RunUntil([&] { return server_->ReceivedWithId(kLeave).size() >= 3; }, 400));
    EXPECT_TRUE(M().CloseRequested(false, TForm1::Now()));
}

TEST_F(BlackjackPlay, Game010WithBotsInsuresAgainstTheNatural) {
    win::ScopedMessageBoxHook boxes;
    bjserver::TableSettings s;
    s.variant = &Game010();
    s.ownSeat = 3;
    s.commission = 50;
    s.betTime = 15;
    s.bots = {{1, 100, 5000, "Bot1"}, {5, 100, 5000, "Bot5"}};
    Start(Game010(), s, {0x09, 0x0A, 0x1A, 0x01, 0x08, 0x17, 0x06, 0x0D}, 1);
    ASSERT_TRUE(RunUntil([&] { return M().step == 2; }));
    EXPECT_EQ(server_->ReceivedWithId(kJoin).size(), 1u);
    Press(button::kChip1);
    form_->FormMouseDown(mbLeft, {}, 400, 350);
    Press(button::kDeal);
    EXPECT_EQ(M().seats[3].hands[0].bet, 500);
    ASSERT_TRUE(RunUntil([&] { return M().Shown(button::kInsure); }));
    Press(button::kInsure);
    ASSERT_TRUE(RunUntil([&] { return M().step == 14; }));
    EXPECT_EQ(ServerMoney(), 100000);
    EXPECT_EQ(M().seats[3].money, 100000);
}

}  // namespace
