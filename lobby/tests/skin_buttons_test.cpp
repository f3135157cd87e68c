/*
 * Checks how buttons pack their state into a tag, how they are built from picture strips and
 * Client.dat sections, and how they answer the mouse. The skin tests write their pictures and text
 * into a temporary folder first, then build a SkinWindow on it and call just the loaders they
 * need. Hot and lobby buttons share one list, so where both are loaded the hot ones come first and
 * shift the places of the others. Mouse input goes either straight to a handler or as a Qt event
 * through SendMouse.
 */
#include <climits>

#include "skin_fixture.h"

namespace {

TEST(SkinTag, PacksAndUnpacksThreeFields) {
    struct Case {
        int id, frame, index;
    };
    // The id takes the low 16 bits, the frame the next 8 and the index the rest: {7, 1, 3} gives 7
    // + 65536 + 50331648 = 50397191. Index 124 is the last place in a full list, 100 hot and 25
    // lobby buttons, and still leaves the tag positive.
    const Case cases[] = {{0, 0, 0}, {7, 1, 3}, {65535, 255, 0}, {1, 2, 124}, {300, 0, 99}};
    for (const auto& c : cases) {
        const int tag = MakeButtonTag(c.id, c.frame, c.index);
        EXPECT_EQ(static_cast<uint32_t>(tag),
                  uint32_t(c.id) + uint32_t(c.frame) * 65536u + uint32_t(c.index) * 16777216u);
        EXPECT_EQ(ButtonTagId(tag), c.id);
        EXPECT_EQ(ButtonTagFrame(tag), c.frame);
        EXPECT_EQ(ButtonTagIndex(tag), c.index);
    }
    struct Count {
        int value, limit, expected;
    };
    // The count is held between 1 and the limit, and the lower bound wins when they conflict: 3
    // with a limit of 0 still gives 1.
    const Count counts[] = {{-5, 60, 1}, {0, 60, 1},        {1, 60, 1},
                            {3, 60, 3},  {INT_MAX, 60, 60}, {3, 0, 1}};
    for (const Count& c : counts)
        EXPECT_EQ(FrameCount(c.value, c.limit), c.expected) << c.value << " of " << c.limit;
    // A field never spills into its neighbour.
    EXPECT_EQ(ButtonTagFrame(MakeButtonTag(0x1FFFF, 0, 0)), 0);
    // 0x1FF needs nine bits; uncut, its top bit would turn index 0 into 1, as bit 16 of 0x1FFFF
    // above would turn frame 0 into 1.
    EXPECT_EQ(ButtonTagIndex(MakeButtonTag(0, 0x1FF, 0)), 0);
}

// GameNo and Param select the picture: 7 with 5 finds Button_07_5.src, while 9 without Param finds
// button_09.SRC.
TEST(SkinButtons, HotButtonPicturesAndListOrder) {
    SkinDir dir;
    dir.Fallback();
    dir.Picture("Button_07_5.src", Frames(30, 20, kThree));
    dir.Picture("button_09.SRC", Frames(40, 25, kThree));  // case differs
    dir.Dat(
        "[HotButton_0]\nGameNo=7\nParam=5\nLeft=10\nTop=20\n"
        "[HotButton_1]\nGameNo=9\nVisible=0\n"
        "[HotButton_2]\nGameNo=11\n"    // no picture: the fallback
        "[HotButton_4]\nGameNo=12\n");  // after the gap: never read
    SkinWindow w(dir);
    w.skin.LoadHotButtons();
    w.skin.LoadLobbyButtons();

    ASSERT_EQ(w.skin.HotCount(), 3);
    EXPECT_EQ(w.skin.HotParam(0), 5);
    EXPECT_EQ(w.skin.HotParam(1), 0);
    const auto* b0 = w.skin.GetHotButton(0);
    // The face is one frame wide, not the whole strip: 90 pixels over three frames give 30.
    EXPECT_EQ(b0->geometry(), QRect(10, 20, 30, 20));
    EXPECT_EQ(b0->Tag, MakeButtonTag(7, 0, 0));
    EXPECT_EQ(w.skin.GetHotButton(1)->size(), QSize(40, 25));
    EXPECT_FALSE(w.skin.IsHotButtonVisible(1));
    EXPECT_TRUE(w.skin.IsHotButtonVisible(2));
    EXPECT_EQ(w.skin.GetHotButton(2)->size(), QSize(20, 10));
    EXPECT_EQ(w.skin.GetHotButton(3), nullptr);

    // Lobby button n follows the hot buttons.
    ASSERT_EQ(w.skin.Buttons().size(), 3u + 25u);
    EXPECT_EQ(w.skin.GetLobbyButton(0), w.skin.Buttons()[3]);
    // The index in the tag is the place in the shared list, 3 hot buttons + 24 = 27, while the id
    // is the lobby button's own number.
    EXPECT_EQ(w.skin.GetLobbyButton(24)->Tag, MakeButtonTag(24, 0, 27));
    EXPECT_EQ(w.skin.GetLobbyButton(25), nullptr);
}

// A GameNo of 0 ends the hot buttons just as a missing section does, so the valid section 1 is not
// reached in either case.
TEST(SkinButtons, FirstHotSectionMissingOrZeroGivesNone) {
    for (const std::string dat :
         {"[HotButton_1]\nGameNo=5\n", "[HotButton_0]\nGameNo=0\n[HotButton_1]\nGameNo=5\n"}) {
        SkinDir dir;
        dir.Fallback();
        dir.Dat(dat);
        SkinWindow w(dir);
        w.skin.LoadHotButtons();
        w.skin.LoadLobbyButtons();
        EXPECT_EQ(w.skin.HotCount(), 0) << dat;
        EXPECT_EQ(w.skin.GetLobbyButton(3), w.skin.Buttons()[3]);
    }
}

TEST(SkinButtons, HotButtonsStopAtTheHundredth) {
    SkinDir dir;
    dir.Fallback();
    std::string dat;
    // GameNo is n + 1 because a 0 in the first section would end the list at once.
    for (int n = 0; n < 105; ++n)
        dat += "[HotButton_" + std::to_string(n) + "]\nGameNo=" + std::to_string(n + 1) + "\n";
    dir.Dat(dat);
    SkinWindow w(dir);
    w.skin.LoadHotButtons();
    EXPECT_EQ(w.skin.HotCount(), kMaxHotButtons);
    EXPECT_EQ(ButtonTagId(w.skin.GetHotButton(99)->Tag), 100);
}

// Lobby buttons are made even without a section or picture of their own; sections 6 and 7 test
// frame counts that would otherwise divide the strip by zero or a negative number.
TEST(SkinButtons, LobbyButtonKeysAndDefaults) {
    SkinDir dir;
    dir.Fallback();
    dir.Picture("LobbyButton_01.src", Frames(16, 8, {Qt::red, Qt::blue}));
    dir.Picture("LobbyButton_06.src", Frames(16, 8, {Qt::red}));
    dir.Dat(
        "[LobbyButton_1]\nLeft=5\nTop=6\nVisible=1\nImageMax=2\nTrans=0\n"
        "[LobbyButton_6]\nImageMax=0\n"
        "[LobbyButton_7]\nImageMax=-3\n");
    SkinWindow w(dir);
    w.skin.LoadLobbyButtons();

    const auto* b1 = w.skin.GetLobbyButton(1);
    // ImageMax=2 splits the 32-pixel strip into two faces of 16.
    EXPECT_EQ(b1->geometry(), QRect(5, 6, 16, 8));
    EXPECT_TRUE(w.skin.IsLobbyButtonVisible(1));
    EXPECT_FALSE(b1->Picture().Transparent);
    // No section: at 0, 0, hidden, transparent, three frames of the fallback.
    const auto* b8 = w.skin.GetLobbyButton(8);
    EXPECT_EQ(b8->geometry(), QRect(0, 0, 20, 10));
    EXPECT_FALSE(w.skin.IsLobbyButtonVisible(8));
    EXPECT_TRUE(b8->Picture().Transparent);
    // A frame count below one is read as one.
    EXPECT_EQ(w.skin.GetLobbyButton(6)->size(), QSize(16, 8));
    // Button 7 has no picture, so it takes the fallback strip, and as a single frame that is the
    // full 60 pixels wide.
    EXPECT_EQ(w.skin.GetLobbyButton(7)->size(), QSize(60, 10));
}

// A button without its own picture needs LobbyButton_00.src, so the error names that file and not
// the button's.
TEST(SkinButtons, MissingRequiredFallbackRaisesFileError) {
    SkinDir dir;
    dir.Dat("[HotButton_0]\nGameNo=3\n");
    SkinWindow w(dir);
    try {
        w.skin.LoadHotButtons();
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find("LobbyButton_00.src"), std::string::npos) << e.what();
    }
}

