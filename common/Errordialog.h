// The error box TForm2: a text, a caption and an OK button, on top of other
// windows, never blocking the caller.
#pragma once

#include <string>
#include <string_view>

#include "vcl/Forms.h"

class QLabel;
class QPushButton;

// Where the parts of a box go for a text of `lines` lines whose longest line
// is `lineWidth` pixels wide and `lineHeight` pixels high.
struct ErrorBoxLayout {
    int labelLeft = 15, labelTop = 16;
    int labelWidth = 0, labelHeight = 0;
    int buttonLeft = 0, buttonTop = 0;
    int buttonWidth = 75, buttonHeight = 25;
    int clientWidth = 0, clientHeight = 0;
};
inline constexpr int kErrorBoxMinWidth = 120;
ErrorBoxLayout LayoutErrorBox(int lineWidth, int lineHeight, int lines);

// The longest line of text (lines end in '\n'; of equal lines the first) and
// the number of lines (line feeds + 1).
std::string_view LongestLine(std::string_view text, int* lineCount = nullptr);

// The lobby's box ("Form2", button "OK") and the banker blackjack game's
// variant ("21 Error Message", the label across the whole width, button
// "Button1").
enum class ErrorBoxKind { Lobby, Table21 };

inline constexpr char kTable21Caption[] = "21 Error Message";
inline constexpr int kTable21Width = 400, kTable21Height = 120;

class TForm2 : public TForm {
public:
    explicit TForm2(QWidget* owner = nullptr, ErrorBoxKind kind = ErrorBoxKind::Lobby);
    ~TForm2() override;

    void Button1Click();

    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
};

// Fills and sizes a box owned by the application object and shows it (not
// modal). Texts are Big5 and shown as plain text. Returns the box, which
// hides on close. A closed box is used again; at most kMaxMessageBoxes are
// open at once, past that the oldest open box takes the new text, so a
// flood of texts cannot fill the screen and the memory with windows.
inline constexpr int kMaxMessageBoxes = 16;
TForm2* ShowMessageForm(std::string_view textBig5, std::string_view captionBig5);

// The banker blackjack game's box with text (Big5), shown without waiting and
// registered under its caption so that other programs find it. None (null)
// while a window of that title exists anywhere.
TForm2* ShowTable21Box(std::string_view textBig5);
