#pragma once
// The VCL font over a QFont: name (Big5), size in points, style, character
// set and colour, with OnChange after every change.
#include <QFont>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint32_t clWindowText = 0xFF000008;

class TFont {
public:
    // The VCL's defaults: "MS Sans Serif", 8 points, DEFAULT_CHARSET, clWindowText.
    TFont();

    const std::string& Name() const { return name_; }
    void SetName(std::string_view big5);
    int Size() const { return size_; }
    // Points; values below 1 are refused (the font keeps its size).
    void SetSize(int points);
    bool Bold() const { return bold_; }
    void SetBold(bool on);
    bool Italic() const { return italic_; }
    void SetItalic(bool on);
    bool Underline() const { return underline_; }
    void SetUnderline(bool on);
    bool StrikeOut() const { return strikeOut_; }
    void SetStrikeOut(bool on);
    uint8_t Charset() const { return charset_; }
    void SetCharset(uint8_t charset);
    uint32_t Color() const { return color_; }
    void SetColor(uint32_t color);

    // Takes every attribute of other (one OnChange).
    void Assign(const TFont& other);
    QFont ToQFont() const;

    std::function<void()> OnChange;

private:
    void Changed();
    std::string name_;
    int size_ = 8;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool strikeOut_ = false;
    uint8_t charset_ = DEFAULT_CHARSET;
    uint32_t color_ = clWindowText;
};
