// A lobby window logged in to the lobby test server, in process. Ticks are
// driven by hand; time comes from a manual clock; boxes are answered by the
// hook and recorded.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <filesystem>
#include <functional>

#include "Errordialog.h"
#include "Handlers.h"
#include "Hover.h"
#include "Skin.h"
#include "event_wait.h"
#include "peer/LobbyServer.h"
#include "support/LobbyRig.h"
#include "support/PlayerEntry.h"
#include "text/Big5.h"
#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

// The mouse a test moves: the pointer reads the test's point each tick.
class ScriptedPointer : public PointerSource {
public:
    explicit ScriptedPointer(const QPoint& at) : at_(at) {}
    QPoint PointerAt() const override { return at_; }

private:
    const QPoint& at_;
};

namespace dispatch_test {

namespace fs = std::filesystem;
using support::MakePlayerEntry;
using namespace std::chrono_literals;

inline int g_argc = 1;
inline char g_arg0[] = "lobby_dispatch_test";
inline char* g_argv[] = {g_arg0, nullptr};

using lobbytest::Until;

class LobbyVisit : public support::LobbyRig {
public:
    void SetUpVisit(const peer::LobbyServer::LoginReply& reply, int startMode = kStartAuto,
                    support::StagedInstall::Skin skin = support::StagedInstall::Skin::HotButtons) {
        SetUpLobby("lobby_dispatch", startMode, skin);
        server.SetLoginReply(reply);
    }

    void TearDownVisit() { TearDownLobby(); }

    // Started, connected and the login reply dispatched.
    void LogIn() { ASSERT_TRUE(support::LobbyRig::LogIn()); }

    // The window made and started against a server on port; the pump is
    // ticked by the test.
    void StartTo(int port) {
        Make(port);
        lobby_testing::StartAsActivated(*form);
        ASSERT_TRUE(lobby_testing::Socket(*form));
    }

    // Ticks until done() or ms have passed.
    bool TickUntil(const std::function<bool()>& done, int ms = 3000) {
        return Until(
            [&] {
                Tick();
                return done();
            },
            ms);
    }

    // The server sends payload; the next tick dispatches it.
    void Deliver(std::span<const uint8_t> payload) {
        server.Send(payload);
        ASSERT_TRUE(Until([&] { return lobby_testing::Waiting(*form) > 0; }));
        Tick(0);
    }
    template <class C>
    void Deliver(const C& c) {
        Deliver(std::span<const uint8_t>(c.data(), c.size()));
    }

    std::string Text(int64_t n) const {
        return TIniFile(dir / "Dunmoral" / "Vantrel.dat")
            .ReadString("ClientMessage", std::to_string(n), "");
    }
    std::string StatusText(int32_t code) const {
        return Text(int64_t(form->texts.statusOffset) + code);
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> t;
        for (const auto& c : hook->Calls()) t.push_back(c.text);
        return t;
    }

    // Texts of the visible error boxes.
    static std::vector<std::string> ErrorBoxTexts() {
        std::vector<std::string> t;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = dynamic_cast<TForm2*>(w);
            if (box && box->isVisible()) t.push_back(text::FromQString(box->Label1->text()));
        }
        return t;
    }

    LobbyScreenState& Screen() { return form->screenState(); }
    std::string LabelText(int i) {
        TfcLabel* label = form->skin().fcLabel[size_t(i)];
        return label ? label->Caption() : "(no label)";
    }
};

inline peer::LobbyServer::LoginReply Reply(LobbyKind kind = LobbyKind::Standard,
                                           int divisor = 100) {
    peer::LobbyServer::LoginReply r;
    r.user.nickname = "Demo";
    r.user.credit = 1500;
    r.divisor = divisor;
    r.lobbyKind = ToWire(kind);
    r.vipName = "VIP";
    return r;
}

}  // namespace dispatch_test
