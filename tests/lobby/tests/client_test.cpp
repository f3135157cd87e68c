// The staged lobby program Client and the lobby-server program, each run as
// a process of its own.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <fstream>
#include <thread>

#include "peer/LobbyServer.h"
#include "support/Wait.h"
#include "win/Process.h"
#include "win/WindowRegistry.h"
#include "wire/Login.h"
#include "wire/NetFrame.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using support::WaitEnded;

// Line 1 of the sample ".fil": the title of a window the lobby closes at start.
std::string FilLineOne() {
    std::ifstream in(fs::path(CASINO_STAGE_DIR) / "Client.fil", std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The sample installation's "NoUpdata.txt" lies in the stage, which is the
// program's folder and its working folder here.
TEST(ClientProcess, LogsInFromTheSampleInstallationAndLogsOutWhenStopped) {
    int argc = 1;
    char arg0[] = "lobby_cross_client_test";
    char* argv[] = {arg0, nullptr};
    QCoreApplication qt(argc, argv);
    // A window list of our own, shared with the lobby through XDG_RUNTIME_DIR.
    const fs::path runtime =
        fs::temp_directory_path() / ("lobby_cross_" + std::to_string(::getpid()));
    fs::create_directories(runtime);
    win::SetRegistryFolder(runtime / "casino-windows");
    int closed = 0;
    auto updater = std::make_unique<win::WindowRegistration>(FilLineOne(), [&] { ++closed; });
    ASSERT_TRUE(updater->Registered());

    peer::LobbyServer server;
    ASSERT_TRUE(server.Start());
    std::string error;
    auto client = win::StartProcess(CLIENT_PROGRAM, {}, CASINO_STAGE_DIR,
                                    {{"CASINO_LOBBY_PORT", std::to_string(server.Port())},
                                     {"QT_QPA_PLATFORM", "offscreen"},
                                     {"XDG_RUNTIME_DIR", runtime.string()}},
                                    std::nullopt, &error);
    ASSERT_TRUE(client) << error;
    const auto end = std::chrono::steady_clock::now() + 15s;
    while (server.Messages().size() < 2 && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(closed, 1);
    ASSERT_GE(server.Messages().size(), 2u);
    const auto ids = server.Ids();
    EXPECT_EQ(ids[0], kMsgKeepAlive);
    EXPECT_EQ(ids[1], kMsgLogin);
    LoginFields login;
    ASSERT_TRUE(ParseLogin(server.Messages()[1].payload, login));
    EXPECT_EQ(login.userId, "demo");
    EXPECT_EQ(login.password, "demo123");
    EXPECT_EQ(login.loginType, 1);
    EXPECT_EQ(server.Corrupt(), 0);

    client->Terminate();
    ASSERT_TRUE(WaitEnded(*client, 10s));
    EXPECT_EQ(client->ExitCode(), 0);
    ASSERT_TRUE(server.WaitForId(kMsgLogout, 2s));
    EXPECT_EQ(server.Ids().back(), kMsgLogout);
    updater.reset();
    win::SetRegistryFolder({});
    fs::remove_all(runtime);
}

// The start file holds the account's password, the settings the cabinet's.
TEST(ClientProcess, TheSampleSecretsAreReadableByTheirAccountOnly) {
    for (const char* name : {"NoUpdata.txt", "Client.cfg"}) {
        const auto perms = fs::status(fs::path(CASINO_STAGE_DIR) / name).permissions();
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << name;
        EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none) << name;
    }
}

TEST(ClientProcess, ForeignCommandLineEndsSilently) {
    peer::LobbyServer server;
    ASSERT_TRUE(server.Start());
    auto client = win::StartProcess(
        CLIENT_PROGRAM, {"not-the-launcher"}, CASINO_STAGE_DIR,
        {{"CASINO_LOBBY_PORT", std::to_string(server.Port())}, {"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_TRUE(client);
    ASSERT_TRUE(WaitEnded(*client, 10s));
    EXPECT_EQ(client->ExitCode(), 0);
    EXPECT_EQ(server.Tcp().Connections(), 0);
}

// The server program prints its port, then answers a login with a reply.
TEST(LobbyServerProgram, AnswersALoginOnThePortItPrints) {
    const fs::path log =
        fs::temp_directory_path() / ("lobby_server_" + std::to_string(::getpid()) + ".txt");
    auto server = win::StartProcess(
        "/bin/sh",
        {"-c", "exec " + std::string(LOBBY_SERVER_PROGRAM) + " --port 0 > " + log.string()},
        fs::temp_directory_path());
    ASSERT_TRUE(server);
    int port = 0;
    for (int i = 0; i < 200 && port == 0; ++i) {
        std::this_thread::sleep_for(20ms);
        if (FILE* f = std::fopen(log.c_str(), "r")) {
            if (std::fscanf(f, "lobby-server listening on 127.0.0.1 port %d", &port) != 1) port = 0;
            std::fclose(f);
        }
    }
    ASSERT_GT(port, 0);

    // A raw client: frame a login, read back one packet.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    sUserRecord user;
    user.loginType = 1;
    user.id = "demo";
    user.password = "pw";
    const auto login = BuildLogin(user, {});
    std::vector<uint8_t> packet(login.size() + wire::kHeaderSize);
    ASSERT_EQ(wire::Frame(login, packet), packet.size());
    ASSERT_EQ(::write(fd, packet.data(), packet.size()), ssize_t(packet.size()));

    wire::Reassembler r;
    std::vector<uint8_t> reply;
    uint8_t buf[2048];
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    while (reply.empty()) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        ASSERT_GT(n, 0);
        r.Feed({buf, size_t(n)},
               [&](std::span<const uint8_t> p) { reply.assign(p.begin(), p.end()); });
    }
    ::close(fd);
    ASSERT_GE(reply.size(), kLoginReplySize);
    EXPECT_EQ(GetU32(reply.data()), kMsgLoginReply);
    EXPECT_EQ(GetU32(reply.data() + 4), reply.size());
    EXPECT_EQ(GetText(reply.data() + 8, 24), "demo");
    EXPECT_EQ(GetText(reply.data() + 68, 24), "demo");  // nickname defaults to the id
    server->Terminate();
    EXPECT_TRUE(WaitEnded(*server, 5s));
    fs::remove(log);
}

}  // namespace
