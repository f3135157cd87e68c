/*
 * Fills the login's room from the table settings, so the client sees the same seats, money and
 * unit the table uses.
 */
#include "SicboServer.h"

namespace sicboserver {

gameserver::RoomSetup SicboRoom(const Settings& s) {
    gameserver::RoomSetup room;
    room.handle = s.playerSeat;
    room.playerMax = 8;
    room.table = s.table;
    room.money = s.playerMoney;
    room.params = {0, 0, 0, s.roomMode, MoneyUnitOf(s.roomMode)};
    for (const auto& b : s.bots) room.others.push_back({b.seat, b.name, b.money, 1});
    return room;
}

}  // namespace sicboserver
