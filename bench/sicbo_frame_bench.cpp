// One frame of Game016 (the library's surface fill, LogicFrame and
// RenderFrame) at its busiest: eight seats with ten chips on each of the 50
// areas, the history panel open over 192 results, in the betting state. Next
// to it a full-surface fill in the same run. The game plays against the sic
// bo server on a loopback port, with the staged sample media.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../outside/vantrel/src/Raster.h"
#include "Main.h"
#include "SicboServer.h"
#include "VantrelTest.h"
#include "shell/Shell.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace sicbo;

fs::path StageDir() {
    if (const char* s = std::getenv("CASINO_STAGE")) return s;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stage";
}

QApplication* App() {
    static int argc = 1;
    static char name[] = "sicbo_frame_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return &app;
}

class SicboBetting {
public:
    bool Start(std::string& error) {
        App();
        const fs::path install = StageDir() / "Dunmoral" / "Game016";
        if (!fs::exists(install / "Desk.src")) {
            error = "no sample installation in " + install.string() + " (build the assets first)";
            return false;
        }
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(install.string());
        folder_ = fs::temp_directory_path() / ("sicbo_frame_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "WindowMode.txt") << "1";
        SetShellFolder(folder_);
        win::SetClock(&clock_);
        settings_.playerMoney = 100000;
        handler_ = std::make_unique<sicboserver::SicboHandler>(settings_, 7);
        server_ = std::make_unique<gameserver::GameServerPeer>(*handler_,
                                                               sicboserver::SicboRoom(settings_));
        if (!server_->Start(0)) return Fail(error, "the sic bo server did not start");
        if (!SetCommandLine(" player secret 127.0.0.1 " + std::to_string(server_->Port()) + " 16 "))
            return Fail(error, "command line refused");
        form_ = new TForm1();
        Form1 = form_;
        form_->InitForm();
        if (!form_->InitialOk || !vantrel::WaitConnected(form_->Bridge, 5000))
            return Fail(error, "the game did not connect");
        if (!RunUntil([&] { return form_->GameState == kBetting; }))
            return Fail(error, "no round opened");
        // 192 results in the history, its panel open and at rest.
        for (int i = 0; i < 192; ++i)
            form_->History.Record({1 + i % 6, 1 + (i / 6) % 6, 1 + (i / 36) % 6});
        form_->ButtonEvent(kEvHistory);
        for (int i = 0; i < 12; ++i) vantrel::StepFrames(form_->Bridge, 1);
        return form_->HistoryPanelX == 536 ? true : Fail(error, "the history panel did not open");
    }

    ~SicboBetting() {
        if (form_) {
            form_->Free();
            QApplication::processEvents();
        }
        server_.reset();
        win::ResetClock();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // Every chip sprite of every seat shown; the clock stands still, so the
    // betting countdown does not move the state on.
    void MakeBusy() {
        for (auto& seat : form_->seats)
            for (auto& area : seat.chips)
                for (auto* c : area) kit::Shown(c, true);
    }

    bool Frame() {
        vantrel::StepFrames(form_->Bridge, 1);
        return form_->GameState == kBetting;
    }

    size_t LitPixels() const {
        const auto& px = vantrel::SurfacePixels(form_->Bridge);
        size_t n = 0;
        for (uint16_t c : px) n += c != 0;
        return n;
    }

private:
    bool Fail(std::string& error, const char* why) {
        error = why;
        return false;
    }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            vantrel::WaitDelivered(form_->Bridge, vantrel::Delivered(form_->Bridge) + 1, 2);
            vantrel::StepFrames(form_->Bridge, 1);
            clock_.Advance(50);
        }
        return done();
    }

    win::ManualClock clock_;
    win::ScopedMessageBoxHook boxes_;
    fs::path folder_;
    sicboserver::Settings settings_;
    std::unique_ptr<sicboserver::SicboHandler> handler_;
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

void BM_SicboBusiestFrame(benchmark::State& state) {
    SicboBetting game;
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
    if (!steady) state.SkipWithError("the game left the betting state during the run");
    if (game.LitPixels() < 800 * 600 / 2) state.SkipWithError("the frame drew almost nothing");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SicboBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
