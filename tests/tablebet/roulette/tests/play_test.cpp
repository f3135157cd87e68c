// Game003 against the roulette server on a loopback port, the library
// stepped frame by frame on the rig's clock, the sample media on screen.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <cmath>
#include <filesystem>
#include <memory>

#include "Main.h"
#include "RouletteServer.h"
#include "support/App.h"
#include "support/GameRig.h"
#include "tablebet/Tables.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace roulette;

// A point of the area away from its edges.
tablebet::Point Inside(int area) {
    // Scans row by row for a pixel whose neighbour 4 right and 4 down lies in the same area, and
    // returns the point between them. A hit at 100,200 gives 102,202. An area that is not found
    // gives -1,-1.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (tablebet::RouletteAreaAt(x, y) == area &&
                tablebet::RouletteAreaAt(x + 4, y + 4) == area)
                return {x + 2, y + 2};
    return {-1, -1};
}

// Each test gets its own server table and settings from SetUp, but no form until it calls
// StartGame. That gap is where a test scripts the table or swaps the media folder.
class RoulettePlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(support::GameRig::InstalledMedia(3) / "Table.src"))
            << "the sample installation is written by the build";
        // The handler is built from these settings, so they are filled in first. The money checks
        // below count from 10000.
        settings_.playerMoney = 10000;
        settings_.bettingMs = 6000;
        settings_.botBetDelayMs = 1000;
        handler_ = std::make_unique<rouletteserver::RouletteHandler>(settings_, 9);
        ASSERT_TRUE(rig_.Serve(*handler_, rouletteserver::RouletteRoom(settings_, 0, 3, 1)));
    }
    void StartGame() {
        ASSERT_TRUE(rig_.SetCommandLine());
        ASSERT_TRUE(rig_.Open(form_, Form1, true));
    }
    // The limit counts frames, not time; a false result means the condition was not met within
    // maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return rig_.RunUntil(done, maxFrames);
    }
    int ServerMoney() {
        int m = 0;
        // Reads the balance inside With, where the table is at hand, and returns an empty message
        // list because nothing is to be sent. The local m is captured by reference and read after
        // With returns.
        handler_->With([&](rouletteserver::RouletteTable& t) {
            m = t.Money();
            return std::vector<Message>{};
        });
        return m;
    }
    // Plays the full mouse sequence at one point, since the form has separate handlers for move,
    // press and release.
    void Click(int x, int y, TMouseButton b = mbLeft) {
        form_->FormMouseMove({}, x, y);
        form_->FormMouseDown(b, {}, x, y);
        form_->FormMouseUp(b, {}, x, y);
    }
    void Bet(int area) {
        const auto p = Inside(area);
        Click(p.x, p.y);
    }
    // Copies a block 24 wide and 26 high, row by row, so two copies of the same place can be
    // compared as vectors.
    std::vector<uint16_t> Patch(int x, int y) {
        std::vector<uint16_t> out;
        for (int j = 0; j < 26; ++j)
            for (int i = 0; i < 24; ++i) out.push_back(rig_.Px(x + i, y + j));
        return out;
    }
    bool Yellow(int x, int y, int w, int h) {
        return rig_.Any(x, y, w, h, [](uint16_t c) {
            return support::GameRig::Channel(c, 0) > 200 && support::GameRig::Channel(c, 1) > 200 &&
                   support::GameRig::Channel(c, 2) < 80;
        });
    }

    rouletteserver::Settings settings_;
    // Declared before rig_, so it is destroyed after it: the rig is given a reference to this
    // handler and must go first.
    std::unique_ptr<rouletteserver::RouletteHandler> handler_;
    support::GameRig rig_{"roulette_play", 3};
    // Not owned here; it stays null until StartGame opens the form.
    TForm1* form_ = nullptr;
};

