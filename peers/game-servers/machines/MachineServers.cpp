/*
 * Builds a machine game's login, setting just handle 0 and the money.
 */
#include "MachineServers.h"

namespace machineserver {

gameserver::RoomSetup MachineRoom(int32_t credit) {
    gameserver::RoomSetup room;
    room.handle = 0;
    room.money = credit;
    return room;
}

}  // namespace machineserver
