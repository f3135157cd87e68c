// Game018 and Game010 against the blackjack server on a loopback port, the
// library stepped frame by frame on a hand-moved clock.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "BlackjackServer.h"
#include "Errordialog.h"
#include "Main.h"
#include "VantrelTest.h"
#include "bytes/Bytes.h"
#include "support/GameRig.h"
#include "win/MessageBox.h"
#include "win/WindowRegistry.h"

namespace {

namespace fs = std::filesystem;
using namespace blackjack;

constexpr uint16_t Rgb565(int r, int g, int b) {
    return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}
constexpr uint16_t kDesk = Rgb565(20, 100, 50);
// Pictures keep five bits a channel: a colour read back is near, not equal.
bool Near(uint16_t a, uint16_t b) {
    const auto d = [](int x, int y, int tol) { return x - y <= tol && y - x <= tol; };
    return d(a >> 11, b >> 11, 1) && d((a >> 5) & 63, (b >> 5) & 63, 2) && d(a & 31, b & 31, 1);
}
constexpr uint16_t kCardFace = Rgb565(255, 255, 255);

// The banker table of the tests: the player at seat 3 between two bots.
bjserver::TableSettings BankerTable() {
    bjserver::TableSettings s;
    s.variant = &Game010();
    s.ownSeat = 3;
    s.commission = 50;
    s.betTime = 15;
    s.bots = {{1, 100, 5000, "Bot1"}, {5, 100, 5000, "Bot5"}};
    return s;
}

// The error boxes open now.
int ErrorBoxes() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += dynamic_cast<TForm2*>(w) && w->isVisible();
    return n;
}

class BlackjackPlay : public ::testing::Test {
protected:
    void Start(const BlackjackVariant& v, bjserver::TableSettings settings,
               std::vector<uint8_t> cards, int roomLevel = 0, int roomMode = 3, int moneyUnit = 1) {
        handler_ = std::make_unique<bjserver::BlackjackHandler>(settings, 3);
        handler_->With([&](bjserver::BlackjackTable& t) { t.ScriptCards(cards); });
        rig_.emplace("blackjack", v.gameNumber);
        rig_->RunServerTicks(true);
        ASSERT_TRUE(rig_->Serve(*handler_,
                                bjserver::BlackjackRoom(settings, roomLevel, roomMode, moneyUnit)));
        ASSERT_TRUE(rig_->SetCommandLine());
        ChooseBlackjackProgram(v);
        ASSERT_TRUE(rig_->Open(form_, Form1));
    }
    void TearDown() override {
        rig_.reset();
        handler_.reset();
    }
    void Frame() { rig_->Step(); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return rig_->RunUntil(done, maxFrames, {}, 2);
    }
    gameserver::GameServerPeer& Server() { return rig_->Server(); }
    Machine& M() { return form_->Table; }
    // A frame drawn on the standing clock, then saved.
    void Snap(const std::string& name) {
        vantrel::StepFrames(form_->Bridge, 1);
        EXPECT_TRUE(rig_->Snap(name));
    }
    uint16_t Px(int x, int y) { return rig_->Px(x, y); }
    // Pixels of the rectangle that are not the given colour.
    int Marked(int x0, int y0, int x1, int y1, uint16_t ground) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Px(x, y) != ground;
        return n;
    }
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

    // The handler before the rig: the rig's server stops first.
    std::unique_ptr<bjserver::BlackjackHandler> handler_;
    std::optional<support::GameRig> rig_;  // made for the program a test starts
    TForm1* form_ = nullptr;
};

