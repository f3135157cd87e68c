// Rules of the room view worked out from a table list and the catalogue:
// the two status lines of a table, its seat capacity and counter cells, and
// the hint counts of the hot buttons. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Catalogue.h"
#include "wire/Messages.h"

inline constexpr int kTablesPerPage = 6;
inline constexpr int kRoomPages = kTableCount / kTablesPerPage;  // 4
inline constexpr int kSeparatorCell = 10;  // the digit strip's eleventh cell
inline constexpr int kHintLevelCap = 100;  // stake levels above it count as it

// Status(k) and Status_1(k) of an occupied table (Big5). An option index the
// catalogue has no value for leaves the option line empty.
std::pair<std::string, std::string> TableStatusLines(const sGameTypeData& game,
                                                     const sTableState& table);

// Seats of a table: the minimum of players for kinds 0 and 4, the maximum for
// the others; game 14 has one more when the table's flags byte is 1.
int TableCapacity(const sGameTypeData& game, const sTableState& table);

// Digit-strip cells of a seat counter: players as d digits, the separator,
// capacity as d digits, d being the number of digits of capacity.
std::vector<int> SeatCounterCells(int players, int capacity);

// Whether the room view takes a 15013: lobby kind 0 only for the shown game
// while the view is open; other kinds only for multi-player table games.
bool AcceptTableList(const GameCatalogue& cat, LobbyKind lobbyKind, bool roomShown, int shownGame,
                     int listGame);

// Occupied tables and free seats of one stake level.
struct LevelCount {
    int level = 0;
    int tables = 0;
    int freeSeats = 0;
};
// Per stake level in order of first appearance; seats beyond the maximum
// never count as negative free seats.
std::vector<LevelCount> CountTablesByLevel(const TableList& list, int maxPlayers);
LevelCount CountForLevel(const std::vector<LevelCount>& counts, int level);

// "%s : %d , %s : %d\n" of texts 35 and 36 and the counts, then text 37 when
// seats are free, text 38 when none are.
std::string HintText(const LevelCount& c, const std::string& t35, const std::string& t36,
                     const std::string& t37, const std::string& t38);
