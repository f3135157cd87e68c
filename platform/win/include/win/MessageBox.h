#pragma once
// Message boxes through Qt. A test answers them with a hook instead.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace win {

// Buttons
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
// Icons
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONHAND = MB_ICONERROR;
constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;
// Default button and modality
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_APPLMODAL = 0x0000;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;
constexpr unsigned MB_SETFOREGROUND = 0x10000;
constexpr unsigned MB_TOPMOST = 0x40000;

// Answers
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageBoxCall {
    QWidget* owner = nullptr;
    std::string text;     // Big5
    std::string caption;  // Big5
    unsigned type = 0;
};

using MessageBoxHook = std::function<int(const MessageBoxCall&)>;

// Shows a modal box and returns the button pressed (IDOK, IDYES, ...).
// With a hook set the hook answers and nothing is shown. Offscreen without a
// hook the default button is returned and a debug line written.
int MessageBox(QWidget* owner, std::string_view textBig5, std::string_view captionBig5,
               unsigned type);

// The button a box of this type returns when nobody answers it.
int DefaultButton(unsigned type);

// Replaces the hook; returns the previous one. Empty = show real boxes.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Installs a hook for a scope and records every call it answers.
class ScopedMessageBoxHook {
public:
    explicit ScopedMessageBoxHook(std::function<int(const MessageBoxCall&)> answer = {});
    ~ScopedMessageBoxHook();
    ScopedMessageBoxHook(const ScopedMessageBoxHook&) = delete;
    ScopedMessageBoxHook& operator=(const ScopedMessageBoxHook&) = delete;
    const std::vector<MessageBoxCall>& Calls() const { return calls_; }

private:
    std::function<int(const MessageBoxCall&)> answer_;
    std::vector<MessageBoxCall> calls_;
    MessageBoxHook previous_;
};

}  // namespace win
