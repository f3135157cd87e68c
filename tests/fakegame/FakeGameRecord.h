// What the stand-in game writes down, and how a test reads it back.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

inline constexpr char kFakeGameRecord[] = "fakegame.record";  // in its working folder
inline constexpr char kFakeGameQuit[] = "fakegame.quit";      // create it to end the game

// The record's "key=value" lines; empty when there is none yet.
inline std::map<std::string, std::string> ReadFakeGameRecord(const std::filesystem::path& file) {
    std::map<std::string, std::string> out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}
