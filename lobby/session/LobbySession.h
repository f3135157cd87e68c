// The lobby's model apart from its window: the records every part of the
// lobby shares, the connect and keep-alive machine of the 50 ms pump, and the
// dispatcher that turns each received message into one call on a
// LobbyListener. No Qt: the window owns the socket and hands the session the
// bytes it received and its pump ticks; the session says what to do next.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "LobbyFlags.h"
#include "wire/LobbyKind.h"
#include "wire/Messages.h"
#include "wire/Records.h"

inline constexpr int kVipGameNumber = 24;

// The records of the lobby that most areas read or write.
struct LobbyRecords {
    sUserRecord user;
    sTableRequest request;
    std::array<sTableState, kTableCount> tables{};
    LobbyFlags flags;
    LobbyKind lobbyKind = LobbyKind::Standard;
    int levelLimit = 0;  // 0: no limit
};

// What the lobby does with each message it takes, one call per message, and
// the one thing the dispatcher asks of the screen.
class LobbyListener {
public:
    virtual ~LobbyListener() = default;

    virtual void OnLoginReply(const LoginReply& reply) = 0;           // 15003
    virtual void OnServerStatus(int32_t code) = 0;                    // 15004
    virtual void ShowOnlineCount(int32_t n) = 0;                      // 15005; 15006's count
    virtual void OnPlayerList(const PlayerList& list) = 0;            // 15006, lobby kind 0 only
    virtual void OnUserMessage(const std::string& text) = 0;          // 15007
    virtual void OnServerText(const std::string& text) = 0;           // 15008
    virtual void OnPrivateTalk(const PrivateTalk& talk) = 0;          // 15009
    virtual void OnServiceWindow(const std::string& name) = 0;        // 15010
    virtual void OnChatLine(const std::string& line) = 0;             // 15011, 15017
    virtual void OnPlayerState(const sPlayerEntry& entry) = 0;        // 15012
    virtual void OnTableList(const TableList& list) = 0;              // 15013
    virtual void OnStartGame(const GameStart& start) = 0;             // 15015
    virtual void OnMoney(int32_t credit) = 0;                         // 15019
    virtual void OnExchangeResult(const ExchangeResult& result) = 0;  // 15034
    virtual void OnQuit() = 0;                                        // 15041
    virtual void OnFatalText(const std::string& text) = 0;            // 15043
    virtual void OnVipTables(PayloadView message) = 0;                // 15044, the whole message

    // A 15013 of the VIP game in lobby kind 2 asks for the VIP tables again
    // while the VIP view (Game024VIPBG) shows.
    virtual bool VipBackgroundVisible() = 0;
    virtual void RequestVipTables(int game) = 0;
};

// The connect and keep-alive machine's state.
struct LinkState {
    enum class Stage { Connecting, Connected };
    Stage stage = Stage::Connecting;
    int tickCount = 0;
    int tickLimit = 0;
    uint32_t keepAliveInterval = 8000;
    uint32_t lastKeepAlive = 0;
    uint32_t secondPeriod = 1000;
    uint32_t lastSecond = 0;
};

class LobbySession {
public:
    using TickSource = std::function<uint32_t()>;  // milliseconds, wrapping
    using DebugSink = std::function<void(const std::string&)>;

    LobbySession(LobbyListener& listener, TickSource now, DebugSink debug = {});

    // ---- Connect and keep-alive ----------------------------------------------
    // What a pump tick asks of the window.
    enum class Tick {
        Connecting,  // not connected yet: take the connection when the socket has one
        GiveUp,      // the connect timed out: stop the pump, show text 2, end
        Connected,   // the connected tick's work
    };
    // A connect begins: ten seconds of pump ticks of tickMs until it gives up.
    void BeginConnect(uint32_t tickMs);
    Tick PumpTick();
    // The socket stands: the connected flag, one second of ticks as the new
    // limit, the keep-alive and second clocks. True once per connect: then
    // the window sends the login.
    bool TakeConnection(uint32_t tickMs);
    bool Connecting() const { return link_.stage == LinkState::Stage::Connecting; }
    bool Connected() const { return link_.stage == LinkState::Stage::Connected; }
    // True when a keep-alive is due (and counts it as sent).
    bool KeepAliveDue();
    // True when the second's work is due (and counts it as done).
    bool SecondDue();
    const LinkState& Link() const { return link_; }

    // ---- Dispatch ----------------------------------------------------------------
    // One whole message from the server. A message shorter than the fields
    // its handler reads is dropped with a debug line; ids the lobby does not
    // take are ignored.
    void Dispatch(PayloadView message);

    LobbyRecords records;

private:
    void Drop(uint32_t id, size_t size, const char* why) const;

    LobbyListener& listener_;
    TickSource now_;
    DebugSink debug_;
    LinkState link_;
};
