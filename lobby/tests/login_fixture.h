// The lobby window with its login, splash, talk and user message windows in
// a copy of the sample installation that also holds their pictures and skin
// sections, against the lobby test server. Ticks are driven by hand on a
// manual clock; message boxes are answered by a hook.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Chat.h"
#include "ChatView.h"
#include "Login.h"
#include "Logoscreen.h"
#include "Main.h"
#include "Talkform.h"
#include "Usermessage.h"
#include "peer/LobbyServer.h"
#include "support/LobbyRig.h"
#include "tests/event_wait.h"
#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "win/Clock.h"
#include "win/MessageBox.h"
#include "win/WindowRegistry.h"

namespace logintest {

namespace fs = std::filesystem;
using lobbytest::Until;

inline int g_argc = 1;
inline char g_arg0[] = "login_test";
inline char* g_argv[] = {g_arg0, nullptr};

// A bitmap of `frames` frames side by side, each of its own colour.
inline void WritePicture(const fs::path& file, int w, int h, int frames = 1) {
    QImage img(w * frames, h, QImage::Format_RGB32);
    QPainter p(&img);
    for (int i = 0; i < frames; ++i)
        p.fillRect(i * w, 0, w, h, QColor(60 * i + 40, 30, 200 - 50 * i));
    p.end();
    ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP")) << file;
}

inline void WriteFile(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

class LoginFixture : public ::testing::Test, public support::LobbyRig {
protected:
    void SetUp() override {
        SetUpLobby("login");
        install->CopyFromStage("GameName.dat");
        const fs::path src = dir / "Source";
        WritePicture(src / "LoginBG.src", 300, 220);
        for (const char* b : {"LoginBtn_00.src", "LoginBtn_01.src", "LoginBtn_02.src"})
            WritePicture(src / b, 40, 20, 3);
        WritePicture(src / "LogoBG.src", 200, 150);
        WritePicture(src / "TalkBG.src", 320, 240);
        WritePicture(src / "GMMessage.src", 300, 200);
        WritePicture(src / "GMMessageClose.src", 30, 16, 3);
        TIniFile dat(dir / "Client.dat");
        const auto put = [&](const char* section, std::vector<std::pair<const char*, int>> keys) {
            for (const auto& [k, v] : keys) dat.WriteInteger(section, k, v);
        };
        put("Login_Edit_ID", {{"Left", 40}, {"Top", 60}, {"Width", 120}, {"Height", 20}});
        put("Login_Edit_PW", {{"Left", 40}, {"Top", 90}, {"Width", 120}, {"Height", 20}});
        put("Login_CheckBox", {{"Left", 40}, {"Top", 120}});
        put("Login_Button_1", {{"Left", 20}, {"Top", 160}});
        put("Login_Button_2", {{"Left", 100}, {"Top", 160}});
        put("Login_Button_3", {{"Left", 180}, {"Top", 160}});
        put("TalkForm", {{"MemoLeft", 5},
                         {"MemoTop", 5},
                         {"MemoWidth", 300},
                         {"MemoHeight", 180},
                         {"EditLeft", 5},
                         {"EditTop", 200},
                         {"EditWidth", 300},
                         {"EditHeight", 22}});
        put("UserMessage", {{"RichEdit_Left", 10},
                            {"RichEdit_Top", 10},
                            {"RichEdit_Width", 280},
                            {"RichEdit_Height", 150},
                            {"Btn_1_Left", 135},
                            {"Btn_1_Top", 170}});
        dat.WriteString("Application", "LoginWeb", "https://example.com/join");
        hook.reset();  // the rig's plain hook gives way to the answering one
        hook = std::make_unique<win::ScopedMessageBoxHook>([this](const win::MessageBoxCall& c) {
            return answer ? answer(c) : win::DefaultButton(c.type);
        });
        opened.clear();
        ChatLinkOpener() = [this](const QUrl& url) {
            opened.push_back(url.toString().toStdString());
        };
    }

    void TearDown() override { TearDownLobby(); }

    // The lobby window and its other windows, the pump ticked by the test.
    TForm1* Make(int startMode) {
        Start().startMode = startMode;
        app->CreateForm(form);
        lobby_testing::UseServerPort(*form, server.Port());
        lobby_testing::PumpByHand(*form);
        form->CreateOtherForms();
        return form;
    }

    // Ticks until the connection is up and the login reply handled.
    bool LoggedIn() {
        return Until([&] {
            Tick();
            return lobby_testing::Has(*form, kFlagLoginHandled);
        });
    }

    // Automatic start, logged in.
    void AutoLogIn() {
        ASSERT_TRUE(server.Start());
        Make(kStartAuto);
        form->StartLobby();
        ASSERT_TRUE(LoggedIn());
    }

    // A message from the server, dispatched by the next tick.
    void Receive(std::span<const uint8_t> payload) {
        server.Send(payload);
        ASSERT_TRUE(Until([&] { return lobby_testing::Waiting(*form) > 0; }))
            << "message not delivered";
        Tick();
    }

    std::vector<peer::LobbyMessage> ServerGot(uint32_t id) const {
        std::vector<peer::LobbyMessage> r;
        for (auto& m : server.Messages())
            if (m.id == id) r.push_back(m);
        return r;
    }

    LobbyChat& Chat() { return form->chat(); }

    std::function<int(const win::MessageBoxCall&)> answer;
    std::vector<std::string> opened;
};

}  // namespace logintest
