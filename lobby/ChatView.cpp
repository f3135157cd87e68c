#include "ChatView.h"

#include "Main.h"

#include "text/Big5.h"
#include "win/Debug.h"
#include "win/MessageBox.h"

#include <algorithm>

#include <QDesktopServices>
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

ChatView::ChatView(QWidget* parent, int maxLines) : QTextBrowser(parent) {
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QTextEdit::NoWrap);
    document()->setMaximumBlockCount(maxLines);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkClicked(url); });
}

void ChatView::InsertLine(std::string_view big5) {
    const QString line = text::ToQString(big5);
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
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
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) lines.push_back(text::FromQString(b.text()));
    // Inside this turn's edit block the oldest lines are not dropped yet.
    const size_t max = size_t(std::max(0, document()->maximumBlockCount()));
    if (max > 0 && lines.size() > max) lines.erase(lines.begin(), lines.end() - std::ptrdiff_t(max));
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
