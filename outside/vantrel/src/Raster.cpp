#include "Raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <type_traits>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#include <immintrin.h>
#endif

namespace vantrel {

Surface::Surface(int width, int height)
    : width_(width),
      height_(height),
      clip_{0, 0, width, height},
      pixels_(size_t(width) * size_t(height), 0) {}

void Surface::Fill(uint16_t c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Surface::SetClip(Rect c) {
    int x0 = std::max(0, c.x), y0 = std::max(0, c.y);
    int x1 = std::min(width_, c.x + std::max(0, c.w)),
        y1 = std::min(height_, c.y + std::max(0, c.h));
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Surface::ResetClip() {
    clip_ = {0, 0, width_, height_};
}

void Surface::FillRect(Rect r, uint16_t c) {
    int x0 = std::max(clip_.x, r.x), y0 = std::max(clip_.y, r.y);
    int x1 = std::min(clip_.x + clip_.w, r.x + r.w), y1 = std::min(clip_.y + clip_.h, r.y + r.h);
    for (int y = y0; y < y1; ++y)
        std::fill_n(pixels_.begin() + std::ptrdiff_t(y) * width_ + x0, std::max(0, x1 - x0), c);
}

void Index(Picture& pic) {
    pic.rowStart.assign(size_t(pic.height) + 1, 0);
    pic.runs.clear();
    for (int y = 0; y < pic.height; ++y) {
        const uint16_t* row = pic.pixels.data() + size_t(y) * size_t(pic.width);
        for (int x = 0; x < pic.width;) {
            while (x < pic.width && !(row[x] & 0x8000)) ++x;
            const int begin = x;
            while (x < pic.width && (row[x] & 0x8000)) ++x;
            if (x > begin) pic.runs.push_back({uint16_t(begin), uint16_t(x)});
        }
        pic.rowStart[size_t(y) + 1] = uint32_t(pic.runs.size());
    }
}

namespace generic {
#include "RasterLoops.inc"
}  // namespace generic

// Wider vectors where the processor has them; the row loops are the frame.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VANTREL_AVX2 1
#pragma GCC push_options
#pragma GCC target("avx2")
#define VANTREL_WIDE 1
namespace avx2 {
#include "RasterLoops.inc"
}  // namespace avx2
#undef VANTREL_WIDE
#pragma GCC pop_options
#endif

void Draw(Surface& s, const Picture& pic, const DrawParams& p) {
#ifdef VANTREL_AVX2
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) return avx2::DrawAny(s, pic, p);
#endif
    generic::DrawAny(s, pic, p);
}

Picture FromArgb32(int width, int height, const uint32_t* argb, bool keyed, uint32_t keyRgb) {
    Picture pic;
    pic.width = width;
    pic.height = height;
    pic.pixels.resize(size_t(width) * size_t(height));
    for (size_t i = 0; i < pic.pixels.size(); ++i) {
        uint32_t c = argb[i];
        bool opaque = (c >> 24) >= 128 && !(keyed && (c & 0xFFFFFF) == (keyRgb & 0xFFFFFF));
        pic.pixels[i] =
            opaque ? Argb1555(int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255), true) : 0;
    }
    Index(pic);
    return pic;
}

}  // namespace vantrel
