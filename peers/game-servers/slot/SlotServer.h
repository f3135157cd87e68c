// The slot game server on the frame library's wire: each game message goes
// to the table and its answers go back to the game.
#pragma once

#include "SlotTable.h"

#include "gameserver/GameServerPeer.h"

#include <functional>
#include <mutex>

namespace slotserver {

class SlotHandler : public gameserver::GameHandler {
public:
    SlotHandler(Settings settings, uint32_t seed) : table_(settings, seed) {}

    void OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) override;

    // Runs fn on the table under the handler's lock (scripts and checks).
    void With(const std::function<void(SlotTable&)>& fn) {
        std::lock_guard lock(mutex_);
        fn(table_);
    }

private:
    std::mutex mutex_;
    SlotTable table_;
};

// The login's room for a slot game: media set, room mode and money unit.
gameserver::RoomSetup SlotRoom(const Settings& settings, int mediaSet, int roomMode, int moneyUnit);

}  // namespace slotserver
