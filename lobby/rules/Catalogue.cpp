/*
 * Holds the table of games and works out stakes, caps and entry credit from it. The constructor
 * copies the constant table into rows; lobby kind and name file then overwrite single fields, and
 * the free functions read the result. MinimumCredit builds on StakeForLevel and StakeCap, so a
 * changed base stake reaches all three. Adjustments belong before the first reading, since nothing
 * here recomputes earlier answers.
 */
#include "Catalogue.h"

#include <iterator>
#include <span>
#include <string_view>

#include "StartData.h"
#include "text/Big5.h"
#include "text/Lines.h"

namespace {

struct InitialRow {
    int32_t kind, minPlayers, maxPlayers;
    const char* name;  // Big5
    int32_t s, t, o1, o2, o3, flag;
};

// clang-format off
constexpr InitialRow kInitial[kGameCount] = {
    {0, 0, 0,  "\xb3\x6f\xac\x4f\xaa\xc5\xaa\xba", 0, 0, 0, 0, 0, 0},
    {1, 1, 50, "Gallop",               0,     0,   0,   0,   0, 0},
    {0, 1, 1,  "Slot",                 0,     0,   0,   0,   0, 0},
    {1, 1, 50, "Roulette",           100, 20000,   0,   0,   0, 0},
    {0, 1, 1,  "Tobbin",               0,     0,   0,   0,   0, 0},
    {1, 1, 8,  "Dice",                 1,  2000,   0,   0,   0, 0},
    {0, 1, 1,  "5PK",                  0,     0,   0,   0,   0, 0},
    {1, 1, 8,  "Yes Tolvy",          100,   100,   0,   0,   0, 0},
    {0, 1, 1,  "Slot Machine",         0,     0,   0,   0,   0, 0},
    {0, 4, 4,  "Sevens",              10,     0,  15,  10,   8, 0},
    {2, 1, 6,  "Black Jack",           1,   200,  10,  30,  50, 0},
    {1, 1, 50, "Baccarat",           100, 20000,  10,  30,  50, 0},
    {3, 2, 4,  "Show Hand",           10,   100,   0,   0,   0, 0},
    {3, 2, 4,  "Poke 13",             50,   100,  40,  30,  20, 0},
    {4, 1, 2,  "Mahjong 16",         100,   100, 100, 200, 300, 0},
    {3, 2, 4,  "Big 2",               10,     0,  20,  15,  10, 0},
    {1, 1, 8,  "Sicbo",              100, 40000,   0,   0,   0, 0},
    {3, 2, 8,  "Danger",             100,   100,   0,   0,   0, 0},
    {2, 1, 2,  "Royal Black Jack",   100, 20000,  10,  30,  50, 0},
    {0, 1, 1,  "5 wheels 20 lines",    0,     0,   0,   0,   0, 0},
    {2, 1, 8,  "Baccarat(Old)",      100, 20000,  10,  30,  50, 0},
    {0, 1, 1,  "5 wheels 9 lines",     0,     0,   0,   0,   0, 0},
    {0, 3, 3,  "Doudezhu",           100,     0,  15,  10,   8, 0},
    {0, 4, 4,  "Mahjong 16(4P)",     100,   100,  15,  10,   5, 1},
    {0, 3, 3,  "Big 2(3P)",          100,     0,  20,  15,  10, 0},
    {3, 2, 6,  "Texas",               50,     0,   0,   0,   0, 0},
    {0, 3, 3,  "Poke 13(3P)",        100,     0,  20,  15,  10, 0},
    {0, 4, 4,  "Mahjong 13(4P)",     100,   100,  15,  10,   5, 1},
    {0, 1, 1,  "Neo Slot",             0,     0,   0,   0,   0, 0},
    {0, 1, 1,  "Hot Shot",             0,     0,   0,   0,   0, 0},
    {0, 1, 1,  "\xc4\x77\xb5\x65\xa4\xa4", 0, 0, 0, 0, 0, 0},
};
// clang-format on

// Level multipliers; nullopt for a level a table has no value for.
constexpr int64_t kMulA[] = {1, 5, 10};
// Game 13 only: with base stake 50, levels 0..2 require 1000, 2000 and 4000.
constexpr int64_t kMulB[] = {1, 2, 4};
constexpr int64_t kMulC[] = {1, 2, 5};
// The kStake tables serve StakeForLevel; 23 is shared with game 27, and 24 with game 26.
constexpr int64_t kStake22[] = {1, 5, 10};
constexpr int64_t kStake23[] = {1, 3, 5, 10};
constexpr int64_t kStake24[] = {1, 2, 4, 5, 10};
constexpr int64_t kStake25[] = {1, 2, 4};

// 0 for a level a table has no value for (every multiplier is positive).
int64_t Pick(std::span<const int64_t> values, int level) {
    if (level < 0 || static_cast<size_t>(level) >= values.size()) return 0;
    return values[static_cast<size_t>(level)];
}

}  // namespace

