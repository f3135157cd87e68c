/*
 * Runs client and server sockets over loopback TCP and checks which events they raise, in what
 * order, and what bytes arrive. The fixture starts a plain TCP peer before each test, and an
 * Events recorder hooked to a socket's handlers turns what happens into a log the tests compare.
 * Network results are waited for as conditions with WaitFor, while effects promised before a call
 * returns are checked straight after it. Handlers hold references to the recorder and to locals,
 * so these have to outlive the socket that calls them.
 */
#include "vcl/Sockets.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

#include "AppFixture.h"
#include "peer/TcpPeer.h"

namespace {

using namespace std::chrono_literals;

// Records every event of a client socket.
struct Events {
    std::vector<std::string> log;
    std::string received;
    TErrorEvent errorEvent = eeGeneral;
    int errorCode = 0;
    // The handlers capture this, so the recorder must stay where it is while the socket can still
    // raise events. With clearError false the error code is left as it came, which is how a test
    // reaches the message box path.
    void Wire(TClientSocket& c, bool clearError = true) {
        c.OnConnect = [this](TCustomWinSocket*) { log.push_back("connect"); };
        c.OnDisconnect = [this](TCustomWinSocket*) { log.push_back("disconnect"); };
        c.OnRead = [this](TCustomWinSocket* s) {
            log.push_back("read");
            char buf[4096];
            int n = s->ReceiveBuf(buf, sizeof buf);
            // The guard keeps a zero or negative result from being cast to a huge size.
            if (n > 0) received.append(buf, static_cast<size_t>(n));
        };
        c.OnError = [this, clearError](TCustomWinSocket*, TErrorEvent e, int& code) {
            log.push_back("error");
            errorEvent = e;
            errorCode = code;
            if (clearError) code = 0;
        };
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
};

class SocketTest : public AppTest {
protected:
    void SetUp() override { ASSERT_TRUE(peer.Start()); }
    // Returns once both ends have seen the connection. Wire sets all four handlers, so a test with
    // a handler of its own assigns it after this call.
    void Connect() {
        events.Wire(client);
        client.SetAddress("127.0.0.1");
        client.SetPort(peer.Port());
        client.Open();
        ASSERT_TRUE(WaitFor([&] { return events.Count("connect") == 1; }));
        ASSERT_TRUE(peer.WaitForClient(2s));
    }
    // Declared first and so destroyed last: the peer is still there while the client closes.
    peer::TcpPeer peer;
    Events events;  // outlives the client, whose close still reports to it
    TClientSocket client;
};

TEST_F(SocketTest, ConnectsAndSends) {
    Connect();
    EXPECT_TRUE(client.Active());
    EXPECT_EQ(client.Socket()->RemoteAddress(), "127.0.0.1");
    EXPECT_EQ(client.Socket()->RemotePort(), peer.Port());
    EXPECT_EQ(client.SendBuf("login", 5), 5);
    EXPECT_TRUE(peer.WaitForBytes(5, 2s));
    EXPECT_EQ(peer.ReceivedText(), "login");
    EXPECT_EQ(events.Count("error"), 0);
}

TEST_F(SocketTest, TwoPacketsInOneSegmentAreReadWhole) {
    Connect();
    // The lengths are given because the text holds NUL bytes, at which a plain literal would be
    // cut. Each packet's first byte equals its whole size: 4 + 8 = 12 (0x0C) and 4 + 9 = 13
    // (0x0D), 25 bytes together.
    const std::string two =
        std::string("\x0C\0\0\0first...", 12) + std::string("\x0D\0\0\0second...", 13);
    peer.Send(two);  // one send call: one segment on loopback
    ASSERT_TRUE(WaitFor([&] { return events.received.size() >= two.size(); }));
    EXPECT_EQ(events.received, two);
}

TEST_F(SocketTest, BytesLeftByAShortReadAreAnnouncedAgain) {
    events.Wire(client);
    std::string got;
    client.OnRead = [&](TCustomWinSocket* s) {
        // Ten bytes through a 4-byte buffer need at least three reads, such as 4, 4 and 2. The
        // peer sends only once, so the rest arrives only if OnRead is raised again for bytes
        // already waiting.
        char buf[4];
        int n = s->ReceiveBuf(buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<size_t>(n));
    };
    client.SetAddress("127.0.0.1");
    client.SetPort(peer.Port());
    client.Open();
    ASSERT_TRUE(peer.WaitForClient(2s));
    peer.Send("0123456789");
    ASSERT_TRUE(WaitFor([&] { return got.size() == 10; }));
    EXPECT_EQ(got, "0123456789");
    EXPECT_EQ(client.ReceiveLength(), 0);
}

TEST_F(SocketTest, PeerCloseIsADisconnectNotAnError) {
    struct Case {
        const char* name;
        bool reset;
    };
    for (const Case c : {Case{"clean close", false}, Case{"reset", true}}) {
        SCOPED_TRACE(c.name);
        // Declared before the socket, so that it is still alive when the socket is destroyed at
        // the end of the round.
        Events e;
        TClientSocket s;
        e.Wire(s);
        s.SetAddress("127.0.0.1");
        s.SetPort(peer.Port());
        // The peer's count runs on across both cases, so the wait is for one more than before and
        // the first case's connection cannot satisfy the second.
        const int before = peer.Connections();
        s.Open();
        ASSERT_TRUE(peer.WaitForClient(2s, before + 1));
        ASSERT_TRUE(WaitFor([&] { return e.Count("connect") == 1; }));
        peer.Send("bye");
        ASSERT_TRUE(peer.WaitForSent(2s));
        if (c.reset) {
            // A reset can throw away data not yet read, so the bytes must have reached the handler
            // first. A clean close comes after the data in the stream and needs no such wait.
            ASSERT_TRUE(WaitFor([&] { return e.received == "bye"; }));
            peer.ResetClient();
        } else {
            peer.CloseClient();
        }
        ASSERT_TRUE(WaitFor([&] { return e.Count("disconnect") == 1; }));
        EXPECT_EQ(e.received, "bye");
        EXPECT_EQ(e.Count("error"), 0);
        EXPECT_FALSE(s.Active());
        EXPECT_EQ(s.SendBuf("x", 1), -1);
    }
}

TEST_F(SocketTest, RefusedConnectIsAnErrorWithItsCode) {
    // Read while the peer still listens, to have a port that was in use a moment ago.
    const uint16_t port = peer.Port();
    peer.Stop();  // nothing listens there now
    events.Wire(client);
    client.SetAddress("127.0.0.1");
    client.SetPort(port);
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return events.Count("error") == 1; }));
    // Leaves time for a stray connect or disconnect to show up, since the next check wants the
    // error to be the only entry.
    QTest::qWait(50);
    EXPECT_EQ(events.log, (std::vector<std::string>{"error"}));
    EXPECT_EQ(events.errorEvent, eeConnect);
    EXPECT_EQ(events.errorCode, WSAECONNREFUSED);
    EXPECT_FALSE(client.Active());
    EXPECT_TRUE(boxes.Calls().empty()) << "a cleared code raises nothing";
}

