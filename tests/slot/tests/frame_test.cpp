// The busiest frame of Game019 (every line won and shown, the reels' spin
// and cell effects over the result) looks the same whether its paylines are
// drawn as one joined picture or one by one, and whether what the spinning
// reels hide is drawn or left out; so does a frame with some of them shown. The media set of the
// sample installation, the slot server on a loopback port, the clock held still so that the frames
// stay alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Main.h"
#include "SlotServer.h"
#include "VantrelTest.h"
#include "shell/Sprites.h"
#include "support/GameRig.h"

namespace {

namespace fs = std::filesystem;
using namespace slot;

class BusiestFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(support::GameRig::InstalledMedia(19) / "Source01" / "Source"))
            << "the sample installation is written by the build";
        settings_.startCredits = 500000;
        handler_ = std::make_unique<slotserver::SlotHandler>(settings_, 7);
        slotserver::Symbols all{};
        all.fill(7);
        handler_->With([&](slotserver::SlotTable& t) { t.Script({all, 0, 0}); });
        ASSERT_TRUE(rig_.Serve(*handler_, slotserver::SlotRoom(settings_, 1, 0, 1)));
        ASSERT_TRUE(rig_.SetCommandLine());
        ASSERT_TRUE(rig_.Open(form_, Form1));
        ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::Idle; }));
        ASSERT_TRUE(form_->PressButton("Spin"));
        ASSERT_TRUE(RunUntil([&] { return form_->State() == SlotState::ResultShown; }));
        ASSERT_EQ(form_->WonLineCount, int(kLines));
        // Everything over the result shown, then held where it is.
        rig_.SetFrameTime(0);
        auto& m = form_->Screen.M;
        for (auto* a : m.reelSpin) kit::Shown(a, true);
        for (auto* a : m.cellEffect) kit::Shown(a, true);
        for (auto* p : m.payline) kit::Shown(p, true);
        for (auto* n : m.lineBet) kit::Shown(n, true);
        rig_.Step(3);
        for (auto* a : m.reelSpin) kit::Stop(a);
        for (auto* a : m.cellEffect) kit::Stop(a);
        form_->TransferFlag = false;
        form_->JackpotTarget = form_->JackpotShown;
    }
    void TearDown() override { rig_.Close(); }

    bool RunUntil(const std::function<bool()>& done) {
        return rig_.RunUntil(done, 3000, [&] {
            const auto st = form_->State();
            return st == SlotState::WaitSetup ||
                   (st == SlotState::ReelsSpinning && form_->Countdown == 255);
        });
    }
    std::vector<uint16_t> Drawn(bool joined, bool covered = true) {
        form_->Screen.JoinLines = joined;
        form_->Screen.CoverReels = covered;
        rig_.Step();
        return vantrel::SurfacePixels(form_->Bridge);
    }

    slotserver::Settings settings_;
    std::unique_ptr<slotserver::SlotHandler> handler_;
    support::GameRig rig_{"slot_frame", 19};
    TForm1* form_ = nullptr;
};

TEST_F(BusiestFrame, JoinedPaylinesLookAsTheLinesDrawnOneByOne) {
    const std::vector<uint16_t> apart = Drawn(false);
    EXPECT_EQ(Drawn(false), apart) << "the frame holds still";
    EXPECT_EQ(Drawn(true), apart);
    ASSERT_TRUE(rig_.Snap("busiest_frame"));

    // Another set of lines joins afresh; without any the frame differs.
    auto& lines = form_->Screen.M.payline;
    for (size_t n = 0; n < lines.size(); n += 2) kit::Shown(lines[n], false);
    const std::vector<uint16_t> odd = Drawn(false);
    EXPECT_NE(odd, apart);
    EXPECT_EQ(Drawn(true), odd);
    for (auto* p : lines) kit::Shown(p, false);
    kit::Shown(lines[19], true);
    EXPECT_EQ(Drawn(true), Drawn(false)) << "a single line";
}

TEST_F(BusiestFrame, CellsUnderTheSpinningReelsLeftOutLookAsDrawn) {
    const std::vector<uint16_t> drawn = Drawn(true, false);
    EXPECT_EQ(Drawn(true, true), drawn);
    // With two reels stopped their cells show again, the same either way.
    auto& m = form_->Screen.M;
    kit::Shown(m.reelSpin[1], false), kit::Shown(m.reelSpin[3], false);
    const std::vector<uint16_t> two = Drawn(true, false);
    EXPECT_NE(two, drawn);
    EXPECT_EQ(Drawn(true, true), two);
}

}  // namespace
