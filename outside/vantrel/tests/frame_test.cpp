// The library in its test mode, without a server: loaders, buttons, digits,
// animations, texts and sounds drawn on the surface and probed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTcpServer>
#include <filesystem>
#include <fstream>

#include "Vantrel.h"
#include "VantrelTest.h"
#include "text/Big5.h"
#include "win/Clock.h"

namespace fs = std::filesystem;

namespace {

// Surface pixels hold red in the top five bits and blue in the low five, so full red reads 0xF800
// and full blue 0x001F.
constexpr uint16_t kRed = 31 << 11, kBlue = 31, kWhite = 0xFFFF;

// The first call builds the application and later calls return the same one, since Qt allows a
// single QApplication in a process. It keeps a reference to argc and uses argv for its whole life,
// so these are static too.
QApplication& App() {
    static int argc = 1;
    static char name[] = "vantrel_frame_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// Cells side by side, each filled with its colour, pure green in the corner.
void WriteStrip(const fs::path& file, int cellW, int cellH, const std::vector<QColor>& cells) {
    QImage img(cellW * int(cells.size()), cellH, QImage::Format_RGB32);
    for (size_t i = 0; i < cells.size(); ++i)
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x) img.setPixelColor(int(i) * cellW + x, y, cells[i]);
    // The loaders below are given 0xFF00FF00, opaque green, as the key colour. This gives each
    // cell one pixel that must come out see-through, at its own top left corner, so tests probe
    // colours away from that corner.
    for (size_t i = 0; i < cells.size(); ++i)
        img.setPixelColor(int(i) * cellW, 0, QColor(0, 255, 0));
    // A failed ASSERT in a helper leaves the helper, not the test that called it; the test then
    // goes on and fails at its own load checks.
    ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP"));
}

// Gives each test a fresh Game and a temp folder of its own. A test writes its files into dir_,
// loads them by bare name, sets frame_.render to what it wants drawn, calls StepFrames and reads
// the surface back with At. Nothing runs between those calls, so frames advance just as far as the
// test steps them.
class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        // The process id keeps test programs running at the same time out of each other's folder.
        // Tests within one process share the name, and TearDown empties it between them.
        dir_ = fs::temp_directory_path() / ("vantrel_frame_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Test mode and the source path are set before Initial. With them the empty command line
        // is accepted and no server is needed.
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(dir_.string());
        // If this fails, gtest skips the test body but still calls TearDown.
        ASSERT_TRUE(
            frame_.Initial(nullptr, nullptr, nullptr, "", false, false, 800, 600, 16, true));
    }
    void TearDown() override {
        frame_.Release();
        fs::remove_all(dir_);
    }
    // Reads the 16-bit pixel the last stepped frame left on the surface; a place nothing was drawn
    // on reads 0.
    uint16_t At(int x, int y) { return vantrel::Pixel(&frame_, x, y); }

    // Draws what the test's render hook draws, one frame.
    struct Game : cVantrel {
        // Hooks capture test locals by reference, so a test must set a new hook before stepping
        // again once those locals are gone. The loops below do so on each pass.
        std::function<void()> render;
        int logic = 0;
        std::vector<int> syncs;
        // Keeps the ids in the order the waits ended, so a test can see both a missing and a
        // repeated call.
        void WaitSyncOver(int id) override { syncs.push_back(id); }
        void LogicFrame() override { ++logic; }
        void RenderFrame() override {
            // Calling an empty std::function throws, and several tests step frames without setting
            // a hook.
            if (render) render();
        }
    };
    fs::path dir_;
    Game frame_;
};

