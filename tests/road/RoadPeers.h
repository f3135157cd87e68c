// The peers of the whole road in one process: the lobby test server playing
// a scenario and the slot game server, joined the way the real servers are:
// the lobby's start message points at the slot server's actual port, and
// when the player leaves the slot table the lobby server reports the player
// back in the lobby with the table's credit.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "SlotServer.h"
#include "peer/LobbyServer.h"
#include "peer/Scenario.h"

namespace road {

// Written in a scenario where the slot server's port belongs.
inline constexpr std::string_view kSlotPortMark = "@SLOT_PORT@";

// Replaces every port mark in text by port.
std::string FillSlotPort(std::string_view text, uint16_t port);

struct RoadOptions {
    uint16_t lobbyPort = 0;  // 0: a free port
    uint16_t slotPort = 0;
    uint32_t seed = 1;
    int mediaSet = 1;  // room level: the slot media set Source01
    int roomMode = 3;
};

class RoadPeers {
public:
    explicit RoadPeers(RoadOptions options = {});
    ~RoadPeers();

    // Starts the slot server, fills its port into the scenario text and
    // starts the lobby server with it; false (and why in error) otherwise.
    bool Start(std::string_view scenarioText, std::string* error);
    bool StartFromFile(const std::filesystem::path& scenario, std::string* error);
    void Stop();

    peer::LobbyServer& Lobby() { return lobby_; }
    gameserver::GameServerPeer& Slot() { return *slot_; }
    slotserver::SlotHandler& Table() { return *table_; }
    int TableCredits();
    // How many times the player left the slot table.
    int Returns() const { return returns_.load(); }

private:
    class Watch;
    void PlayerLeft();

    RoadOptions options_;
    slotserver::Settings settings_;
    std::unique_ptr<slotserver::SlotHandler> table_;
    std::unique_ptr<Watch> watch_;
    std::unique_ptr<gameserver::GameServerPeer> slot_;
    peer::LobbyServer lobby_;
    std::string nickname_;  // Big5, as the login reply carries it
    std::atomic<int> returns_{0};
};

}  // namespace road
