// The common part of a game server over the frame library's wire: accepts
// one client on 127.0.0.1, logs the player in with money and room
// parameters, and relays game messages to a per-game handler. While a
// player is logged in the handler also gets a periodic tick on the platform
// clock (win::GetTickCount, which tests replace), and it hears once when the
// client has gone. For tests and the demo only.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "peer/TcpPeer.h"
#include "vantrel/Wire.h"

namespace gameserver {

using Message = std::vector<uint8_t>;

struct SeatInfo {
    int seat = 0;
    std::string name;  // Big5
    int money = 0;
    int sex = 1;
};

// What the login answers.
struct RoomSetup {
    int handle = 0;
    int playerMax = 1;
    int table = 0;
    int money = 0;  // the own player's
    int sex = 1;
    std::array<int, 5> params{};  // room level, round option, player banker, room mode, money unit
    std::vector<SeatInfo> others;
    bool refuse = false;  // answer the login with a refusal
};

struct LoginInfo {
    std::string user, password;
    int game = 0;
};

class GameServerPeer;

// Seen by a handler: the client it talks to.
class Session {
public:
    explicit Session(GameServerPeer& peer) : peer_(peer) {}
    void Send(const Message& msg);
    int Table() const;
    int Handle() const;

private:
    GameServerPeer& peer_;
};

// The calls of one peer reach its handler one at a time (the peer holds a
// lock around each), on the peer's threads.
class GameHandler {
public:
    virtual ~GameHandler() = default;
    // Before a login is answered, with the room it will be answered with: a
    // host that keeps the player's money outside the table seats this login
    // with it.
    virtual void OnLoginAsked(const LoginInfo& login, RoomSetup& room) {}
    virtual void OnLogin(Session& session, const LoginInfo& login) {}
    virtual void OnMessage(Session& session, std::span<const uint8_t> msg) = 0;
    // Every tick interval of the platform clock while a player is logged
    // in; now is its tick count. A clock that jumps gives one call, not one
    // per interval passed: rounds and bots compare times themselves.
    virtual void OnTick(Session& session, uint32_t now) {}
    // Once per client that logged in, when its connection is gone.
    virtual void OnClientGone(Session& session) {}
};

class GameServerPeer {
public:
    GameServerPeer(GameHandler& handler, RoomSetup setup);
    ~GameServerPeer();
    bool Start(uint16_t port = 0);
    void Stop();
    // Milliseconds of the platform clock between ticks (100 unless set; 0
    // none). Takes effect with the next tick.
    void SetTickInterval(uint32_t ms);
    // Runs the tick now when it is due; the peer's own thread does the same
    // every few milliseconds. Tests that move the clock call it to have the
    // tick without waiting.
    void RunDueTick();
    bool LoggedIn() const;
    uint16_t Port() const { return tcp_.Port(); }
    int Connections() const { return tcp_.Connections(); }

    // Sends to the client now (or once it connects).
    void Send(const Message& msg);
    void SendRaw(std::span<const uint8_t> bytes);
    void CloseClient() { tcp_.CloseClient(); }
    // A credit from outside, shown through the game's WEBChangeMoney.
    void CreditMoney(int amount);
    void SendTalk(const std::string& big5);

    // Every whole message received, the library's own included.
    std::vector<Message> Received() const;
    std::vector<Message> ReceivedWithId(int32_t id) const;
    std::optional<LoginInfo> Login() const;
    bool WaitForMessage(int32_t id, std::chrono::milliseconds timeout, size_t count = 1);
    const RoomSetup& Setup() const { return setup_; }

private:
    void OnChunk(std::span<const uint8_t> chunk);
    void OnWhole(std::span<const uint8_t> msg);
    void AnswerLogin(std::span<const uint8_t> msg);
    void OnGone();
    void TickLoop();

    GameHandler& handler_;
    RoomSetup setup_;
    peer::TcpPeer tcp_;
    Session session_{*this};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    vantrel::wire::Reader reader_;
    int connection_ = 0;
    std::vector<Message> received_;
    std::optional<LoginInfo> login_;

    mutable std::mutex handlerMutex_;  // one handler call at a time; guards what follows
    bool loggedIn_ = false;            // the current client logged in and is not gone
    uint32_t lastTick_ = 0;
    std::atomic<uint32_t> tickInterval_{100};
    std::atomic<bool> stopTicks_{false};
    std::thread ticker_;
};

// Answers each received id with the messages scripted for it, and sends a
// script right after the login.
class ScriptedHandler : public GameHandler {
public:
    void AfterLogin(std::vector<Message> messages);
    void On(int32_t id, std::vector<Message> replies);
    void OnLogin(Session& session, const LoginInfo& login) override;
    void OnMessage(Session& session, std::span<const uint8_t> msg) override;

private:
    std::mutex mutex_;
    std::vector<Message> afterLogin_;
    std::map<int32_t, std::vector<Message>> replies_;
};

}  // namespace gameserver
