#pragma once
// TfcImageBtn: a picture button. It draws its normal picture, and its
// pressed picture while the left button is held down on it; pure green of
// either is left out.
#include "fc/Control.h"
#include "vcl/Graphics.h"

class TfcImageBtn : public TfcControl {
    Q_OBJECT
public:
    explicit TfcImageBtn(QWidget* parent = nullptr);

    // Call Invalidate after changing a picture.
    TBitmap& NormalPicture() { return normal_; }
    TBitmap& PressedPicture() { return pressed_; }
    void Invalidate() { update(); }
    bool Down() const { return down_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TBitmap normal_;
    TBitmap pressed_;
    bool down_ = false;
};
