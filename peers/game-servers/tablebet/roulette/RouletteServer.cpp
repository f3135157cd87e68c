/*
 * Builds the roulette login's room: table and money come from the settings, level, mode and unit
 * from the caller.
 */
#include "RouletteServer.h"

namespace rouletteserver {

gameserver::RoomSetup RouletteRoom(const Settings& s, int roomLevel, int roomMode, int moneyUnit) {
    gameserver::RoomSetup room;
    room.handle = 0;
    room.playerMax = 8;
    room.table = s.table;
    room.money = s.playerMoney;
    room.params = {roomLevel, 0, 0, roomMode, moneyUnit};
    return room;
}

}  // namespace rouletteserver
