/*
 * Checks how bitmaps load from files, read and write pixels, copy rectangles and leave out their
 * transparent colour, and how an image list cuts a strip into frames. Small pictures with known
 * colours make each result readable from single pixels. Pure green (clLime) has two roles here: it
 * is what reads outside a picture return, and it is the colour keyed out when Transparent is set.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <fstream>

#include "vcl/Graphics.h"

namespace {

// One odd pixel in the bottom right corner makes a flipped or mirrored load visible, and three
// different channel values per colour reveal swapped channels.
QImage TwoTone(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(10, 20, 30));
    img.setPixel(w - 1, h - 1, qRgb(200, 100, 50));
    return img;
}

TEST(Bitmap, LoadsABitmapWhateverTheExtension) {
    QTemporaryDir dir;
    const std::filesystem::path p = dir.path().toStdString() + "/Table.src";
    // The format is named because Qt cannot deduce it from the .src extension.
    ASSERT_TRUE(TwoTone(8, 4).save(QString::fromStdString(p.string()), "BMP"));
    TBitmap b;
    b.LoadFromFile(p);
    EXPECT_EQ(b.Width(), 8);
    EXPECT_EQ(b.Height(), 4);
    EXPECT_EQ(b.Pixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(b.Pixel(7, 3), RGB(200, 100, 50));
}

// A file that cannot be opened and a file that is no bitmap raise different exceptions, and the
// first carries the path.
TEST(Bitmap, LoadErrors) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    TBitmap b;
    EXPECT_THROW(b.LoadFromFile(root / "missing.src"), EFOpenError);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(root / "text.src") << "plain text";
    EXPECT_THROW(b.LoadFromFile(root / "text.src"), EInvalidGraphic);
    // A PNG is no bitmap, even when Qt could read it.
    ASSERT_TRUE(TwoTone(4, 4).save(QString::fromStdString((root / "png.src").string()), "PNG"));
    EXPECT_THROW(b.LoadFromFile(root / "png.src"), EInvalidGraphic);
    // The throw itself is checked above; this looks at what the exception carries.
    try {
        b.LoadFromFile(root / "missing.src");
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Path(), root / "missing.src");
        EXPECT_NE(std::string(e.what()).find("missing.src"), std::string::npos);
    }
}

TEST(Bitmap, PixelAccessOutsideIsClipped) {
    TBitmap b(4, 3);
    b.Fill(clRed);
    struct Case {
        int x, y;
        TColor expected;
    };
    // In a 4 x 3 picture (3, 2) is the last pixel inside, and the next cases step just past each
    // edge. An offset computed from 1 << 30 before a range check would overflow an int.
    const Case cases[] = {
        {0, 0, clRed},  {3, 2, clRed},   {-1, 0, clLime},           {4, 0, clLime},
        {0, 3, clLime}, {0, -1, clLime}, {1 << 30, 1 << 30, clLime}};
    for (const auto& c : cases) EXPECT_EQ(b.Pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
    b.SetPixel(10, 10, clBlue);  // dropped, no crash
    b.SetPixel(1, 1, clBlue);
    EXPECT_EQ(b.Pixel(1, 1), clBlue);
    EXPECT_EQ(TBitmap().Pixel(0, 0), clLime);
}

TEST(Bitmap, CopyRectPadsWithGreenAndClipsTheTarget) {
    TBitmap src(4, 2);
    src.Fill(clRed);
    TBitmap dst(3, 2);
    dst.Fill(clBlue);
    // Half of the source rectangle lies past the right edge.
    dst.CopyRect(QRect(0, 0, 3, 2), src, QRect(2, 0, 3, 2));
    EXPECT_EQ(dst.Pixel(0, 0), clRed);
    EXPECT_EQ(dst.Pixel(1, 1), clRed);
    EXPECT_EQ(dst.Pixel(2, 0), clLime);
    // A target rectangle past this picture writes only what fits.
    TBitmap small(2, 2);
    small.Fill(clBlue);
    // Only target pixel (1, 1) lies inside the 2 x 2 picture, and it takes source pixel (0, 0).
    small.CopyRect(QRect(1, 1, 5, 5), src, QRect(0, 0, 5, 5));
    EXPECT_EQ(small.Pixel(0, 0), clBlue);
    EXPECT_EQ(small.Pixel(1, 1), clRed);
    // Fully outside source: all green.
    dst.CopyRect(QRect(0, 0, 3, 2), src, QRect(-10, -10, 3, 2));
    EXPECT_EQ(dst.Pixel(1, 1), clLime);
}

// Several cells in one go land as the pixels they copy, each read before
// any is written, past-the-edge reads as pure green.
TEST(Bitmap, CopyRectsCopiesEachCellFromThePictureAsItWas) {
    TBitmap strip(12, 3);  // four 3 x 3 cells, every pixel its own colour
    // The largest values are 11 * 20 = 220 and 2 * 80 = 160, so no channel wraps and no colour
    // equals pure green.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 12; ++x) strip.SetPixel(x, y, RGB(x * 20, y * 80, 7));
    // With self set the picture is its own source; each copy names its target rectangle first,
    // then its source.
    struct Case {
        const char* name;
        bool self;
        std::vector<TBitmap::RectCopy> copies;
    };
    // In the overlapping case column 2 is covered twice. The later copy wins and reads column 2 +
    // 2 - 0 = 4 as it was at the start; had the first copy already landed, column 4 would hold the
    // old column 2.
    const Case cases[] = {
        {"cells in any order, repeated",
         false,
         {{QRect(0, 0, 3, 3), QRect(9, 0, 3, 3)},
          {QRect(3, 0, 3, 3), QRect(0, 0, 3, 3)},
          {QRect(6, 0, 3, 3), QRect(9, 0, 3, 3)}}},
        {"a cell past the strip's edge",
         false,
         {{QRect(0, 0, 3, 3), QRect(10, 1, 3, 3)}, {QRect(3, 0, 3, 3), QRect(-20, 0, 3, 3)}}},
        {"empty rectangles skipped", false, {{QRect(0, 0, 0, 3), QRect(0, 0, 0, 3)}}},
        {"overlapping copy within one picture",
         true,
         {{QRect(2, 0, 6, 3), QRect(0, 0, 6, 3)}, {QRect(0, 0, 3, 3), QRect(2, 0, 3, 3)}}},
    };
    for (const Case& c : cases) {
        TBitmap dst = c.self ? strip : TBitmap(9, 3);
        if (!c.self) dst.Fill(clBlue);
        const TBitmap before = dst;
        // In the self case src is dst itself, so the expected values must come from the separate
        // copy srcBefore.
        const TBitmap& src = c.self ? dst : strip;
        const TBitmap srcBefore = src;
        // Expected: what each pixel's last copy reads from the source before
        // anything is written; untouched pixels keep their colour.
        std::vector<TColor> want;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < dst.Width(); ++x) {
                TColor v = before.Pixel(x, y);
                // No break at a match: a later copy overrides an earlier one.
                for (const auto& k : c.copies)
                    if (k.dst.contains(x, y))
                        v = srcBefore.Pixel(k.src.x() + x - k.dst.x(), k.src.y() + y - k.dst.y());
                want.push_back(v);
            }
        if (c.self)
            dst.CopyRects(dst, c.copies);
        else
            dst.CopyRects(strip, c.copies);
        // Walks want in the row by row order in which it was filled.
        size_t i = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < dst.Width(); ++x)
                EXPECT_EQ(dst.Pixel(x, y), want[i++]) << c.name << " at " << x << "," << y;
    }
}

TEST(Bitmap, DrawnImageLeavesOutTheTransparentColour) {
    TBitmap b(2, 1);
    b.SetPixel(0, 0, clLime);
    b.SetPixel(1, 0, clRed);
    EXPECT_EQ(qAlpha(b.DrawnImage().pixel(0, 0)), 255);
    b.Transparent = true;
    EXPECT_EQ(qAlpha(b.DrawnImage().pixel(0, 0)), 0);
    // qRgb has alpha 255, so this also checks that red stays opaque.
    EXPECT_EQ(b.DrawnImage().pixel(1, 0), qRgb(255, 0, 0));
}

// The keyed picture is kept between paints: every later change must show.
TEST(Bitmap, DrawnImageFollowsEveryChange) {
    TBitmap b(2, 1);
    b.Transparent = true;
    b.SetPixel(0, 0, clLime);
    b.SetPixel(1, 0, clRed);
    // Builds the keyed picture before the first change, so that a stale one would be noticed
    // below.
    ASSERT_EQ(qAlpha(b.DrawnImage().pixel(0, 0)), 0);

    b.SetPixel(0, 0, clBlue);
    EXPECT_EQ(b.DrawnImage().pixel(0, 0), qRgb(0, 0, 255));
    b.Fill(clLime);
    EXPECT_EQ(qAlpha(b.DrawnImage().pixel(1, 0)), 0);
    // Pixel 1 is green at this point, so it turns opaque once red is the key.
    b.TransparentColor = clRed;
    EXPECT_EQ(qAlpha(b.DrawnImage().pixel(1, 0)), 255);
    TBitmap red(1, 1);
    red.Fill(clRed);
    // Lands red, the current key, on pixel 1, which therefore vanishes again.
    b.Draw(1, 0, red);
    EXPECT_EQ(qAlpha(b.DrawnImage().pixel(1, 0)), 0);
    b.SetSize(3, 1);  // the new pixel is black
    EXPECT_EQ(b.DrawnImage().width(), 3);
    EXPECT_EQ(b.DrawnImage().pixel(2, 0), qRgb(0, 0, 0));
    // Pixel 1 kept its red through the resize and shows once keying is off.
    b.Transparent = false;
    EXPECT_EQ(b.DrawnImage().pixel(1, 0), qRgb(255, 0, 0));
}

TEST(ImageList, CutsEqualFramesLeftToRight) {
    TBitmap strip(9, 2);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 2; ++y) strip.SetPixel(x, y, x < 3 ? clRed : x < 6 ? clBlue : clYellow);
    TImageList list;
    list.Width = 3;
    list.Height = 2;
    // Add returns the index of the first new frame, not the number of frames.
    EXPECT_EQ(list.Add(strip), 0);
    ASSERT_EQ(list.Count(), 3);
    TBitmap f;
    const TColor expected[] = {clRed, clBlue, clYellow};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(list.GetBitmap(i, f));
        EXPECT_EQ(f.Width(), 3);
        EXPECT_EQ(f.Pixel(1, 1), expected[i]) << i;
    }
    EXPECT_FALSE(list.GetBitmap(3, f));
    EXPECT_FALSE(list.GetBitmap(-1, f));
    // A strip cannot be cut into frames of width zero, so Add refuses it with -1.
    list.Width = 0;
    EXPECT_EQ(list.Add(strip), -1);
}

}  // namespace
