// One frame of Game016 (the library's surface fill, LogicFrame and
// RenderFrame) at its busiest: eight seats with ten chips on each of the 50
// areas, the history panel open over 192 results, in the betting state. Next
// to it a full-surface fill in the same run. The game plays against the sic
// bo server on a loopback port, with the staged sample media.
#include "Main.h"
#include "SicboServer.h"
#include "common/GameBench.h"

namespace {

using namespace sicbo;

class SicboBetting {
public:
    bool Start(std::string& error) {
        if (!stage_.Stage("sicbo_frame_bench", 16, "Desk.src", true, error)) return false;
        settings_.playerMoney = 100000;
        handler_ = std::make_unique<sicboserver::SicboHandler>(settings_, 7);
        if (!stage_.Serve(*handler_, sicboserver::SicboRoom(settings_), 16, error) ||
            !stage_.Open(form_, Form1, error))
            return false;
        if (!RunUntil([&] { return form_->GameState == kBetting; }))
            return bench::Fail(error, "no round opened");
        // 192 results in the history, its panel open and at rest.
        for (int i = 0; i < 192; ++i)
            form_->History.Record({1 + i % 6, 1 + (i / 6) % 6, 1 + (i / 36) % 6});
        form_->ButtonEvent(kEvHistory);
        for (int i = 0; i < 12; ++i) stage_.Step();
        return form_->HistoryPanelX == 536 ? true
                                           : bench::Fail(error, "the history panel did not open");
    }

    // Every chip sprite of every seat shown; the clock stands still, so the
    // betting countdown does not move the state on.
    void MakeBusy() {
        for (auto& seat : form_->seats)
            for (auto& area : seat.chips)
                for (auto* c : area) kit::Shown(c, true);
    }

    bool Frame() {
        stage_.Step();
        return form_->GameState == kBetting;
    }

    size_t LitPixels() const { return stage_.LitPixels(0); }

private:
    bool RunUntil(const std::function<bool()>& done) { return stage_.RunUntil(done); }

    sicboserver::Settings settings_;
    std::unique_ptr<sicboserver::SicboHandler> handler_;
    TForm1* form_ = nullptr;
    bench::StagedGame stage_;
};

void BM_FullSurfaceFill(benchmark::State& state) {
    bench::FullSurfaceFill(state);
}
BENCHMARK(BM_FullSurfaceFill);

void BM_SicboBusiestFrame(benchmark::State& state) {
    bench::BusiestFrame<SicboBetting>(state, "the game left the betting state during the run",
                                      800 * 600 / 2);
}
BENCHMARK(BM_SicboBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
