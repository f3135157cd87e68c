/*
 * Checks the web panel interface in builds with and without the engine: when its library gets
 * loaded, which addresses pass, and how a panel behaves beside its Qt parent. Tests that create
 * widgets call App() first, because a QWidget needs a QApplication. Results that depend on the
 * build are compared with web::EngineBuiltIn(), so the same tests hold for both kinds of build.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <string>

#include "web/WebPanel.h"

namespace {

// Local statics are initialised in order on the first call, so PrepareApplication() runs before
// the QApplication is constructed. argc and argv are static because Qt keeps using them as long as
// the application lives.
QApplication& App() {
    static int argc = 1;
    static char name[] = "web_test";
    static char* argv[] = {name, nullptr};
    static const bool prepared = (web::PrepareApplication(), true);
    static QApplication app(argc, argv);
    (void)prepared;
    return app;
}

// Looks for the library's file name among the mappings of this process, so it sees libraries
// loaded at run time as well as linked ones.
bool EngineInProcess() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libQt6WebEngineCore") != std::string::npos) return true;
    return false;
}

// A program without a page never pays for the engine's libraries (the
// first test, for runs of the whole program).
TEST(WebPanel, EngineLoadsWithTheFirstPanelOnly) {
    App();
    EXPECT_FALSE(EngineInProcess());
    QWidget parent;
    auto panel = web::CreateWebPanel(&parent);
    EXPECT_EQ(EngineInProcess(), web::EngineBuiltIn());
    EXPECT_EQ(panel->CanShowPages(), web::EngineBuiltIn());
}

TEST(WebPanel, OnlyWebAndFileAddressesAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The upper-case HTTPS row requires a scheme match that ignores case; the httpx row fails a
    // check that merely looks for a leading "http".
    const Case cases[] = {
        {"http://127.0.0.1/a.html", true},
        {"HTTPS://example.com/", true},
        {"file:///tmp/x.html", true},
        {"javascript:alert(1)", false},
        {"ftp://host/", false},
        {"data:text/html,<b>x</b>", false},
        {"", false},
        {"www.example.com", false},
        {"c:\\page.html", false},
        {"httpx://host/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(web::IsAllowedUrl(c.url), c.allowed) << c.url;
}

TEST(WebPanel, RecordingPanelKeepsWhatItWasAsked) {
    web::RecordingWebPanel p;
    EXPECT_TRUE(p.Navigate("https://a.example/"));
    EXPECT_FALSE(p.Navigate("javascript:void(0)"));
    // Refused requests are recorded in asked too, while navigated holds the accepted ones: two
    // requests, one navigation.
    EXPECT_EQ(p.asked.size(), 2u);
    EXPECT_EQ(p.navigated, std::vector<std::string>{"https://a.example/"});
    p.SetBounds(1, 2, 3, 4);
    EXPECT_EQ(p.Bounds(), QRect(1, 2, 3, 4));
}

TEST(WebPanel, EnginePanelIsAChildAndRefusesOtherSchemes) {
    App();
    QWidget parent;
    auto panel = web::CreateWebPanel(&parent);
    ASSERT_NE(panel->Widget(), nullptr);
    EXPECT_EQ(panel->Widget()->parentWidget(), &parent);
    EXPECT_FALSE(panel->Visible());
    EXPECT_FALSE(panel->Navigate("javascript:alert(1)"));
    EXPECT_EQ(panel->CanShowPages(), web::EngineBuiltIn());
    panel->SetBounds(5, 6, 70, 80);
    panel->SetVisible(true);
    EXPECT_EQ(panel->Bounds(), QRect(5, 6, 70, 80));
    EXPECT_TRUE(panel->Visible());
}

TEST(WebPanel, PanelOutlivingItsParentStaysSafe) {
    App();
    auto parent = std::make_unique<QWidget>();
    auto panel = web::CreateWebPanel(parent.get());
    parent.reset();  // takes the view with it
    // Qt deleted the widget together with its parent, so the panel has to notice that and turn the
    // later calls into no-ops with an empty rectangle.
    EXPECT_EQ(panel->Widget(), nullptr);
    EXPECT_FALSE(panel->Visible());
    EXPECT_FALSE(panel->Navigate("http://127.0.0.1/"));
    panel->SetBounds(0, 0, 10, 10);
    EXPECT_EQ(panel->Bounds(), QRect());
}

TEST(WebPanel, SandboxIsOffOnlyForRoot) {
    ::unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // The variable is cleared beforehand so that a value inherited from the environment cannot
    // decide the result.
    web::PrepareEngine();
    EXPECT_EQ(std::getenv("QTWEBENGINE_DISABLE_SANDBOX") != nullptr, ::geteuid() == 0);
}

}  // namespace
