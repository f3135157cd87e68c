// Full-screen scenes of the frame library: a background and 200 sprites a
// frame, all keyed or each scaled, tinted or turned (the same area of
// pixels either way), next to a plain fill of the same 800x600 surface; and
// one big sprite through each drawing path, per pixel drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "../outside/vantrel/src/Raster.h"

using namespace vantrel;

namespace {

Picture Checker(int w, int h) {
    Picture p{w, h, std::vector<uint16_t>(size_t(w) * size_t(h)), {}, {}};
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

// The same 200 sprites, keyed only or each scaled (1.25 x 0.8, so that it
// covers as many pixels), tinted and blended, or turned.
std::vector<Sprite> SameArea(int count, bool transformed) {
    std::vector<Sprite> sprites;
    for (int i = 0; i < count; ++i) {
        Sprite s;
        s.params.x = float((i * 37) % 740), s.params.y = float((i * 53) % 540);
        if (transformed && i % 3 == 0) s.params.scaleX = 1.25f, s.params.scaleY = 0.8f;
        if (transformed && i % 3 == 1) s.params.r = 200, s.params.g = 120, s.params.a = 160;
        if (transformed && i % 3 == 2)
            s.params.rotation = 0.5f, s.params.centerX = s.params.centerY = 32;
        sprites.push_back(s);
    }
    return sprites;
}

void RunScene(benchmark::State& state, const std::vector<Sprite>& sprites) {
    Surface surface(800, 600);
    Picture background = Checker(800, 600);
    for (auto& px : background.pixels) px |= 0x8000;
    Index(background);
    Picture sprite = Checker(64, 64);
    Index(sprite);
    for (auto _ : state) {
        Draw(surface, background, DrawParams{});
        for (const auto& s : sprites) Draw(surface, sprite, s.params);
        benchmark::DoNotOptimize(surface.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(sprites.size() + 1));
}

void BM_Scene200Keyed(benchmark::State& state) {
    RunScene(state, SameArea(200, false));
}
BENCHMARK(BM_Scene200Keyed);
void BM_Scene200Transformed(benchmark::State& state) {
    RunScene(state, SameArea(200, true));
}
BENCHMARK(BM_Scene200Transformed);

// One 256 x 256 half see-through sprite through one path; items are the
// pixels of its area.
void BM_Path(benchmark::State& state) {
    Surface surface(800, 600);
    Picture sprite = Checker(256, 256);
    Index(sprite);
    DrawParams p;
    p.x = 200, p.y = 100;
    switch (state.range(0)) {
        case 1:
            p.scaleX = 1.25f, p.scaleY = 0.8f;
            break;
        case 2:
            p.r = 200, p.g = 120, p.a = 160;
            break;
        case 3:
            p.rotation = 0.5f, p.centerX = p.centerY = 128;
            break;
        case 4:
            p.mirrorX = true;
            break;
        default:
            break;
    }
    for (auto _ : state) {
        Draw(surface, sprite, p);
        benchmark::DoNotOptimize(surface.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
    static const char* names[] = {"keyed", "scaled", "tinted", "turned", "mirrored"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_Path)->DenseRange(0, 4);

void BM_Scene200Sprites(benchmark::State& state) {
    Surface surface(800, 600);
    Picture background = Checker(800, 600);
    for (auto& px : background.pixels) px |= 0x8000;
    Index(background);
    Picture sprite = Checker(64, 64);
    Index(sprite);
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
