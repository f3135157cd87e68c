/*
 * Answers a message box in one of three ways, tried in order: the installed hook, the default
 * button when no widget can be shown to a user, or a real modal QMessageBox. The type word is
 * split into bit fields for buttons, icon and default button, and the same button list serves both
 * the display and the translation of the click back into an ID. ScopedMessageBoxHook builds on
 * SetMessageBoxHook, putting the earlier hook back when it ends.
 */
#include "win/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <mutex>

#include "text/Big5.h"
#include "win/Debug.h"

namespace win {
namespace {

std::mutex mutex;
MessageBoxHook hook;

std::vector<int> Buttons(unsigned type) {
    // The low four bits select the button set; values not listed get a single OK.
    switch (type & 0xF) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

QMessageBox::StandardButton QtButton(int id) {
    switch (id) {
        case IDCANCEL:
            return QMessageBox::Cancel;
        case IDABORT:
            return QMessageBox::Abort;
        case IDRETRY:
            return QMessageBox::Retry;
        case IDIGNORE:
            return QMessageBox::Ignore;
        case IDYES:
            return QMessageBox::Yes;
        case IDNO:
            return QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon QtIcon(unsigned type) {
    switch (type & 0xF0) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

int DefaultButton(unsigned type) {
    std::vector<int> buttons = Buttons(type);
    // MB_YESNO | MB_DEFBUTTON2 is 0x104, so the index is 1 and the answer IDNO. With MB_OK the
    // same index lies past the end, and the first button is used.
    size_t index = (type >> 8) & 0xF;
    return buttons[index < buttons.size() ? index : 0];
}

int MessageBox(QWidget* owner, std::string_view textBig5, std::string_view captionBig5,
               unsigned type) {
    MessageBoxHook answer;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The copy lets the hook run without the lock, so it may open another box or change the
        // hook.
        answer = hook;
    }
    if (answer)
        return answer(MessageBoxCall{owner, std::string(textBig5), std::string(captionBig5), type});

    // A QMessageBox is a widget, so a plain QGuiApplication is not enough here.
    const bool noScreen = qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr ||
                          QGuiApplication::platformName() == QLatin1String("offscreen");
    if (noScreen) {
        // Nobody could press a button: answer with the default one.
        int id = DefaultButton(type);
        OutputDebugString(std::string("MessageBox [") + std::string(captionBig5) + "] " +
                          std::string(textBig5) + " -> " + std::to_string(id));
        return id;
    }

    QMessageBox box(QtIcon(type), text::ToQString(captionBig5), text::ToQString(textBig5),
                    QMessageBox::NoButton, owner);
    // Box texts may come from a server: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    std::vector<int> ids = Buttons(type);
    for (int id : ids) box.addButton(QtButton(id));
    // Set after the loop because Qt looks the default up among the buttons already added.
    box.setDefaultButton(QtButton(DefaultButton(type)));
    // Escape means Cancel where there is one, else the only button.
    bool hasCancel = std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end();
    if (hasCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (ids.size() == 1)
        box.setEscapeButton(QtButton(ids[0]));
    if (type & (MB_TOPMOST | MB_SYSTEMMODAL)) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (int id : ids)
        if (clicked && box.standardButton(clicked) == QtButton(id)) return id;
    // Reached when the box closed without a click on one of its buttons.
    return hasCancel ? IDCANCEL : DefaultButton(type);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook h) {
    std::lock_guard<std::mutex> lock(mutex);
    std::swap(hook, h);
    return h;
}

ScopedMessageBoxHook::ScopedMessageBoxHook(std::function<int(const MessageBoxCall&)> answer)
    : answer_(std::move(answer)) {
    // The lambda holds this, so the object must stay at its address while the hook is installed;
    // the deleted copy operations ensure that.
    previous_ = SetMessageBoxHook([this](const MessageBoxCall& call) {
        calls_.push_back(call);
        // The call is recorded before it is answered, so an answer function that throws still
        // leaves its entry in Calls().
        return answer_ ? answer_(call) : DefaultButton(call.type);
    });
}

ScopedMessageBoxHook::~ScopedMessageBoxHook() {
    // Nested scopes must end in reverse order, or an outer hook would be restored after its object
    // is gone.
    SetMessageBoxHook(std::move(previous_));
}

}  // namespace win
