// The room view against the lobby test server: the 15009 request, a list of
// 24 tables paged 4 x 6 by the lobby's own page buttons, and a double-click
// that opens a table through its dialog or joins an occupied one.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "Commands.h"
#include "Newroom.h"
#include "Newroomchun.h"
#include "Pass.h"
#include "Room.h"
#include "dispatch_fixture.h"
#include "fc/Imager.h"
#include "fc/Label.h"
#include "fc/Panel.h"

namespace {

using namespace dispatch_test;
using text::B5;

// Works on the computed places alone, without a window, so panel sizes that no skin here uses can
// be tried as well.
TEST(RoomPanelPlaces, ControlsFitTheirPanelWithoutOverlap) {
    // Digit cells of 12 x 18: the table number takes two, a counter of up to
    // two-digit capacities five.
    struct Case {
        QSize panel;
        bool markRow;  // the marks below the digits, not beside the name
    } const cases[] = {
        {{180, 140}, true}, {{200, 100}, false}, {{200, 110}, false},
        {{240, 160}, true}, {{160, 96}, false},
    };
    for (const Case& c : cases) {
        const RoomPanelPlaces at = PlaceRoomPanel(c.panel);
        const QRect panel(QPoint(0, 0), c.panel);
        EXPECT_EQ(at.image, panel);
        const QRect parts[] = {at.name,
                               at.type,
                               at.key,
                               QRect(at.roomNo, QSize(24, 18)),
                               QRect(at.counter, QSize(60, 18)),
                               at.status,
                               at.status1};
        for (size_t i = 0; i < std::size(parts); ++i) {
            EXPECT_TRUE(panel.contains(parts[i]))
                << c.panel.width() << "x" << c.panel.height() << " " << i;
            // Starting at i + 1 compares each pair of parts once and no part with itself.
            for (size_t j = i + 1; j < std::size(parts); ++j)
                EXPECT_FALSE(parts[i].intersects(parts[j]))
                    << c.panel.width() << "x" << c.panel.height() << " " << i << " " << j;
        }
        EXPECT_EQ(at.type.top() > at.roomNo.y(), c.markRow)
            << c.panel.width() << "x" << c.panel.height();
        EXPECT_GE(at.name.width(), c.panel.width() / 2);
        // The status line leaves 8 pixels on both sides, so a panel 180 wide gives 164, the width
        // expected below.
        EXPECT_EQ(at.status.width(), c.panel.width() - 16);
    }
    // The window's own panels keep the places they always had.
    const RoomPanelPlaces at = PlaceRoomPanel({180, 140});
    // The lines are 18 high: the first ends at 92 + 18 = 110, the second starts at 112 and ends at
    // 130, inside the 140 of the panel.
    EXPECT_EQ(at.status, QRect(8, 92, 164, 18));
    EXPECT_EQ(at.status1, QRect(8, 112, 164, 18));
    EXPECT_EQ(at.type, QRect(8, 60, 24, 24));
}

class RoomVisit : public ::testing::Test, public LobbyVisit {
protected:
    void SetUp() override {
        SetUpVisit(Reply(LobbyKind::Standard, 100));
        LogIn();
        form->startup.installCheck = false;
        form->records.user.credit = 1000000;  // enough for any stake of these tables
    }
    void TearDown() override { TearDownVisit(); }

    // Table i: free when i % 4 == 3, else i % 3 + 1 players, stake level i % 4,
    // option i % 3, locked every fifth.
    static TableList TwentyFour(int game) {
        // The rules give table 9 (i = 8) three players, level 0, option 2, no lock and roomId
        // 7008, and table 5 (i = 4) two players and a lock. No table has more than three players,
        // so with four seats none is full until a test makes it so.
        TableList list;
        list.game = game;
        for (int i = 0; i < kTableCount; ++i) {
            sTableState& t = list.tables[size_t(i)];
            // A skipped table keeps the values of a fresh record, which is what the view takes for
            // a free one. On the first page these are the tables with index 3; the next are 7 and
            // 11.
            if (i % 4 == 3) continue;
            t.name = std::to_string(i + 1);
            t.name.insert(0, 1, 'T');  // not "T" + ...: g++ 12 warns falsely (-Wrestrict) on that
            t.roomId = 7000 + i;
            t.players = uint8_t(i % 3 + 1);
            t.stakeLevel = uint8_t(i % 4);
            t.optionIndex = uint8_t(i % 3);
            t.locked = uint8_t(i % 5 == 4);
            t.type = uint8_t(i % 2);
            t.flags = uint8_t(i % 2);
            t.extra1 = uint8_t(i);
            t.extra2 = uint8_t(2 * i);
        }
        return list;
    }

