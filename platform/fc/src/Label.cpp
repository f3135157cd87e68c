/*
 * Draws a Big5 caption from state that the setters store, each followed by an update. A new
 * caption or font size also passes through Fit, which resizes only when AutoSize is on. Painting
 * lays the text out once, draws it at the style's offsets and then once more in the font colour on
 * top.
 */
#include "fc/Label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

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

// Zero and negative sizes become 8.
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

// The range test needs fclsDefault to be the lowest style and fclsOutline the highest; 7 or -1
// ends as fclsDefault.
void TfcLabel::SetTextStyle(int style) {
    style_ = style >= fclsDefault && style <= fclsOutline ? TfcLabelTextStyle(style) : fclsDefault;
    update();
}

void TfcLabel::SetTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    update();
}

// Measures the text unwrapped; the extra 2 pixels are the border paintEvent takes off again, so
// text 40 wide gives a label 42 wide.
void TfcLabel::Fit() {
    if (!AutoSize) return;
    const QFontMetrics fm(font());
    const QSize s = fm.size(0, text::ToQString(caption_));
    resize(s.width() + 2, s.height() + 2);
}

// The caption laid out as drawText lays it out: word-wrapped to width, lines
// stacked with the font's leading.
static void LayOut(QTextLayout& layout, const QFont& font, QString text, qreal width) {
    // QTextLayout breaks lines at LineSeparator, not at a newline character.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        height += leading;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
}

void TfcLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent_) p.fillRect(rect(), QColor(ToQRgb(Color)));
    const QRect r = rect().adjusted(1, 1, -1, -1);
    // Laid out once for all the outline's draws.
    QTextLayout layout;
    LayOut(layout, p.font(), text::ToQString(caption_), r.width());
    // Only text that overflows is clipped, each copy to its own shifted rectangle.
    const bool clip = !r.contains(layout.boundingRect().translated(r.topLeft()).toAlignedRect());
    auto at = [&](int dx, int dy, const QColor& c) {
        const QRect to = r.translated(dx, dy);
        if (clip) p.setClipRect(to);
        p.setPen(c);
        layout.draw(&p, to.topLeft());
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
    // Last, so that the face covers the offset copies.
    at(0, 0, face);
}
