// The lobby window against the lobby test server, in process: start-up from
// the sample installation, login, keep-alive, logout, and the ends of the
// connection. Ticks are driven by hand; time comes from a manual clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <fstream>
#include <functional>
#include <optional>

#include "Main.h"
#include "peer/LobbyServer.h"
#include "support/LobbyRig.h"
#include "tests/event_wait.h"
#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "win/Clock.h"
#include "win/MessageBox.h"
#include "win/WindowRegistry.h"
#include "wire/Login.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// These are globals because StartDataDecidesTheStart builds a new application from them for every
// case, and they must outlive each one. The null pointer ends the argument list as it does for
// main.
int g_argc = 1;
char g_arg0[] = "lobby_form_test";
char* g_argv[] = {g_arg0, nullptr};

using lobbytest::RunEventsFor;
using lobbytest::Until;

// A port nobody listens on.
int FreePort() {
    // Port 0 lets the system pick a free port. The listener closes when the function returns, so a
    // later connection to that number finds nobody.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Fixture for tests that drive the window through its start. Tests change Start() and the
// installed files first and call Make afterwards, since the window reads them while it is built or
// started. LogIn does the whole way to a connected lobby whose login reply is waiting but not yet
// handled.
class LobbyForm : public ::testing::Test, public support::LobbyRig {
protected:
    void SetUp() override {
        // The installation has to exist before another file can be copied into it.
        SetUpLobby("lobby_form");
        install->CopyFromStage("GameName.dat");
    }
    void TearDown() override { TearDownLobby(); }

    // Text n of the installed message file, read without the window.
    std::string Text(int n) const {
        // An absent entry gives an empty string, so a comparison with Text(n) alone does not prove
        // that the message exists.
        return TIniFile(dir / "Dunmoral" / "Vantrel.dat")
            .ReadString("ClientMessage", std::to_string(n), "");
    }

    // Started and connected: the keep-alive and the login go out with the
    // connect itself, no pump tick needed.
    void LogIn() {
        // The server must be listening before its port can be handed to the window.
        ASSERT_TRUE(server.Start());
        Make(server.Port());
        form->StartLobby();
        ASSERT_TRUE(lobby_testing::Socket(*form));
        ASSERT_TRUE(Until([&] { return lobby_testing::SocketUp(*form); }));
        ASSERT_TRUE(lobby_testing::Connected(*form));
        // The two messages are the keep-alive and the login, in that order.
        ASSERT_TRUE(ServerGot(2));
        // Let the login reply arrive.
        ASSERT_TRUE(Until([&] { return lobby_testing::Waiting(*form) > 0; }));
    }

    // Waits for the server to hold n messages while the lobby's sockets run.
    bool ServerGot(size_t n, int ms = 3000) {
        // Also serves to show that nothing comes: a short time limit and an expected false mean
        // that no further message arrived while events were running.
        return Until([&] { return server.Messages().size() >= n; }, ms);
    }

    // Copies the texts of the message boxes caught by the hook, in the order they were shown.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> t;
        for (const auto& c : hook->Calls()) t.push_back(c.text);
        return t;
    }
};

TEST_F(LobbyForm, LogsInWithKeepAliveFirstAndKeepsItEveryEightSeconds) {
    LogIn();
    EXPECT_EQ(server.Ids(), (std::vector<uint32_t>{kMsgKeepAlive, kMsgLogin}));
    EXPECT_EQ(server.Corrupt(), 0);
    const auto raw = server.Tcp().Received();
    ASSERT_GE(raw.size(), 20u + 212u);
    // The keep-alive is five 32-bit words, and the first is its own length: 5 * 4 = 20 bytes. The
    // login therefore starts at byte 20, again with its length, 212. Reading the raw stream checks
    // the framing apart from the server's own parser.
    const uint32_t keepAlive[] = {20, 60036, 15009, 30010, 15017};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GetU32(&raw[4 * i]), keepAlive[i]) << i;
    EXPECT_EQ(GetU32(&raw[20]), 212u);

    LoginFields login;
    ASSERT_TRUE(ParseLogin(server.Messages()[1].payload, login));
    EXPECT_EQ(login.loginType, 1);
    EXPECT_EQ(login.version, kLoginVersion);
    EXPECT_EQ(login.userId, "demo");
    EXPECT_EQ(login.password, "demo123");
    // The login has room for six addresses at most. A machine with eight network cards sends six,
    // one with two sends two.
    EXPECT_EQ(login.addresses.size(),
              std::min<size_t>(lobby_testing::MacAddresses(*form).size(), 6));
    EXPECT_TRUE(lobby_testing::Has(*form, kFlagConnected));

    // The login reply leaves the receive queue with the next tick.
    EXPECT_EQ(lobby_testing::Waiting(*form), 1u);
    Tick(0);
    EXPECT_EQ(lobby_testing::Waiting(*form), 0u);

    // The next keep-alive is due 8000 ms after the first.
    Tick(7999);
    // After 7999 ms nothing may be sent. The next millisecond reaches 8000 and brings the third
    // message. The fourth follows 8000 ms after that one, so the interval repeats.
    EXPECT_FALSE(ServerGot(3, 200));
    Tick(1);
    ASSERT_TRUE(ServerGot(3));
    EXPECT_EQ(server.Ids().back(), kMsgKeepAlive);
    Tick(8000);
    ASSERT_TRUE(ServerGot(4));
    EXPECT_EQ(server.Ids().back(), kMsgKeepAlive);
}

