// One frame of Game004 (LogicFrame and RenderFrame) at its busiest: the lamp
// crawling in state 3 with its trail, both multiplier groups cycling and the
// pool text rendered again this frame. Next to it a full-surface fill in the
// same run. The game plays against the fruit server on a loopback port, with
// the media of the staged sample installation (<build>/stage, or CASINO_STAGE).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../outside/vantrel/src/Raster.h"
#include "MachineServers.h"
#include "Main.h"
#include "VantrelTest.h"
#include "shell/Shell.h"

namespace {

namespace fs = std::filesystem;

fs::path StageDir() {
    if (const char* s = std::getenv("CASINO_STAGE")) return s;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stage";
}

QApplication* App() {
    static int argc = 1;
    static char name[] = "machines_fruit_frame_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

class FruitRunning {
public:
    bool Start(std::string& error) {
        App();
        const fs::path media = StageDir() / "Dunmoral" / "Game004";
        if (!fs::exists(media / "Pelo.src")) {
            error = "no sample installation in " + media.string() + " (build the assets first)";
            return false;
        }
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(media.string());
        folder_ = fs::temp_directory_path() / ("fruit_frame_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "WindowMode.txt") << "";
        SetShellFolder(folder_);
        handler_ = std::make_unique<machineserver::FruitHandler>(100000, 3);
        server_ = std::make_unique<gameserver::GameServerPeer>(*handler_,
                                                               machineserver::MachineRoom(100000));
        if (!server_->Start(0)) return Fail(error, "the fruit server did not start");
        if (!SetCommandLine(" player secret 127.0.0.1 " + std::to_string(server_->Port()) + " 4 "))
            return Fail(error, "command line refused");
        form_ = new TForm1();
        Form1 = form_;
        form_->InitForm();
        if (!form_->InitialOk || !vantrel::WaitConnected(form_->Bridge, 5000))
            return Fail(error, "the game did not connect");
        vantrel::StepFrames(form_->Bridge, 3);
        if (form_->Fruit.state != machines::kStateIdle) return Fail(error, "the game did not join");
        return true;
    }
    ~FruitRunning() {
        if (form_) {
            form_->Free();
            QApplication::processEvents();
        }
        server_.reset();
        if (!folder_.empty()) fs::remove_all(folder_);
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
        vantrel::StepFrames(form_->Bridge, 1);
        return form_->Fruit.state == fruit::kStopping;
    }
    size_t LitPixels() const {
        const auto& px = vantrel::SurfacePixels(form_->Bridge);
        size_t n = 0;
        for (uint16_t c : px) n += c != px[0];
        return n;
    }

private:
    bool Fail(std::string& error, const char* why) {
        error = why;
        return false;
    }
    fs::path folder_;
    std::unique_ptr<machineserver::FruitHandler> handler_;
    std::unique_ptr<gameserver::GameServerPeer> server_;
    TForm1* form_ = nullptr;
};

void BM_FullSurfaceFill(benchmark::State& state) {
    vantrel::Surface surface(800, 600);
    uint16_t c = 0;
    for (auto _ : state) {
        surface.Fill(c++);
        benchmark::DoNotOptimize(surface.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullSurfaceFill);

void BM_FruitBusiestFrame(benchmark::State& state) {
    FruitRunning game;
    std::string error;
    if (!game.Start(error)) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    bool steady = true;
    for (auto _ : state) {
        state.PauseTiming();
        game.MakeBusy();
        state.ResumeTiming();
        steady &= game.Frame();
    }
    if (!steady) state.SkipWithError("the game left the stopping state during the run");
    if (game.LitPixels() < 800 * 600 / 4) state.SkipWithError("the frame drew almost nothing");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FruitBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
