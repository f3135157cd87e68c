/*
 * A push button that keeps its caption as Big5 bytes and passes clicks and keys to callbacks run
 * through TApplication::Guarded. Changes to the shared font reach the widget through the font's
 * OnChange hook.
 */
#include "vcl/StdCtrls.h"

#include <QKeyEvent>

#include "text/Big5.h"
#include "vcl/Application.h"

TButton::TButton(QWidget* parent) : QPushButton(parent), font_(std::make_shared<TFont>()) {
    resize(75, 25);
    setAutoDefault(false);
    font_->OnChange = [this] { ApplyFont(); };
    ApplyFont();
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) TApplication::Guarded(OnClick);
    });
}

TButton::~TButton() {
    font_->OnChange = nullptr;  // a holder of the font may outlive the button
}

void TButton::ApplyFont() {
    setFont(font_->ToQFont());
}

void TButton::SetCaption(std::string_view big5) {
    caption_ = std::string(big5);
    // '&' marks the accelerator as in the VCL; Qt does the same.
    setText(text::ToQString(caption_));
}

void TButton::SetVisible(bool on) {
    visible_ = on;
    // A parentless widget would open as a window of its own, so the wish is only stored until
    // SetParentWidget applies it.
    if (parentWidget()) setVisible(on);
}

void TButton::SetParentWidget(QWidget* parent) {
    setParent(parent);
    if (parent) setVisible(visible_);
}

void TButton::keyPressEvent(QKeyEvent* e) {
    const std::string bytes = text::FromQString(e->text());
    for (char c : bytes) {
        if (c == 0) continue;
        char key = c;
        if (OnKeyPress) TApplication::Guarded([&] { OnKeyPress(key); });
        // A key that is 0 after OnKeyPress is not announced.
        if (key != 0) emit KeyAccepted(static_cast<unsigned char>(key));
    }
    QPushButton::keyPressEvent(e);
}
