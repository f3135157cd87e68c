// A lobby server for tests and the demo: accepts the lobby on loopback,
// verifies every packet with the lobby's own framing, records every message,
// answers the login with a login reply and sends whatever a test asks.
#pragma once

#include "peer/TcpPeer.h"
#include "wire/Records.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace peer {

struct ReassemblerBox;

struct LobbyMessage {
    uint32_t id = 0;
    std::vector<uint8_t> payload;  // the whole unmasked payload, id and length included
};

class LobbyServer {
public:
    // Runs on the peer's thread for every verified message, after the login
    // answer; may call Send. Scenario playback hangs here.
    using MessageHandler = std::function<void(LobbyServer&, const LobbyMessage&)>;

    LobbyServer();
    ~LobbyServer();

    bool Start(uint16_t port = 0);  // 0: a free port
    void Stop();
    uint16_t Port() const { return tcp_.Port(); }
    TcpPeer& Tcp() { return tcp_; }

    // What the login reply carries. The record's id and password are those of
    // the login; the nickname defaults to the id.
    struct LoginReply {
        bool enabled = true;
        sUserRecord user;
        int32_t divisor = 100;
        int32_t lobbyKind = 0;
        int32_t levelLimit = 0;
        std::string vipName;
    };
    void SetLoginReply(const LoginReply& reply);
    void SetHandler(MessageHandler handler);

    // Frames and sends one message (payload with its id and length words).
    void Send(std::span<const uint8_t> payload);
    // Sends raw bytes, for broken packets.
    void SendRaw(std::span<const uint8_t> bytes) { tcp_.Send(bytes); }

    std::vector<LobbyMessage> Messages() const;
    std::vector<uint32_t> Ids() const;
    int Corrupt() const;  // packets that failed the check or had a bad length
    bool WaitForMessages(size_t n, std::chrono::milliseconds timeout) const;
    bool WaitForId(uint32_t id, std::chrono::milliseconds timeout) const;

private:
    void OnChunk(std::span<const uint8_t> chunk);
    void OnMessage(const LobbyMessage& m);

    TcpPeer tcp_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<LobbyMessage> messages_;
    int corrupt_ = 0;
    int client_ = 0;
    LoginReply reply_;
    MessageHandler handler_;
    std::unique_ptr<ReassemblerBox> reassembler_;
};

}  // namespace peer