TEST_F(RoulettePlay, ARoundWithABetThePresentationAndLeaving) {
    win::ScopedMessageBoxHook boxes;
    handler_->With([](rouletteserver::RouletteTable& t) {
        // Scripted before the game starts, so that the first round lands on number 5, which is
        // area 6.
        t.Script(5, 2);
        return std::vector<Message>{};
    });
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return form_->Round.Has(kBetting); }));
    auto& r = form_->Round;
    EXPECT_EQ(r.ChipValue, 100);
    // A frame is drawn before the patch is taken, so that it holds the empty betting table to
    // compare with.
    rig_.Step();
    const auto seatOf6 = tablebet::RouletteAreaSeat(6);
    const auto before = Patch(seatOf6.x, seatOf6.y);
    Bet(6);  // number 5
    Bet(6);
    Bet(20);  // number 19 loses
    // Two chips of 100 lie on area 6 and one on area 20, so the stake there is 200 and 300 leaves
    // the balance.
    EXPECT_EQ(r.Ledger.bets[6], 200);
    EXPECT_EQ(r.Money, 10000 - 300);
    // The others' stacks come with the server's totals.
    ASSERT_TRUE(RunUntil([&] { return r.Ledger.otherBets[45] > 0; }));
    const auto p = Inside(6);
    // The pointer goes back over area 6 because the last bet left it on area 20; the hint is
    // checked next.
    form_->FormMouseMove({}, p.x, p.y);
    rig_.Step();
    // The pointer is tested before use, so a stack that was not created fails the check instead of
    // crashing.
    ASSERT_TRUE(form_->OwnStacks[6][0] && form_->OwnStacks[6][0]->GetVisible());
    ASSERT_TRUE(form_->OtherStacks[45][0]->GetVisible());
    ASSERT_TRUE(form_->HintPanel->GetVisible());
    const auto seat6 = tablebet::RouletteAreaSeat(6), seat45 = tablebet::RouletteAreaSeat(45);
    EXPECT_NE(Patch(seat6.x, seat6.y), before) << "the own stack is drawn";
    EXPECT_TRUE(rig_.Any(seat45.x + 6, seat45.y + 6, 24, 26,
                         [](uint16_t c) { return support::GameRig::Channel(c, 2) > 150; }));
    EXPECT_TRUE(rig_.Any(int(form_->HintPanel->GetX()), int(form_->HintPanel->GetY()), 100, 24,
                         [](uint16_t c) { return support::GameRig::Channel(c, 0) > 220; }));
    EXPECT_TRUE(rig_.Snap("1_betting"));

    // The confirm button, clicked where it stands.
    Click(499 + 60, 560 + 20);
    EXPECT_TRUE(r.Has(kConfirmed));
    ASSERT_TRUE(rig_.Server().WaitForMessage(kWaitSync, std::chrono::milliseconds(3000)));

    // Waits for both the script position and a visible ball, because the geometry below is read
    // from the ball's sprite.
    ASSERT_TRUE(RunUntil([&] { return r.ScriptPc == 12 && r.BallSprite().visible; }));
    rig_.Step(3);
    EXPECT_EQ(r.Wheels()[1].x, 40);
    // The wheel picture is 400 wide and stands at x 40, so its middle is at x 240; the sampled
    // square covers 230 to 249.
    EXPECT_TRUE(rig_.Any(40 + 190, 42 + 190, 20, 20, [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 100;
    })) << "the hub in the middle of the wheel";
    // The ball is drawn turned about its centre on the wheel's.
    const auto& ball = r.BallSprite();
    const double a = ball.angle * 3.14159265358979 / 180.0;
    // px,py is the turning point on screen and vx,vy the way from it to the middle of the picture.
    // Rotating that vector by the angle and adding it back gives the ball's middle. At 0 degrees
    // it is simply ball.x + width / 2; at 90 degrees vx,vy becomes -vy,vx.
    const double px = ball.x + ball.centreX, py = ball.y + ball.centreY;
    const double vx = ball.width / 2.0 - ball.centreX, vy = ball.height / 2.0 - ball.centreY;
    const int bx = int(px + vx * std::cos(a) - vy * std::sin(a));
    const int by = int(py + vx * std::sin(a) + vy * std::cos(a));
    // The 12 by 12 square around the computed point leaves room for rounding, and all three
    // channels must be bright to count as white.
    EXPECT_TRUE(rig_.Any(bx - 6, by - 6, 12, 12,
                         [](uint16_t c) {
                             return support::GameRig::Channel(c, 0) > 230 &&
                                    support::GameRig::Channel(c, 1) > 230 &&
                                    support::GameRig::Channel(c, 2) > 230;
                         }))
        << "the white ball at " << bx << "," << by;
    EXPECT_TRUE(rig_.Snap("2_wheel"));

    ASSERT_TRUE(RunUntil([&] { return r.ScriptPc == 26; }));
    // The script position changes in the logic, so one more frame is stepped before pixels are
    // read.
    rig_.Step();
    ASSERT_TRUE(form_->MarkImages[6]->GetVisible());
    // The searched block is the 24 by 26 patch widened by 12 on each side, which takes in a mark
    // larger than the stack.
    EXPECT_TRUE(Yellow(seat6.x - 12, seat6.y - 12, 48, 50));
    EXPECT_TRUE(rig_.Snap("3_marks"));

    ASSERT_TRUE(RunUntil([&] { return r.WinShown; }));
    rig_.Step();
    // The number shown is the gain without the stake: 200 * 35 = 7000.
    EXPECT_EQ(r.WinNumber, 200 * 35);
    EXPECT_TRUE(form_->WinNumber->GetVisible());
    // Either a clear yellow or a darker tone with little of channel 2 will do, since the picture
    // is not one flat colour.
    EXPECT_TRUE(Yellow(220, 528, 120, 40) || rig_.Any(220, 528, 120, 40, [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 150 && support::GameRig::Channel(c, 2) < 60;
    }));
    EXPECT_TRUE(rig_.Any(220 + 120 + 20, 528, 160, 24, [](uint16_t c) {
        return support::GameRig::Channel(c, 1) > 180;
    })) << "the win number right of the picture";
    EXPECT_TRUE(rig_.Snap("4_win"));

    ASSERT_TRUE(RunUntil([&] { return !r.Has(kScript); }));
    // The credit includes the winning stake: 10000 - 300 + 200 * 36 = 16900. It is read after the
    // script ends, and the server must hold the same amount.
    EXPECT_EQ(r.Money, 10000 - 300 + 200 * 36);
    EXPECT_EQ(r.Money, ServerMoney());
    ASSERT_TRUE(rig_.Server().WaitForMessage(kBetsAccepted, std::chrono::milliseconds(3000)));

    // The next betting: exit opens the leave screen, then the program ends.
    ASSERT_TRUE(RunUntil([&] { return r.Has(kBetting); }));
    // The finished round is in the history by the time the next betting opens, and the picture
    // index is the winning number itself.
    EXPECT_EQ(r.HistoryCount, 1);
    EXPECT_TRUE(form_->HistoryImages[0]->GetVisible());
    EXPECT_EQ(form_->HistoryImages[0]->GetIndexNo(), 5);
    Click(700 + 44, 40 + 20);
    ASSERT_TRUE(r.Has(kClosing));
    rig_.Step();
    EXPECT_TRUE(rig_.Snap("5_leave"));
    EXPECT_TRUE(rig_.Any(364, 198, 120, 20, [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 200 && support::GameRig::Channel(c, 1) > 200;
    })) << "the name on the leave screen";
    // The limit of 100 frames keeps the leave screen short; the default limit would let a much
    // longer one pass.
    ASSERT_TRUE(RunUntil([&] { return form_->QuitAsked; }, 100));
}

