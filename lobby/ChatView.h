// The read-only line views of the chat panel, the talk windows and the user
// message window. A view keeps at most a bounded number of lines (the oldest
// go first) and, when asked, marks web addresses in lines as links. A link
// is opened only when the user clicks it and then confirms the address, and
// only an http or https address, through the desktop's opener.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <QTextLayout>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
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

// A line view drawn the way a plain-text edit without wrapping draws its
// lines (same margins, line heights, bars and scrolling by whole lines), but
// a line is only its text and links: nothing is laid out before it is shown,
// and a new line costs its insertion, not a document edit.
class ChatView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ChatView(QWidget* parent = nullptr, int maxLines = kMaxViewLines);
    ~ChatView() override;

    // A new last line, then the view scrolls to its bottom (once per turn of
    // the event loop, after the lines of that turn are in).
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

    // A place in the text: line and character.
    struct Spot {
        int line = 0;
        int column = 0;
        auto operator<=>(const Spot&) const = default;
    };
    // The selected text, lines joined by '\n'.
    QString SelectedText() const;
    void SelectAll();
    void CopySelection() const;
    // The address of the link under a point of the viewport, or empty.
    QString AnchorAt(QPoint at) const;
    // Where character column of line shows in the viewport (empty when the
    // line is not shown).
    QRect CharacterRect(int line, int column) const;
    // The first line shown.
    int TopLine() const { return top_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    struct Line {
        QString text;
        std::vector<LinkSpan> links;
        std::unique_ptr<QTextLayout> layout;  // made when first shown
    };
    void InsertLine(std::string_view big5, bool toBottom);
    void Settle();
    QTextLayout& LayoutOf(int i) const;
    qreal HeightOf(int i) const;
    // The bars' ranges for the lines and the size; the view goes to its
    // bottom, or keeps its top line.
    void AdjustBars(bool toBottom = false);
    void SetWidthRange();
    void DropLayouts();
    // The line under y of the viewport, or -1; nearest: the first or last
    // line shown when y is above or below them.
    int LineAt(qreal y, bool nearest = false) const;
    Spot SpotAt(QPoint at) const;
    bool HasSelection() const { return anchor_ != cursor_; }

    mutable std::deque<Line> lines_;
    mutable qreal maxWidth_ = 0;  // widest laid-out line, margins included
    mutable bool widthGrew_ = false;
    int top_ = 0;
    Spot anchor_, cursor_;  // the selection runs between them
    bool selecting_ = false;
    bool settling_ = false;  // a Settle is queued for this turn
    bool toBottom_ = false;
    QString pressedLink_;  // the link under the last left press
    int maxLines_;
    bool links_ = false;
};
