// The machine games' servers on the frame library's wire: each game message
// goes to the table under a lock, its replies go back to the game.
#pragma once

#include <functional>
#include <mutex>

#include "FruitTable.h"
#include "PokerTable.h"
#include "gameserver/GameServerPeer.h"

namespace machineserver {

template <class Table>
class TableHandler : public gameserver::GameHandler {
public:
    template <class... Args>
    explicit TableHandler(Args&&... args) : table_(std::forward<Args>(args)...) {}

    void OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) override {
        std::vector<std::vector<uint8_t>> replies;
        {
            std::lock_guard lock(mutex_);
            replies = table_.Handle(msg);
        }
        for (const auto& r : replies) session.Send(r);
    }

    // Runs fn on the table under the handler's lock (scripts and checks).
    template <class Fn>
    auto With(Fn&& fn) {
        std::lock_guard lock(mutex_);
        return fn(table_);
    }

private:
    std::mutex mutex_;
    Table table_;
};

using FruitHandler = TableHandler<FruitTable>;
using PokerHandler = TableHandler<PokerTable>;

// The login of a machine game: the player alone at seat 0 with the credit.
gameserver::RoomSetup MachineRoom(int32_t credit);

}  // namespace machineserver
