/*
 * Draws small generated pictures onto surfaces and checks the pixels that come out. The earlier
 * tests compare exact colours, counts and probe points worked out by hand. The later ones draw the
 * same picture in two ways, or against a slow per-pixel mapping, and compare whole surfaces.
 * Pictures hold ARGB1555, where the top bit means opaque, while surfaces hold RGB565, so expected
 * values have to be converted between the two.
 */
#include "../src/Raster.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vantrel;

namespace {

constexpr uint16_t kRed = 0x8000 | (31 << 10);  // ARGB1555
constexpr uint16_t kBlue = 0x8000 | 31;
// The same two colours as they look on a surface. Red sits one bit higher than in ARGB1555 because
// green has six bits there, and blue stays where it was.
constexpr uint16_t kRed565 = 31 << 11;
constexpr uint16_t kBlue565 = 31;
// Differs from both test colours, so a pixel that was never drawn cannot be counted as red or
// blue.
constexpr uint16_t kBack = 0x1234;

// A w x h picture of one colour, with an optional transparent column.
Picture Solid(int w, int h, uint16_t c, int clearColumn = -1) {
    // The last two members stay empty, which leaves the picture unindexed until a test calls Index
    // on it.
    Picture p{w, h, std::vector<uint16_t>(size_t(w) * size_t(h), c), {}, {}};
    // Zero clears the opaque bit along with the colour. clearColumn has to be below w, since
    // nothing checks it here.
    if (clearColumn >= 0)
        for (int y = 0; y < h; ++y) p.pixels[size_t(y) * size_t(w) + size_t(clearColumn)] = 0;
    return p;
}

// An empty source rectangle stands for the whole picture.
DrawParams At(float x, float y, Rect source = {}, uint8_t alpha = 255) {
    DrawParams p;
    p.x = x, p.y = y, p.source = source, p.a = alpha;
    return p;
}

// Looks at the entire surface, so pixels spilled outside the clip or the target area are counted
// as well.
int Count(const Surface& s, uint16_t c) {
    int n = 0;
    for (uint16_t v : s.Pixels()) n += v == c;
    return n;
}

}  // namespace

TEST(Raster, ColourKeyFromArgb32) {
    // Pure green is keyed out only when keyed; low alpha always is.
    const uint32_t px[4] = {0xFF00FF00, 0xFF00FE00, 0x00FF0000, 0xFFFF0000};
    // The key is given without alpha. Only 0xFF00FF00 may match it: 0xFF00FE00 has the same top
    // five green bits (0xFE >> 3 and 0xFF >> 3 are both 31), so the comparison has to be made on
    // the full eight bits, before the colour is reduced.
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
    // Counts come from the visible area less the clear column. Whole: 7 of 8 columns times 4 rows
    // is 28. The cell starts at column 4, past the clear one, so all 16 count. The clip ends at
    // 12, leaving columns 10 and 11 of two rows. At x = -6 just picture columns 6 and 7 show, 2 *
    // 4. At y = 598 two rows fit. The source at 6, 2 is cut to the 2 x 2 pixels the picture still
    // has.
    const Case cases[] = {
        {"whole", At(10, 10), {0, 0, 800, 600}, 28, 12, 10, kBack},
        {"cell", At(10, 10, {4, 0, 4, 4}), {0, 0, 800, 600}, 16, 13, 13, kRed565},
        {"clip", At(10, 10), {0, 0, 12, 12}, 2 * 2, 11, 11, kRed565},
        {"off the left edge", At(-6, 0), {0, 0, 800, 600}, 8, 0, 0, kRed565},
        {"off the bottom edge", At(0, 598), {0, 0, 800, 600}, 2 * 7, 0, 599, kRed565},
        {"source past the picture", At(0, 0, {6, 2, 10, 10}), {0, 0, 800, 600}, 4, 0, 0, kRed565},
        {"transparent alpha", At(0, 0, {}, 0), {0, 0, 800, 600}, 0, 0, 0, kBack},
    };
    for (const auto& c : cases) {
        Surface s;
        s.Fill(kBack);
        s.SetClip(c.clip);
        Draw(s, pic, c.p);
        EXPECT_EQ(Count(s, kRed565), c.expectRed) << c.name;
        // The count alone would pass for a picture drawn in the wrong place, so one pixel is
        // probed too. In the first case it lies in the clear column, 10 + 2, and must still show
        // the background.
        EXPECT_EQ(s.At(c.probeX, c.probeY), c.probe) << c.name;
    }
}

