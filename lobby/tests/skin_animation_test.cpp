// The skin animations' frames and pace.
#include "Animation.h"
#include "skin_fixture.h"
#include "support/PaintCounter.h"
#include "win/Clock.h"

namespace {

// The picture's width alone gives the row length: 400 / 100 is four frames to a row, so frame 5
// lands in column 1 of row 1, at (100, 50).
TEST(SkinAnimation, FramesRunRowByRow) {
    // Four by two frames of 100 x 50 on a 400 x 100 picture.
    struct Case {
        int frame;
        QRect rect;
    } const cases[] = {{0, {0, 0, 100, 50}},
                       {3, {300, 0, 100, 50}},
                       {4, {0, 50, 100, 50}},
                       {5, {100, 50, 100, 50}},
                       {7, {300, 50, 100, 50}}};
    for (const Case& c : cases)
        EXPECT_EQ(AnimationFrameRect(c.frame, {100, 50}, 400), c.rect) << c.frame;
}

// Builds a skin whose animations are described by the given Client.dat text and drives them by
// hand. The clock moves only through Step, so a frame's timing never depends on how fast the test
// runs.
struct AnimationSkin {
    SkinDir dir;
    win::ManualClock clock;
    SkinWindow* w = nullptr;
    std::unique_ptr<SkinAnimations> made;
    // Indexed by frame number; a test tells which frame is drawn by comparing Shown with an entry
    // here.
    std::vector<QColor> colours;