// Version "2.0" logs in with type 0 and blank account fields, although the start data still holds
// an account. The version is set before LogIn because the window is made in there.
TEST_F(LobbyForm, LoginWithoutAccountForVersionsOtherThanOnePointZero) {
    Start().version = "2.0";
    LogIn();
    LoginFields login;
    ASSERT_TRUE(ParseLogin(server.Messages()[1].payload, login));
    EXPECT_EQ(login.loginType, 0);
    EXPECT_EQ(login.userId, "");
    EXPECT_EQ(login.password, "");
    // A second start connects and logs in no more.
    NetSocket* first = lobby_testing::Socket(*form);
    // With a socket already there the call changes nothing: the socket is the same object, and the
    // recorded login type stays 0 although 1 is passed.
    form->ConnectAndLogin(1, "other", "pw");
    EXPECT_EQ(lobby_testing::Socket(*form), first);
    EXPECT_EQ(form->records.user.loginType, 0);
}

TEST_F(LobbyForm, ConnectingRenewsTheHelperProgramFirst) {
    // Line 3 of the sample ".fil" names the helper "ClientHelper".
    const auto write = [](const fs::path& p, const char* text, time_t when) {
        // The last argument is an age in hours, so the larger number is the older file. The
        // program gets 48 and its copy 24, which makes the copy newer and lets it replace the
        // program.
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fputs(text, f);
        std::fclose(f);
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(when));
    };
    write(dir / "ClientHelper.exe", "old", 48);
    write(dir / "ClientHelper_1.exe", "new", 24);
    Make(FreePort());
    form->StartLobby();
    std::FILE* f = std::fopen((dir / "ClientHelper.exe").c_str(), "rb");
    ASSERT_TRUE(f);
    char buf[8] = {};
    // The buffer starts as zeros and is longer than the file, so the three bytes read are followed
    // by a terminator and can be compared as a string.
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 3u);
    std::fclose(f);
    EXPECT_STREQ(buf, "new");
}

TEST_F(LobbyForm, ExitClosesTheConfiguredWindowsAndNoOthers) {
    int closedBrowser = 0, closedOther = 0;
    // The configured title "web page" is only a part of this window's title, so a match anywhere
    // in the title is enough. "Notes" does not contain it and must stay open.
    win::WindowRegistration browser("Casino web page - Browser", [&] { ++closedBrowser; });
    win::WindowRegistration other("Notes", [&] { ++closedOther; });
    ASSERT_TRUE(browser.Registered());
    Make(0);
    form->startup.exitCloseTitle = "web page";
    form->startup.exitOpenTitle = "http://127.0.0.1:1/bye";
    // The server's quit drops the exit page but still closes the windows.
    form->QuitByServer();
    EXPECT_TRUE(app->Terminated());
    EXPECT_EQ(form->startup.exitOpenTitle, "");
    form->Free();
    form = nullptr;
    // The close request arrives through the event loop, so the test waits for it. The other window
    // is checked afterwards, when a wrong request would have had the same chance to arrive.
    EXPECT_TRUE(Until([&] { return closedBrowser == 1; }));
    EXPECT_EQ(closedOther, 0);
}

TEST_F(LobbyForm, ClosingSendsTheLogoutBeforeTheSocketCloses) {
    LogIn();
    form->Free();
    form = nullptr;
    ASSERT_TRUE(Until([&] { return !server.Tcp().ClientConnected(); }));
    // The server has already seen the connection end, so finding the logout here shows that it was
    // written out before the socket closed. Being the last id, it also shows that nothing followed
    // it.
    ASSERT_TRUE(server.WaitForId(kMsgLogout, 1s));
    EXPECT_EQ(server.Ids().back(), kMsgLogout);
    EXPECT_TRUE(hook->Calls().empty());  // a loss while closing is not reported
}