GameCatalogue::GameCatalogue() {
    for (int r = 0; r < kGameCount; ++r) {
        const InitialRow& in = kInitial[r];
        sGameTypeData& row = rows_[r];
        // Row 0 carries number 1, so the index and not this field identifies a row.
        row.number = r == 0 ? 1 : r;
        row.kind = in.kind;
        row.minPlayers = in.minPlayers;
        row.maxPlayers = in.maxPlayers;
        row.name = in.name;
        // Has no column in the table; a value set through MutableRow is added to the requirement
        // in MinimumCredit.
        row.entryBase = 0;
        row.baseStake = in.s;
        row.upperStake = in.t;
        row.option = {in.o1, in.o2, in.o3};
        row.dialogFlag = in.flag;
    }
}

// Takes 64 bits so that a large number is refused before it is narrowed to an index.
const sGameTypeData* GameCatalogue::Row(int64_t game) const {
    return IsGameNumber(game) ? &rows_[static_cast<size_t>(game)] : nullptr;
}

sGameTypeData* GameCatalogue::MutableRow(int64_t game) {
    return IsGameNumber(game) ? &rows_[static_cast<size_t>(game)] : nullptr;
}

// Sets fixed values and never restores the others, so kinds applied one after another add up:
// Standard followed by OwnStakes leaves row 16 at 10 and 2000.
void GameCatalogue::AdjustForLobbyKind(LobbyKind lobbyKind) {
    if (lobbyKind == LobbyKind::Standard || lobbyKind == LobbyKind::NoHints) {
        rows_[3].baseStake = 10;
        rows_[3].upperStake = 4000;
        rows_[16].baseStake = 10;
        rows_[16].upperStake = 2000;
        rows_[20].upperStake = 2000;
        if (lobbyKind == LobbyKind::NoHints) rows_[23].option = {10, 5, 3};
    } else if (lobbyKind == LobbyKind::OwnStakes) {
        rows_[3].baseStake = 10;
        rows_[3].upperStake = 2000;
        rows_[20].upperStake = 5000;
    }
}

void GameCatalogue::ApplyNames(const std::vector<std::string>& lines) {
    // Stops at row 30, so further lines are ignored and row 0 keeps its name. A blank line keeps
    // the built-in name but still counts, which holds later lines to their numbers.
    for (size_t k = 1; k <= lines.size() && k < kGameCount; ++k) {
        std::string_view name = TrimText(lines[k - 1]);
        if (!name.empty()) rows_[k].name = text::CutBig5(name, sGameTypeData::kNameSize - 1);
    }
}

bool GameCatalogue::LoadNames(const std::filesystem::path& file) {
    const auto lines = text::ReadLines(file);
    if (!lines) return false;
    ApplyNames(*lines);
    return true;
}

// Built on the first call; every caller shares the one object, so a change made through it is seen
// by all.
GameCatalogue& LobbyCatalogue() {
    static GameCatalogue catalogue;
    return catalogue;
}

// Only games 22..27 scale with the level. Game 24 with base 100 at level 3 takes multiplier 5 and
// gives 500.
int32_t StakeForLevel(const GameCatalogue& cat, int game, int level) {
    const sGameTypeData* row = cat.Row(game);
    if (!row) return 0;
    const int32_t s = row->baseStake;
    if (game < 22 || game > 27) return s;
    // Must come before the table lookup: 99 lies outside the table and would count as multiplier
    // 1. Base 100 gives 50.
    if ((game == 23 || game == 27) && level == 99) return s / 2;
    std::span<const int64_t> table = kStake25;
    if (game == 22) table = kStake22;
    if (game == 23 || game == 27) table = kStake23;
    if (game == 24 || game == 26) table = kStake24;
    const int64_t m = Pick(table, level);
    // Pick's 0 means no entry, and the plain base stake is used then.
    return static_cast<int32_t>(s * (m ? m : 1));
}

