// The mahjong game server on the frame library's wire: each game message goes
// to the table and its answers go back to the game.
#pragma once

#include <functional>
#include <mutex>

#include "MahjongTable.h"
#include "gameserver/GameServerPeer.h"

namespace mahjongserver {

class MahjongHandler : public gameserver::GameHandler {
public:
    MahjongHandler(Settings settings, uint32_t seed, int clientSeat,
                   std::string clientName = "Player")
        : table_(settings, seed, clientSeat, std::move(clientName)) {}

    void OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) override;

    // Runs fn on the table under the handler's lock (scripts and checks).
    void With(const std::function<void(MahjongTable&)>& fn) {
        std::lock_guard lock(mutex_);
        fn(table_);
    }

private:
    std::mutex mutex_;
    MahjongTable table_;
};

// The login's room: the client at clientSeat, the three computer seats.
gameserver::RoomSetup MahjongRoom(const Settings& settings, int clientSeat, int roomLevel,
                                  int roomMode);

}  // namespace mahjongserver
