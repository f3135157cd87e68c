// The panel over Qt WebEngine, or a placeholder when the build lacks it.
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "text/Big5.h"
#include "web/WebPanel.h"
#include "win/Debug.h"

#ifdef CASINO_HAVE_WEBENGINE
#include <QWebEngineView>
#endif

namespace web {

namespace {

class EnginePanel : public WebPanel {
public:
    explicit EnginePanel(QWidget* parent) {
#ifdef CASINO_HAVE_WEBENGINE
        view_ = new QWebEngineView(parent);
#else
        view_ = new QWidget(parent);
#endif
        view_->hide();
    }
    ~EnginePanel() override {
        delete view_;
    }

    bool Navigate(std::string_view url) override {
        if (!IsAllowedUrl(url)) {
            win::OutputDebugString("web panel: refused address " + std::string(url));
            return false;
        }
        if (!view_) return false;
#ifdef CASINO_HAVE_WEBENGINE
        static_cast<QWebEngineView*>(view_.data())->load(QUrl(text::ToQString(url)));
        return true;
#else
        win::OutputDebugString("web panel: this build cannot show pages");
        return false;
#endif
    }
    void SetBounds(int left, int top, int width, int height) override {
        if (view_) view_->setGeometry(left, top, width, height);
    }
    QRect Bounds() const override {
        return view_ ? view_->geometry() : QRect();
    }
    void SetVisible(bool on) override {
        if (view_) view_->setVisible(on);
    }
    bool Visible() const override {
        return view_ && view_->isVisibleTo(view_->parentWidget());
    }
    bool CanShowPages() const override {
        return EngineBuiltIn();
    }
    QWidget* Widget() override {
        return view_;
    }

private:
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
    return std::make_unique<EnginePanel>(parent);
}

}  // namespace web
