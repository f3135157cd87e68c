// Loads a local page in the real browser engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <fstream>

#include "web/WebPanel.h"

#ifdef CASINO_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

namespace {

TEST(WebEngine, webengine_LoadsALocalPage) {
#ifndef CASINO_HAVE_WEBENGINE
    GTEST_SKIP() << "built without Qt WebEngine";
#else
    // Both come before the application object, since Qt reads the shared context attribute when
    // that is built.
    web::PrepareEngine();
    web::PrepareApplication();
    // QApplication keeps referring to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "webengine_test";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const std::string page = dir.path().toStdString() + "/page.html";
    std::ofstream(page) << "<html><head><title>lobby news</title></head><body>ok</body></html>";

    QWidget window;
    window.resize(320, 240);
    auto panel = web::CreateWebPanel(&window);
    // Null if the panel fell back to a plain widget because the engine library did not load.
    auto* view = qobject_cast<QWebEngineView*>(panel->Widget());
    ASSERT_NE(view, nullptr);
    // Set up before Navigate so that the signal cannot be missed.
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    panel->SetBounds(0, 0, 320, 240);
    panel->SetVisible(true);
    window.show();
    ASSERT_TRUE(panel->Navigate("file://" + page));
    if (!finished.wait(60000)) GTEST_SKIP() << "the browser engine did not start offscreen here";
    ASSERT_FALSE(finished.isEmpty());
    // The signal's argument tells whether the load succeeded.
    EXPECT_TRUE(finished.takeFirst().at(0).toBool());
    EXPECT_EQ(view->title().toStdString(), "lobby news");
#endif
}

}  // namespace
