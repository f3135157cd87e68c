// The staged lobby program Client and the lobby-server program, each run as
// a process of its own.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <thread>

#include "wire/Messages.h"
#include "peer/LobbyServer.h"
#include "support/Install.h"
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

// A copy of the staged lobby whose skin has every integer at the integer
// limit, except, when keepGames, the keys that name games (a board's rows
// name games too: more rows than it has would name games without pictures).
struct LimitSkinInstall : support::StagedInstall {
    static bool IsInteger(std::string_view v) {
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        if (!v.empty() && v.front() == '-') v.remove_prefix(1);
        return !v.empty() &&
               std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    static bool NamesGames(const std::string& section, std::string_view line) {
        const auto starts = [&](std::string_view p) {
            return line.size() >= p.size() &&
                   std::equal(p.begin(), p.end(), line.begin(), [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) ==
                              std::tolower(static_cast<unsigned char>(b));
                   });
        };
        return starts("GameNo") || starts("Param") ||
               (section.rfind("[Panel_", 0) == 0 && starts("Max"));
    }
    explicit LimitSkinInstall(bool keepGames) : StagedInstall("lobby_cross_intmax") {
        for (const char* f :
             {"Client", "libMorvantaAC.so", "libQuorveCoder.so", "libAC.so", "GameName.dat"})
            CopyFromStage(f);
        std::ifstream in(*this / "Client.dat", std::ios::binary);
        std::string skin, line, section;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line[0] == '[') section = line;
            const size_t eq = line.find('=');
            if (eq != std::string::npos && line[0] != '[' && line[0] != ';' &&
                IsInteger(line.substr(eq + 1)) && !(keepGames && NamesGames(section, line))) {
                line = line.substr(0, eq + 1) + "2147483647";
                ++replaced;
            }
            skin += line + "\r\n";
        }
        in.close();
        std::ofstream(*this / "Client.dat", std::ios::binary | std::ios::trunc) << skin;
        fs::create_directories(*this / "runtime");
        fs::permissions(*this / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }
    std::unique_ptr<win::ChildProcess> Run(const peer::LobbyServer& server) const {
        std::string error;
        auto client = win::StartProcess(*this / "Client", {}, Path(),
                                        {{"CASINO_LOBBY_PORT", std::to_string(server.Port())},
                                         {"QT_QPA_PLATFORM", "offscreen"},
                                         {"XDG_RUNTIME_DIR", (*this / "runtime").string()}},
                                        std::nullopt, &error);
        EXPECT_TRUE(client) << error;
        return client;
    }
    int replaced = 0;
};

// Places, sizes and counts at the integer limit: the lobby logs in, lays its
// screen out and ends cleanly (the sanitizer build ends it at once on any
// report, with another exit code).
TEST(ClientProcess, ASkinOfIntegerLimitsLogsInAndEndsCleanly) {
    LimitSkinInstall install(true);
    ASSERT_GT(install.replaced, 100);
    peer::LobbyServer server;
    ASSERT_TRUE(server.Start());
    auto client = install.Run(server);
    ASSERT_TRUE(client);
    ASSERT_TRUE(server.WaitForId(kMsgLogin, 20s)) << "the skin loaded and the login went out";
    // The screen is laid out on the login reply; a text and a money message on top.
    server.Send(BuildTextMessage(kMsgServerText, "limit"));
    server.Send(BuildIntMessage(kMsgMoney, 2147483647));
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(client->Running());
    client->Terminate();
    ASSERT_TRUE(WaitEnded(*client, 20s));
    EXPECT_EQ(client->ExitCode(), 0);
    EXPECT_TRUE(server.WaitForId(kMsgLogout, 2s));
}

// Game numbers at the limit too: their pictures do not exist, so the lobby
// says so and ends, as cleanly.
TEST(ClientProcess, ASkinOfIntegerLimitsEverywhereEndsAfterItsBox) {
    LimitSkinInstall install(false);
    peer::LobbyServer server;
    ASSERT_TRUE(server.Start());
    auto client = install.Run(server);
    ASSERT_TRUE(client);
    ASSERT_TRUE(WaitEnded(*client, 20s));
    EXPECT_EQ(client->ExitCode(), 0);
    EXPECT_EQ(server.Tcp().Connections(), 0);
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