TEST_F(BlackjackPlay, Game018PlaysTheScriptedRoundAndLeaves) {
    win::ScopedMessageBoxHook boxes;
    bjserver::TableSettings s;
    s.ownSeat = 1;
    s.commission = 5;
    Start(Game018(), s, {0x0A, 0x01, 0x1A, 0x2A, 0x09, 0x0D, 0x06, 0x08, 0x3A});
    ASSERT_TRUE(RunUntil([&] { return M().step == 2; }));
    EXPECT_EQ(Server().ReceivedWithId(kJoin).size(), 3u);
    for (auto [x, y] : {std::pair{640, 280}, {450, 320}, {250, 300}, {250, 300}})
        form_->FormMouseDown(mbLeft, {}, x, y);
    EXPECT_EQ(M().seats[1].money, 100000 - 400);
    Snap("018-betting");
    // Chips on the three boxes; the menu under the deal button.
    for (int box : {1, 2, 5}) {
        const cImage* chip = form_->Sprites(box).bets[0][0];
        ASSERT_NE(chip, nullptr);
        EXPECT_TRUE(const_cast<cImage*>(chip)->GetVisible()) << box;
    }
    EXPECT_NE(Px(647, 262), kDesk);
    const uint16_t menuBetting = Px(500, 540);
    EXPECT_NE(menuBetting, kDesk);
    Press(button::kDeal);
    ASSERT_TRUE(RunUntil(
        [&] { return M().step == 10 && M().actingBox == 1 && M().Shown(button::kStand); }));
    EXPECT_EQ(HandValue(M().seats[1].hands[0].cards), 19);
    Snap("018-acting");
    // The box's cards with their label, the action menu and its countdown.
    EXPECT_EQ(Px(660, 400), kCardFace);
    EXPECT_NE(Px(500, 540), kDesk);
    EXPECT_NE(Px(500, 540), menuBetting);              // the action cell of the menu
    EXPECT_GT(Marked(265, 480, 310, 510, kDesk), 20);  // the countdown's digits
    Press(button::kStand);
    ASSERT_TRUE(RunUntil([&] { return M().actingBox == 5 && M().Shown(button::kHit); }));
    Press(button::kHit);
    ASSERT_TRUE(RunUntil([&] { return M().step == 14; }));
    ASSERT_TRUE(RunUntil([&] { return M().frameCount >= 40; }));
    Snap("018-settling");
    // The win's payout stack has come down onto the first box's bet.
    const cImage* payout = form_->Sprites(1).payouts[0][0];
    const cImage* bet = form_->Sprites(1).bets[0][0];
    EXPECT_EQ(const_cast<cImage*>(payout)->GetY(), const_cast<cImage*>(bet)->GetY() - 35);
    EXPECT_NE(Px(640, 220), kDesk);
    // The round's history row: its number and totals.
    EXPECT_NE(Px(25, 70), Rgb565(20, 20, 50));
    EXPECT_EQ(M().seats[1].money, 100038);
    EXPECT_EQ(ServerMoney(), 100038);
    EXPECT_EQ(M().history.Count(), 1);
    // The next round: leave, the leave repeats, then the window closes.
    ASSERT_TRUE(RunUntil([&] { return M().step == 2; }));
    Press(button::kExit);
    ASSERT_TRUE(RunUntil([&] { return M().step == 18; }, 400));
    Snap("018-end");
    EXPECT_GT(Marked(380, 200, 440, 216, Px(10, 590)), 10);  // the name on the score panel
    ASSERT_TRUE(RunUntil([&] { return Server().ReceivedWithId(kLeave).size() >= 3; }, 400));
    EXPECT_TRUE(M().CloseRequested(false, TForm1::Now()));
}

TEST_F(BlackjackPlay, Game010WithBotsInsuresAgainstTheNatural) {
    win::ScopedMessageBoxHook boxes;
    const bjserver::TableSettings s = BankerTable();
    Start(Game010(), s, {0x09, 0x0A, 0x1A, 0x01, 0x08, 0x17, 0x06, 0x0D}, 1);
    ASSERT_TRUE(RunUntil([&] { return M().step == 2; }));
    EXPECT_EQ(Server().ReceivedWithId(kJoin).size(), 1u);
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

// The history list and the panel of the round under the cursor, drawn from
// the server's records in units of 100.
TEST_F(BlackjackPlay, Game018DrawsItsHistoryAndTheRoundUnderTheCursor) {
    win::ScopedMessageBoxHook boxes;
    bjserver::TableSettings s;
    s.ownSeat = 1;
    Start(Game018(), s, {});
    ASSERT_TRUE(RunUntil([&] { return M().step == 2; }));
    Settings settings;
    settings.round = 7;
    settings.moneyUnit = 100;
    form_->GameMessage(EncodeSettings(settings));
    ASSERT_EQ(M().moneyUnit, 100);
    auto hand = [](std::initializer_list<uint8_t> cards) {
        Hand h = EmptyHand();
        std::copy(cards.begin(), cards.end(), h.begin());
        return h;
    };
    // Row 0: a natural on box 1, a lost 16 of -2.50 on box 2.
    HistoryRecord first;
    first.value = 1;
    first.dealerCards = hand({0x0A, 0x08});
    first.cards = {hand({0x01, 0x0D}), hand({0x0A, 0x06}), EmptyHand()};
    first.amounts = {150, -250, 0};
    form_->GameMessage(EncodeHistory(first));
    // Rows 1 and 2: box 2 split.
    HistoryRecord split = first;
    split.value = 2;
    split.split = {0, 1, 0};
    split.secondCards = {EmptyHand(), hand({0x0A, 0x07}), EmptyHand()};
    split.secondAmounts = {0, -100, 0};
    form_->GameMessage(EncodeHistory(split));
    ASSERT_EQ(M().history.Count(), 3);

    const uint16_t gold = Rgb565(255, 215, 0), lost = Rgb565(200, 60, 60);
    const uint16_t white = Rgb565(255, 255, 255);
    auto count = [&](int x, int y, int w, int h, uint16_t colour) {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) n += Near(Px(i, j), colour);
        return n;
    };
    // The cursor on row 0: the one-row panel with its amounts.
    form_->FormMouseMove({}, 50, 65);
    Snap("018-history-one-row");
    EXPECT_GT(count(62, 60, 22, 20, gold), 5) << "the natural mark";
    EXPECT_GT(count(86, 60, 22, 20, lost), 5) << "the lost total";
    // -2.50 at box 2's amount: the sign, two blanks, 2, 5, 0, the point before the 5.
    const int ax = 138 + 264, ay = 55 + 93;
    EXPECT_GT(count(ax, ay, 12, 14, white), 0) << "the sign";
    EXPECT_EQ(count(ax + 12, ay, 24, 14, white), 0) << "the blanks";
    for (int k = 3; k < 6; ++k) EXPECT_GT(count(ax + 12 * k, ay, 12, 14, white), 0) << k;
    EXPECT_GT(count(ax + 71 - 24, ay, 2, 14, white), 0) << "the point, at its cell's left";
    const uint16_t panel = Rgb565(30, 30, 70);
    EXPECT_FALSE(Near(Px(150, 240), panel)) << "one row: the short panel";
    // The cursor on the split round's second row: its first row and the two-row panel.
    form_->FormMouseMove({}, 50, 60 + 22 * 2 + 5);
    Snap("018-history-two-rows");
    EXPECT_TRUE(Near(Px(150, 240), panel)) << "two rows: the tall panel";
    // Both hands of box 2 on the panel: the first line and the second line's total.
    EXPECT_GT(count(138 + 236, 55 + 91, 22, 20, lost), 5);
    EXPECT_GT(count(138 + 236, 55 + 173, 22, 20, lost), 5);
    // Away from the list the panel goes.
    form_->FormMouseMove({}, 400, 300);
    vantrel::StepFrames(form_->Bridge, 1);
    EXPECT_FALSE(Near(Px(150, 240), panel));
}