TEST(SkinButtons, FramesFollowHoverPressAndReset) {
    SkinDir dir;
    dir.Fallback();
    dir.Picture("Button_01.src", Frames(30, 20, kThree, true));
    dir.Picture("Button_02.src", Frames(30, 20, kThree, true));
    dir.Dat("[HotButton_0]\nGameNo=1\n[HotButton_1]\nGameNo=2\nLeft=40\n");
    SkinWindow w(dir);
    // Without lobby buttons, list places 0 and 1 are the two hot buttons.
    w.skin.LoadHotButtons();
    auto* a = w.skin.GetHotButton(0);
    auto* b = w.skin.GetHotButton(1);
    const QRgb normal = kThree[0].rgb(), hover = kThree[1].rgb(), pressed = kThree[2].rgb();
    EXPECT_EQ(a->Picture().Image().pixel(10, 10), normal);

    w.skin.fcImager1MouseMove(a, 0, 10, 10);
    EXPECT_EQ(w.Frame(0), 1);
    EXPECT_EQ(a->Picture().Image().pixel(10, 10), hover);
    EXPECT_EQ(w.hints.back(), std::make_pair(0, true));

    w.skin.fcImager1MouseDown(a, mbLeft, 0, 10, 10);
    EXPECT_EQ(w.Frame(0), 2);
    EXPECT_EQ(a->Picture().Image().pixel(10, 10), pressed);

    // Moving onto the other button returns the first to normal.
    w.skin.fcImager1MouseMove(b, 0, 10, 10);
    EXPECT_EQ(w.Frame(0), 0);
    EXPECT_EQ(w.Frame(1), 1);
    // Turning off hint 0 is the record before the last, so the old hint is hidden before the
    // newest change.
    EXPECT_EQ(w.hints[w.hints.size() - 2], std::make_pair(0, false));

    // The pure-green corner is not part of the button: nothing changes.
    const int resets = w.boardResets;
    // Point (1, 1) lies in the 3x3 green corner, so the move is dropped before it can reset the
    // other button or the boards.
    w.skin.fcImager1MouseMove(a, 0, 1, 1);
    EXPECT_EQ(w.Frame(1), 1);
    EXPECT_EQ(w.boardResets, resets);

    // A disabled face keeps its frame through a reset.
    b->setEnabled(false);
    w.skin.ResetButtonFrames();
    EXPECT_EQ(w.Frame(1), 1);
    b->setEnabled(true);
    w.skin.ResetButtonFrames();
    EXPECT_EQ(w.Frame(1), 0);
}

