// The staged Client through scenarios of the lobby server: what it sends,
// which boxes it shows (offscreen they are answered and written to the debug
// output) and how it ends.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "wire/Messages.h"
#include "peer/LobbyServer.h"
#include "peer/Scenario.h"
#include "support/Files.h"
#include "support/Wait.h"
#include "text/Big5.h"
#include "win/Process.h"
#include "wire/NetFrame.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using support::ReadAll;
using support::WaitEnded;

// Key of a section of the staged "Vantrel.dat", as UTF-8.
std::string Installed(const std::string& section, const std::string& key) {
    // The file is scanned line by line and the first match in the section wins. A missing section
    // or key gives an empty string, the same as an empty value.
    std::istringstream in(ReadAll(fs::path(CASINO_STAGE_DIR) / "Dunmoral" / "Vantrel.dat"));
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            // Every header line decides anew, so keys of a later section are not taken for this
            // one's.
            inside = line == "[" + section + "]";
        } else if (inside && line.rfind(key + "=", 0) == 0) {
            // The equals sign is part of the match, so key "1" does not hit a line starting "10=".
            // The value is Big5 in the file and is converted for comparing with the UTF-8 output.
            return text::Big5ToUtf8(line.substr(key.size() + 1));
        }
    }
    return {};
}
std::string Message(int n) {
    return Installed("ClientMessage", std::to_string(n));
}
// The file holds the number of the first status text, and the code is added to it: with a Start of
// 100, code 2 would be message 102. A missing Start makes stoi throw.
std::string StatusMessage(int code) {
    return Message(std::stoi(Installed("APMessage", "Start")) + code);
}

// The staged Client against port, its debug output in log.
std::unique_ptr<win::ChildProcess> StartClient(uint16_t port, const fs::path& work,
                                               const fs::path& log, std::string& error) {
    // The shell is there only to send the debug output to the log. Program and log path arrive as
    // $0 and $1, so blanks in them need no quoting, and exec puts the client in the shell's place,
    // so the exit code is the client's own.
    return win::StartProcess(
        "/bin/sh", {"-c", "exec \"$0\" 2> \"$1\"", CLIENT_PROGRAM, log.string()}, CASINO_STAGE_DIR,
        {{"CASINO_LOBBY_PORT", std::to_string(port)},
         {"QT_QPA_PLATFORM", "offscreen"},
         {"CASINO_DEBUG", "1"},
         {"XDG_RUNTIME_DIR", work.string()}},
        std::nullopt, &error);
}

// Boxes with the captions of server messages: text 0 and "錯誤訊息".
size_t ServerBoxes(const std::string& out) {
    size_t n = 0;
    for (const std::string& caption : {Message(0), std::string("錯誤訊息")}) {
        const std::string mark = "MessageBox [" + caption + "]";
        // Moving on by one after each hit keeps find from returning the same place forever.
        for (size_t at = 0; (at = out.find(mark, at)) != std::string::npos; ++at) ++n;
    }
    return n;
}

// One way for a visit to end, with the box it must show and whether the client still sends a
// logout.
struct VisitCase {
    const char* name;
    std::string ending;   // the scenario's last line
    std::string caption;  // of the one box, UTF-8
    std::string boxText;  // UTF-8
    bool logout;
};

// Failure messages then show the case's name instead of a dump of the struct's bytes.
void PrintTo(const VisitCase& c, std::ostream* os) {
    *os << c.name;
}

class ClientVisit : public ::testing::TestWithParam<VisitCase> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder,
        // which holds both the client's log and its runtime files.
        work = fs::temp_directory_path() / ("lobby_messages_cross_" + std::to_string(::getpid()));
        fs::create_directories(work);
    }
    void TearDown() override { fs::remove_all(work); }
    fs::path work;
};

TEST_P(ClientVisit, PlaysTheVisitAndEndsAsTheServerSays) {
    const VisitCase c = GetParam();
    std::string error;
    // All cases share the same visit up to the last line, which is the only part that differs.
    // What follows "on login" is played once the client has logged in.
    auto scenario = peer::ParseScenario(
        "login nickname=Demo credit=1500 divisor=100 kind=0\n"
        "on login\n"
        "online 10\n"
        "players 12 Ann:0:1:1 Bob:2:0:0\n"
        "state Ann:3:1:1\n"
        "credit 2550\n"
        "status 13\n"
        "status 8\n" +
            c.ending + "\n",
        &error);
    ASSERT_TRUE(scenario) << error;
    peer::LobbyServer server;
    // The scenario goes in before the server starts, so the first client to connect already meets
    // it. It is moved, and must not be used afterwards.
    peer::InstallScenario(server, std::move(*scenario));
    ASSERT_TRUE(server.Start());

    const fs::path log = work / "client.txt";
    auto client = StartClient(server.Port(), work, log, error);
    ASSERT_TRUE(client) << error;
    // Nothing here stops the client; it has to end by itself because of the scenario's last line.
    ASSERT_TRUE(WaitEnded(*client, 20s)) << ReadAll(log);
    EXPECT_EQ(client->ExitCode(), 0);

    const auto ids = server.Ids();
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0], kMsgKeepAlive);
    EXPECT_EQ(ids[1], kMsgLogin);
    EXPECT_EQ(server.Corrupt(), 0);
    // An expected logout gets three seconds and returns as soon as it arrives. An unwanted one can
    // only be ruled out by waiting, so that wait is short.
    const bool logout = server.WaitForId(kMsgLogout, c.logout ? 3s : 300ms);
    EXPECT_EQ(logout, c.logout);

    // One box of the server's, the ending's; 13 and 8 show nothing.
    const std::string out = ReadAll(log);
    const std::string box = "MessageBox [" + c.caption + "] " + c.boxText;
    EXPECT_NE(out.find(box), std::string::npos) << out;
    // The count covers both captions, so a second box of either kind fails the test even when the
    // right one was shown.
    EXPECT_EQ(ServerBoxes(out), 1u) << out;
}

