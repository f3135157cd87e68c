// The mahjong table as the hosts (the whole road, the demo's peers) run it
// for game 23.
#pragma once

#include <optional>

#include "MahjongTable.h"

namespace mahjongserver {

// The script every hosted table plays from the player's next login on (a
// scripted road in the tests); nullopt: the tables play from their seeds.
void SetHostedScript(std::optional<Script> script);

}  // namespace mahjongserver
