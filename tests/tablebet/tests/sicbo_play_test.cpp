// Game016 against the sic bo server on a loopback port, the library stepped
// frame by frame on a hand-moved clock, the sample media on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Main.h"
#include "SicboServer.h"
#include "VantrelTest.h"
#include "shell/Shell.h"
#include "support/GameRig.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace sicbo;

// Each test gets a real server on a loopback port and a client form, both driven through rig_. The
// handler goes to Serve by reference, so it has to live as long as the rig. Seat 0 is the player,
// with 10000 to start; seats 2 and 5 are bots whose bets are listed as pairs of area and amount.
class SicboPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(support::GameRig::InstalledMedia(16) / "Desk.src"))
            << "the sample installation is written by the build";
        settings_.playerMoney = 10000;
        settings_.bots = {{2, "bot2", 5000, {{{16, 50}, {50, 30}}}},
                          {5, "bot5", 5000, {{{28, 100}}}}};
        handler_ = std::make_unique<sicboserver::SicboHandler>(settings_, 5);
        ASSERT_TRUE(rig_.Serve(*handler_, sicboserver::SicboRoom(settings_)));
        rig_.RunServerTicks(true);
    }
    void StartGame() {
        ASSERT_TRUE(rig_.SetCommandLine());
        ASSERT_TRUE(rig_.Open(form_, Form1));
    }
    void Frame() { rig_.Step(); }
    // Frames until done; waits a little for the server at every frame.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return rig_.RunUntil(done, maxFrames, {}, 2);
    }
    bool WaitServer(int32_t id, size_t count = 1) {
        return rig_.Server().WaitForMessage(id, std::chrono::milliseconds(3000), count);
    }
    // Reads seat 0's money from the table inside With, the same way the test scripts the dice. The
    // callback returns an empty message list, so asking has nothing to send.
    int ServerMoney() {
        int m = 0;
        handler_->With([&](sicboserver::SicboTable& t) {
            m = t.Money(0);
            return std::vector<sicboserver::Message>{};
        });
        return m;
    }
    void Snap(const std::string& name) { EXPECT_TRUE(rig_.Snap(name)); }
    uint16_t Px(int x, int y) { return rig_.Px(x, y); }
    static int Channel(uint16_t c, int which) { return support::GameRig::Channel(c, which); }
    // Sets ChipValue directly instead of clicking a chip button, then clicks 3 px right of and
    // below the area's chip point.
    void Bet(int area, int chip) {
        form_->ChipValue = chip;
        const auto p = AreaChipPos(area);
        form_->FormMouseDown(mbLeft, {}, p.x + 3, p.y + 3);
    }

    sicboserver::Settings settings_;
    std::unique_ptr<sicboserver::SicboHandler> handler_;  // before the rig: its server stops first
    support::GameRig rig_{"sicbo", 16};
    TForm1* form_ = nullptr;
};

