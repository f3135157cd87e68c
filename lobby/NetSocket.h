// The lobby's connection object: packets, queues and socket events.
//
// NetQueue is the part without sockets (queues, reassembly, transmit), driven
// through NetLink so that it runs against a fake link in tests. NetSocket adds
// the client or listening socket.
#pragma once

#include "wire/NetFrame.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TClientSocket;
class TServerSocket;
class TCustomWinSocket;

// One end of a connection, as the queues see it.
class NetLink {
public:
    virtual ~NetLink() = default;
    virtual bool Connected() const = 0;
    virtual void Send(const uint8_t* bytes, int count) = 0;
};

// One queued lobby message.
struct sNetRecord {
    int32_t userData = 0;
    NetLink* connection = nullptr;
    int32_t length = 0;
    std::array<uint8_t, wire::kMaxPayload> payload{};

    std::span<const uint8_t> Payload() const { return {payload.data(), size_t(length)}; }
};

enum NetEvent : int {
    kNetConnected = 0,
    kNetDisconnected = 1,
    kNetError = 2,
    kNetRead = 3,
    kNetSent = 4,
    kNetQueued = 5,
};

enum NetErrorKind : int { kErrGeneral, kErrSend, kErrReceive, kErrConnect, kErrDisconnect, kErrAccept };
const char* NetErrorName(int kind);

// (connection, event, user data, error kind, 0, error kind name); result ignored.
using NetEventFn = std::function<int(NetLink*, int, int, int, int, const char*)>;

class NetQueue {
public:
    NetQueue(int userData, NetEventFn callback);
    virtual ~NetQueue();

    // Appends to the send queue; nothing when length <= 0, too long, or the
    // link is null or not connected.
    void QueueSendTo(NetLink* link, const void* payload, int length);
    // Frames and sends at once. Payloads over 1012 bytes are refused.
    void Transmit(NetLink* link, const void* payload, int length);
    // Reassembles the bytes read from link and queues the good packets.
    void Receive(NetLink* link, const uint8_t* bytes, int count);
    // Transmits at most n queued records; returns how many were taken.
    int Flush(int n);

    const sNetRecord* PeekReceived() const;
    void PopReceived();
    size_t ReceivedCount() const { return received_.size(); }
    size_t SendQueueCount() const { return sendQueue_.size(); }
    // Drops everything that refers to link, which is about to go away.
    void Forget(NetLink* link);

protected:
    void Notify(NetLink* link, int event, int errorKind = 0);
    int userData_;

private:
    std::unique_ptr<sNetRecord> NewRecord();
    void Recycle(std::unique_ptr<sNetRecord> r);

    NetEventFn callback_;
    std::deque<std::unique_ptr<sNetRecord>> received_;
    std::deque<std::unique_ptr<sNetRecord>> sendQueue_;
    std::vector<std::unique_ptr<sNetRecord>> spare_;  // reused records
    NetLink* reading_ = nullptr;                       // whose remainder the reassembler holds
    wire::Reassembler reassembler_;
    std::array<uint8_t, wire::kFrameSize> frame_{};
};

class NetSocket : public NetQueue {
public:
    // Address "0" listens on the port and accepts one connection, only from
    // allowedPeer; any other address connects to that numeric IPv4 address.
    NetSocket(int userData, int port, const std::string& address, NetEventFn callback,
              const std::string& allowedPeer = "127.0.0.1");
    ~NetSocket() override;

    void QueueSend(const void* payload, int length) { QueueSendTo(Active(), payload, length); }
    void SendNow(const void* payload, int length);
    bool HasClientSocket() const;
    NetLink* Active() const;

    // bit 0: connected (never cleared); bit 1: disconnected.
    uint32_t StateBits() const { return state_; }
    bool WasConnected() const { return (state_ & 1) != 0; }

private:
    class ClientLink;
    class ServerLink;
    void Read(NetLink* link, TCustomWinSocket* socket);
    void WireClient();
    void WireServer();

    std::string address_;
    int port_;
    std::string allowedPeer_;
    uint32_t state_ = 0;
    bool clientMode_ = true;
    std::unique_ptr<TClientSocket> client_;
    std::unique_ptr<TServerSocket> server_;
    std::unique_ptr<ClientLink> clientLink_;
    std::unique_ptr<ServerLink> serverLink_;  // the one accepted peer
    std::vector<uint8_t> readBuffer_;
};