TEST(Raster, TintAndAlpha) {
    struct Case {
        uint8_t r, g, b, a;
        uint16_t dst;
        uint16_t expect;
    };
    // Colour values scale the picture's channels out of 255, and alpha mixes the result with what
    // is on the surface. Alpha 128 gives red 255 * 128 / 255 = 128 and leaves blue 255 * 127 / 255
    // = 127.
    const Case cases[] = {
        {255, 255, 255, 255, 0, kRed565},
        {0, 255, 255, 255, 0, 0},                             // red taken out
        {128, 255, 255, 255, 0, Rgb565(128, 0, 0)},           // half red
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
    // The 4 x 2 picture becomes 8 x 6. The centre of surface column 3 maps to 3.5 / 2 = 1.75,
    // source column 1, still red, and column 4 maps to 2.25, the first blue one. Column 8 lies
    // just outside and keeps the zero of a new surface.
    p.x = 0, p.y = 0, p.scaleX = 2, p.scaleY = 3;
    Draw(s, pic, p);
    EXPECT_EQ(Count(s, kRed565) + Count(s, kBlue565), 8 * 6);
    EXPECT_EQ(s.At(3, 5), kRed565);
    EXPECT_EQ(s.At(4, 0), kBlue565);
    EXPECT_EQ(s.At(8, 0), 0);

    // Half a turn about the centre swaps the halves in place.
    Surface r(40, 40);
    DrawParams q;
    // The centre is relative to x and y, so the picture turns about (12, 11). The pixel centre at
    // 10.5, 10.5 comes from 13.5, 11.5, the last column of the last row, which is blue.
    q.x = 10, q.y = 10, q.rotation = float(M_PI), q.centerX = 2, q.centerY = 1;
    Draw(r, pic, q);
    EXPECT_EQ(r.At(10, 10), kBlue565);
    EXPECT_EQ(r.At(13, 11), kRed565);
    EXPECT_EQ(Count(r, kRed565) + Count(r, kBlue565), 8);

    // A quarter turn stands the picture up: 2 wide, 4 high.
    Surface t(40, 40);
    // Still about (12, 11), so the picture now covers columns 11 and 12 and rows 9 to 12.
    q.rotation = float(M_PI / 2);
    Draw(t, pic, q);
    EXPECT_EQ(Count(t, kRed565), 4);
    EXPECT_EQ(Count(t, kBlue565), 4);
    EXPECT_EQ(t.At(12, 9), kRed565);  // red comes out on top
    EXPECT_EQ(t.At(12, 12), kBlue565);

    Surface m(10, 10);
    DrawParams mp;
    // Mirroring flips the picture within its own area and does not move it: column 0 shows source
    // column 3.
    mp.mirrorX = true;
    Draw(m, pic, mp);
    EXPECT_EQ(m.At(0, 0), kBlue565);
    EXPECT_EQ(m.At(3, 0), kRed565);
}

namespace {

// Opaque and see-through stretches of every length, and rows without any.
Picture Mixed(int w, int h) {
    Picture p{w, h, std::vector<uint16_t>(size_t(w) * size_t(h)), {}, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows with y % 7 == 3 are wholly clear. In the others columns 41 to 89 form one long
            // opaque run, and the square pattern, which repeats every 11 columns, makes short
            // ones. In row 0 columns 3 and 8 are clear, giving runs of 3, 4 and then 5 pixels.
            const bool opaque = y % 7 != 3 && ((x * x + 3 * y) % 11 < 6 || (x > 40 && x < 90));
            // The colour changes with both x and y, so that a pixel taken from a neighbouring
            // place tends to show up as a difference.
            p.pixels[size_t(y) * size_t(w) + size_t(x)] =
                opaque ? Argb1555((x * 7) & 255, (y * 5) & 255, (x + y) & 255, true) : 0;
        }
    return p;
}

// Every surface pixel the way the picture maps onto it, one at a time.
void Reference(Surface& s, const Picture& pic, const DrawParams& p) {
    const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
    // The turning centre in surface pixels. It is not multiplied by the scale.
    const float pcx = p.x + p.centerX, pcy = p.y + p.centerY;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            // Samples at the pixel's centre, hence the half.
            const float fx = float(x) + 0.5f - pcx, fy = float(y) + 0.5f - pcy;
            // Turns the offset back by the rotation first and divides by the scale last, the
            // reverse of scaling the picture and then turning it.
            const float ux = (pcx + fx * cs + fy * sn - p.x) / p.scaleX;
            const float uy = (pcy - fx * sn + fy * cs - p.y) / p.scaleY;
            // Negative values must be rejected before the cast below, which cuts towards zero and
            // would take -0.3 as column 0.
            if (ux < 0 || uy < 0 || ux >= float(pic.width) || uy >= float(pic.height)) continue;
            const uint16_t c = pic.At(int(ux), int(uy));
            if (c & 0x8000)
                s.Set(x, y,
                      uint16_t(((c & 0x7C00) << 1) | ((c & 0x3E0) << 1) | ((c >> 4) & 0x20) |
                               (c & 31)));
        }
}

}  // namespace

