// One frame of the mahjong table (the library's surface fill and the
// table screen's RenderFrame) at its busiest: the settlement board complete
// over a table with twenty discards a seat, four hands face up, every
// character in an action motion with its second layer, and the win flash
// playing. Beside it a full-surface fill in the same run, and the frame as
// a ratio to it (counter fill_ratio). The library runs without a server,
// with the staged sample media.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../outside/vantrel/src/Raster.h"
#include "TableScreen.h"
#include "VantrelTest.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace mahjong;
using namespace mahjong::screen;
using Clock = std::chrono::steady_clock;

fs::path StageDir() {
    if (const char* s = std::getenv("CASINO_STAGE")) return s;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stage";
}

QApplication* App() {
    static int argc = 1;
    static char name[] = "mahjong_frame_bench";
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

// The table's program reduced to its screen.
struct Table : cVantrel {
    TableState state;
    TilePlaces places;
    std::unique_ptr<TableScreen> screen;
    void LogicFrame() override {
        if (screen) return;
        GetScreenReader()->LoadFromFile((std::string(GetSourcePath()) + "/Game023.scr").c_str());
        LoadTilePlaces(LibraryLayout(GetScreenReader()), places);
        for (int s = 0; s < 4; ++s)
            state.seats[size_t(s)].male = s % 2, state.seats[size_t(s)].character = s;
        screen = std::make_unique<TableScreen>(*this, places);
        screen->LoadTable(state);
    }
    void RenderFrame() override {
        if (screen) screen->RenderFrame(state);
    }
};

class MahjongBusy {
public:
    bool Start(std::string& error) {
        App();
        const fs::path media = StageDir() / "Dunmoral" / "Game023";
        if (!fs::exists(media / "Pawn.src")) {
            error = "no sample installation in " + media.string() + " (build the assets first)";
            return false;
        }
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(media.string());
        win::SetClock(&clock_);
        table_ = std::make_unique<Table>();
        table_->SetGameNumber(23);
        if (!table_->Initial(nullptr, nullptr, nullptr, "", false, false, 800, 600, 16, true))
            return Fail(error, "the library did not start");
        vantrel::StepFrames(table_.get(), 1);
        if (!table_->screen || !table_->screen->Loaded())
            return Fail(error, "the table did not load");
        Build();
        return true;
    }
    ~MahjongBusy() {
        if (table_) table_->Release(), table_.reset();
        QApplication::processEvents();
        win::ResetClock();
    }

    // Every seat with melds, flowers, twenty discards and a face-up hand;
    // the board complete with every result, twelve score rows.
    void Build() {
        TableState& S = table_->state;
        TableScreen& sc = *table_->screen;
        S.seatsDrawn = true;
        S.wall.Reset();
        S.wall.SetUp(0, 1, 12);
        for (int s = 0; s < 4; ++s) {
            SeatModel& m = S.seats[size_t(s)];
            m.wind = s;
            m.tiles = 17;
            m.faceUp = true;
            m.flowers = 8;
            m.discards = 20;
            m.melds = 2;
            m.meldKind = {1, 2, 0, 0, 0};
            m.meldShown = {true, s % 2 == 0, false, false, false};
            m.autoIndicator = true;
            m.dealerStreak = s == 0 ? 2 : 0;
            for (int i = 0; i < 17; ++i)
                m.hand[size_t(i)] = (i * 3 + s) % 34, m.laidDown[size_t(i)] = true;
            for (int i = 0; i < 8; ++i) m.flowerTiles[size_t(i)] = 34 + i;
            for (int i = 0; i < 20; ++i)
                m.discardTiles[size_t(i)] = (i * 5 + s) % 34, m.discardGrey[size_t(i)] = i % 7 == 0;
            for (int i = 0; i < 17; ++i) S.result.hands[size_t(s)][size_t(i)] = m.hand[size_t(i)];
            S.settlement.resultShown[size_t(s)] = true;
        }
        S.flags = kFlagLoaded | kFlagSettlement | kFlagBoardComplete;
        S.result.winner = 1;
        S.result.faceUp = 1;
        S.result.amount = {-500, 1500, -500, -500};
        for (int i = 0; i < 14; ++i) S.settlement.items.push_back({i * 2, i + 1});
        S.timer.pictureShown = true;
        S.timer.number = 12;
        for (int b : {kBtnContinue, kBtnLeave, kBtnScrollUp, kBtnScrollDown})
            S.buttons.shown[size_t(b)] = true;
        sc.TablePictures(S);
        for (int s = 0; s < 4; ++s) sc.SeatPanel(S, s);
        sc.ScoreBoard(S);
        for (int s = 1; s < 4; ++s) sc.CharacterMotion(s, s == 1 ? kMotionClaim : 4);
        Animate();
    }
    // Characters in action motions with their mirrored layers, the win flash
    // and the result mark, started again whenever they end.
    void Animate() {
        TableScreen& sc = *table_->screen;
        for (int s = 1; s < 4; ++s)
            if (sc.CharacterMotionEnded(s)) sc.CharacterMotion(s, s == 1 ? kMotionClaim : 4);
        if (sc.AnimationEnded(TableAnim::WinFlash)) sc.PlayAnimation(TableAnim::WinFlash);
    }
    void Frame() { vantrel::StepFrames(table_.get(), 1); }
    bool Busy() const {
        TableScreen& sc = *table_->screen;
        return sc.AnimationVisible(TableAnim::WinFlash) && sc.Mirrored(2) && sc.Mirrored(3);
    }
    size_t LitPixels() const {
        size_t n = 0;
        for (uint16_t c : vantrel::SurfacePixels(table_.get())) n += c != 0;
        return n;
    }

private:
    bool Fail(std::string& error, const char* why) {
        error = why;
        return false;
    }
    win::ManualClock clock_;
    win::ScopedMessageBoxHook boxes_;
    std::unique_ptr<Table> table_;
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

void BM_MahjongBusiestFrame(benchmark::State& state) {
    MahjongBusy table;
    std::string error;
    if (!table.Start(error)) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    const double fill = FillNanoseconds();
    double frames = 0;
    bool busy = true;
    for (auto _ : state) {
        state.PauseTiming();
        table.Animate();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        table.Frame();
        frames += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        busy &= table.Busy();
    }
    if (!busy) state.SkipWithError("the characters or the flash stopped during the run");
    if (table.LitPixels() < 800 * 600 / 2) state.SkipWithError("the frame drew almost nothing");
    state.SetItemsProcessed(state.iterations());
    if (state.iterations() > 0 && fill > 0)
        state.counters["fill_ratio"] = frames / double(state.iterations()) / fill;
}
BENCHMARK(BM_MahjongBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
