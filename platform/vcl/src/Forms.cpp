/*
 * Turns Qt widget events into the Form... handlers, each run through TApplication::Guarded.
 * InitForm and RunDestroy use the created_ and destroyed_ flags to run FormCreate and FormDestroy
 * at most once. ShowModal nests an event loop and publishes it in modalLoop_, through which
 * SetModalResult, Free and an accepted close end it. A close asks FormCloseQuery first, then lets
 * FormClose choose the action.
 */
#include "vcl/Forms.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "text/Big5.h"
#include "vcl/Application.h"
#include "win/Keys.h"

// Buttons other than right and middle, such as the side buttons, count as left.
TMouseButton ButtonFromQt(Qt::MouseButton b) {
    switch (b) {
        case Qt::RightButton:
            return mbRight;
        case Qt::MiddleButton:
            return mbMiddle;
        default:
            return mbLeft;
    }
}

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier) s |= ssShift;
    if (modifiers & Qt::AltModifier) s |= ssAlt;
    if (modifiers & Qt::ControlModifier) s |= ssCtrl;
    if (buttons & Qt::LeftButton) s |= ssLeft;
    if (buttons & Qt::RightButton) s |= ssRight;
    if (buttons & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// A form is a window of its own even when it has an owner.
TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    setMouseTracking(true);  // moves arrive without a button held, as on Windows
    setFocusPolicy(Qt::StrongFocus);
}

TForm::~TForm() {
    // Forms this one owns are still whole here (Qt deletes them after this
    // body), so their FormDestroy can run, as owned forms' do in the VCL.
    for (TForm* child : findChildren<TForm*>(Qt::FindDirectChildrenOnly)) child->RunDestroy();
}

// The flag is set before the call, so a FormDestroy that itself calls Free does not run again.
void TForm::RunDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    TApplication::Guarded([this] { FormDestroy(); });
}

bool TForm::IsMainForm() const {
    return Application && Application->MainForm() == this;
}

// Reached from Adopt, Show and showEvent. The flag is set first, so a FormCreate that calls Show
// returns here at once instead of recursing.
void TForm::InitForm() {
    if (created_) return;
    created_ = true;
    TApplication::Guarded([this] { FormCreate(); });
}

// FormDestroy runs now, but deletion waits for the event loop, so a form can call this from one of
// its own handlers.
void TForm::Free() {
    RunDestroy();
    if (modalLoop_) modalLoop_->quit();
    deleteLater();
}

void TForm::SetCaption(std::string_view big5) {
    caption_ = std::string(big5);
    setWindowTitle(text::ToQString(big5));
}

void TForm::SetBounds(int left, int top, int w, int h) {
    move(left, top);
    resize(w, h);
}

void TForm::SetStayOnTop(bool on) {
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible) show();  // changing flags hides a window
}

void TForm::SetBorderless(bool on) {
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, on);
    if (wasVisible) show();
}

void TForm::Show() {
    InitForm();
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
}

void TForm::Hide() {
    hide();
}

void TForm::Close() {
    close();
}

// mrNone only stores the value and leaves a modal form open; any other result also ends its loop.
void TForm::SetModalResult(int result) {
    ModalResult = result;
    if (result != mrNone && modalLoop_) modalLoop_->quit();
}

int TForm::ShowModal() {
    // Cleared so that the result of an earlier showing is not returned again.
    ModalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    // The form may be deleted while the loop runs. After that no member can be touched, so the
    // pointer is checked before modalLoop_ is reset.
    QPointer<TForm> self(this);
    // A FormShow that hides the form leaves nothing on screen to end the loop, so it is not
    // entered.
    if (isVisible()) loop.exec();
    if (!self) return mrCancel;
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
    hide();
    // A form closed without a result counts as cancelled.
    if (ModalResult == mrNone) ModalResult = mrCancel;
    return ModalResult;
}

void TForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Covers a form shown by Qt's own show() rather than Show: FormCreate still comes before
    // FormShow.
    InitForm();
    TApplication::Guarded([this] { FormShow(); });
}