TEST(Raster, OpaqueRunsDrawWhatEveryPixelDraws) {
    struct Case {
        const char* name;
        DrawParams p;
        Rect clip;
    };
    // Each case starts from the same position and changes only what its name says.
    auto with = [](auto change) {
        DrawParams p;
        p.x = 13, p.y = 9;
        change(p);
        return p;
    };
    // Several cases cut the long opaque run of columns 41 to 89. With x = -50 the surface edge
    // falls on column 50. The clip from 30 to 77 shows picture columns 17 to 63. The cell from 35
    // to 94 holds the run whole.
    const Case cases[] = {
        {"keyed", with([](DrawParams&) {}), {0, 0, 300, 200}},
        {"keyed and clipped", with([](DrawParams&) {}), {30, 20, 47, 31}},
        {"a cell",
         with([](DrawParams& p) {
             p.source = {35, 10, 60, 20};
         }),
         {0, 0, 300, 200}},
        {"mirrored", with([](DrawParams& p) { p.mirrorX = p.mirrorY = true; }), {20, 0, 90, 200}},
        {"off the left", with([](DrawParams& p) { p.x = -50; }), {0, 0, 300, 200}},
        {"tinted", with([](DrawParams& p) { p.r = 90, p.g = 200, p.b = 30; }), {0, 0, 300, 200}},
        {"blended", with([](DrawParams& p) { p.r = 200, p.a = 100; }), {0, 0, 300, 200}},
        {"scaled up",
         with([](DrawParams& p) { p.scaleX = 1.7f, p.scaleY = 1.3f; }),
         {0, 0, 300, 200}},
        {"scaled down and mirrored",
         with([](DrawParams& p) { p.scaleX = 0.45f, p.scaleY = 0.8f, p.mirrorX = true; }),
         {0, 0, 300, 200}},
        {"scaled, tinted and clipped",
         with([](DrawParams& p) { p.scaleX = 1.3f, p.a = 140; }),
         {25, 15, 70, 40}},
        {"turned",
         with([](DrawParams& p) { p.rotation = 0.7f, p.centerX = 60, p.centerY = 25; }),
         {0, 0, 300, 200}},
    };
    // The copy is made before Index runs, so both pictures have the same pixels and only one is
    // indexed.
    Picture indexed = Mixed(120, 50), plain = indexed;
    Index(indexed);
    // Without these two checks both draws might take the same path, and the comparison would prove
    // nothing.
    ASSERT_TRUE(indexed.Indexed());
    ASSERT_FALSE(plain.Indexed());
    for (const auto& c : cases) {
        Surface a(300, 200), b(300, 200);
        a.Fill(kBack), b.Fill(kBack);
        a.SetClip(c.clip), b.SetClip(c.clip);
        Draw(a, indexed, c.p);
        Draw(b, plain, c.p);
        EXPECT_EQ(a.Pixels(), b.Pixels()) << c.name;
        // Two untouched surfaces would also be equal, so some pixels must have changed.
        EXPECT_GT(300 * 200 - Count(a, kBack), 100) << c.name << " drew something";
    }
}

