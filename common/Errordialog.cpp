#include "Errordialog.h"

#include "text/Big5.h"
#include "vcl/Application.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>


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

TForm2::TForm2(QWidget* owner) : TForm(owner) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetStayOnTop(true);
    SetCaption("Form2");
    resize(100, 76);
    Label1 = new QLabel(this);
    Label1->setGeometry(15, 16, 3, 13);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(8, 40, 75, 25);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TForm2::~TForm2() = default;

void TForm2::Button1Click() { Close(); }

namespace {

// Boxes made while the program has no main form yet are never freed: they
// may outlive the application object, after which no widget may be deleted.
TForm2* LooseBox() { return new TForm2(nullptr); }

void CentreOnScreen(QWidget* w) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

}  // namespace

TForm2* ShowMessageForm(std::string_view textBig5, std::string_view captionBig5) {
    TForm2* box = nullptr;
    if (Application && Application->MainForm()) {
        Application->CreateForm(box);
    } else {
        box = LooseBox();
    }
    box->SetCaption(captionBig5);
    box->Label1->setText(text::ToQString(textBig5));
    int lines = 1;
    const std::string_view longest = LongestLine(textBig5, &lines);
    const QFontMetrics metrics(box->Label1->font());
    const ErrorBoxLayout l =
        LayoutErrorBox(metrics.horizontalAdvance(text::ToQString(longest)), metrics.height(), lines);
    box->Label1->setGeometry(l.labelLeft, l.labelTop, l.labelWidth, l.labelHeight);
    box->Button1->setGeometry(l.buttonLeft, l.buttonTop, l.buttonWidth, l.buttonHeight);
    box->setFixedSize(l.clientWidth, l.clientHeight);
    CentreOnScreen(box);
    box->Show();
    return box;
}
