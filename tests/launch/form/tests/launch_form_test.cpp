// The launcher inside the lobby window: logged in to the lobby test server,
// a join goes out on the window's connection, a start message starts the
// stand-in game in the window's install folder, and the pump brings the
// window back when the game ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <optional>

#include "FakeGameRecord.h"
#include "Hardcheck.h"
#include "LaunchForm.h"
#include "LobbyTesting.h"
#include "Main.h"
#include "Skin.h"
#include "peer/LobbyServer.h"
#include "support/Install.h"
#include "tests/LaunchFakeHost.h"
#include "tests/event_wait.h"
#include "text/Big5.h"
#include "vcl/Application.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

namespace fs = std::filesystem;

namespace {

// Kept outside the fixture because Qt's application object goes on using argc and argv for as long
// as it lives.
int g_argc = 1;
char g_arg0[] = "launch_form_test";
char* g_argv[] = {g_arg0, nullptr};

using lobbytest::Until;

// Drives the real lobby window in a staged install folder. Time and pump move only through Tick,
// message boxes are answered by a hook, and the game is a separate process that ends when its quit
// file appears.
class LaunchForm : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TApplication>(g_argc, g_argv);
        install = std::make_unique<support::StagedInstall>("launch_form");
        dir = install->Path();
        fs::create_directories(dir / "Dunmoral" / "Game019");
        fs::copy_file(FAKEGAME_PATH, dir / "Dunmoral" / "Game019.exe");
        ProgramPathOverride() = dir / "Client";
        Start() = StartData{"127.0.0.1", "alice", "pw1", "1.0", kStartAuto};
        // The clock stands still until Tick moves it, so timed steps do not depend on the speed of
        // the machine.
        win::SetClock(&clock);
        // Every question is answered with No, so a box can neither block the test nor start what
        // it offers.
        hook = std::make_unique<win::ScopedMessageBoxHook>(
            [](const win::MessageBoxCall&) { return win::IDNO; });
        // The new box function refers to this fixture, so the previous one is kept and put back in
        // TearDown.
        boxes = SetLaunchErrorBox(
            [this](const std::string& text, const std::string&) { errors.push_back(text); });
    }

    void TearDown() override {
        // Written in every case, so that a game still running after a failed test ends too and
        // does not outlive its folder.
        std::ofstream(dir / "Dunmoral" / kFakeGameQuit) << "";
        if (form) {
            EXPECT_TRUE(Until([&] { return !form->launcher().IsGameRunning(); }, 20000));
            form->Free();
        }
        if (Form7) {
            // Form7 is a global that would carry over into the next test, so it is freed and set
            // to null while the application still exists.
            Form7->Free();
            Form7 = nullptr;
        }
        QCoreApplication::processEvents();
        SetLaunchErrorBox(boxes);
        hook.reset();
        win::ResetClock();
        server.Stop();
        app.reset();
        ProgramPathOverride().clear();
        install.reset();
    }

    void Tick(uint32_t ms = 50) {
        // The clock moves before the pump runs, so anything that falls due within these
        // milliseconds is handled in this same tick.
        clock.Advance(ms);
        lobby_testing::Pump(*form);
        QCoreApplication::processEvents();
    }

    // Logged in as alice; the login reply handled.
    void LogIn(int lobbyKind = 0) {
        peer::LobbyServer::LoginReply reply;
        reply.lobbyKind = lobbyKind;
        reply.user.id = "alice";
        reply.user.password = "pw1";
        reply.user.nickname = "Alice";
        reply.user.loginType = 1;
        reply.user.credit = 100;
        reply.divisor = 1;
        // The reply has to be in place before StartLobby, because the login goes out from there.
        server.SetLoginReply(reply);
        ASSERT_TRUE(server.Start());
        form = new TForm1(nullptr);
        // The port is chosen by the server when it starts, and the window must have it before
        // StartLobby connects.
        lobby_testing::UseServerPort(*form, server.Port());
        form->InitForm();
        lobby_testing::PumpByHand(*form);  // ticked by hand
        form->StartLobby();
        ASSERT_TRUE(lobby_testing::Socket(*form));
        // Waits until the reply has been handled, not just received, because the tests rely on the
        // user records it fills.
        ASSERT_TRUE(TickUntil([&] { return lobby_testing::Has(*form, kFlagLoginHandled); }));
        ASSERT_EQ(form->records.user.id, "alice");
        form->show();
        QCoreApplication::processEvents();
    }

    // Ticks the pump while the sockets run.
    bool TickUntil(const std::function<bool()>& done, int ms = 20000) {
        // The tick runs inside the condition, so done() is first asked after at least one pump.
        return Until(
            [&] {
                Tick();
                return done();
            },
            ms);
    }

    // The first message of id the lobby sent after the first `before` ones,
    // ticking meanwhile. Not the last one: a keep-alive falls due every 160
    // ticks and may follow it before the server has read it.
    std::optional<peer::LobbyMessage> TickUntilSent(uint32_t id, size_t before) {
        std::optional<peer::LobbyMessage> found;
        TickUntil([&] {
            // The list is fetched again on each tick and searched from `before`, so messages from
            // an earlier step cannot match. If the time runs out, found stays empty and the
            // caller's check fails.
            const auto messages = server.Messages();
            for (size_t i = before; i < messages.size() && !found; ++i)
                if (messages[i].id == id) found = messages[i];
            return found.has_value();
        });
        return found;
    }

    void SendOwnState(uint8_t state) { server.Send(BuildPlayerState(OwnEntry(state))); }

    std::unique_ptr<TApplication> app;
    std::unique_ptr<support::StagedInstall> install;
    fs::path dir;
    win::ManualClock clock;
    std::unique_ptr<win::ScopedMessageBoxHook> hook;
    ErrorBoxFn boxes;
    std::vector<std::string> errors;
    peer::LobbyServer server;
    TForm1* form = nullptr;
};