// The time limit for connecting is counted in ticks. After 199 ticks there is no box and the
// program runs on; tick 200 shows the text, stops the pump and ends the application.
TEST_F(LobbyForm, RefusedConnectionEndsWithTextTwoAfterTwoHundredTicks) {
    Make(FreePort());
    form->StartLobby();
    ASSERT_TRUE(lobby_testing::PumpRunning(*form));
    // Let the refusal arrive; it changes nothing by itself.
    RunEventsFor(200);
    for (int i = 0; i < 199; ++i) Tick();
    EXPECT_TRUE(hook->Calls().empty());
    EXPECT_FALSE(app->Terminated());
    Tick();
    ASSERT_EQ(hook->Calls().size(), 1u);
    EXPECT_EQ(hook->Calls()[0].text, Text(2));
    EXPECT_EQ(hook->Calls()[0].caption, Text(0));
    // Without this, a message file lacking entry 2 would let the text comparison pass with two
    // empty strings.
    EXPECT_FALSE(Text(2).empty());
    EXPECT_FALSE(lobby_testing::PumpRunning(*form));
    EXPECT_TRUE(app->Terminated());
}

TEST_F(LobbyForm, LostConnectionShowsTextsSevenToTenThenSix) {
    LogIn();
    // No tick is driven after this: the loss is noticed through the socket's own events. It gives
    // two boxes in a fixed order, first four texts joined by line breaks, then text 6 alone.
    server.Tcp().CloseClient();
    ASSERT_TRUE(Until([&] { return hook->Calls().size() >= 2; }));
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{Text(7) + "\n" + Text(8) + "\n" + Text(9) + "\n" + Text(10),
                                        Text(6)}));
    EXPECT_EQ(hook->Calls()[0].caption, Text(0));
    EXPECT_FALSE(lobby_testing::Has(*form, kFlagConnected));
    EXPECT_FALSE(lobby_testing::PumpRunning(*form));
    EXPECT_TRUE(app->Terminated());
    // The window's destruction afterwards sends no further box.
    form->Free();
    form = nullptr;
    EXPECT_EQ(hook->Calls().size(), 2u);
}

// A server that closes before the first pump tick is a lost server too,
// not a splash that waits for ever.
TEST_F(LobbyForm, ServerClosingBeforeTheFirstTickIsALostServer) {
    ASSERT_TRUE(server.Start());
    // The server hangs up on the first data it receives. The CloseClient call further down covers
    // the case that no data has come by then, so the connection ends either way without a tick.
    server.Tcp().SetHandler([](peer::TcpPeer& p, std::span<const uint8_t>) { p.CloseClient(); });
    Make(server.Port());
    form->StartLobby();
    ASSERT_TRUE(lobby_testing::Socket(*form));
    ASSERT_TRUE(Until([&] { return lobby_testing::SocketUp(*form); }));
    server.Tcp().CloseClient();
    ASSERT_TRUE(Until([&] { return hook->Calls().size() >= 2; }))
        << "the closed connection was never noticed";
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{Text(7) + "\n" + Text(8) + "\n" + Text(9) + "\n" + Text(10),
                                        Text(6)}));
    EXPECT_FALSE(lobby_testing::PumpRunning(*form));
    EXPECT_TRUE(app->Terminated());
}

