// Game programs as child processes of the lobby (platform/win underneath).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Launch.h"

// Starts program (a file of the install folder, by its full path) with no
// arguments in folder; the game finds commandLine through kGameLineEnv.
std::unique_ptr<GameProcess> StartGameProcess(const std::filesystem::path& program,
                                              const std::filesystem::path& folder,
                                              const std::string& commandLine, std::string& error);
// Starts program without arguments or hand-over (the hardware test).
std::unique_ptr<GameProcess> StartPlainProcess(const std::filesystem::path& program,
                                               const std::filesystem::path& folder,
                                               std::string& error);
