// Scenario playback for the lobby server: a file of messages to send and
// answers to give, read by `lobby-server --scenario FILE`.
#pragma once

#include "peer/LobbyServer.h"

#include <filesystem>
#include <string>

namespace peer {

// Installs the scenario of file on server; false (and why in error) when it
// cannot be read.
bool LoadScenario(LobbyServer& server, const std::filesystem::path& file, std::string* error);

}  // namespace peer
