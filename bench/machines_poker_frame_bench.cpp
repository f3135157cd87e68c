// One frame of Game006 (LogicFrame and RenderFrame) at its busiest: a won
// hand with all five cards pulsing, the pay row blinking, and the pool text
// rendered again this frame. Next to it a full-surface fill in the
// same run. The game plays against the poker server on a loopback port, with
// the media of the staged sample installation (<build>/stage, or CASINO_STAGE).
#include "MachineServers.h"
#include "Main.h"
#include "common/GameBench.h"

namespace {

class PokerResult {
public:
    bool Start(std::string& error) {
        if (!stage_.Stage("poker_frame_bench", 6, "PokerPai.src", false, error)) return false;
        handler_ = std::make_unique<machineserver::PokerHandler>(100000, 3);
        if (!stage_.Serve(*handler_, machineserver::MachineRoom(100000), 6, error) ||
            !stage_.Open(form_, Form1, error))
            return false;
        stage_.Step(3);
        if (form_->Poker.state != machines::kStateIdle)
            return bench::Fail(error, "the game did not join");
        return true;
    }
    // Back to the busiest look: a win, every card flagged and pulsing.
    void MakeBusy() {
        auto& r = form_->Poker;
        r.state = poker::kResult;
        r.resultFrames = 2;
        r.Rec(poker::kRecWin).value = 4000;
        r.Rec(poker::kRecWin).auxA = 0;
        for (int i = 0; i < poker::kHandCards; ++i) r.Rec(poker::kRecCard0 + i).auxA = 1;
        r.highlight = 1;
        r.pool.frames = 1;
        r.Rec(poker::kRecPool).value = 123456;
    }
    bool Frame() {
        stage_.Step();
        return form_->Poker.state == poker::kResult;
    }
    size_t LitPixels() const { return stage_.LitPixels(); }

private:
    std::unique_ptr<machineserver::PokerHandler> handler_;
    TForm1* form_ = nullptr;
    bench::StagedGame stage_;
};

void BM_FullSurfaceFill(benchmark::State& state) {
    bench::FullSurfaceFill(state);
}
BENCHMARK(BM_FullSurfaceFill);

void BM_PokerBusiestFrame(benchmark::State& state) {
    bench::BusiestFrame<PokerResult>(state, "the game left the result state during the run",
                                     800 * 600 / 4);
}
BENCHMARK(BM_PokerBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