TEST(Raster, TurnedAndScaledMatchAPixelByPixelMapping) {
    struct Case {
        float rotation, scaleX, scaleY;
    } const cases[] = {
        {0.3f, 1, 1}, {2.5f, 1, 1}, {-1.2f, 1.5f, 0.7f}, {float(M_PI / 2), 1, 1}, {0, 1.6f, 1.6f}};
    Picture pic = Mixed(120, 50);
    Index(pic);
    for (const auto& c : cases) {
        DrawParams p;
        p.x = 90, p.y = 70, p.rotation = c.rotation, p.scaleX = c.scaleX, p.scaleY = c.scaleY;
        p.centerX = 40, p.centerY = 20;
        // Neither surface is filled, so any pixel that is not zero counts as drawn below.
        Surface got(300, 220), want(300, 220);
        Draw(got, pic, p);
        Reference(want, pic, p);
        int differ = 0, drawn = 0;
        for (size_t i = 0; i < got.Pixels().size(); ++i) {
            differ += got.Pixels()[i] != want.Pixels()[i];
            drawn += want.Pixels()[i] != 0;
        }
        EXPECT_GT(drawn, 1000) << c.rotation;
        // Rounding may move a pixel at an edge, no more.
        EXPECT_LT(differ, drawn / 50) << c.rotation << " " << c.scaleX;
    }
}

// A whole turn and a scale a hair above one go through the turned and scaled
// row loops yet land every pixel where the straight copy does: the loops'
// blocks of eight, their tails, cells, mirrors and the picture's very last
// pixel must all come out the same.
TEST(Raster, ATurnedOrScaledDrawThatMovesNothingDrawsAsTheStraightOne) {
    Picture pic = Mixed(123, 45);  // rows not a multiple of eight long
    // Given a colour of its own and made opaque whatever the pattern says, as the last check needs
    // it drawn. Index comes afterwards so that it sees this pixel.
    pic.pixels.back() = Argb1555(250, 10, 10, true);
    Index(pic);
    struct Case {
        const char* name;
        Rect source;
        bool mirrorX, mirrorY, tinted;
        Rect clip;
    } const cases[] = {
        {"whole", {}, false, false, false, {0, 0, 300, 200}},
        {"a cell at the bottom right", {50, 20, 73, 25}, false, false, false, {0, 0, 300, 200}},
        {"mirrored", {}, true, false, false, {0, 0, 300, 200}},
        {"mirrored both ways, tinted", {}, true, true, true, {0, 0, 300, 200}},
        {"clipped", {}, false, false, false, {37, 11, 61, 23}},
        {"a cell, tinted and clipped", {3, 4, 90, 40}, false, true, true, {20, 15, 80, 30}},
    };
    for (const auto& c : cases) {
        DrawParams straight;
        straight.x = 17, straight.y = 9, straight.source = c.source;
        straight.mirrorX = c.mirrorX, straight.mirrorY = c.mirrorY;
        if (c.tinted) straight.r = 200, straight.g = 90, straight.a = 170;
        // Copied once everything else is set, so each differs from the straight draw in one
        // respect only.
        DrawParams turned = straight, scaled = straight;
        // As a float this misses a full turn by about 0.0000002 radians, a shift far below half a
        // pixel across the surface. The scale below drifts about 0.0001 pixel over 123 columns.
        // Sampling at pixel centres therefore still picks the same source pixels.
        turned.rotation = float(2 * M_PI);
        scaled.scaleX = scaled.scaleY = 1.000001f;
        Surface want(300, 200), gotTurned(300, 200), gotScaled(300, 200);
        for (Surface* s : {&want, &gotTurned, &gotScaled}) s->Fill(kBack), s->SetClip(c.clip);
        Draw(want, pic, straight);
        Draw(gotTurned, pic, turned);
        Draw(gotScaled, pic, scaled);
        EXPECT_GT(300 * 200 - Count(want, kBack), 100) << c.name << " drew something";
        EXPECT_EQ(gotTurned.Pixels(), want.Pixels()) << c.name << " turned";
        EXPECT_EQ(gotScaled.Pixels(), want.Pixels()) << c.name << " scaled";
    }
    // The very last pixel is drawn.
    Surface s(300, 200);
    DrawParams p;
    p.rotation = float(2 * M_PI);
    Draw(s, pic, p);
    const uint16_t c = pic.pixels.back();
    // The picture is 123 x 45 and drawn at the origin, so its last pixel lands at 122, 44.
    EXPECT_EQ(s.At(122, 44),
              uint16_t(((c & 0x7C00) << 1) | ((c & 0x3E0) << 1) | ((c >> 4) & 0x20) | (c & 31)));
}