TEST_F(SocketTest, ErrorCodeLeftSetIsShownAndTheProgramGoesOn) {
    const uint16_t port = peer.Port();
    peer.Stop();
    events.Wire(client, /*clearError=*/false);
    client.SetAddress("127.0.0.1");
    client.SetPort(port);
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return boxes.Calls().size() == 1; }));
    // 10061 is the number of WSAECONNREFUSED.
    EXPECT_NE(boxes.Calls()[0].text.find("10061"), std::string::npos) << boxes.Calls()[0].text;
    // The socket can be used again.
    ASSERT_TRUE(peer.Start(port) || peer.Start());
    // Asked for again because the peer may have had to come back on a different port.
    client.SetPort(peer.Port());
    client.Open();
    ASSERT_TRUE(WaitFor([&] { return events.Count("connect") == 1; }));
}

TEST_F(SocketTest, OwnCloseRaisesDisconnectAtOnceAndDeliversWhatWasSent) {
    Connect();
    client.SendBuf("logout", 6);
    client.Close();
    // Checked without waiting: Close itself has to raise the event. The bytes handed over just
    // before must still reach the peer.
    EXPECT_EQ(events.Count("disconnect"), 1) << "before Close returned";
    EXPECT_TRUE(peer.WaitForBytes(6, 2s));
    EXPECT_EQ(peer.ReceivedText(), "logout");
    EXPECT_TRUE(peer.WaitForClientGone(2s));
    client.Close();
    EXPECT_EQ(events.Count("disconnect"), 1) << "only once";
}

TEST_F(SocketTest, ExceptionInAHandlerIsShownAndReadsGoOn) {
    Connect();
    int reads = 0;
    client.OnRead = [&](TCustomWinSocket* s) {
        ++reads;
        // Takes the bytes out before throwing, so the second read event can only come from the
        // second send.
        s->ReceiveText();
        if (reads == 1) throw std::runtime_error("broken packet");
    };
    peer.Send("one");
    ASSERT_TRUE(WaitFor([&] { return reads == 1; }));
    peer.Send("two");
    ASSERT_TRUE(WaitFor([&] { return reads == 2; }));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "broken packet");
}

