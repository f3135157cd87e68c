// The peers of the whole road in one process: the lobby test server playing
// a scenario and the game server of each game the scenario starts, joined
// the way the real servers are: a start message points at the actual port
// of the server of its game (found by game number in the registry of
// peers/game-servers), and when the player leaves that table the lobby
// server reports the player back in the lobby with the table's credit.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gameserver/Registry.h"
#include "peer/LobbyServer.h"
#include "peer/Scenario.h"

namespace road {

// Written in a scenario's start line where the port of that line's game
// server belongs: "start 19 127.0.0.1 @GAME_PORT@ 100000".
inline constexpr std::string_view kGamePortMark = "@GAME_PORT@";

// Replaces the port mark of every start line by port(game), game being the
// line's first word after "start"; nullopt (and why in error) when a line's
// game has no port.
std::optional<std::string> FillGamePorts(
    std::string_view text, const std::function<std::optional<uint16_t>(int game)>& port,
    std::string* error);

struct RoadOptions {
    uint16_t lobbyPort = 0;  // 0: a free port
    uint32_t seed = 1;
    int roomLevel = 1;  // the room's first parameter (the slot: media set Source01)
    int roomMode = 3;
    int betSeconds = 0;  // the tables' betting time; 0: each table's own
};

class RoadPeers {
public:
    explicit RoadPeers(RoadOptions options = {});
    ~RoadPeers();

    // Starts the game server of every game the scenario starts, fills their
    // ports into it and starts the lobby server with it; false (and why in
    // error) otherwise.
    bool Start(std::string_view scenarioText, std::string* error);
    bool StartFromFile(const std::filesystem::path& scenario, std::string* error);
    void Stop();

    peer::LobbyServer& Lobby() { return lobby_; }
    // The games hosted, by game number.
    std::vector<int> Games() const;
    // The server of a hosted game; null when the scenario starts no such game.
    gameserver::GameServerPeer* Server(int game);
    // The player's credit at the game's table.
    int32_t Credit(int game);
    // The credit the lobby server holds: the login's until a table reports.
    int32_t LobbyCredit() const { return credit_.load(); }
    // How many times the player left a table.
    int Returns() const { return returns_.load(); }

private:
    struct Hosted;
    class Watch;
    std::optional<uint16_t> Host(int game, std::string* error);
    void PlayerLeft(Hosted& hosted);
    void Seat(Hosted& hosted, gameserver::RoomSetup& room);

    RoadOptions options_;
    int32_t startCredit_ = 100000;
    std::string nickname_;  // Big5, as the login reply carries it
    std::map<int, std::unique_ptr<Hosted>> hosted_;
    peer::LobbyServer lobby_;
    std::atomic<int> returns_{0};
    std::atomic<int32_t> credit_{0};
};

}  // namespace road
