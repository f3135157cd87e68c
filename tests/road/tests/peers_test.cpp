// The road's peers: game ports filled in by game number, the demo scenario,
// and the player's return reported once per visit to a table, for any game
// that registers a server.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "RoadPeers.h"
#include "peer/Loopback.h"
#include "peer/RawLobby.h"
#include "support/Wait.h"
#include "vantrel/Wire.h"
#include "wire/Messages.h"

namespace {

using namespace std::chrono_literals;
namespace wire = vantrel::wire;

// Games of the test's own: a table starts from the credit it is given,
// message 5556 wins or loses the amount at +16, 5555 leaves.
constexpr int kTestGame = 97;
// A second number with the same kind of table, so that the credit can be followed from one game to
// another.
constexpr int kOtherGame = 98;
constexpr int32_t kLeave = 5555;
constexpr int32_t kPlay = 5556;

struct TestHandler : gameserver::GameHandler {
    // Atomic because the server's side changes it on a message while the test reads it through
    // RoadPeers::Credit().
    std::atomic<int32_t> credit{0};
    void OnMessage(gameserver::Session&, std::span<const uint8_t> msg) override {
        // The amount takes bytes 16 to 19, so a message shorter than 20 bytes is ignored and not
        // read past its end.
        if (wire::Word(msg, 0) == kPlay && msg.size() >= 20) credit += wire::Word(msg, 16);
    }
};
struct TestGame : gameserver::HostedGame {
    explicit TestGame(int32_t start) { handler.credit = start; }
    TestHandler handler;
    gameserver::GameHandler& Handler() override { return handler; }
    gameserver::RoomSetup Room() const override {
        gameserver::RoomSetup room;
        // RoadPeers copies this room into each login, so the money a player is seated with is the
        // table's credit at that moment.
        room.money = handler.credit;
        return room;
    }
    int32_t Credit() override { return handler.credit; }
    // Asked only after the handler has had the message, so the credit reported on leaving includes
    // everything played before it.
    bool Leaves(std::span<const uint8_t> msg) const override {
        return wire::Word(msg, 0) == kLeave;
    }
};
// The options of every table made, in order.
std::vector<gameserver::HostOptions>& Made() {
    // Shared by both test games and by all tests of the process. A test that counts tables has to
    // clear it first.
    static std::vector<gameserver::HostOptions> made;
    return made;
}
std::unique_ptr<gameserver::HostedGame> MakeTestGame(const gameserver::HostOptions& o) {
    Made().push_back(o);
    return std::make_unique<TestGame>(o.startCredit);
}
// Registering is what lets a start line with this number find a server; no other setup is needed
// for it.
CASINO_GAME_SERVER(kTestGame, "test", MakeTestGame);
CASINO_GAME_SERVER(kOtherGame, "other test", MakeTestGame);

// A game program's side of a table: logs in and reads what comes back.
class RawGame {
public:
    explicit RawGame(uint16_t port) : fd_(peer::ConnectLoopback(port)) {
        // A reply that never comes ends the read after five seconds, so the test fails instead of
        // hanging.
        timeval tv{5, 0};
        if (fd_ >= 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    ~RawGame() {
        // Closing the socket is also how the player goes. After a leave message the road must not
        // count it a second time.
        if (fd_ >= 0) ::close(fd_);
    }
    bool Send(const std::vector<uint8_t>& m) {
        return ::send(fd_, m.data(), m.size(), 0) == ssize_t(m.size());
    }
    // The money the login seats the own player with; nullopt when no seat came.
    std::optional<int32_t> LogIn() {
        if (!Send(wire::Make(wire::kLogin, wire::kLoginSize))) return std::nullopt;
        std::optional<int32_t> money;
        bool ready = false;
        // One read may bring several messages or only part of one. The loop goes on until the
        // ready message, and the reader keeps the rest between reads. A closed connection, an
        // error or the timeout ends it with nullopt.
        while (!ready) {
            uint8_t buf[1024];
            const ssize_t r = ::read(fd_, buf, sizeof buf);
            if (r <= 0) return std::nullopt;
            reader_.Feed({buf, size_t(r)}, [&](std::span<const uint8_t> m) {
                // Only the first player message counts as the own seat; later ones leave the money
                // as it is.
                if (wire::Word(m, 0) == wire::kPlayer && !money) money = wire::Word(m, 40);
                ready |= wire::Word(m, 0) == wire::kReady;
            });
        }
        return money;
    }

private:
    int fd_ = -1;
    wire::Reader reader_;
};

using support::Soon;

TEST(RoadPeers, FillsTheGamePortOfEveryStartLine) {
    // Two games have ports and 55 has none, so the cases show both the choice by number and the
    // refusal.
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
    // Guards against a file that could not be opened, which would otherwise look like an empty
    // scenario.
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
    // The two texts fail at different stages. The first lacks the credit and is refused by the
    // parser. The second passes the trial parse, where every game gets port 1, and fails when no
    // server is found for 55.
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
            // The login has to be handled before the client leaves or closes, since it is the
            // login that opens a visit to report.
            ASSERT_TRUE(Soon([&] { return server->LoggedIn(); }));
        }
        if (c.leave) {
            send(wire::Make(kLeave, wire::kHeaderSize));
            // Waiting here makes the close below a separate, later event, which is what could
            // produce a second report.
            ASSERT_TRUE(Soon([&] { return peers.Returns() == 1; }));
        }
        ::close(fd);
        // The connection count matters for the client that never logs in: LoggedIn() is false from
        // the beginning, so without it the wait could end before the server has even taken the
        // connection.
        ASSERT_TRUE(Soon([&] { return server->Connections() == 1 && !server->LoggedIn(); }));
        ASSERT_TRUE(Soon([&] { return peers.Returns() == c.returns; }));
        std::this_thread::sleep_for(50ms);  // and no second report follows
        EXPECT_EQ(peers.Returns(), c.returns);
    }
}

// The road's own table settings reach every table it makes: the one made
// at the start and the fresh one that seats the player at a later visit.
TEST(RoadPeers, EveryTableTakesTheRoadsBettingTimeAndRoom) {
    // Tables made by earlier tests would otherwise be counted.
    Made().clear();
    road::RoadPeers peers(
        road::RoadOptions{.seed = 5, .roomLevel = 2, .roomMode = 7, .betSeconds = 9});
    std::string error;
    ASSERT_TRUE(peers.Start(
        "login nickname=p credit=500\non 15011\nstart 97 127.0.0.1 @GAME_PORT@ 1\n", &error))
        << error;
    for (int visit = 0; visit < 2; ++visit) {
        RawGame game(peers.Server(kTestGame)->Port());
        ASSERT_TRUE(game.LogIn());
        ASSERT_TRUE(game.Send(wire::Make(kLeave, wire::kHeaderSize)));
        // The report must be in before the next visit starts, or the two visits could overlap.
        ASSERT_TRUE(Soon([&] { return peers.Returns() == visit + 1; }));
    }
    // The wallet is still the 500 the first table was made with, so the first visit keeps that
    // table. The second visit always gets a new one.
    ASSERT_EQ(Made().size(), 2u) << "one table at the start, a fresh one at the second visit";
    for (const auto& o : Made()) {
        EXPECT_EQ(o.game, kTestGame);
        EXPECT_EQ(o.betSeconds, 9);
        EXPECT_EQ(o.roomLevel, 2);
        EXPECT_EQ(o.roomMode, 7);
    }
    // The seed is the road's 5 plus the one visit already made.
    EXPECT_EQ(Made()[1].seed, 6u) << "the second visit moves the seed on";
}

// One wallet for the whole road: each visit's table and start message take
// the credit the last table reported, whichever game it was.
TEST(RoadPeers, TheCreditGoesFromTableToTable) {
    road::RoadPeers peers;
    std::string error;
    ASSERT_TRUE(
        peers.Start("login nickname=p credit=500\n"
                    "on 15011 game=97\nstart 97 127.0.0.1 @GAME_PORT@ 1\n"
                    "on 15011 game=98\nstart 98 127.0.0.1 @GAME_PORT@ 1\n",
                    &error))
        << error;
    peer::RawLobby lobby(peers.Lobby().Port());
    ASSERT_TRUE(lobby.Connected());
    sUserRecord user;
    user.loginType = 1;
    user.id = "p";
    ASSERT_TRUE(lobby.Send(BuildLogin(user, {})));
    // Takes the login reply off the line, so that the next message received is the start.
    ASSERT_EQ(lobby.Receive(1).size(), 1u);

    // Each row seats the player with what the row before left: 500 - 120 = 380, 380 + 50 = 430,
    // 430 - 30 = 400. The last row plays for nothing and must keep the 400.
    const struct {
        int game;
        int32_t won;  // by the round played at the table
        int32_t seated, left;
    } visits[] = {
        {kTestGame, -120, 500, 380},
        {kOtherGame, 50, 380, 430},
        {kTestGame, -30, 430, 400},  // a second visit: a fresh table, the same wallet
        {kOtherGame, 0, 400, 400},
    };
    int returns = 0;
    for (const auto& v : visits) {
        SCOPED_TRACE(v.game);
        sTableRequest r;
        r.game = v.game;
        ASSERT_TRUE(lobby.Send(BuildJoinGame(r)));
        const auto got = lobby.Receive(1);
        ASSERT_EQ(got.size(), 1u);
        const auto start = ReadGameStart(got[0]);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->game, v.game);
        EXPECT_EQ(start->port, peers.Server(v.game)->Port());
        // The start lines say 1, so any other amount shows that the wallet was put in when the
        // message was sent.
        EXPECT_EQ(start->credit, v.seated) << "the start carries the lobby's credit";

        RawGame game(peers.Server(v.game)->Port());
        EXPECT_EQ(game.LogIn(), v.seated) << "the table seats the player with it";
        EXPECT_EQ(peers.Credit(v.game), v.seated);
        // Twenty bytes is the shortest play message the test table accepts, with the amount in the
        // last four.
        auto play = wire::Make(kPlay, 20);
        wire::PutI32(play.data() + 16, v.won);
        ASSERT_TRUE(game.Send(play));
        // Sent on the same connection after the play, so the table has already booked the amount
        // when it handles the leave.
        ASSERT_TRUE(game.Send(wire::Make(kLeave, wire::kHeaderSize)));
        ASSERT_TRUE(Soon([&] { return peers.Returns() == returns + 1; }));
        ++returns;
        // One leave sends exactly two messages, the player's state and then the money. Reading
        // both here keeps them out of the next visit's start.
        const auto back = lobby.Receive(2);
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(MessageId(back[0]), kMsgPlayerStateChange);
        EXPECT_EQ(MessageId(back[1]), kMsgMoney);
        EXPECT_EQ(ReadIntMessage(back[1]), v.left);
        // The road stores the credit before it counts the return, so after the wait above this
        // value is already the new one.
        EXPECT_EQ(peers.LobbyCredit(), v.left);
    }
    EXPECT_EQ(peers.Lobby().Corrupt(), 0);
}

}  // namespace