TEST_F(RoulettePlay, AnAbsentWheelPictureIsLeftOut) {
    const fs::path media = rig_.Folder() / "media";
    // The picture is removed from a copy in the rig's folder, so the installed media stay whole
    // for other tests. UseMedia has to come before StartGame, because the form loads its pictures
    // once it runs.
    fs::copy(support::GameRig::InstalledMedia(3), media);
    fs::remove(media / "Roulette03.src");
    rig_.UseMedia(media);
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return form_->LoadCount == 1; }));
    EXPECT_EQ(form_->WheelImages[3], nullptr);
    // The other wheel pictures still load, so one absent file does not stop the rest.
    ASSERT_NE(form_->WheelImages[1], nullptr);
    EXPECT_EQ(form_->WheelImages[1]->GetWidth(), 400);
    EXPECT_FALSE(form_->Round.Wheels()[3].present);
    // Without its pair the shine stands still; the ring turns.
    for (int i = 0; i < 3; ++i) form_->Round.TurnWheels();
    EXPECT_EQ(form_->Round.Wheels()[0].angle, 0);
    EXPECT_EQ(form_->Round.WheelAngle, -6);
}

// "Game.ico" beside the programs, read the way a program takes its
// application icon: a chip on a transparent ground.
TEST(GameIcon, TheStagedIconLoadsWithItsTransparentGround) {
    // Qt needs an application object before icons and pixmaps are used.
    support::QtApp();
    const auto file = QString::fromStdString(
        (support::GameRig::InstalledMedia(3).parent_path() / "Game.ico").string());
    const QIcon icon(file);
    ASSERT_FALSE(icon.isNull());
    // QIcon loads its file on demand, so a non-null icon does not prove that the file could be
    // read; a listed size does.
    ASSERT_FALSE(icon.availableSizes().isEmpty());
    const QImage img(file);
    ASSERT_EQ(img.size(), QSize(32, 32));
    // Opposite corners lie outside the round chip and must be fully transparent.
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(img.pixel(31, 31)), 0);
    const QRgb centre = img.pixel(16, 16);
    EXPECT_EQ(qAlpha(centre), 255);
    EXPECT_GT(qGreen(centre), qRed(centre));  // the green middle of the chip
    // Ten pixels left of the centre, which is still on the chip but outside its green middle.
    const QRgb rim = img.pixel(6, 16);
    EXPECT_EQ(qAlpha(rim), 255);
    EXPECT_GT(qRed(rim), qGreen(rim));  // the red body
}

}  // namespace
