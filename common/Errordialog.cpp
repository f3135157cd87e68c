#include "Errordialog.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "text/Big5.h"
#include "vcl/Application.h"
#include "win/WindowRegistry.h"

ErrorBoxLayout LayoutErrorBox(int lineWidth, int lineHeight, int lines) {
    ErrorBoxLayout l;
    l.labelWidth = std::max(lineWidth, kErrorBoxMinWidth);
    l.labelHeight = lineHeight * std::max(lines, 1);
    l.clientWidth = l.labelWidth + 2 * l.labelLeft;
    l.buttonTop = l.labelHeight + 2 * l.labelTop;
    l.buttonLeft = (l.clientWidth - l.buttonWidth) / 2;
    l.clientHeight = l.buttonTop + l.buttonHeight + l.labelTop;
    return l;
}

std::string_view LongestLine(std::string_view text, int* lineCount) {
    std::string_view longest;
    int count = 1;
    size_t start = 0;
    for (size_t lf; (lf = text.find('\n', start)) != std::string_view::npos; start = lf + 1) {
        const std::string_view line = text.substr(start, lf - start);
        if (line.size() > longest.size()) longest = line;
        ++count;
    }
    const std::string_view last = text.substr(start);
    if (longest.empty() || longest.size() < last.size()) longest = last;
    if (lineCount) *lineCount = count;
    return longest;
}

TForm2::TForm2(QWidget* owner, ErrorBoxKind kind) : TForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetStayOnTop(true);
    Label1 = new QLabel(this);
    // Texts come from servers: markup in them must not restyle or fake the box.
    Label1->setTextFormat(Qt::PlainText);
    if (kind == ErrorBoxKind::Table21) {
        SetCaption(kTable21Caption);
        setFixedSize(kTable21Width, kTable21Height);
        Label1->setGeometry(0, 16, kTable21Width, kTable21Height - 64);
        Label1->setAlignment(Qt::AlignCenter);
        Label1->setWordWrap(true);
        Button1 = new QPushButton(QStringLiteral("Button1"), this);
        Button1->setGeometry((kTable21Width - 75) / 2, kTable21Height - 40, 75, 25);
    } else {
        SetCaption("Form2");
        resize(100, 76);
        Label1->setGeometry(15, 16, 3, 13);
        Button1 = new QPushButton(QStringLiteral("OK"), this);
        Button1->setGeometry(8, 40, 75, 25);
    }
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TForm2::~TForm2() = default;

void TForm2::Button1Click() {
    Close();
}

namespace {

// Boxes made while the program has no main form yet are never freed: they
// may outlive the application object, after which no widget may be deleted.
TForm2* LooseBox() {
    return new TForm2(nullptr);
}

void CentreOnScreen(QWidget* w) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

// The boxes of ShowMessageForm, oldest shown first, kept for the Qt
// application they were made under: boxes of an earlier one are not touched.
struct MessageBoxPool {
    const QCoreApplication* app = nullptr;
    std::vector<QPointer<TForm2>> boxes;
};

TForm2* NextMessageBox() {
    static MessageBoxPool pool;
    if (pool.app != QCoreApplication::instance()) pool = {QCoreApplication::instance(), {}};
    auto& boxes = pool.boxes;
    std::erase_if(boxes, [](const QPointer<TForm2>& b) { return b.isNull(); });
    auto pick = std::find_if(boxes.begin(), boxes.end(),
                             [](const QPointer<TForm2>& b) { return !b->isVisible(); });
    if (pick == boxes.end() && boxes.size() >= size_t(kMaxMessageBoxes)) pick = boxes.begin();
    TForm2* box = nullptr;
    if (pick != boxes.end()) {
        box = pick->data();
        boxes.erase(pick);
    } else if (Application && Application->MainForm()) {
        Application->CreateForm(box);
    } else {
        box = LooseBox();
    }
    boxes.emplace_back(box);
    return box;
}

}  // namespace

TForm2* ShowMessageForm(std::string_view textBig5, std::string_view captionBig5) {
    TForm2* box = NextMessageBox();
    box->SetCaption(captionBig5);
    box->Label1->setText(text::ToQString(textBig5));
    int lines = 1;
    const std::string_view longest = LongestLine(textBig5, &lines);
    const QFontMetrics metrics(box->Label1->font());
    const ErrorBoxLayout l = LayoutErrorBox(metrics.horizontalAdvance(text::ToQString(longest)),
                                            metrics.height(), lines);
    box->Label1->setGeometry(l.labelLeft, l.labelTop, l.labelWidth, l.labelHeight);
    box->Button1->setGeometry(l.buttonLeft, l.buttonTop, l.buttonWidth, l.buttonHeight);
    box->setFixedSize(l.clientWidth, l.clientHeight);
    CentreOnScreen(box);
    box->Show();
    return box;
}

namespace {

// The variant registered under its caption while it lives.
class Table21Box : public TForm2 {
public:
    explicit Table21Box(QWidget* owner)
        : TForm2(owner, ErrorBoxKind::Table21),
          registration_(kTable21Caption, [this] { Close(); }) {}

protected:
    // A closed box is gone, so the next stack that does not fit shows one again.
    void FormClose(TCloseAction& action) override { action = caFree; }

private:
    win::WindowRegistration registration_;
};

}  // namespace

TForm2* ShowTable21Box(std::string_view textBig5) {
    // One box at a time: a second stack that does not fit shows none.
    if (win::FindWindow(kTable21Caption)) return nullptr;
    Table21Box* box = nullptr;
    if (Application && Application->MainForm()) {
        Application->CreateForm(box);
    } else {
        box = new Table21Box(nullptr);
    }
    box->Label1->setText(text::ToQString(textBig5));
    CentreOnScreen(box);
    box->Show();
    return box;
}
