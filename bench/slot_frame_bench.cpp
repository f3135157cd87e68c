// One frame of Game019 (the library's surface fill, LogicFrame and
// RenderFrame) at its busiest: every reel spinning over a result with all 20
// lines lit and their cell effects playing, the win counting into the credits
// and the jackpot odometer turning. Next to it a full-surface fill in the same
// run. The game plays against the slot server on a loopback port, with the
// media of the staged sample installation (<build>/stage, or CASINO_STAGE).
#include "Main.h"
#include "SlotServer.h"
#include "common/GameBench.h"
#include "shell/Sprites.h"

namespace {

// A game logged in to its server and brought to the result of a spin whose
// fifteen cells all show the same symbol, so every line wins.
class SlotAtResult {
public:
    bool Start(std::string& error) {
        if (!stage_.Stage("slot_frame_bench", 19, "Source01/Source", true, error)) return false;
        settings_.startCredits = 500000;
        handler_ = std::make_unique<slotserver::SlotHandler>(settings_, 7);
        slotserver::Symbols all{};
        all.fill(7);
        handler_->With([&](slotserver::SlotTable& t) { t.Script({all, 0, 0}); });
        if (!stage_.Serve(*handler_, slotserver::SlotRoom(settings_, 1, 0, 1), 19, error) ||
            !stage_.Open(form_, Form1, error))
            return false;
        if (!RunUntil([&] { return form_->State() == slot::SlotState::Idle; }))
            return bench::Fail(error, "no setup from the server");
        form_->PressButton("Spin");
        if (!RunUntil([&] { return form_->State() == slot::SlotState::ResultShown; }))
            return bench::Fail(error, "no spin result");
        if (form_->WonLineCount != int(slot::kLines))
            return bench::Fail(error, "not every line won");
        return true;
    }

    // Back to the busiest look before a frame; the clock stands still, so
    // the result's countdown does not move the state on.
    void MakeBusy() {
        using namespace kit;
        auto& m = form_->Screen.M;
        for (auto* a : m.reelSpin)
            if (a && !a->GetVisible()) {
                Shown(a, true);
                Play(a);
            }
        for (auto* p : m.payline) Shown(p, true);
        for (size_t n = 0; n < m.lineBet.size(); ++n) Shown(m.lineBet[n], true);
        for (auto* a : m.cellEffect)
            if (a && !a->GetVisible()) {
                Shown(a, true);
                Play(a);
            }
        form_->TransferFlag = true;
        if (form_->WinToTransfer < 1000) form_->WinToTransfer = 1000000;
        form_->JackpotTarget = form_->JackpotShown + 1000000;
    }

    bool Frame() {
        stage_.Step();
        return form_->State() == slot::SlotState::ResultShown;
    }

    size_t LitPixels() const { return stage_.LitPixels(); }

private:
    // The game waits for the server before its setup and while the reels
    // spin for a result.
    bool RunUntil(const std::function<bool()>& done) {
        return stage_.RunUntil(
            done,
            [&] {
                const auto st = form_->State();
                return st == slot::SlotState::WaitSetup ||
                       (st == slot::SlotState::ReelsSpinning && form_->Countdown == 255);
            },
            20);
    }

    slotserver::Settings settings_;
    std::unique_ptr<slotserver::SlotHandler> handler_;
    TForm1* form_ = nullptr;
    bench::StagedGame stage_;
};

void BM_FullSurfaceFill(benchmark::State& state) {
    bench::FullSurfaceFill(state);
}
BENCHMARK(BM_FullSurfaceFill);

void BM_SlotBusiestFrame(benchmark::State& state) {
    // Most of the screen is drawn over; a frame that draws nothing is no figure.
    bench::BusiestFrame<SlotAtResult>(state, "the game left the result state during the run",
                                      800 * 600 / 4);
}
BENCHMARK(BM_SlotBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
