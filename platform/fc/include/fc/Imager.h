#pragma once
// TfcImager: a picture control; TfcImageForm: a window background that can
// cut the window to the picture's non-transparent pixels.
#include "fc/Control.h"
#include "vcl/Graphics.h"

class TfcImager : public TfcControl {
    Q_OBJECT
public:
    explicit TfcImager(QWidget* parent = nullptr);

    // The picture drawn at the top left; its Transparent flag and colour
    // decide what is left out. Call Invalidate after changing it.
    TBitmap& Picture() { return picture_; }
    const TBitmap& Picture() const { return picture_; }
    void Invalidate() { update(); }
    // Stretches the picture over the control instead of drawing it 1:1.
    bool Stretch = false;
    // Sizes the control to its picture.
    void SizeToPicture() { resize(picture_.Width(), picture_.Height()); }
    // For a picture that stays as set (a background, a panel's picture,
    // animation frames without a key): while it covers the control, what
    // lies under the control is not drawn when it or something over it
    // repaints. Checked as it paints: a picture that stops covering has
    // what lies under it drawn again from the next repaint on.
    void SetOpaque(bool on);
    bool Opaque() const { return opaque_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool Covers() const;
    TBitmap picture_;
    bool opaque_ = false;
};

class TfcImageForm : public TfcImager {
    Q_OBJECT
public:
    explicit TfcImageForm(QWidget* parent = nullptr);
    // Takes the picture's size and, when the picture is transparent, shapes
    // the top-level window to it.
    void PictureChanged();
};

// Cuts window to the pixels of picture that are not its transparent colour
// (at the picture's place inside the window); an all-transparent or empty
// picture leaves the window unshaped.
void ShapeWindow(QWidget* window, const TBitmap& picture, TColor key = clLime, QPoint at = {});
