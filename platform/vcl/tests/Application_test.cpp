/*
 * Runs an application from creation to termination in a single test: title, icon, forms, main loop
 * and guarded exceptions. Timers drive the windows while Run blocks.
 */
#include "vcl/Application.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "vcl/Forms.h"
#include "win/MessageBox.h"

namespace {

class TMain : public TForm {
public:
    explicit TMain(QWidget* owner) : TForm(owner) {}
    int created = 0;

protected:
    void FormCreate() override { ++created; }
};

// One test: the application object runs once per program.
TEST(Application, RunsTheMainFormUntilItCloses) {
    int argc = 1;
    char name[] = "app_test";
    char* argv[] = {name, nullptr};
    TApplication app(argc, argv);
    ASSERT_EQ(Application, &app);
    win::ScopedMessageBoxHook boxes;

    app.SetTitle("Tamsel");
    EXPECT_EQ(app.Title(), "Tamsel");
    EXPECT_FALSE(app.LoadIcon("/nonexistent/Client.ico"));
    // The first form created becomes the main form; the second is there to show that a later one
    // does not take its place.
    TMain* main = nullptr;
    app.CreateForm(main);
    TMain* second = nullptr;
    app.CreateForm(second);
    EXPECT_EQ(app.MainForm(), main);
    EXPECT_EQ(main->created, 1);
    EXPECT_EQ(second->created, 1);

    // A hidden second window closing does not end the program; the main form's close does.
    bool sawMainVisible = false;
    // The timers form a timeline inside Run: the second window closes at 10 ms, the termination
    // flag is sampled at 40 ms, and the main form closes at 60 ms.
    QTimer::singleShot(10, [&] {
        sawMainVisible = main->isVisible();
        second->Show();
        second->Close();
    });
    // Starts as true, so the check below also fails if the sampling timer never fires.
    bool terminatedEarly = true;
    QTimer::singleShot(40, [&] { terminatedEarly = app.Terminated(); });
    QTimer::singleShot(60, [&] { main->Close(); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(sawMainVisible);
    EXPECT_FALSE(terminatedEarly);
    EXPECT_TRUE(app.Terminated());

    // Terminate before Run: Run returns at once.
    app.Terminate();
    EXPECT_EQ(app.Run(), 0);

    TApplication::Guarded([] { throw std::logic_error("guarded"); });
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "guarded");
    EXPECT_EQ(boxes.Calls()[0].caption, "Tamsel");
    EXPECT_EQ(boxes.Calls()[0].type, win::MB_OK | win::MB_ICONERROR);
}

}  // namespace
