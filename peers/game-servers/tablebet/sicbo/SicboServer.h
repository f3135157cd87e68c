// The sic bo table on the frame library's wire: messages go to the table,
// its answers back to the game, and a ticker advances the table's clock.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "SicboTable.h"
#include "gameserver/GameServerPeer.h"

namespace sicboserver {

// Milliseconds for the table; tests may supply their own.
using TickSource = std::function<uint32_t()>;
uint32_t SteadyTick();

class SicboHandler : public gameserver::GameHandler {
public:
    SicboHandler(Settings settings, uint32_t seed, TickSource tick = SteadyTick);
    ~SicboHandler() override;

    void OnLogin(gameserver::Session& session, const gameserver::LoginInfo& login) override;
    void OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) override;

    // Stops the ticker; call before the server it sends through goes.
    void Stop();

    // Runs fn on the table under the handler's lock and sends what it returns.
    void With(const std::function<std::vector<Message>(SicboTable&)>& fn);

private:
    void Tick();
    void SendAll(const std::vector<Message>& out);

    std::mutex mutex_;
    SicboTable table_;
    TickSource tick_;
    gameserver::Session* session_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread ticker_;
};

// The login's room: the player's seat and money, the bots, room mode and unit.
gameserver::RoomSetup SicboRoom(const Settings& settings);

}  // namespace sicboserver
