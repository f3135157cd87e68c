// The board panels: the lists built from the skin, their places on the
// window and the mouse over panels and rows.
#include <QPainter>

#include "Board.h"
#include "Catalogue.h"
#include "skin_fixture.h"
#include "vcl/IniFile.h"

namespace {

// BoardRect holds a width and a height, not a right and bottom edge, so the values go into QRect
// unchanged.
QRect Rect(const BoardRect& r) {
    return {r.left, r.top, r.width, r.height};
}

// A skin with three boards of three rows (20-pixel cap, 30-pixel rows).
struct BoardSkin {
    SkinDir dir;
    QColor rowColour{40, 40, 120}, maskColour{250, 200, 0}, titleInk{255, 255, 255};

    // `extra` follows the last line of [Panel_2], so it has to open a section of its own unless
    // its keys are meant for board 2.
    explicit BoardSkin(int mode = 0, const std::string& extra = "") {
        dir.Fallback();
        dir.Picture("Table.src", Frames(800, 600, {QColor(10, 90, 10)}));
        dir.Picture("Board.src", Frames(220, 30, {rowColour}));
        dir.Picture("Board_Cap.src", Frames(220, 20, {QColor(120, 0, 120)}));
        QImage mask = Frames(220, 30, {maskColour});
        // The top two lines are pure green, equal to clLime, which the highlight keeps unmixed;
        // the rest is the mask colour that mode 0 mixes with the row picture.
        QPainter(&mask).fillRect(0, 0, 220, 2, QColor(0, 255, 0));
        dir.Picture("BoardMask.src", mask);
        std::string dat = "[Panel]\nMode=" + std::to_string(mode) + "\n";
        for (int n = 0; n < 3; ++n) {
            const QImage panel = Frames(200, 40, {QColor(200, 100, 0), QColor(255, 180, 0)});
            dir.Picture("Panel_0" + std::to_string(n) + ".src",
                        mode == 1 ? panel : panel.copy(0, 0, 200, 40));
            dat += "[Panel_" + std::to_string(n) + "]\nMax=3\n";
            for (int i = 0; i < 3; ++i) {
                // Game numbers differ from board to board, so a request tells both board and row:
                // board 1, row 1 gives 10 * 1 + 1 + 1 = 12.
                const int game = 10 * n + i + 1;
                dat += "GameNo_" + std::to_string(i) + "=" + std::to_string(game) + "\n";
                // Only row 2 has a stake, and its title picture then carries the stake as a
                // suffix: game 3 on board 0 needs Title_03_2.src, while game 1 needs Title_01.src.
                dat += "Param_" + std::to_string(i) + "=" + std::to_string(i == 2 ? 2 : 0) + "\n";
                char name[32];
                std::snprintf(name, sizeof name, i == 2 ? "Title_%02d_2.src" : "Title_%02d.src",
                              game);
                dir.Picture(name, Frames(100, 20, {titleInk}));
            }
        }
        dir.Dat(dat + extra);
    }
};

// The order of the members matters: boards is built from w and requests, so both must be declared
// before it.
struct BoardWindow {
    // The games asked for, in order.
    struct Requests : GameRequester, std::vector<std::pair<int, int>> {
        void RequestGame(int game, int stake) override { emplace_back(game, stake); }
    };
    SkinWindow w;
    Requests requests;
    BoardPanels boards;

