#include "../src/Raster.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vantrel;

namespace {

constexpr uint16_t kRed = 0x8000 | (31 << 10);   // ARGB1555
constexpr uint16_t kBlue = 0x8000 | 31;
constexpr uint16_t kRed565 = 31 << 11;
constexpr uint16_t kBlue565 = 31;
constexpr uint16_t kBack = 0x1234;

// A w x h picture of one colour, with an optional transparent column.
Picture Solid(int w, int h, uint16_t c, int clearColumn = -1) {
    Picture p{w, h, std::vector<uint16_t>(size_t(w) * size_t(h), c)};
    if (clearColumn >= 0)
        for (int y = 0; y < h; ++y) p.pixels[size_t(y) * size_t(w) + size_t(clearColumn)] = 0;
    return p;
}

DrawParams At(float x, float y, Rect source = {}, uint8_t alpha = 255) {
    DrawParams p;
    p.x = x, p.y = y, p.source = source, p.a = alpha;
    return p;
}

int Count(const Surface& s, uint16_t c) {
    int n = 0;
    for (uint16_t v : s.Pixels()) n += v == c;
    return n;
}

}  // namespace

TEST(Raster, ColourKeyFromArgb32) {
    // Pure green is keyed out only when keyed; low alpha always is.
    const uint32_t px[4] = {0xFF00FF00, 0xFF00FE00, 0x00FF0000, 0xFFFF0000};
    Picture keyed = FromArgb32(4, 1, px, true, 0x00FF00);
    Picture plain = FromArgb32(4, 1, px, false, 0x00FF00);
    EXPECT_EQ(keyed.pixels[0] & 0x8000, 0);
    EXPECT_NE(keyed.pixels[1] & 0x8000, 0);  // near-green stays
    EXPECT_EQ(keyed.pixels[2] & 0x8000, 0);
    EXPECT_EQ(keyed.pixels[3], kRed);
    EXPECT_NE(plain.pixels[0] & 0x8000, 0);
}

TEST(Raster, PlainDrawsCellsClipAndTransparency) {
    struct Case {
        const char* name;
        DrawParams p;
        Rect clip;
        int expectRed;
        int probeX, probeY;
        uint16_t probe;
    };
    Picture pic = Solid(8, 4, kRed, 2);  // column 2 transparent
    const Case cases[] = {
        {"whole", At(10, 10), {0, 0, 800, 600}, 28, 12, 10, kBack},
        {"cell", At(10, 10, {4, 0, 4, 4}), {0, 0, 800, 600}, 16, 13, 13, kRed565},
        {"clip", At(10, 10), {0, 0, 12, 12}, 2 * 2, 11, 11, kRed565},
        {"off the left edge", At(-6, 0), {0, 0, 800, 600}, 8, 0, 0, kRed565},
        {"off the bottom edge", At(0, 598), {0, 0, 800, 600}, 2 * 7, 0, 599, kRed565},
        {"source past the picture", At(0, 0, {6, 2, 10, 10}), {0, 0, 800, 600}, 4, 0, 0,
         kRed565},
        {"transparent alpha", At(0, 0, {}, 0), {0, 0, 800, 600}, 0, 0, 0, kBack},
    };
    for (const auto& c : cases) {
        Surface s;
        s.Fill(kBack);
        s.SetClip(c.clip);
        Draw(s, pic, c.p);
        EXPECT_EQ(Count(s, kRed565), c.expectRed) << c.name;
        EXPECT_EQ(s.At(c.probeX, c.probeY), c.probe) << c.name;
    }
}

TEST(Raster, TintAndAlpha) {
    struct Case {
        uint8_t r, g, b, a;
        uint16_t dst;
        uint16_t expect;
    };
    const Case cases[] = {
        {255, 255, 255, 255, 0, kRed565},
        {0, 255, 255, 255, 0, 0},                     // red taken out
        {128, 255, 255, 255, 0, Rgb565(128, 0, 0)},   // half red
        {255, 255, 255, 128, kBlue565, Rgb565(128, 0, 127)},  // half over blue
    };
    Picture pic = Solid(1, 1, kRed);
    for (const auto& c : cases) {
        Surface s(4, 4);
        s.Fill(c.dst);
        DrawParams p;
        p.r = c.r, p.g = c.g, p.b = c.b, p.a = c.a;
        Draw(s, pic, p);
        EXPECT_EQ(s.At(0, 0), c.expect) << int(c.r) << "," << int(c.a);
    }
}

TEST(Raster, ScaleRotateAndMirror) {
    // Left half red, right half blue.
    Picture pic = Solid(4, 2, kRed);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) pic.pixels[size_t(y) * 4 + size_t(x)] = kBlue;

    Surface s(40, 40);
    DrawParams p;
    p.x = 0, p.y = 0, p.scaleX = 2, p.scaleY = 3;
    Draw(s, pic, p);
    EXPECT_EQ(Count(s, kRed565) + Count(s, kBlue565), 8 * 6);
    EXPECT_EQ(s.At(3, 5), kRed565);
    EXPECT_EQ(s.At(4, 0), kBlue565);
    EXPECT_EQ(s.At(8, 0), 0);

    // Half a turn about the centre swaps the halves in place.
    Surface r(40, 40);
    DrawParams q;
    q.x = 10, q.y = 10, q.rotation = float(M_PI), q.centerX = 2, q.centerY = 1;
    Draw(r, pic, q);
    EXPECT_EQ(r.At(10, 10), kBlue565);
    EXPECT_EQ(r.At(13, 11), kRed565);
    EXPECT_EQ(Count(r, kRed565) + Count(r, kBlue565), 8);

    // A quarter turn stands the picture up: 2 wide, 4 high.
    Surface t(40, 40);
    q.rotation = float(M_PI / 2);
    Draw(t, pic, q);
    EXPECT_EQ(Count(t, kRed565), 4);
    EXPECT_EQ(Count(t, kBlue565), 4);
    EXPECT_EQ(t.At(12, 9), kRed565);  // red comes out on top
    EXPECT_EQ(t.At(12, 12), kBlue565);

    Surface m(10, 10);
    DrawParams mp;
    mp.mirrorX = true;
    Draw(m, pic, mp);
    EXPECT_EQ(m.At(0, 0), kBlue565);
    EXPECT_EQ(m.At(3, 0), kRed565);
}
