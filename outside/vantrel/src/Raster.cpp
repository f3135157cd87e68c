#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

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

namespace {

// ARGB1555 -> RGB565: widen green to six bits.
inline uint16_t To565(uint16_t src) {
    uint16_t g = (src >> 5) & 31;
    return uint16_t(((src & 0x7C00) << 1) | (((g << 1) | (g >> 4)) << 5) | (src & 31));
}

// Tint and alpha as multipliers out of 256: each channel of the picture
// times its tint and alpha, plus the surface's times what alpha leaves.
// Sixteen-bit arithmetic (every step stays below 32768), so that runs of
// pixels vectorise.
struct Tint {
    explicit Tint(const DrawParams& p) {
        const int a256 = p.a + (p.a >> 7);  // 0..256
        r = (p.r * a256 + 127) / 255, g = (p.g * a256 + 127) / 255, b = (p.b * a256 + 127) / 255;
        keep = 256 - a256;
    }
    int r, g, b, keep;  // not uint16_t: the surface's stores cannot change them
};

// One opaque source pixel onto the surface with tint and alpha.
inline uint16_t Tinted(uint16_t dst, uint16_t src, const Tint& t) {
    const uint16_t sr = (src >> 10) & 31, sg5 = (src >> 5) & 31, sb = src & 31;
    const uint16_t sg = uint16_t(sg5 << 1 | sg5 >> 4);
    const uint16_t dr = (dst >> 11) & 31, dg = (dst >> 5) & 63, db = dst & 31;
    const uint16_t k = uint16_t(t.keep);
    const uint16_t r = uint16_t(sr * uint16_t(t.r) + dr * k + 128) >> 8;
    const uint16_t g = uint16_t(sg * uint16_t(t.g) + dg * k + 128) >> 8;
    const uint16_t b = uint16_t(sb * uint16_t(t.b) + db * k + 128) >> 8;
    return uint16_t(r << 11 | g << 5 | b);
}

// What an opaque pixel becomes: copied, or tinted and blended.
struct Plain {
    uint16_t operator()(uint16_t, uint16_t src) const { return To565(src); }
};
struct WithTint {
    Tint t;
    uint16_t operator()(uint16_t dst, uint16_t src) const { return Tinted(dst, src, t); }
};

// Without branches, so that rows vectorise: the surface pixel stays where
// the picture is see-through.
template <class Op>
inline uint16_t Masked(const Op& op, uint16_t dst, uint16_t src) {
    const uint16_t m = uint16_t(0 - (src >> 15));
    return uint16_t((op(dst, src) & m) | (dst & ~m));
}

// Surface pixels [i0, i1) of a row from source pixels fetched in order, a
// block at a time: the fetch is a gather, the blend then vectorises.
template <class Op, class Fetch>
inline void Blocks(uint16_t* dst, int i0, int i1, const Op& op, Fetch&& fetch) {
    constexpr int kBlock = 256;
    uint16_t tmp[kBlock];
    for (int b = i0; b < i1; b += kBlock) {
        const int n = std::min(kBlock, i1 - b);
        for (int j = 0; j < n; ++j) tmp[j] = fetch(b + j);
        uint16_t* d = dst + b;
        for (int j = 0; j < n; ++j) d[j] = Masked(op, d[j], tmp[j]);
    }
}

// A row's opaque runs that fall in [from, to): f(b, e) for each. Rows of
// short runs are cheaper in one masked pass over the stretch that holds
// them: f(b, e, true).
template <class F>
inline void EachStretch(const Picture& pic, int row, int from, int to, F&& f) {
    if (!pic.Indexed()) {
        if (from < to) f(from, to, true);
        return;
    }
    const Run* r = pic.runs.data() + pic.rowStart[size_t(row)];
    const Run* end = pic.runs.data() + pic.rowStart[size_t(row) + 1];
    if (r == end) return;  // a see-through row
    const int first = std::max<int>(r->begin, from), last = std::min<int>((end - 1)->end, to);
    if (first >= last) return;
    if (last - first < 32 * int(end - r)) {
        f(first, last, true);
        return;
    }
    for (; r != end && r->begin < to; ++r) {
        const int b = std::max<int>(r->begin, from), e = std::min<int>(r->end, to);
        if (b < e) f(b, e, false);
    }
}

// Unscaled and unturned.
template <class Op>
void DrawStraight(uint16_t* px, int stride, const Picture& pic, const DrawParams& p, int sx0,
                  int sy0, int sw, int sh, int dx, int dy, Rect clip, Op op) {
    const int x0 = std::max(dx, clip.x), y0 = std::max(dy, clip.y);
    const int x1 = std::min(dx + sw, clip.x + clip.w), y1 = std::min(dy + sh, clip.y + clip.h);
    if (x1 <= x0) return;
    for (int y = y0; y < y1; ++y) {
        const int v = y - dy;
        const int row = p.mirrorY ? sy0 + sh - 1 - v : sy0 + v;
        const uint16_t* src = pic.pixels.data() + size_t(row) * size_t(pic.width);
        uint16_t* dst = px + size_t(y) * size_t(stride);
        if (!p.mirrorX) {
            // Source column u lands at x = u - shift.
            const int shift = sx0 - dx;
            uint16_t* __restrict d = dst - shift;
            const uint16_t* __restrict from = src;
            EachStretch(pic, row, x0 + shift, x1 + shift, [&](int b, int e, bool masked) {
                if (masked)
                    for (int u = b; u < e; ++u) d[u] = Masked(op, d[u], from[u]);
                else
                    for (int u = b; u < e; ++u) d[u] = op(d[u], from[u]);
            });
        } else {
            const int last = dx + sx0 + sw - 1;  // x = last - u
            EachStretch(pic, row, last - x1 + 1, last - x0 + 1, [&](int b, int e, bool masked) {
                if (masked)
                    for (int u = b; u < e; ++u) dst[last - u] = Masked(op, dst[last - u], src[u]);
                else
                    for (int u = b; u < e; ++u) dst[last - u] = op(dst[last - u], src[u]);
            });
        }
    }
}

// Scaled: a column table for the whole picture, one row index per line; a
// run of source columns is a run of surface columns, as the table is
// monotonic.
template <class Op>
void DrawScaled(uint16_t* px, int stride, const Picture& pic, const DrawParams& p, int sx0, int sy0,
                int sw, int sh, float ox, float oy, Rect clip, Op op) {
    const int dx = int(std::floor(ox)), dy = int(std::floor(oy));
    const int dw = std::max(1, int(std::lround(float(sw) * p.scaleX)));
    const int dh = std::max(1, int(std::lround(float(sh) * p.scaleY)));
    const int x0 = std::max(dx, clip.x), y0 = std::max(dy, clip.y);
    const int x1 = std::min(dx + dw, clip.x + clip.w), y1 = std::min(dy + dh, clip.y + clip.h);
    if (x1 <= x0 || y1 <= y0) return;
    std::vector<int> cols(size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        int u = std::min(sw - 1, int((float(x - dx) + 0.5f) / p.scaleX));
        cols[size_t(x - x0)] = p.mirrorX ? sx0 + sw - 1 - u : sx0 + u;
    }
    const int* col = cols.data();
    const int n = x1 - x0;
    const int lo = std::min(col[0], col[n - 1]), hi = std::max(col[0], col[n - 1]);
    // The surface columns whose source column lies in [b, e).
    auto span = [&](int b, int e, int& i0, int& i1) {
        if (!p.mirrorX) {
            i0 = int(std::lower_bound(col, col + n, b) - col);
            i1 = int(std::lower_bound(col + i0, col + n, e) - col);
        } else {
            i0 = int(std::lower_bound(col, col + n, e - 1, std::greater<int>()) - col);
            i1 = int(std::lower_bound(col + i0, col + n, b - 1, std::greater<int>()) - col);
        }
    };
    for (int y = y0; y < y1; ++y) {
        const int v = std::min(sh - 1, int((float(y - dy) + 0.5f) / p.scaleY));
        const int row = p.mirrorY ? sy0 + sh - 1 - v : sy0 + v;
        const uint16_t* src = pic.pixels.data() + size_t(row) * size_t(pic.width);
        uint16_t* dst = px + size_t(y) * size_t(stride) + x0;
        EachStretch(pic, row, lo, hi + 1, [&](int b, int e, bool) {
            int i0 = 0, i1 = n;
            if (b > lo || e <= hi) span(b, e, i0, i1);
            Blocks(dst, i0, i1, op, [&](int i) { return src[col[i]]; });
        });
    }
}

// Turned: each surface pixel mapped back into the source in 16.16 fixed
// point, stepped along the row; only the stretch of the row that falls
// inside the picture is walked.
template <class Op>
void DrawTurned(uint16_t* px, int stride, const Picture& pic, const DrawParams& p, int sx0, int sy0,
                int sw, int sh, float ox, float oy, Rect clip, Op op) {
    const float w = float(sw) * p.scaleX, h = float(sh) * p.scaleY;
    const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
    const float invX = 1.0f / p.scaleX, invY = 1.0f / p.scaleY;
    const float pcx = p.x + p.centerX, pcy = p.y + p.centerY;  // pivot on the surface
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
        float cx = ox + ((i & 1) ? w : 0) - pcx, cy = oy + ((i & 2) ? h : 0) - pcy;
        float rx = pcx + cx * cs - cy * sn, ry = pcy + cx * sn + cy * cs;
        minX = std::min(minX, rx), maxX = std::max(maxX, rx);
        minY = std::min(minY, ry), maxY = std::max(maxY, ry);
    }
    const int cx1 = clip.x + clip.w, cy1 = clip.y + clip.h;
    const int x0 = std::max(clip.x, int(std::floor(minX))),
              x1 = std::min(cx1, int(std::ceil(maxX)));
    const int y0 = std::max(clip.y, int(std::floor(minY))),
              y1 = std::min(cy1, int(std::ceil(maxY)));
    if (x1 <= x0) return;
    constexpr double kOne = 65536.0;
    // Source pixels per surface step along a row.
    const int64_t su = std::llround(double(cs) * invX * kOne),
                  sv = std::llround(-double(sn) * invY * kOne);
    const int64_t limU = int64_t(sw) << 16, limV = int64_t(sh) << 16;
    auto ceilDiv = [](int64_t a, int64_t b) {  // b > 0
        const int64_t q = a / b;
        return a % b != 0 && a > 0 ? q + 1 : q;
    };
    // Narrows [k0, k1) to the steps k with start + k step in [0, lim).
    auto narrow = [&](int64_t start, int64_t step, int64_t lim, int& k0, int& k1) {
        int64_t a, b;
        if (step == 0) {
            if (start < 0 || start >= lim) k1 = k0;
            return;
        }
        if (step > 0)
            a = ceilDiv(-start, step), b = ceilDiv(lim - start, step);
        else
            a = ceilDiv(start - lim + 1, -step), b = ceilDiv(start + 1, -step);
        k0 = int(std::max<int64_t>(k0, a)), k1 = int(std::min<int64_t>(k1, b));
    };
    const uint16_t* base = pic.pixels.data() + size_t(sy0) * size_t(pic.width) + size_t(sx0);
    const size_t width = size_t(pic.width);
    // Pictures below 32768 pixels a side step in 32 bits.
    const bool narrowSteps = sw < 32768 && sh < 32768;
    for (int y = y0; y < y1; ++y) {
        const double fx = double(x0) + 0.5 - pcx, fy = double(y) + 0.5 - pcy;
        const double ux = (pcx + fx * cs + fy * sn - ox) * invX,
                     uy = (pcy - fx * sn + fy * cs - oy) * invY;
        int64_t u = int64_t(std::floor(ux * kOne)), v = int64_t(std::floor(uy * kOne));
        int k0 = 0, k1 = x1 - x0;
        narrow(u, su, limU, k0, k1);
        narrow(v, sv, limV, k0, k1);
        if (k0 >= k1) continue;
        uint16_t* dst = px + size_t(y) * size_t(stride) + x0;
        u += int64_t(k0) * su, v += int64_t(k0) * sv;
        // A mirror walks the picture from its other side.
        int64_t stepU = su, stepV = sv;
        if (p.mirrorX) u = limU - 1 - u, stepU = -su;
        if (p.mirrorY) v = limV - 1 - v, stepV = -sv;
        auto walk = [&](auto uu, auto vv, auto du, auto dv) {
            Blocks(dst, k0, k1, op, [&](int) {
                const uint16_t c = base[size_t(vv >> 16) * width + size_t(uu >> 16)];
                uu += du, vv += dv;
                return c;
            });
        };
        if (narrowSteps)
            walk(int32_t(u), int32_t(v), int32_t(stepU), int32_t(stepV));
        else
            walk(u, v, stepU, stepV);
    }
}

