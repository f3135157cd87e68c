// The result file of the 3D hardware test, "CheckData.dat" in the install
// folder: its first line is "CheckResult=%d", 0 best, below 3 may enter.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "wire/LobbyKind.h"

inline constexpr char kCheckDataFile[] = "CheckData.dat";
inline constexpr char kHardwareTestProgram[] = "Demo.exe";

// The number of a text that starts "CheckResult=" and a decimal number.
std::optional<int> ParseCheckResult(std::string_view text);

// True when the file exists and its first line holds the result 0.
bool CheckDataPasses(const std::filesystem::path& installFolder);

// What the test dialog shows after reading the file.
struct CheckView {
    bool enterVisible = false;
    bool enterEnabled = false;
    std::string resultText;  // Big5; the label stays hidden
};

// Reads the first word of the file (at most 119 bytes). The result keeps its
// value when the file has no readable result.
CheckView LoadCheckView(const std::filesystem::path& installFolder, LobbyKind lobbyKind,
                        int& result);
