// One frame of Game004 (LogicFrame and RenderFrame) at its busiest: the lamp
// crawling in state 3 with its trail, both multiplier groups cycling and the
// pool text rendered again this frame. Next to it a full-surface fill in the
// same run. The game plays against the fruit server on a loopback port, with
// the media of the staged sample installation (<build>/stage, or CASINO_STAGE).
#include "MachineServers.h"
#include "Main.h"
#include "common/GameBench.h"

namespace {

class FruitRunning {
public:
    bool Start(std::string& error) {
        if (!stage_.Stage("fruit_frame_bench", 4, "Pelo.src", false, error)) return false;
        handler_ = std::make_unique<machineserver::FruitHandler>(100000, 3);
        if (!stage_.Serve(*handler_, machineserver::MachineRoom(100000), 4, error) ||
            !stage_.Open(form_, Form1, error))
            return false;
        stage_.Step(3);
        if (form_->Fruit.state != machines::kStateIdle)
            return bench::Fail(error, "the game did not join");
        return true;
    }
    // Back to the busiest look: stopping, mid-crawl, pool text due.
    void MakeBusy() {
        auto& r = form_->Fruit;
        r.state = fruit::kStopping;
        r.stopping = 1;
        r.ReplyWait = 2;
        r.targetLamp = (r.lamps.lamp + 15) % fruit::kLamps;
        r.lamps.lampStep = 10;
        r.pool.frames = 1;
        r.Rec(fruit::kRecPool).value = 123456;
        r.Rec(fruit::kRecMoney).value = 99999;
    }
    bool Frame() {
        stage_.Step();
        return form_->Fruit.state == fruit::kStopping;
    }
    size_t LitPixels() const { return stage_.LitPixels(); }

private:
    std::unique_ptr<machineserver::FruitHandler> handler_;
    TForm1* form_ = nullptr;
    bench::StagedGame stage_;
};

void BM_FullSurfaceFill(benchmark::State& state) {
    bench::FullSurfaceFill(state);
}
BENCHMARK(BM_FullSurfaceFill);

void BM_FruitBusiestFrame(benchmark::State& state) {
    bench::BusiestFrame<FruitRunning>(state, "the game left the stopping state during the run",
                                      800 * 600 / 4);
}
BENCHMARK(BM_FruitBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
