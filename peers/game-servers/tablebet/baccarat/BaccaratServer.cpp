/*
 * Fills the room for a baccarat login from the table's settings.
 */
#include "BaccaratServer.h"

namespace baccaratserver {

gameserver::RoomSetup BaccaratRoom(const Settings& s, int moneyUnit) {
    gameserver::RoomSetup room;
    room.handle = s.playerSeat;
    room.playerMax = 8;
    room.table = s.table;
    room.money = s.playerMoney;
    room.params = {0, 0, s.playerBanker ? 1 : 0, s.roomMode, moneyUnit};
    // The fields are seat, name, money and sex, so each bot gets sex 1.
    for (const auto& b : s.bots) room.others.push_back({b.seat, b.name, b.money, 1});
    return room;
}

}  // namespace baccaratserver
