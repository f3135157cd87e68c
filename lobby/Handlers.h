// What the lobby window's message handlers keep: the texts and marks of the
// online count, the player list, the VIP counts and the last VIP tables.
#pragma once

#include "Main.h"
#include "wire/Messages.h"

#include <array>
#include <optional>
#include <string>

inline constexpr int kStatusIconCount = 4;  // icons 0..3 of the window's icon list
inline constexpr int kVipLevels = 5;        // stake levels 0..4

struct LobbyScreenState {
    std::string onlineText;  // fcLabel1
    std::string nickname;    // fcLabel2
    std::string vipName;     // VIPName
    bool vipNameVisible = false;
    bool manListShown = false;  // ManListPanel

    // Man1 .. Man10 and ManStatus1 .. ManStatus10.
    struct PlayerLabel {
        std::string name;
        PlayerColour colour = PlayerColour::Green;
        bool visible = false;
        int icon = 0;
        bool iconVisible = false;
    };
    std::array<PlayerLabel, kMaxListedPlayers> players{};

    // VIPParam0 .. VIPParam4.
    std::array<std::string, kVipLevels> vipParams{};
    bool vipParamsVisible = false;
    std::optional<Payload> vipSnapshot;  // the last 15044, whole
};

// "%d" of n, n x n + 101 for lobby kind 2, else "線上人數 : %d" (Big5).
std::string OnlineCountText(LobbyKind lobbyKind, int32_t n);

// Seated players and seats per stake level of a VIP table list; tables of
// stake levels above 4 are not counted.
struct VipCounts {
    std::array<int, kVipLevels> seated{};
    std::array<int, kVipLevels> seats{};
};
VipCounts CountVipTables(const TableList& list, int seatsPerTable);
