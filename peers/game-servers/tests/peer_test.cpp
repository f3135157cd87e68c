// The game server peer against a plain socket client: the handler's tick
// follows the test's clock, and a client that goes reaches the handler once.
#include <gtest/gtest.h>

#include <thread>

#include "gameserver/GameServerPeer.h"
#include "peer/Loopback.h"
#include "win/Clock.h"

namespace {

using namespace std::chrono_literals;
namespace wire = vantrel::wire;

// Counts what the peer hands over; every call comes under the peer's lock,
// the counts are read by the test thread.
struct CountingHandler : gameserver::GameHandler {
    std::atomic<int> logins{0}, messages{0}, ticks{0}, gone{0};
    std::atomic<uint32_t> lastNow{0};
    void OnLogin(gameserver::Session&, const gameserver::LoginInfo&) override { ++logins; }
    void OnMessage(gameserver::Session& s, std::span<const uint8_t> msg) override {
        ++messages;
        // The answer's id is the request's plus one, so a 5000 comes back as 5001.
        s.Send(wire::Make(wire::Word(msg, 0) + 1, wire::kHeaderSize));
    }
    void OnTick(gameserver::Session& s, uint32_t now) override {
        ++ticks;
        lastNow = now;
        s.Send(wire::Make(7000, wire::kHeaderSize));  // a bot's move
    }
    void OnClientGone(gameserver::Session&) override { ++gone; }
};

struct Client {
    int fd = -1;
    wire::Reader reader;
    explicit Client(uint16_t port) : fd(peer::ConnectLoopback(port)) {}
    ~Client() { Close(); }
    // Clearing fd makes a second Close do nothing, so a test may close early and leave the
    // destructor to run.
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    void Send(const std::vector<uint8_t>& m) const {
        // ASSERT_EQ returns only from Send, so callers that must stop wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(::send(fd, m.data(), m.size(), 0), ssize_t(m.size()));
    }
    // Ids of the messages that arrive within the time.
    std::vector<int32_t> Ids(std::chrono::milliseconds within) {
        std::vector<int32_t> ids;
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            // The 20 ms receive timeout brings the loop back to its deadline check on a quiet
            // socket. A timeout gives n < 0 and reads on; only n == 0, the server's close, ends
            // the wait early.
            timeval tv{0, 20000};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            uint8_t buf[512];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n == 0) break;
            if (n > 0)
                reader.Feed(std::span(buf, size_t(n)),
                            [&](std::span<const uint8_t> m) { ids.push_back(wire::Word(m, 0)); });
        }
        return ids;
    }
    void Login() const {
        auto m = wire::Make(wire::kLogin, wire::kLoginSize);
        wire::PutField(m, 16, wire::kNameWidth, "player");
        // The 19 written at byte 56 is what Login()->game gives back in the reply test.
        wire::PutI32(m.data() + 56, 19);
        Send(m);
    }
};

// Polls cond for up to a second.
template <class F>
bool Soon(F cond) {
    for (int i = 0; i < 200 && !cond(); ++i) std::this_thread::sleep_for(5ms);
    // Asking once more counts a change that came during the last sleep.
    return cond();
}

class PeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock goes in before Start and comes out after Stop, so the peer's thread does not
        // run on the real clock at either end.
        win::SetClock(&clock_);
        ASSERT_TRUE(peer_.Start());
    }
    void TearDown() override {
        peer_.Stop();
        win::ResetClock();
    }
    void LogIn(Client& c) {
        c.Login();
        // Waits for both the handler's count and the peer's own state. logins only grows, so a
        // test that logs in again must zero it first or this half passes on the old login.
        ASSERT_TRUE(Soon([&] { return handler_.logins.load() > 0 && peer_.LoggedIn(); }));
    }

    // 0xFFFFFF00 is 256 below the wrap, so an Advance(1000) lands on 744. clock_ and handler_ are
    // declared before peer_, which refers to the handler, so they outlive it.
    win::ManualClock clock_{0xFFFFFF00u};  // the tick count wraps during the test
    CountingHandler handler_;
    gameserver::GameServerPeer peer_{handler_, gameserver::RoomSetup{}};
};

