// A line of text drawn by the library in the suite's font and style
// ("細明體", style 2), made on first use and re-rendered in place: its
// place and visibility survive a new text.
#pragma once

#include <cstdint>
#include <string>

#include "Vantrel.h"

namespace kit {

// The suite's font name, in Big5.
const std::string& SuiteFont();
inline constexpr int kSuiteStyle = 2;

struct TextLook {
    int size = 12;
    COLORREF color = 0xFFFFFF;  // red in the low byte
    COLORREF background = 0;
};

class TextSprite {
public:
    TextSprite() = default;
    TextSprite(TextLook look, float x, float y, bool visible = true)
        : look_(look), x_(x), y_(y), visible_(visible) {}

    // Big5 text; empty is drawn as one space, as the library wants.
    void Set(cVantrel* lib, const std::string& text);
    // A new look, used from the next Set on.
    void Restyle(TextLook look) { look_ = look; }
    void Place(float x, float y);
    void Show(bool on);
    void Render() const {
        if (image_) image_->Render();
    }
    bool Visible() const { return visible_; }
    const std::string& Text() const { return text_; }
    cImage* Image() const { return image_; }

private:
    TextLook look_;
    float x_ = 0, y_ = 0;
    bool visible_ = true;
    std::string text_;
    cImage* image_ = nullptr;
};

}  // namespace kit
