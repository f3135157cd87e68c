/*
 * Keeps a font's attributes as plain fields and reports changes through OnChange. The single
 * setters return early on a value equal to the current one, so the handler runs only on a real
 * change; ToQFont builds a fresh Qt font from the fields at each call.
 */
#include "vcl/Font.h"

#include "text/Big5.h"

TFont::TFont() : name_("MS Sans Serif") {}

void TFont::Changed() {
    if (OnChange) OnChange();
}

void TFont::SetName(std::string_view big5) {
    if (name_ == big5) return;
    name_ = std::string(big5);
    Changed();
}

void TFont::SetSize(int points) {
    if (points < 1 || points == size_) return;
    size_ = points;
    Changed();
}

#define TFONT_FLAG(Setter, field) \
    void TFont::Setter(bool on) { \
        if (field == on) return;  \
        field = on;               \
        Changed();                \
    }
TFONT_FLAG(SetBold, bold_)
TFONT_FLAG(SetItalic, italic_)
TFONT_FLAG(SetUnderline, underline_)
TFONT_FLAG(SetStrikeOut, strikeOut_)
#undef TFONT_FLAG

void TFont::SetCharset(uint8_t charset) {
    if (charset_ == charset) return;
    charset_ = charset;
    Changed();
}

void TFont::SetColor(uint32_t color) {
    if (color_ == color) return;
    color_ = color;
    Changed();
}

// Copies the attributes but not OnChange, so the target keeps its own handler, which runs once
// even when nothing differed.
void TFont::Assign(const TFont& o) {
    name_ = o.name_;
    size_ = o.size_;
    bold_ = o.bold_;
    italic_ = o.italic_;
    underline_ = o.underline_;
    strikeOut_ = o.strikeOut_;
    charset_ = o.charset_;
    color_ = o.color_;
    Changed();
}

// Colour and charset are not carried over.
QFont TFont::ToQFont() const {
    QFont f(text::ToQString(name_));
    f.setPointSize(size_);
    f.setBold(bold_);
    f.setItalic(italic_);
    f.setUnderline(underline_);
    f.setStrikeOut(strikeOut_);
    return f;
}