// Looks up the resulting stake, not the level. With base 100, level 99 gives 50 and cap 20, level
// 2 gives 500 and cap 200; another base stake may match no case and so have no cap.
int32_t StakeCap(const GameCatalogue& cat, int game, int level) {
    if (game != 23 && game != 27) return kNoCap;
    // clang-format off
    switch (StakeForLevel(cat, game, level)) {
        case 50: return 20;
        case 100: return 50;
        case 300: return 100;
        case 500: return 200;
        case 1000: return 500;
        default: return kNoCap;
    }
    // clang-format on
}

// Returns the requirement itself, not the credit left over. Each case sets a term from stake,
// level and option, and the row's entryBase is added at the end.
int64_t MinimumCredit(const GameCatalogue& cat, int64_t credit, int create, int game, int level,
                      int option, int banker) {
    if (credit < 0) return -1;
    const sGameTypeData* row = cat.Row(game);
    if (!row || level < 0 || level > 99) return -1;

    const int64_t s = row->baseStake, t = row->upperStake;
    // Levels 0, 1, 2, 3 give 1, 5, 10, 15.
    const int64_t m5 = level == 0 ? 1 : 5 * static_cast<int64_t>(level);
    const int64_t mA = Pick(kMulA, level), mB = Pick(kMulB, level), mC = Pick(kMulC, level);
    // Banker terms apply only to a player who both creates the table and takes the bank.
    const bool asBanker = create != 0 && banker != 0;
    const bool hasOpt = option >= 0 && option < kOptionCount;
    const int64_t opt = hasOpt ? row->option[static_cast<size_t>(option)] : 0;
    auto stake = [&](int g) -> int64_t { return StakeForLevel(cat, g, level); };

    bool known = true;  // the game has a value for this level and option
    int64_t term = 0;
    // clang-format off
    switch (game) {
        case 3: term = s * m5; break;
        // Level 0 makes this term 0, unlike the games using m5.
        case 5: case 7: case 16: term = s * level; break;
        case 8: term = s; break;
        // Base 10 at level 1 gives 35 * 10 + 10 = 360.
        case 9: term = 35 * (s * level) + 10; break;
        case 10: case 18:
            known = mA != 0 && (!asBanker || hasOpt);
            // Covers the other seats. Game 10 at level 0 with option 0: 5 * 10 * 200 * 1 / 2 =
            // 5000. Halving comes last so that an odd factor loses nothing early.
            term = asBanker ? ((row->maxPlayers - 1) * opt * t * mA) / 2 : s * mA;
            break;
        case 11: case 20:
            known = !asBanker || hasOpt;
            term = asBanker ? t * m5 * opt * 10 : s * m5;
            break;
        case 12: known = mA != 0; term = 80 * s * mA; break;
        case 13: known = mB != 0; term = 20 * s * mB; break;
        // The option is needed here even without the bank: level 0 with option 0 gives 100 + 4 *
        // 100 = 500.
        case 14: known = mA != 0 && hasOpt; term = s * mA + 4 * opt; break;
        case 15: known = mC != 0; term = 20 * s * mC; break;
        case 17: known = mA != 0; term = s * mA; break;
        case 22: term = stake(22); break;
        // Stake plus four caps: level 0 gives 100 + 4 * 50 = 300. The cap is widened first because
        // four times kNoCap does not fit 32 bits.
        case 23: term = stake(23) + 4 * static_cast<int64_t>(StakeCap(cat, 23, level)); break;
        case 24: case 26: term = 16 * stake(game); break;
        case 25: term = 8 * stake(25); break;
        case 27: term = 8 * stake(27); break;
        default: break;  // machines: nothing
    }
    // clang-format on
    if (!known) return -1;
    const int64_t required = row->entryBase + term;
    return credit >= required ? required : -1;
}
