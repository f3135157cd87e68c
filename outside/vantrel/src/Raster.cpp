/*
 * Paints pictures and filled rectangles into a 16-bit surface in memory. FromArgb32 turns 32-bit
 * pixels into a picture and has Index list its opaque runs; Draw then hands surface, picture and
 * parameters to row loops built from one include, plain or for AVX2, as the processor allows.
 * Place cuts a source rectangle to the picture, and PaintsWhole builds on it to tell whether a
 * draw hides all beneath it. Changing the clip forgets the covers, so the clip has to be set
 * before covers are added.
 */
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
    // On an 800 by 600 surface, {-10, 0, 50, 20} becomes {0, 0, 40, 20}. A rectangle wholly
    // outside gets size 0, never a negative one.
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // A cover promises a whole repaint under the old clip; under another one the picture might be
    // cut, and draws left out beneath it would be missing.
    covers_.clear();
}

void Surface::ResetClip() {
    clip_ = {0, 0, width_, height_};
    covers_.clear();
}

// The rectangle must lie inside a single cover. Two covers that only together hide it do not
// count, which costs a needless draw but no wrong pixel.
bool Surface::Covered(Rect r) const {
    for (const Rect& c : covers_)
        if (r.x >= c.x && r.y >= c.y && r.x + r.w <= c.x + c.w && r.y + r.h <= c.y + c.h)
            return true;
    return false;
}

void Surface::FillRect(Rect r, uint16_t c) {
    int x0 = std::max(clip_.x, r.x), y0 = std::max(clip_.y, r.y);
    int x1 = std::min(clip_.x + clip_.w, r.x + r.w), y1 = std::min(clip_.y + clip_.h, r.y + r.h);
    for (int y = y0; y < y1; ++y)
        std::fill_n(pixels_.begin() + std::ptrdiff_t(y) * width_ + x0, std::max(0, x1 - x0), c);
}

void Index(Picture& pic) {
    // One entry more than there are rows, so the last row has an end too. A row with no opaque
    // pixel has equal start and end.
    pic.rowStart.assign(size_t(pic.height) + 1, 0);
    pic.runs.clear();
    for (int y = 0; y < pic.height; ++y) {
        const uint16_t* row = pic.pixels.data() + size_t(y) * size_t(pic.width);
        for (int x = 0; x < pic.width;) {
            while (x < pic.width && !(row[x] & 0x8000)) ++x;
            const int begin = x;
            while (x < pic.width && (row[x] & 0x8000)) ++x;
            // A row with opaque pixels 1, 2 and 4 gives the runs {1, 3} and {4, 5}. See-through
            // pixels at the row's end leave begin equal to x, and no empty run is stored.
            if (x > begin) pic.runs.push_back({uint16_t(begin), uint16_t(x)});
        }
        pic.rowStart[size_t(y) + 1] = uint32_t(pic.runs.size());
    }
}

namespace {

// A draw's source rectangle kept inside the picture, and where its top left
// lands; false when nothing of it is drawn.
struct Placed {
    int sx0, sy0, sw, sh;
    float ox, oy;
};

bool Place(const Picture& pic, const DrawParams& p, Placed& q) {
    if (p.a == 0 || pic.width <= 0 || pic.height <= 0) return false;
    if (p.scaleX <= 0 || p.scaleY <= 0) return false;
    Rect src = p.source;
    // An empty source means the whole picture, and its x and y are then ignored too.
    if (src.w <= 0 || src.h <= 0) src = {0, 0, pic.width, pic.height};
    const int sx0 = std::max(0, src.x), sy0 = std::max(0, src.y);
    const int sx1 = std::min(pic.width, src.x + src.w), sy1 = std::min(pic.height, src.y + src.h);
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    // What is cut off at the left or top moves the landing point by its scaled size. A source from
    // -5 with width 20, drawn at 100 with scale 2, keeps 15 columns and lands at 110.
    q = {sx0,
         sy0,
         sx1 - sx0,
         sy1 - sy0,
         p.x + float(sx0 - src.x) * p.scaleX,
         p.y + float(sy0 - src.y) * p.scaleY};
    return true;
}

// Mirroring is not asked about, since it changes neither the place nor the size.
bool Straight(const DrawParams& p) {
    return p.rotation == 0 && p.scaleX == 1 && p.scaleY == 1;
}

// Where a straight draw lands.
Rect StraightPlace(const Placed& q) {
    return {int(std::lround(q.ox)), int(std::lround(q.oy)), q.sw, q.sh};
}

// Whether pixels [from, to) of a row are all opaque.
bool RowOpaque(const Picture& pic, int row, int from, int to) {
    if (!pic.Indexed()) {
        const uint16_t* px = pic.pixels.data() + size_t(row) * size_t(pic.width);
        return std::all_of(px + from, px + to, [](uint16_t c) { return (c & 0x8000) != 0; });
    }
    const Run* r = pic.runs.data() + pic.rowStart[size_t(row)];
    const Run* end = pic.runs.data() + pic.rowStart[size_t(row) + 1];
    // Runs are in order and have a gap between them, so one run must hold the whole span. With
    // runs {0, 10} and {12, 20}, the span 12 to 18 is opaque, while 8 to 14 is not.
    for (; r != end && r->begin <= from; ++r)
        if (r->end >= to) return true;
    return false;
}

}  // namespace

bool PaintsWhole(const Picture& pic, const DrawParams& p, Rect& where) {
    Placed q;
    // The tint does not matter here: it changes colours but leaves no pixel unpainted.
    if (p.a != 255 || !Straight(p) || !Place(pic, p, q)) return false;
    for (int y = q.sy0; y < q.sy0 + q.sh; ++y)
        if (!RowOpaque(pic, y, q.sx0, q.sx0 + q.sw)) return false;
    where = StraightPlace(q);
    return true;
}

namespace generic {
#include "RasterLoops.inc"
}  // namespace generic

// Wider vectors where the processor has them; the row loops are the frame.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VANTREL_AVX2 1
#pragma GCC push_options
#pragma GCC target("avx2")
// Set for the second inclusion only, and the namespaces keep the two sets of equal names apart.
// The AVX2 target ends at the pop, so the rest of the code still runs on processors without it.
#define VANTREL_WIDE 1
namespace avx2 {
#include "RasterLoops.inc"
}  // namespace avx2
#undef VANTREL_WIDE
#pragma GCC pop_options
#endif

void Draw(Surface& s, const Picture& pic, const DrawParams& p) {
#ifdef VANTREL_AVX2
    // The processor is asked once, at the first draw.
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
        // The key is compared without its alpha byte. Opaque black becomes 0x8000, distinct from
        // the 0 of a transparent pixel.
        bool opaque = (c >> 24) >= 128 && !(keyed && (c & 0xFFFFFF) == (keyRgb & 0xFFFFFF));
        pic.pixels[i] =
            opaque ? Argb1555(int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255), true) : 0;
    }
    Index(pic);
    return pic;
}

}  // namespace vantrel