TEST_F(PeerTest, TicksFollowTheTestsClockOnlyWhileAPlayerIsLoggedIn) {
    peer_.SetTickInterval(100);
    clock_.Advance(1000);
    peer_.RunDueTick();
    EXPECT_EQ(handler_.ticks, 0) << "no player, no tick";

    Client c(peer_.Port());
    ASSERT_NO_FATAL_FAILURE(LogIn(c));
    std::this_thread::sleep_for(30ms);  // the peer's own thread runs meanwhile
    EXPECT_EQ(handler_.ticks, 0) << "the clock stood still";

    // The interval runs from the last tick, not on a fixed grid: 99 + 1 gives tick 1, 50 + 50
    // gives tick 2, 5000 gives only tick 3, and the next one needs another full 100. The peer's
    // own thread may take a due tick before RunDueTick does; the counts hold either way.
    const struct {
        uint32_t advance;
        int ticks;  // after the step
    } steps[] = {
        {99, 0},                       // not yet due
        {1, 1},                        // due: 100 since the login, across the wrap
        {50, 1},  {50, 2}, {5000, 3},  // a jump is one tick
        {100, 4},
    };
    for (const auto& s : steps) {
        clock_.Advance(s.advance);
        peer_.RunDueTick();
        EXPECT_EQ(handler_.ticks, s.ticks) << "after advancing " << s.advance;
    }
    EXPECT_EQ(handler_.lastNow, clock_.TickCount());
    clock_.Advance(100);
    // RunDueTick is not called here, so the fifth tick can come only from the peer's own thread.
    EXPECT_TRUE(Soon([&] { return handler_.ticks == 5; })) << "the peer ticks by itself too";

    peer_.SetTickInterval(0);
    clock_.Advance(1000);
    peer_.RunDueTick();
    EXPECT_EQ(handler_.ticks, 5) << "interval 0: no ticks";
}

TEST_F(PeerTest, AClosedClientReachesTheHandlerOnce) {
    const struct {
        const char* how;
        bool login;
        int gone;
    } cases[] = {
        {"the client closes", true, 1},
        {"the server closes", true, 1},
        {"a new client replaces it", true, 1},
        {"the client never logged in", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The handler is shared by all cases, so gone and logins start again at zero. ticks is
        // left to add up, which lets the one check after the loop cover every case.
        handler_.gone = 0;
        handler_.logins = 0;
        auto client = std::make_unique<Client>(peer_.Port());
        ASSERT_GE(client->fd, 0);
        if (c.login) {
            ASSERT_NO_FATAL_FAILURE(LogIn(*client));
        }
        const std::string how = c.how;
        // Declared outside the branches so that the replacing connection stays open until the end
        // of the case. It never logs in, which is why LoggedIn must be false below.
        std::unique_ptr<Client> next;
        if (how == "the server closes") {
            peer_.CloseClient();
        } else if (how == "a new client replaces it") {
            // The count is read before connecting, so the increase shows that the peer has taken
            // the new client.
            const int before = peer_.Connections();
            next = std::make_unique<Client>(peer_.Port());
            ASSERT_TRUE(Soon([&] { return peer_.Connections() > before; }));
        } else {
            client->Close();
        }
        EXPECT_TRUE(Soon([&] { return handler_.gone.load() == c.gone; }));
        // Soon returns as soon as the count fits, at once for the case that expects 0. The pause
        // gives a late or second call time to show up in the check after it.
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(handler_.gone, c.gone) << "exactly once";
        EXPECT_FALSE(peer_.LoggedIn());
        clock_.Advance(1000);
        peer_.RunDueTick();
    }
    EXPECT_EQ(handler_.ticks, 0) << "no tick for a client that is gone";
}

TEST_F(PeerTest, HandlerRepliesAndTicksGoToTheClient) {
    Client c(peer_.Port());
    ASSERT_NO_FATAL_FAILURE(LogIn(c));
    c.Send(wire::Make(5000, wire::kHeaderSize));
    // The clock moves only after the message has reached the handler, so 5001 goes out before the
    // tick's 7000. OnMessage counts before it sends, but it holds the peer's lock, which the tick
    // has to wait for.
    ASSERT_TRUE(Soon([&] { return handler_.messages == 1; }));
    clock_.Advance(100);
    peer_.RunDueTick();
    // Ids reads for the full 300 ms, so an extra message would also show up and break the
    // comparison.
    const auto ids = c.Ids(300ms);
    // The first four are the peer's own answer to the login; the last two come from
    // CountingHandler.
    const std::vector<int32_t> want = {wire::kLoginReply, wire::kPlayer, wire::kRoomParams,
                                       wire::kReady,      5001,          7000};
    EXPECT_EQ(ids, want);
    EXPECT_EQ(handler_.messages, 1) << "the library's own login is not the handler's";
    EXPECT_EQ(peer_.Login()->game, 19);
}

}  // namespace
