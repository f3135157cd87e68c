/*
 * Checks the loading of a whole skin: LoadSkin reads Client.dat for places, modes and texts, lets
 * Client.cfg override the toggles, and calls the listener at fixed points between its own steps. A
 * test fills the folder, builds a SkinWindow and sets its callbacks before it calls LoadSkin,
 * since files and callbacks are used during that call. Absent keys give defaults and extreme
 * numbers are brought into range. LoadBackground is a separate step, run before LoadSkin where the
 * size of the background decides on a display switch.
 */
#include "skin_fixture.h"
#include "vcl/IniFile.h"

namespace {

// The folder has no fallback picture either, so going on to the buttons would raise a file error;
// LoadSkin has to return false before that.
TEST(SkinLoader, NoSkinFileDoesNothing) {
    SkinDir dir;
    SkinWindow w(dir);
    EXPECT_FALSE(w.skin.LoadSkin());
    EXPECT_TRUE(w.skin.Buttons().empty());
    EXPECT_TRUE(w.panels.empty());
}

TEST(SkinLoader, EmptySkinTakesEveryDefault) {
    SkinDir dir;
    dir.Fallback();
    dir.Dat("[Application]\n");
    SkinWindow w(dir);
    // Each area's loader runs at its place: animations before the hot
    // buttons, hints after them, boards after the lobby buttons.
    std::vector<std::pair<std::string, size_t>> calls;  // loader, buttons made by then
    // The number of buttons at the time of the call shows where a callback sits: 0 is before the
    // lobby buttons, 25 is after the last of them.
    const auto note = [&](const char* name) { calls.emplace_back(name, w.skin.Buttons().size()); };
    bool pageShown = false;
    w.listener.loadAnimations = [&] { note("animations"); };
    w.listener.createHintPanels = [&] { note("hints"); };
    w.listener.loadBoards = [&] { note("boards"); };
    w.listener.showHotButtonPage = [&] { pageShown = true; };
    ASSERT_TRUE(w.skin.LoadSkin());

    EXPECT_FALSE(w.skin.FullSize);
    EXPECT_EQ(w.skin.FullScreen, 1);
    EXPECT_EQ(w.skin.Client, 0);
    EXPECT_TRUE(w.skin.Sound);
    EXPECT_EQ(w.skin.ExitCloseTitle, "");
    EXPECT_EQ(w.skin.ExitOpenTitle, "");
    EXPECT_FALSE(w.skin.WebData.has_value());
    // The default place is just past the bottom right corner of the 800x600 window, so the panel
    // starts out of view.
    EXPECT_EQ(w.skin.ManListPanel->pos(), QPoint(800, 600));
    EXPECT_EQ(w.skin.SlotsPerPage, 0);
    EXPECT_FALSE(pageShown);
    const std::vector<std::pair<std::string, size_t>> order = {
        {"animations", 0}, {"hints", 0}, {"boards", 25}};
    EXPECT_EQ(calls, order);
    EXPECT_FALSE(w.skin.DisplayChanged);
    // No page configured: no panel is made, both count as hidden and 0 wide.
    EXPECT_TRUE(w.panels.empty());
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(w.skin.WebVisible(i));
        EXPECT_EQ(w.skin.WebWidth(i), 0);
    }
    // The window is never shown, so isVisible would be false for every label; isVisibleTo tells
    // whether the label itself is hidden.
    for (auto* l : w.skin.fcLabel) EXPECT_FALSE(l->isVisibleTo(&w.window));
    EXPECT_EQ(w.skin.HotCount(), 0);
    EXPECT_EQ(w.skin.Buttons().size(), 25u);
    // FullScreen on: button 3 shown, 2 hidden; no settings file: 4 and 5 keep their keys.
    EXPECT_FALSE(w.skin.IsLobbyButtonVisible(2));
    EXPECT_TRUE(w.skin.IsLobbyButtonVisible(3));
    EXPECT_FALSE(w.skin.IsLobbyButtonVisible(4));
    EXPECT_FALSE(w.skin.IsLobbyButtonVisible(5));
}

