#include "vcl/Application.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>

#include "text/Big5.h"
#include "vcl/Forms.h"
#include "win/Debug.h"
#include "win/Guard.h"
#include "win/MessageBox.h"

TApplication* Application = nullptr;

struct TApplication::Forms {
    std::vector<QPointer<TForm>> list;
};

TApplication::TApplication(int& argc, char** argv) : forms_(std::make_unique<Forms>()) {
    if (!QCoreApplication::instance()) ownApp_ = std::make_unique<QApplication>(argc, argv);
    // Hiding the lobby while a game runs, then closing a message box, must
    // not end the program; the main form's close does.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);
    Application = this;
    win::SetExceptionSink([this](std::string_view message) { ShowException(message); });
}

TApplication::~TApplication() {
    // Newest first: a later form may refer to an earlier one.
    for (auto it = forms_->list.rbegin(); it != forms_->list.rend(); ++it) {
        if (TForm* f = it->data()) {
            f->Free();
            delete f;
        }
    }
    if (Application == this) {
        win::SetExceptionSink({});
        Application = nullptr;
    }
}

void TApplication::SetTitle(std::string_view big5) {
    title_ = std::string(big5);
    QGuiApplication::setApplicationDisplayName(text::ToQString(big5));
}

bool TApplication::LoadIcon(const std::string& path) {
    QIcon icon(QString::fromLocal8Bit(path.c_str()));
    if (icon.isNull() || icon.availableSizes().isEmpty()) return false;
    SetIcon(icon);
    return true;
}

void TApplication::SetIcon(const QIcon& icon) {
    QGuiApplication::setWindowIcon(icon);
}

void TApplication::Adopt(TForm* form) {
    forms_->list.emplace_back(form);
    if (!mainForm_) mainForm_ = form;
    form->InitForm();
}

int TApplication::Run() {
    if (terminated_) return 0;
    if (ShowMainForm && mainForm_ && !mainForm_->isVisible()) mainForm_->Show();
    if (terminated_) return 0;
    return QCoreApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    // Ends the loop without asking the windows: a form that refuses to close
    // (a game between rounds) must not keep a terminated program running.
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Minimize() {
    if (mainForm_) mainForm_->showMinimized();
}

void TApplication::Restore() {
    if (mainForm_ && mainForm_->isMinimized()) mainForm_->showNormal();
}

void TApplication::BringToFront() {
    if (!mainForm_) return;
    mainForm_->raise();
    mainForm_->activateWindow();
}

void TApplication::ShowException(const std::exception& e) {
    ShowException(std::string_view(e.what()));
}

void TApplication::ShowException(std::string_view messageBig5) {
    win::OutputDebugString(std::string("exception: ") + std::string(messageBig5));
    win::MessageBox(mainForm_, messageBig5, title_, win::MB_OK | win::MB_ICONERROR);
}

void TApplication::Guarded(const std::function<void()>& fn) {
    win::RunGuarded(fn);
}
