/*
 * Drives cGameLauncher against LaunchFakeHost, which keeps the launcher's requests as short event
 * strings and holds flags, display mode and settings as plain fields. Apart from the check of the
 * command line text, a test begins with a join already requested through Pending. It then passes
 * in the server's answer with StartGameProgram, a player state with OnOwnPlayerState or a
 * departure with LeaveGame, and compares events, flags, files or sent bytes. A game ends when the
 * test clears the host's running value; the launcher learns of it when CheckGameEnded or a later
 * player state makes it look.
 */
#include <gtest/gtest.h>

#include <array>

#include "Launch.h"
#include "LaunchFakeHost.h"

namespace {

using Events = std::vector<std::string>;

// The defaults pass the launcher's checks of the server data, so a test spells out just the value
// that has to be bad or different.
GameStart Start(int game, const std::string& host = "gs1.example", int port = 7100,
                int credit = 500) {
    return GameStart{game, host, port, credit};
}

// A launcher whose join of `game` is pending.
struct Pending {
    explicit Pending(int game, int stake = 0, int flags = 0) : launcher(host) {
        host.Install(game);
        launcher.RequestGame(game, stake, flags, 0);
        // The request leaves events of its own; dropping them lets a test compare the complete
        // list from here on. The sent messages are kept, so the join is still in host.sent until a
        // test clears it.
        host.events.clear();
    }
    // Members are built in the order of declaration and the launcher's constructor is handed the
    // host, so host has to stay above launcher.
    LaunchFakeHost host;
    cGameLauncher launcher;
};

TEST(StartGame, StartsTheProgramWithItsLine) {
    Pending t(19);
    t.launcher.StartGameProgram(Start(19));
    EXPECT_EQ(t.host.startedProgram, t.host.install / "Game019.exe");
    EXPECT_EQ(t.host.startedFolder, t.host.install);
    // Account and password come from the host, the other three values from the server's answer.
    // The blank at either end belongs to the line.
    EXPECT_EQ(t.host.startedLine, " alice pw1 gs1.example 7100 19 ");
    EXPECT_EQ(t.host.user.credit, 500);
    // An exact comparison, so it also proves that the pending flag is gone once the game runs.
    EXPECT_EQ(t.host.flags, kLaunchConnected | kLaunchInGame);
    // The order counts: the credit is stored before the program starts, and the views are hidden
    // after it.
    EXPECT_EQ(t.host.events, (Events{"money 500", "start Game019.exe", "hide 0", "hide 24",
                                     "vipbg2 off", "hide 10"}));
}

TEST(StartGame, CommandLineText) {
    EXPECT_EQ(GameCommandLine("u", "p", "h", 1, 2), " u p h 1 2 ");
    // Empty values keep their separators: the leading blank plus one after each of the two empty
    // values gives three blanks before the address.
    EXPECT_EQ(GameCommandLine("", "", "10.0.0.1", -1, 30), "   10.0.0.1 -1 30 ");
    // A blank inside a value is written as %20, otherwise the password would be split in two and
    // the values behind it would move by one place.
    EXPECT_EQ(GameCommandLine("u", "a b", "h", 1, 2), " u a%20b h 1 2 ");
}

// The mere presence of WindowMode.txt selects the window, and the host's full screen setting is
// brought into line with the outcome. In kind 0 the game decides and the old setting is
// overwritten: game 19 enters with 1 and leaves with 0, game 16 enters with 0 and leaves with 1.
TEST(StartGame, WindowModeFile) {
    constexpr LobbyKind kStandard = LobbyKind::Standard;
    constexpr LobbyKind kOther{3};  // any kind but 0
    struct Case {
        LobbyKind lobbyKind;
        int fullScreen, game;
        bool present;  // beforehand
        bool windowed;
        int fullScreenAfter;
    };
    const Case cases[] = {
        {kStandard, 1, 19, false, true, 0},  // a one-seat machine runs in a window in kind 0
        {kStandard, 0, 16, true, false, 1},  // anything else full screen there
        {kStandard, 1, 23, true, false, 1},
        {kOther, 0, 16, false, true, 0},  // elsewhere the setting decides
        {kOther, 0, 16, true, true, 0},
        {kOther, 1, 19, true, false, 1},
        {kOther, 1, 19, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToWire(c.lobbyKind) << "/" << c.fullScreen << "/"
                                        << c.game << "/" << c.present);
        Pending t(c.game);
        t.host.lobbyKind = c.lobbyKind;
        t.host.fullScreen = c.fullScreen;
        const auto file = t.host.install / "WindowMode.txt";
        if (c.present) {
            // The stream is a temporary and closes at the end of the statement, so the content is
            // written before the file becomes read-only.
            std::ofstream(file) << "x";
            std::filesystem::permissions(
                file, std::filesystem::perms::owner_read);  // read-only is removed too
        }
        t.launcher.StartGameProgram(Start(c.game));
        EXPECT_EQ(std::filesystem::exists(file), c.windowed);
        // A file that was already there holds one byte and may keep it; an empty file is demanded
        // only where the launcher had to create it.
        if (c.windowed && !c.present) {
            EXPECT_EQ(std::filesystem::file_size(file), 0u);
        }
        EXPECT_EQ(t.host.fullScreen, c.fullScreenAfter);
    }
}

TEST(StartGame, BadServerDataStartsNothing) {
    struct Case {
        const char* host;
        int port;
    };
    // A blank in the address would add a value to the blank-separated command line. The control
    // character and the empty address are refused as well, and so are 0 and 70000, which lie
    // outside the usable ports 1 to 65535.
    const Case cases[] = {{"gs1 -x", 7100},
                          {"gs1\x01", 7100},
                          {"", 7100},
                          {"gs1.example", 0},
                          {"gs1.example", 70000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        Pending t(19);
        t.launcher.StartGameProgram(Start(19, c.host, c.port));
        // Only picks the events of the named kinds, so this one comparison shows the error and
        // also that nothing was started or minimised.
        EXPECT_EQ(t.host.Only({"start", "error", "minimise"}), (Events{"error Game019.exeT1"}));
        EXPECT_FALSE(std::filesystem::exists(t.host.install / "WindowMode.txt"));
        EXPECT_EQ(t.host.flags, kLaunchConnected);  // no longer pending
    }
}

TEST(StartGame, UnknownGameNumberStartsNothing) {
    for (int game : {-1, 31, 1000}) {
        // The join is for 19 while the answer names another number. Such an answer is dropped
        // without an error and the join stays pending, whereas a bad address ends the join with an
        // error.
        Pending t(19);
        t.launcher.StartGameProgram(Start(game));
        EXPECT_EQ(t.host.Only({"start", "error"}), Events{}) << game;
        EXPECT_TRUE(t.host.flags & kLaunchJoinPending);
    }
}

// The player sees the same error as for a bad address, but here the join survives: the pending
// flag stays set and the in-game flag is never raised.
TEST(StartGame, MissingProgramKeepsTheJoinPending) {
    Pending t(19);
    std::filesystem::remove(t.host.install / "Game019.exe");
    t.launcher.StartGameProgram(Start(19));
    EXPECT_EQ(t.host.Only({"start", "error"}), (Events{"error Game019.exeT1"}));
    EXPECT_TRUE(t.host.flags & kLaunchJoinPending);
    EXPECT_FALSE(t.host.flags & kLaunchInGame);
}

TEST(StartGame, OnlyTheExactProgramNameOfTheInstallFolder) {
    Pending t(19);
    // Neither neighbour may stand in for the program: one differs in the case of a letter, the
    // other has a further extension. The first half needs a file system that tells upper from
    // lower case.
    std::filesystem::rename(t.host.install / "Game019.exe", t.host.install / "game019.exe");
    std::ofstream(t.host.install / "Game019.exe.sh") << "x";
    t.launcher.StartGameProgram(Start(19));
    EXPECT_EQ(t.host.Only({"start", "error"}), (Events{"error Game019.exeT1"}));
}

TEST(StartGame, FailedStartBringsTheLobbyBack) {
    Pending t(19);
    t.host.failStart = true;
    // A mode other than 1024x768 is needed to make the display event appear; with the right size
    // there would be nothing to set back.
    t.host.display = {800, 600, 60};
    t.launcher.StartGameProgram(Start(19));
    // The start event is recorded for the attempt, even though it fails. The display mode is set
    // back before the window is restored.
    EXPECT_EQ(t.host.Only({"start", "error", "display", "restore"}),
              (Events{"start Game019.exe", "error Game019.exeT1", "display 1024x768", "restore"}));
    EXPECT_EQ(t.host.flags, kLaunchConnected);
    // The server may still report the player in the game: nothing runs, so the lobby stays.
    t.launcher.OnOwnPlayerState(OwnEntry(3));
    EXPECT_EQ(t.host.Only({"minimise"}), Events{});
    t.host.events.clear();
    // State 0 restores at once and arms no watch, because there is no program whose end would have
    // to be awaited.
    t.launcher.OnOwnPlayerState(OwnEntry(0));
    EXPECT_EQ(t.host.Only({"restore"}), (Events{"restore"}));
    EXPECT_FALSE(t.launcher.WatchArmed());
}

// A start while a game runs starts nothing: the running game keeps its
// place (no second program, none left unreaped), the credit stays; once it
// has ended a start works again.
TEST(StartGame, NoSecondGameWhileOneRuns) {
    Pending t(19);
    t.launcher.StartGameProgram(Start(19));
    ASSERT_TRUE(t.launcher.IsGameRunning());
    t.host.events.clear();
    // Address, port and credit differ from the first start, so a value taken over from the refused
    // one would show in the checks below.
    t.launcher.StartGameProgram(Start(19, "gs2.example", 7200, 900));
    EXPECT_EQ(t.host.Only({"start", "money", "error"}), Events{});
    EXPECT_EQ(t.host.startedLine, " alice pw1 gs1.example 7100 19 ");
    EXPECT_EQ(t.host.user.credit, 500);
    EXPECT_TRUE(t.launcher.IsGameRunning());

    *t.host.running = false;
    t.launcher.CheckGameEnded();
    t.launcher.StartGameProgram(Start(19, "gs2.example", 7200, 900));
    // The events were last cleared before the refused start, so the single entry belongs to the
    // start after the game's end.
    EXPECT_EQ(t.host.Only({"start"}), (Events{"start Game019.exe"}));
    EXPECT_EQ(t.host.startedLine, " alice pw1 gs2.example 7200 19 ");
}

// Two signals bring the lobby back: state 0 from the server and the end of the program. When the
// state comes first, the launcher only arms its watch, and CheckGameEnded does the restoring once
// the program has gone.
TEST(OwnState, MinimisesAndComesBackWhenTheGameEnds) {
    Pending t(19);
    t.launcher.StartGameProgram(Start(19));
    t.launcher.OnOwnPlayerState(OwnEntry(3));
    EXPECT_EQ(t.host.Only({"minimise", "restore"}), (Events{"minimise"}));
    EXPECT_EQ(t.launcher.OwnPlayerState(), 3);

    t.host.events.clear();
    t.host.display = {800, 600, 75};  // the game changed the display mode
    t.launcher.OnOwnPlayerState(OwnEntry(0));
    EXPECT_TRUE(t.launcher.WatchArmed());
    EXPECT_EQ(t.host.Only({"restore", "display"}), Events{});
    // The in-game flag follows the server's state, not the program, which is still running here.
    EXPECT_EQ(t.host.flags, kLaunchConnected);
    t.launcher.CheckGameEnded();  // still running
    EXPECT_EQ(t.host.Only({"restore", "display"}), Events{});

    *t.host.running = false;
    t.launcher.CheckGameEnded();
    EXPECT_EQ(t.host.Only({"restore", "display"}), (Events{"display 1024x768", "restore"}));
    EXPECT_FALSE(t.launcher.WatchArmed());
    t.host.events.clear();
    t.launcher.CheckGameEnded();  // only once
    EXPECT_EQ(t.host.Only({"restore", "display"}), Events{});
}

// The reverse order: the program has already ended when state 0 arrives, so the restore happens
// inside OnOwnPlayerState, without a watch and without CheckGameEnded.
TEST(OwnState, BackAfterTheGameEndedRestoresAtOnce) {
    Pending t(19);
    t.launcher.StartGameProgram(Start(19));
    t.launcher.OnOwnPlayerState(OwnEntry(3));
    *t.host.running = false;
    t.host.display = {1024, 768, 75};  // only the frequency differs: left alone
    t.host.events.clear();
    t.launcher.OnOwnPlayerState(OwnEntry(0));
    EXPECT_EQ(t.host.Only({"restore", "display"}), (Events{"restore"}));
    EXPECT_FALSE(t.launcher.WatchArmed());
}

TEST(OwnState, FullSizeNeverMinimisesOrRestores) {
    Pending t(19);
    t.host.fullSize = true;
    // The differing mode would cause a display event in the normal size, so its absence shows that
    // the mode is left alone too.
    t.host.display = {800, 600, 60};
    t.launcher.StartGameProgram(Start(19));
    t.launcher.OnOwnPlayerState(OwnEntry(3));
    t.launcher.OnOwnPlayerState(OwnEntry(0));
    t.launcher.CheckGameEnded();
    *t.host.running = false;
    t.launcher.CheckGameEnded();
    EXPECT_EQ(t.host.Only({"minimise", "restore", "display"}), Events{});
    EXPECT_FALSE(t.launcher.WatchArmed());
}

TEST(OwnState, OtherPlayersAreIgnored) {
    Pending t(19);
    t.launcher.StartGameProgram(Start(19));
    t.host.events.clear();
    t.launcher.OnOwnPlayerState(OwnEntry(3, "Bob"));
    t.launcher.OnOwnPlayerState(OwnEntry(0, "alice"));  // the id is not the nickname
    EXPECT_EQ(t.host.events, Events{});
    // Bob's 3 was not stored as the player's own state.
    EXPECT_EQ(t.launcher.OwnPlayerState(), 0);
}

TEST(OwnState, BackInTheLobby) {
    Pending t(19);
    t.host.roomView = true;
    t.host.singleGame = true;
    t.launcher.OnOwnPlayerState(OwnEntry(0));
    EXPECT_EQ(t.host.flags, kLaunchConnected);  // the pending join is over
    EXPECT_EQ(t.host.events,
              (Events{"icon 0", "hide 0", "hide 24", "vipbg2 off", "restore", "show 10", "close"}));
}

// State 2 hides view 10 in each case; what is shown in its place depends on the game, on the flags
// of the join for games 10 and 14, and on the lobby kind. The VIP view needs both the VIP kind and
// its background, as the last row shows.
TEST(OwnState, WaitingAtATable) {
    struct Case {
        const char* name;
        int game, stake, flags;
        LobbyKind lobbyKind;
        bool vipBackground;
        Events expected;
    };
    const Case cases[] = {
        {"fixed seats", 23, 0, 0, LobbyKind::Standard, false, {"hide 10", "show 0"}},
        {"open room", 3, 0, 0, LobbyKind::Standard, false, {"hide 10"}},
        {"banker table", 10, 0, 1, LobbyKind::Standard, false, {"hide 10"}},
        {"card table", 12, 0, 0, LobbyKind::Standard, false, {"hide 10", "show 0"}},
        {"mahjong pair without flags", 14, 0, 0, LobbyKind::Standard, false, {"hide 10"}},
        {"mahjong pair with flags", 14, 0, 1, LobbyKind::Standard, false, {"hide 10", "show 0"}},
        {"one-seat machine", 19, 0, 0, LobbyKind::Standard, false, {"hide 10"}},
        {"VIP wait",
         24,
         2,
         0,
         LobbyKind::Vip,
         true,
         {"hide 10", "show 24", "vipbg2 on", "hold 21"}},
        {"VIP wait, level out of range",
         24,
         9,
         0,
         LobbyKind::Vip,
         true,
         {"hide 10", "show 24", "vipbg2 on"}},
        {"VIP kind without its view", 24, 2, 0, LobbyKind::Vip, false, {"hide 10", "show 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pending t(c.game, c.stake, c.flags);
        // Makes sure that the join really went out; a refused request would leave the case without
        // a game to wait for.
        ASSERT_EQ(t.host.sent.size(), 1u);
        t.host.lobbyKind = c.lobbyKind;
        t.host.vipBackground = c.vipBackground;
        t.launcher.OnOwnPlayerState(OwnEntry(2));
        std::vector<std::string> seen = t.host.events;
        // The icon event comes first in each case and is left out of the table.
        seen.erase(seen.begin());  // the icon
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(OwnState, VipLevelButtonIsReleasedWhenTheGameStarts) {
    Pending t(24, 1);
    t.host.lobbyKind = LobbyKind::Vip;
    t.host.vipBackground = true;
    t.launcher.OnOwnPlayerState(OwnEntry(2));
    // The held button is 19 plus the stake of the join: stake 1 gives 20 here, stake 2 gives 21 in
    // the table above. Stake 9 holds none.
    EXPECT_EQ(t.launcher.VipLevelButton(), 20);
    t.host.events.clear();
    t.launcher.StartGameProgram(Start(24));
    // The button is released after the waiting views are hidden and before view 10 goes, so no
    // level stays held behind the running game.
    EXPECT_EQ(t.host.Only({"release", "reset", "hide"}),
              (Events{"hide 0", "hide 24", "release 20", "reset highlights", "hide 10"}));
}

TEST(LeaveGame, SendsOnlyWhereTheServerHoldsASeat) {
    struct Case {
        int game, flags;
        bool sends;
    };
    const Case cases[] = {
        {19, 0, false}, {3, 0, false},  // machine, open room
        {10, 0, false}, {10, 1, true},  // banker table: only with flags
        {14, 0, false}, {14, 1, true},  // mahjong pair: the same
        {12, 0, true},  {23, 0, true},  // card table, fixed seats
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << "/" << c.flags);
        Pending t(c.game, 0, c.flags);
        t.host.sent.clear();
        t.launcher.LeaveGame();
        ASSERT_EQ(t.host.sent.size(), c.sends ? 1u : 0u);
        // The pending flag falls only together with a sent message. Where nothing is sent,
        // LeaveGame leaves the join as it was.
        EXPECT_EQ(bool(t.host.flags & kLaunchJoinPending), !c.sends);
        if (c.sends) {
            // The same eight bytes for each game that sends, so the message carries neither game
            // number nor flags.
            EXPECT_EQ(t.host.sent[0], (std::vector<uint8_t>{0xA2, 0x3A, 0, 0, 8, 0, 0, 0}));
        }
    }
}

}  // namespace
