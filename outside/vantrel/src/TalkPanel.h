// The chat: the input line on the owner form and the area of the last lines.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <deque>
#include <memory>
#include <string>

#include "Vantrel.h"

class QLineEdit;

namespace vantrel {

class TalkPanel {
public:
    explicit TalkPanel(cVantrel::Impl& d);
    ~TalkPanel();

    void InitialEdit(int x, int y, int width, int height, int maxLength, int fontSize);
    void ShowEdit(bool show);
    // The area shows from Configure on; Show hides and shows it.
    void Configure(int x, int y, int fontSize, int lines, const char* font, COLORREF color);
    void Show(bool show) { visible_ = show; }
    void Add(const char* text);
    void Draw();

private:
    void Entered();

    cVantrel::Impl& d_;
    QPointer<QLineEdit> edit_;
    bool visible_ = false;
    int x_ = 0, y_ = 0, size_ = 12, lines_ = 4;
    COLORREF color_ = 0xFFFFFF;
    std::string font_;
    std::deque<std::unique_ptr<cImage>> shown_;
};

}  // namespace vantrel
