#pragma once
// The lobby's web browser panels. A panel is a child control of its window
// that shows one page; only http, https and file addresses are navigated.
#include <QRect>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace web {

// True for an address whose scheme is http, https or file (any case).
bool IsAllowedUrl(std::string_view url);

class WebPanel {
public:
    virtual ~WebPanel() = default;
    // Opens url (Big5/ASCII bytes). A refused scheme, or a panel that cannot
    // show pages, returns false and the panel keeps what it showed.
    virtual bool Navigate(std::string_view url) = 0;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual QRect Bounds() const = 0;
    virtual void SetVisible(bool on) = 0;
    virtual bool Visible() const = 0;
    // Whether this panel can draw pages at all (a build without the engine cannot).
    virtual bool CanShowPages() const = 0;
    // The control itself, or null when there is none.
    virtual QWidget* Widget() = 0;
};

// A panel over the browser engine as a child of parent. Without the engine
// in the build the panel still exists but reports that it cannot show pages.
std::unique_ptr<WebPanel> CreateWebPanel(QWidget* parent);

// Whether the build has the browser engine.
bool EngineBuiltIn();

// Runs before the application object is made: the engine, loaded only with
// the first panel, needs the GL contexts of the windows to be shared.
void PrepareApplication();

// Keeps the engine's sandbox on, except when the process runs as root,
// where the engine cannot start with it. Runs before the first panel.
void PrepareEngine();

// A panel that records what it was asked, for tests of its users.
class RecordingWebPanel : public WebPanel {
public:
    bool Navigate(std::string_view url) override;
    void SetBounds(int left, int top, int width, int height) override {
        bounds_ = QRect(left, top, width, height);
    }
    QRect Bounds() const override { return bounds_; }
    void SetVisible(bool on) override { visible_ = on; }
    bool Visible() const override { return visible_; }
    bool CanShowPages() const override { return true; }
    QWidget* Widget() override { return nullptr; }

    // Every address asked for, refused ones included, and those navigated.
    std::vector<std::string> asked;
    std::vector<std::string> navigated;

private:
    QRect bounds_;
    bool visible_ = false;
};

}  // namespace web