// Status 2 and the fatal text end with a logout, status 0 and 7 without one. The expected texts
// are read from the staged file when the cases are generated, before any test runs.
INSTANTIATE_TEST_SUITE_P(
    Endings, ClientVisit,
    ::testing::Values(VisitCase{"status2", "status 2", Message(0), StatusMessage(2), true},
                      VisitCase{"status0", "status 0", Message(0), StatusMessage(0), false},
                      VisitCase{"status7", "status 7", Message(0), StatusMessage(7), false},
                      VisitCase{"fatal", "fatal 帳號已鎖定", "錯誤訊息", "帳號已鎖定", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike status 0 and 7, a quit still makes the client log out, but it shows no server box.
TEST(ClientVisitQuit, QuitByTheServerEndsWithoutABox) {
    std::string error;
    auto scenario = peer::ParseScenario("on login\nonline 3\nquit\n", &error);
    ASSERT_TRUE(scenario) << error;
    peer::LobbyServer server;
    peer::InstallScenario(server, std::move(*scenario));
    ASSERT_TRUE(server.Start());
    const fs::path work =
        fs::temp_directory_path() / ("lobby_messages_quit_" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path log = work / "client.txt";
    auto client = StartClient(server.Port(), work, log, error);
    ASSERT_TRUE(client) << error;
    ASSERT_TRUE(WaitEnded(*client, 20s)) << ReadAll(log);
    EXPECT_EQ(client->ExitCode(), 0);
    EXPECT_TRUE(server.WaitForId(kMsgLogout, 3s));
    EXPECT_EQ(ServerBoxes(ReadAll(log)), 0u) << ReadAll(log);
    fs::remove_all(work);
}

// The server program with a scenario file, and a raw lobby on its port.
TEST(LobbyServerScenario, ProgramPlaysTheFileAfterTheLogin) {
    const fs::path work =
        fs::temp_directory_path() / ("lobby_messages_program_" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path file = work / "visit.txt";
    // The temporary stream closes the file here, so the text is complete before the server program
    // reads it.
    std::ofstream(file) << "login nickname=Ann kind=2\non login\nonline 10\nservertext 桌子已滿\n";
    const fs::path log = work / "server.txt";
    // Port 0 leaves the choice of a free port to the system, so the real number has to be read
    // from the program's output.
    auto server = win::StartProcess("/bin/sh",
                                    {"-c", "exec \"$0\" --port 0 --scenario \"$1\" > \"$2\"",
                                     LOBBY_SERVER_PROGRAM, file.string(), log.string()},
                                    work);
    ASSERT_TRUE(server);
    int port = 0;
    // At most 250 tries of 20 ms, so about five seconds. Until the line has been written the scan
    // fails and the port stays 0, which keeps the loop going.
    for (int i = 0; i < 250 && port == 0; ++i) {
        std::this_thread::sleep_for(20ms);
        if (std::sscanf(ReadAll(log).c_str(), "lobby-server listening on 127.0.0.1 port %d",
                        &port) != 1)
            port = 0;
    }
    ASSERT_GT(port, 0);

    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const auto login = BuildLogin(sUserRecord{}, {});
    // The buffer needs room for the frame's header as well as the login; Frame returns the full
    // size when it all fitted.
    std::vector<uint8_t> packet(login.size() + wire::kHeaderSize);
    ASSERT_EQ(wire::Frame(login, packet), packet.size());
    ASSERT_EQ(::write(fd, packet.data(), packet.size()), ssize_t(packet.size()));

    // TCP keeps no packet borders: one read may bring several packets or part of one, and the
    // reassembler hands over only whole ones.
    wire::Reassembler r;
    std::vector<std::vector<uint8_t>> got;
    // With this limit a silent server makes the read fail after five seconds instead of hanging
    // the test.
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // Three packets are expected: the login reply, then one for each of the two lines after "on
    // login".
    while (got.size() < 3) {
        uint8_t buf[2048];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        ASSERT_GT(n, 0);
        r.Feed({buf, size_t(n)},
               [&](std::span<const uint8_t> p) { got.emplace_back(p.begin(), p.end()); });
    }
    ::close(fd);
    const auto reply = ReadLoginReply(got[0]);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->user.nickname, "Ann");
    // This is the "kind=2" of the scenario file.
    EXPECT_EQ(reply->lobbyKind, LobbyKind::Vip);
    EXPECT_EQ(ReadIntMessage(got[1]), 10);
    EXPECT_EQ(MessageId(got[2]), kMsgServerText);
    // The scenario file is UTF-8 but the text travels as Big5, so the expected text is converted.
    EXPECT_EQ(ReadTextMessage(got[2]), text::B5("桌子已滿"));

    // The server program does not end with its scenario or its client, so it is stopped here.
    server->Terminate();
    EXPECT_TRUE(WaitEnded(*server, 5s));
    fs::remove_all(work);
}

}  // namespace