// Left decides whether a label is shown: 0 is a valid place, while -1 hides the label even when
// other keys are given.
TEST(SkinLoader, LabelsFromTheirSections) {
    SkinDir dir;
    dir.Fallback();
    dir.Dat(
        "[fcLabel1]\nLeft=0\n"
        "[fcLabel2]\nLeft=-1\nTop=40\n"
        "[fcLabel3]\nLeft=30\nTop=40\nWidth=200\nHeight=20\nSize=12\nColor=255\nStyle=3\n");
    SkinWindow w(dir);
    ASSERT_TRUE(w.skin.LoadSkin());
    const auto* l1 = w.skin.fcLabel[0];
    EXPECT_TRUE(l1->isVisibleTo(&w.window));
    // Only Left is set, so this is the default geometry: Top -1, 100 wide and 17 high.
    EXPECT_EQ(l1->geometry(), QRect(0, -1, 100, 17));
    EXPECT_EQ(l1->FontSize(), 8);
    EXPECT_EQ(l1->FontColor(), 0xFFFFFFu);
    EXPECT_EQ(l1->TextStyle(), fclsRaised);
    EXPECT_FALSE(w.skin.fcLabel[1]->isVisibleTo(&w.window));
    const auto* l3 = w.skin.fcLabel[2];
    EXPECT_EQ(l3->geometry(), QRect(30, 40, 200, 20));
    EXPECT_EQ(l3->FontSize(), 12);
    // Colours hold red in the low byte, so 255 is pure red and not blue.
    EXPECT_EQ(l3->FontColor(), clRed);
    EXPECT_EQ(l3->TextStyle(), fclsOutline);
}

// Values at the limits of a 32-bit int would overflow in a sum such as left plus width. Places are
// therefore held between -kScreenLimit and kScreenLimit, and sizes at kScreenLimit at most.
TEST(SkinLoader, PlacesNearTheIntegerLimitStayOnWhatAScreenHolds) {
    SkinDir dir;
    dir.Fallback();
    const std::string max = "2147483647", min = "-2147483648";
    dir.Dat("[fcLabel1]\nLeft=" + max + "\nTop=" + max + "\nWidth=" + max + "\nHeight=" + max +
            "\nSize=" + max + "\n[Web]\nURL=http://127.0.0.1/\nLeft=" + max + "\nTop=" + min +
            "\nWidth=" + max + "\nHeight=" + max + "\n[ManListPanel]\nLeft=" + max +
            "\nTop=" + min + "\n[LobbyButton_1]\nLeft=" + max + "\nTop=" + max +
            "\nVisible=1\n"
            "[HotButton_0]\nGameNo=3\nLeft=" +
            min + "\nTop=" + max +
            "\n"
            "[PanelSeldetMode]\nMax=1\nPSM_Left_0=" +
            max + "\nPSM_Top_0=" + min + "\n");
    SkinWindow w(dir);
    ASSERT_TRUE(w.skin.LoadSkin());
    const int m = kScreenLimit;
    EXPECT_EQ(w.skin.fcLabel[0]->geometry(), QRect(m, m, m, m));
    EXPECT_LE(w.skin.fcLabel[0]->FontSize(), 400);
    ASSERT_EQ(w.panels.size(), 1u);
    EXPECT_EQ(w.panels[0]->Bounds(), QRect(m, -m, m, m));
    EXPECT_EQ(w.skin.ManListPanel->pos(), QPoint(m, -m));
    EXPECT_EQ(w.skin.GetLobbyButton(1)->pos(), QPoint(m, m));
    EXPECT_EQ(w.skin.GetHotButton(0)->pos(), QPoint(-m, m));
    ASSERT_EQ(w.skin.SlotsPerPage, 1);
    EXPECT_EQ(w.skin.Slots.at(0), QPoint(m, -m));
}

