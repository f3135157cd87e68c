// The panel over the browser engine, loaded on first use, or a placeholder
// when the engine's library is not there.
#include <QPointer>
#include <QString>
#include <QWidget>

#include "text/Big5.h"
#include "web/WebPanel.h"
#include "win/Debug.h"
#include "win/DynamicLibrary.h"
#include "win/Paths.h"

namespace web {

namespace {

using CreateViewFn = QWidget* (*)(QWidget* parent);
using LoadFn = void (*)(QWidget* view, const QString* url);

struct Engine {
    CreateViewFn createView = nullptr;
    LoadFn load = nullptr;
    // Never unloaded: the engine cannot be taken out of a running process.
    win::DynamicLibrary* library = nullptr;
};

// The engine's library beside the program, loaded once. Null functions when it
// is not there or not built.
const Engine& LoadedEngine() {
    static const Engine engine = [] {
        Engine e;
#ifdef CASINO_HAVE_WEBENGINE
        std::string why;
        auto lib = win::DynamicLibrary::Open(win::ProgramFolder(), CASINO_WEB_ENGINE_NAME, &why);
        if (!lib) {
            win::OutputDebugString("web panel: browser engine not loaded: " + why);
            return e;
        }
        e.createView = lib->Function<CreateViewFn>("CasinoWebCreateView");
        e.load = lib->Function<LoadFn>("CasinoWebLoad");
        if (!e.createView || !e.load) {
            win::OutputDebugString("web panel: browser engine library incomplete");
            e = Engine{};
            return e;
        }
        e.library = lib.release();
#endif
        return e;
    }();
    return engine;
}

class EnginePanel : public WebPanel {
public:
    EnginePanel(QWidget* parent, const Engine& engine) : engine_(engine) {
        view_ = engine_.createView ? engine_.createView(parent) : new QWidget(parent);
        view_->hide();
    }
    ~EnginePanel() override { delete view_; }

    bool Navigate(std::string_view url) override {
        if (!IsAllowedUrl(url)) {
            win::OutputDebugString("web panel: refused address " + std::string(url));
            return false;
        }
        if (!view_) return false;
        if (!engine_.load) {
            win::OutputDebugString("web panel: this build cannot show pages");
            return false;
        }
        const QString address = text::ToQString(url);
        engine_.load(view_, &address);
        return true;
    }
    void SetBounds(int left, int top, int width, int height) override {
        if (view_) view_->setGeometry(left, top, width, height);
    }
    QRect Bounds() const override { return view_ ? view_->geometry() : QRect(); }
    void SetVisible(bool on) override {
        if (view_) view_->setVisible(on);
    }
    bool Visible() const override { return view_ && view_->isVisibleTo(view_->parentWidget()); }
    bool CanShowPages() const override { return engine_.load != nullptr; }
    QWidget* Widget() override { return view_; }

private:
    const Engine& engine_;
    // The parent may go first and take the view with it.
    QPointer<QWidget> view_;
};

}  // namespace

bool EngineBuiltIn() {
#ifdef CASINO_HAVE_WEBENGINE
    return true;
#else
    return false;
#endif
}

std::unique_ptr<WebPanel> CreateWebPanel(QWidget* parent) {
    PrepareEngine();
    return std::make_unique<EnginePanel>(parent, LoadedEngine());
}

}  // namespace web