    // Opens the view, waits until the server has the request, and then answers it. The list must
    // come last, because a closed view drops it. A failed ASSERT here leaves just this helper, and
    // the test that called it goes on.
    void Open(int game) {
        RoomEntry entry;
        entry.game = game;
        form->room().OpenRoomView(entry);
        Tick();
        ASSERT_TRUE(server.WaitForId(kMsgTableListRequest, 3000ms));
        // Relies on the table list request being the last message the server got.
        const auto sent = server.Messages().back();
        EXPECT_EQ(sent.payload.size(), kIntMessageSize);
        EXPECT_EQ(GetI32(sent.payload.data() + 8), game);
        Deliver(BuildTableList(kMsgTableList, TwentyFour(game)));
    }

    // Goes through the lobby's own mouse handler, so that a test covers the way from the button's
    // picture to the command.
    void Click(int lobbyButton) {
        Skin& skin = form->skin();
        TfcImager* face = skin.GetLobbyButton(lobbyButton);
        ASSERT_TRUE(face);
        form->fcImager1MouseUp(face, mbRight, 0, 1, 1);  // any mouse button counts
    }

    RoomView& Room() { return form->room(); }

    // The last 15011 the server got.
    sTableRequest Sent() {
        std::optional<sTableRequest> r;
        // Later joins overwrite earlier ones, so the last one is left at the end.
        for (const auto& m : server.Messages())
            if (m.id == kMsgJoinGame) r = ReadJoinGame(m.payload);
        EXPECT_TRUE(r);
        // ASSERT cannot be used in a function that returns a value. A missing join is recorded as
        // a failure above, and an empty request lets the test run on without reading an empty
        // optional.
        return r.value_or(sTableRequest{});
    }
    size_t JoinCount() {
        size_t n = 0;
        for (uint32_t id : server.Ids()) n += id == kMsgJoinGame;
        return n;
    }
};

TEST_F(RoomVisit, TwentyFourTablesPageFourBySix) {
    Open(13);  // Poke 13: S 50, options 40/30/20, 2..4 players
    const TableList list = TwentyFour(13);
    ASSERT_TRUE(Room().shown);
    for (int page = 0; page < kRoomPages; ++page) {
        EXPECT_EQ(Room().page, page);
        Skin& skin = form->skin();
        // Button 8 goes back and button 9 forward, so 8 is off on the first page and 9 on the
        // last.
        EXPECT_EQ(skin.GetLobbyButton(8)->Enabled(), page != 0);
        EXPECT_EQ(skin.GetLobbyButton(9)->Enabled(), page != 3);
        for (int k = 0; k < kTablesPerPage; ++k) {
            // Page 1, panel 2 shows index 1 * 6 + 2 = 8, which is table 9.
            const int i = page * kTablesPerPage + k;
            const RoomPanel& p = Room().Panels()[size_t(k)];
            const sTableState& t = list.tables[size_t(i)];
            SCOPED_TRACE("table " + std::to_string(i + 1));
            EXPECT_TRUE(p.Room->Visible());
            // The number takes two cells even below ten: table 9 shows 0 and 9.
            EXPECT_EQ(p.roomNoCells, (std::vector<int>{(i + 1) / 10, (i + 1) % 10}));
            // The panel of a free table stays on screen with its number, so that it can be
            // double-clicked; the rest must be blank or hidden, with nothing left over from the
            // page before.
            if (t.Free()) {
                EXPECT_EQ(p.Name->Caption(), "");
                EXPECT_EQ(p.Status->Caption(), "");
                EXPECT_EQ(p.Status_1->Caption(), "");
                EXPECT_FALSE(p.Counter->Visible());
                EXPECT_FALSE(p.Key->Visible());
                EXPECT_FALSE(p.Type->Visible());
                continue;
            }
            const int level = t.stakeLevel;
            EXPECT_EQ(p.Name->Caption(), t.name);
            // Level 0 is the base stake of 50, and the others are 2 * level times that: 100 for
            // level 1 and 200 for level 2.
            EXPECT_EQ(p.Status->Caption(),
                      B5("遊戲點數") + std::to_string(50 * (level == 0 ? 1 : 2 * level)));
            // The options 0, 1 and 2 stand for 40, 30 and 20 seconds.
            EXPECT_EQ(p.Status_1->Caption(),
                      B5("思考時間") + std::to_string(40 - 10 * t.optionIndex) + B5("秒"));
            EXPECT_TRUE(p.Counter->Visible());
            EXPECT_EQ(p.counterCells, (std::vector<int>{t.players, kSeparatorCell, 4}));
            EXPECT_EQ(p.Key->Visible(), t.locked != 0);
            EXPECT_EQ(p.Type->Visible(), t.type == 0);
        }
        // Clicked on page 3 too, so the loop makes four clicks for three page changes; the last
        // one must have no effect.
        Click(kCmdNextPage);
    }
    EXPECT_EQ(Room().page, 3);  // the last page ignores next page
    for (int page = 2; page >= 0; --page) {
        Click(kCmdPrevPage);
        EXPECT_EQ(Room().page, page);
    }
    Click(kCmdPrevPage);
    EXPECT_EQ(Room().page, 0);
    // Paging asked for nothing again.
    size_t requests = 0;
    for (uint32_t id : server.Ids()) requests += id == kMsgTableListRequest;
    // The one request is that of Open. Paging draws from the list already in the records.
    EXPECT_EQ(requests, 1u);
}

TEST_F(RoomVisit, ListsOfAnotherGameOrAClosedViewAreDropped) {
    Open(13);
    TableList other = TwentyFour(12);
    // Table 4 is free in the list of game 13, so a player or a name found there afterwards could
    // come just from this list.
    other.tables[3].players = 2;
    other.tables[3].name = "other";
    Deliver(BuildTableList(kMsgTableList, other));
    EXPECT_EQ(form->records.tables[3].name, "");
    EXPECT_EQ(Room().Panels()[3].Name->Caption(), "");

    Click(kCmdBack);  // leaves the room view
    EXPECT_FALSE(Room().shown);
    // This time the game matches, so it is the closed view alone that makes the list go unused.
    TableList same = TwentyFour(13);
    same.tables[3].players = 2;
    Deliver(BuildTableList(kMsgTableList, same));
    EXPECT_EQ(form->records.tables[3].players, 0);
}

TEST_F(RoomVisit, FreeTableOpensTheDialogAndSendsTheNewTable) {
    Open(13);
    // On the first page the panel index equals the table index, and index 3 is free.
    form->room().OnRoomPanelDoubleClick(3);  // table 4 is free
    ASSERT_TRUE(Form9);
    EXPECT_TRUE(Form9->isVisible());
    EXPECT_EQ(Form9->Game(), 13);
    EXPECT_TRUE(lobby_testing::Has(*form, kFlagRoomDialogOpen));
    // These are the stakes of levels 0, 1 and 2, so the index chosen below is the level that is
    // sent.
    EXPECT_EQ(ComboEntries(Form9->ComboBox1),
              (std::vector<std::string>{"50", "100", "200"}));
    EXPECT_EQ(ComboEntries(Form9->ComboBox2),
              (std::vector<std::string>{"40 " + B5("秒"), "30 " + B5("秒"), "20 " + B5("秒")}));
    // A second double-click while the dialog is open does nothing.
    form->room().OnRoomPanelDoubleClick(3);
    EXPECT_EQ(JoinCount(), 0u);

    Form9->Edit1->setText(text::ToQString(B5("快樂")));
    Form9->Edit2->setText("abc");
    Form9->ComboBox1->setCurrentIndex(2);
    Form9->ComboBox2->setCurrentIndex(1);
    Form9->Button1Click();
    // Shows that OK was not stopped by an error, for which the missing join alone would give no
    // reason.
    EXPECT_TRUE(ErrorBoxTexts().empty());
    EXPECT_FALSE(Form9->isVisible());
    EXPECT_FALSE(lobby_testing::Has(*form, kFlagRoomDialogOpen));
    Tick();
    ASSERT_TRUE(server.WaitForId(kMsgJoinGame, 3000ms));
    const auto msg = server.Messages().back();
    ASSERT_EQ(msg.payload.size(), kJoinSize);
    // The body is read by offset, not with ReadJoinGame, so that a reader and a writer with the
    // same wrong layout cannot agree. The texts follow one another: 40 + 24 = 64, 64 + 12 = 76, 76
    // + 24 = 100.
    const uint8_t* b = msg.payload.data() + kMessageHeaderSize;
    EXPECT_EQ(GetI32(b + 0), 13);  // game
    EXPECT_EQ(GetI32(b + 4), 2);   // stake level
    EXPECT_EQ(GetI32(b + 8), 1);   // option
    EXPECT_EQ(GetI32(b + 24), 1);  // create
    EXPECT_EQ(GetI32(b + 36), 1);  // has password
    EXPECT_EQ(GetText(b + 40, 24), B5("快樂"));
    EXPECT_EQ(GetText(b + 64, 12), "abc");
    EXPECT_EQ(GetText(b + 76, 24), "demo");
    EXPECT_EQ(GetI32(b + 100), -1);
}

TEST_F(RoomVisit, OccupiedTableJoinsWithTheRecordsBytes) {
    Open(13);
    // An earlier try left a password in the request.
    form->records.request.password = "old";
    form->records.request.hasPassword = 1;
    Click(kCmdNextPage);
    // The page is the second by now, so the index is 6 + 1 = 7, and 7 % 4 == 3 makes it free.
    form->room().OnRoomPanelDoubleClick(1);  // table 8 (index 7) is free: dialog, cancel it
    ASSERT_TRUE(Form9 && Form9->isVisible());
    // Cancel has to clear the flag: while it is set, a double-click on a panel does nothing, and
    // the join below would not come.
    Form9->Button2Click();
    EXPECT_FALSE(lobby_testing::Has(*form, kFlagRoomDialogOpen));

    form->room().OnRoomPanelDoubleClick(2);  // table 9 (index 8): 3 players, not locked
    Tick();
    ASSERT_TRUE(server.WaitForId(kMsgJoinGame, 3000ms));
    const sTableRequest r = Sent();
    EXPECT_EQ(r.game, 13);
    // The values are those TwentyFour gives index 8, such as extra2 = 2 * 8 = 16. Stake and option
    // come from the table and not from a dialog.
    EXPECT_EQ(r.table, 8);
    EXPECT_EQ(r.stake, 0);
    EXPECT_EQ(r.option, 2);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.extra1, 8);
    EXPECT_EQ(r.extra2, 16);
    EXPECT_EQ(r.roomId, 7008);
    EXPECT_EQ(r.create, 0);
    // The table has no lock, so the password of the earlier try must be gone from the request.
    EXPECT_EQ(r.hasPassword, 0);
    EXPECT_EQ(r.password, "");
}

