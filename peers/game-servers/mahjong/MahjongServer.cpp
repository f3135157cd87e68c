/*
 * Hands each game message to the table and sends its answers back in order, and fills the login
 * room with three computer seats around the client.
 */
#include "MahjongServer.h"

namespace mahjongserver {

void MahjongHandler::OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) {
    std::vector<Message> replies;
    {
        std::lock_guard lock(mutex_);
        replies = table_.Handle(msg);
    }
    // Sent after the lock is released, so a slow send does not hold up With.
    for (const auto& r : replies) session.Send(r);
}

gameserver::RoomSetup MahjongRoom(const Settings& settings, int clientSeat, int roomLevel,
                                  int roomMode) {
    gameserver::RoomSetup room;
    room.handle = clientSeat;
    room.playerMax = 4;
    room.money = settings.startMoney;
    room.params = {roomLevel, 0, 0, roomMode, 1};
    for (int s = 0; s < 4; ++s)
        if (s != clientSeat)
            room.others.push_back({s, ComputerName(s), settings.startMoney, s % 2});
    return room;
}

}  // namespace mahjongserver