// Rows shorter than a block of sixteen and rows that end at the surface's
// last pixel: the row loops finish them apart, and must neither spill past
// the row nor read or write past the picture or the surface.
TEST(Raster, ShortRowsAndRowsAtTheSurfaceEndDrawAsTheStraightOne) {
    struct Case {
        int width;
        bool atEnd, tinted;
    } const cases[] = {{1, true, false}, {7, true, true},   {15, false, false}, {16, true, false},
                       {17, true, true}, {31, false, true}, {33, true, false},  {40, false, false}};
    for (const auto& c : cases) {
        Picture pic = Mixed(c.width, 9);
        // Pixels that were clear become opaque black, which still differs from the background.
        for (auto& px : pic.pixels) px |= 0x8000;  // every pixel drawn, so that none is missed
        // One hole, so the picture is not opaque throughout. It lies in row 3 at width 1 and in
        // the first row at width 7 and above.
        pic.pixels[3] = 0;
        Index(pic);
        constexpr int kW = 64, kH = 20;
        DrawParams straight;
        // At the end means that the picture's last pixel is the surface's last: width 7 starts at
        // x = 57, y = 11 and ends at 63, 19.
        straight.x = c.atEnd ? float(kW - c.width) : 5, straight.y = c.atEnd ? float(kH - 9) : 4;
        if (c.tinted) straight.r = 120, straight.b = 220, straight.a = 200;
        DrawParams turned = straight, scaled = straight;
        turned.rotation = float(2 * M_PI);
        scaled.scaleX = scaled.scaleY = 1.000001f;
        Surface want(kW, kH), gotTurned(kW, kH), gotScaled(kW, kH);
        for (Surface* s : {&want, &gotTurned, &gotScaled}) s->Fill(kBack);
        Draw(want, pic, straight);
        Draw(gotTurned, pic, turned);
        Draw(gotScaled, pic, scaled);
        // Everything but the hole must be drawn: 7 * 9 - 1 = 62 at width 7. This relies on no
        // drawn colour being equal to the background.
        EXPECT_EQ(kW * kH - Count(want, kBack), c.width * 9 - 1) << c.width;
        EXPECT_EQ(gotTurned.Pixels(), want.Pixels()) << c.width << " turned";
        EXPECT_EQ(gotScaled.Pixels(), want.Pixels()) << c.width << " scaled";
    }
}

// Scaled draws pixel for pixel against the mapping they are built on: the
// column and row of the source at each surface pixel's centre. Shrinking by
// a little makes eight surface pixels span nine source pixels now and then.
TEST(Raster, ScaledDrawsTakeTheSourcePixelUnderEachPixelCentre) {
    Picture pic = Mixed(123, 45);
    Index(pic);
    struct Case {
        float scaleX, scaleY;
        bool mirrorX;
    } const cases[] = {{0.9f, 1.1f, false}, {0.93f, 0.8f, true}, {1.25f, 0.8f, false},
                       {0.55f, 2.f, true},  {2.5f, 1.f, false},  {1.02f, 0.97f, true}};
    for (const auto& c : cases) {
        DrawParams p;
        p.x = 7, p.y = 5, p.scaleX = c.scaleX, p.scaleY = c.scaleY, p.mirrorX = c.mirrorX;
        Surface got(400, 200), want(400, 200);
        got.Fill(kBack), want.Fill(kBack);
        Draw(got, pic, p);
        // The drawn size is rounded to whole pixels, so it can be slightly larger than the exact
        // one.
        const int dw = int(std::lround(float(pic.width) * p.scaleX));
        const int dh = int(std::lround(float(pic.height) * p.scaleY));
        for (int y = 0; y < std::min(dh, 200 - 5); ++y)
            for (int x = 0; x < std::min(dw, 400 - 7); ++x) {
                // The clamp is needed because of that rounding. At 2.5 the width 307.5 becomes
                // 308, and the last centre maps to 307.5 / 2.5 = 123, one past the last column,
                // 122.
                const int u = std::min(pic.width - 1, int((float(x) + 0.5f) / p.scaleX));
                const int v = std::min(pic.height - 1, int((float(y) + 0.5f) / p.scaleY));
                // Mirroring is applied to the source column after scaling, so both directions
                // share the same rounding.
                const uint16_t s = pic.At(c.mirrorX ? pic.width - 1 - u : u, v);
                if (s & 0x8000)
                    want.Set(x + 7, y + 5,
                             uint16_t(((s & 0x7C00) << 1) | ((s & 0x3E0) << 1) | ((s >> 4) & 0x20) |
                                      (s & 31)));
            }
        EXPECT_EQ(got.Pixels(), want.Pixels()) << c.scaleX << " x " << c.scaleY;
    }
}
