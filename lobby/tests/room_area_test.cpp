// The room view on its own: a plain window, a skin, and small fakes of the
// sender, the launcher's host and the room host in place of the lobby window.
#include "LaunchFakeHost.h"
#include "LobbySender.h"
#include "LobbySession.h"
#include "Room.h"
#include "RoomHost.h"
#include "fc/Panel.h"
#include "skin_fixture.h"

namespace {

struct RecordingSender : LobbySender {
    std::vector<std::vector<uint8_t>> sent;
    void SendPacket(const void* payload, int length) override {
        const auto* b = static_cast<const uint8_t*>(payload);
        sent.emplace_back(b, b + length);
    }
};

// Writes each call as one line of text, so a case can compare what was asked of the host, and in
// which order, with a plain list.
struct RecordingRoomHost : RoomHost {
    std::vector<std::string> calls;
    void ShowGameTypeButtons(bool visible) override {
        calls.push_back(visible ? "game buttons on" : "game buttons off");
    }
    // The folder is dropped, so "x/GameTitle_013.src" is logged as "title GameTitle_013.src".
    void SetLobbyTitlePicture(const std::filesystem::path& picture) override {
        calls.push_back("title " + picture.filename().string());
    }
    void OpenCreateRoomDialog() override { calls.push_back("create dialog"); }
    void ShowMahjongDialog(int game, int param) override {
        calls.push_back("mahjong " + std::to_string(game) + " " + std::to_string(param));
    }
    void ShowPasswordDialog() override { calls.push_back("password"); }
    // The number stands in for the text, so an expected hint such as "M35 : 2" shows which message
    // was used where.
    std::string GetClientMessage(int n) const override { return "M" + std::to_string(n); }
};

// The launcher works on the records the room view fills, as in the window.
struct SharedLaunchHost : LaunchFakeHost {
    // Holds a reference, not a copy: the request the room view fills is the very one the launcher
    // sends. The records must outlive this host.
    explicit SharedLaunchHost(LobbyRecords& r) : records(r) {}
    sTableRequest& Request() override { return records.request; }
    LobbyRecords& records;
};

// Returns the folder it was given so that it can be called inside the initializer of SkinWindow:
// the pictures have to be on disk before the window is built from them.
SkinDir& RoomSkin(SkinDir& dir) {
    dir.Fallback();
    dir.Picture("RoomNumber.src", Frames(12, 18, std::vector<QColor>(11, QColor(9, 9, 9))));
    return dir;
}

// The order of the members matters. They are built from top to bottom, and each later one takes
// references to those above: the window needs the filled folder, the launcher its host, and the
// room view nearly everything.
struct RoomArea : ::testing::Test {
    SkinDir dir;
    SkinWindow w{RoomSkin(dir)};
    LobbyRecords records;
    RecordingSender sender;
    RecordingRoomHost host;
    SharedLaunchHost launchHost{records};
    cGameLauncher launcher{launchHost};
    RoomView room{w.window, records, w.skin, sender, launcher, host};

