/*
 * Drives the controls with Qt events and judges them by the pixels they draw, the handlers they
 * call and the paints they cause. Each test places its controls on its own Stage, whose blue
 * background shows wherever a control leaves a pixel out. Tests that send mouse input or count
 * paints first show the window and wait until it is exposed. Paint counts also need the event
 * queue drained, since update only schedules a paint.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <functional>

#include "fc/ImageBtn.h"
#include "fc/Imager.h"
#include "fc/Label.h"
#include "fc/Panel.h"
#include "fc_app.h"
#include "support/PaintCounter.h"
#include "text/Big5.h"

namespace {

// A parent painted in one colour so that transparency shows.
struct Stage {
    // Must stay the first member: members are built in declaration order, and a QWidget needs an
    // existing QApplication.
    QApplication& app = FcApp();
    QWidget root;
    Stage() {
        root.resize(100, 60);
        root.setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, QColor(0, 0, 255));
        root.setPalette(pal);
    }
    // Renders the root with its children into a picture; x and y are root coordinates.
    QRgb At(int x, int y) { return root.grab().toImage().pixel(x, y); }
};

TEST(Imager, DrawsItsPictureWithoutPureGreenWhenTransparent) {
    for (bool transparent : {false, true}) {
        Stage s;
        // Declared after the stage, so it is destroyed first and leaves its parent; in the other
        // order the parent would delete an object on the stack.
        TfcImager img(&s.root);
        img.Picture().SetSize(10, 10);
        img.Picture().Fill(clRed);
        img.Picture().SetPixel(0, 0, clLime);
        img.Picture().Transparent = transparent;
        img.SizeToPicture();
        img.move(20, 20);
        EXPECT_EQ(s.At(25, 25), qRgb(255, 0, 0));
        // Root pixel (20, 20) is the picture's green corner after the move: blue when keyed out,
        // green when not.
        EXPECT_EQ(s.At(20, 20), transparent ? qRgb(0, 0, 255) : qRgb(0, 255, 0));
    }
}

TEST(Imager, MouseEventsReachTheHandlersInControlCoordinates) {
    Stage s;
    TfcImager img(&s.root);
    // Placed away from the root's origin, so root coordinates would differ from the expected ones
    // by (30, 10).
    img.setGeometry(30, 10, 20, 20);
    std::vector<std::string> seen;
    img.OnMouseDown = [&](QWidget* w, TMouseButton b, TShiftState, int x, int y) {
        EXPECT_EQ(w, &img);
        seen.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    img.OnMouseMove = [&](QWidget*, TShiftState, int x, int y) {
        seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    img.OnMouseUp = [&](QWidget*, TMouseButton, TShiftState, int x, int y) {
        seen.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    img.OnClick = [&](QWidget*) { seen.push_back("click"); };
    s.root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.root));
    QTest::mouseMove(&img, QPoint(3, 4));
    QTest::mousePress(&img, Qt::RightButton, {}, QPoint(5, 6));
    QTest::mouseRelease(&img, Qt::RightButton, {}, QPoint(5, 6));
    QTest::mousePress(&img, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseRelease(&img, Qt::LeftButton, {}, QPoint(7, 8));
    // A release outside the control is no click.
    QTest::mousePress(&img, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseRelease(&img, Qt::LeftButton, {}, QPoint(40, 8));
    // The right button gives no click. The last release arrives with x = 40, outside the 20 pixel
    // wide control, because the pressed widget keeps the mouse until release.
    const std::vector<std::string> expected = {"move 3,4", "down 1 5,6", "up 5,6",     "down 0 7,8",
                                               "up 7,8",   "click",      "down 0 7,8", "up 40,8"};
    std::vector<std::string> got;
    // The number of move events is not fixed, so a move survives only as the very first entry.
    for (auto& e : seen)
        if (e.rfind("move", 0) != 0 || got.empty()) got.push_back(e);  // keep the first move only
    EXPECT_EQ(got, expected);
}

// An exception must not travel through Qt's event dispatch. The release that follows shows that
// the control still handles events after its handler threw.
TEST(Imager, HandlerExceptionsDoNotEscape) {
    Stage s;
    TfcImager img(&s.root);
    img.resize(10, 10);
    img.OnMouseDown = [](QWidget*, TMouseButton, TShiftState, int, int) {
        throw std::runtime_error("boom");
    };
    bool after = false;
    img.OnMouseUp = [&](QWidget*, TMouseButton, TShiftState, int, int) { after = true; };
    s.root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.root));
    QTest::mousePress(&img, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(&img, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(after);
}

// The normal and pressed pictures differ in colour, so one pixel tells which is shown. The pressed
// one also has a green corner, which must be left out although the test never sets Transparent.
TEST(ImageBtn, ShowsThePressedPictureWhileHeld) {
    Stage s;
    TfcImageBtn btn(&s.root);
    btn.resize(10, 10);
    btn.NormalPicture().SetSize(10, 10);
    btn.NormalPicture().Fill(clRed);
    btn.PressedPicture().SetSize(10, 10);
    btn.PressedPicture().Fill(clYellow);
    btn.PressedPicture().SetPixel(0, 0, clLime);
    int entered = 0;
    btn.OnMouseEnter = [&](QWidget*) { ++entered; };
    s.root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.root));
    EXPECT_EQ(s.At(5, 5), qRgb(255, 0, 0));
    QTest::mousePress(&btn, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(btn.Down());
    EXPECT_EQ(s.At(5, 5), qRgb(255, 255, 0));
    EXPECT_EQ(s.At(0, 0), qRgb(0, 0, 255));  // pure green left out
    QTest::mouseRelease(&btn, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(btn.Down());
    EXPECT_EQ(s.At(5, 5), qRgb(255, 0, 0));
    // Showing the window or pressing the button may already have caused an enter event, so only
    // the increase is checked.
    const int before = entered;
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&btn, &enter);
    EXPECT_EQ(entered, before + 1);
}

TEST(Label, StylesSizesAndColours) {
    Stage s;
    TfcLabel label(&s.root);
    EXPECT_EQ(label.size(), QSize(100, 17));
    struct Case {
        int style;
        TfcLabelTextStyle expected;
    };
    // 7 and -1 lie outside the enum and must fall back to the default style.
    for (const Case& c : {Case{0, fclsDefault}, Case{1, fclsLowered}, Case{2, fclsRaised},
                          Case{3, fclsOutline}, Case{7, fclsDefault}, Case{-1, fclsDefault}}) {
        label.SetTextStyle(c.style);
        EXPECT_EQ(label.TextStyle(), c.expected) << c.style;
    }
    label.SetFontSize(12);
    EXPECT_EQ(label.font().pointSize(), 12);
    label.SetFontSize(0);
    EXPECT_EQ(label.FontSize(), 8);
    // Big5 caption drawn in its colour: some pixel of the text is pure red.
    label.SetTextStyle(fclsDefault);
    label.SetFontColor(clRed);
    label.SetFontSize(14);
    label.resize(100, 30);
    label.SetCaption(std::string("\xA4\x48\xBC\xC6", 4));  // two Big5 characters
    const QImage img = label.grab().toImage();
    // Edge pixels may be blended with the background, so only exact red counts, and a modest
    // number is enough.
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) red += img.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 10);
    label.AutoSize = true;
    // Differs from the shown caption, so SetCaption does not return early and Fit runs: no text
    // plus the 2 pixel border is well under 10.
    label.SetCaption("");
    EXPECT_LT(label.width(), 10);
}

// Each style drawn as a label has always drawn it: drawText once per offset,
// word-wrapped in the rectangle inside a one-pixel border.
QImage DrawnByDrawText(const TfcLabel& label, const QString& text) {
    // The same format the grabbed picture is converted to, since images of different formats do
    // not compare equal.
    QImage img(label.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(ToQRgb(label.Color)));
    QPainter p(&img);
    // A painter on an image does not start with the label's font.
    p.setFont(label.font());
    const QRect r = label.rect().adjusted(1, 1, -1, -1);
    auto at = [&](int dx, int dy, const QColor& c) {
        p.setPen(c);
        p.drawText(r.translated(dx, dy), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    };
    // Repeats the offsets and colours of TfcLabel::paintEvent; a change to one needs the same
    // change in the other.
    switch (label.TextStyle()) {
        case fclsRaised:
            at(-1, -1, QColor(255, 255, 255, 160));
            at(1, 1, QColor(0, 0, 0, 200));
            break;
        case fclsLowered:
            at(-1, -1, QColor(0, 0, 0, 200));
            at(1, 1, QColor(255, 255, 255, 160));
            break;
        case fclsOutline:
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx || dy) at(dx, dy, Qt::black);
            break;
        case fclsDefault:
            break;
    }
    at(0, 0, QColor(ToQRgb(label.FontColor())));
    return img;
}

// Compares whole pictures for exact equality, so a shift of one pixel or a different blend in
// wrapping, clipping or outlining fails the case.
TEST(Label, DrawsEveryStyleAsDrawTextDoes) {
    Stage s;
    TfcLabel label(&s.root);
    // An opaque label fills its own background with Color, as the reference picture does.
    label.SetTransparent(false);
    label.Color = RGB(0, 0, 128);
    struct Case {
        std::string caption;
        QSize size;
        int points;
    };
    const Case cases[] = {
        {"Demo", {100, 17}, 8},
        {std::string("\xA4\x48\xBC\xC6", 4), {60, 24}, 14},  // two Big5 characters
        {"two words wrapped", {40, 50}, 10},                 // wraps
        {"cut off at the edge", {30, 12}, 12},               // clipped
        {"line\nbreak", {80, 40}, 9},
    };
    for (const Case& c : cases) {
        label.resize(c.size);
        label.SetFontSize(c.points);
        label.SetCaption(c.caption);
        for (int style : {fclsDefault, fclsLowered, fclsRaised, fclsOutline}) {
            label.SetFontColor(clYellow);
            label.SetTextStyle(style);
            const QImage want = DrawnByDrawText(label, text::ToQString(c.caption));
            const QImage got =
                label.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(got, want) << c.caption << " style " << style;
        }
    }
}

using support::PaintCounter;

TEST(Label, SettingWhatItShowsRepaintsNothing) {
    Stage s;
    TfcLabel label(&s.root);
    label.SetCaption("Demo");
    s.root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.root));
    // Uses up the paints caused by showing the window, so the counter starts from a quiet label.
    QApplication::processEvents();
    PaintCounter counter;
    label.installEventFilter(&counter);
    // set(false) gives the value already shown and set(true) a different one. For transparency the
    // flag is inverted, because the label starts transparent.
    struct Case {
        const char* name;
        std::function<void(bool change)> set;
    } const cases[] = {
        {"caption", [&](bool change) { label.SetCaption(change ? "Other" : "Demo"); }},
        {"font colour", [&](bool change) { label.SetFontColor(change ? clRed : clBlack); }},
        {"transparent", [&](bool change) { label.SetTransparent(!change); }},
    };
    for (const Case& c : cases) {
        counter.paints = 0;
        c.set(false);
        QApplication::processEvents();
        EXPECT_EQ(counter.paints, 0) << c.name;
        c.set(true);
        QApplication::processEvents();
        EXPECT_GT(counter.paints, 0) << c.name;
        // Puts the shown value back, so that each case and the final check start from the same
        // label.
        c.set(false);
        QApplication::processEvents();
    }
    EXPECT_EQ(label.Caption(), "Demo");
}

// A 20 x 20 red picture with a pure green top-left pixel, the control its size.
void RedPicture(TfcImager& img) {
    img.Picture().SetSize(20, 20);
    img.Picture().Fill(clRed);
    img.Picture().SetPixel(0, 0, clLime);
    img.SizeToPicture();
}

// An opaque picture that covers its control spares what lies under it the
// repaints; one that does not (keyed, smaller, empty) lets it show through.
TEST(Imager, AnOpaquePictureHidesWhatIsUnderItFromRepaints) {
    // The picture's corner sits at root (10, 10), so a probe there reads its green pixel or the
    // blue below. A probe at (38, 38) is beyond the 20 x 20 picture but inside a control grown to
    // 30 x 30, which only stretching fills.
    struct Case {
        const char* name;
        std::function<void(TfcImager&)> set;
        bool covers;
        QPoint probe;  // a pixel of the root that shows the picture or what is under it
        QRgb shows;
    } const cases[] = {
        {"covering", [](TfcImager&) {}, true, {10, 10}, qRgb(0, 255, 0)},
        {"stretched",
         [](TfcImager& i) { i.Stretch = true, i.resize(30, 30); },
         true,
         {38, 38},
         qRgb(255, 0, 0)},
        {"keyed",
         [](TfcImager& i) { i.Picture().Transparent = true; },
         false,
         {10, 10},
         qRgb(0, 0, 255)},
        {"smaller", [](TfcImager& i) { i.resize(30, 30); }, false, {38, 38}, qRgb(0, 0, 255)},
        {"empty", [](TfcImager& i) { i.Picture() = TBitmap(); }, false, {15, 15}, qRgb(0, 0, 255)},
    };
    for (const Case& c : cases) {
        Stage s;
        TfcImager img(&s.root);
        RedPicture(img);
        img.move(10, 10);
        c.set(img);
        img.SetOpaque(true);
        // It has no picture of its own, so repainting its area makes Qt repaint what lies below:
        // the picture always, the root only when the picture does not cover it.
        TfcImager over(&s.root);  // something drawn over it
        over.setGeometry(12, 12, 4, 4);
        s.root.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.root));
        QApplication::processEvents();
        PaintCounter under;
        // Installed after the first paints are done, so only those caused by over are counted.
        s.root.installEventFilter(&under);
        over.update();
        QApplication::processEvents();
        EXPECT_EQ(under.paints, c.covers ? 0 : 1) << c.name;
        EXPECT_EQ(s.At(c.probe.x(), c.probe.y()), c.shows) << c.name;
    }
}

// The opaque attribute has to follow the picture in both directions. Left set on a keyed picture,
// it would keep the root from being painted beneath, and the green corner would not turn blue.
TEST(Imager, APictureThatStopsCoveringShowsWhatIsUnderItAgain) {
    Stage s;
    TfcImager img(&s.root);
    RedPicture(img);
    img.SetOpaque(true);
    s.root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.root));
    QApplication::processEvents();
    ASSERT_TRUE(img.testAttribute(Qt::WA_OpaquePaintEvent));
    img.Picture().Transparent = true;
    img.Invalidate();
    QApplication::processEvents();
    // A second round lets a paint queued during the first one run as well.
    QApplication::processEvents();
    EXPECT_FALSE(img.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(s.At(0, 0), qRgb(0, 0, 255));
    // Covering again, it is opaque again after its next paint.
    img.Picture().Transparent = false;
    img.Invalidate();
    QApplication::processEvents();
    EXPECT_TRUE(img.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(s.At(0, 0), qRgb(0, 255, 0));
}

TEST(Panel, CaptionsAndClicks) {
    Stage s;
    TfcPanel panel(&s.root);
    panel.resize(40, 20);
    panel.SetCaption("OK");
    TfcGroupBox group(&s.root);
    group.SetCaption(std::string("\xA4\x48", 2));
    EXPECT_EQ(group.Caption(), std::string("\xA4\x48", 2));
    int clicks = 0;
    panel.OnClick = [&](QWidget*) { ++clicks; };
    s.root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.root));
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    // Column 2 is past the one-pixel bevel and left of the centred caption, so it shows the
    // panel's face colour.
    EXPECT_EQ(s.At(2, 10), qRgb(0xC0, 0xC0, 0xC0));
}

// The form takes its picture's size and puts the mask on its window, here the stage's root. Edits
// to the picture take effect through PictureChanged.
TEST(ImageForm, ShapesTheWindowToTheOpaquePixels) {
    Stage s;
    TfcImageForm form(&s.root);
    form.Picture().SetSize(20, 10);
    form.Picture().Fill(clLime);
    for (int x = 5; x < 15; ++x)
        for (int y = 2; y < 8; ++y) form.Picture().SetPixel(x, y, clRed);
    form.Picture().Transparent = true;
    form.PictureChanged();
    EXPECT_EQ(form.size(), QSize(20, 10));
    // Red fills x 5 to 14 and y 2 to 7, which is 10 x 6 pixels from (5, 2).
    EXPECT_EQ(s.root.mask(), QRegion(QRect(5, 2, 10, 6)));
    // A picture without pure green leaves the window whole.
    form.Picture().Fill(clRed);
    form.PictureChanged();
    // In Qt an empty mask means the window is not shaped, not that it is invisible.
    EXPECT_TRUE(s.root.mask().isEmpty());
}

}  // namespace
