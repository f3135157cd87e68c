// The lobby window in the test's process against the lobby test server: a
// copy of the staged installation, the window's start data, a manual clock,
// message boxes answered by a hook, and the pump ticked by the test. Header
// only: tests of the lobby link lobby_core and lobby_peer themselves.
#pragma once

#include <QCoreApplication>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "LobbyTesting.h"
#include "Main.h"
#include "peer/LobbyServer.h"
#include "support/Install.h"
#include "support/Wait.h"
#include "vcl/Application.h"
#include "win/Clock.h"
#include "win/MessageBox.h"
#include "win/WindowRegistry.h"

namespace support {

class LobbyRig {
public:
    // The application, the installation (named by tag), the program's path
    // and start data, the clock and the box hook; the window registry in
    // the installation's folder.
    void SetUpLobby(std::string_view tag, int startMode = kStartAuto,
                    StagedInstall::Skin skin = StagedInstall::Skin::HotButtons) {
        static int argc = 1;
        static char arg0[] = "lobby_test";
        static char* argv[] = {arg0, nullptr};
        app = std::make_unique<TApplication>(argc, argv);
        install = std::make_unique<StagedInstall>(tag, StagedInstall::Parts::Lobby, skin);
        dir = install->Path();
        ProgramPathOverride() = dir / "Client";
        Start() = StartData{"127.0.0.1", "demo", "demo123", "1.0", startMode};
        win::SetClock(&clock);
        hook = std::make_unique<win::ScopedMessageBoxHook>();
        win::SetRegistryFolder(dir / "windows");
    }

    void TearDownLobby() {
        if (form) form->Free();
        form = nullptr;
        // processEvents alone can leave the window's deferred delete undone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        hook.reset();
        win::SetRegistryFolder({});
        win::ResetClock();
        server.Stop();
        app.reset();
        ProgramPathOverride().clear();
        SetMoneyDivisor(1);
        install.reset();
    }

    // One pump tick after ms of the clock, then the window's events.
    void Tick(uint32_t ms = 50) {
        clock.Advance(ms);
        lobby_testing::Pump(*form);
        QCoreApplication::processEvents();
    }

    // The lobby window, made to connect to port and pumped by the test.
    TForm1* Make(int port) {
        form = new TForm1(nullptr);
        lobby_testing::UseServerPort(*form, port);
        form->InitForm();
        lobby_testing::PumpByHand(*form);
        return form;
    }
    // Made and started against a server on port.
    void Open(int port) {
        Make(port);
        lobby_testing::StartAsActivated(*form);
    }
    // The server started, the window opened, connected, and the login reply
    // dispatched. false (with a failure) when a step does not come.
    bool LogIn(int timeoutMs = 5000) {
        if (!server.Start()) return Fail("the lobby test server did not start");
        Open(server.Port());
        if (!lobby_testing::Socket(*form)) return Fail("the lobby made no connection");
        if (!support::Until([&] { return lobby_testing::SocketUp(*form); }, timeoutMs))
            return Fail("the lobby did not connect");
        const bool in = support::Until(
            [&] {
                Tick();
                return lobby_testing::LoggedIn(*form);
            },
            timeoutMs);
        return in || Fail("no login reply was handled");
    }

    std::unique_ptr<TApplication> app;
    std::unique_ptr<StagedInstall> install;
    fs::path dir;
    win::ManualClock clock;
    std::unique_ptr<win::ScopedMessageBoxHook> hook;
    peer::LobbyServer server;
    TForm1* form = nullptr;

private:
    static bool Fail(const char* why) {
        ADD_FAILURE() << why;
        return false;
    }
};

}  // namespace support