// The URL alone decides whether a panel is made. Web1 has a place and a width but no URL, so it
// stays without a panel and reports width 0, not 50.
TEST(SkinLoader, WebPanelsOnlyForConfiguredPages) {
    SkinDir dir;
    dir.Fallback();
    dir.Dat(
        "[Web]\nURL=http://127.0.0.1/news.html\nLeft=10\nTop=20\nHeight=100\n"
        "[Web1]\nLeft=5\nWidth=50\n");
    SkinWindow w(dir);
    ASSERT_TRUE(w.skin.LoadSkin());
    ASSERT_EQ(w.panels.size(), 1u);
    EXPECT_EQ(w.panels[0]->navigated, std::vector<std::string>{"http://127.0.0.1/news.html"});
    EXPECT_EQ(w.panels[0]->Bounds(), QRect(10, 20, 800, 100));  // no Width: the client width
    EXPECT_TRUE(w.skin.WebVisible(0));
    EXPECT_FALSE(w.skin.WebVisible(1));
    EXPECT_EQ(w.skin.WebWidth(1), 0);
}

// The panel is still made and asked for the page, but it does not navigate. A width of 0 and a
// height of -5 count as not given and become the client size.
TEST(SkinLoader, WebPanelRefusesOtherSchemes) {
    SkinDir dir;
    dir.Fallback();
    dir.Dat("[Web1]\nURL=javascript:alert(1)\nWidth=0\nHeight=-5\n");
    SkinWindow w(dir);
    ASSERT_TRUE(w.skin.LoadSkin());
    ASSERT_EQ(w.panels.size(), 1u);
    EXPECT_EQ(w.panels[0]->asked.size(), 1u);
    EXPECT_TRUE(w.panels[0]->navigated.empty());
    EXPECT_EQ(w.panels[0]->Bounds(), QRect(0, 0, 800, 600));
}

TEST(SkinLoader, SettingsFileDecidesTheToggleButtons) {
    struct Case {
        std::string skinFullScreen;  // empty: key absent
        std::string cfg;             // empty: no settings file
        int fullScreen;
        bool sound;
        bool b2, b3, b4, b5;
    };
    // Button 2 shows with full screen off and 3 with it on. When a settings file exists, 4 shows
    // with sound off and 5 with it on. In the second case the file sets both to 0, so 2 and 4 are
    // shown, although an absent skin key alone would mean full screen.
    const Case cases[] = {
        {"0", "", 0, true, true, false, true,
         false},  // no file: 4 and 5 keep Visible (4 on, 5 off)
        {"", "[Setup]\nFullScreen=0\nSound=0\n", 0, false, true, false, true, false},
        {"0", "[Setup]\nSound=1\n", 0, true, true, false, false, true},  // FullScreen from the skin
        {"0", "[Setup]\nFullScreen=1\n", 1, true, false, true, false, true},
    };
    for (const auto& c : cases) {
        SkinDir dir;
        dir.Fallback();
        // Button 4 is made visible in the skin so that the case without a settings file differs
        // from the sound rule, which would hide it while sound is on.
        std::string dat = "[LobbyButton_4]\nVisible=1\n";
        if (!c.skinFullScreen.empty())
            dat += "[Application]\nFullScreen=" + c.skinFullScreen + "\n";
        dir.Dat(dat);
        // An empty text writes no file at all, which is not the same as a settings file without
        // keys.
        if (!c.cfg.empty()) dir.Cfg(c.cfg);
        SkinWindow w(dir);
        ASSERT_TRUE(w.skin.LoadSkin());
        SCOPED_TRACE(c.cfg);
        EXPECT_EQ(w.skin.FullScreen, c.fullScreen);
        EXPECT_EQ(w.skin.Sound, c.sound);
        EXPECT_EQ(w.skin.IsLobbyButtonVisible(2), c.b2);
        EXPECT_EQ(w.skin.IsLobbyButtonVisible(3), c.b3);
        EXPECT_EQ(w.skin.IsLobbyButtonVisible(4), c.b4);
        EXPECT_EQ(w.skin.IsLobbyButtonVisible(5), c.b5);
    }
}

// Entries are read by number from 0 and trimmed of blanks; number 2 is absent, so number 3 is not
// taken.
TEST(SkinLoader, WebDataStopsAtTheFirstEmptyEntry) {
    SkinDir dir;
    dir.Fallback();
    dir.Dat("[WebData]\n0=  http://a.example/  \n1=http://b.example/\n3=http://d.example/\n");
    SkinWindow w(dir);
    ASSERT_TRUE(w.skin.LoadSkin());
    ASSERT_TRUE(w.skin.WebData.has_value());
    EXPECT_EQ(*w.skin.WebData,
              (std::vector<std::string>{"http://a.example/", "http://b.example/"}));
}

