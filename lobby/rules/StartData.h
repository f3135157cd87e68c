// Where the lobby's start data comes from: the launcher's command line or the
// start file "NoUpdata.txt". Pure rules, no I/O.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Widths of the start data fields, terminating zero included.
inline constexpr size_t kServerAddressWidth = 16;
inline constexpr size_t kUserIdWidth = 24;
inline constexpr size_t kPasswordWidth = 36;
inline constexpr size_t kVersionWidth = 10;

enum StartModeValue : int { kStartManual = 0, kStartAuto = 1, kStartSingleGame = 2 };

struct StartData {
    std::string serverAddress;
    std::string userId;
    std::string password;
    std::string version = "1.0";
    int startMode = kStartManual;
};

// The program file the lobby takes its folder and side files from; empty
// means the running executable. Tests point it into a staged installation.
std::filesystem::path& ProgramPathOverride();

// The process-wide start data, filled before any window exists.
StartData& Start();

// Blanks and control characters off both ends.
std::string_view TrimText(std::string_view s);

// The command line (not empty). nullopt: the program ends at once without a
// message (no marker, a malformed field list, a field too long for its width).
std::optional<StartData> ParseCommandLine(std::string_view commandLine, std::string_view marker);

// The lines of "NoUpdata.txt": exactly three, untrimmed, each within its width.
std::optional<StartData> ParseStartFile(const std::vector<std::string>& lines);

// The server address of a "PortList.txt" line "AP=<address>": the text after
// "AP=" up to the first blank. nullopt for a line of another form or an
// address too long for its field.
std::optional<std::string> ParsePortListLine(std::string_view line);

// What the version text asks for.
struct SingleGameRule {
    enum Kind { None, FromSettings, Game, Exit } kind = None;
    int game = -1;  // for Game
};
// Version 1.3: the game of the settings file; above 2: game (v * 100
// truncated) mod 100 within 1..30, else the program ends. A text that is not
// a decimal number ends the program too.
SingleGameRule SingleGameFromVersion(std::string_view version);

// Login type of an automatic login: 1 for the version text "1.0" exactly.
inline int LoginTypeForVersion(std::string_view version) { return version == "1.0" ? 1 : 0; }