    void SetUp() override { records.user.loginType = 1; }
    // The requests for a table list, by game.
    std::vector<int> TableListRequests() const {
        std::vector<int> games;
        for (const auto& m : sender.sent)
            if (GetU32(m.data()) == kMsgTableListRequest) games.push_back(GetI32(m.data() + 8));
        return games;
    }
};

TEST_F(RoomArea, GameButtonsOpenWhatTheirGameAsks) {
    struct Case {
        RoomEntry entry;
        int loginType;
        std::vector<std::string> hostCalls;
        std::vector<std::string> launch;  // the launcher's sends and dialogs
        bool roomShown;
    } const cases[] = {
        {{13, 0, {}, {}}, 1, {"game buttons off"}, {}, true},
        {{13, 0, "x/GameTitle_013.src", {}},
         1,
         {"game buttons off", "title GameTitle_013.src"},
         {},
         true},
        {{23, 5, {}, {}}, 1, {"mahjong 23 5"}, {}, false},
        {{27, 0, {}, {}}, 1, {"mahjong 27 0"}, {}, false},
        {{1, 0, {}, {}}, 1, {}, {"hardware test"}, false},
        {{19, 2, {}, {}}, 1, {}, {"send 15011"}, false},  // a one-player machine
        {{16, 0, {}, {}}, 1, {}, {"send 15011"}, false},
        {{23, 99, {}, {}}, 0, {}, {}, false},  // the low-credit entry needs an account
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry.game) + "/" + std::to_string(c.entry.param));
        // Assigned in place, because the room view and the launcher's host keep references to this
        // object. The login type and credit must be set again afterwards.
        records = LobbyRecords{};
        records.user.loginType = c.loginType;
        records.user.credit = 1000000;
        host.calls.clear();
        launchHost.events.clear();
        launchHost.flags = kLaunchConnected;  // no join of the case before is pending
        sender.sent.clear();
        room.shown = false;
        launchHost.Install(c.entry.game);

        room.OpenGameButton(c.entry);
        EXPECT_EQ(host.calls, c.hostCalls);
        EXPECT_EQ(launchHost.Only({"send", "hardware", "mahjong"}), c.launch);
        EXPECT_EQ(room.shown, c.roomShown);
        // A table list is asked for exactly when the room view opens; the mahjong dialogs, the
        // hardware test and the one-player machines go without one.
        EXPECT_EQ(TableListRequests(),
                  c.roomShown ? std::vector<int>{c.entry.game} : std::vector<int>{});
        if (c.roomShown) {
            EXPECT_EQ(records.request.game, c.entry.game);
            EXPECT_TRUE(room.GameTypeImage()->isVisibleTo(&w.window));
        }
    }
}

TEST_F(RoomArea, DoubleClickOnAPanelJoinsAsksForThePasswordOrOpensANewTable) {
    launchHost.Install(13);
    records.user.credit = 1000000;
    // The view has to be open for game 13 before the list comes, since the panels take the list of
    // the game they show.
    room.OpenRoomView({13, 0, {}, {}});
    TableList list;
    list.game = 13;
    list.tables[0].players = 2;  // open
    list.tables[0].roomId = 500;
    list.tables[1].players = 2;  // locked
    list.tables[1].locked = 1;
    list.tables[1].roomId = 501;
    // As many players as the game has seats, so no seat is left. Its roomId stays 0, as does that
    // of the free table behind it.
    list.tables[2].players = 4;  // full
    room.OnTableList(list);
    room.ShowStaleRoomPage();
    // Two players of four seats, with the separator cell between them.
    ASSERT_EQ(room.Panels()[0].counterCells, (std::vector<int>{2, kSeparatorCell, 4}));

    struct Case {
        int panel;
        std::vector<std::string> hostCalls;
        size_t joins;
        int roomId;  // of the request afterwards
    } const cases[] = {
        {0, {}, 1, 500},
        {1, {"password"}, 0, 501},
        {2, {}, 0, 0},  // a full table: nothing
        {3, {"create dialog"}, 0, 0},
        {6, {}, 0, 0},  // not a panel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // Zeroed so that roomId tells whether the double-click filled the request. The locked
        // table shows 501 although nothing is sent yet: the request is filled before the password
        // is asked for.
        records.request.roomId = 0;
        host.calls.clear();
        launchHost.events.clear();
        room.OnRoomPanelDoubleClick(c.panel);
        EXPECT_EQ(host.calls, c.hostCalls);
        EXPECT_EQ(launchHost.Only({"send 15011"}).size(), c.joins);
        EXPECT_EQ(records.request.roomId, c.roomId);
    }
    // A click on any control of a panel is one on the panel.
    host.calls.clear();
    // The handler gets the control that was clicked and has to find its panel. Status_1 of panel 3
    // belongs to a free table, so the result is the dialog for a new one.
    room.Room1DblClick(room.Panels()[3].Status_1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"create dialog"});
}