// Max is held between 0 and kMaxHotButtons, so a huge value can't make the slot list grow without
// bound. The page is shown once, and only if there is at least one slot.
TEST(SkinLoader, HotButtonPagingSlots) {
    struct Case {
        std::string max;
        int count;
    };
    for (const Case& c :
         {Case{"3", 3}, Case{"0", 0}, Case{"-2", 0}, Case{"2147483647", kMaxHotButtons}}) {
        SkinDir dir;
        dir.Fallback();
        dir.Dat("[PanelSeldetMode]\nMax=" + c.max +
                "\nPSM_Left_0=11\nPSM_Top_0=12\nPSM_Left_2=31\n");
        SkinWindow w(dir);
        int shown = 0;
        w.listener.showHotButtonPage = [&] { ++shown; };
        ASSERT_TRUE(w.skin.LoadSkin());
        EXPECT_EQ(w.skin.SlotsPerPage, c.count) << c.max;
        EXPECT_EQ(int(w.skin.Slots.size()), c.count);
        EXPECT_EQ(shown, c.count > 0 ? 1 : 0);
        if (c.count == 3) {
            EXPECT_EQ(w.skin.Slots[0], QPoint(11, 12));
            // A slot whose keys are absent keeps its place in the list at (0, 0), so the later
            // slots keep their numbers.
            EXPECT_EQ(w.skin.Slots[1], QPoint(0, 0));
            EXPECT_EQ(w.skin.Slots[2], QPoint(31, 0));
        }
    }
}

// Client=1 selects halls mode: the halls are loaded, and the hint panels of the normal mode are
// not created.
TEST(SkinLoader, HallsModeLoadsIconsAndHoverMap) {
    SkinDir dir;
    dir.Fallback();
    dir.Picture("statusicon.src", Frames(16, 16, {Qt::red, Qt::green, Qt::blue, Qt::yellow}));
    // The length 4 is given because the data holds a zero byte, at which a plain string literal
    // would end; the map must keep that byte.
    std::ofstream(dir.source / "Screen.att", std::ios::binary)
        << std::string("\x02\x03\x00\x04", 4);
    dir.Dat("[Application]\nClient=1\n");
    SkinWindow w(dir);
    bool halls = false, hints = false;
    w.listener.loadHalls = [&] { halls = true; };
    w.listener.createHintPanels = [&] { hints = true; };
    ASSERT_TRUE(w.skin.LoadSkin());
    EXPECT_TRUE(w.skin.HallsMode());
    EXPECT_TRUE(halls);
    EXPECT_FALSE(hints);
    EXPECT_TRUE(w.skin.IconWork.has_value());
    // The 64x16 strip is cut into icons of 16x16, so index 2 below is the blue one.
    ASSERT_EQ(w.skin.IconList.Count(), 4);
    EXPECT_EQ(w.skin.IconList.Width, 16);
    TBitmap icon;
    ASSERT_TRUE(w.skin.IconList.GetBitmap(2, icon));
    EXPECT_EQ(icon.Pixel(8, 8), clBlue);
    ASSERT_TRUE(w.skin.HoverMap.has_value());
    EXPECT_EQ(*w.skin.HoverMap, (std::vector<uint8_t>{2, 3, 0, 4}));
}

