// The lobby window in the test's process against the lobby test server: a
// copy of the staged installation, the window's start data, a manual clock,
// message boxes answered by a hook, and the pump ticked by the test. Header
// only: tests of the lobby link lobby_core and lobby_peer themselves.
#pragma once

#include <QCoreApplication>
#include <memory>
#include <string_view>

#include "Main.h"
#include "peer/LobbyServer.h"
#include "support/Install.h"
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
    void SetUpLobby(std::string_view tag, int startMode = kStartAuto) {
        static int argc = 1;
        static char arg0[] = "lobby_test";
        static char* argv[] = {arg0, nullptr};
        app = std::make_unique<TApplication>(argc, argv);
        install = std::make_unique<StagedInstall>(tag);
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
        form->Timer1Timer();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TApplication> app;
    std::unique_ptr<StagedInstall> install;
    fs::path dir;
    win::ManualClock clock;
    std::unique_ptr<win::ScopedMessageBoxHook> hook;
    peer::LobbyServer server;
    TForm1* form = nullptr;
};

}  // namespace support
