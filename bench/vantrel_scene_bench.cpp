// A full-screen scene of the frame library: a background and 200 sprites a
// frame (keyed, some scaled, tinted or turned), next to a plain fill of the
// same 800x600 surface.
#include "../outside/vantrel/src/Raster.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace vantrel;

namespace {

Picture Checker(int w, int h) {
    Picture p{w, h, std::vector<uint16_t>(size_t(w) * size_t(h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels[size_t(y) * size_t(w) + size_t(x)] =
                ((x / 8 + y / 8) % 2) ? Argb1555(200, 40, 40, true) : 0;  // half see-through
    return p;
}

struct Sprite {
    DrawParams params;
};

std::vector<Sprite> Scene(int count) {
    std::vector<Sprite> sprites;
    for (int i = 0; i < count; ++i) {
        Sprite s;
        s.params.x = float((i * 37) % 760), s.params.y = float((i * 53) % 560);
        if (i % 4 == 1) s.params.scaleX = s.params.scaleY = 1.5f;
        if (i % 4 == 2) s.params.r = 128, s.params.a = 160;
        if (i % 4 == 3) s.params.rotation = 0.5f, s.params.centerX = s.params.centerY = 32;
        sprites.push_back(s);
    }
    return sprites;
}

void BM_PlainFill(benchmark::State& state) {
    Surface surface(800, 600);
    uint16_t c = 0;
    for (auto _ : state) {
        surface.Fill(c++);
        benchmark::DoNotOptimize(surface.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_PlainFill);

void BM_Scene200Sprites(benchmark::State& state) {
    Surface surface(800, 600);
    Picture background = Checker(800, 600);
    for (auto& px : background.pixels) px |= 0x8000;
    Picture sprite = Checker(64, 64);
    auto sprites = Scene(200);
    for (auto _ : state) {
        Draw(surface, background, DrawParams{});
        for (const auto& s : sprites) Draw(surface, sprite, s.params);
        benchmark::DoNotOptimize(surface.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * 201);
}
BENCHMARK(BM_Scene200Sprites);

}  // namespace
