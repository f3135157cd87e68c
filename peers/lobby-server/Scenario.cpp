// Placeholder until scenario playback is written: a scenario is refused.
#include "peer/Scenario.h"

namespace peer {

bool LoadScenario(LobbyServer&, const std::filesystem::path& file, std::string* error) {
    if (error) *error = "scenario playback is not built in: " + file.string();
    return false;
}

}  // namespace peer
