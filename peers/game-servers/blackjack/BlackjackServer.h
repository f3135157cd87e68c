// The blackjack table server on the frame library's wire: each game message
// goes to the table, its answers go back, and the peer's tick ends the
// betting time.
#pragma once

#include <functional>
#include <mutex>

#include "BlackjackTable.h"
#include "gameserver/GameServerPeer.h"

namespace bjserver {

class BlackjackHandler : public gameserver::GameHandler {
public:
    BlackjackHandler(TableSettings settings, uint32_t seed) : table_(std::move(settings), seed) {}

    void OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) override;
    void OnTick(gameserver::Session& session, uint32_t now) override;

    // Runs fn on the table under the handler's lock (scripts and checks).
    void With(const std::function<void(BlackjackTable&)>& fn) {
        std::lock_guard lock(mutex_);
        fn(table_);
    }

private:
    std::mutex mutex_;
    BlackjackTable table_;
};

// The table a host or the demo plays: game 18 alone at the own seat, game 10
// with bots at seats 1 and 5 beside it.
TableSettings HostTable(int game, int ownSeat, int32_t startMoney);

// The login's room: the own seat as the player's handle, the bots and the
// dealer as the other seats.
gameserver::RoomSetup BlackjackRoom(const TableSettings& settings, int roomLevel, int roomMode,
                                    int moneyUnit);

}  // namespace bjserver
