// The roulette table on the frame library's wire.
#pragma once

#include "RouletteTable.h"
#include "tableserver/TableHandler.h"

namespace rouletteserver {

// The game's 35000 opens a round (or, in one, answers the state between
// rounds).
using RouletteHandler = tableserver::TableHandler<RouletteTable>;

// The login's room: the player's money, room level, mode and money unit.
gameserver::RoomSetup RouletteRoom(const Settings& settings, int roomLevel, int roomMode,
                                   int moneyUnit);

}  // namespace rouletteserver