TEST_F(RoomVisit, FullAndLockedTables) {
    Open(13);
    TableList list = TwentyFour(13);
    // TwentyFour gives this table one player. Four fill the seats, and the changed list is taken
    // because the view is still open for game 13.
    list.tables[0].players = 4;  // full
    Deliver(BuildTableList(kMsgTableList, list));
    form->room().OnRoomPanelDoubleClick(0);
    Tick();
    // There is no message to wait for, so the events run for a while to give a join sent by
    // mistake the time to arrive.
    lobbytest::RunEventsFor(100);
    EXPECT_EQ(JoinCount(), 0u);

    // Table 5 (index 4) is locked: the password dialog is asked, nothing sent.
    form->room().OnRoomPanelDoubleClick(4);
    ASSERT_TRUE(Form11);
    EXPECT_TRUE(Form11->isVisible());
    // The request already names the table while the dialog is open; what is still missing is the
    // password, so nothing may be sent yet.
    EXPECT_EQ(form->records.request.table, 4);
    EXPECT_EQ(form->records.request.roomId, 7004);
    Tick();
    lobbytest::RunEventsFor(100);
    EXPECT_EQ(JoinCount(), 0u);
}

TEST_F(RoomVisit, BankerGameOpensItsOwnDialog) {
    Open(10);  // Black Jack, kind 2: S 1, T 200, rounds 10/30/50
    form->room().OnRoomPanelDoubleClick(3);
    ASSERT_TRUE(Form8);
    EXPECT_TRUE(Form8->isVisible());
    // Form9 may not exist yet when this test runs, so the pointer is checked before its
    // visibility.
    EXPECT_FALSE(Form9 && Form9->isVisible());
    // The second entry is five times the first at both ends: 5 * 1 and 5 * 200.
    EXPECT_EQ(ComboEntries(Form8->ComboBox1),
              (std::vector<std::string>{"1 - 200", "5 - 1000"}));
    EXPECT_EQ(ComboEntries(Form8->ComboBox2),
              (std::vector<std::string>{"10 " + B5("局"), "30 " + B5("局"), "50 " + B5("局")}));
    // The caption is worked out for the first entry of both lists, which is what a newly opened
    // dialog has selected.
    EXPECT_EQ(text::FromQString(Form8->CheckBox1->text()), BankerCaption(10, 0, 0));
    // The ticked banker box is what arrives as flags 1. The option list is left alone, so option 0
    // is sent with the chosen level 1.
    Form8->CheckBox1->setChecked(true);
    Form8->ComboBox1->setCurrentIndex(1);
    Form8->Button1Click();
    Tick();
    ASSERT_TRUE(server.WaitForId(kMsgJoinGame, 3000ms));
    const sTableRequest r = Sent();
    EXPECT_EQ(r.game, 10);
    EXPECT_EQ(r.stake, 1);
    EXPECT_EQ(r.option, 0);
    EXPECT_EQ(r.flags, 1);
    EXPECT_EQ(r.create, 1);
    EXPECT_EQ(r.hasPassword, 0);
}

}  // namespace
