/*
 * Checks how forms and timers turn Qt events into VCL-style ones: creation, closing, ownership,
 * resizing, input, modal loops and exceptions in handlers. TProbe writes its events to a log that
 * the tests compare, and its public fields steer its answers.
 */
#include "vcl/Forms.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "AppFixture.h"
#include "vcl/Timer.h"
#include "win/Keys.h"

namespace {

// A form that records its events and can be told how to answer them.
class TProbe : public TForm {
public:
    explicit TProbe(QWidget* owner) : TForm(owner) {}
    std::vector<std::string> log;
    TCloseAction closeAction = caHide;
    bool allowResize = true;
    // Points to a counter outside the form, so the count can still be read after the form is gone.
    int* destroyed = nullptr;

protected:
    void FormCreate() override { log.push_back("create"); }
    void FormDestroy() override {
        if (destroyed) ++*destroyed;
    }
    void FormShow() override { log.push_back("show"); }
    void FormClose(TCloseAction& action) override {
        log.push_back("close");
        action = closeAction;
    }
    void FormCanResize(int& w, int& h, bool& resize) override {
        resize = allowResize;
        if (w > 500) w = 500;  // clamp, as a form may
    }
    void FormKeyDown(uint16_t& key, TShiftState shift) override {
        log.push_back("down " + std::to_string(key) + (shift & ssShift ? " shift" : ""));
    }
    void FormKeyPress(char& key) override { log.push_back(std::string("press ") + key); }
    void FormMouseDown(TMouseButton b, TShiftState shift, int x, int y) override {
        log.push_back("mouse " + std::to_string(b) + " " + std::to_string(x) + "," +
                      std::to_string(y) + (shift & ssCtrl ? " ctrl" : ""));
        // Thrown after logging, so the log shows that the event arrived even when its handler
        // fails.
        if (x == 13) throw std::runtime_error("bad click");
    }
};

using FormTest = AppTest;

TEST_F(FormTest, CreateShowAndCloseActions) {
    struct Case {
        TCloseAction action;
        bool visibleAfter;
    };
    // caNone refuses the close and the form stays up. A minimized window still counts as visible
    // to Qt, so caMinimize expects true as well.
    for (const Case c : {Case{caNone, true}, Case{caHide, false}, Case{caMinimize, true}}) {
        TProbe form(nullptr);
        form.InitForm();
        form.InitForm();  // once only
        form.Show();
        form.closeAction = c.action;
        form.Close();
        EXPECT_EQ(form.log, (std::vector<std::string>{"create", "show", "close"})) << c.action;
        EXPECT_EQ(form.isVisible(), c.visibleAfter) << c.action;
    }
}

TEST_F(FormTest, FreeRunsFormDestroyOnce) {
    int destroyed = 0;
    QPointer<TProbe> form = new TProbe(nullptr);
    form->destroyed = &destroyed;
    form->Show();
    form->closeAction = caFree;
    form->Close();
    // FormDestroy has run by the time Close returns, while the object itself goes later in the
    // event loop. The count is checked again afterwards to show that the deletion does not run it
    // a second time.
    EXPECT_EQ(destroyed, 1);
    ASSERT_TRUE(WaitFor([&] { return form.isNull(); }));
    EXPECT_EQ(destroyed, 1);
}

TEST_F(FormTest, OwnedFormsAreDestroyedWithTheirOwner) {
    int destroyed = 0;
    auto* owner = new TProbe(nullptr);
    auto* owned = new TProbe(owner);
    owner->destroyed = &destroyed;
    owned->destroyed = &destroyed;
    QPointer<TProbe> watch(owned);
    owner->Free();
    // Only the owner's FormDestroy has run so far; the owned form's follows when the deferred
    // deletion reaches it, which makes 2.
    EXPECT_EQ(destroyed, 1);
    ASSERT_TRUE(WaitFor([&] { return watch.isNull(); }));
    EXPECT_EQ(destroyed, 2) << "the owned form's FormDestroy ran too";
}

TEST_F(FormTest, CanResizeVetoesOrAdjusts) {
    TProbe form(nullptr);
    form.SetBounds(10, 10, 300, 200);
    form.Show();
    form.allowResize = false;
    // The veto brings the form back to 300x200. With resizing allowed, the request for 800x300 is
    // cut to 500x300 by the clamp in FormCanResize.
    form.resize(400, 300);
    EXPECT_EQ(form.size(), QSize(300, 200));
    form.allowResize = true;
    form.resize(800, 300);
    EXPECT_EQ(form.size(), QSize(500, 300));
}

TEST_F(FormTest, KeysAndMouseArriveAsVclEvents) {
    TProbe form(nullptr);
    form.Show();
    form.log.clear();
    // Letters report the code of the capital, so 'q' gives 81 and then the character itself.
    // Shift+Left logs Shift (16) before the arrow (37), F2 gives 113 without a character, and
    // keypad 5 gives 101 rather than the code of the digit row.
    QTest::keyClick(&form, 'q');
    QTest::keyClick(&form, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&form, Qt::Key_F2);
    QTest::keyClick(&form, Qt::Key_5, Qt::KeypadModifier);
    QTest::mouseClick(&form, Qt::RightButton, Qt::ControlModifier, QPoint(7, 9));
    EXPECT_EQ(form.log,
              (std::vector<std::string>{"down 81", "press q", "down 16 shift", "down 37 shift",
                                        "down 113", "down 101", "press 5", "mouse 1 7,9 ctrl"}));
}

TEST_F(FormTest, ExceptionInAnEventIsShownAndTheFormGoesOn) {
    TProbe form(nullptr);
    form.Show();
    form.log.clear();
    // x = 13 makes the handler throw; the click at 14 shows that events still arrive afterwards,
    // with a single message box recorded.
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(13, 1));
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(14, 1));
    EXPECT_EQ(form.log, (std::vector<std::string>{"mouse 0 13,1", "mouse 0 14,1"}));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "bad click");
}

TEST_F(FormTest, ShowModalEndsWithTheModalResult) {
    TProbe form(nullptr);
    // Set up before ShowModal, which does not return until the modal loop ends. The second round
    // closes the form without a result and expects mrCancel.
    QTimer::singleShot(10, [&] { form.SetModalResult(mrOk); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.isVisible());
    QTimer::singleShot(10, [&] { form.Close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(FormTest, TimerTicksAndSurvivesAThrowingHandler) {
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&] {
        ++ticks;
        if (ticks == 1) throw std::runtime_error("tick failed");
    };
    timer.SetInterval(5);
    // The first tick throws, so reaching three shows that the timer keeps running after a failed
    // handler.
    ASSERT_TRUE(WaitFor([&] { return ticks >= 3; }));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "tick failed");

    timer.SetEnabled(false);
    const int stopped = ticks;
    QTest::qWait(30);
    EXPECT_EQ(ticks, stopped);
    // Tick does not look at the enabled state, so a direct call counts even while the timer is
    // off.
    timer.Tick();  // stepped by hand
    EXPECT_EQ(ticks, stopped + 1);
    // The event loop does not run between these two calls, so no tick slips in before the interval
    // of 0 stops the timer.
    timer.SetEnabled(true);
    timer.SetInterval(0);  // 0 stops it as well
    QTest::qWait(30);
    EXPECT_EQ(ticks, stopped + 1);
}

}  // namespace
