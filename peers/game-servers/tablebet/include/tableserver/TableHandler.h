// A table game's server on the frame library's wire, the same for every
// table: a login connects the player, messages go to the table, its answers
// back to the game, and the peer's tick advances the table's clock (the
// platform clock, which tests replace). Table offers OnConnect(now),
// OnMessage(msg, now), Advance(now) and OnDisconnect().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "gameserver/GameServerPeer.h"
#include "gameserver/Registry.h"
#include "win/Clock.h"

namespace tableserver {

template <class Table>
class TableHandler : public gameserver::GameHandler {
public:
    template <class... Args>
    explicit TableHandler(Args&&... args) : table_(std::forward<Args>(args)...) {}

    void OnLogin(gameserver::Session& session, const gameserver::LoginInfo&) override {
        std::lock_guard lock(mutex_);
        session_ = &session;
        SendAll(session, table_.OnConnect(win::GetTickCount()));
    }
    void OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) override {
        std::lock_guard lock(mutex_);
        session_ = &session;
        SendAll(session, table_.OnMessage(msg, win::GetTickCount()));
    }
    void OnTick(gameserver::Session& session, uint32_t now) override {
        std::lock_guard lock(mutex_);
        SendAll(session, table_.Advance(now));
    }
    // The session ends with the client: nothing is sent through it after.
    void OnClientGone(gameserver::Session&) override {
        std::lock_guard lock(mutex_);
        session_ = nullptr;
        table_.OnDisconnect();
    }

    // Runs fn on the table under the handler's lock; what it returns is sent
    // through the session of the last call (tests script table events).
    void With(const std::function<std::vector<gameserver::Message>(Table&)>& fn) {
        std::lock_guard lock(mutex_);
        const auto out = fn(table_);
        if (session_) SendAll(*session_, out);
    }

private:
    static void SendAll(gameserver::Session& session, const std::vector<gameserver::Message>& out) {
        for (const auto& m : out) session.Send(m);
    }

    std::mutex mutex_;
    Table table_;
    gameserver::Session* session_ = nullptr;
};

// The table server as a host runs it: its settings, its handler, the login's
// room (made from the settings), the player's credit read under the handler's lock, and the message
// by which the player leaves (none: gone when the client goes).
template <class Table, class Settings>
class HostedTable : public gameserver::HostedGame {
public:
    using CreditOf = int32_t (*)(const Table&, const Settings&);
    using LeaveTest = bool (*)(std::span<const uint8_t>);

    HostedTable(Settings settings, uint32_t seed, gameserver::RoomSetup room, CreditOf credit,
                LeaveTest leaves = nullptr)
        : settings_(std::move(settings)),
          handler_(settings_, seed),
          room_(std::move(room)),
          credit_(credit),
          leaves_(leaves) {}

    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override { return room_; }
    int32_t Credit() override {
        int32_t money = 0;
        handler_.With([&](Table& t) {
            money = credit_(t, settings_);
            return std::vector<gameserver::Message>{};
        });
        return money;
    }
    bool Leaves(std::span<const uint8_t> msg) const override { return leaves_ && leaves_(msg); }

private:
    Settings settings_;
    TableHandler<Table> handler_;
    gameserver::RoomSetup room_;
    CreditOf credit_;
    LeaveTest leaves_;
};

}  // namespace tableserver
