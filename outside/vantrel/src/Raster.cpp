#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

Surface::Surface(int width, int height)
    : width_(width), height_(height), clip_{0, 0, width, height},
      pixels_(size_t(width) * size_t(height), 0) {}

void Surface::Fill(uint16_t c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Surface::SetClip(Rect c) {
    int x0 = std::max(0, c.x), y0 = std::max(0, c.y);
    int x1 = std::min(width_, c.x + std::max(0, c.w)), y1 = std::min(height_, c.y + std::max(0, c.h));
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Surface::ResetClip() { clip_ = {0, 0, width_, height_}; }

void Surface::FillRect(Rect r, uint16_t c) {
    int x0 = std::max(clip_.x, r.x), y0 = std::max(clip_.y, r.y);
    int x1 = std::min(clip_.x + clip_.w, r.x + r.w), y1 = std::min(clip_.y + clip_.h, r.y + r.h);
    for (int y = y0; y < y1; ++y)
        std::fill_n(pixels_.begin() + std::ptrdiff_t(y) * width_ + x0, std::max(0, x1 - x0), c);
}

namespace {

// ARGB1555 -> RGB565: widen green to six bits.
inline uint16_t To565(uint16_t src) {
    uint16_t g = (src >> 5) & 31;
    return uint16_t(((src & 0x7C00) << 1) | (((g << 1) | (g >> 4)) << 5) | (src & 31));
}

// Tint as tables from the picture's 5-bit channels to the surface's
// 5/6-bit ones, premultiplied by alpha; the surface keeps 255 - alpha.
struct Tint {
    explicit Tint(const DrawParams& p) : a(p.a), keep(255 - p.a) {
        for (int i = 0; i < 32; ++i) {
            int v = i * 255 / 31;
            r[i] = (v * p.r / 255 >> 3) * a;
            g[i] = (v * p.g / 255 >> 2) * a;
            b[i] = (v * p.b / 255 >> 3) * a;
            // Opaque tints need no surface pixel: whole 565 fields.
            r16[i] = uint16_t((r[i] + 127) / 255 << 11);
            g16[i] = uint16_t((g[i] + 127) / 255 << 5);
            b16[i] = uint16_t((b[i] + 127) / 255);
        }
    }
    int a, keep;
    int r[32], g[32], b[32];
    uint16_t r16[32], g16[32], b16[32];
};

// A keyed pixel without branches, so that rows of them vectorise: the
// surface pixel stays where the picture is see-through.
inline uint16_t Keyed(uint16_t dst, uint16_t src) {
    const uint16_t m = uint16_t(0 - (src >> 15));
    return uint16_t((To565(src) & m) | (dst & ~m));
}

// One source pixel onto the surface with tint and alpha.
inline void Put(uint16_t& dst, uint16_t src, const Tint& t, bool plain) {
    if (plain) {
        dst = To565(src);
        return;
    }
    const int sr = (src >> 10) & 31, sg = (src >> 5) & 31, sb = src & 31;
    if (t.keep == 0) {
        dst = uint16_t(t.r16[sr] | t.g16[sg] | t.b16[sb]);
        return;
    }
    const int dr = (dst >> 11) & 31, dg = (dst >> 5) & 63, db = dst & 31;
    const int r = (t.r[sr] + dr * t.keep + 127) / 255, g = (t.g[sg] + dg * t.keep + 127) / 255,
              b = (t.b[sb] + db * t.keep + 127) / 255;
    dst = uint16_t(r << 11 | g << 5 | b);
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
    float ox = p.x + float(sx0 - src.x) * p.scaleX, oy = p.y + float(sy0 - src.y) * p.scaleY;
    int sw = sx1 - sx0, sh = sy1 - sy0;
    if (p.scaleX <= 0 || p.scaleY <= 0) return;
    const bool plain = p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255;
    const Tint tint(p);
    const Rect clip = s.Clip();
    const int cx1 = clip.x + clip.w, cy1 = clip.y + clip.h;
    auto& px = s.Pixels();
    const int stride = s.Width();

    if (p.rotation == 0 && p.scaleX == 1 && p.scaleY == 1) {
        int dx = int(std::lround(ox)), dy = int(std::lround(oy));
        int x0 = std::max(dx, clip.x), y0 = std::max(dy, clip.y);
        int x1 = std::min(dx + sw, cx1), y1 = std::min(dy + sh, cy1);
        for (int y = y0; y < y1; ++y) {
            int v = y - dy;
            int row = p.mirrorY ? sy0 + sh - 1 - v : sy0 + v;
            const uint16_t* src = pic.pixels.data() + std::size_t(row) * std::size_t(pic.width);
            uint16_t* dst = px.data() + std::size_t(y) * std::size_t(stride);
            if (plain && !p.mirrorX) {
                const uint16_t* s0 = src + (sx0 - dx);
                for (int x = x0; x < x1; ++x) dst[x] = Keyed(dst[x], s0[x]);
                continue;
            }
            for (int x = x0; x < x1; ++x) {
                int u = x - dx;
                uint16_t c = src[p.mirrorX ? sx0 + sw - 1 - u : sx0 + u];
                if (c & 0x8000) Put(dst[x], c, tint, plain);
            }
        }
        return;
    }

    if (p.rotation == 0) {
        // Scaled only: a column table for the whole picture, one row index per line.
        int dx = int(std::floor(ox)), dy = int(std::floor(oy));
        int dw = std::max(1, int(std::lround(float(sw) * p.scaleX))), dh = std::max(1, int(std::lround(float(sh) * p.scaleY)));
        int x0 = std::max(dx, clip.x), y0 = std::max(dy, clip.y);
        int x1 = std::min(dx + dw, cx1), y1 = std::min(dy + dh, cy1);
        if (x1 <= x0 || y1 <= y0) return;
        std::vector<int> cols(std::size_t(x1 - x0));
        for (int x = x0; x < x1; ++x) {
            int u = std::min(sw - 1, int((float(x - dx) + 0.5f) / p.scaleX));
            cols[std::size_t(x - x0)] = p.mirrorX ? sx0 + sw - 1 - u : sx0 + u;
        }
        for (int y = y0; y < y1; ++y) {
            int v = std::min(sh - 1, int((float(y - dy) + 0.5f) / p.scaleY));
            int row = p.mirrorY ? sy0 + sh - 1 - v : sy0 + v;
            const uint16_t* src = pic.pixels.data() + std::size_t(row) * std::size_t(pic.width);
            uint16_t* dst = px.data() + std::size_t(y) * std::size_t(stride);
            const int* col = cols.data();
            if (plain) {
                for (int x = x0; x < x1; ++x) dst[x] = Keyed(dst[x], src[col[x - x0]]);
                continue;
            }
            for (int x = x0; x < x1; ++x) {
                uint16_t c = src[col[x - x0]];
                if (c & 0x8000) Put(dst[x], c, tint, plain);
            }
        }
        return;
    }

    // General case: map each surface pixel back into the source.
    const float w = float(sw) * p.scaleX, h = float(sh) * p.scaleY;
    const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
    const float invX = 1.0f / p.scaleX, invY = 1.0f / p.scaleY;
    const float pcx = p.x + p.centerX, pcy = p.y + p.centerY;  // pivot on the surface
    // Corners of the destination rectangle after rotation about the pivot.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
        float cx = ox + ((i & 1) ? w : 0) - pcx, cy = oy + ((i & 2) ? h : 0) - pcy;
        float rx = pcx + cx * cs - cy * sn, ry = pcy + cx * sn + cy * cs;
        minX = std::min(minX, rx), maxX = std::max(maxX, rx);
        minY = std::min(minY, ry), maxY = std::max(maxY, ry);
    }
    int x0 = std::max(clip.x, int(std::floor(minX))), x1 = std::min(cx1, int(std::ceil(maxX)));
    int y0 = std::max(clip.y, int(std::floor(minY))), y1 = std::min(cy1, int(std::ceil(maxY)));
    const float wf = w, hf = h;
    for (int y = y0; y < y1; ++y) {
        // The inverse mapping is linear along a row: step it.
        float fx = float(x0) + 0.5f - pcx, fy = float(y) + 0.5f - pcy;
        float ux = pcx + fx * cs + fy * sn - ox, uy = pcy - fx * sn + fy * cs - oy;
        uint16_t* dst = px.data() + std::size_t(y) * std::size_t(stride);
        for (int x = x0; x < x1; ++x, ux += cs, uy -= sn) {
            if (ux < 0 || uy < 0 || ux >= wf || uy >= hf) continue;
            int u = std::min(sw - 1, int(ux * invX)), v = std::min(sh - 1, int(uy * invY));
            int col = p.mirrorX ? sx0 + sw - 1 - u : sx0 + u;
            int row = p.mirrorY ? sy0 + sh - 1 - v : sy0 + v;
            uint16_t c = pic.pixels[std::size_t(row) * std::size_t(pic.width) + std::size_t(col)];
            if (c & 0x8000) Put(dst[x], c, tint, plain);
        }
    }
}

Picture FromArgb32(int width, int height, const uint32_t* argb, bool keyed, uint32_t keyRgb) {
    Picture pic;
    pic.width = width;
    pic.height = height;
    pic.pixels.resize(size_t(width) * size_t(height));
    for (size_t i = 0; i < pic.pixels.size(); ++i) {
        uint32_t c = argb[i];
        bool opaque = (c >> 24) >= 128 && !(keyed && (c & 0xFFFFFF) == (keyRgb & 0xFFFFFF));
        pic.pixels[i] = opaque ? Argb1555(int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255), true) : 0;
    }
    return pic;
}

}  // namespace vantrel
