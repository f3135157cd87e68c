// What a game's busiest-frame benchmark shares: the full-surface fill it is
// measured against, and the loop that makes the game busy before each timed
// frame and checks afterwards that the frame stayed busy and drew.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "../outside/vantrel/src/Raster.h"

namespace bench {

inline void FullSurfaceFill(benchmark::State& state) {
    vantrel::Surface surface(800, 600);
    uint16_t c = 0;
    for (auto _ : state) {
        surface.Fill(c++);
        benchmark::DoNotOptimize(surface.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// Seconds of one full-surface fill, over a few hundred.
inline double FillSeconds() {
    vantrel::Surface surface(800, 600);
    constexpr int kFills = 200;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFills; ++i) {
        surface.Fill(uint16_t(i));
        benchmark::DoNotOptimize(surface.Pixels().data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFills;
}

// The counter fill_ratio: the run's time over iterations x fillSeconds,
// that is one frame in fills.
inline void FillRatio(benchmark::State& state, double fillSeconds) {
    state.counters["fill_ratio"] =
        benchmark::Counter(double(state.iterations()) * fillSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Game: Start(error), MakeBusy(), Frame() -> still busy, LitPixels(); a
// frame that draws fewer than minLit pixels is no figure.
template <class Game>
void BusiestFrame(benchmark::State& state, const char* leftBusy, size_t minLit = 800 * 600 / 2) {
    Game game;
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
    if (!steady) state.SkipWithError(leftBusy);
    if (game.LitPixels() < minLit) state.SkipWithError("the frame drew almost nothing");
    state.SetItemsProcessed(state.iterations());
}

}  // namespace bench
