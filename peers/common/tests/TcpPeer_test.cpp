/*
 * Checks the peer through real loopback sockets: recording and scripted answers, the ways a
 * connection can end, and holding back while silent. Each test starts its own peer on a free port
 * and waits on the peer's conditions or on a bounded poll, so a failure shows as a timeout and not
 * as a hang.
 */
#include "peer/TcpPeer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "peer/Loopback.h"

namespace {

using namespace std::chrono_literals;

// A plain blocking client, so the peer is tested without the stand-ins.
struct Client {
    int fd = -1;
    explicit Client(uint16_t port) : fd(peer::ConnectLoopback(port)) {}
    ~Client() {
        if (fd >= 0) ::close(fd);
    }
    // Reads until n bytes or EOF or 2 s of silence.
    std::string Read(size_t n) {
        std::string s;
        while (s.size() < n) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            char buf[256];
            ssize_t r = ::recv(fd, buf, std::min(sizeof buf, n - s.size()), 0);
            if (r <= 0) break;
            s.append(buf, static_cast<size_t>(r));
        }
        return s;
    }
    // 0 on a clean end of stream, -1 on a reset, 1 on data.
    int ReadEnd() {
        pollfd p{fd, POLLIN, 0};
        // Silence gets a value of its own, so a peer that never closes fails both the clean and
        // the reset check.
        if (::poll(&p, 1, 2000) <= 0) return 2;
        char b;
        ssize_t r = ::recv(fd, &b, 1, 0);
        return r > 0 ? 1 : r == 0 ? 0 : -1;
    }
};

TEST(TcpPeer, RecordsWhatItGetsAndSendsWhatIsScripted) {
    peer::TcpPeer peer;
    ASSERT_TRUE(peer.Start());
    ASSERT_NE(peer.Port(), 0);
    const uint8_t hello[] = {'H', 'I'};
    // Set before the client connects, because the greeting is queued at the moment of accepting.
    peer.SendOnConnect(hello);
    peer.SetHandler([](peer::TcpPeer& p, std::span<const uint8_t> chunk) {
        if (std::string(chunk.begin(), chunk.end()).find('?') != std::string::npos)
            p.Send("answer");
    });
    Client c(peer.Port());
    ASSERT_GE(c.fd, 0);
    EXPECT_TRUE(peer.WaitForClient(2s));
    EXPECT_EQ(c.Read(2), "HI");
    ASSERT_EQ(::send(c.fd, "abc?", 4, 0), 4);
    EXPECT_TRUE(peer.WaitForBytes(4, 2s));
    EXPECT_EQ(peer.ReceivedText(), "abc?");
    EXPECT_EQ(c.Read(6), "answer");
    peer.SetOneByteAtATime(true);
    peer.Send("slow");
    EXPECT_EQ(c.Read(4), "slow");
    EXPECT_TRUE(peer.WaitForSent(2s));
}

TEST(TcpPeer, ClosesCleanlyOrWithReset) {
    peer::TcpPeer peer;
    ASSERT_TRUE(peer.Start());
    {
        Client c(peer.Port());
        ASSERT_TRUE(peer.WaitForClient(2s, 1));
        peer.CloseClient();
        EXPECT_EQ(c.ReadEnd(), 0);
    }
    {
        Client c(peer.Port());
        // The count runs over the peer's whole life, so the second client needs 2 and the next one
        // 3.
        ASSERT_TRUE(peer.WaitForClient(2s, 2));
        peer.ResetClient();
        EXPECT_EQ(c.ReadEnd(), -1);
    }
    {
        Client c(peer.Port());
        ASSERT_TRUE(peer.WaitForClient(2s, 3));
        ::close(c.fd);
        // Keeps the destructor from closing the same descriptor number again.
        c.fd = -1;
        EXPECT_TRUE(peer.WaitForClientGone(2s));
    }
}

TEST(TcpPeer, SilentPeerKeepsBytesBackAndPortTakenFails) {
    peer::TcpPeer peer;
    ASSERT_TRUE(peer.Start());
    peer.SetAnswering(false);
    Client c(peer.Port());
    ASSERT_TRUE(peer.WaitForClient(2s));
    peer.Send("later");
    ASSERT_EQ(::send(c.fd, "x", 1, 0), 1);
    // The byte has reached the socket but is not read, so this waits out the full 200 ms.
    EXPECT_FALSE(peer.WaitForBytes(1, 200ms));
    peer.SetAnswering(true);
    EXPECT_TRUE(peer.WaitForBytes(1, 2s));
    EXPECT_EQ(c.Read(5), "later");

    peer::TcpPeer second;
    // The first peer still listens on that port, so bind fails despite SO_REUSEADDR.
    EXPECT_FALSE(second.Start(peer.Port()));
}

}  // namespace
