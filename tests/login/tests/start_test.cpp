// The staged lobby program started by hand in a copy of the sample
// installation: the automatic start through the splash, and the manual start
// without its skin file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <thread>

#include "wire/Messages.h"
#include "peer/LobbyServer.h"
#include "support/Wait.h"
#include "win/Process.h"
#include "wire/Login.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using support::WaitEnded;

// Each test works on its own copy of the staged installation, so it can remove files without
// touching the stage. The server runs inside the test process; only the client is a child.
class ClientStart : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("login_cross_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, and a leftover folder would make the copies below fail, since
        // they do not overwrite.
        fs::remove_all(dir);
        fs::create_directories(dir / "Dunmoral");
        const fs::path stage = CASINO_STAGE_DIR;
        // This takes only the files at the top level; what is needed from the subfolders is copied
        // separately below.
        for (const auto& e : fs::directory_iterator(stage))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
        fs::copy(stage / "Source", dir / "Source", fs::copy_options::recursive);
        fs::copy_file(stage / "Dunmoral" / "Vantrel.dat", dir / "Dunmoral" / "Vantrel.dat");
        // The pictures of the splash and the login window.
        for (const auto& [name, w, h] : {std::tuple{"LogoBG.src", 200, 150},
                                         {"LoginBG.src", 300, 220},
                                         {"LoginBtn_00.src", 120, 20},
                                         {"LoginBtn_01.src", 120, 20},
                                         {"LoginBtn_02.src", 120, 20}}) {
            QImage img(w, h, QImage::Format_RGB32);
            img.fill(QColor(40, 80, 160));
            // The format is named because Qt cannot tell it from the ending ".src".
            ASSERT_TRUE(img.save(QString::fromStdString((dir / "Source" / name).string()), "BMP"));
        }
        // The server must be listening before Run, which passes its port to the client.
        ASSERT_TRUE(server.Start());
    }
    // The client is stopped first, because it uses both the server and the folder. It is null when
    // a test never got as far as starting it.
    void TearDown() override {
        if (client && client->Running()) {
            client->Terminate();
            WaitEnded(*client, 10s);
        }
        server.Stop();
        fs::remove_all(dir);
    }

    // The copy serves as program folder, working folder and runtime folder at once, so everything
    // the client finds through them is this test's own.
    void Run(std::vector<std::string> args) {
        std::string error;
        client = win::StartProcess(dir / "Client", args, dir,
                                   {{"CASINO_LOBBY_PORT", std::to_string(server.Port())},
                                    {"QT_QPA_PLATFORM", "offscreen"},
                                    {"XDG_RUNTIME_DIR", dir.string()}},
                                   std::nullopt, &error);
        ASSERT_TRUE(client) << error;
    }

    fs::path dir;
    peer::LobbyServer server;
    std::unique_ptr<win::ChildProcess> client;
};

TEST_F(ClientStart, AutomaticStartLogsInThroughTheSplash) {
    Run({});
    ASSERT_TRUE(server.WaitForId(kMsgLogin, 15s));
    LoginFields login;
    // This takes the login to be the newest message at this point.
    ASSERT_TRUE(ParseLogin(server.Messages().back().payload, login));
    EXPECT_EQ(login.userId, "demo");
    EXPECT_EQ(login.password, "demo123");
    // The whole start uses a single connection.
    EXPECT_EQ(server.Tcp().Connections(), 1);
    // After the reply the lobby runs on and logs out when stopped.
    server.Send(BuildTextMessage(kMsgServerText, "hello"));
    client->Terminate();
    ASSERT_TRUE(WaitEnded(*client, 10s));
    // Being stopped counts as an orderly end: a client simply killed by the signal would not
    // return 0 or send the logout checked next.
    EXPECT_EQ(client->ExitCode(), 0);
    EXPECT_TRUE(server.WaitForId(kMsgLogout, 2s));
    EXPECT_EQ(server.Corrupt(), 0);
}

TEST_F(ClientStart, ManualStartWithoutTheSkinFileEndsByItself) {
    // The file has to go before the start, as the client is to find it missing from the beginning.
    fs::remove(dir / "Client.dat");
    // The marker argument selects the manual start; the other test passes no arguments and gets
    // the automatic one.
    Run({LOBBY_MARKER});
    ASSERT_TRUE(WaitEnded(*client, 15s)) << "an empty window was left waiting";
    EXPECT_EQ(client->ExitCode(), 0);
    // The client gave up before it ever contacted the server.
    EXPECT_EQ(server.Tcp().Connections(), 0);
}

}  // namespace
