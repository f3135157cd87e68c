// One frame of Game020 (the library's surface fill, LogicFrame and
// RenderFrame) at its busiest: eight seats with full bet and payout stacks
// on all three areas, the dealer's hand carrying a turned card, the dolls
// moving and the history of a hundred results shown, while betting. Beside
// it a full-surface fill in the same run, and the frame as a ratio to it
// (counter fill_ratio). The game is connected to a server that stays
// silent; the test hands the form the table's messages, with the staged
// sample media on screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../outside/vantrel/src/Raster.h"
#include "BaccaratShow.h"
#include "Main.h"
#include "VantrelTest.h"
#include "gameserver/GameServerPeer.h"
#include "shell/Shell.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace baccarat;
using Clock = std::chrono::steady_clock;

fs::path StageDir() {
    if (const char* s = std::getenv("CASINO_STAGE")) return s;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stage";
}

QApplication* App() {
    static int argc = 1;
    static char name[] = "baccarat_frame_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return &app;
}

double FillNanoseconds() {
    vantrel::Surface surface(800, 600);
    constexpr int kFills = 200;
    const auto t0 = Clock::now();
    for (int i = 0; i < kFills; ++i) {
        surface.Fill(uint16_t(i));
        benchmark::DoNotOptimize(surface.Pixels().data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kFills;
}

class BaccaratBusy {
public:
    bool Start(std::string& error) {
        App();
        const fs::path install = StageDir() / "Dunmoral" / "Game020";
        if (!fs::exists(install / "Table.src")) {
            error = "no sample installation in " + install.string() + " (build the assets first)";
            return false;
        }
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(install.string());
        folder_ =
            fs::temp_directory_path() / ("baccarat_frame_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "WindowMode.txt") << "1";
        SetShellFolder(folder_);
        win::SetClock(&clock_);
        gameserver::RoomSetup room;
        room.handle = 1;
        room.playerMax = 8;
        room.table = 1;
        room.money = 100000;
        room.params = {0, 0, 0, 0, 1};
        server_ = std::make_unique<gameserver::GameServerPeer>(silent_, room);
        if (!server_->Start(0)) return Fail(error, "the server did not start");
        if (!SetCommandLine(" player secret 127.0.0.1 " + std::to_string(server_->Port()) + " 20 "))
            return Fail(error, "command line refused");
        form_ = new TForm1();
        Form1 = form_;
        form_->InitForm();
        if (!form_->InitialOk || !vantrel::WaitConnected(form_->Bridge, 5000))
            return Fail(error, "the game did not connect");
        vantrel::StepFrames(form_->Bridge, 1);
        for (int s = 0; s < kSeats; ++s)
            form_->GameMessage(EncodeSeatJoin({s, "seat" + std::to_string(s), 100000, 0}));
        BettingOpen b;
        b.table = 1;
        b.minBet = 100;
        b.maxTotal = 100000;
        b.area0Cap = 100000;
        b.round = 1;
        b.bettingMs = 60000;
        b.money.fill(100000);
        for (int i = 0; i < 100; ++i) b.history[size_t(i)] = int8_t(i % 7 ? 1 + i % 2 : 0);
        b.historyCount = 100;
        b.shoeTotal = 416;
        b.shoeLeft = 300;
        form_->GameMessage(EncodeBettingOpen(b));
        // 9999 in each area: twenty chips, and as much again on every payout.
        for (int s = 0; s < kSeats; ++s)
            for (int a = 0; a < kAreas; ++a)
                form_->GameMessage(EncodeSeatChip({s, a, 9999, 100000 - 3 * 9999}));
        form_->ButtonReleased(kBtnHistory);
        if (!form_->HistoryShown) return Fail(error, "the history did not open");
        return true;
    }

    ~BaccaratBusy() {
        if (form_) {
            form_->Free();
            QApplication::processEvents();
        }
        server_.reset();
        win::ResetClock();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // Every payout chip shown beside its bet stack, the card in the hand
    // turned in its third pose; the clock stands still, so betting stays open.
    void MakeBusy() {
        for (auto& seat : form_->seats)
            for (int a = 0; a < kAreas; ++a)
                for (size_t i = 0; i < seat.payoutChips[size_t(a)].size(); ++i) {
                    auto* bet = seat.betChips[size_t(a)][i];
                    auto* pay = seat.payoutChips[size_t(a)][i];
                    pay->SetIndexNo(bet->GetIndexNo());
                    pay->SetPosition(bet->GetX() + 40, bet->GetY());
                    pay->SetVisible(true);
                }
        const auto& k = kCardKeyframes[3];
        auto* card = form_->cardInHand;
        card->SetIndexNo(17);
        card->SetPosition(k.x, k.y);
        card->SetScale(k.scaleX, k.scaleY);
        card->SetRotation(k.rotation);
        card->SetVisible(true);
    }

    bool Frame() {
        vantrel::StepFrames(form_->Bridge, 1);
        return (form_->RoundFlags & kBetting) != 0;
    }

    size_t LitPixels() const {
        const auto& px = vantrel::SurfacePixels(form_->Bridge);
        size_t n = 0;
        for (uint16_t c : px) n += c != 0;
        return n;
    }
    bool StacksFull() const {
        for (const auto& seat : form_->seats)
            for (const auto& area : seat.betChips)
                for (auto* c : area)
                    if (!c->GetVisible()) return false;
        return true;
    }

private:
    bool Fail(std::string& error, const char* why) {
        error = why;
        return false;
    }

    win::ManualClock clock_;
    win::ScopedMessageBoxHook boxes_;
    fs::path folder_;
    gameserver::ScriptedHandler silent_;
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

void BM_BaccaratBusiestFrame(benchmark::State& state) {
    BaccaratBusy game;
    std::string error;
    if (!game.Start(error)) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    const double fill = FillNanoseconds();
    double frames = 0;
    bool steady = true;
    for (auto _ : state) {
        state.PauseTiming();
        game.MakeBusy();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        steady &= game.Frame();
        frames += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    }
    if (!steady) state.SkipWithError("the game left the betting state during the run");
    if (!game.StacksFull()) state.SkipWithError("the bet stacks are not full");
    if (game.LitPixels() < 800 * 600 / 2) state.SkipWithError("the frame drew almost nothing");
    state.SetItemsProcessed(state.iterations());
    if (state.iterations() > 0 && fill > 0)
        state.counters["fill_ratio"] = frames / double(state.iterations()) / fill;
}
BENCHMARK(BM_BaccaratBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
