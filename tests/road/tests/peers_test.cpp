// The road's peers: game ports filled in by game number, the demo scenario,
// and the player's return reported once per visit to a table, for any game
// that registers a server.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "RoadPeers.h"
#include "peer/Loopback.h"
#include "vantrel/Wire.h"

namespace {

using namespace std::chrono_literals;
namespace wire = vantrel::wire;

// A game of the test's own: it leaves with message 5555 and ends at 777 credits.
constexpr int kTestGame = 97;
constexpr int32_t kLeave = 5555;

struct TestHandler : gameserver::GameHandler {
    void OnMessage(gameserver::Session&, std::span<const uint8_t>) override {}
};
struct TestGame : gameserver::HostedGame {
    TestHandler handler;
    gameserver::GameHandler& Handler() override { return handler; }
    gameserver::RoomSetup Room() const override { return {}; }
    int32_t Credit() override { return 777; }
    bool Leaves(std::span<const uint8_t> msg) const override {
        return wire::Word(msg, 0) == kLeave;
    }
};
CASINO_GAME_SERVER(kTestGame, "test",
                   [](const gameserver::HostOptions&) -> std::unique_ptr<gameserver::HostedGame> {
                       return std::make_unique<TestGame>();
                   });

template <class F>
bool Soon(F cond) {
    for (int i = 0; i < 200 && !cond(); ++i) std::this_thread::sleep_for(5ms);
    return cond();
}

TEST(RoadPeers, FillsTheGamePortOfEveryStartLine) {
    const auto port = [](int game) -> std::optional<uint16_t> {
        if (game == 19) return 4711;
        if (game == 23) return 4712;
        return std::nullopt;
    };
    const struct {
        const char* text;
        const char* want;  // nullptr: refused
    } cases[] = {
        {"start 19 127.0.0.1 @GAME_PORT@ 100", "start 19 127.0.0.1 4711 100"},
        {"on 15011\n  start 23 127.0.0.1 @GAME_PORT@ 5\nstart 19 h @GAME_PORT@ 1\n",
         "on 15011\n  start 23 127.0.0.1 4712 5\nstart 19 h 4711 1\n"},
        {"# start 55 127.0.0.1 @GAME_PORT@ 1", "# start 55 127.0.0.1 @GAME_PORT@ 1"},  // a comment
        {"chat @GAME_PORT@", "chat @GAME_PORT@"},                    // not a start line
        {"start 19 127.0.0.1 4000 1", "start 19 127.0.0.1 4000 1"},  // a fixed port
        {"starter 55 @GAME_PORT@", "starter 55 @GAME_PORT@"},
        {"start 55 127.0.0.1 @GAME_PORT@ 1", nullptr},  // no server for 55
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto got = road::FillGamePorts(c.text, port, &error);
        if (!c.want) {
            EXPECT_FALSE(got) << c.text;
            EXPECT_NE(error.find("game 55"), std::string::npos) << error;
        } else {
            ASSERT_TRUE(got) << c.text << ": " << error;
            EXPECT_EQ(*got, c.want);
        }
    }
}

TEST(RoadPeers, HostsTheSlotServerOfTheDemoScenarioByItsGameNumber) {
    std::ifstream in(SCENARIO_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    road::RoadPeers peers;
    std::string error;
    ASSERT_TRUE(peers.Start(text.str(), &error)) << error;
    EXPECT_GT(peers.Lobby().Port(), 0);
    const auto games = peers.Games();
    EXPECT_NE(std::find(games.begin(), games.end(), 19), games.end());
    ASSERT_NE(peers.Server(19), nullptr);
    EXPECT_GT(peers.Server(19)->Port(), 0);
    EXPECT_EQ(peers.Server(99), nullptr) << "no start line names game 99";
    EXPECT_EQ(peers.Credit(19), 100000) << "the table starts with the login's credit";
}

TEST(RoadPeers, RefusesABrokenScenarioAndAGameWithoutServer) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"on 15011\nstart 19 127.0.0.1 @GAME_PORT@\n", "line 2"},
        {"on 15011\nchat hi\nstart 55 127.0.0.1 @GAME_PORT@ 1\n",
         "line 3: no game server for game 55"},
    };
    for (const auto& c : cases) {
        road::RoadPeers peers;
        std::string error;
        EXPECT_FALSE(peers.Start(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(RoadPeers, AVisitToATableIsReportedOnceWithItsCredit) {
    const struct {
        const char* how;
        bool login, leave;
        int returns;
    } cases[] = {
        {"leave message, then the client goes", true, true, 1},
        {"the client goes without a leave message", true, false, 1},
        {"a client that never logged in", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        road::RoadPeers peers;
        std::string error;
        ASSERT_TRUE(peers.Start(
            "login nickname=p credit=500\non 15011\nstart 97 127.0.0.1 @GAME_PORT@ 500\n", &error))
            << error;
        gameserver::GameServerPeer* server = peers.Server(kTestGame);
        ASSERT_NE(server, nullptr);
        const int fd = peer::ConnectLoopback(server->Port());
        ASSERT_GE(fd, 0);
        auto send = [&](const std::vector<uint8_t>& m) {
            ASSERT_EQ(::send(fd, m.data(), m.size(), 0), ssize_t(m.size()));
        };
        if (c.login) {
            send(wire::Make(wire::kLogin, wire::kLoginSize));
            ASSERT_TRUE(Soon([&] { return server->LoggedIn(); }));
        }
        if (c.leave) {
            send(wire::Make(kLeave, wire::kHeaderSize));
            ASSERT_TRUE(Soon([&] { return peers.Returns() == 1; }));
        }
        ::close(fd);
        ASSERT_TRUE(Soon([&] { return server->Connections() == 1 && !server->LoggedIn(); }));
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(peers.Returns(), c.returns);
    }
}

}  // namespace
