// Drawing helpers of the table games' media writers (sic bo, roulette,
// baccarat): blank cells, centred labels, strips of cells and chip faces.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>

#include "assets/Writer.h"

namespace tabledraw {

inline QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(assets::kTransparent);
    return img;
}

inline void Label(QPainter& p, QRect r, const QString& s, int px, QColor c = Qt::white) {
    p.setPen(c);
    p.setFont(assets::ChineseFont(px, true));
    p.drawText(r, Qt::AlignCenter, s);
}

// Cells of one size, perRow to a row, each drawn by fn (cell index, painter).
template <class Fn>
QImage Cells(int n, int w, int h, int perRow, Fn fn) {
    const int rows = (n + perRow - 1) / perRow;
    QImage img = Blank(w * perRow, h * rows);
    QPainter p(&img);
    for (int i = 0; i < n; ++i) {
        p.save();
        p.translate((i % perRow) * w, (i / perRow) * h);
        fn(i, p);
        p.restore();
    }
    return img;
}

// A chip: a filled disc inside its rim, its value written across the cell.
inline void ChipFace(QPainter& p, QRect disc, QColor fill, const QPen& rim, QRect cell,
                     const QString& value, int px, QColor ink) {
    p.setBrush(fill);
    p.setPen(rim);
    p.drawEllipse(disc);
    Label(p, cell, value, px, ink);
}

}  // namespace tabledraw
