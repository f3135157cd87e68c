// The sample lobby logged in to the lobby test server: its boards, hint
// panels, halls and hover map on screen, grabbed offscreen and checked by
// pixel; hovering and the hint expiry change what is shown.
#include "Animation.h"
#include "Board.h"
#include "Commands.h"
#include "Halls.h"
#include "Hardcheck.h"
#include "Hints.h"
#include "Hover.h"
#include "Room.h"
#include "VipView.h"
#include "screen_fixture.h"
#include "skin_fixture.h"

namespace {

namespace fs = std::filesystem;

// The helpers below lean on what the base fixture supplies: the lobby form, the test server, a
// clock moved by hand and a folder of the visit's own for the skin data.
class LobbyScreens : public dispatch_test::ScreenVisit {
protected:
    LobbyScreens() : ScreenVisit("Board.src") {}
    // A pixel of the picture that is not pure green, or (-1, -1).
    static QPoint Inked(const QImage& picture) {
        // Scans row by row from the top, so the answer is the leftmost such pixel of the highest
        // row that has one. Callers assert that x is not negative first, since a pixel outside the
        // picture cannot be compared.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != qRgb(0, 255, 0)) return {x, y};
        return {-1, -1};
    }
    // Visibility is judged relative to the form, so a widget counts as shown when neither it nor a
    // parent below the form is hidden. A null widget counts as not shown.
    bool Shown(QWidget* w) const { return w && w->isVisibleTo(form); }
    Skin& SkinOf() { return form->skin(); }
    // Halls mode: hot buttons 0 and 2 become halls 1 and 4 of the hover
    // pairs, shown only by their regions of the map.
    void UseHallsSkin() {
        // The tests call this before LogIn, so that the entries are in place when the lobby comes
        // up.
        TIniFile dat(dir / "Client.dat");
        dat.WriteInteger("Application", "Client", 1);
        dat.WriteInteger("HotButton_0", "GameNo", 1);
        dat.WriteInteger("HotButton_0", "Visible", 0);
        dat.WriteInteger("HotButton_2", "GameNo", 4);
        dat.WriteInteger("HotButton_2", "Visible", 0);
        // The game list of hall 4. The blanks around its numbers are uneven and must not matter:
        // its first and third game still have to appear on buttons 0 and 2, with a gap at 1.
        dat.WriteString("HotButton_4", "GameData", "16, 99 ,20");  // no strip for game 99
    }
};

TEST_F(LobbyScreens, BoardsOpenHighlightAndRequestTheirGames) {
    LogIn();
    auto& boards = form->boards();
    ASSERT_EQ(boards.Boards().size(), 3u);
    const QImage closed = Screen("lobby_boards_closed.png");
    for (int n = 0; n < 3; ++n) {
        const TfcImager* panel = boards.Boards()[size_t(n)].panel;
        // Each board is centred in a column 266 pixels wide. A panel 200 wide in column 1 would
        // start at 266 + 33 = 299. The next check puts its lower edge 5 pixels above that of the
        // form.
        EXPECT_EQ(panel->x(), n * 266 + (266 - panel->width()) / 2) << n;
        EXPECT_EQ(panel->y() + panel->height(), form->height() - 5) << n;
        const QPoint c(20, panel->height() / 2);
        EXPECT_EQ(closed.pixel(panel->pos() + c), ToQRgb(panel->Picture().Pixel(c.x(), c.y())))
            << n;
    }

    const BoardRecord& b = boards.Boards()[1];
    // The order matters: the move on the panel opens the list, and only then is there a row to
    // move over. 5 pixels below two full rows lies in row 2.
    SendMouse(b.panel, QEvent::MouseMove, {20, 5});
    SendMouse(b.titles, QEvent::MouseMove, {20, 2 * boards.RowHeight() + 5});
    ASSERT_TRUE(Shown(b.list));
    ASSERT_TRUE(Shown(boards.Highlight()));
    const QImage open = Screen("lobby_boards_open.png");

    const QImage cap = Picture("Board_Cap.src"), row = Picture("Board.src"),
                 mask = Picture("BoardMask.src");
    const QPoint list = b.list->pos();
    EXPECT_EQ(open.pixel(list + QPoint(5, 5)), cap.pixel(5, 5));
    // Every row repeats the same picture from its own top, so y = 10 inside a row is compared with
    // y = 10 of the picture, whatever the row number.
    EXPECT_EQ(open.pixel(b.rows + QPoint(200, 10)),
              row.pixel(200, 10));  // row 0, right of its title
    const QPoint lit(200, 2 * boards.RowHeight() + 10);
    // Row 2 is lit: its pixel must be the mask's mixed with the row's at a weight of 120/255,
    // about 0.47, and not the mask alone.
    EXPECT_EQ(open.pixel(b.rows + lit),
              ToQRgb(BlendColours(FromQRgb(mask.pixel(200, 10)), FromQRgb(row.pixel(200, 10)),
                                  120 / 255.0)));
    // The closed screen must differ at this point, or the last check of the test, that the pixel
    // returns to its closed colour, would prove nothing.
    EXPECT_NE(open.pixel(b.rows + lit), closed.pixel(b.rows + lit));
    // The row's title shows over the highlight.
    const QImage title = Picture("Title_18_2.src");
    // The title is compared at a pixel that is not pure green, because only such a pixel has to
    // reach the screen as it is in the picture.
    const QPoint ink = Inked(title);
    ASSERT_GE(ink.x(), 0);
    const int titleTop = TitleTop(boards.RowHeight(), title.height(), 2);
    EXPECT_EQ(open.pixel(b.titles->pos() + QPoint(4, titleTop) + ink), title.pixel(ink));

    // A release on row 2 asks for game 18 at stake 2, the same two numbers that name the row's
    // title picture.
    SendMouse(b.titles, QEvent::MouseButtonRelease, {20, 2 * boards.RowHeight() + 5});
    EXPECT_EQ(form->records.request.game, 18);
    EXPECT_EQ(form->records.request.stake, 2);

    // Moving over the background closes the list and takes the highlight away. The new grab then
    // proves that the screen was really repainted.
    SendMouse(SkinOf().BGImage, QEvent::MouseMove, {400, 300});
    EXPECT_FALSE(Shown(b.list));
    EXPECT_FALSE(Shown(boards.Highlight()));
    const QImage after = Screen("lobby_boards_after.png");
    EXPECT_EQ(after.pixel(b.rows + lit), closed.pixel(b.rows + lit));
}

TEST_F(LobbyScreens, HintShowsOnItsButtonAndExpires) {
    LogIn();
    Skin& skin = SkinOf();
    auto& hints = form->hints();
    // Hot buttons, hint records and hint texts share one index, which is why the sizes have to
    // agree before the texts are filled in.
    ASSERT_EQ(int(hints.Hints().size()), skin.HotCount());
    ASSERT_GE(skin.HotCount(), 2);
    auto& texts = form->room().hints;
    // Only entry 0 is given a text. The check further down that a hint without a text stays away
    // relies on entry 1 having none.
    texts.resize(size_t(skin.HotCount()));
    texts[0] = {text::B5("桌數 : 3 , 人數 : 5\n"), 1};

    TfcImager* face = skin.GetHotButton(0);
    const QPoint c(face->width() / 2, face->height() / 2);
    SendMouse(face, QEvent::MouseMove, c);
    const HintRecord& h = hints.Hints()[0];
    ASSERT_TRUE(Shown(h.panel));
    EXPECT_TRUE(Shown(h.label));
    EXPECT_EQ(h.label->Caption(), texts[0].text);
    // The hint is centred on its hot button, half of the size difference going to each side.
    EXPECT_EQ(h.panel->pos(), face->pos() + QPoint((face->width() - h.panel->width()) / 2,
                                                   (face->height() - h.panel->height()) / 2));
    const QImage shown = Screen("lobby_hint.png");
    const QImage panel = Picture("HintPanel.src");
    const QPoint p(panel.width() / 2, panel.height() - 8);  // below the label
    EXPECT_EQ(shown.pixel(h.panel->pos() + p), panel.pixel(p));

    // Pins down the exact end of the lifetime: one millisecond before it the hint is still there,
    // and at the full lifetime both panel and label are gone.
    Tick(kHintLifetimeMs - 1);
    EXPECT_TRUE(Shown(h.panel));
    Tick(1);
    EXPECT_FALSE(Shown(h.panel));
    EXPECT_FALSE(Shown(h.label));
    const QImage expired = Screen("lobby_hint_expired.png");
    // The hidden state alone would not show a missing repaint, so the pixel must also have stopped
    // being the one of the hint panel.
    EXPECT_NE(expired.pixel(h.panel->pos() + p), panel.pixel(p));

    // A hint without a text never shows.
    SendMouse(skin.GetHotButton(1), QEvent::MouseMove, c);
    EXPECT_FALSE(Shown(hints.Hints()[1].panel));

    // Shown 296 ms before the tick count wraps: gone once it reaches 9704.
    SendMouse(skin.BGImage, QEvent::MouseMove, {400, 300});
    // Unsigned arithmetic gives 4294967000. After 296 ms the count is 0 again, and 9703 ms later
    // 9999 ms have passed; the next one makes 10000. A plain comparison of the two tick values
    // would go wrong here, because the later one is smaller.
    clock.SetTick(uint32_t(0) - 296);
    SendMouse(face, QEvent::MouseMove, c);
    ASSERT_TRUE(Shown(h.panel));
    Tick(296 + 9703);
    EXPECT_TRUE(Shown(h.panel));
    Tick(1);
    EXPECT_FALSE(Shown(h.panel));

    // A release on the hint is the release on its hot button.
    ASSERT_NE(form->records.request.game, form->skin().HotGame(0));
    // The request held another game before this, so finding the hot button's game in it now can
    // only come from this release.
    SendMouse(h.label, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(form->records.request.game, form->skin().HotGame(0));
}

TEST_F(LobbyScreens, HallsAndTheHoverMap) {
    UseHallsSkin();
    LogIn();
    Skin& skin = SkinOf();
    ASSERT_TRUE(skin.HallsMode());
    ASSERT_TRUE(skin.HoverMap);
    auto& animations = form->animations();
    ASSERT_GE(animations.List().size(), 2u);
    QPoint cursor(5, 70);  // background: no region
    // The hover asks this pointer for the position when the clock ticks. Changing cursor does
    // nothing until the next Tick, which is why hoverAt does both.
    ScriptedPointer pointer(cursor);
    form->hover().Follow(pointer);
    auto hoverAt = [&](QPoint at) {
        cursor = at;
        Tick();
    };

    // One row is a mouse position with the state expected after it: two hall buttons, the service
    // button and two animations. Over hall 1 animation 0 stays and 1 goes, over hall 4 the
    // reverse, and the service region leaves both on.
    struct Step {
        const char* name;
        QPoint at;
        bool hot0, hot2, service, animation0, animation1;
    } const steps[] = {
        {"background", {5, 70}, false, false, false, true, true},
        {"region of hall 1", {80, 120}, true, false, false, true, false},
        {"region of hall 4", {540, 120}, false, true, false, false, true},
        {"service region", {575, 550}, false, false, true, true, true},
        {"background again", {5, 70}, false, false, false, true, true},
    };
    // The steps share one lobby and build on each other. The last one returns to the first
    // position to check that leaving a region restores the starting state.
    for (const Step& s : steps) {
        hoverAt(s.at);
        EXPECT_EQ(skin.IsHotButtonVisible(0), s.hot0) << s.name;
        EXPECT_EQ(skin.IsHotButtonVisible(2), s.hot2) << s.name;
        EXPECT_EQ(skin.IsLobbyButtonVisible(kHoverServiceButton), s.service) << s.name;
        EXPECT_EQ(animations.AnimationVisible(0), s.animation0) << s.name;
        EXPECT_EQ(animations.AnimationVisible(1), s.animation1) << s.name;
    }

    // Hall 2 ("18,10") opens on its game page.
    auto& halls = form->halls();
    // The handler is called directly with the hot button as sender, since the mouse rests on the
    // background and the button itself is hidden.
    form->fcImager1MouseUp(skin.GetHotButton(2), mbLeft, 0, 5, 5);
    ASSERT_TRUE(Shown(form->room().GameTypeImage()));
    EXPECT_TRUE(lobby_testing::Has(*form, kFlagHoverOff));
    // The page has six button places and this hall two games, so places 2 to 5 stay empty.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Shown(halls.GameTypeBtn[size_t(k)]), k < 2) << k;
    // These command numbers also serve as the numbers of the lobby buttons that give the commands.
    for (int n : {kCmdBack, kCmdPrevPage, kCmdNextPage})
        EXPECT_TRUE(skin.IsLobbyButtonVisible(n)) << n;
    ASSERT_TRUE(Shown(halls.LobbyTitle));
    EXPECT_FALSE(animations.AnimationVisible(0));

    // With the hall open the hall regions change nothing; the service one still works.
    hoverAt({80, 120});
    // The same position made this button appear in the steps above; with the hall's page open it
    // must not.
    EXPECT_FALSE(skin.IsHotButtonVisible(0));
    hoverAt({575, 550});
    EXPECT_TRUE(skin.IsLobbyButtonVisible(kHoverServiceButton));
    hoverAt({5, 70});

    const QImage screen = Screen("lobby_halls.png");
    TfcImageBtn* first = halls.GameTypeBtn[0];
    const QImage strip = Picture("Game018.src");
    const QPoint c(first->width() / 2, 8);
    EXPECT_EQ(screen.pixel(first->pos() + c), strip.pixel(c));
    // The strip's frames: 0 normal, 1 under the mouse, 2 pressed.
    const auto frame = [&](int f) { return strip.pixel(c + QPoint(f * first->width(), 0)); };
    const auto shows = [&](const TBitmap& b) { return ToQRgb(b.Pixel(c.x(), c.y())); };
    // If the frames had the same colour at the sampled point, the checks below could not tell one
    // frame from another.
    ASSERT_NE(frame(0), frame(1));
    ASSERT_NE(frame(0), frame(2));
    EXPECT_EQ(shows(first->PressedPicture()), frame(2));
    // The enter and leave events go straight to the button. Entering swaps the button's normal
    // picture for frame 1 and leaving puts frame 0 back, while the pressed picture is frame 2 from
    // the start.
    QEnterEvent enter{QPointF(c), QPointF(c), QPointF(first->mapToGlobal(c))};
    QApplication::sendEvent(first, &enter);
    EXPECT_EQ(shows(first->NormalPicture()), frame(1));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(first, &leave);
    EXPECT_EQ(shows(first->NormalPicture()), frame(0));
    const QImage panel = Picture("TypePanel.src");
    const QPoint free(6, panel.height() - 6);  // below the button grid
    EXPECT_EQ(screen.pixel(form->room().GameTypeImage()->pos() + free), panel.pixel(free));
    const QImage title = Picture("LobbyTitle_04.src");
    const QPoint ink = Inked(title);
    ASSERT_GE(ink.x(), 0);
    EXPECT_EQ(screen.pixel(halls.LobbyTitle->pos() + ink), title.pixel(ink));
    // The boards are still drawn while a hall's page is open.
    const TfcImager* board = form->boards().Boards().at(0).panel;
    EXPECT_EQ(screen.pixel(board->pos() + QPoint(20, 6)), ToQRgb(board->Picture().Pixel(20, 6)));

    // The next page of a two-game hall is the next hall with games; a game
    // without a strip leaves a gap.
    form->navigation().RunLobbyCommand(kCmdNextPage);
    EXPECT_EQ(form->navigation().currentHall, 4);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(Shown(halls.GameTypeBtn[size_t(k)]), k == 0 || k == 2) << k;

    // Back to the halls: the game page goes, the animations and the map return.
    form->navigation().RunLobbyCommand(kCmdBack);
    EXPECT_FALSE(Shown(halls.GameTypeBtn[0]));
    EXPECT_TRUE(animations.AnimationVisible(0));
    EXPECT_FALSE(lobby_testing::Has(*form, kFlagHoverOff));
    hoverAt({80, 120});
    EXPECT_TRUE(skin.IsHotButtonVisible(0));
}

// Lobby kind 2: the VIP view covers the halls, from the halls or from a
// hall's page, and so does a hall's room view; wherever the mouse goes, no
// hall comes back over them.
TEST_F(LobbyScreens, TheHoverLeavesTheHallsHiddenUnderTheVipAndRoomViews) {
    UseHallsSkin();
    // The lobby kind arrives with the login reply, so the reply has to be set before LogIn.
    server.SetLoginReply(dispatch_test::Reply(LobbyKind::Vip));
    LogIn();
    Skin& skin = SkinOf();
    ASSERT_TRUE(skin.HallsMode());
    ASSERT_TRUE(skin.HoverMap);
    auto& animations = form->animations();
    QPoint cursor(5, 70);
    ScriptedPointer pointer(cursor);
    form->hover().Follow(pointer);
    // Halls, background, the service region: the VIP view hides every
    // animation, a hall's page all but the service one.
    const auto walkHidden = [&](bool serviceToo) {
        // The background comes between regions and at the end, so leaving a region is checked as
        // well as entering one. All hot buttons and animations are looked at after each tick, not
        // just those of the region under the mouse.
        for (const QPoint at :
             {QPoint(80, 120), QPoint(540, 120), QPoint(5, 70), QPoint(575, 550), QPoint(5, 70)}) {
            cursor = at;
            Tick();
            const std::string where = std::to_string(at.x()) + "," + std::to_string(at.y());
            for (int i = 0; i < skin.HotCount(); ++i)
                EXPECT_FALSE(skin.IsHotButtonVisible(i)) << i << " at " << where;
            for (int a = 0; a < int(animations.List().size()); ++a)
                if (serviceToo || a != kHoverServiceAnimation) {
                    EXPECT_FALSE(animations.AnimationVisible(a)) << a << " at " << where;
                }
            if (serviceToo) {
                EXPECT_FALSE(skin.IsLobbyButtonVisible(kHoverServiceButton)) << where;
            }
        }
    };

    // Both rounds run in one lobby, so the second also depends on the first having restored the
    // halls.
    for (const bool fromHall : {false, true}) {
        SCOPED_TRACE(fromHall ? "VIP view from a hall's page" : "VIP view from the halls");
        if (fromHall) form->fcImager1MouseUp(skin.GetHotButton(2), mbLeft, 0, 5, 5);
        // From the halls this puts a hall button on screen just before the VIP view opens, so the
        // view has to hide it and not merely keep it from appearing.
        cursor = {80, 120};  // hall 1's button shows where the mouse rests
        Tick();
        form->launcher().OpenGameEntry(kVipGameNumber, 0);
        ASSERT_TRUE(form->vip().BackgroundVisible());
        walkHidden(true);
        EXPECT_TRUE(form->vip().BackgroundVisible());
        form->navigation().RunLobbyCommand(kCmdLeaveVip);
        ASSERT_FALSE(form->vip().BackgroundVisible());
        // Leaving the VIP view reached from a hall leads back to that hall's page, and it takes
        // one more step back to reach the halls.
        if (fromHall) form->navigation().RunLobbyCommand(kCmdBack);
        cursor = {540, 120};  // the halls hover again, one at a time
        Tick();
        EXPECT_TRUE(skin.IsHotButtonVisible(2));
        EXPECT_FALSE(skin.IsHotButtonVisible(0));
        EXPECT_FALSE(animations.AnimationVisible(0));
        EXPECT_TRUE(animations.AnimationVisible(1));
    }

    SCOPED_TRACE("room view of a hall");
    form->fcImager1MouseUp(skin.GetHotButton(2), mbLeft, 0, 5, 5);
    form->room().OpenRoomView(RoomEntry{19, 0, {}, {}});
    ASSERT_TRUE(form->room().shown);
    // The room view leaves the service region working, so its button and animation are exempt from
    // the walk.
    walkHidden(false);
}

TEST_F(LobbyScreens, AHallButtonOfThe3DGameOpensTheHardwareTestWithoutARequest) {
    LogIn();
    // Counted after the login, so that only messages sent from here on are searched for a join
    // request.
    const size_t sent = server.Messages().size();
    form->room().OpenGameButton(RoomEntry{1, 0, {}, {}});
    ASSERT_NE(Form7, nullptr);
    EXPECT_TRUE(Form7->isVisible());
    // Gives a request time to reach the server; without the wait its absence would mean little.
    lobbytest::RunEventsFor(100);
    const auto ids = server.Ids();
    EXPECT_EQ(std::count(ids.begin() + std::ptrdiff_t(sent), ids.end(), kMsgJoinGame), 0);
}

TEST_F(LobbyScreens, LobbyKindOneHoversOverTheFirstAnimationAndShowsNoHints) {
    server.SetLoginReply(dispatch_test::Reply(LobbyKind::NoHints));
    LogIn();
    ASSERT_EQ(form->records.lobbyKind, LobbyKind::NoHints);
    Skin& skin = SkinOf();
    ASSERT_FALSE(skin.HoverMap);
    auto& animations = form->animations();
    ASSERT_FALSE(animations.List().empty());
    // Without a hover map the rectangle of the first animation is itself the region, and the
    // animation hides while the mouse is inside.
    const QRect a = animations.List()[0]->image->geometry();
    QPoint cursor;
    ScriptedPointer pointer(cursor);
    form->hover().Follow(pointer);
    struct Case {
        QPoint at;
        bool inside;
    } const cases[] = {
        {a.topLeft(), true},
        {a.topLeft() + QPoint(a.width(), a.height()), true},  // right and bottom edges count
        {a.topLeft() + QPoint(a.width() + 1, 0), false},
        {a.topLeft() - QPoint(1, 0), false},
    };
    for (const Case& c : cases) {
        cursor = c.at;
        Tick();
        EXPECT_EQ(animations.AnimationVisible(0), !c.inside) << c.at.x() << "," << c.at.y();
    }

    auto& texts = form->room().hints;
    // Every button gets a text, so that only the lobby kind can be what keeps the hint away.
    texts.assign(size_t(skin.HotCount()), {text::B5("桌數 : 1"), 1});
    TfcImager* face = skin.GetHotButton(0);
    SendMouse(face, QEvent::MouseMove, {face->width() / 2, face->height() / 2});
    EXPECT_FALSE(Shown(form->hints().Hints().at(0).panel));
}

}  // namespace
