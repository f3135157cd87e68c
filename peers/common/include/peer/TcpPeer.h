#pragma once
// A loopback TCP peer for tests: listens on 127.0.0.1 (port 0 = a free one),
// runs its own thread, records every byte it receives, sends what the test
// scripts. One client at a time is served; a new one replaces the last.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace peer {

class TcpPeer {
public:
    using Bytes = std::vector<uint8_t>;
    // Runs on the peer's thread for every chunk received; may call Send.
    using Handler = std::function<void(TcpPeer& peer, std::span<const uint8_t> chunk)>;

    TcpPeer();
    ~TcpPeer();  // Stop()
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    // false when it cannot listen (port taken).
    bool Start(uint16_t port = 0);
    void Stop();
    uint16_t Port() const { return port_; }

    // Sends to the current client, or to the next one once it connects.
    void Send(std::span<const uint8_t> bytes);
    void Send(std::string_view bytes);
    // Queued for every client right after it connects.
    void SendOnConnect(std::span<const uint8_t> bytes);
    void SetHandler(Handler handler);
    // Runs on the peer's thread once for each client that went away while the
    // peer runs: closed by either side, reset, or replaced by a new client.
    void SetGoneHandler(std::function<void(TcpPeer& peer)> handler);
    // Writes one byte per send call with a short pause in between.
    void SetOneByteAtATime(bool on);
    // Stops reading and sending (received bytes stay in the socket), or resumes.
    void SetAnswering(bool on);

    // Clean close (FIN) of the current client; Reset sends RST instead.
    void CloseClient();
    void ResetClient();

    // Every byte received, from all clients in order.
    Bytes Received() const;
    std::string ReceivedText() const;
    void ClearReceived();
    int Connections() const;  // accepted so far
    bool ClientConnected() const;

    bool WaitForClient(std::chrono::milliseconds timeout, int count = 1);
    bool WaitForBytes(size_t n, std::chrono::milliseconds timeout);
    // Waits until the current client closed its side.
    bool WaitForClientGone(std::chrono::milliseconds timeout);
    // Waits until everything queued has been written.
    bool WaitForSent(std::chrono::milliseconds timeout);

private:
    void Run();
    void Wake();
    void DropClient();
    void FlushOut(std::unique_lock<std::mutex>& lock);
    void ReportGone(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    int listenFd_ = -1;
    int clientFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    uint16_t port_ = 0;
    bool stop_ = false;
    bool answering_ = true;
    bool oneByte_ = false;
    bool closeRequested_ = false;
    bool resetRequested_ = false;
    int connections_ = 0;
    int dropped_ = 0;   // clients dropped so far
    int reported_ = 0;  // of them, told to the gone handler
    Bytes received_;
    std::deque<uint8_t> out_;
    Bytes greeting_;
    Handler handler_;
    std::function<void(TcpPeer&)> goneHandler_;
};

}  // namespace peer
