// The browser engine's side of the web panels, built as a library of its
// own: the lobby loads it with its first panel, so that a lobby without a
// page never loads the engine's libraries.
#include <QUrl>
#include <QWebEngineView>

extern "C" {

__attribute__((visibility("default"))) QWidget* CasinoWebCreateView(QWidget* parent) {
    return new QWebEngineView(parent);
}

__attribute__((visibility("default"))) void CasinoWebLoad(QWidget* view, const QString* url) {
    if (auto* v = qobject_cast<QWebEngineView*>(view)) v->load(QUrl(*url));
}

}  // extern "C"