TEST(SkinButtons, ReadsAndCopiesOutsideThePictureAreClipped) {
    SkinDir dir;
    dir.Picture("LobbyButton_00.src", Frames(20, 10, {Qt::red}));  // one frame only
    dir.Dat("[LobbyButton_0]\nImageMax=1\n");
    SkinWindow w(dir);
    w.skin.LoadLobbyButtons();
    auto* face = w.skin.GetLobbyButton(0);
    // Frame 2 lies past the strip: the face shows pure green.
    w.skin.SetButtonFrame(0, 2);
    // The tag records the requested frame even though there are no pixels for it.
    EXPECT_EQ(face->Picture().Pixel(5, 5), clLime);
    EXPECT_EQ(ButtonTagFrame(face->Tag), 2);
    w.skin.SetButtonFrame(0, 0);
    // A point outside the face reads as pure green and is ignored.
    for (QPoint p : {QPoint(-1, 5), QPoint(20, 5), QPoint(5, 10), QPoint(100000, -100000)}) {
        w.skin.fcImager1MouseMove(face, 0, p.x(), p.y());
        EXPECT_EQ(ButtonTagFrame(face->Tag), 0) << p.x() << "," << p.y();
    }
}

TEST(SkinButtons, MouseReachesTheButtonByItsRectangle) {
    SkinDir dir;
    dir.Fallback();
    dir.Picture("Button_01.src", Frames(30, 20, kThree));
    dir.Dat("[HotButton_0]\nGameNo=1\nLeft=100\nTop=50\n");
    SkinWindow w(dir);
    std::vector<QPoint> released;
    w.listener.buttonUp = [&](QWidget*, TMouseButton, TShiftState, int x, int y) {
        released.emplace_back(x, y);
    };
    w.skin.LoadHotButtons();
    struct Case {
        QPoint at;  // window coordinates
        bool onButton;
    };
    // At 100, 50 with a 30x20 face the button covers 100 to 129 and 50 to 69, so 129 hits and 130
    // misses.
    const Case cases[] = {{{100, 50}, true}, {{129, 69}, true},  {{115, 60}, true},
                          {{99, 60}, false}, {{130, 60}, false}, {{115, 70}, false}};
    for (const auto& c : cases) {
        released.clear();
        QWidget* hit = w.window.childAt(c.at);
        EXPECT_EQ(hit == w.skin.GetHotButton(0), c.onButton) << c.at.x() << "," << c.at.y();
        // A miss may find no child; the window then takes the events, so the press and release
        // still have a receiver.
        if (!hit) hit = &w.window;
        const QPoint local = hit->mapFrom(&w.window, c.at);
        SendMouse(hit, QEvent::MouseButtonPress, local);
        EXPECT_EQ(w.Frame(0), c.onButton ? 2 : 0);
        SendMouse(hit, QEvent::MouseButtonRelease, local);
        EXPECT_EQ(released.size(), c.onButton ? 1u : 0u);
        if (c.onButton) {
            // The handler gets coordinates relative to the face: window point (129, 69) arrives as
            // (29, 19).
            EXPECT_EQ(released[0], c.at - QPoint(100, 50));
        }
        // The press left frame 2, which would spoil the check of the next miss.
        w.skin.SetButtonFrame(0, 0);
    }
}

