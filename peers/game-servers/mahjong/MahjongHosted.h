// The mahjong table as the hosts (the whole road, the demo's peers) run it
// for game 23.
#pragma once

#include <optional>

#include "MahjongTable.h"

namespace mahjongserver {

// The script every hosted table made from now on plays (a scripted road in
// the tests); nullopt: the tables play from their seeds again.
void SetHostedScript(std::optional<Script> script);

}  // namespace mahjongserver
