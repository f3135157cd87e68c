/*
 * Shows a small dialog with one button that starts an outside hardware test and one that enters
 * the game with the stored result. Kind and InstallFolder must be set before LoadCheckResult,
 * which hands them to LoadCheckView together with HardwareResult and sets the buttons from the
 * answer. Either button closes the dialog; entering then passes HardwareResult to OnEnter.
 */
#include "Hardcheck.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "text/Big5.h"
#include "win/Debug.h"

TForm7* Form7 = nullptr;

namespace {

QLabel* MakeLabel(QWidget* parent, std::string_view big5, int left, int top) {
    auto* label = new QLabel(text::ToQString(big5), parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QPushButton* MakeButton(QWidget* parent, std::string_view big5, int left, int top) {
    auto* button = new QPushButton(text::ToQString(big5), parent);
    button->setGeometry(left, top, 75, 25);
    return button;
}

}  // namespace

TForm7::TForm7(QWidget* owner) : TForm(owner) {
    setFixedSize(226, 110);
    SetStayOnTop(true);
    Label1 = MakeLabel(this, text::B5("由於3D遊戲有一定程度的硬體需求"), 16, 12);
    Label2 = MakeLabel(this, text::B5("請先利用下方的測試鈕進行測試"), 16, 32);
    Label3 = MakeLabel(this, "", 16, 52);
    Label3->setStyleSheet("color: red");
    Label3->hide();
    Button1 = MakeButton(this, text::B5("進入"), 24, 76);
    Button2 = MakeButton(this, text::B5("測試"), 127, 76);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    QObject::connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    // rect() depends on the fixed size set at the top. On a 1920 x 1080 screen at the origin the
    // centres are (959, 539) and (112, 54), so the dialog goes to (847, 485).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TForm7::~TForm7() = default;

void TForm7::ApplyLobbyKind(LobbyKind lobbyKind) {
    Kind = lobbyKind;
    // Only the caption is set here; the Chinese texts are those the constructor gave.
    if (lobbyKind == LobbyKind::Standard) {
        SetCaption(text::B5("遊戲檢測"));
        return;
    }
    SetCaption("3D Game test");
    Label1->setText("3D game have some extent hardware requirements.");
    Label1->adjustSize();
    Label2->setText("Please click 'Test' button to check, thank you.");
    Label2->adjustSize();
    Button1->setText("Play");
    Button2->setText("Test");
    // Must follow both adjustSize calls. Label1's left margin is repeated on the right: with a
    // margin of 16 and a wider text of 300 the dialog becomes 332 wide.
    setFixedSize(2 * Label1->x() + std::max(Label1->width(), Label2->width()), height());
}

void TForm7::LoadCheckResult() {
    const CheckView view = LoadCheckView(InstallFolder, Kind, HardwareResult);
    Button1->setVisible(view.enterVisible);
    Button1->setEnabled(view.enterEnabled);
    Label3->setText(text::ToQString(view.resultText));
    Label3->hide();
}

void TForm7::Button1Click(QObject*) {
    Close();
    if (OnEnter) OnEnter(HardwareResult);
}

void TForm7::Button2Click(QObject*) {
    std::string error;
    // demo_ owns the started process object, and a new start replaces the former one. A failed
    // start only writes a debug line, and the dialog closes all the same.
    demo_ = StartProgram(InstallFolder / kHardwareTestProgram, InstallFolder, error);
    if (!demo_)
        win::OutputDebugString("lobby: " + std::string(kHardwareTestProgram) +
                               " not started: " + error);
    Close();
}