// Every kind of file a decoder hands over ends up as the same picture: red,
// the key colour and a see-through pixel read as blue, red, nothing, nothing.
TEST_F(Frame, PictureFilesOfEveryPixelFormat) {
    // The picture is built once in ARGB32 and converted to the case's pixel format before saving.
    // Formats without alpha cannot carry a see-through pixel, so they get the key colour there
    // instead.
    struct Case {
        const char* name;
        const char* format;
        QImage::Format pixels;
        bool alpha;  // pixel 3 half see-through rather than keyed
    } cases[] = {
        {"rgb.bmp", "BMP", QImage::Format_RGB32, false},  // 24-bit file
        {"indexed.bmp", "BMP", QImage::Format_Indexed8, false},
        {"alpha.png", "PNG", QImage::Format_ARGB32, true},
        {"premultiplied.png", "PNG", QImage::Format_ARGB32_Premultiplied, true},
        {"rgb.png", "PNG", QImage::Format_RGB888, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        // Row 1 holds the pixels that matter: blue, red, green, the alpha or key pixel, blue. Rows
        // 0 and 2 stay blue, to show that nothing around them is disturbed.
        QImage img(5, 3, QImage::Format_ARGB32);
        img.fill(QColor(0, 0, 255));
        img.setPixelColor(1, 1, QColor(255, 0, 0));
        img.setPixelColor(2, 1, QColor(0, 255, 0));
        // An alpha of 40 out of 255 must read as nothing at all, not as a faint white mixed onto
        // the surface.
        img.setPixelColor(3, 1, c.alpha ? QColor(255, 255, 255, 40) : QColor(0, 255, 0));
        ASSERT_TRUE(img.convertToFormat(c.pixels).save(QString::fromStdString((dir_ / c.name).string()),
                                                       c.format));
        cImage* p = frame_.LoadFromFile(c.name, false, 0xFF00FF00, 25);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetWidth(), 5);
        EXPECT_EQ(p->GetHeight(), 3);
        // Each case draws 10 pixels right of the one before, at y 500, so image row 1 lands on
        // surface row 501.
        p->SetPosition(float(10 * i), 500);
        frame_.render = [&] { p->Render(); };
        vantrel::StepFrames(&frame_);
        const int x = 10 * int(i);
        EXPECT_EQ(At(x, 501), kBlue);
        EXPECT_EQ(At(x + 4, 502), kBlue);
        EXPECT_EQ(At(x + 1, 501), kRed);
        // The keyed pixel leaves the surface at 0, and so must pixel 3 next to it, whether it was
        // keyed or had low alpha.
        EXPECT_EQ(At(x + 2, 501), 0);
        EXPECT_EQ(At(x + 3, 501), 0);
    }
}

// Draws one strip through three images that share a texture, each with its own cell, place, scale
// and visibility, and then checks the player name and a path with backslashes.
TEST_F(Frame, PicturesCellsAndTextureCopies) {
    WriteStrip(dir_ / "cells.bmp", 10, 10, {Qt::red, Qt::blue, Qt::white});
    cImage* a = frame_.LoadFromFile("cells.bmp", false, 0xFF00FF00, 25);
    ASSERT_NE(a, nullptr);
    // Splits the strip into 10 x 10 cells. Cell 1 is the blue one.
    a->SetIndex(10, 10);
    a->SetIndexNo(1);
    a->SetPosition(100, 50);
    // The copy is never given a cell size, yet it draws cell 2 alone, so LoadFromTexture takes the
    // split over from its source. Changing the copy's cell, place or scale leaves a as it was.
    cImage* b = frame_.LoadFromTexture(a);
    b->SetIndexNo(2);
    b->SetPosition(200, 50);
    b->SetScale(2, 2);
    cImage* hidden = frame_.LoadFromTexture(a);
    hidden->SetPosition(300, 50);
    hidden->SetVisible(false);
    frame_.render = [&] { a->Render(), b->Render(), hidden->Render(); };
    vantrel::StepFrames(&frame_);
    // One stepped frame runs LogicFrame exactly once.
    EXPECT_EQ(frame_.logic, 1);
    // GetWidth is the width of the whole strip, 3 x 10, while GetCellWidth is that of one cell.
    EXPECT_EQ(a->GetWidth(), 30);
    EXPECT_EQ(a->GetCellWidth(), 10);
    EXPECT_EQ(b->GetTexture(), a->GetTexture());
    EXPECT_EQ(At(105, 55), kBlue);
    EXPECT_EQ(At(100, 50), 0);       // the green corner is see-through
    // The scaled cell covers 200 to 219 across and 50 to 69 down, so this is its last pixel and
    // (220, 70) is the first one past it.
    EXPECT_EQ(At(219, 69), kWhite);  // scaled to 20 x 20
    EXPECT_EQ(At(220, 70), 0);
    EXPECT_EQ(At(305, 55), 0);
    // Started by hand: the own player is there with an empty, zero-padded name.
    const char* own = frame_.GetPlayerName(frame_.GetPlayerHandle());
    ASSERT_NE(own, nullptr);
    // Twenty bytes are read whatever they hold, so the buffer behind the name must be at least
    // that long even when the name is empty.
    EXPECT_EQ(std::string(own, 20), std::string(20, '\0'));
    // Windows paths find the same file.
    fs::create_directories(dir_ / "Source01");
    // The file is then asked for by its full path with the last separators written as backslashes.
    WriteStrip(dir_ / "Source01" / "one.bmp", 2, 2, {Qt::red});
    EXPECT_NE(
        frame_.LoadFromFile((dir_.string() + "\\Source01\\one.bmp").c_str(), false, 0xFF00FF00, 25),
        nullptr);
}

