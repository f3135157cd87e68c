// Game servers by game number, for peers that host the server of whatever
// game the lobby starts (the whole road, the demo). Each family's server
// registers its games in its own source, one line a game:
//
//   CASINO_GAME_SERVER(19, "slot", slotserver::HostSlot);
//
// and names that source once in its CMakeLists (casino_game_server, which
// keeps the linker from dropping the registration). See README.md.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gameserver/GameServerPeer.h"

namespace gameserver {

// What a host asks of a game server it starts.
struct HostOptions {
    int game = 0;
    uint32_t seed = 1;
    int32_t startCredit = 100000;  // the lobby's credit the player comes with
    std::string nickname;          // Big5, as the lobby's login reply names the player
    int roomLevel = 1;             // the room's first parameter (the slot: its media set)
    int roomMode = 3;
    int moneyUnit = 1;
    // The betting time of a table that times its rounds, in seconds; 0: the
    // table's own. Tests that play whole rounds shorten it.
    int betSeconds = 0;
};

// One game server as a host runs it: the handler, the room the login
// answers with, and what the lobby server needs when the player goes.
class HostedGame {
public:
    virtual ~HostedGame() = default;
    virtual GameHandler& Handler() = 0;
    virtual RoomSetup Room() const = 0;
    // The player's credit at the table now, in the lobby's units.
    virtual int32_t Credit() = 0;
    // The message by which the player leaves the table; a game without one
    // is taken as left when its client goes.
    virtual bool Leaves(std::span<const uint8_t> msg) const { return false; }
};

using HostFactory = std::unique_ptr<HostedGame> (*)(const HostOptions& options);

struct GameServerEntry {
    int game = 0;
    const char* name = "";
    HostFactory make = nullptr;
};

// false (and a line on stderr) when the game already has a server.
bool RegisterGameServer(const GameServerEntry& entry);
const GameServerEntry* FindGameServer(int game);
// Every registered entry, by game number.
std::vector<GameServerEntry> GameServers();

}  // namespace gameserver

#define CASINO_GAME_SERVER_JOIN2(a, b) a##b
#define CASINO_GAME_SERVER_JOIN(a, b) CASINO_GAME_SERVER_JOIN2(a, b)
#define CASINO_GAME_SERVER(game, name, factory)                                                   \
    [[maybe_unused]] static const bool CASINO_GAME_SERVER_JOIN(kGameServerRegistered, __LINE__) = \
        ::gameserver::RegisterGameServer({game, name, factory})
