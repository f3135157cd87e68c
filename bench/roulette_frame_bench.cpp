// One frame of Game003 (the library's surface fill, LogicFrame and
// RenderFrame) at its busiest: 30 own and 30 other chips on every one of the
// 156 areas, the four wheel pictures turning, the ball circling, and every
// chip fading. Next to it a full-surface fill in the same run. The game runs
// without a server (an empty command line) on the staged sample media.
#include "Main.h"
#include "common/GameBench.h"

namespace {

using namespace roulette;

class RouletteBusy {
public:
    bool Start(std::string& error) {
        if (!stage_.Stage("roulette_frame_bench", 3, "Table.src", true, error)) return false;
        SetCommandLine("");
        if (!stage_.Open(form_, Form1, error, false)) return false;
        stage_.Step();
        if (form_->LoadCount != 1) return bench::Fail(error, "the table did not load");
        auto& r = form_->Round;
        for (auto& w : r.Wheels()) w.x = 40;
        r.RoundFlags |= kWheelTurning;
        roulette::Result res;
        res.number = 17;
        r.Receive(EncodeResult(res), 0);
        r.ScriptPc = 5;  // the ball's launch
        stage_.Step();
        r.ScriptPc = 45;  // all chips sink and fade
        for (int a = 1; a <= kAreas; ++a) {
            r.Ledger.bets[a] = 199999;
            r.Ledger.otherBets[a] = 199999;
            r.DrawChipStack(a, true);
            r.DrawChipStack(a, false);
        }
        return r.BallSprite().visible ? true : bench::Fail(error, "the ball was not launched");
    }

    // Every chip back on the table half faded, the fade at its start.
    void MakeBusy() {
        auto& r = form_->Round;
        for (auto* stacks : {&r.OwnStacks, &r.OtherStacks})
            for (int a = 1; a <= kAreas; ++a)
                for (auto& s : (*stacks)[a]) {
                    s.visible = true;
                    s.alpha = 200;
                }
        r.ScriptPc = 45;
        r.RoundFlags |= kScript;
    }

    bool Frame() {
        stage_.Step();
        return form_->Round.Has(kBallOn) && form_->Round.Has(kWheelTurning);
    }

    size_t LitPixels() const { return stage_.LitPixels(0); }

private:
    TForm1* form_ = nullptr;
    bench::StagedGame stage_;  // the last member: it closes the form first
};

void BM_FullSurfaceFill(benchmark::State& state) {
    bench::FullSurfaceFill(state);
}
BENCHMARK(BM_FullSurfaceFill);

void BM_RouletteBusiestFrame(benchmark::State& state) {
    bench::BusiestFrame<RouletteBusy>(state, "the wheel or the ball stopped during the run");
}
BENCHMARK(BM_RouletteBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
