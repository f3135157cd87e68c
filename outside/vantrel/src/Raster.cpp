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

// One source pixel onto the surface with tint and alpha.
inline void Put(uint16_t& dst, uint16_t src, const DrawParams& p, bool plain) {
    if (plain) {
        // ARGB1555 -> RGB565: widen green to six bits.
        uint16_t g = (src >> 5) & 31;
        dst = uint16_t(((src & 0x7C00) << 1) | (((g << 1) | (g >> 4)) << 5) | (src & 31));
        return;
    }
    int r, g, b;
    Split1555(src, r, g, b);
    r = r * p.r / 255;
    g = g * p.g / 255;
    b = b * p.b / 255;
    if (p.a < 255) {
        int dr, dg, db;
        Split565(dst, dr, dg, db);
        r = (r * p.a + dr * (255 - p.a)) / 255;
        g = (g * p.a + dg * (255 - p.a)) / 255;
        b = (b * p.a + db * (255 - p.a)) / 255;
    }
    dst = Rgb565(r, g, b);
}

}  // namespace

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
            for (int x = x0; x < x1; ++x) {
                int u = x - dx;
                int col = p.mirrorX ? sx0 + sw - 1 - u : sx0 + u;
                uint16_t c = pic.At(col, row);
                if (c & 0x8000) Put(px[std::size_t(y) * stride + x], c, p, plain);
            }
        }
        return;
    }

    // General case: map each surface pixel back into the source.
    const float w = float(sw) * p.scaleX, h = float(sh) * p.scaleY;
    const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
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
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float fx = float(x) + 0.5f - pcx, fy = float(y) + 0.5f - pcy;
            // Inverse rotation, then back to destination-rectangle coordinates.
            float ux = pcx + fx * cs + fy * sn - ox, uy = pcy - fx * sn + fy * cs - oy;
            if (ux < 0 || uy < 0 || ux >= w || uy >= h) continue;
            int u = std::min(sw - 1, int(ux / p.scaleX)), v = std::min(sh - 1, int(uy / p.scaleY));
            int col = p.mirrorX ? sx0 + sw - 1 - u : sx0 + u;
            int row = p.mirrorY ? sy0 + sh - 1 - v : sy0 + v;
            uint16_t c = pic.At(col, row);
            if (c & 0x8000) Put(px[std::size_t(y) * stride + x], c, p, plain);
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