// The version decides how the lobby starts. "1.0" logs in automatically. Above two, the digits
// after the dot are the game number: "2.19" starts game 19, while "2.35" is out of range and ends
// without a box. "1.3" takes the number from Client.cfg, where 0 or a missing file ends the start
// with a box.
TEST_F(LobbyForm, StartDataDecidesTheStart) {
    struct Case {
        const char* name;
        const char* version;
        const char* gameNo;  // null: no ".cfg"
        bool ends;
        std::string box;
        int mode;
        int game;
    } cases[] = {
        {"plain", "1.0", "-1", false, "", kStartAuto, -1},
        {"version above two", "2.19", "-1", false, "", kStartSingleGame, 19},
        {"number out of range", "2.35", "-1", true, "", kStartAuto, -1},
        {"settings game", "1.3", "7", false, "", kStartSingleGame, 7},
        {"settings without game", "1.3", "0", true, "Game no is not set!!", kStartAuto, -1},
        {"no settings file", "1.3", nullptr, true, "Game no is not set!!", kStartAuto, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window writes the start mode back into this data, so every case begins with a full
        // fresh copy.
        Start() = StartData{"127.0.0.1", "demo", "demo123", c.version, kStartAuto};
        // The settings file of the case before would decide this one, so it is rewritten or
        // removed each time.
        if (c.gameNo)
            TIniFile(dir / "Client.cfg").WriteString("Setup", "GameNo", c.gameNo);
        else
            fs::remove(dir / "Client.cfg");
        // A new application and a new hook keep the terminated state and the list of boxes from
        // carrying over. The hook goes before the application and is made after it.
        hook.reset();
        app.reset();
        app = std::make_unique<TApplication>(g_argc, g_argv);
        hook = std::make_unique<win::ScopedMessageBoxHook>();
        Make(0);
        EXPECT_EQ(app->Terminated(), c.ends);
        EXPECT_EQ(BoxTexts(),
                  c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
        // For a start that ends, the mode and game in the table are only fillers and are not
        // compared.
        if (!c.ends) {
            EXPECT_EQ(Start().startMode, c.mode);
            EXPECT_EQ(form->startup.singleGameNumber, c.game);
        }
        form->Free();
        form = nullptr;
        // processEvents alone leaves a deferred delete for the next application
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LobbyForm, MissingMessageFileEndsTheStart) {
    fs::remove(dir / "Dunmoral" / "Vantrel.dat");
    Make(0);
    ASSERT_EQ(hook->Calls().size(), 1u);
    // The box texts normally come from the message file. Without that file both text and caption
    // must be built into the program, so they are compared with literals.
    EXPECT_EQ(hook->Calls()[0].text, "Information.dat is'nt exists!!");
    EXPECT_EQ(hook->Calls()[0].caption, "Error Message");
    EXPECT_TRUE(app->Terminated());
}

// A bitmap file header and info header with the given fields, then pixels.
std::string Bmp(int32_t w, int32_t h, uint16_t bpp, uint32_t compression, size_t pixels) {
    // 54 bytes are the 14 of the file header and the 40 of the info header.
    std::string b(54, '\0');
    // Writes a number with its lowest byte first, as bitmap headers need: 54 over four bytes
    // becomes 36 00 00 00 in hex.
    const auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = char(v >> (8 * i) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, uint32_t(54 + pixels), 4);
    // The pixels start right after the headers. Next come the info header's own size, width,
    // height, one plane, the bits per pixel and the compression.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(w), 4);
    put(22, uint32_t(h), 4);
    put(26, 1, 2);
    put(28, bpp, 2);
    put(30, compression, 4);
    return b + std::string(pixels, '\x40');
}

struct BrokenPicture {
    const char* name;
    std::optional<std::string> bytes;  // none: the file is missing
};

// The bytes follow a formula, so every run tests the same ones. They begin with 7 and 138, which
// is not the "BM" a bitmap starts with.
std::string RandomBytes() {
    std::string r(300, '\0');
    for (size_t i = 0; i < r.size(); ++i) r[i] = char(i * 131 + 7);
    return r;
}

class BrokenSkinPicture : public LobbyForm, public ::testing::WithParamInterface<BrokenPicture> {};

// One unreadable picture is enough to end the start. There must be exactly one box whatever is
// wrong with the file, and StartLobby called afterwards must not open a connection.
TEST_P(BrokenSkinPicture, EndsTheStartAfterItsBox) {
    const fs::path title = dir / "Source" / "Title_19.src";
    fs::remove(title);
    if (GetParam().bytes) std::ofstream(title, std::ios::binary) << *GetParam().bytes;
    Make(0);
    form->StartLobby();
    EXPECT_EQ(hook->Calls().size(), 1u);
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(lobby_testing::Socket(*form));  // no login after a skin that did not load
}

// A 20 by 10 picture at 24 bits needs 20 * 10 * 3 = 600 bytes, so the cases with 600 are wrong
// only in their depth or compression. "truncated" stops at byte 30, inside the headers, and
// "huge_size" claims dimensions far beyond its 64 bytes. The names become test names, so they hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BrokenSkinPicture,
    ::testing::Values(BrokenPicture{"missing", std::nullopt},
                      BrokenPicture{"truncated", Bmp(20, 10, 24, 0, 0).substr(0, 30)},
                      BrokenPicture{"zero_size", Bmp(0, 0, 24, 0, 0)},
                      BrokenPicture{"huge_size", Bmp(0x7FFFFFFF, 0x7FFFFFFF, 24, 0, 64)},
                      BrokenPicture{"no_bits", Bmp(20, 10, 0, 0, 600)},
                      BrokenPicture{"bits_255", Bmp(20, 10, 255, 0, 600)},
                      BrokenPicture{"unknown_compression", Bmp(20, 10, 24, 77, 600)},
                      BrokenPicture{"random_bytes", RandomBytes()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LobbyForm, CabinetWithoutADriveKeepsTheAccountAndTakesThePortList) {
    TIniFile(dir / "Client.dat").WriteInteger("Application", "ArcadeMode", 1);
    {
        std::FILE* f = std::fopen((dir / "PortList.txt").c_str(), "wb");
        std::fputs("AP=127.0.0.9 rest\r\n", f);
        std::fclose(f);
    }
    Start().version = "2.19";  // single-game by version, but a cabinet logs in automatically
    Make(0);
    EXPECT_FALSE(app->Terminated());
    EXPECT_TRUE(form->startup.cabinetMode);
    EXPECT_EQ(Start().startMode, kStartAuto);
    EXPECT_EQ(Start().userId, "demo");
    EXPECT_EQ(Start().password, "demo123");
    EXPECT_EQ(Start().serverAddress, "127.0.0.9");
}

// Empty start data means a manual start: the address comes from the installed PortList.txt, and no
// connection is opened yet.
TEST_F(LobbyForm, ManualStartReadsThePortListOrEnds) {
    Start() = StartData{};
    Make(0);
    form->StartLobby();
    EXPECT_FALSE(app->Terminated());
    EXPECT_EQ(Start().serverAddress, "127.0.0.1");
    EXPECT_FALSE(lobby_testing::Socket(*form));  // the login window connects later
    EXPECT_EQ(form->records.request.last, -1);

    // StartLobby reads the list again on each call, so the same window can show the failure
    // without being made anew.
    fs::remove(dir / "PortList.txt");
    form->StartLobby();
    ASSERT_EQ(hook->Calls().size(), 1u);
    EXPECT_EQ(hook->Calls()[0].text, "PortList " + Text(1));
    EXPECT_EQ(hook->Calls()[0].caption, Text(0));
    EXPECT_TRUE(app->Terminated());
}

TEST_F(LobbyForm, NoResizeAfterTheFirstActivation) {
    Start() = StartData{};
    Make(0);
    int w = 100, h = 100;
    bool allow = true;
    // The handler answers through its last argument. That is still true when the second call is
    // made, so the false afterwards comes from the handler.
    form->FormCanResize(w, h, allow);
    EXPECT_TRUE(allow);
    form->FormActivate();
    EXPECT_TRUE(lobby_testing::Has(*form, kFlagActivated));
    form->FormCanResize(w, h, allow);
    EXPECT_FALSE(allow);
}

// The socket is used here without a window. With the allowed address the first peer stays
// connected and the second is turned away, since one is already held. With another address both
// are turned away and no connected event is reported.
TEST_F(LobbyForm, ListeningModeAcceptsOneAllowedPeerOnly) {
    struct Case {
        const char* allowed;
        int accepted;
    } cases[] = {{"127.0.0.1", 1}, {"127.0.0.2", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allowed);
        const int port = FreePort();
        std::vector<int> events;
        NetSocket listening(
            0, port, "0",
            [&](NetLink*, int e, int, int, int, const char*) {
                events.push_back(e);
                return 1;
            },
            c.allowed);
        EXPECT_FALSE(listening.HasClientSocket());
        QTcpSocket first, second;
        first.connectToHost(QHostAddress::LocalHost, quint16(port));
        // The result is not checked, because in the refused case this wait runs to its full
        // second. The extra 100 ms let the refusal reach the first peer as well.
        Until([&] { return listening.WasConnected(); }, 1000);
        RunEventsFor(100);
        second.connectToHost(QHostAddress::LocalHost, quint16(port));
        // A refused peer is closed by the lobby.
        Until([&] { return second.state() == QAbstractSocket::UnconnectedState; }, 1000);
        EXPECT_EQ(second.state(), QAbstractSocket::UnconnectedState);
        EXPECT_EQ(listening.WasConnected(), c.accepted == 1);
        EXPECT_EQ(first.state() == QAbstractSocket::ConnectedState, c.accepted == 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), int(kNetConnected)), c.accepted);
    }
}

}  // namespace
