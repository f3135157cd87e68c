#include "ChatView.h"

#include "Main.h"

#include "text/Big5.h"
#include "win/Debug.h"
#include "win/MessageBox.h"

#include <algorithm>

#include <QDesktopServices>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

std::vector<LinkSpan> FindWebLinks(const QString& line) {
    static const QRegularExpression re(QStringLiteral("https?://[^\\s<>\"]+"),
                                       QRegularExpression::CaseInsensitiveOption);
    std::vector<LinkSpan> spans;
    for (auto it = re.globalMatch(line); it.hasNext();) {
        const auto m = it.next();
        spans.push_back({m.capturedStart(), m.capturedLength()});
    }
    return spans;
}

bool IsOpenableLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

LinkOpener& ChatLinkOpener() {
    static LinkOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

bool ConfirmOpenLink(QWidget* owner, const QUrl& url) {
    const std::string address = text::FromQString(url.toString());
    const std::string caption = Form1 ? Form1->GetClientMessage(0) : std::string();
    return win::MessageBox(owner, text::B5("要開啟這個網址嗎?\n") + address, caption,
                           win::MB_YESNO | win::MB_DEFBUTTON2) == win::IDYES;
}

ChatView::ChatView(QWidget* parent, int maxLines) : QPlainTextEdit(parent), maxLines_(maxLines) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // A read-only log: no undo history of every line ever shown.
    document()->setUndoRedoEnabled(false);
    viewport()->setMouseTracking(true);
}

void ChatView::SetBackground(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    // The bars keep the style sheet's look; the lines' area, repainted with
    // every burst of lines, is filled from the palette without the style
    // sheet engine.
    const QString sheet = QStringLiteral("background-color: %1;").arg(colour.name());
    verticalScrollBar()->setStyleSheet(sheet);
    horizontalScrollBar()->setStyleSheet(sheet);
}

void ChatView::mouseMoveEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseMoveEvent(e);
    if (anchorAt(e->position().toPoint()).isEmpty())
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

void ChatView::mousePressEvent(QMouseEvent* e) {
    pressedLink_ = e->button() == Qt::LeftButton ? anchorAt(e->position().toPoint()) : QString();
    QPlainTextEdit::mousePressEvent(e);
}

void ChatView::mouseReleaseEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseReleaseEvent(e);
    // A click is a press and a release on the same link; a drag selects.
    if (e->button() != Qt::LeftButton || pressedLink_.isEmpty()) return;
    const QString href = anchorAt(e->position().toPoint());
    const bool same = href == pressedLink_;
    pressedLink_.clear();
    if (same) LinkClicked(QUrl(href));
}

void ChatView::InsertLine(std::string_view big5) {
    const QString line = text::ToQString(big5);
    // Cursors are placed by position only: moving one by a step lays out the
    // line it is on, and inside an edit block nothing is laid out until the
    // block ends.
    QTextCursor c(document());
    c.beginEditBlock();
    c.setPosition(document()->characterCount() - 1);
    if (!empty_) c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    empty_ = false;
    qsizetype at = 0;
    if (links_) {
        for (const LinkSpan& s : FindWebLinks(line)) {
            c.insertText(line.mid(at, s.start - at), QTextCharFormat());
            QTextCharFormat link;
            link.setAnchor(true);
            link.setAnchorHref(line.mid(s.start, s.length));
            link.setFontUnderline(true);
            link.setForeground(Qt::blue);
            c.insertText(line.mid(s.start, s.length), link);
            at = s.start + s.length;
        }
    }
    c.insertText(line.mid(at), QTextCharFormat());
    // The oldest lines go in the same edit; the document's own block limit
    // would walk a cursor over them line by line, laying each out first.
    if (const int extra = document()->blockCount() - maxLines_; maxLines_ > 0 && extra > 0) {
        c.setPosition(0);
        c.setPosition(document()->findBlockByNumber(extra).position(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    c.endEditBlock();
}

void ChatView::AppendLine(std::string_view big5) {
    // Lines that come in one turn of the event loop (a pump tick's burst) are
    // laid out once: a layout per line costs the whole document each time.
    if (!batch_) {
        batch_.emplace(document());
        batch_->beginEditBlock();
        QTimer::singleShot(0, this, [this] { EndBatch(); });
    }
    InsertLine(big5);
}

void ChatView::EndBatch() {
    if (!batch_) return;
    batch_->endEditBlock();
    batch_.reset();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ChatView::AddLine(std::string_view big5) { InsertLine(big5); }

void ChatView::Clear() {
    EndBatch();
    clear();
    empty_ = true;
}

std::vector<std::string> ChatView::Lines() const {
    std::vector<std::string> lines;
    if (empty_) return lines;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines.push_back(text::FromQString(b.text()));
    return lines;
}

void ChatView::LinkClicked(const QUrl& url) {
    if (!IsOpenableLink(url)) {
        win::OutputDebugString("lobby: link is not a web address, not opened");
        return;
    }
    if (!ConfirmOpenLink(window(), url)) return;
    if (const auto& open = ChatLinkOpener()) open(url);
}
