/*
 * Chat lines are kept as text with link spans in a deque, and those in sight are drawn directly
 * with QTextLayout. InsertLine adds and trims lines and queues one Settle per burst, which refits
 * the scroll bars. LayoutOf builds a line's layout on demand, and painting, hit testing and bar
 * sizing share it. The vertical bar counts lines, not pixels, and top_ follows its value, so code
 * that walks the view starts at top_. Mouse events turn points into Spots for the selection, and a
 * click on a link passes the address check and the user's answer before the opener gets it.
 */
#include "ChatView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <algorithm>

#include "Main.h"
#include "text/Big5.h"
#include "win/Debug.h"
#include "win/MessageBox.h"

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

// The host is tested on its own because a URL can be valid without having one.
bool IsOpenableLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

// The reference leads to one static function object, so assigning through it changes the opener
// for all views at once.
LinkOpener& ChatLinkOpener() {
    static LinkOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

// MB_DEFBUTTON2 makes No the default button, so pressing Enter on the box by reflex does not open
// the address. The caption stays empty while Form1 does not exist.
bool ConfirmOpenLink(QWidget* owner, const QUrl& url) {
    const std::string address = text::FromQString(url.toString());
    const std::string caption = Form1 ? Form1->GetClientMessage(0) : std::string();
    return win::MessageBox(owner, text::B5("要開啟這個網址嗎?\n") + address, caption,
                           win::MB_YESNO | win::MB_DEFBUTTON2) == win::IDYES;
}

namespace {

// The margin a text document keeps around its lines.
constexpr qreal kMargin = 4;
// Lines do not wrap; any width wider than a line keeps it left-aligned.
constexpr qreal kLineWidth = 1e6;

QTextCharFormat LinkFormat() {
    QTextCharFormat link;
    link.setFontUnderline(true);
    link.setForeground(Qt::blue);
    return link;
}

}  // namespace

// A maxLines of zero or less means no limit, since InsertLine trims only when it is positive.
ChatView::ChatView(QWidget* parent, int maxLines)
    : QAbstractScrollArea(parent), maxLines_(maxLines) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Copy and Select All arrive as key events, so the view must be able to take the focus by
    // click or Tab.
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(1);  // the bar counts lines
    // Without tracking, move events come only while a button is held, and the hand cursor over
    // links would not follow the pointer.
    viewport()->setMouseTracking(true);
}

ChatView::~ChatView() = default;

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

// Links are searched once, on insertion, so switching link detection later affects only lines
// added after that.
void ChatView::InsertLine(std::string_view big5, bool toBottom) {
    Line line;
    line.text = text::ToQString(big5);
    if (links_) line.links = FindWebLinks(line.text);
    lines_.push_back(std::move(line));
    if (const int extra = int(lines_.size()) - maxLines_; maxLines_ > 0 && extra > 0) {
        lines_.erase(lines_.begin(), lines_.begin() + extra);
        // What is shown and selected stays put on the lines that are left.
        top_ = std::max(0, top_ - extra);
        for (Spot* s : {&anchor_, &cursor_})
            *s = s->line >= extra ? Spot{s->line - extra, s->column} : Spot{};
    }
    // The flag is collected over the burst: one AppendLine is enough to scroll down, even when an
    // AddLine follows it.
    toBottom_ = toBottom_ || toBottom;
    // A burst of lines (a pump tick's) settles the bars and the view once.
    if (!settling_) {
        settling_ = true;
        // A zero timer fires once control is back in the event loop. With this as its context
        // object, the call is dropped if the view is destroyed first.
        QTimer::singleShot(0, this, [this] { Settle(); });
    }
}

void ChatView::AppendLine(std::string_view big5) {
    InsertLine(big5, true);
}

void ChatView::AddLine(std::string_view big5) {
    InsertLine(big5, false);
}

void ChatView::Settle() {
    settling_ = false;
    AdjustBars(toBottom_);
    toBottom_ = false;
    viewport()->update();
}

// A Settle already queued still runs after this. With toBottom_ reset, it only refits the bars to
// whatever lines are there by then.
void ChatView::Clear() {
    lines_.clear();
    top_ = 0;
    anchor_ = cursor_ = Spot{};
    selecting_ = false;
    toBottom_ = false;
    maxWidth_ = 0;
    AdjustBars();
    viewport()->update();
}

std::vector<std::string> ChatView::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(lines_.size());
    for (const Line& l : lines_) lines.push_back(text::FromQString(l.text));
    return lines;
}