TEST(SkinButtons, BackgroundDragsTheWindowUnlessFullSize) {
    for (bool fullSize : {false, true}) {
        SkinDir dir;
        dir.Fallback();
        dir.Dat("[Application]\n");
        SkinWindow w(dir);
        w.window.move(100, 100);
        w.skin.FullSize = fullSize;
        const QPoint start = w.window.pos();
        w.skin.BGImageMouseDown(w.skin.BGImage, mbLeft, 0, 10, 10);
        w.skin.BGImageMouseMove(w.skin.BGImage, ssLeft, 25, 5);
        EXPECT_EQ(w.window.pos(), fullSize ? start : start + QPoint(15, -5));
        w.skin.BGImageMouseUp(w.skin.BGImage, mbLeft, 0, 20, 10);
        // Coordinates are relative to the picture, which moves with the window, so each step adds
        // its distance from the grab point (10, 10): (15, -5) for the move, then (10, 0) for the
        // release, together (25, -5).
        EXPECT_EQ(w.window.pos(), fullSize ? start : start + QPoint(25, -5));
        EXPECT_FALSE(w.skin.Dragging());
        // Once released, a move drags no more.
        w.skin.BGImageMouseMove(w.skin.BGImage, 0, 50, 50);
        EXPECT_EQ(w.window.pos(), fullSize ? start : start + QPoint(25, -5));
    }
}

}  // namespace

TEST(SkinButtons, DoubleClickOnAPlayerNameReportsItsPlace) {
    SkinDir dir;
    dir.Fallback();
    SkinWindow w(dir);
    // The name labels exist before any loader runs. The mixed order shows that the reported number
    // belongs to the label and not to the count of clicks.
    for (int i : {3, 0, 9}) {
        TfcLabel* name = w.skin.Man.at(size_t(i));
        name->show();
        SendMouse(name, QEvent::MouseButtonDblClick, {2, 2});
    }
    EXPECT_EQ(w.listener.doubleClicks, (std::vector<int>{3, 0, 9}));
}