// Without a running event loop (a program past its loop, a test pumping by
// hand) a connection that is replaced or closed outside its own events is
// freed at once, Qt socket and all, rather than left for a deleteLater that
// never comes.
TEST_F(SocketTest, ReplacedAndDestroyedConnectionsAreFreedAtOnce) {
    // Outside the block because the last flag is set while the socket is being destroyed.
    bool firstGone = false, firstQtGone = false, lastQtGone = false;
    {
        TClientSocket c;
        events.Wire(c);
        c.SetAddress("127.0.0.1");
        c.SetPort(peer.Port());
        c.Open();
        ASSERT_TRUE(WaitFor([&] { return events.Count("connect") == 1; }));
        QObject::connect(c.Socket(), &QObject::destroyed, [&] { firstGone = true; });
        // The Qt socket is a child of the connection object; both are watched, so that neither
        // outlives the other unnoticed.
        auto* qt = c.Socket()->findChild<QTcpSocket*>();
        ASSERT_NE(qt, nullptr);
        QObject::connect(qt, &QObject::destroyed, [&] { firstQtGone = true; });
        c.Close();
        c.Open();
        // No wait comes between Open and these checks, so a deletion put off to the event loop
        // would fail them.
        EXPECT_TRUE(firstGone);
        EXPECT_TRUE(firstQtGone);
        ASSERT_TRUE(WaitFor([&] { return events.Count("connect") == 2; }));
        qt = c.Socket()->findChild<QTcpSocket*>();
        ASSERT_NE(qt, nullptr);
        QObject::connect(qt, &QObject::destroyed, [&] { lastQtGone = true; });
    }
    EXPECT_TRUE(lastQtGone);
    // One from the Close call and one from the destructor of the still open socket.
    EXPECT_EQ(events.Count("disconnect"), 2);
}

// A connection replaced from inside its own event goes later, safely: a
// reconnect when the peer closes.
TEST_F(SocketTest, ReopenFromTheDisconnectHandlerConnectsAgain) {
    Connect();
    // Replaces the recorder's handler, so it has to log the disconnect itself before it reopens
    // the same client.
    client.OnDisconnect = [&](TCustomWinSocket*) {
        events.log.push_back("disconnect");
        client.Open();
    };
    peer.CloseClient();
    ASSERT_TRUE(WaitFor([&] { return events.Count("connect") == 2; }));
    EXPECT_TRUE(client.Active());
    EXPECT_EQ(events.Count("disconnect"), 1);
    EXPECT_EQ(events.Count("error"), 0);
    EXPECT_EQ(client.SendBuf("again", 5), 5);
}

TEST_F(SocketTest, ServerSocketServesAClient) {
    TServerSocket server;
    // Port 0 lets the system pick a free one; Port() gives the real number once the server is
    // open.
    server.SetPort(0);
    std::vector<std::string> log;
    std::string got;
    server.OnClientConnect = [&](TCustomWinSocket* s) {
        log.push_back("connect " + s->RemoteAddress());
    };
    server.OnClientRead = [&](TCustomWinSocket* s) {
        std::string t = s->ReceiveText();
        got += t;
        s->SendText("echo:" + t);
    };
    server.OnClientDisconnect = [&](TCustomWinSocket*) { log.push_back("disconnect"); };
    ASSERT_TRUE(server.Open());
    ASSERT_NE(server.Port(), 0);

    events.Wire(client);
    client.SetHost("127.0.0.1");
    client.SetPort(server.Port());
    client.Open();
    ASSERT_TRUE(
        WaitFor([&] { return events.Count("connect") == 1 && server.ActiveConnections() == 1; }));
    client.SendBuf("ping", 4);
    ASSERT_TRUE(WaitFor([&] { return events.received == "echo:ping"; }));
    EXPECT_EQ(got, "ping");
    client.Close();
    ASSERT_TRUE(WaitFor([&] { return server.ActiveConnections() == 0; }));
    EXPECT_EQ(log, (std::vector<std::string>{"connect 127.0.0.1", "disconnect"}));

    // The first server still listens on this port, so a second Open there has to fail.
    TServerSocket taken;
    taken.SetPort(server.Port());
    EXPECT_FALSE(taken.Open());
}

}  // namespace