// Checks the hints a table list writes for the hot buttons, one per button and in their order, and
// which lobby kinds and games get them.
TEST(RoomAreaHints, TableListsOfOtherLobbyKindsWriteTheHotButtonHints) {
    SkinDir dir;
    RoomSkin(dir).Dat(
        "[HotButton_0]\nGameNo=13\nParam=1\n"
        "[HotButton_1]\nGameNo=13\nParam=2\n"
        "[HotButton_2]\nGameNo=12\nParam=1\n"
        "[HotButton_3]\nGameNo=13\nParam=100\n");
    SkinWindow w(dir);
    w.skin.LoadHotButtons();
    TableList poke;  // Poke 13: four seats
    poke.game = 13;
    // Each entry is table index, players and stake level. Tables 0 and 5 share level 1, and table
    // 9 falls under level 100, the Param of the last button.
    for (auto [i, players, level] : {std::array{0, 2, 1}, {5, 3, 1}, {9, 1, 250}}) {
        poke.tables[size_t(i)].players = uint8_t(players);
        poke.tables[size_t(i)].stakeLevel = uint8_t(level);  // 250 counts as level 100
    }
    TableList slot;  // a one-player machine has no tables to hint
    slot.game = 19;
    slot.tables[0].players = 1;

    const std::vector<HotHint> none(4);
    // The first number counts the occupied tables of the button's level, the second their free
    // seats. Level 1 has two tables with 4 - 2 and 4 - 3 seats, so 2 and 3; level 100 has one
    // table with 4 - 1 = 3. Level 2 has none and ends in M38 instead of M37. The third button is
    // for game 12 and stays blank.
    const std::vector<HotHint> written = {{"M35 : 2 , M36 : 3\nM37", 1},
                                          {"M35 : 0 , M36 : 0\nM38", 1},
                                          {"", 0},
                                          {"M35 : 1 , M36 : 3\nM37", 1}};
    struct Case {
        LobbyKind kind;
        const TableList& list;
        bool kept;
        const std::vector<HotHint>& hints;
    } const cases[] = {
        {LobbyKind::NoHints, poke, true, written},
        {LobbyKind::OwnStakes, poke, true, written},
        {LobbyKind::Vip, poke, true, none},
        {LobbyKind::NoHints, slot, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // New records and a new view for each case, so that a list or hints from the case before
        // cannot pass for this one's.
        LobbyRecords records;
        records.lobbyKind = c.kind;
        RecordingSender sender;
        RecordingRoomHost host;
        SharedLaunchHost launchHost{records};
        cGameLauncher launcher{launchHost};
        RoomView room{w.window, records, w.skin, sender, launcher, host};
        room.OnTableList(c.list);
        // The lobby kind decides about the hints alone: the Vip lobby keeps the list and leaves
        // its four hints blank. The list of the one-player machine is not kept, so its players
        // stay 0.
        EXPECT_EQ(records.tables[0].players, c.kept ? c.list.tables[0].players : 0);
        ASSERT_EQ(room.hints.size(), c.hints.size());
        // Read as the hint panels read them; nothing outside the list.
        for (size_t k = 0; k < c.hints.size(); ++k) {
            const HotHint* hint = room.HotButtonHint(int(k));
            ASSERT_NE(hint, nullptr) << k;
            EXPECT_EQ(hint->text, c.hints[k].text) << k;
            EXPECT_EQ(hint->tag, c.hints[k].tag) << k;
        }
        // One past the end and -1 both give null. For the one-player machine the hint list is
        // empty, so this asks for index 0.
        EXPECT_EQ(room.HotButtonHint(int(c.hints.size())), nullptr);
        EXPECT_EQ(room.HotButtonHint(-1), nullptr);
        // The view stays closed: the list only feeds the hints.
        EXPECT_FALSE(room.Panels()[0].Room->isVisibleTo(&w.window));
        EXPECT_TRUE(sender.sent.empty());
    }
}

}  // namespace
