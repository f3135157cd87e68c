// One frame of Game019 (the library's surface fill, LogicFrame and
// RenderFrame) at its busiest: every reel spinning over a result with all 20
// lines lit and their cell effects playing, the win counting into the credits
// and the jackpot odometer turning. Next to it a full-surface fill in the same
// run. The game plays against the slot server on a loopback port, with the
// media of the staged sample installation (<build>/stage, or CASINO_STAGE).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../outside/vantrel/src/Raster.h"
#include "Main.h"
#include "SlotServer.h"
#include "VantrelTest.h"
#include "shell/Shell.h"
#include "shell/Sprites.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;

fs::path StageDir() {
    if (const char* s = std::getenv("CASINO_STAGE")) return s;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stage";
}

QApplication* App() {
    static int argc = 1;
    static char name[] = "slot_frame_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return &app;
}

// A game logged in to its server and brought to the result of a spin whose
// fifteen cells all show the same symbol, so every line wins.
class SlotAtResult {
public:
    bool Start(std::string& error) {
        App();
        const fs::path install = StageDir() / "Dunmoral" / "Game019";
        if (!fs::exists(install / "Source01" / "Source")) {
            error = "no sample installation in " + install.string() + " (build the assets first)";
            return false;
        }
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(install.string());
        folder_ = fs::temp_directory_path() / ("slot_frame_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "WindowMode.txt") << "1";
        SetShellFolder(folder_);
        win::SetClock(&clock_);

        settings_.startCredits = 500000;
        handler_ = std::make_unique<slotserver::SlotHandler>(settings_, 7);
        slotserver::Symbols all{};
        all.fill(7);
        handler_->With([&](slotserver::SlotTable& t) { t.Script({all, 0, 0}); });
        server_ = std::make_unique<gameserver::GameServerPeer>(
            *handler_, slotserver::SlotRoom(settings_, 1, 0, 1));
        if (!server_->Start(0)) return Fail(error, "the slot server did not start");
        if (!SetCommandLine(" player secret 127.0.0.1 " + std::to_string(server_->Port()) + " 19 "))
            return Fail(error, "command line refused");
        form_ = new TForm1();
        Form1 = form_;
        form_->InitForm();
        if (!form_->InitialOk || !vantrel::WaitConnected(form_->Bridge, 5000))
            return Fail(error, "the game did not connect");
        if (!RunUntil([&] { return form_->State() == slot::SlotState::Idle; }))
            return Fail(error, "no setup from the server");
        form_->PressButton("Spin");
        if (!RunUntil([&] { return form_->State() == slot::SlotState::ResultShown; }))
            return Fail(error, "no spin result");
        if (form_->WonLineCount != int(slot::kLines)) return Fail(error, "not every line won");
        return true;
    }

    ~SlotAtResult() {
        if (form_) {
            form_->Free();
            QApplication::processEvents();
        }
        server_.reset();
        win::ResetClock();
        if (!folder_.empty()) fs::remove_all(folder_);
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
        vantrel::StepFrames(form_->Bridge, 1);
        return form_->State() == slot::SlotState::ResultShown;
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
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            const auto st = form_->State();
            const bool awaiting = st == slot::SlotState::WaitSetup ||
                                  (st == slot::SlotState::ReelsSpinning && form_->Countdown == 255);
            if (awaiting)
                vantrel::WaitDelivered(form_->Bridge, vantrel::Delivered(form_->Bridge) + 1, 20);
            vantrel::StepFrames(form_->Bridge, 1);
            clock_.Advance(50);
        }
        return done();
    }

    win::ManualClock clock_;
    win::ScopedMessageBoxHook boxes_;
    fs::path folder_;
    slotserver::Settings settings_;
    std::unique_ptr<slotserver::SlotHandler> handler_;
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

void BM_SlotBusiestFrame(benchmark::State& state) {
    SlotAtResult game;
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
    if (!steady) state.SkipWithError("the game left the result state during the run");
    // Most of the screen is drawn over; a frame that draws nothing is no figure.
    if (game.LitPixels() < 800 * 600 / 4) state.SkipWithError("the frame drew almost nothing");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SlotBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