template <class Op>
void DrawWith(Surface& s, const Picture& pic, const DrawParams& p, int sx0, int sy0, int sw, int sh,
              float ox, float oy, Op op) {
    uint16_t* px = s.Pixels().data();
    const int stride = s.Width();
    if (p.rotation == 0 && p.scaleX == 1 && p.scaleY == 1)
        DrawStraight(px, stride, pic, p, sx0, sy0, sw, sh, int(std::lround(ox)),
                     int(std::lround(oy)), s.Clip(), op);
    else if (p.rotation == 0)
        DrawScaled(px, stride, pic, p, sx0, sy0, sw, sh, ox, oy, s.Clip(), op);
    else
        DrawTurned(px, stride, pic, p, sx0, sy0, sw, sh, ox, oy, s.Clip(), op);
}

}  // namespace

// Wider vectors where the processor has them; the row loops are the frame.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void Draw(Surface& s, const Picture& pic, const DrawParams& p) {
    if (p.a == 0 || pic.width <= 0 || pic.height <= 0) return;
    Rect src = p.source;
    if (src.w <= 0 || src.h <= 0) src = {0, 0, pic.width, pic.height};
    // Keep the source rectangle inside the picture.
    int sx0 = std::max(0, src.x), sy0 = std::max(0, src.y);
    int sx1 = std::min(pic.width, src.x + src.w), sy1 = std::min(pic.height, src.y + src.h);
    if (sx1 <= sx0 || sy1 <= sy0) return;
    if (p.scaleX <= 0 || p.scaleY <= 0) return;
    float ox = p.x + float(sx0 - src.x) * p.scaleX, oy = p.y + float(sy0 - src.y) * p.scaleY;
    int sw = sx1 - sx0, sh = sy1 - sy0;
    const bool plain = p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255;
    if (plain) {
        DrawWith(s, pic, p, sx0, sy0, sw, sh, ox, oy, Plain{});
        return;
    }
    const Tint tint(p);
    DrawWith(s, pic, p, sx0, sy0, sw, sh, ox, oy, WithTint{tint});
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
