// The lobby's built-in game catalogue and the stake rules worked out from it.
// Plain data and pure functions; the lobby adjusts one catalogue at login and
// only reads it afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "wire/LobbyKind.h"

inline constexpr int kGameCount = 31;   // game numbers 0..30
inline constexpr int kOptionCount = 3;  // option indexes 0..2
inline constexpr int32_t kNoCap = std::numeric_limits<int32_t>::max();
inline constexpr int32_t kAnyCredit = std::numeric_limits<int32_t>::max();

constexpr bool IsGameNumber(int64_t game) {
    return game >= 0 && game < kGameCount;
}

// Kinds of game (the kind column).
enum GameKind : int32_t {
    kKindFixedSeats = 0,  // machines and fixed tables
    kKindOpenRoom = 1,
    kKindBanker = 2,
    kKindCardTable = 3,
    kKindMahjongPair = 4,
};

// One record of the catalogue.
struct sGameTypeData {
    static constexpr size_t kNameSize = 160;  // with its terminating zero
    int32_t number = 0;
    int32_t kind = 0;
    int32_t minPlayers = 0;
    int32_t maxPlayers = 0;
    std::string name;  // Big5, at most kNameSize - 1 bytes
    int32_t entryBase = 0;
    int32_t baseStake = 0;   // S
    int32_t upperStake = 0;  // T
    std::array<int32_t, kOptionCount> option{};
    int32_t dialogFlag = 0;

    // A one-seat machine: entered from its button, windowed in lobby kind 0.
    bool OnePlayerMachine() const { return kind == kKindFixedSeats && maxPlayers == 1; }
};

class GameCatalogue {
public:
    GameCatalogue();  // the initial values

    // nullptr for a number outside 0..30.
    const sGameTypeData* Row(int64_t game) const;
    sGameTypeData* MutableRow(int64_t game);

    // The few stake and option values some lobby kinds change.
    void AdjustForLobbyKind(LobbyKind lobbyKind);
    // Line k (from 1) of "GameName.dat", trimmed, names row k when not empty.
    void ApplyNames(const std::vector<std::string>& lines);
    // Reads the file when it exists; false when it does not.
    bool LoadNames(const std::filesystem::path& file);

private:
    std::array<sGameTypeData, kGameCount> rows_;
};

// The lobby's own catalogue, initial values at program start.
GameCatalogue& LobbyCatalogue();

// Stake of a stake level; 0 for an unknown game.
int32_t StakeForLevel(const GameCatalogue& cat, int game, int level);
// Cap of a mahjong stake; kNoCap when there is none.
int32_t StakeCap(const GameCatalogue& cat, int game, int level);
// Credit the entry requires, or -1 when credit is below it or negative. An
// unknown game, a stake level outside 0..99, or a level or option index the
// game has no value for also give -1, whatever the credit. Worked out in 64
// bits, so a large product is never wrapped into a small requirement.
int64_t MinimumCredit(const GameCatalogue& cat, int64_t credit, int create, int game, int level,
                      int option, int banker);
