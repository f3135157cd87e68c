// The baccarat table on the frame library's wire: messages go to the table,
// its answers back to the game, and the peer's tick advances the table's
// clock (the platform clock, which tests replace).
#pragma once

#include <functional>
#include <mutex>

#include "BaccaratTable.h"
#include "gameserver/GameServerPeer.h"

namespace baccaratserver {

class BaccaratHandler : public gameserver::GameHandler {
public:
    BaccaratHandler(Settings settings, uint32_t seed) : table_(std::move(settings), seed) {}

    void OnLogin(gameserver::Session& session, const gameserver::LoginInfo& login) override;
    void OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) override;
    void OnTick(gameserver::Session& session, uint32_t now) override;
    void OnClientGone(gameserver::Session& session) override;

    // Runs fn on the table under the handler's lock; what it returns is sent
    // through the session of the last call (tests script table events).
    void With(const std::function<std::vector<Message>(BaccaratTable&)>& fn);

private:
    std::mutex mutex_;
    BaccaratTable table_;
    gameserver::Session* session_ = nullptr;
};

// The login's room: the player's seat and money, the bots, the player-banker
// parameter, room mode and unit.
gameserver::RoomSetup BaccaratRoom(const Settings& settings, int moneyUnit);

}  // namespace baccaratserver
