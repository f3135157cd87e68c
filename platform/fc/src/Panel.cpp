/*
 * Paints two captioned controls from their current colours and caption: a filled panel with a
 * bevelled edge, and a frame whose title interrupts its top line.
 */
#include "fc/Panel.h"

#include <QPainter>

#include "text/Big5.h"

TfcPanel::TfcPanel(QWidget* parent) : TfcCaptionControl(parent) {}

void TfcPanel::paintEvent(QPaintEvent*) {
    // Leaves out the caption and bevel too, not just the fill.
    if (ParentBackground) return;
    QPainter p(this);
    const QColor base(ToQRgb(Color));
    p.fillRect(rect(), base);
    p.setPen(base.lighter(150));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    // Drawn after the light edges, so the two shared corners end up dark.
    p.setPen(base.darker(170));
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.setPen(QColor(ToQRgb(FontColor)));
    p.drawText(rect(), Qt::AlignCenter, text::ToQString(Caption()));
}

TfcGroupBox::TfcGroupBox(QWidget* parent) : TfcCaptionControl(parent) {}

void TfcGroupBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QString title = text::ToQString(Caption());
    const QFontMetrics fm(font());
    const int top = fm.height() / 2;
    p.setPen(QColor(128, 128, 128));
    // drawRect reaches one pixel past the given size, hence the -1.
    p.drawRect(QRect(0, top, width() - 1, height() - top - 1));
    if (!title.isEmpty()) {
        const QRect t(8, 0, fm.horizontalAdvance(title) + 4, fm.height());
        // Clears the frame line behind the title.
        p.eraseRect(t);
        p.setPen(QColor(ToQRgb(FontColor)));
        p.drawText(t, Qt::AlignCenter, title);
    }
}
