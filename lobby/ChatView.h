// The read-only line views of the chat panel, the talk windows and the user
// message window. A view keeps at most a bounded number of lines (the oldest
// go first) and, when asked, marks web addresses in lines as links. A link
// is opened only when the user clicks it and then confirms the address, and
// only an http or https address, through the desktop's opener.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxViewLines = 500;

// A web address found in a line: [start, start + length) of the text.
struct LinkSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};
// The http:// and https:// addresses of a line, in order.
std::vector<LinkSpan> FindWebLinks(const QString& line);
// Only absolute http and https addresses with a host are opened.
bool IsOpenableLink(const QUrl& url);

// Hands an address to the desktop (QDesktopServices by default); tests put
// a recorder here.
using LinkOpener = std::function<void(const QUrl&)>;
LinkOpener& ChatLinkOpener();
// Asks the user whether to open the address; true opens it. Tests answer it
// through the message box hook.
bool ConfirmOpenLink(QWidget* owner, const QUrl& url);

// A plain-text view: its layout is per line and only of the lines shown, so
// a new line costs that line, not the whole kept history.
class ChatView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ChatView(QWidget* parent = nullptr, int maxLines = kMaxViewLines);

    // A new last line, then the view scrolls to its bottom (once per turn of
    // the event loop, after the lines of that turn are laid out together).
    void AppendLine(std::string_view big5);
    // A new last line without scrolling.
    void AddLine(std::string_view big5);
    void Clear();
    // The colour behind the lines (and of the bars).
    void SetBackground(const QColor& colour);
    void SetLinkDetection(bool on) { links_ = on; }
    bool LinkDetection() const { return links_; }
    // The lines as Big5, oldest first.
    std::vector<std::string> Lines() const;
    // What a click on a link does, callable by tests.
    void LinkClicked(const QUrl& url);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void InsertLine(std::string_view big5);
    void EndBatch();
    std::optional<QTextCursor> batch_;  // open edit block of this turn's lines
    QString pressedLink_;               // the link under the last left press
    int maxLines_;
    bool links_ = false;
    bool empty_ = true;
};
