/*
 * Turns table states and catalogue rows into the texts and numbers of the room view. The stake
 * texts come from a per-game formula, with M5 and StepOf15And24 supplying the multiplier for a
 * stake level. For the hints, CountTablesByLevel groups a table list, CountForLevel picks one
 * group and HintText words it. Nothing is kept between calls, so each result depends on the
 * arguments alone.
 */
#include "RoomRules.h"

#include <algorithm>

#include "text/Big5.h"

namespace {

std::string Num(int64_t v) {
    return std::to_string(v);
}

std::string Range(int64_t a, int64_t b) {
    return Num(a) + " - " + Num(b);
}

// 5 * L, or 1 at level 0.
int64_t M5(int64_t level) {
    return level == 0 ? 1 : 5 * level;
}

// The two games differ only at level 2, where game 24 has 4 and the other 5. Levels above 4 fall
// back to 1.
int64_t StepOf15And24(int game, int64_t level) {
    switch (level) {
    case 0: return 1;
    case 1: return 2;
    case 2: return game == 24 ? 4 : 5;
    case 3: return 5;
    case 4: return 10;
    default: return 1;
    }
}

}  // namespace

std::pair<std::string, std::string> TableStatusLines(const sGameTypeData& game,
                                                     const sTableState& table) {
    const int64_t s = game.baseStake;
    const int64_t t = game.upperStake;
    const int64_t level = table.stakeLevel;
    // The option byte comes from the server: only 0..2 name a catalogue value.
    const bool hasOption = table.optionIndex < kOptionCount;
    const int64_t o = hasOption ? game.option[table.optionIndex] : 0;
    // Reads o only when the option index is valid; otherwise the whole line is empty, without its
    // label.
    auto optionLine = [&](std::string_view before, std::string_view after) {
        return hasOption ? text::B5(before) + Num(o) + text::B5(after) : std::string();
    };
    const std::string points = text::B5("遊戲點數");

    switch (game.number) {
    case 3:
    // With a base stake of 10, an upper stake of 100 and level 2 this gives "100 - 300": the lower
    // end grows by M5, the upper end by level + 1.
    case 5: return {Range(s * M5(level), t * (level + 1)), ""};
    case 7: return {Num(s * M5(level)), ""};
    case 9: return {points + Num(s * (level + 1)), optionLine("出牌時間", "秒")};
    case 10:
    // Unlike games 3 and 5, both ends grow by M5 here.
    case 11: return {Range(s * M5(level), t * M5(level)), optionLine("最少", "局")};
    case 12:
    case 17: return {points + Num(s * M5(level)), ""};
    // Levels 0, 1, 2 and 3 multiply the base stake by 1, 2, 4 and 6.
    case 13: return {points + Num(s * (level == 0 ? 1 : 2 * level)), optionLine("思考時間", "秒")};
    case 14:
    case 23: return {text::B5("基本底 : ") + Num(s * M5(level)), optionLine("基本台 : ", "")};
    case 15:
    case 24:
        return {points + Num(s * StepOf15And24(game.number, level)), optionLine("思考時間", "秒")};
    default: return {"", ""};
    }
}

int TableCapacity(const sGameTypeData& game, const sTableState& table) {
    int capacity =
        game.kind == kKindFixedSeats || game.kind == kKindMahjongPair ? game.minPlayers : game.maxPlayers;
    if (game.number == 14 && table.flags == 1) ++capacity;
    return capacity;
}

// Both numbers get the width of the capacity, with leading zeros: 3 players of 12 give the cells
// 0, 3, 10, 1, 2.
std::vector<int> SeatCounterCells(int players, int capacity) {
    int digits = 1;
    // Ten to the power of digits. A ten-digit capacity makes it 10000000000, which needs 64 bits.
    int64_t modulus = 10;
    for (int64_t c = capacity < 0 ? 0 : capacity; c >= 10; c /= 10) {
        ++digits;
        modulus *= 10;
    }
    auto put = [&](std::vector<int>& cells, int64_t value) {
        // A negative number shows as 0, and a number too wide for its cells keeps only its low
        // digits: 12 players at a capacity of 8 show as 2.
        value = (value < 0 ? 0 : value) % modulus;
        std::vector<int> part(size_t(digits), 0);
        for (int i = digits - 1; i >= 0; --i, value /= 10) part[size_t(i)] = int(value % 10);
        cells.insert(cells.end(), part.begin(), part.end());
    };
    std::vector<int> cells;
    put(cells, players);
    cells.push_back(kSeparatorCell);
    put(cells, capacity);
    return cells;
}

bool AcceptTableList(const GameCatalogue& cat, LobbyKind lobbyKind, bool roomShown, int shownGame,
                     int listGame) {
    if (lobbyKind == LobbyKind::Standard) return roomShown && listGame == shownGame;
    const sGameTypeData* row = cat.Row(listGame);
    // A game the catalogue does not list is refused.
    if (!row) return false;
    return row->kind == kKindCardTable || (row->kind == kKindFixedSeats && row->minPlayers != 1);
}

std::vector<LevelCount> CountTablesByLevel(const TableList& list, int maxPlayers) {
    std::vector<LevelCount> counts;
    for (const sTableState& t : list.tables) {
        if (t.Free()) continue;
        // Levels above the cap share one entry, so tables at levels 100 and 130 are counted
        // together.
        const int level = std::min<int>(t.stakeLevel, kHintLevelCap);
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const LevelCount& c) { return c.level == level; });
        // The iterator is taken from insert because growing the vector can invalidate the old one.
        if (it == counts.end()) it = counts.insert(counts.end(), LevelCount{level, 0, 0});
        ++it->tables;
        // With a maximum of 4, tables of 1, 4 and 5 players add 3, 0 and 0.
        it->freeSeats += std::max(0, maxPlayers - int(t.players));
    }
    return counts;
}

// A level without occupied tables gives zero counts. Levels above kHintLevelCap are filed under
// the cap, so asking for 130 finds nothing even when such tables exist.
LevelCount CountForLevel(const std::vector<LevelCount>& counts, int level) {
    for (const LevelCount& c : counts)
        if (c.level == level) return c;
    return {level, 0, 0};
}

std::string HintText(const LevelCount& c, const std::string& t35, const std::string& t36,
                     const std::string& t37, const std::string& t38) {
    return t35 + " : " + Num(c.tables) + " , " + t36 + " : " + Num(c.freeSeats) + "\n" +
           (c.freeSeats != 0 ? t37 : t38);
}