// Lays out line i on first use and returns the cached layout afterwards; lines_ is mutable so that
// const callers can fill the cache. The index must be in range. Each layout holds exactly one
// QTextLine, which is why other methods can take lineAt(0) without asking. The reference lasts
// until the line is trimmed, the view is cleared or DropLayouts runs.
QTextLayout& ChatView::LayoutOf(int i) const {
    Line& l = lines_[size_t(i)];
    if (!l.layout) {
        l.layout = std::make_unique<QTextLayout>(l.text, font(), viewport());
        // Keeps the shaped glyphs: without, every paint shapes the line again.
        l.layout->setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        l.layout->setTextOption(option);
        if (!l.links.empty()) {
            QList<QTextLayout::FormatRange> formats;
            for (const LinkSpan& s : l.links)
                formats.append({int(s.start), int(s.length), LinkFormat()});
            l.layout->setFormats(formats);
        }
        l.layout->beginLayout();
        QTextLine line = l.layout->createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(kLineWidth);
        line.setPosition(QPointF(kMargin, 0));
        l.layout->endLayout();
        // A text 300 pixels wide counts as 308 with both margins. The growth is only flagged here,
        // and paintEvent or AdjustBars brings the horizontal bar up to date.
        if (const qreal w = line.naturalTextWidth() + 2 * kMargin; w > maxWidth_) {
            maxWidth_ = w;
            widthGrew_ = true;
        }
    }
    return *l.layout;
}

// Asking for a height lays the line out, so loops over lines should stop once they have left the
// viewport, or the whole history gets shaped.
qreal ChatView::HeightOf(int i) const {
    // The last line keeps the bottom margin below it.
    return LayoutOf(i).boundingRect().bottom() + (size_t(i) + 1 == lines_.size() ? kMargin : 0);
}

// Finds how many of the last lines fit, sets both bars from that and then makes top_ agree with
// the bar.
void ChatView::AdjustBars(bool toBottom) {
    const int n = int(lines_.size());
    int vmax = 0, page = 0;
    if (isVisible()) {
        // The bar's range ends where the last lines just fit.
        const qreal visible = viewport()->height() - kMargin - 1;
        qreal y = 0;
        for (int i = n - 1; i >= 0; --i) {
            y += HeightOf(i);
            if (y > visible) break;
            ++page;
        }
        vmax = std::max(0, n - page);
    } else {
        // Hidden, nothing is laid out; showing adjusts again.
        vmax = std::max(0, n - 1);
        const int spacing = fontMetrics().lineSpacing();
        page = spacing ? viewport()->height() / spacing : 0;
    }
    // Measured afresh because the widest line may have been trimmed. Lines without a layout do not
    // count, so the horizontal range can grow as older lines are first shown.
    maxWidth_ = 0;
    for (const Line& l : lines_)
        if (l.layout)
            maxWidth_ = std::max(maxWidth_, l.layout->lineAt(0).naturalTextWidth() + 2 * kMargin);
    widthGrew_ = false;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, vmax);
    bar->setPageStep(page);
    // Set once: every change of the value repaints the bar.
    bar->setValue(toBottom ? vmax : top_);
    // Read back because setValue clamps. When the clamped value equals the old one, no scroll call
    // follows, and top_ would keep an out-of-range line.
    top_ = bar->value();
    SetWidthRange();
}

// For content 300 wide in a viewport of 200 the range is 0 to 100. Narrower content gives a
// negative maximum, which Qt raises to the minimum, so the bar has nothing to scroll and hides.
void ChatView::SetWidthRange() {
    horizontalScrollBar()->setRange(0, int(maxWidth_) - viewport()->width());
    horizontalScrollBar()->setPageStep(viewport()->width());
}

// A layout keeps the font it was built with, so it cannot be reused after a font change.
void ChatView::DropLayouts() {
    for (Line& l : lines_) l.layout.reset();
    maxWidth_ = 0;
}

void ChatView::paintEvent(QPaintEvent* e) {
    QPainter painter(viewport());
    const int height = viewport()->height();
    QPointF offset(-horizontalScrollBar()->value(), top_ == 0 ? kMargin : 0);
    QRect exposed = e->rect();
    // The right margin stays clear.
    exposed.setRight(
        std::min(exposed.right(),
                 int(offset.x() + std::max(qreal(viewport()->width()), maxWidth_) - kMargin + 1)));
    painter.setClipRect(exposed);
    painter.setPen(palette().text().color());

    // Spots compare by line, then column. Sorting them here lets a selection dragged upwards be
    // drawn like one dragged down.
    const Spot from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    QTextCharFormat selected;
    selected.setBackground(palette().brush(group, QPalette::Highlight));
    selected.setForeground(palette().brush(group, QPalette::HighlightedText));

    for (int i = top_; i < int(lines_.size()); ++i) {
        const qreal h = HeightOf(i);
        if (offset.y() + h >= exposed.top() && offset.y() <= exposed.bottom()) {
            QList<QTextLayout::FormatRange> selection;
            if (from != to && i >= from.line && i <= to.line) {
                // A selection going on past the line takes its end too.
                const int start = i == from.line ? from.column : 0;
                const int end = i == to.line ? to.column : int(lines_[size_t(i)].text.size()) + 1;
                if (end > start) selection.append({start, end - start, selected});
            }
            LayoutOf(i).draw(&painter, offset, selection, exposed);
        }
        // Lines outside the exposed area are not drawn, but their height still has to move the
        // offset for the ones below.
        offset.ry() += h;
        if (offset.y() > height) break;
    }
    // A newly laid-out line may be the widest.
    if (widthGrew_) {
        widthGrew_ = false;
        SetWidthRange();
    }
}

