#include "fc/Imager.h"

#include <QBitmap>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

TfcImager::TfcImager(QWidget* parent) : TfcControl(parent) {}

bool TfcImager::Covers() const {
    // Pictures are 32-bit without alpha: only the key leaves pixels out.
    return !picture_.Empty() && !picture_.Transparent &&
           (Stretch || (picture_.Width() >= width() && picture_.Height() >= height()));
}

void TfcImager::SetOpaque(bool on) {
    opaque_ = on;
    setAttribute(Qt::WA_OpaquePaintEvent, on && Covers());
}

void TfcImager::paintEvent(QPaintEvent* e) {
    if (opaque_) {
        if (const bool covers = Covers(); covers != testAttribute(Qt::WA_OpaquePaintEvent)) {
            setAttribute(Qt::WA_OpaquePaintEvent, covers);
            // What lies under was left out of this paint.
            if (!covers) update();
        }
    }
    if (picture_.Empty()) return;
    QPainter p(this);
    const QImage img = picture_.DrawnImage();
    // One rectangle of the exposed region at a time: under a clip of many
    // rectangles the painter blends span by span (and hands large draws to
    // worker threads); under one rectangle it copies rows.
    for (const QRect& r : e->region()) {
        p.setClipRect(r);
        if (Stretch)
            p.drawImage(rect(), img);
        else
            p.drawImage(r.topLeft(), img, r);
    }
}

TfcImageForm::TfcImageForm(QWidget* parent) : TfcImager(parent) {}

void TfcImageForm::PictureChanged() {
    SizeToPicture();
    const TBitmap& pic = Picture();
    if (pic.Transparent)
        ShapeWindow(window(), pic, pic.TransparentColor, mapTo(window(), QPoint(0, 0)));
    update();
}

void ShapeWindow(QWidget* window, const TBitmap& picture, TColor key, QPoint at) {
    if (!window || picture.Empty()) return;
    const QImage img = picture.Image();
    const QRgb k = ToQRgb(key) & 0xFFFFFF;
    QRegion region;
    bool any = false;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int x = 0;
        while (x < img.width()) {
            while (x < img.width() && (row[x] & 0xFFFFFF) == k) ++x;
            const int start = x;
            while (x < img.width() && (row[x] & 0xFFFFFF) != k) ++x;
            if (x > start) {
                region += QRect(at.x() + start, at.y() + y, x - start, 1);
                any = true;
            }
        }
    }
    if (any && region != QRegion(QRect(at, img.size())))
        window->setMask(region);
    else
        window->clearMask();
}
