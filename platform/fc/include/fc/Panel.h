#pragma once
// TfcPanel: a raised panel with a centred Big5 caption; TfcGroupBox: a
// framed group with a Big5 title that holds other controls.
#include "fc/Control.h"
#include "vcl/Graphics.h"

class TfcPanel : public TfcCaptionControl {
    Q_OBJECT
public:
    explicit TfcPanel(QWidget* parent = nullptr);
    TColor Color = RGB(0xC0, 0xC0, 0xC0);
    TColor FontColor = clBlack;
    // Without it the panel draws nothing of its own (children only).
    bool ParentBackground = false;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TfcGroupBox : public TfcCaptionControl {
    Q_OBJECT
public:
    explicit TfcGroupBox(QWidget* parent = nullptr);
    TColor FontColor = clBlack;

protected:
    void paintEvent(QPaintEvent* e) override;
};