TEST_F(SicboPlay, ARoundWithOtherSeatsPayoutHistoryAndLeaving) {
    win::ScopedMessageBoxHook boxes;
    // Both rolls are queued before the client starts. The first totals 6, which decides the payout
    // below; the second belongs to the round the player leaves while betting is still open.
    handler_->With([](sicboserver::SicboTable& t) {
        t.ScriptDice({1, 2, 3});
        t.ScriptDice({6, 6, 6});
        return std::vector<sicboserver::Message>{};
    });
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kWaitRound; }));
    ASSERT_TRUE(WaitServer(kJoin));
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kBetting; }));
    ASSERT_NE(form_->desk, nullptr);
    Bet(16, 100);  // filled to the area's limit of 75
    Bet(49, 100);
    Bet(50, 25);
    EXPECT_EQ(form_->Own().bets[16], 75);
    // 75 + 100 + 25 = 200 staked, since the first bet counts with its capped 75.
    EXPECT_EQ(form_->Own().money, 10000 - 200);
    // The bots' bets come while betting; their stacks stand at the area's
    // point, the own ones right of them.
    ASSERT_TRUE(RunUntil(
        [&] { return form_->BetLedger[2].Total() > 0 && form_->BetLedger[5].Total() > 0; }));
    // The chip arrays count areas from 0, so [15] is area 16 and [6] is area 7.
    auto* others = form_->seats[2].chips[15][0];
    auto* own = form_->seats[0].chips[15][0];
    ASSERT_TRUE(others && own);
    EXPECT_TRUE(others->GetVisible());
    EXPECT_EQ(int(others->GetX()), 144);
    EXPECT_EQ(int(own->GetX()), 152);
    EXPECT_EQ(form_->seats[2].chips[6][0]->GetX(), 368.0f);  // area 7 of another seat
    EXPECT_EQ(form_->seats[0].chips[6][0]->GetX(), 383.0f);  // the own, 15 px right
    form_->FormMouseMove({}, 420, 300);
    Frame();
    EXPECT_TRUE(form_->chipCursor->GetVisible());
    Snap("1_betting");

    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kResultShown; }));
    // The order matters: highlight k must stand on the k-th winning area. Area 16 is total 6 and
    // area 49 is small.
    const int expected[8] = {28, 29, 33, 43, 44, 45, 16, 49};
    for (int k = 0; k < 8; ++k) {
        ASSERT_EQ(form_->RoundWinAreas[k], expected[k]);
        const auto p = AreaHighlightPos(expected[k]);
        EXPECT_TRUE(form_->highlight[k]->GetVisible());
        EXPECT_EQ(int(form_->highlight[k]->GetX()), p.x) << k;
        EXPECT_EQ(int(form_->highlight[k]->GetY()), p.y) << k;
    }
    // The loop takes its places from AreaHighlightPos; these two literals check the result
    // independently of that function.
    EXPECT_EQ(int(form_->highlight[6]->GetX()), 144);
    EXPECT_EQ(int(form_->highlight[7]->GetY()), 52);
    // The dice pictures count from 0, so faces 1, 2, 3 are indices 0, 1, 2, standing at x 767, 778
    // and 789.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form_->recent[i]->GetIndexNo(), i);
        EXPECT_EQ(int(form_->recent[i]->GetX()), 767 + 11 * i);
        EXPECT_EQ(int(form_->recent[i]->GetY()), 258);
    }
    Frame();
    Snap("2_result");

    ASSERT_TRUE(RunUntil([&] { return form_->win->GetVisible(); }));
    EXPECT_EQ(int(form_->win->GetX()), 300);
    EXPECT_EQ(int(form_->win->GetY()), 528);
    // 75 on total 6 (18 to 1) and 100 on small (1 to 1) back; 25 on big lost.
    EXPECT_EQ(form_->PayoutTotal, 75 * 19 + 200);
    // 9800 left after betting plus 1425 and 200 paid makes 11425. The next check holds the
    // client's own sum against the server's.
    EXPECT_EQ(form_->Own().money, 10000 - 200 + 75 * 19 + 200);
    EXPECT_EQ(form_->Own().money, ServerMoney());
    Frame();
    Snap("3_payout");
    // The sampled point lies 110 px right of and 25 px below the picture's corner, so it tests the
    // drawn screen and not just the sprite's state.
    const uint16_t winPixel = Px(300 + 110, 528 + 25);
    EXPECT_GT(Channel(winPixel, 0), 120) << "the win picture is drawn";

    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kPlayOn; }));
    form_->ButtonEvent(kEvYes);
    ASSERT_TRUE(WaitServer(kContinue));
    ASSERT_TRUE(RunUntil([&] { return form_->GameState == kBetting; }));
    form_->ButtonEvent(kEvHistory);
    ASSERT_TRUE(RunUntil([&] { return form_->HistoryPanelX == 536; }));
    Frame();
    EXPECT_EQ(int(form_->historyPanel->GetX()), 536);
    EXPECT_TRUE(form_->historyRows[0].number->GetVisible());
    Snap("4_history");

    form_->ButtonEvent(kEvNo);
    // The earlier yes already sent one kContinue, so the wait asks for two; with a count of one it
    // would be satisfied by that old message. The last one received must carry 0, the answer no.
    ASSERT_TRUE(WaitServer(kContinue, 2));
    const auto last = rig_.Server().ReceivedWithId(kContinue).back();
    EXPECT_EQ(DecodeSeatMessage(last)->value, 0);
    Frame();
    EXPECT_TRUE(form_->score->GetVisible());
    Snap("5_score");
    // The hook has been in place since before the form opened, so this covers the whole run.
    EXPECT_TRUE(boxes.Calls().empty());
}

}  // namespace
