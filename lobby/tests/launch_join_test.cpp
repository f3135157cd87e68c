/*
 * Checks the launcher's decisions about starting a game: which requests are sent, which are
 * refused and with what notice, and where a game entry leads. A fake host stands in for the lobby.
 * The tests set its flags, user, lobby kind and installed games, let the launcher act, then read
 * back the host's event list and the packets it was given. Events are kept in order, so a
 * comparison also proves that nothing else happened. Games need Install first unless the install
 * check is the subject or is turned off.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Launch.h"
#include "LaunchFakeHost.h"

namespace {

using Events = std::vector<std::string>;

// Skips the 8 bytes in front of the request, two 32-bit numbers holding the message number and the
// total length. The packet must be long enough, as the span does not check it.
sTableRequest SentRequest(const std::vector<uint8_t>& packet) {
    return sTableRequest::Read(
        std::span<const uint8_t, sTableRequest::kSize>(packet.data() + 8, sTableRequest::kSize));
}

TEST(JoinGame, SendsTheRequest) {
    LaunchFakeHost host;
    host.Install(16);
    cGameLauncher launcher(host);
    // The arguments are game, stake, flags and option, in this order.
    launcher.RequestGame(16, 2, 0, 1);

    ASSERT_EQ(host.sent.size(), 1u);
    const std::vector<uint8_t>& p = host.sent[0];
    ASSERT_EQ(p.size(), 112u);
    EXPECT_EQ(GetU32(p.data()), 15011u);
    EXPECT_EQ(GetU32(p.data() + 4), 112u);
    const sTableRequest r = SentRequest(p);
    EXPECT_EQ(r.game, 16);
    EXPECT_EQ(r.stake, 2);
    EXPECT_EQ(r.option, 1);
    EXPECT_EQ(r.create, 1);
    EXPECT_EQ(r.userId, "alice");
    EXPECT_EQ(r.last, -1);
    // The packet goes out before the sound is played.
    EXPECT_EQ(host.events, (Events{"send 15011", "sound Into.wav"}));
    EXPECT_TRUE(host.flags & kLaunchJoinPending);
    EXPECT_EQ(launcher.CurrentGame(), 16);
}

TEST(JoinGame, RefusalsComeInTheirOrder) {
    // Each case leaves every later refusal in place too, so only the order
    // decides which one is seen.
    struct Case {
        const char* name;
        std::function<void(LaunchFakeHost&)> setup;
        Events expected;
    };
    // Sets up all the later refusals at once. The flags are assigned and not added to, which drops
    // the connection the host starts with.
    auto everythingWrong = [](LaunchFakeHost& h) {
        h.flags = kLaunchJoinPending | kLaunchInGame;  // and not connected
        h.levelLimit = 50;                             // game 3 stake is 100
        h.user.credit = 0;                             // level 2 needs 1000
    };
    const Case cases[] = {
        {"not installed", [&](LaunchFakeHost& h) { everythingWrong(h); }, {"box T44"}},
        {"no connection",
         [&](LaunchFakeHost& h) {
             everythingWrong(h);
             h.Install(3);
         },
         {"box T3"}},
        {"pending",
         [&](LaunchFakeHost& h) {
             everythingWrong(h);
             h.Install(3);
             // Adds the connection and keeps both other flags, so pending is seen to win over
             // running.
             h.flags |= kLaunchConnected;
         },
         {"error T4[\xb3\x6f\xac\x4f\xaa\xc5\xaa\xba]"}},
        {"running",
         [&](LaunchFakeHost& h) {
             everythingWrong(h);
             h.Install(3);
             // A plain assignment this time: it drops the pending flag and leaves the running game
             // as the next obstacle.
             h.flags = kLaunchConnected | kLaunchInGame;
         },
         {"error T27[\xb3\x6f\xac\x4f\xaa\xc5\xaa\xba]"}},
        {"level",
         [&](LaunchFakeHost& h) {
             everythingWrong(h);
             h.Install(3);
             h.flags = kLaunchConnected;
         },
         {"box T46"}},
        {"credit",
         [&](LaunchFakeHost& h) {
             everythingWrong(h);
             h.Install(3);
             h.flags = kLaunchConnected;
             // The limit now equals the stake of 100, which is allowed, so only the credit is left
             // to refuse. Its event is the text T5 followed directly by the amount needed, 1000.
             h.levelLimit = 100;
         },
         {"error T51000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchFakeHost host;
        c.setup(host);
        cGameLauncher launcher(host);
        launcher.RequestGame(3, 2, 0, 0);
        EXPECT_EQ(host.events, c.expected);
        EXPECT_TRUE(host.sent.empty());
    }
}

TEST(JoinGame, BusyNoticeNamesThePendingGame) {
    LaunchFakeHost host;
    host.Install(16);
    host.Install(3);
    cGameLauncher launcher(host);
    launcher.RequestGame(16, 0, 0, 0);
    // Clears the events of the first request, which is still pending, so that only the notice for
    // the second is compared.
    host.events.clear();
    launcher.RequestGame(3, 0, 0, 0);
    // The name is that of game 16, which is waiting, and not of game 3, which was asked for.
    EXPECT_EQ(host.events, (Events{"error T4[Sicbo]"}));
    EXPECT_EQ(launcher.CurrentGame(), 16);

    host.lobbyKind = LobbyKind::Vip;  // other lobby kinds only play a sound
    host.events.clear();
    launcher.RequestGame(3, 0, 0, 0);
    EXPECT_EQ(host.events, (Events{"sound Error.wav"}));
    // Still the one packet of the first request: neither refusal sent anything.
    EXPECT_EQ(host.sent.size(), 1u);
}

TEST(JoinGame, CreditRules) {
    struct Case {
        const char* name;
        int loginType;
        LobbyKind lobbyKind;
        int game, stake, flags, option, credit;
        bool sent;
        int sentFlags;
    };
    // With login type 0 the credit is not checked and the flags are sent as 0, except for games
    // 10, 23 and 27, which keep theirs. Otherwise the level is the stake modulo 100, so 199 counts
    // as 99, and level 99 passes without credit for games 23 and 27 but not for 22.
    const Case cases[] = {
        {"type 0 skips the credit check", 0, LobbyKind::Standard, 12, 0, 1, 0, 0, true, 0},
        {"type 0 keeps the flags of 10", 0, LobbyKind::Standard, 10, 0, 1, 0, 0, true, 1},
        {"type 0 keeps the flags of 23", 0, LobbyKind::Standard, 23, 0, 3, 0, 0, true, 3},
        {"type 0 keeps the flags of 27", 0, LobbyKind::Standard, 27, 0, 2, 0, 0, true, 2},
        {"kind 10 skips the credit check", 1, LobbyKind::NoCreditCheck, 12, 0, 1, 0, 0, true, 1},
        {"low credit is refused", 1, LobbyKind::Standard, 12, 0, 0, 0, 799, false, 0},
        {"enough credit", 1, LobbyKind::Standard, 12, 0, 0, 0, 800, true, 0},
        {"level 99 of 23 goes through", 1, LobbyKind::Standard, 23, 199, 0, 0, 0, true, 0},
        {"level 99 of 27 goes through", 1, LobbyKind::Standard, 27, 99, 0, 0, 0, true, 0},
        {"level 99 of 22 is checked", 1, LobbyKind::Standard, 22, 99, 0, 0, 0, false, 0},
        {"negative stake taken as unsigned", 1, LobbyKind::Standard, 23, -97, 0, 0, 0, true,
         0},  // 4294967199 % 100 = 99
        {"banker needs the table", 1, LobbyKind::Standard, 10, 0, 1, 0, 4999, false, 0},
        {"unknown option refused", 1, LobbyKind::Standard, 14, 0, 0, 5, 1000000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchFakeHost host;
        // Installed in each case, so that a refusal cannot come from the install check.
        host.Install(c.game);
        host.user.loginType = c.loginType;
        host.lobbyKind = c.lobbyKind;
        host.user.credit = c.credit;
        cGameLauncher launcher(host);
        launcher.RequestGame(c.game, c.stake, c.flags, c.option);
        // Has to stop the test on a mismatch, because the flags are read from the first packet
        // next.
        ASSERT_EQ(host.sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(SentRequest(host.sent[0]).flags, c.sentFlags);
        }
    }
}

TEST(JoinGame, CreditRefusalTexts) {
    LaunchFakeHost host;
    host.Install(10);
    host.user.credit = 10;
    cGameLauncher launcher(host);
    launcher.RequestGame(10, 0, 1, 2);  // banker, option 2: 25000
    // T5 followed by the amount 25000. Where no amount is known, as for level 3 below, the text
    // stands alone.
    EXPECT_EQ(host.events, (Events{"error T525000"}));

    host.events.clear();
    launcher.RequestGame(10, 3, 0, 0);  // a level black jack has no value for
    EXPECT_EQ(host.events, (Events{"error T5"}));

    host.events.clear();
    // In single game mode a refused request also ends the lobby, after the notice.
    host.singleGame = true;
    launcher.RequestGame(10, 0, 1, 2);
    EXPECT_EQ(host.events, (Events{"error T525000", "end"}));
}

TEST(JoinGame, LevelLimit) {
    struct Case {
        int limit, game, stake;
        bool sent;
    };
    // The limit is compared with the stake that the level stands for, and an equal stake passes.
    // For game 23 level 3 means 1000 and level 99 only 50, so the highest level number is not the
    // highest stake. Level 103 is refused like level 3.
    const Case cases[] = {
        {0, 23, 3, true},       // no limit
        {1000, 23, 3, true},    // stake 1000 allowed
        {999, 23, 3, false},    // stake 1000 above the limit
        {999, 23, 103, false},  // level taken modulo 100
        {60, 23, 99, true},     // stake 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        LaunchFakeHost host;
        host.Install(c.game);
        host.lobbyKind =
            LobbyKind::NoCreditCheck;  // the limit applies even without the credit check
        host.levelLimit = c.limit;
        cGameLauncher launcher(host);
        launcher.RequestGame(c.game, c.stake, 0, 0);
        EXPECT_EQ(host.sent.size(), c.sent ? 1u : 0u);
        // Only the first event is compared, because a request that is sent is followed by its
        // sound.
        EXPECT_EQ(host.events.front(), c.sent ? "send 15011" : "box T46");
    }
}

TEST(JoinGame, UnknownGameNumbersAreRefused) {
    for (int game : {-1, 31, 1 << 30}) {
        LaunchFakeHost host;
        // With the install check off, the number itself has to be what stops the request. It does
        // so silently: no notice, and the flags stay as they were.
        host.installCheck = false;
        cGameLauncher launcher(host);
        launcher.RequestGame(game, 0, 0, 0);
        EXPECT_TRUE(host.events.empty()) << game;
        EXPECT_EQ(host.flags, kLaunchConnected) << game;
    }
}

TEST(InstallCheck, Answers) {
    {
        // The host's preset answer declines the question, so no folder is made and the lobby goes
        // on.
        LaunchFakeHost host;  // No: nothing happens
        cGameLauncher launcher(host);
        EXPECT_FALSE(launcher.CheckGameInstalled(19));
        EXPECT_EQ(host.events, (Events{"box T44"}));
        EXPECT_FALSE(std::filesystem::exists(host.install / "Game019"));
    }
    {
        LaunchFakeHost host;  // Yes: the folder for the updater, then the end
        host.answer = win::IDYES;
        cGameLauncher launcher(host);
        EXPECT_FALSE(launcher.CheckGameInstalled(19));
        EXPECT_TRUE(std::filesystem::is_directory(host.install / "Game019"));
        EXPECT_EQ(host.events, (Events{"box T44", "end"}));

        // With the folder already there, a second yes leads to another notice, T45, and the lobby
        // does not end.
        host.events.clear();  // the folder is there but still no program
        EXPECT_FALSE(launcher.CheckGameInstalled(19));
        EXPECT_EQ(host.events, (Events{"box T44", "box T45"}));
    }
    {
        LaunchFakeHost host;  // the program alone is not enough, nor the folder alone
        // Only the program file exists here, without the game's folder. Install then supplies what
        // is missing.
        std::ofstream(host.install / "Game019.exe") << "x";
        cGameLauncher launcher(host);
        EXPECT_FALSE(launcher.CheckGameInstalled(19));
        host.Install(19);
        EXPECT_TRUE(launcher.CheckGameInstalled(19));
        // With the check off even game 4 passes, which was never installed here.
        host.installCheck = false;
        EXPECT_TRUE(launcher.CheckGameInstalled(4));
    }
}

TEST(OpenGameEntry, Routes) {
    struct Case {
        const char* name;
        LobbyKind lobbyKind;
        int game;
        bool busy;
        Events expected;
    };
    // The order of the checks shows in the cases: the VIP entry opens its view though a join is
    // pending, while the plain entry is refused for the same flag. Game 1 goes to the hardware
    // test because no CheckData.dat was written. For the mahjong dialog the parameter 7 becomes
    // 100 + 7 = 107.
    const Case cases[] = {
        {"plain entry", LobbyKind::Standard, 16, false, {"send 15011", "sound Into.wav"}},
        {"busy", LobbyKind::Standard, 16, true, {"error T4[\xb3\x6f\xac\x4f\xaa\xc5\xaa\xba]"}},
        {"3D game without a test result", LobbyKind::Standard, 1, false, {"hardware test"}},
        {"mahjong dialog in lobby kind 1",
         LobbyKind::NoHints,
         23,
         false,
         {"mahjong dialog 23 107"}},
        {"VIP view even while busy", LobbyKind::Vip, 24, true, {"vip view"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchFakeHost host;
        host.lobbyKind = c.lobbyKind;
        host.Install(c.game);
        if (c.busy) host.flags |= kLaunchJoinPending;
        cGameLauncher launcher(host);
        launcher.OpenGameEntry(c.game, 7);
        EXPECT_EQ(host.events, c.expected);
    }

    LaunchFakeHost host;  // mahjong elsewhere: flags 1, the button's parameter as stake
    host.Install(23);
    cGameLauncher launcher(host);
    launcher.OpenGameEntry(23, 3);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(SentRequest(host.sent[0]).flags, 1);
    // The parameter is added to 100, so 3 becomes 103, which the level rule reads as level 3
    // again.
    EXPECT_EQ(SentRequest(host.sent[0]).stake, 103);

    LaunchFakeHost passed;  // a passing test result lets game 1 through
    passed.Install(1);
    // The file is closed at the end of the statement, before the launcher looks for it.
    std::ofstream(passed.install / "CheckData.dat") << "CheckResult=0\r\n";
    cGameLauncher second(passed);
    second.OpenGameEntry(1, 0);
    EXPECT_EQ(passed.sent.size(), 1u);
}

TEST(OpenGameEntry, HallsModeIsNeverBusy) {
    LaunchFakeHost host;
    // The pending flag stays set throughout, so the two answers differ by the halls mode alone.
    host.hallsMode = true;
    host.flags |= kLaunchJoinPending;
    cGameLauncher launcher(host);
    EXPECT_FALSE(launcher.CheckBusy());
    host.hallsMode = false;
    EXPECT_TRUE(launcher.CheckBusy());
}

}  // namespace
