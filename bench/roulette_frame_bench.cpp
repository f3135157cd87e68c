// One frame of Game003 (the library's surface fill, LogicFrame and
// RenderFrame) at its busiest: 30 own and 30 other chips on every one of the
// 156 areas, the four wheel pictures turning, the ball circling, and every
// chip fading. Next to it a full-surface fill in the same run. The game runs
// without a server (an empty command line) on the staged sample media.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FrameBench.h"
#include "Main.h"
#include "VantrelTest.h"
#include "shell/Shell.h"
#include "win/Clock.h"

namespace {

namespace fs = std::filesystem;
using namespace roulette;

fs::path StageDir() {
    if (const char* s = std::getenv("CASINO_STAGE")) return s;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stage";
}

QApplication* App() {
    static int argc = 1;
    static char name[] = "roulette_frame_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return &app;
}

class RouletteBusy {
public:
    bool Start(std::string& error) {
        App();
        const fs::path install = StageDir() / "Dunmoral" / "Game003";
        if (!fs::exists(install / "Table.src")) {
            error = "no sample installation in " + install.string() + " (build the assets first)";
            return false;
        }
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(install.string());
        folder_ =
            fs::temp_directory_path() / ("roulette_frame_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "WindowMode.txt") << "1";
        SetShellFolder(folder_);
        win::SetClock(&clock_);
        SetCommandLine("");
        form_ = new TForm1();
        Form1 = form_;
        form_->InitForm();
        if (!form_->InitialOk) return Fail(error, "the library did not start");
        vantrel::StepFrames(form_->Bridge, 1);
        if (form_->LoadCount != 1) return Fail(error, "the table did not load");
        auto& r = form_->Round;
        for (auto& w : r.Wheels()) w.x = 40;
        r.RoundFlags |= kWheelTurning;
        roulette::Result res;
        res.number = 17;
        r.Receive(EncodeResult(res), 0);
        r.ScriptPc = 5;  // the ball's launch
        vantrel::StepFrames(form_->Bridge, 1);
        r.ScriptPc = 45;  // all chips sink and fade
        for (int a = 1; a <= kAreas; ++a) {
            r.Ledger.bets[a] = 199999;
            r.Ledger.otherBets[a] = 199999;
            r.DrawChipStack(a, true);
            r.DrawChipStack(a, false);
        }
        return r.BallSprite().visible ? true : Fail(error, "the ball was not launched");
    }

    ~RouletteBusy() {
        if (form_) {
            form_->Free();
            QApplication::processEvents();
        }
        win::ResetClock();
        if (!folder_.empty()) fs::remove_all(folder_);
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
        vantrel::StepFrames(form_->Bridge, 1);
        return form_->Round.Has(kBallOn) && form_->Round.Has(kWheelTurning);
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

    win::ManualClock clock_;
    fs::path folder_;
    TForm1* form_ = nullptr;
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