// A switch needs FullSize, a background, and a background size other than the saved 800x600. Only
// then does the window lose its frame and move to the top left corner.
TEST(SkinLoader, FullSizeSwitchesForTheSessionOnlyWhenSizesDiffer) {
    struct Case {
        int bgW, bgH;
        bool changed;
    };
    // 0 x 0: no background picture, nothing to switch to.
    for (const Case& c : {Case{800, 600, false}, Case{1024, 768, true}, Case{0, 0, false}}) {
        SkinDir dir;
        dir.Fallback();
        if (c.bgW > 0) dir.Picture("Table.src", Frames(c.bgW, c.bgH, {Qt::darkGreen}));
        dir.Dat("[Application]\nFullSize=1\n");
        SkinWindow w(dir, 800, 600);
        std::vector<DisplayModeRecord> switched;
        // The fixture's function returns false; this one records the mode and returns true, so the
        // switch counts as done.
        w.skin.Platform().switchDisplay = [&](const DisplayModeRecord& m) {
            switched.push_back(m);
            return true;
        };
        w.window.move(50, 60);
        // The background comes first because it gives the window its size; without one the window
        // stays at 800x600.
        w.skin.LoadBackground();
        EXPECT_EQ(w.window.size(), c.bgW > 0 ? QSize(c.bgW, c.bgH) : QSize(800, 600));
        ASSERT_TRUE(w.skin.LoadSkin());
        EXPECT_TRUE(w.skin.FullSize);
        EXPECT_EQ(w.skin.DisplayChanged, c.changed);
        EXPECT_EQ(w.window.pos(), c.changed ? QPoint(0, 0) : QPoint(50, 60));
        EXPECT_EQ(bool(w.window.windowFlags() & Qt::FramelessWindowHint), c.changed);
        ASSERT_EQ(switched.size(), c.changed ? 1u : 0u);
        if (c.changed) {
            EXPECT_EQ(switched[0].size, 156u);
            EXPECT_EQ(switched[0].fields, 0x580000u);
            // Width and height come from the background, and the frequency from the saved mode.
            EXPECT_EQ(switched[0].width, 1024);
            EXPECT_EQ(switched[0].height, 768);
            EXPECT_EQ(switched[0].frequency, 60);
        }
        // The start mode comes back once, however often it is asked.
        w.skin.RestoreDisplayMode();
        w.skin.RestoreDisplayMode();
        // One record is the switch and one the return; the second restore adds nothing, since the
        // first has cleared DisplayChanged.
        ASSERT_EQ(switched.size(), c.changed ? 2u : 0u);
        if (c.changed) {
            EXPECT_EQ(switched[1].width, 800);
            EXPECT_EQ(switched[1].height, 600);
        }
        EXPECT_FALSE(w.skin.DisplayChanged);
    }
}

TEST(SkinLoader, PureGreenOfTheBackgroundShapesTheWindow) {
    SkinDir dir;
    dir.Fallback();
    QImage bg = Frames(40, 30, {Qt::darkBlue});
    for (int y = 0; y < 30; ++y) bg.setPixel(0, y, qRgb(0, 255, 0));  // left column see-through
    dir.Picture("Table.src", bg);
    SkinWindow w(dir);
    w.skin.LoadBackground();
    EXPECT_EQ(w.window.size(), QSize(40, 30));
    // The mask leaves out column 0, so the visible part starts at 1 and is 40 - 1 = 39 wide.
    EXPECT_EQ(w.window.mask(), QRegion(QRect(1, 0, 39, 30)));
}

TEST(SkinLoader, OptionalAndRequiredPictures) {
    SkinDir dir;
    dir.Fallback();
    dir.Text("Source/Broken.src", "not a bitmap");
    SkinWindow w(dir);
    // Optional: a missing background leaves the window as it is.
    TfcImager img(&w.window);
    // An optional picture reports its absence by returning false and leaves the imager empty, so
    // the caller can go on without it.
    EXPECT_FALSE(w.skin.LoadSkinPicture(&img, "Table.src"));
    EXPECT_TRUE(img.Picture().Empty());
    EXPECT_TRUE(w.skin.LoadSkinPicture(&img, "LOBBYBUTTON_00.SRC"));
    EXPECT_EQ(img.Picture().Width(), 60);
    // Required: the file error names the picture.
    TfcImager req;
    EXPECT_THROW(w.skin.LoadImagerPicture(&req, "BoardMask.src"), EFOpenError);
    // This file exists but can't be read as a picture, which raises a different error from a
    // missing file.
    EXPECT_THROW(w.skin.LoadImagerPicture(&req, "Broken.src"), EInvalidGraphic);
    w.skin.LoadImagerPicture(&req, "lobbybutton_00.src");
    // Loading puts the parentless imager under the window. As a local declared after w it is
    // destroyed first and leaves the window's children; otherwise the window would delete an
    // object it did not allocate.
    EXPECT_EQ(req.parentWidget(), &w.window);
    EXPECT_EQ(req.size(), QSize(60, 10));
    EXPECT_TRUE(req.Picture().Transparent);
}

}  // namespace
