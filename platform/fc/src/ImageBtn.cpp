/*
 * Draws a picture button whose down_ flag follows the left button and picks the picture, while the
 * base class raises the handlers.
 */
#include "fc/ImageBtn.h"

#include <QMouseEvent>
#include <QPainter>

TfcImageBtn::TfcImageBtn(QWidget* parent) : TfcControl(parent) {
    normal_.Transparent = true;
    pressed_.Transparent = true;
    SetHandCursor();
}

void TfcImageBtn::paintEvent(QPaintEvent*) {
    const TBitmap& shown = down_ && !pressed_.Empty() ? pressed_ : normal_;
    if (shown.Empty()) return;
    QPainter p(this);
    p.drawImage(0, 0, shown.DrawnImage());
}

void TfcImageBtn::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        down_ = true;
        update();
    }
    TfcControl::mousePressEvent(e);
}

void TfcImageBtn::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        // Reset before the base call, whose handlers may delete this button.
        down_ = false;
        update();
    }
    TfcControl::mouseReleaseEvent(e);
}
