#include "fc/Label.h"

#include <QFontMetrics>
#include <QPainter>

#include "text/Big5.h"

TfcLabel::TfcLabel(QWidget* parent) : TfcControl(parent) {
    resize(100, 17);
    SetFontSize(8);
}

// Setting what the label already shows repaints nothing: lists set every
// caption again on each update.
void TfcLabel::SetCaption(std::string_view big5) {
    if (big5 == caption_) return;
    caption_ = std::string(big5);
    Fit();
    update();
}

void TfcLabel::SetFontSize(int points) {
    fontSize_ = points > 0 ? points : 8;
    QFont f = font();
    f.setPointSize(fontSize_);
    setFont(f);
    Fit();
    update();
}

void TfcLabel::SetFontColor(TColor c) {
    if (c == color_) return;
    color_ = c;
    update();
}

void TfcLabel::SetTextStyle(int style) {
    style_ = style >= fclsDefault && style <= fclsOutline ? TfcLabelTextStyle(style) : fclsDefault;
    update();
}

void TfcLabel::SetTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    update();
}

void TfcLabel::Fit() {
    if (!AutoSize) return;
    const QFontMetrics fm(font());
    const QSize s = fm.size(0, text::ToQString(caption_));
    resize(s.width() + 2, s.height() + 2);
}

void TfcLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_) p.fillRect(rect(), QColor(ToQRgb(Color)));
    const QString s = text::ToQString(caption_);
    const QRect r = rect().adjusted(1, 1, -1, -1);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    auto at = [&](int dx, int dy, const QColor& c) {
        p.setPen(c);
        p.drawText(r.translated(dx, dy), flags, s);
    };
    const QColor face(ToQRgb(color_));
    switch (style_) {
        case fclsRaised:
            at(-1, -1, QColor(255, 255, 255, 160));
            at(1, 1, QColor(0, 0, 0, 200));
            break;
        case fclsLowered:
            at(-1, -1, QColor(0, 0, 0, 200));
            at(1, 1, QColor(255, 255, 255, 160));
            break;
        case fclsOutline:
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx || dy) at(dx, dy, Qt::black);
            break;
        case fclsDefault:
            break;
    }
    at(0, 0, face);
}
