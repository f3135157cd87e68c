// Walls for scripted tables: the deal gives each seat the tiles asked for,
// the rest of every hand is quiet, and the front draws come in the order
// given.
#pragma once

#include <array>
#include <vector>

#include "MahjongTable.h"
#include "PawnLogic.h"

namespace mahjongserver {

using mahjong::TileCode;

// A wall of 144 tiles for a table whose seat s has wind s (seat 0 deals):
// each seat's listed tiles, the dealer's 17th, then the front draws in
// order. The rest of each hand is filled with single tiles of 9-17, 23-27,
// 29, 31 and 32 (then any other kind), so that suit 0 and the other honours
// are held only where asked for; the flowers lie beyond the 100th tile.
// Empty when more than four of a kind are asked for.
std::vector<TileCode> DealtWall(std::array<std::vector<TileCode>, 4> hands, TileCode seventeenth,
                                const std::vector<TileCode>& draws = {});

// The road's table: the player (seat 0) deals and discards its drawn 33;
// seat 1's first draw, a 5, completes 000 111 222 333 444 55, a win by
// itself on the first turn after the player's (three points from each other
// seat). The next hands play from the seed.
Script FirstDrawWinScript();

}  // namespace mahjongserver
