// The baccarat table on the frame library's wire.
#pragma once

#include "BaccaratTable.h"
#include "tableserver/TableHandler.h"

namespace baccaratserver {

using BaccaratHandler = tableserver::TableHandler<BaccaratTable>;

// The login's room: the player's seat and money, the bots, the player-banker
// parameter, room mode and unit.
gameserver::RoomSetup BaccaratRoom(const Settings& settings, int moneyUnit);

}  // namespace baccaratserver
