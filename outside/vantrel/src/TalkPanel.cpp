// The chat input line and the chat area.
#include <QFont>
#include <QLineEdit>
#include <algorithm>
#include <cstring>

#include "Internal.h"
#include "text/Big5.h"

namespace vantrel {

TalkPanel::TalkPanel(cVantrel::Impl& d) : d_(d) {}

TalkPanel::~TalkPanel() {
    // Later: the line may be the sender of the signal that ended the library.
    if (edit_) edit_->hide(), edit_->deleteLater();
}

void TalkPanel::InitialEdit(int x, int y, int width, int height, int maxLength, int fontSize) {
    QWidget* owner = d_.view.Owner();
    // Only the first call that finds an owner form makes the line; later calls change nothing, not
    // even its place or size.
    if (!owner || edit_) return;
    edit_ = new QLineEdit(owner);
    // A height of 0 means one line.
    edit_->setGeometry(x, y, std::max(width, 8), std::max(height, fontSize + 6));
    edit_->setMaxLength(std::max(1, maxLength));
    QFont f("WenQuanYi Micro Hei");
    f.setPixelSize(std::max(1, fontSize));
    edit_->setFont(f);
    edit_->hide();
    QObject::connect(edit_, &QLineEdit::returnPressed, [this] { Entered(); });
}

void TalkPanel::Entered() {
    std::string text = text::FromQString(edit_->text());
    edit_->clear();
    if (text.empty()) return;
    // The buffer starts as zeros and takes at most its size less one, so the text the game sees is
    // always terminated.
    std::vector<char> buf(wire::kTalkWidth, 0);
    std::memcpy(buf.data(), text.data(), std::min(text.size(), buf.size() - 1));
    bool handled = false;
    d_.clock.Enter();
    Guard([&] { d_.self->GetTalkMessage(buf.data(), &handled); });
    // Leave has to run whatever the game answered, hence its place before handled. After a false
    // result d_ is not touched again, because the game may have called Release in the callback.
    if (!d_.clock.Leave() || handled) return;
    auto m = d_.link.Make(wire::kTalk, wire::kTalkSize);
    // Read back from the buffer, so changes the game made to the text in GetTalkMessage are what
    // is sent.
    wire::PutField(m, 16, wire::kTalkWidth, std::string(buf.data()));
    d_.link.Send(m);
}

void TalkPanel::ShowEdit(bool show) {
    if (edit_) edit_->setVisible(show);
}

void TalkPanel::Configure(int x, int y, int fontSize, int lines, const char* font, COLORREF color) {
    x_ = x, y_ = y, size_ = std::max(1, fontSize), lines_ = std::max(1, lines);
    font_ = font ? font : "";
    color_ = color;
    visible_ = true;
    while (int(shown_.size()) > lines_) shown_.pop_front();
}

void TalkPanel::Add(const char* text) {
    // A line is drawn with the size, colour and font set at this moment. A later Configure leaves
    // its picture as it is.
    shown_.push_back(d_.MakeText(text, size_, color_, 0, font_.c_str(), 0));
    while (int(shown_.size()) > lines_) shown_.pop_front();
}

void TalkPanel::Draw() {
    if (!visible_) return;
    int y = y_;
    for (auto& line : shown_) {
        line->SetPosition(float(x_), float(y));
        line->Render();
        // With size 12 the rows lie 14 pixels apart, the oldest on top.
        y += size_ + 2;
    }
}

}  // namespace vantrel
