// The sic bo table on the frame library's wire.
#pragma once

#include "SicboTable.h"
#include "tableserver/TableHandler.h"

namespace sicboserver {

using SicboHandler = tableserver::TableHandler<SicboTable>;

// The login's room: the player's seat and money, the bots, room mode and unit.
gameserver::RoomSetup SicboRoom(const Settings& settings);

}  // namespace sicboserver
