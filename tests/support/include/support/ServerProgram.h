// The lobby-server program in a process of its own, playing a scenario: for
// tests that cross programs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "win/Process.h"

namespace support {

class LobbyServerProgram {
public:
    ~LobbyServerProgram();
    // Writes the scenario into folder, starts program on a free port and
    // waits until it says where it listens; false (and why in error) else.
    bool Start(const std::filesystem::path& program, const std::filesystem::path& folder,
               const std::string& scenario, std::string* error);
    int Port() const { return port_; }
    void Stop();

private:
    std::unique_ptr<win::ChildProcess> process_;
    int port_ = 0;
};

}  // namespace support
