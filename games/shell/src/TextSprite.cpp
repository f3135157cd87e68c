/*
 * Shows text as a library image that keeps its place and visibility when the text changes. The
 * first Set with a library makes the image and later ones reload it; Place and Show before that
 * are remembered until it exists.
 */
#include "shell/TextSprite.h"

#include "text/Big5.h"

namespace kit {

const std::string& SuiteFont() {
    return text::B5("細明體");
}

void TextSprite::Set(cVantrel* lib, const std::string& text) {
    text_ = text;
    if (!lib) return;
    // The library gets a space for empty text, while text_ stays empty.
    const char* shown = text.empty() ? " " : text.c_str();
    if (!image_) {
        image_ = lib->LoadText(shown, look_.size, look_.color, look_.background,
                               SuiteFont().c_str(), kSuiteStyle);
    } else {
        lib->ReloadText(image_, shown, look_.size, look_.color, look_.background,
                        SuiteFont().c_str(), kSuiteStyle);
    }
    if (!image_) return;
    image_->SetPosition(x_, y_);
    image_->SetVisible(visible_);
}

void TextSprite::Place(float x, float y) {
    x_ = x, y_ = y;
    if (image_) image_->SetPosition(x, y);
}

void TextSprite::Show(bool on) {
    visible_ = on;
    if (image_) image_->SetVisible(on);
}

}  // namespace kit