void TForm::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    TApplication::Guarded([this] { FormHide(); });
}

void TForm::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            TApplication::Guarded([this] { FormActivate(); });
        else
            TApplication::Guarded([this] { FormDeactivate(); });
    }
}

// FormCanResize may change w and h or refuse. With a width of 280 raised to 300, resize(300, h)
// raises a nested event that returns at the inCanResize_ test, and FormResize then runs once, from
// the outer call. A refused size goes back to the old one without FormResize.
void TForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (inCanResize_) return;
    int w = e->size().width(), h = e->size().height();
    bool allow = true;
    TApplication::Guarded([&] { FormCanResize(w, h, allow); });
    inCanResize_ = true;
    // The first event of a window can carry an invalid old size; there is then nothing to go back
    // to.
    if (!allow && e->oldSize().isValid())
        resize(e->oldSize());
    else if (allow && (w != e->size().width() || h != e->size().height()))
        resize(w, h);
    inCanResize_ = false;
    if (allow) TApplication::Guarded([this] { FormResize(); });
}

void TForm::closeEvent(QCloseEvent* e) {
    bool canClose = true;
    TApplication::Guarded([&] { FormCloseQuery(canClose); });
    if (!canClose) {
        e->ignore();
        return;
    }
    // By default a closed form is only hidden and can be shown again; caFree is what deletes it.
    TCloseAction action = caHide;
    TApplication::Guarded([&] { FormClose(action); });
    if (action == caNone) {
        e->ignore();
        return;
    }
    if (modalLoop_) modalLoop_->quit();
    const bool main = IsMainForm();
    if (action == caMinimize) {
        e->ignore();
        showMinimized();
    } else {
        e->accept();
        if (action == caFree) Free();
    }
    // Closing the main form ends the program.
    if (main && Application) Application->Terminate();
}

void TForm::keyPressEvent(QKeyEvent* e) {
    uint16_t key = win::VirtualKeyFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    TShiftState shift = ShiftStateFromQt(e->modifiers(), Qt::NoButton);
    if (key != 0) TApplication::Guarded([&] { FormKeyDown(key, shift); });
    const QString t = e->text();
    // FormKeyPress gets single ASCII characters only. F1 has no text and gives just FormKeyDown; a
    // Chinese character does not reach FormKeyPress.
    if (t.size() == 1 && t[0].unicode() < 0x80 && t[0].unicode() != 0) {
        char c = static_cast<char>(t[0].unicode());
        TApplication::Guarded([&] { FormKeyPress(c); });
    }
}

void TForm::keyReleaseEvent(QKeyEvent* e) {
    uint16_t key = win::VirtualKeyFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    TShiftState shift = ShiftStateFromQt(e->modifiers(), Qt::NoButton);
    if (key != 0) TApplication::Guarded([&] { FormKeyUp(key, shift); });
}

void TForm::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    TApplication::Guarded([&] { FormMouseDown(ButtonFromQt(e->button()), shift, p.x(), p.y()); });
}

void TForm::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    TApplication::Guarded([&] { FormMouseMove(shift, p.x(), p.y()); });
}

// Qt leaves the released button out of buttons(), so ssLeft is set in the FormMouseDown of a left
// click but not in its FormMouseUp.
void TForm::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons());
    TApplication::Guarded([&] { FormMouseUp(ButtonFromQt(e->button()), shift, p.x(), p.y()); });
}

void TForm::mouseDoubleClickEvent(QMouseEvent* e) {
    // Windows sends down, up, double click, up: the second press is the double click.
    const QPoint p = e->position().toPoint();
    TShiftState shift = ShiftStateFromQt(e->modifiers(), e->buttons()) | ssDouble;
    TApplication::Guarded([&] { FormMouseDown(ButtonFromQt(e->button()), shift, p.x(), p.y()); });
    TApplication::Guarded([this] { FormDblClick(); });
}

void TForm::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    // Qt allows painting on a widget only during its paint event, so FormPaint must finish its
    // drawing before it returns.
    TApplication::Guarded([this] { FormPaint(); });
}