    explicit BoardWindow(const SkinDir& dir)
        : w(dir), boards(w.window, w.skin, dir.Files().skinFile, requests) {
        // The background has to be there first, because in mode 1 the lists are mixed with it
        // while boards.Load() runs.
        w.skin.LoadBackground();
        boards.Load();
    }
    QImage Screen() { return w.window.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    const BoardRecord& Board(int n) const { return boards.Boards().at(size_t(n)); }
    void MovePanel(int n) { SendMouse(Board(n).panel, QEvent::MouseMove, {50, 10}); }
    // y counts from the top of the first row at 30 pixels a row: 40 is row 1, 65 is row 2, and 95
    // is past the last row, which ends at 89.
    void MoveTitles(int n, int y) { SendMouse(Board(n).titles, QEvent::MouseMove, {20, y}); }
    // The flag and the widget have to agree. isVisibleTo asks whether the list would show if the
    // window did, so the window need not be on screen.
    bool Open(int n) const { return Board(n).open && Board(n).list->isVisibleTo(&w.window); }
    bool Lit() const { return boards.Highlight()->isVisibleTo(&w.window); }
};

TEST(BoardPanels, SkinsWithoutBoards) {
    struct Case {
        const char* name;
        std::string dat;
    } const cases[] = {
        {"no section", ""},
        {"mode -1", "[Panel]\nMode=-1\n[Panel_0]\nMax=3\n"},
        {"first board without rows", "[Panel]\nMode=0\n[Panel_0]\nMax=0\n[Panel_1]\nMax=3\n"},
    };
    for (const Case& c : cases) {
        BoardSkin skin;
        // The pictures all stay in place, so the settings alone decide that there are no boards.
        // In the third case board 1 has three rows, yet a first board without rows already ends
        // the list.
        skin.dir.Dat(c.dat);
        BoardWindow b(skin.dir);
        EXPECT_TRUE(b.boards.Boards().empty()) << c.name;
        // "Mode=-1" does not contain "Mode=0", so the first two cases must leave the highlight
        // null; for the third the test claims nothing about it.
        if (c.dat.find("Mode=0") == std::string::npos) {
            EXPECT_EQ(b.boards.Highlight(), nullptr) << c.name;
        }
        b.boards.ResetBoardHighlights();  // nothing to close
    }
}

TEST(BoardPanels, ListsRowsAndTitlesFollowTheSkin) {
    BoardSkin skin;
    BoardWindow b(skin.dir);
    ASSERT_EQ(b.boards.Boards().size(), 3u);
    EXPECT_EQ(b.boards.RowHeight(), 30);
    EXPECT_EQ(b.boards.CapHeight(), 20);
    for (int n = 0; n < 3; ++n) {
        const BoardRecord& r = b.Board(n);
        const BoardPlace p = PlaceBoard(n, 3, {800, 600}, {200, 40}, {220, 110}, 20);
        EXPECT_EQ(r.panel->geometry(), Rect(p.panel)) << n;
        EXPECT_EQ(r.list->geometry(), Rect(p.list)) << n;
        EXPECT_EQ(r.titles->geometry(), Rect(p.titles)) << n;
        EXPECT_EQ(r.rows, QPoint(p.rows.x, p.rows.y)) << n;
        EXPECT_EQ(r.games, (std::vector<int>{10 * n + 1, 10 * n + 2, 10 * n + 3})) << n;
        EXPECT_EQ(r.params, (std::vector<int>{0, 0, 2})) << n;
        EXPECT_FALSE(r.open);
        EXPECT_FALSE(r.list->isVisibleTo(&b.w.window));
    }
    // Titles 20 high start at y 5, 35 and 65, four pixels in; the rest is green.
    const TBitmap& titles = b.Board(0).titles->Picture();
    for (int y : {5, 24, 35, 65, 84})
        EXPECT_EQ(titles.Pixel(4, y), FromQRgb(skin.titleInk.rgb())) << y;
    // These points lie one pixel outside a title: left of x 4, above y 5, below y 24, right of the
    // last column at 4 + 100 = 104, and below y 84.
    for (QPoint q : {QPoint(3, 5), QPoint(4, 4), QPoint(4, 25), QPoint(104, 35), QPoint(4, 85)})
        EXPECT_EQ(titles.Pixel(q.x(), q.y()), clLime) << q.x() << "," << q.y();
    // The list: cap, then the row picture in every row.
    const TBitmap& list = b.Board(1).list->Picture();
    EXPECT_EQ(list.Pixel(5, 5), FromQRgb(QColor(120, 0, 120).rgb()));
    for (int y : {20, 50, 109}) EXPECT_EQ(list.Pixel(5, y), FromQRgb(skin.rowColour.rgb())) << y;
    // Mode 0 mixes the highlight with the row picture once; its green stays.
    const TBitmap& mask = b.boards.Highlight()->Picture();
    EXPECT_EQ(mask.Pixel(10, 1), clLime);
    EXPECT_EQ(mask.Pixel(10, 10), BlendColours(FromQRgb(skin.maskColour.rgb()),
                                               FromQRgb(skin.rowColour.rgb()), 120 / 255.0));
}

TEST(BoardPanels, RowsAreBoundedByTheCatalogue) {
    BoardSkin skin;
    // Only row 0 names a game. The other rows need the title of game 0, supplied below, and
    // without a [Panel_1] there is just one board.
    skin.dir.Dat("[Panel]\nMode=0\n[Panel_0]\nMax=2147483647\nGameNo_0=1\n");
    skin.dir.Picture("Title_00.src", Frames(100, 20, {skin.titleInk}));
    BoardWindow b(skin.dir);
    ASSERT_EQ(b.boards.Boards().size(), 1u);
    EXPECT_EQ(b.Board(0).rowCount, kGameCount);
    EXPECT_EQ(b.Board(0).games.size(), size_t(kGameCount));
    EXPECT_EQ(b.Board(0).list->height(), kGameCount * 30 + 20);
}

TEST(BoardPanels, MissingRequiredPictureFailsTheLoad) {
    for (const char* missing :
         {"Board.src", "Panel_01.src", "Title_12.src", "Title_03_2.src", "BoardMask.src"}) {
        BoardSkin skin;
        std::filesystem::remove(skin.dir.source / missing);
        // Window and boards are put together by hand here, because BoardWindow calls Load() in its
        // constructor, outside the EXPECT_THROW.
        SkinWindow w(skin.dir);
        BoardWindow::Requests requests;
        BoardPanels boards(w.window, w.skin, skin.dir.Files().skinFile, requests);
        EXPECT_THROW(boards.Load(), EFOpenError) << missing;
    }
    BoardSkin skin;  // the cap is optional
    std::filesystem::remove(skin.dir.source / "Board_Cap.src");
    BoardWindow b(skin.dir);
    EXPECT_EQ(b.boards.CapHeight(), 0);
    EXPECT_EQ(b.Board(0).list->height(), 90);
}

TEST(BoardPanels, MouseOpensHighlightsAndCloses) {
    BoardSkin skin;
    BoardWindow b(skin.dir);
    b.MovePanel(1);
    EXPECT_TRUE(b.Open(1));
    EXPECT_TRUE(b.Board(1).titles->isVisibleTo(&b.w.window));
    EXPECT_FALSE(b.Lit());

    b.MoveTitles(1, 40);  // row 1
    ASSERT_TRUE(b.Lit());
    EXPECT_EQ(b.boards.Highlight()->pos(), QPoint(b.Board(1).list->x(), b.Board(1).rows.y() + 30));
    EXPECT_EQ(b.boards.Highlight()->Tag, 1);
    // The titles stay above the highlight: a title pixel shows through.
    const QImage screen = b.Screen();
    // The title of row 1 covers x 4 to 103 and y 35 to 54, so (10, 40) is ink. At (150, 40) the
    // titles are green, which is not drawn, and the highlight shows.
    const QPoint title = b.Board(1).titles->pos() + QPoint(10, 40);
    EXPECT_EQ(screen.pixel(title), skin.titleInk.rgb());
    const QPoint lit = b.Board(1).titles->pos() + QPoint(150, 40);
    EXPECT_EQ(screen.pixel(lit), ToQRgb(b.boards.Highlight()->Picture().Pixel(154, 10)));

    SendMouse(b.Board(1).titles, QEvent::MouseButtonRelease, {20, 40});
    EXPECT_EQ(b.requests, (std::vector<std::pair<int, int>>{{12, 0}}));

    // Back on the same panel: the highlight goes, the board stays open.
    b.MovePanel(1);
    EXPECT_TRUE(b.Open(1));
    EXPECT_FALSE(b.Lit());
    // Another panel: that board opens, this one closes.
    b.MovePanel(0);
    EXPECT_TRUE(b.Open(0));
    EXPECT_FALSE(b.Open(1));
    // The background closes every board.
    SendMouse(b.w.skin.BGImage, QEvent::MouseMove, {400, 100});
    EXPECT_EQ(b.w.boardResets, 1);  // the skin calls the window's reset
    // The fixture's window only counts the call, so the test makes the reset itself.
    b.boards.ResetBoardHighlights();
    EXPECT_FALSE(b.Open(0));
    EXPECT_FALSE(b.Board(0).titles->isVisibleTo(&b.w.window));
}

TEST(BoardPanels, ReleaseRequestsOnlyARowOfItsOwnBoard) {
    struct Case {
        const char* name;
        int moveBoard, moveY;  // last move over titles (board -1: none)
        int releaseBoard;
        std::vector<std::pair<int, int>> expected;
    } const cases[] = {
        {"row 2 with its stake", 0, 65, 0, {{3, 2}}},
        {"no row under the mouse yet", -1, 0, 0, {}},
        {"press dragged below the rows", 0, 95, 0, {}},
        {"press dragged above the rows", 0, -3, 0, {}},
        {"highlight placed for another board", 0, 35, 2, {}},
    };
    for (const Case& c : cases) {
        BoardSkin skin;
        BoardWindow b(skin.dir);
        // Boards 0 and 2 have both been opened once and board 0 is left open, so the last case
        // releases over titles that are closed again.
        b.MovePanel(0);
        b.MovePanel(2);
        b.MovePanel(0);
        if (c.moveBoard >= 0) {
            // Row 1 is lit first, so the cases that then leave the rows show that an earlier
            // highlight is not requested.
            b.MoveTitles(c.moveBoard, 35);
            b.MoveTitles(c.moveBoard, c.moveY);
        }
        // In the last case y 35 would be row 1 of board 2, game 22, but the highlight belongs to
        // board 0 and nothing is asked for.
        SendMouse(b.Board(c.releaseBoard).titles, QEvent::MouseButtonRelease, {20, c.moveY});
        EXPECT_EQ(b.requests, c.expected) << c.name;
    }
}

TEST(BoardPanels, ModeOneSwapsPanelFramesAndMixesTheLists) {
    BoardSkin skin(1);
    BoardWindow b(skin.dir);
    const QRgb closed = QColor(200, 100, 0).rgb(), open = QColor(255, 180, 0).rgb();
    ASSERT_EQ(b.Board(0).panel->size(), QSize(200, 40));
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(ToQRgb(b.Board(n).panel->Picture().Pixel(5, 5)), closed) << n;
    // The list is mixed with the background behind it at 128/255.
    const TColor back = FromQRgb(QColor(10, 90, 10).rgb());
    EXPECT_EQ(b.Board(0).list->Picture().Pixel(5, 25),
              BlendColours(FromQRgb(skin.rowColour.rgb()), back, 128 / 255.0));
    // ... and the highlight is not pre-mixed.
    EXPECT_EQ(b.boards.Highlight()->Picture().Pixel(10, 10), FromQRgb(skin.maskColour.rgb()));

    b.MovePanel(1);
    EXPECT_EQ(ToQRgb(b.Board(1).panel->Picture().Pixel(5, 5)), open);
    // Opening board 0 must also put the panel of board 1 back to its closed frame.
    b.MovePanel(0);
    EXPECT_EQ(ToQRgb(b.Board(0).panel->Picture().Pixel(5, 5)), open);
    EXPECT_EQ(ToQRgb(b.Board(1).panel->Picture().Pixel(5, 5)), closed);
    EXPECT_FALSE(b.Open(1));
}

TEST(BoardPanels, BoardsPastTheFourthAreNotPlaced) {
    BoardSkin skin(0);
    std::string dat = "[Panel]\nMode=0\n";
    for (int n = 0; n < 5; ++n) {
        dat += "[Panel_" + std::to_string(n) + "]\nMax=1\nGameNo_0=1\n";
        skin.dir.Picture("Panel_0" + std::to_string(n) + ".src",
                         Frames(150, 40, {QColor(200, 100, 0)}));
    }
    skin.dir.Dat(dat);
    BoardWindow b(skin.dir);
    ASSERT_EQ(b.boards.Boards().size(), 5u);
    // Four boards share 800 pixels, 200 each, and the 150-pixel panel is centred in its column:
    // 600 + (200 - 150) / 2 = 625.
    EXPECT_EQ(b.Board(3).panel->x(), 3 * 200 + 25);
    EXPECT_TRUE(b.Board(3).panel->isVisibleTo(&b.w.window));
    EXPECT_FALSE(b.Board(4).panel->isVisibleTo(&b.w.window));
}

}  // namespace