TEST_F(LaunchForm, ServerStartsTheGameAndTheLobbyComesBackAfterIt) {
    LogIn();
    form->launcher().RequestGame(19, 0, 0, 0);
    const auto sent = TickUntilSent(kMsgJoinGame, 0);
    ASSERT_TRUE(sent);
    const auto& join = sent->payload;
    ASSERT_EQ(join.size(), kJoinSize);
    EXPECT_EQ(GetText(join.data() + 8 + 76, 24), "alice");
    EXPECT_TRUE(lobby_testing::Has(*form, kFlagJoinPending));

    // The start message carries a credit of 2500 in place of the 100 from the login, so the check
    // below shows that the record was updated from it.
    server.Send(StartGamePayload(19, "gs1.example", 7100, 2500));
    ASSERT_TRUE(TickUntil([&] { return lobby_testing::Has(*form, kFlagInGame); }));
    EXPECT_FALSE(lobby_testing::Has(*form, kFlagJoinPending));
    EXPECT_EQ(form->records.user.credit, 2500);
    EXPECT_TRUE(errors.empty());

    const fs::path record = dir / "Dunmoral" / kFakeGameRecord;
    // The record is written by the game's own process, so its start is waited for on disk and
    // needs no pump ticks.
    ASSERT_TRUE(Until([&] { return fs::exists(record); }, 20000));
    auto got = ReadFakeGameRecord(record);
    EXPECT_EQ(got["handover"], " alice pw1 gs1.example 7100 19 ");
    EXPECT_EQ(got["argc"], "1");  // the password is not an argument
    EXPECT_EQ(fs::path(got["cwd"]), fs::canonical(dir / "Dunmoral"));
    EXPECT_EQ(got["windowmode"], "1");  // a one-seat machine in lobby kind 0
    EXPECT_TRUE(fs::exists(dir / "Dunmoral" / "WindowMode.txt"));

    SendOwnState(3);
    ASSERT_TRUE(TickUntil([&] { return form->isMinimized(); }));
    EXPECT_EQ(form->launcher().OwnPlayerState(), 3);

    // State 0 arrives while the process is still running. The launcher only arms its watch then,
    // and the window stays minimised until the process itself has ended.
    SendOwnState(0);
    ASSERT_TRUE(TickUntil([&] { return form->launcher().WatchArmed(); }));
    EXPECT_TRUE(form->isMinimized());  // the game still runs

    std::ofstream(dir / "Dunmoral" / kFakeGameQuit) << "";
    ASSERT_TRUE(TickUntil([&] { return !form->isMinimized(); }));
    EXPECT_FALSE(form->launcher().WatchArmed());
}