// Covers which button a press goes to, when a release counts as a click, and what is drawn for a
// hovered button. The strip's cells are the looks: 0 normal, 1 hovered, 2 pressed.
TEST_F(Frame, ButtonsAnswerHoverDownAndUp) {
    WriteStrip(dir_ / "button.bmp", 20, 10, {Qt::red, Qt::blue, Qt::white});
    // low covers x 10 to 29 and top x 20 to 39, both y 10 to 19, so they share x 20 to 29. The
    // last argument is the number GetEven returns.
    cButton* low = frame_.LoadButton("button.bmp", 20, 10, 10, 10, 7);
    cButton* top = frame_.LoadButton("button.bmp", 20, 10, 20, 10, 8);  // overlaps low's right half
    ASSERT_TRUE(low && top);
    EXPECT_EQ(low->GetEven(), 7);
    struct Step {
        const char* what;
        int x, y;
        int downId, upId;  // 0: none
    };
    // Edges count too: (12, 20) lies one row below low, whose last row is 10 + 10 - 1 = 19.
    const Step steps[] = {
        {"click on low only", 12, 12, 7, 7},
        {"the overlap goes to the last loaded", 25, 12, 8, 8},
        {"outside both", 5, 5, 0, 0},
        {"below both", 12, 20, 0, 0},
    };
    for (const auto& s : steps) {
        // CheckButtonDown and CheckButtonUp take no coordinates. They act on the place given to
        // the last CheckButtonMove, so the move has to come first.
        frame_.CheckButtonMove(s.x, s.y);
        cButton* d = frame_.CheckButtonDown();
        cButton* u = frame_.CheckButtonUp();
        EXPECT_EQ(d ? d->GetEven() : 0, s.downId) << s.what;
        EXPECT_EQ(u ? u->GetEven() : 0, s.upId) << s.what;
    }
    // Released over another button: no click.
    frame_.CheckButtonMove(12, 12);
    ASSERT_EQ(frame_.CheckButtonDown(), low);
    // The press was on low and the pointer is now over top. Neither is returned, because a click
    // needs the press and the release on the same button.
    frame_.CheckButtonMove(35, 12);
    EXPECT_EQ(frame_.CheckButtonUp(), nullptr);
    // Disabled, hidden or without the up flag: nothing.
    top->SetEnable(false);
    frame_.CheckButtonMove(35, 12);
    EXPECT_EQ(frame_.CheckButtonDown(), nullptr);
    // Enabled again before it is hidden, so that the next refusal can come from visibility alone.
    top->SetEnable(true);
    top->SetVisible(false);
    EXPECT_EQ(frame_.CheckButtonDown(), nullptr);

    // The library draws a visible button the game did not draw: hover is cell 1.
    top->SetVisible(true);
    frame_.CheckButtonMove(12, 12);
    // No render hook is set here, so both buttons on the surface were drawn by the library.
    vantrel::StepFrames(&frame_);
    EXPECT_EQ(At(12, 12), kBlue);  // low, hovered
    EXPECT_EQ(At(35, 12), kRed);   // top, normal
}