void ChatView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // A view at its bottom stays there when a bar comes or the size changes.
    const QScrollBar* bar = verticalScrollBar();
    // The test reads the bar before AdjustBars changes its range. When all lines fit, value and
    // maximum are both 0, which counts as being at the bottom.
    AdjustBars(bar->value() == bar->maximum());
}

// Replaces the rough range made while hidden. If 50 lines were appended then, top_ is 49; a
// measured page of 6 cuts the range to 44, and the bar's clamping brings the last full page into
// view.
void ChatView::showEvent(QShowEvent* e) {
    QAbstractScrollArea::showEvent(e);
    AdjustBars();
}

void ChatView::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::ApplicationFontChange) {
        // The old layouts must go first, since AdjustBars measures whatever layouts it finds.
        DropLayouts();
        AdjustBars();
        viewport()->update();
    }
}

// Runs whenever a bar's value changes. The deltas are ignored because the vertical one is in
// lines, so the whole viewport is repainted rather than shifted.
void ChatView::scrollContentsBy(int, int) {
    top_ = verticalScrollBar()->value();
    viewport()->update();
}

int ChatView::LineAt(qreal y, bool nearest) const {
    qreal at = top_ == 0 ? kMargin : 0;
    if (y < at) return nearest && !lines_.empty() ? top_ : -1;
    int last = -1;
    for (int i = top_; i < int(lines_.size()) && at <= viewport()->height(); ++i) {
        const qreal h = HeightOf(i);
        if (y < at + h) return i;
        at += h;
        last = i;
    }
    return nearest ? last : -1;
}

// An empty view gives {0,0}. The horizontal scroll is added because layouts work in unscrolled
// coordinates, and xToCursor picks the gap between characters nearest to the point.
ChatView::Spot ChatView::SpotAt(QPoint at) const {
    const int i = LineAt(at.y(), true);
    if (i < 0) return {};
    return {i, LayoutOf(i).lineAt(0).xToCursor(at.x() + horizontalScrollBar()->value())};
}

QString ChatView::AnchorAt(QPoint at) const {
    const int i = LineAt(at.y());
    if (i < 0 || lines_[size_t(i)].links.empty()) return {};
    const QTextLine line = LayoutOf(i).lineAt(0);
    const qreal x = at.x() + horizontalScrollBar()->value();
    // xToCursor clamps to the ends of the line, so without this test the blank area right of a
    // line ending in a link would act as the link.
    if (x < line.x() || x >= line.x() + line.naturalTextWidth()) return {};
    // CursorOnCharacter gives the character under the point, not the nearest gap, so the right
    // half of a link's last character still belongs to it.
    const int column = line.xToCursor(x, QTextLine::CursorOnCharacter);
    const Line& l = lines_[size_t(i)];
    for (const LinkSpan& s : l.links)
        if (column >= s.start && column < s.start + s.length) return l.text.mid(s.start, s.length);
    return {};
}

QRect ChatView::CharacterRect(int line, int column) const {
    qreal y = top_ == 0 ? kMargin : 0;
    for (int i = top_; i < int(lines_.size()) && y <= viewport()->height(); ++i) {
        if (i == line) {
            const QTextLine l = LayoutOf(i).lineAt(0);
            const qreal x0 = l.cursorToX(column), x1 = l.cursorToX(column + 1);
            return QRectF(x0 - horizontalScrollBar()->value(), y, x1 - x0, l.height())
                .toAlignedRect();
        }
        y += HeightOf(i);
    }
    return {};
}

// For "abc" and "de", selected from {0,1} to {1,1}, the result is "bc", a newline and "d".
QString ChatView::SelectedText() const {
    const Spot from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
    if (from == to) return {};
    QStringList parts;
    for (int i = from.line; i <= to.line && i < int(lines_.size()); ++i) {
        const QString& t = lines_[size_t(i)].text;
        const int start = i == from.line ? from.column : 0;
        const int end = i == to.line ? to.column : int(t.size());
        parts.append(t.mid(start, std::max(0, end - start)));
    }
    return parts.join(QLatin1Char('\n'));
}

