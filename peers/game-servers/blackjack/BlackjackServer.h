// The blackjack table server on the frame library's wire: each game message
// goes to the table, its answers go back, and a tick ends the betting time.
#pragma once

#include "BlackjackTable.h"

#include "gameserver/GameServerPeer.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace bjserver {

class BlackjackHandler : public gameserver::GameHandler {
public:
    BlackjackHandler(TableSettings settings, uint32_t seed);
    ~BlackjackHandler() override;

    void OnLogin(gameserver::Session& session, const gameserver::LoginInfo& login) override;
    void OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) override;

    // Ends the betting clock's thread; call it before the peer goes.
    void StopTicking();

    // Runs fn on the table under the handler's lock (scripts and checks).
    void With(const std::function<void(BlackjackTable&)>& fn) {
        std::lock_guard lock(mutex_);
        fn(table_);
    }

private:
    void TickLoop();

    std::mutex mutex_;
    BlackjackTable table_;
    gameserver::Session* session_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread ticker_;
};

// The login's room: the own seat as the player's handle, the bots and the
// dealer as the other seats.
gameserver::RoomSetup BlackjackRoom(const TableSettings& settings, int roomLevel, int roomMode, int moneyUnit);

}  // namespace bjserver