// Steps through shown, hidden and shown again, with one button drawn by the game's own Render call
// and one left to the library. ShowButton must govern both ways of drawing, and the hits as well.
TEST_F(Frame, ShowButtonFalseHidesButtonsFromDrawingAndHits) {
    WriteStrip(dir_ / "button.bmp", 20, 10, {Qt::red, Qt::blue, Qt::white});
    cButton* drawnByGame = frame_.LoadButton("button.bmp", 20, 10, 10, 10, 1);
    ASSERT_NE(frame_.LoadButton("button.bmp", 20, 10, 50, 10, 2), nullptr);  // drawn by the library
    frame_.render = [&] { drawnByGame->Render(); };
    struct Step {
        bool shown;
        uint16_t pixel;  // in both buttons
        // The event number expected from the second button; 0 means no button was hit.
        int hit;
    } const steps[] = {{true, kRed, 2}, {false, 0, 0}, {true, kRed, 2}};
    for (const auto& s : steps) {
        frame_.ShowButton(s.shown);
        vantrel::StepFrames(&frame_);
        EXPECT_EQ(At(15, 15), s.pixel) << s.shown;
        EXPECT_EQ(At(55, 15), s.pixel) << s.shown;
        frame_.CheckButtonMove(55, 15);
        cButton* down = frame_.CheckButtonDown();
        cButton* up = frame_.CheckButtonUp();
        EXPECT_EQ(down ? down->GetEven() : 0, s.hit) << s.shown;
        EXPECT_EQ(up ? up->GetEven() : 0, s.hit) << s.shown;
        // Moves the pointer off the button, or the next shown pass would find the hovered blue
        // cell instead of the normal red one.
        frame_.CheckButtonMove(0, 0);
    }
}

// Turning one of the three flags off drops the state the button has gathered so far, but does not
// stop it from taking new hovers and presses.
TEST_F(Frame, FlagsOffClearHoverPressAndPendingRelease) {
    WriteStrip(dir_ / "button.bmp", 20, 10, {Qt::red, Qt::blue, Qt::white});
    cButton* b = frame_.LoadButton("button.bmp", 20, 10, 10, 10, 4);
    // Pointers to the setters let the same steps run for each flag.
    const std::pair<const char*, void (cButton::*)(bool)> flags[] = {
        {"SetMoveFlag", &cButton::SetMoveFlag},
        {"SetDownFlag", &cButton::SetDownFlag},
        {"SetUpFlag", &cButton::SetUpFlag},
    };
    for (const auto& [name, flag] : flags) {
        frame_.CheckButtonMove(15, 15);
        // The press is left without a release on purpose, so there is hover, press and a pending
        // release to clear.
        ASSERT_EQ(frame_.CheckButtonDown(), b);
        vantrel::StepFrames(&frame_);
        EXPECT_EQ(At(15, 15), kWhite) << name << ": pressed look";
        (b->*flag)(false);
        vantrel::StepFrames(&frame_);
        EXPECT_EQ(At(15, 15), kRed) << name << ": hover and press are gone";
        // A null result shows the earlier press is forgotten, even though the pointer has not
        // moved off the button.
        EXPECT_EQ(frame_.CheckButtonUp(), nullptr) << name << ": no pending release";
        // Still usable.
        frame_.CheckButtonMove(15, 15);
        // The flag is still off here. The button answers a new move, press and release all the
        // same.
        EXPECT_EQ(frame_.CheckButtonDown(), b) << name;
        EXPECT_EQ(frame_.CheckButtonUp(), b) << name;
        (b->*flag)(true);
        frame_.CheckButtonMove(0, 0);
    }
}

TEST_F(Frame, ChatAreaShowsFromSetTalkDataAndShowTalkTurnsIt) {
    // Counts the pixels that are not 0 in a 180 x 60 window at the chat area's corner. Counting
    // avoids depending on glyph shapes, which vary with the installed fonts.
    auto lit = [&] {
        int n = 0;
        for (int y = 100; y < 160; ++y)
            for (int x = 20; x < 200; ++x) n += At(x, y) != 0;
        return n;
    };
    frame_.TalkMessage("hello");
    vantrel::StepFrames(&frame_);
    EXPECT_EQ(lit(), 0) << "no chat area before SetTalkData";
    // The font name is handed over as Big5 bytes, not as the UTF-8 of this source. No further
    // message is sent before the next count, so SetTalkData alone brings the area up.
    frame_.SetTalkData(20, 100, 12, 4, 2, text::B5("細明體").c_str(), 0xFFFFFF, 0, 0x00FF00);
    vantrel::StepFrames(&frame_);
    const int shown = lit();
    EXPECT_GT(shown, 10);
    frame_.ShowTalk(false);
    vantrel::StepFrames(&frame_);
    EXPECT_EQ(lit(), 0);
    frame_.ShowTalk(true);
    frame_.TalkMessage("second line");
    vantrel::StepFrames(&frame_);
    EXPECT_GT(lit(), shown);
}

