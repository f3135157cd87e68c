#pragma once
// Colours, bitmaps and image lists as the forms use them. A colour is a
// value 0x00BBGGRR. Pixel reads and copies are clipped to the picture: a
// pixel outside it reads as pure green, the transparent colour of every
// skin picture, and writes outside it are dropped.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clYellow = 0x00FFFF;

constexpr TColor RGB(int r, int g, int b) {
    return TColor(r & 0xFF) | TColor(g & 0xFF) << 8 | TColor(b & 0xFF) << 16;
}
constexpr int GetRValue(TColor c) {
    return int(c & 0xFF);
}
constexpr int GetGValue(TColor c) {
    return int(c >> 8 & 0xFF);
}
constexpr int GetBValue(TColor c) {
    return int(c >> 16 & 0xFF);
}

QRgb ToQRgb(TColor c);
TColor FromQRgb(QRgb rgb);

// The class library's error for a file that cannot be opened.
class EFOpenError : public std::runtime_error {
public:
    explicit EFOpenError(const std::filesystem::path& path);
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file that opens but holds no picture the loader understands.
class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A device-independent picture with single-pixel access.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height);

    // Reads a Windows bitmap whatever the file's extension. EFOpenError when
    // the file is missing or unreadable, EInvalidGraphic when it is no bitmap.
    void LoadFromFile(const std::filesystem::path& path);
    bool SaveToFile(const std::filesystem::path& path) const;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }
    // New size; the kept part stays, new pixels are black.
    void SetSize(int width, int height);

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);
    void Fill(TColor c);
    // Copies src's rectangle srcRect onto this picture's rectangle dstRect
    // (scaled when the sizes differ). Source pixels outside src read as pure
    // green; destination pixels outside this picture are dropped.
    void CopyRect(const QRect& dstRect, const TBitmap& src, const QRect& srcRect);
    // Several CopyRects from one source in one painter, in order; every read
    // sees src as it was before the call (also when src is this picture).
    struct RectCopy {
        QRect dst, src;
    };
    void CopyRects(const TBitmap& src, std::span<const RectCopy> copies);
    // Copies src whole with its top left at x, y (clipped).
    void Draw(int x, int y, const TBitmap& src);

    // Pure green (or TransparentColor) is left out when drawn.
    bool Transparent = false;
    TColor TransparentColor = clLime;

    const QImage& Image() const { return image_; }
    void Assign(const QImage& image);
    // The picture as drawn: transparent pixels get alpha 0 when Transparent.
    // Made once and kept until the picture or its transparency changes, so a
    // repaint costs no conversion.
    QImage DrawnImage() const;

private:
    void Changed() { drawn_ = QImage(); }

    QImage image_;
    mutable QImage drawn_;
    mutable TColor drawnKey_ = clLime;
};

// Equal-sized frames cut from pictures, as the dialogs use them.
class TImageList {
public:
    int Width = 16;
    int Height = 16;
    // Cuts src into frames of Width x Height, left to right; returns the
    // index of the first one added (-1 when none fits).
    int Add(const TBitmap& src);
    int Count() const { return int(frames_.size()); }
    // Copies frame index into out (out takes the frame's size); false when
    // there is no such frame.
    bool GetBitmap(int index, TBitmap& out) const;
    void Clear() { frames_.clear(); }

private:
    std::vector<TBitmap> frames_;
};