void ChatView::SelectAll() {
    if (lines_.empty()) return;
    anchor_ = {};
    cursor_ = {int(lines_.size()) - 1, int(lines_.back().text.size())};
    viewport()->update();
}

void ChatView::CopySelection() const {
    if (HasSelection()) QGuiApplication::clipboard()->setText(SelectedText());
}

void ChatView::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    // Kept for the release to compare with. Pressing another button clears it, which cancels a
    // link click in progress.
    pressedLink_ = e->button() == Qt::LeftButton ? AnchorAt(at) : QString();
    if (e->button() != Qt::LeftButton) return;
    cursor_ = SpotAt(at);
    // With Shift held the anchor stays, so the click extends the selection from where it began.
    if (!(e->modifiers() & Qt::ShiftModifier)) anchor_ = cursor_;
    selecting_ = true;
    viewport()->update();
}

void ChatView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (selecting_ && (e->buttons() & Qt::LeftButton)) {
        // Dragging past the top or bottom scrolls a line at a time.
        if (at.y() < 0)
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (at.y() > viewport()->height())
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        cursor_ = SpotAt(at);
        viewport()->update();
    }
    if (AnchorAt(at).isEmpty())
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

void ChatView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    selecting_ = false;
    if (HasSelection() && QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(SelectedText(), QClipboard::Selection);
    // A click is a press and a release on the same link; a drag selects.
    if (pressedLink_.isEmpty()) return;
    const bool same = AnchorAt(e->position().toPoint()) == pressedLink_ && !HasSelection();
    const QUrl url(pressedLink_);
    // Cleared before LinkClicked, which waits for the user's answer, so no later release can act
    // on the same press.
    pressedLink_.clear();
    if (same) LinkClicked(url);
}

void ChatView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || lines_.empty()) return;
    // A double click selects the word under it.
    const Spot at = SpotAt(e->position().toPoint());
    const QString& t = lines_[size_t(at.line)].text;
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, t);
    words.setPosition(at.column);
    // In "hello world" with the cursor at column 8, the boundaries are 6 and 11, which selects
    // "world". A column already on a boundary is itself the start. A result of -1 means there is
    // no further boundary, and the text's own end is used.
    const qsizetype start = words.isAtBoundary() ? at.column : words.toPreviousBoundary();
    words.setPosition(at.column);
    const qsizetype end = words.toNextBoundary();
    anchor_ = {at.line, int(std::max<qsizetype>(0, start))};
    cursor_ = {at.line, int(end < 0 ? t.size() : end)};
    // Ends the drag, so moving the mouse with the button still down does not replace the selected
    // word.
    selecting_ = false;
    viewport()->update();
}

void ChatView::keyPressEvent(QKeyEvent* e) {
    if (e == QKeySequence::Copy) {
        CopySelection();
        e->accept();
    } else if (e == QKeySequence::SelectAll) {
        SelectAll();
        e->accept();
    } else {
        QAbstractScrollArea::keyPressEvent(e);
    }
}

// The labels are looked up in the context of Qt's own text widgets, so they use Qt's translations.
// The shortcut after the tab is only display text; keyPressEvent does the work for the keys.
void ChatView::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    const auto item = [&](const char* text, QKeySequence::StandardKey key) {
        QString label = QCoreApplication::translate("QWidgetTextControl", text);
        if (key != QKeySequence::UnknownKey)
            label += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        return menu.addAction(label);
    };
    QAction* copy = item("&Copy", QKeySequence::Copy);
    copy->setEnabled(HasSelection());
    connect(copy, &QAction::triggered, this, [this] { CopySelection(); });
    if (const QString link = AnchorAt(viewport()->mapFromGlobal(e->globalPos())); !link.isEmpty()) {
        connect(item("Copy &Link Location", QKeySequence::UnknownKey), &QAction::triggered, this,
                [link] { QGuiApplication::clipboard()->setText(link); });
    }
    menu.addSeparator();
    QAction* all = item("Select All", QKeySequence::SelectAll);
    all->setEnabled(!lines_.empty());
    connect(all, &QAction::triggered, this, [this] { SelectAll(); });
    menu.exec(e->globalPos());
}

void ChatView::LinkClicked(const QUrl& url) {
    // Tested before the question, so the user is not asked about an address that would be refused
    // anyway.
    if (!IsOpenableLink(url)) {
        win::OutputDebugString("lobby: link is not a web address, not opened");
        return;
    }
    if (!ConfirmOpenLink(window(), url)) return;
    if (const auto& open = ChatLinkOpener()) open(url);
}