// Checks number images by width, left edge and the colour of each digit drawn, and then the width
// of a decimal number with and without its mark.
TEST_F(Frame, DigitsAlignAndFill) {
    std::vector<QColor> digits;
    // Each digit gets its own colour, far enough apart to survive the cut to five bits. Digit 3 is
    // red 60 and blue 195, which become 7 and 24 on the surface.
    for (int i = 0; i < 10; ++i) digits.push_back(QColor(i * 20, 0, 255 - i * 20));
    WriteStrip(dir_ / "digits.bmp", 8, 12, digits);
    cNumberImage* n = frame_.LoadNumber("digits.bmp", 4, 0, 0, 0, false, 0xFF00FF00, 25);
    ASSERT_NE(n, nullptr);
    struct Case {
        int64_t number;
        int hAlign;
        bool fill;
        // The values follow from 8-pixel digits and x = 100. For 1234, width is 4 x 8 = 32, so
        // alignment 2 ends at 100 and starts at 68; for 98765, cut to four digits, alignment 1
        // centres and starts at 100 - 16 = 84.
        int width, left;
        std::string shown;
    };
    const Case cases[] = {
        {7, 0, false, 8, 100, "7"},        {1234, 2, false, 32, 68, "1234"},
        {98765, 1, false, 32, 84, "8765"},  // the low digits when too long
        {42, 0, true, 32, 100, "0042"},    {-5, 0, false, 8, 100, "5"},
    };
    for (const auto& c : cases) {
        // Reuses n's digit strip with a limit of four digits. The limit is why 98765 loses its
        // leading 9 and 42 is filled up to 0042. The minus sign of -5 takes no room.
        cNumberImage* m = frame_.LoadNumberImage(n, 4, 0, c.hAlign, 0, false, 0xFF00FF00, 25);
        m->SetNumber(c.number);
        m->SetAppear(100, 300);
        m->SetFillZero(c.fill);
        EXPECT_EQ(m->GetWidth(), c.width) << c.number;
        EXPECT_EQ(m->GetLeft(), c.left) << c.number;
        frame_.render = [&] { m->Render(); };
        vantrel::StepFrames(&frame_);
        // Probes 4 pixels into each digit and 5 rows down, clear of the see-through corner.
        for (size_t i = 0; i < c.shown.size(); ++i) {
            int d = c.shown[i] - '0';
            uint16_t expect = uint16_t(((d * 20) >> 3) << 11 | ((255 - d * 20) >> 3));
            EXPECT_EQ(At(c.left + int(i) * 8 + 4, 305), expect) << c.number << " digit " << i;
        }
    }
    // Two digits starting at 5, with vertical alignment 2: the given y is the bottom edge, so the
    // top is 100 - 12 = 88.
    cNumberImage* copy = frame_.LoadNumberImage(n, 2, 5, 0, 2, false, 0xFF00FF00, 25);
    EXPECT_EQ(copy->GetNumber(), 5);
    copy->SetAppear(0, 100);
    EXPECT_EQ(copy->GetTop(), 88);

    // A decimal number's strip has twelve cells, here 6 pixels wide each.
    WriteStrip(dir_ / "float.bmp", 6, 10, std::vector<QColor>(12, Qt::white));
    cFloatNumber* f = frame_.LoadFloatNumber("float.bmp", 3, 2);
    ASSERT_NE(f, nullptr);
    // With two decimals 12.5 is laid out as 12.50: the mark and four digits at 6 pixels, plus a
    // dot of its own width 2, giving 32. Without the mark it is 26.
    f->SetNumber(12.5);
    f->SetDotSize(2, 3);
    EXPECT_EQ(f->GetWidth(), 5 * 6 + 2);  // the mark, then "12.50"
    f->ShowMark(false);
    EXPECT_EQ(f->GetWidth(), 4 * 6 + 2);
    f->ShowMark(true);
    EXPECT_EQ(f->GetWidth(), 5 * 6 + 2);
}

