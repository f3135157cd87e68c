// The roulette table on the frame library's wire: the game's 35000 opens a
// round (or, in one, answers the state between rounds), its other messages go
// to the table, the table's answers back to the game, and the peer's tick
// advances the table's clock (the platform clock, which tests replace).
#pragma once

#include <functional>
#include <mutex>

#include "RouletteTable.h"
#include "gameserver/GameServerPeer.h"

namespace rouletteserver {

class RouletteHandler : public gameserver::GameHandler {
public:
    RouletteHandler(Settings settings, uint32_t seed) : table_(std::move(settings), seed) {}

    void OnLogin(gameserver::Session& session, const gameserver::LoginInfo& login) override;
    void OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) override;
    void OnTick(gameserver::Session& session, uint32_t now) override;
    void OnClientGone(gameserver::Session& session) override;

    // Runs fn on the table under the handler's lock; what it returns is sent
    // through the session of the last call (tests script results and 35007).
    void With(const std::function<std::vector<Message>(RouletteTable&)>& fn);

private:
    std::mutex mutex_;
    RouletteTable table_;
    gameserver::Session* session_ = nullptr;
};

// The login's room: the player's money, room level, mode and money unit.
gameserver::RoomSetup RouletteRoom(const Settings& settings, int roomLevel, int roomMode,
                                   int moneyUnit);

}  // namespace rouletteserver
