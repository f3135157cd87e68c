/*
 * Plays the lobby's server end. Bytes from TcpPeer enter OnChunk, which reassembles and verifies
 * them, records the messages, wakes waiting tests and then passes each one to OnMessage for the
 * login answer and the installed handler. mutex_ guards the record, the reply settings and the
 * handler, and it is released before anything is sent or called.
 */
#include "peer/LobbyServer.h"

#include "wire/Login.h"
#include "wire/NetFrame.h"

#include <algorithm>

namespace peer {

// The header only forward-declares this type, so the constructor and destructor must be defined
// here, where unique_ptr sees it complete.
struct ReassemblerBox {
    wire::Reassembler r;
};

LobbyServer::LobbyServer() : reassembler_(std::make_unique<ReassemblerBox>()) {
    tcp_.SetHandler([this](TcpPeer&, std::span<const uint8_t> chunk) { OnChunk(chunk); });
}

// Stops the connection first: tcp_ is the first member and so the last destroyed, and its handler
// uses the members that go before it.
LobbyServer::~LobbyServer() { Stop(); }

bool LobbyServer::Start(uint16_t port) { return tcp_.Start(port); }

void LobbyServer::Stop() { tcp_.Stop(); }

void LobbyServer::SetLoginReply(const LoginReply& reply) {
    std::lock_guard lock(mutex_);
    reply_ = reply;
}

void LobbyServer::SetHandler(MessageHandler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void LobbyServer::Send(std::span<const uint8_t> payload) {
    std::vector<uint8_t> packet(payload.size() + wire::kHeaderSize);
    const size_t n = wire::Frame(payload, packet);
    // A result of 0 means no packet was built, and nothing is sent.
    if (n) tcp_.Send(std::span<const uint8_t>(packet.data(), n));
}

void LobbyServer::OnChunk(std::span<const uint8_t> chunk) {
    // A new client starts with an empty reassembly buffer.
    if (tcp_.Connections() != client_) {
        client_ = tcp_.Connections();
        reassembler_->r.Reset();
    }
    // Messages are collected first, so the lock is held just to store them. A payload under 4
    // bytes has no id word and is recorded with id 0.
    std::vector<LobbyMessage> got;
    const auto stats = reassembler_->r.Feed(chunk, [&](std::span<const uint8_t> p) {
        LobbyMessage m;
        m.id = p.size() >= 4 ? GetU32(p.data()) : 0;
        m.payload.assign(p.begin(), p.end());
        got.push_back(std::move(m));
    });
    {
        std::lock_guard lock(mutex_);
        corrupt_ += stats.corrupt + stats.malformed;
        for (const auto& m : got) messages_.push_back(m);
    }
    changed_.notify_all();
    // Runs after recording and waking, so a wait can return before the answer to that message has
    // gone out.
    for (const auto& m : got) OnMessage(m);
}

// Works on copies taken under the lock. The handler then runs unlocked and may call Messages or
// SetHandler, which would deadlock on the non-recursive mutex otherwise.
void LobbyServer::OnMessage(const LobbyMessage& m) {
    LoginReply reply;
    MessageHandler handler;
    {
        std::lock_guard lock(mutex_);
        reply = reply_;
        handler = handler_;
    }
    LoginFields login;
    if (m.id == kMsgLogin && reply.enabled && ParseLogin(m.payload, login)) {
        sUserRecord user = reply.user;
        user.id = login.userId;
        user.password = login.password;
        user.loginType = login.loginType;
        if (user.nickname.empty()) user.nickname = login.userId.empty() ? "guest" : login.userId;
        const auto answer = BuildLoginReply(user, reply.divisor, LobbyKindFromWire(reply.lobbyKind),
                                            reply.levelLimit, reply.vipName);
        Send(answer);
    }
    if (handler) handler(*this, m);
}

std::vector<LobbyMessage> LobbyServer::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<uint32_t> LobbyServer::Ids() const {
    std::lock_guard lock(mutex_);
    std::vector<uint32_t> ids;
    for (const auto& m : messages_) ids.push_back(m.id);
    return ids;
}

int LobbyServer::Corrupt() const {
    std::lock_guard lock(mutex_);
    return corrupt_;
}

// Counts everything recorded since construction, earlier clients included, so it returns at once
// if n messages are already there. False means the timeout passed first.
bool LobbyServer::WaitForMessages(size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return messages_.size() >= n; });
}

bool LobbyServer::WaitForId(uint32_t id, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        return std::any_of(messages_.begin(), messages_.end(), [&](const LobbyMessage& m) { return m.id == id; });
    });
}

}  // namespace peer
