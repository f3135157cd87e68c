/*
 * Holds pictures as 32-bit RGB images and loads, resizes, fills and copies them. The operations
 * that alter pixels end in Changed, and CopyRects is the one path for rectangle copies: CopyRect,
 * Draw and TImageList::Add all lead to it. DrawnImage derives a copy with the key colour made
 * transparent and reuses it while drawn_ is set and the key is the same.
 */
#include "vcl/Graphics.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

// The two formats order their bytes differently: RGB(255, 0, 0) is 0x0000FF as a TColor and
// 0xFFFF0000 as a QRgb. Assigning one to the other would swap red and blue.
QRgb ToQRgb(TColor c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
TColor FromQRgb(QRgb rgb) {
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

EFOpenError::EFOpenError(const std::filesystem::path& path)
    : std::runtime_error("Cannot open file \"" + path.string() + "\"."), path_(path) {}

TBitmap::TBitmap(int width, int height) {
    SetSize(width, height);
}

void TBitmap::LoadFromFile(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) throw EFOpenError(path);
    // The content decides, never the extension: skin pictures end in ".src".
    QImageReader reader(&file, "BMP");
    // The picture is replaced only after decoding succeeds; both exceptions leave the former one
    // in place.
    QImage img = reader.read();
    if (img.isNull()) throw EInvalidGraphic("Bitmap image is not valid: " + path.string());
    image_ = img.convertToFormat(QImage::Format_RGB32);
    Changed();
}

bool TBitmap::SaveToFile(const std::filesystem::path& path) const {
    return !image_.isNull() && image_.save(QString::fromStdString(path.string()), "BMP");
}

// Keeps the old pixels at the top left and makes new area black: 10x10 set to 20x5 keeps the upper
// five rows and gets a black right half. Negative sides count as 0, and a zero side leaves a null
// image.
void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height()) return;
    QImage next(width, height, QImage::Format_RGB32);
    next.fill(Qt::black);
    if (!image_.isNull() && width > 0 && height > 0) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = width > 0 && height > 0 ? next : QImage();
    Changed();
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clLime;
    return FromQRgb(image_.pixel(x, y));
}

void TBitmap::SetPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    image_.setPixel(x, y, ToQRgb(c));
    Changed();
}

void TBitmap::Fill(TColor c) {
    if (!image_.isNull()) image_.fill(ToQRgb(c));
    Changed();
}

void TBitmap::CopyRect(const QRect& dstRect, const TBitmap& src, const QRect& srcRect) {
    const RectCopy one{dstRect, srcRect};
    CopyRects(src, std::span(&one, 1));
}

// Copies run in list order with one painter, and Changed is called once for the whole batch.
void TBitmap::CopyRects(const TBitmap& src, std::span<const RectCopy> copies) {
    if (image_.isNull()) return;
    // A shared handle: when src is this picture, painting detaches image_ and
    // the reads still see the picture as it was.
    const QImage from = src.image_;
    QPainter p;
    bool changed = false;
    for (const RectCopy& c : copies) {
        if (c.dst.isEmpty() || c.src.isEmpty()) continue;
        // The painter starts at the first copy that is not empty, so a batch of empty rectangles
        // neither detaches the image nor reports a change.
        if (!p.isActive()) {
            p.begin(&image_);
            p.setCompositionMode(QPainter::CompositionMode_Source);
        }
        changed = true;
        // With no source picture this is empty, and the whole target rectangle turns green.
        const QRect inside = from.isNull() ? QRect() : c.src.intersected(from.rect());
        if (c.dst.size() == c.src.size()) {
            // Source pixels past its edges read as pure green.
            if (inside != c.src) p.fillRect(c.dst, QColor(ToQRgb(clLime)));
            // The visible part keeps its place inside the rectangle. For a source rectangle
            // starting at x = -2, inside starts at 0, so the picture is drawn 2 pixels right of
            // the target's left edge and the two columns before it stay green.
            if (!inside.isEmpty())
                p.drawImage(c.dst.topLeft() + (inside.topLeft() - c.src.topLeft()), from, inside);
            continue;
        }
        // When sizes differ, the source rectangle is first built whole, green edges included, and
        // then stretched, so the missing part scales in proportion. The default scaling picks
        // existing pixels and mixes no new colours.
        QImage part(c.src.size(), QImage::Format_RGB32);
        part.fill(ToQRgb(clLime));
        if (!inside.isEmpty()) {
            QPainter pp(&part);
            pp.drawImage(inside.topLeft() - c.src.topLeft(), from, inside);
        }
        p.drawImage(c.dst.topLeft(), part.scaled(c.dst.size()));
    }
    if (changed) Changed();
}

void TBitmap::Draw(int x, int y, const TBitmap& src) {
    CopyRect(QRect(x, y, src.Width(), src.Height()), src, QRect(0, 0, src.Width(), src.Height()));
}

void TBitmap::Assign(const QImage& image) {
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    Changed();
}

QImage TBitmap::DrawnImage() const {
    if (!Transparent || image_.isNull()) return image_;
    if (!drawn_.isNull() && drawnKey_ == TransparentColor) return drawn_;
    // Premultiplied, the painter's own format: drawing it is a straight blend
    // with no conversion (a plain ARGB32 picture is converted on every draw).
    // Kept pixels are opaque, so their values do not change.
    QImage out = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Alpha is masked off on both sides because the converted pixels carry 0xFF there; a match
    // becomes 0, fully transparent.
    const QRgb key = ToQRgb(TransparentColor) & 0xFFFFFF;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] & 0xFFFFFF) == key) row[x] = 0;
    }
    drawn_ = out;
    drawnKey_ = TransparentColor;
    return out;
}

// Cuts a strip into frames from left to right and returns the index of the first. With Width 32, a
// strip of 100 gives frames at 0, 32 and 64, and the last 4 columns are dropped. A strip narrower
// than one frame adds nothing and returns -1.
int TImageList::Add(const TBitmap& src) {
    if (Width < 1 || Height < 1) return -1;
    const int first = Count();
    for (int x = 0; x + Width <= src.Width(); x += Width) {
        TBitmap frame(Width, Height);
        frame.CopyRect(QRect(0, 0, Width, Height), src, QRect(x, 0, Width, Height));
        frames_.push_back(std::move(frame));
    }
    return Count() > first ? first : -1;
}

bool TImageList::GetBitmap(int index, TBitmap& out) const {
    // A bad index leaves out unchanged.
    if (index < 0 || index >= Count()) return false;
    out = frames_[size_t(index)];
    return true;
}