// Plays a motion that ends and one that loops, a frame at a time, and checks that a copy starts
// with its own state.
TEST_F(Frame, AnimationsStepByFrame) {
    WriteStrip(dir_ / "ani.bmp", 10, 10, {Qt::red, Qt::blue, Qt::white});
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded. Delays give the frames each cell stays, so 1,2,1 means cell 0
    // once, cell 1 twice, cell 2 once.
    std::ofstream(dir_ / "walk.ani") << "[Animate]\nFile=ani.bmp\nCellWidth=10\nCellHeight=10\n"
                                        "[Motion0]\nName=Once\nFrames=0,1,2\nDelays=1,2,1\n"
                                        "[Motion3]\nName=Loop\nLoop=1\nFrames=2,0\n";
    cAnimate* a = frame_.LoadQuorveAnimate("walk.ani", 50, 60);
    ASSERT_NE(a, nullptr);
    a->Play();
    frame_.render = [&] { a->Render(); };
    // Cells drawn in frames 1..5: 0, 1, 1, 2, then it has ended on 2.
    const int expect[] = {0, 1, 1, 2, 2};
    for (int i = 0; i < 5; ++i) {
        vantrel::StepFrames(&frame_);
        EXPECT_EQ(a->GetRenderIndexNo(), expect[i]) << "frame " << i;
    }
    // Status 0 means ended, yet the last cell goes on being drawn.
    EXPECT_EQ(a->GetStatus(), 0);
    EXPECT_EQ(At(55, 65), kWhite);

    a->SetMotionNo("Loop");
    // The motion's number comes from its section name, Motion3, and not from its place in the
    // list, where it is entry 1.
    EXPECT_EQ(a->GetMotionNo(), 3);
    a->Play();
    // Five frames run past the end of a two-cell loop, so status 1 shows it started over.
    for (int i = 0; i < 5; ++i) vantrel::StepFrames(&frame_);
    EXPECT_EQ(a->GetStatus(), 1);
    int count = 0;
    const sAniMotion* m = a->GetAniMotion(&count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(m[1].loop, 1);

    cAnimate* copy = frame_.LoadQuorveAnimate(a, 200, 60);
    // The source is still playing. The copy takes its motions but not its playing state.
    EXPECT_EQ(copy->GetStatus(), 0);
    copy->SetAppearAdd(5, 0);
    EXPECT_EQ(copy->GetX(), 205);
}

// A cover lets images wholly beneath an opaque picture be skipped. The test checks what is
// skipped, that skipped animations keep their timing, how long a cover lasts and which pictures
// may act as one.
TEST_F(Frame, WhatAnOpaqueTopCoversIsLeftOutAndItsAnimationsStillStep) {
    QImage solid(40, 30, QImage::Format_RGB32);
    solid.fill(Qt::blue);
    ASSERT_TRUE(solid.save(QString::fromStdString((dir_ / "solid.bmp").string()), "BMP"));
    WriteStrip(dir_ / "ani.bmp", 10, 10, {Qt::red, Qt::blue, Qt::white});
    std::ofstream(dir_ / "walk.ani") << "[Animate]\nFile=ani.bmp\nCellWidth=10\nCellHeight=10\n"
                                        "[Motion0]\nName=Once\nFrames=0,1,2\nDelays=1,2,1\n";
    // solid.bmp has no key-coloured pixel, so top paints its full 40 x 30. At (100, 100) it covers
    // x 100 to 139 and y 100 to 129.
    cImage* top = frame_.LoadFromFile("solid.bmp", false, 0xFF00FF00, 25);
    cImage* under = frame_.LoadFromFile("ani.bmp", false, 0xFF00FF00, 25);
    cImage* across = frame_.LoadFromTexture(under);
    cAnimate* walk = frame_.LoadQuorveAnimate("walk.ani", 110, 110);
    ASSERT_TRUE(top && under && across && walk);
    top->SetPosition(100, 100);
    // under spans x 105 to 114 and lies inside the cover, as walk does at 110 to 119. across spans
    // 135 to 144 and sticks out past 139.
    under->SetIndex(10, 10), under->SetPosition(105, 105);
    across->SetIndex(10, 10), across->SetPosition(135, 105);  // reaches past the top's right
    walk->Play();
    // The top itself is not drawn, to show what was left out.
    bool covered = false;
    frame_.render = [&] {
        covered = frame_.CoverWith(top);
        under->Render(), across->Render(), walk->Render();
        frame_.EndCover();
    };
    // The same cells as without a cover, since Render must step the animation even when it draws
    // nothing. Otherwise it would fall behind while hidden.
    const int cells[] = {0, 1, 1, 2, 2};
    for (int i = 0; i < 5; ++i) {
        vantrel::StepFrames(&frame_);
        EXPECT_EQ(walk->GetRenderIndexNo(), cells[i]) << "frame " << i;
    }
    EXPECT_TRUE(covered);
    EXPECT_EQ(At(106, 106), 0);
    EXPECT_EQ(At(115, 115), 0);
    // This pixel is inside the cover's area, but its image is not, so the image is drawn whole and
    // not clipped.
    EXPECT_EQ(At(137, 107), kRed) << "not wholly under the top";
    EXPECT_EQ(walk->GetStatus(), 0);

    // A cover lasts until EndCover or the end of the frame.
    frame_.render = [&] { covered = frame_.CoverWith(top); };
    vantrel::StepFrames(&frame_);
    frame_.render = [&] { under->Render(); };
    vantrel::StepFrames(&frame_);
    EXPECT_TRUE(covered);
    EXPECT_EQ(At(106, 106), kRed);

    // Only a top that paints all of its place covers.
    cButton* button = frame_.LoadButton("solid.bmp", 40, 30, 300, 300, 1);
    struct Case {
        const char* what;
        std::function<void()> set;
        cImage* image;
    };
    const Case refused[] = {
        {"blended", [&] { top->SetColor(255, 255, 255, 128); }, top},
        {"scaled", [&] { top->SetScale(1, 2); }, top},
        {"turned", [&] { top->SetRotation(0.5f); }, top},
        {"hidden", [&] { top->SetVisible(false); }, top},
        {"with see-through pixels", [] {}, under},
        {"a button", [] {}, button},
    };
    for (const auto& c : refused) {
        // Puts top back to plain before each case, so that a refusal comes from that case's change
        // and not from one left over.
        top->SetColor(255, 255, 255, 255), top->SetScale(1, 1), top->SetRotation(0);
        top->SetVisible(true);
        c.set();
        frame_.render = [&] { covered = frame_.CoverWith(c.image); };
        vantrel::StepFrames(&frame_);
        EXPECT_FALSE(covered) << c.what;
    }
    top->SetColor(40, 40, 40, 255), top->SetVisible(true);
    frame_.render = [&] { covered = frame_.CoverWith(top); };
    vantrel::StepFrames(&frame_);
    EXPECT_TRUE(covered) << "a tint without blending still paints every pixel";
}

// Covers text pictures, the tables that move an image step by step, and the sound log kept in test
// mode.
TEST_F(Frame, TextsMotionTablesAndSounds) {
    cImage* t =
        frame_.LoadText(text::B5("測試").c_str(), 16, 0x0000FF, 0, text::B5("細明體").c_str(), 0);
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->GetWidth(), 16);
    cImage* blank = frame_.LoadText(" ", 16, 0xFFFFFF, 0, nullptr, 2);
    EXPECT_LE(blank->GetWidth(), 3);
    t->SetPosition(0, 0);
    frame_.render = [&] { t->Render(); };
    vantrel::StepFrames(&frame_);
    int red = 0;
    // Counts pixels of pure red, so blended glyph edges do not count and the limit can stay low.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) red += At(x, y) == kRed;  // COLORREF red is the low byte
    EXPECT_GT(red, 10);
    // The same image object gets the new text and size, so pointers to it stay good.
    ASSERT_TRUE(frame_.ReloadText(t, "ab", 16, 0xFF0000, 0, nullptr, 0));
    EXPECT_LT(t->GetWidth(), 40);

    // Pairs of x and y steps, ended by 255. Each PlayTrail call adds one pair and returns true on
    // the last: (10, 10) goes to (11, 12) and then to (14, 16).
    const int trail[] = {1, 2, 3, 4, 255};
    frame_.SetTrail(trail);
    t->SetPosition(10, 10);
    EXPECT_FALSE(frame_.PlayTrail(t));
    EXPECT_TRUE(frame_.PlayTrail(t));
    EXPECT_EQ(t->GetX(), 14);
    EXPECT_EQ(t->GetY(), 16);
    // Cell numbers, also ended by 255. The second call sets cell 9 and reports the end.
    const int cells[] = {4, 9, 255};
    frame_.SetMotion(cells);
    EXPECT_FALSE(frame_.PlayMotion(t));
    EXPECT_TRUE(frame_.PlayMotion(t));
    EXPECT_EQ(t->GetIndexNo(), 9);
    // From y 16 to 26 at 6 a call, the first call falls short. A second full step would reach 28,
    // so the move stops at the target instead.
    EXPECT_FALSE(frame_.PlayLineMove(t, 14, 26, 6));
    EXPECT_TRUE(frame_.PlayLineMove(t, 14, 26, 6));
    EXPECT_EQ(t->GetY(), 26);

    // Four bytes are no playable sound, but loading in test mode succeeds as long as the file is
    // found.
    std::ofstream(dir_ / "ding.wav") << "RIFF";
    EXPECT_TRUE(frame_.SoundLoad(2, "ding.wav"));
    EXPECT_FALSE(frame_.SoundLoad(3, "none.wav"));
    frame_.SoundPlay(2, true);
    frame_.SoundPlay(2, 1.5f, 2.0f);
    EXPECT_FALSE(frame_.SoundPlaying(2));  // recorded, not played: it has ended
    const auto& log = vantrel::SoundLog(&frame_);
    // The two loads and the two plays make four entries, the failed load included. Asking
    // SoundPlaying adds none.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].file, "ding.wav");
    EXPECT_EQ(log[2].what, "loop");
    EXPECT_EQ(log[3].what, "stretch");
    // The 1.5 and 2.0 passed to SoundPlay are logged in thousandths.
    EXPECT_EQ(log[3].value, 1500);
    EXPECT_EQ(log[3].until, 2000);
}

