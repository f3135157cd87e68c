#pragma once
// TfcLabel: a text label with a Big5 caption and the fc text styles.
#include "fc/Control.h"
#include "vcl/Graphics.h"

enum TfcLabelTextStyle { fclsDefault = 0, fclsLowered = 1, fclsRaised = 2, fclsOutline = 3 };

class TfcLabel : public TfcControl {
    Q_OBJECT
public:
    explicit TfcLabel(QWidget* parent = nullptr);

    void SetCaption(std::string_view big5);
    const std::string& Caption() const { return caption_; }
    // Font size in points and colour 0x00BBGGRR.
    void SetFontSize(int points);
    int FontSize() const { return fontSize_; }
    void SetFontColor(TColor c);
    TColor FontColor() const { return color_; }
    // A value outside the four styles draws as fclsDefault.
    void SetTextStyle(int style);
    TfcLabelTextStyle TextStyle() const { return style_; }
    // Without Transparent the label fills its rectangle with Color.
    void SetTransparent(bool on);
    bool Transparent() const { return transparent_; }
    TColor Color = clWhite;
    // AutoSize fits the label to its text on every caption change.
    bool AutoSize = false;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Fit();
    std::string caption_;
    int fontSize_ = 8;
    TColor color_ = clBlack;
    TfcLabelTextStyle style_ = fclsDefault;
    bool transparent_ = true;
};
