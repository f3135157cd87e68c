/*
 * Passes each decoded game message to the slot table under the handler's lock and sends back its
 * answers, and builds the room a slot login is given.
 */
#include "SlotServer.h"

#include <algorithm>
#include <cstdio>

namespace slotserver {

void SlotHandler::OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) {
    const auto out = slot::DecodeOutgoing(msg);
    if (!out) {
        const auto h = slot::ReadHeader(msg);
        std::fprintf(stderr, "slot-server: ignored message %d\n", h ? h->id : -1);
        return;
    }
    std::vector<std::vector<uint8_t>> replies;
    {
        // The lock ends before the answers are sent, so With does not wait for the network.
        std::lock_guard lock(mutex_);
        replies = table_.Handle(*out);
    }
    for (const auto& r : replies) session.Send(r);
}

gameserver::RoomSetup SlotRoom(const Settings& settings, int mediaSet, int roomMode, int moneyUnit) {
    gameserver::RoomSetup room;
    room.handle = 1;
    // The max keeps a credit ratio of 0 from dividing by zero.
    room.money = settings.startCredits / std::max(settings.setup.creditRatio, 1);
    room.params = {mediaSet, 0, 0, roomMode, moneyUnit};
    return room;
}

}  // namespace slotserver
