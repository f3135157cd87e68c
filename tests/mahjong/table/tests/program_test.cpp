// Game023 on its media screen against the mahjong server (the own seat
// played by the server): snapshots of the seat draw, the dealt table, the
// settlement board and the leave dialog, each with a pixel probe.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "MahjongServer.h"
#include "Main.h"
#include "support/GameRig.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace mahjong;
using namespace mahjongserver;

class MahjongOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        handler_ = std::make_unique<MahjongHandler>(settings_, 5, 0);
        ASSERT_TRUE(rig_.Serve(*handler_, MahjongRoom(settings_, 0, 1, 0)));
    }
    void TearDown() override {
        if (form_) {
            form_->Free();
            QApplication::processEvents();
        }
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000) {
        return rig_.RunUntil(done, maxFrames, [&] {
            const auto p = form_->Table.Seq();
            const bool still = !form_->Table.Running() || (p.program && p.program[p.index] == 0);
            return still && !(form_->Table.S.flags & kFlagTimer);
        });
    }
    int Channel(int x, int y, int c) const { return support::GameRig::Channel(rig_.Px(x, y), c); }

    Settings settings_;
    std::unique_ptr<MahjongHandler> handler_;
    support::GameRig rig_{"mahjong_on_screen", 23};
    TForm1* form_ = nullptr;
};

TEST_F(MahjongOnScreen, SeatDrawDealSettlementAndLeave) {
    win::ScopedMessageBoxHook boxes;
    Script script;
    script.serverPlaysClient = true;
    handler_->With([&](MahjongTable& t) { t.SetScript(script); });
    ASSERT_TRUE(rig_.SetCommandLine());
    form_ = new TForm1();
    Form1 = form_;
    form_->InitForm();
    ASSERT_TRUE(form_->InitialOk);
    rig_.Attach(form_->Bridge);
    ASSERT_TRUE(rig_.Connected());
    const TableState& S = form_->Table.S;

    // The seat draw: the panel over the felt, before any hand.
    ASSERT_TRUE(RunUntil([&] { return !S.seatsDrawn && S.seatDraw[0].visible; }));
    rig_.Step(2);
    rig_.Snap("seat_draw");
    EXPECT_GT(Channel(250, 380, 0), 40);  // the panel's brown, not the green felt
    EXPECT_LT(Channel(250, 380, 1), 60);

    // Dealt: the own upright faces (ivory) along the bottom.
    ASSERT_TRUE(
        RunUntil([&] { return S.seatsDrawn && S.Own().tiles >= 16 && !form_->Table.Running(); }));
    rig_.Step(2);
    rig_.Snap("dealt");
    const TilePlace& f0 = *form_->Places.ownStandFace.At(0, 0);
    EXPECT_GT(Channel(f0.x + 3, f0.y + 3, 0), 200);
    EXPECT_GT(Channel(f0.x + 3, f0.y + 3, 1), 200);

    // The hand plays to its end: the board over the table.
    ASSERT_TRUE(RunUntil([&] { return (S.flags & kFlagBoardComplete) != 0; }));
    rig_.Step(3);
    rig_.Snap("settlement");
    EXPECT_LT(Channel(150, 300, 1), 60);               // the board's dark field, no felt
    EXPECT_TRUE(rig_.Lit(532, 159, 80, 14 + 88 * 3));  // names and money on the rows

    // Leaving: the dialog alone.
    form_->Close();
    rig_.Step(2);
    rig_.Snap("leave");
    EXPECT_TRUE(S.flags & kFlagLeaving);
    EXPECT_GT(Channel(205, 300, 0), Channel(205, 300, 1));  // the dialog's dark red box
    EXPECT_LT(Channel(30, 560, 0), 80);                     // no hand beneath it
}

}  // namespace
