#pragma once
// The suite's top-level windows, per user, so that one program can find
// another's window by title and ask it to close. Each registered window has
// a local socket and an info file in RegistryFolder(); entries of processes
// that are gone are ignored and cleaned up. Windows of other programs are
// not seen.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct WindowEntry {
    pid_t pid = 0;
    std::string id;     // the entry's file name stem
    std::string title;  // Big5
};

// Registered while it lives. onClose runs on the GUI thread when another
// program (or this one) asks the window to close. Needs a Qt application.
class WindowRegistration {
public:
    WindowRegistration(std::string_view titleBig5, std::function<void()> onClose);
    ~WindowRegistration();
    WindowRegistration(const WindowRegistration&) = delete;
    WindowRegistration& operator=(const WindowRegistration&) = delete;

    bool Registered() const;
    const std::string& Id() const;
    void SetTitle(std::string_view titleBig5);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// $XDG_RUNTIME_DIR/casino-windows, else /tmp/casino-windows-<uid>; made
// private to the user. Tests point it elsewhere.
std::filesystem::path RegistryFolder();
void SetRegistryFolder(const std::filesystem::path& folder);  // empty = default

// Live windows in registration order.
std::vector<WindowEntry> ListWindows();
// The first live window whose title equals title exactly.
std::optional<WindowEntry> FindWindow(std::string_view titleBig5);
// Asks the window to close and waits until it has handled it (false when it
// is gone or does not answer in time).
bool SendClose(const WindowEntry& window,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Asks every live window whose title contains text to close, without
// waiting for them; returns how many were asked.
int PostCloseContaining(std::string_view textBig5);

}  // namespace win