// The banker table in its Chinese room (effects on a natural) and its
// English room (money in units of 100, its own buttons).
class BlackjackRooms : public BlackjackPlay, public ::testing::WithParamInterface<int> {};

TEST_P(BlackjackRooms, Game010BetsDealsAndSettlesInItsRoom) {
    win::ScopedMessageBoxHook boxes;
    const int mode = GetParam();
    const bjserver::TableSettings s = BankerTable();
    // Own box 19 against the dealer's 18; the bots stand on 20 and 17.
    Start(Game010(), s, {0x0A, 0x1A, 0x2A, 0x08, 0x3A, 0x09, 0x07, 0x1A}, 0, mode,
          mode >= 7 ? 100 : 1);
    ASSERT_TRUE(RunUntil([&] { return M().step == 2; }));
    const std::string room = "010-room" + std::to_string(mode);
    Press(button::kChip1);
    form_->FormMouseDown(mbLeft, {}, 400, 350);
    form_->FormMouseDown(mbLeft, {}, 400, 350);
    EXPECT_EQ(M().seats[3].hands[0].bet, 200);
    Snap(room + "-betting");
    EXPECT_NE(Px(392, 320), kDesk);  // the bet stack on the own box
    Press(button::kDeal);
    ASSERT_TRUE(RunUntil([&] { return HandValue(M().seats[3].hands[0].cards) == 19; }));
    Snap(room + "-dealt");
    EXPECT_EQ(Px(380, 450), kCardFace);  // the own hand's second card
    ASSERT_TRUE(RunUntil([&] { return M().step == 14 && M().frameCount >= 45; }));
    Snap(room + "-settling");
    const cImage* payout = form_->Sprites(3).payouts[0][0];
    const cImage* bet = form_->Sprites(3).bets[0][0];
    EXPECT_EQ(const_cast<cImage*>(payout)->GetY(), const_cast<cImage*>(bet)->GetY() - 39);
    EXPECT_GT(ServerMoney(), 100000);
    EXPECT_EQ(M().seats[3].money, ServerMoney());
}

INSTANTIATE_TEST_SUITE_P(Modes, BlackjackRooms, ::testing::Values(0, 7));

TEST_F(BlackjackPlay, Game010OpensOneErrorBoxForStacksItCannotShow) {
    win::ScopedMessageBoxHook boxes;
    bjserver::TableSettings s;
    s.variant = &Game010();
    s.ownSeat = 3;
    // A registry of the test's own: the box is one a title.
    const fs::path registry =
        fs::temp_directory_path() / ("blackjack_boxes_" + std::to_string(::getpid()));
    win::SetRegistryFolder(registry);
    Start(Game010(), s, {}, 0, 7, 100);
    ASSERT_TRUE(RunUntil([&] { return M().step == 2; }));
    ASSERT_EQ(ErrorBoxes(), 0);
    Table seats = M().seats;
    seats[3].hands[0].bet = 123456;  // more than ten chips of at most 10000
    form_->GameMessage(EncodeSnapshot(seats, kSnapshot));
    EXPECT_EQ(ErrorBoxes(), 1);
    EXPECT_TRUE(form_->ErrorBoxShown());
    form_->GameMessage(EncodeSnapshot(seats, kSnapshot));
    EXPECT_EQ(ErrorBoxes(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<TForm2*>(w)) box->Close();
    QApplication::processEvents();
    win::SetRegistryFolder({});
    fs::remove_all(registry);
}

}  // namespace