TEST_F(Frame, WaitSyncEndsOnThePlatformClock) {
    win::ManualClock clock;
    // Time now moves only through Advance, so the wait can be checked to the millisecond without
    // sleeping.
    win::SetClock(&clock);
    frame_.SetWaitSync(9, 2);
    // A wait of 2 ends at 2000 ms: at 1999 a frame reports nothing, and one millisecond later it
    // does.
    clock.Advance(1999);
    vantrel::StepFrames(&frame_);
    EXPECT_TRUE(frame_.syncs.empty());
    clock.Advance(1);
    // Three frames pass after the time is up, and the id must still be reported once.
    vantrel::StepFrames(&frame_, 3);
    EXPECT_EQ(frame_.syncs, std::vector<int>{9});
    // Erased before its time: never ends.
    frame_.SetWaitSync(4, 1);
    frame_.ErsWaitSync();
    clock.Advance(5000);
    vantrel::StepFrames(&frame_);
    EXPECT_EQ(frame_.syncs, std::vector<int>{9});
    // The clock is a local that the library points to, so it has to be replaced before the test
    // returns. The checks above are EXPECTs, which do not leave the test early.
    win::ResetClock();
}

// A program may call Release from its own LogicFrame. The frame in progress then skips
// RenderFrame, and the other two frames asked for do not run it either.
TEST(FrameStart, ReleaseInsideAFrameEndsAfterIt) {
    App();
    vantrel::SetTestMode(true);
    struct Quitter : cVantrel {
        int renders = 0;
        void LogicFrame() override { Release(); }
        void RenderFrame() override { ++renders; }
    } game;
    ASSERT_TRUE(game.Initial(nullptr, nullptr, nullptr, "", false, false, 800, 600, 16, true));
    vantrel::StepFrames(&game, 3);
    EXPECT_EQ(game.Internal(), nullptr);
    EXPECT_EQ(game.renders, 0);
    game.Release();  // a second time is harmless
}

// In test mode an empty command line starts without a server, but a line with content is still
// parsed and used. Here each line must make Initial return false.
TEST(FrameStart, RefusesBadCommandLinesAndDeadServers) {
    App();
    vantrel::SetTestMode(true);
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Listening on a port the system picks and then closing it gives a port where nobody answers.
    // The number is read before close, as Qt reports 0 once the server has stopped listening.
    std::string deadPort = std::to_string(closed.serverPort());
    closed.close();
    // In order: too few fields, a port that is no number, port 0, a port above 65535, one field
    // too many, and a well-formed line whose server refuses.
    const std::string lines[] = {
        " a b 127.0.0.1 ",
        " a b 127.0.0.1 port 19 ",
        " a b 127.0.0.1 0 19 ",
        " a b 127.0.0.1 70000 19 ",
        " a b 127.0.0.1 4601 19 extra ",
        " a b 127.0.0.1 " + deadPort + " 19 ",
    };
    for (const auto& line : lines) {
        cVantrel f;
        EXPECT_FALSE(
            f.Initial(nullptr, nullptr, nullptr, line.c_str(), false, false, 800, 600, 16, true))
            << line;
        // Release must also work on an object whose Initial failed.
        f.Release();
    }
}

}  // namespace