    explicit AnimationSkin(const std::string& dat) {
        // Eight frames, four to a row, each its own colour.
        QImage strip(400, 100, QImage::Format_RGB32);
        QPainter p(&strip);
        for (int f = 0; f < 8; ++f) {
            // Every channel stays within 0 to 255 up to frame 7, which is (195, 60, 210).
            colours.emplace_back(20 + f * 25, 200 - f * 20, f * 30);
            p.fillRect(AnimationFrameRect(f, {100, 50}, 400), colours.back());
        }
        p.end();
        dir.Picture("Animation_0.src", strip);
        dir.Picture("Animation_1.src", strip);
        dir.Dat(dat);
        // The manual clock goes in before the animations are made and loaded, so they never see
        // real time.
        win::SetClock(&clock);
        w = new SkinWindow(dir);
        made = std::make_unique<SkinAnimations>(w->window, w->skin, dir.Files().skinFile);
        made->Load();
    }
    ~AnimationSkin() {
        // The clock is a member, so the global one must be restored here, before the members are
        // destroyed.
        delete w;
        win::ResetClock();
    }
    SkinAnimations& animations() const { return *made; }
    int Frame(int i) const { return animations().List().at(size_t(i))->frame; }
    // Samples the picture the image holds, not the screen, so it also works while the animation is
    // hidden. Pixel (10, 10) needs a cell larger than that.
    QRgb Shown(int i) const {
        return ToQRgb(animations().List().at(size_t(i))->image->Picture().Pixel(10, 10));
    }
    // Calls the timer's handler directly, one event per call however large ms is.
    void Step(uint32_t ms) {
        clock.Advance(ms);
        animations().AnimationTimerTimer();
    }
};

// Max counts the columns and Line the rows: 4 by 2 on the 400 x 100 strip gives eight cells of 100
// x 50, while Max=8 without a Line gives one row of 50 x 100 cells.
TEST(SkinAnimation, LoadsUntilTheFirstMissingOne) {
    AnimationSkin a(
        "[Animation_0]\nMax=4\nLine=2\nLeft=30\nTop=40\n[Animation_1]\nMax=8\n[Animation_3]\nMax="
        "1\n");
    ASSERT_EQ(a.animations().List().size(), 2u);  // Animation_2 missing ends the list
    const auto& first = *a.animations().List()[0];
    EXPECT_EQ(first.frameCount, 8);
    EXPECT_EQ(first.image->geometry(), QRect(30, 40, 100, 50));
    EXPECT_EQ(a.animations().List()[1]->image->size(), QSize(50, 100));
    EXPECT_EQ(a.Shown(0), a.colours[0].rgb());
    EXPECT_TRUE(a.animations().AnimationTimer()->Enabled());
    EXPECT_EQ(a.animations().AnimationTimer()->Interval(), kAnimationTimerMs);

    // Animation_0.src exists here too, so it is the missing section that ends the list at once and
    // leaves the timer off.
    AnimationSkin none("[Animation_1]\nMax=4\n");
    EXPECT_TRUE(none.animations().List().empty());
    EXPECT_FALSE(none.animations().AnimationTimer()->Enabled());
}

TEST(SkinAnimation, CellsAreBoundedByThePicture) {
    // A 400 x 100 strip holds at most 400 columns and 100 rows of cells.
    AnimationSkin a(
        "[Animation_0]\nMax=2147483647\nLine=2147483647\n[Animation_1]\nMax=8\nLine=-3\n");
    // Both counts are clamped to the strip's pixels before they are multiplied, so the huge values
    // give 40000 cells of one pixel. A Line of -3 counts as one row.
    ASSERT_EQ(a.animations().List().size(), 2u);
    EXPECT_EQ(a.animations().List()[0]->frameCount, 400 * 100);
    EXPECT_EQ(a.animations().List()[0]->image->size(), QSize(1, 1));
    EXPECT_EQ(a.animations().List()[1]->frameCount, 8);
    EXPECT_EQ(a.animations().List()[1]->image->size(), QSize(50, 100));
    a.Step(1000);
    EXPECT_EQ(a.Frame(0), 1);
}

TEST(SkinAnimation, EachRunsAtItsOwnPace) {
    AnimationSkin a(
        "[Animation_0]\nMax=4\nLine=2\nTimer=100\n[Animation_1]\nMax=4\nLine=2\nTimer=0\n");
    a.Step(99);
    EXPECT_EQ(a.Frame(0), 0);
    EXPECT_EQ(a.Frame(1), 1);  // Timer 0: every event
    a.Step(1);
    EXPECT_EQ(a.Frame(0), 1);
    EXPECT_EQ(a.Shown(0), a.colours[1].rgb());
    // A late event shows one frame, never catches up.
    a.Step(450);
    EXPECT_EQ(a.Frame(0), 2);
    // Six more frames take animation 0 from 2 to 8, which wraps to 0.
    for (int i = 0; i < 6; ++i) a.Step(100);
    EXPECT_EQ(a.Frame(0), 0);  // wrapped after frame 7
    EXPECT_EQ(a.Frame(1), 1);  // nine events over eight frames
}

TEST(SkinAnimation, HiddenOnesAdvanceUndrawnAndTransparencyFollowsTheFrame) {
    AnimationSkin a("[Animation_0]\nMax=4\nLine=2\nTimer=10\nTransColor=1\n");
    a.animations().SetAnimationVisible(0, false);
    EXPECT_FALSE(a.animations().AnimationVisible(0));
    a.Step(10);
    a.Step(10);
    EXPECT_EQ(a.Frame(0), 2);
    // The picture still holds frame 0 although the counter stands at 2; showing the animation
    // again must draw the current frame at once, without waiting for a timer event.
    EXPECT_EQ(a.Shown(0), a.colours[0].rgb());  // not drawn while hidden
    a.animations().SetAnimationVisible(0, true);
    EXPECT_EQ(a.Shown(0), a.colours[2].rgb());
    const TBitmap& pic = a.animations().List()[0]->image->Picture();
    EXPECT_TRUE(pic.Transparent);
    // The key colour is taken anew from the frame drawn, so it is frame 2's colour and not the one
    // set at loading.
    EXPECT_EQ(ToQRgb(pic.TransparentColor), a.colours[2].rgb());
    a.animations().SetAnimationVisible(5, true);  // no such animation
}

using support::PaintCounter;

TEST(SkinAnimation, ShowingAShownOneRedrawsNothing) {
    // The hover shows the halls' animations again on every pump tick.
    AnimationSkin a("[Animation_0]\nMax=4\nLine=2\nTimer=10\n");
    a.w->window.show();
    // The first paint is let through before the counter is installed, so only later repaints
    // count. With the clock standing still, a timer event during this call cannot advance a frame.
    QApplication::processEvents();
    PaintCounter counter;
    a.animations().List()[0]->image->installEventFilter(&counter);
    for (int i = 0; i < 3; ++i) a.animations().SetAnimationVisible(0, true);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    a.animations().SetAnimationVisible(0, false);
    // The frame changes while hidden, so showing it has something new to draw.
    a.Step(10);
    a.animations().SetAnimationVisible(0, true);
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(a.Shown(0), a.colours[1].rgb());
}

TEST(SkinAnimation, FramesWithoutAKeyHideWhatIsUnderThem) {
    for (const bool keyed : {false, true}) {
        AnimationSkin a(std::string("[Animation_0]\nMax=4\nLine=2\nTimer=10\nTransColor=") +
                        (keyed ? "1" : "0") + "\n");
        a.w->window.show();
        QApplication::processEvents();
        PaintCounter window;
        // Installed on the window, not the image: it counts whether a new frame makes Qt repaint
        // what lies beneath.
        a.w->window.installEventFilter(&window);
        a.Step(10);
        QApplication::processEvents();
        EXPECT_EQ(a.Frame(0), 1);
        EXPECT_EQ(a.animations().List()[0]->image->Opaque(), !keyed);
        // A keyed frame shows the window through; a frame without a key
        // leaves the window undrawn.
        EXPECT_EQ(window.paints > 0, keyed);
    }
}

// With one cell the frame is the whole strip, and each step wraps from 0 back to 0.
TEST(SkinAnimation, FrameCountsBelowOneCountAsOne) {
    AnimationSkin a("[Animation_0]\nMax=0\nLine=-2\n");
    ASSERT_EQ(a.animations().List().size(), 1u);
    EXPECT_EQ(a.animations().List()[0]->frameCount, 1);
    EXPECT_EQ(a.animations().List()[0]->image->size(), QSize(400, 100));
    a.Step(1000);
    EXPECT_EQ(a.Frame(0), 0);
}

}  // namespace
