#pragma once
// The application object. Exceptions thrown in event handlers are caught
// where the stand-ins dispatch them, shown through ShowException, and the
// program goes on.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QApplication;
class QIcon;
class TForm;

class TApplication {
public:
    // Creates the QApplication unless one exists, and becomes `Application`.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize() {}
    void SetTitle(std::string_view big5);
    const std::string& Title() const { return title_; }
    // Loads the icon file (".ico" and the like); false when it does not load.
    bool LoadIcon(const std::string& path);
    void SetIcon(const QIcon& icon);

    bool ShowMainForm = true;

    // Constructs a form owned by the application (args after its owner) and
    // runs its FormCreate; the first one becomes the main form.
    template <class T, class... Args>
    void CreateForm(T*& form, Args&&... args) {
        form = new T(nullptr, std::forward<Args>(args)...);
        Adopt(form);
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form (when ShowMainForm) and runs the event loop until
    // Terminate or the main form closes. Returns the loop's exit code.
    int Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();
    void Minimize();
    void Restore();
    void BringToFront();

    // A message box with the exception's text, caption Title, owned by the main form.
    void ShowException(const std::exception& e);
    void ShowException(std::string_view messageBig5);
    // Runs fn; an exception it throws is shown and swallowed.
    static void Guarded(const std::function<void()>& fn);

private:
    void Adopt(TForm* form);
    struct Forms;
    std::unique_ptr<QApplication> ownApp_;
    std::unique_ptr<Forms> forms_;
    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

// The application object of the running program, null before its creation.
extern TApplication* Application;