TEST_F(LaunchForm, RefusalsUseTheInstalledTexts) {
    LogIn();
    form->launcher().RequestGame(3, 2, 0, 0);  // not installed: the question of text 44
    // The hook said No, so asking is all that may happen; the missing Game003 folder below
    // confirms it.
    ASSERT_EQ(hook->Calls().size(), 1u);
    EXPECT_EQ(hook->Calls()[0].caption, form->GetClientMessage(0));
    EXPECT_EQ(hook->Calls()[0].type, win::MB_YESNO);
    EXPECT_FALSE(fs::exists(dir / "Dunmoral" / "Game003"));  // nobody answered Yes

    form->launcher().RequestGame(19, 0, 0, 0);
    // No tick lies between the two requests, so the first is still pending for certain. Only the
    // second adds an error text.
    form->launcher().RequestGame(19, 0, 0, 0);  // still pending
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], form->GetClientMessage(4) + "[5 wheels 20 lines]");
}

TEST_F(LaunchForm, VipGameOpensTheVipViewAndAsksForItsCounts) {
    LogIn(2);
    lobby_testing::Set(*form, kFlagJoinPending, true);  // the VIP view opens even then
    // Counted before the entry is opened, so that the search below looks only at what this step
    // sends.
    const size_t before = server.Messages().size();
    form->launcher().OpenGameEntry(24, 0);
    const auto request = TickUntilSent(kMsgVipRequest, before);
    ASSERT_TRUE(request);
    ASSERT_GE(request->payload.size(), 12u);
    EXPECT_EQ(GetI32(request->payload.data() + 8), 24);
    Skin& skin = form->skin();
    for (int n = 2; n <= 5; ++n) EXPECT_FALSE(skin.IsLobbyButtonVisible(n)) << n;
    EXPECT_TRUE(errors.empty());
}

TEST_F(LaunchForm, HardwareTestResultEntersTheThreeDGame) {
    LogIn();
    fs::create_directories(dir / "Dunmoral" / "Game001");
    // The content does not matter: no start message is sent in this test, so the file only has to
    // exist.
    std::ofstream(dir / "Dunmoral" / "Game001.exe") << "x";
    // The result must be on disk before the entry is opened. Its 2 comes back below as the option
    // of the join request.
    std::ofstream(dir / "Dunmoral" / "CheckData.dat") << "CheckResult=2\r\n";
    form->launcher().OpenGameEntry(1, 0);
    ASSERT_TRUE(Form7);
    EXPECT_TRUE(Form7->isVisible());
    EXPECT_EQ(Form7->Caption(), text::B5("遊戲檢測"));  // lobby kind 0
    ASSERT_TRUE(Form7->Button1->isEnabled());
    // click() runs the button's handler before it returns; the ticks after it are there to bring
    // the request to the server.
    Form7->Button1->click();
    const auto sent = TickUntilSent(kMsgJoinGame, 0);
    ASSERT_TRUE(sent);
    const auto request = ReadJoinGame(sent->payload);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->game, 1);
    EXPECT_EQ(request->option, 2);  // the test result
    EXPECT_FALSE(Form7->isVisible());
}

}  // namespace
