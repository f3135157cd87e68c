// The shell's rules: command line, RunMode, marker files, variants.
#include "shell/Shell.h"

#include "Launch.h"
#include "win/Paths.h"
#include "win/Process.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <optional>

char CommandLine[kCommandLineSize] = {};

bool SetCommandLine(std::string_view text) {
    std::memset(CommandLine, 0, sizeof CommandLine);
    if (text.size() >= kCommandLineSize) return false;
    std::memcpy(CommandLine, text.data(), text.size());
    return true;
}

std::string GameCommandLineText(int argc, char** argv) {
    if (auto handed = win::ReadHandOver(kGameLineEnv)) return *handed;
    if (argc <= 1) return {};
    std::string s;
    for (int i = 1; i < argc; ++i) s += std::string(" ") + argv[i];
    return s + " ";
}

namespace {

// The seventh line from its eighth character on, as a whole integer.
std::optional<int> SeatNumber(const std::string& line) {
    if (line.size() <= 7) return std::nullopt;
    std::string s = line.substr(7);
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i >= s.size()) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(uint8_t(s[i]))) return std::nullopt;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return std::nullopt;
    }
    v = neg ? -v : v;
    if (v > 2147483647LL) return std::nullopt;
    return int(v);
}

}  // namespace

RunModeResult RunModeFromLines(const std::vector<std::string>& lines, RunModeRule rule) {
    RunModeResult r;
    r.runMode = 3;
    if (rule == RunModeRule::OnlyShow) {
        for (const auto& line : lines)
            if (line.find("OnlyShow=1") != std::string::npos) {
                r.runMode = 2;
                break;
            }
        return r;
    }
    // A file too short or without the number is a seat of no cabinet: 3.
    if (lines.size() < 8) return r;
    auto seat = SeatNumber(lines[6]);
    if (!seat) return r;
    r.seatNumber = *seat;
    r.runMode = lines[7] == "Seat=0" ? 2 : 3;
    return r;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file, bool* found) {
    std::ifstream in(file, std::ios::binary);
    if (found) *found = bool(in);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

RunModeResult ReadRunMode(const std::filesystem::path& folder, const char* commandLine, RunModeRule rule) {
    if (!commandLine || commandLine[0] == 0) return {1, 0};
    bool found = false;
    auto lines = ReadLines(folder / "ArcadeData.txt", &found);
    if (!found) return {0, 0};
    return RunModeFromLines(lines, rule);
}

bool RunsInWindow(const std::filesystem::path& folder, bool debugModeCounts) {
    std::error_code ec;
    return std::filesystem::exists(folder / "WindowMode.txt", ec) ||
           (debugModeCounts && std::filesystem::exists(folder / "DebugMode.txt", ec));
}

const std::vector<GameVariant>& GameVariants() {
    using R = RunModeRule;
    using M = MoneySlot;
    // game, program, title, TForm2, DebugMode, rule, stored, cursor, icon, black, no resize, F1, slot 4, caption
    static const std::vector<GameVariant> table = {
        {19, "Game019.exe", true, true, true, R::Seat, false, true, false, true, true, false, M::Forward, "Games"},
        {23, "Game023.exe", true, false, true, R::OnlyShow, true, false, false, false, true, true, M::Empty, "Form1"},
        {18, "Game018.exe", true, true, false, R::Seat, true, true, false, false, false, true, M::Forward, "BlackJack"},
        {16, "Game016.exe", false, false, true, R::Seat, false, true, false, false, false, true, M::Forward, "骰寶"},
        {10, "Game010.exe", true, false, true, R::Seat, false, true, false, false, false, true, M::Forward, "BlackJack"},
        {20, "Game020.exe", true, true, true, R::Seat, true, true, true, false, true, true, M::Forward, "Baccarat"},
        {3, "Game003.exe", true, false, true, R::OnlyShow, true, false, true, false, true, true, M::Forward, "Roulette"},
        {4, "Game004.exe", true, false, false, R::OnlyShow, true, true, false, false, true, true, M::LibraryBody, "Form1"},
        {6, "Game006.exe", false, false, false, R::OnlyShow, true, true, false, false, true, true, M::LibraryBody, "Form1"},
    };
    return table;
}

const GameVariant& Variant(int game) {
    for (const auto& v : GameVariants())
        if (v.game == game) return v;
    throw std::out_of_range("no game " + std::to_string(game));
}

namespace {
std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

std::filesystem::path ShellFolder() { return FolderOverride().empty() ? win::ProgramFolder() : FolderOverride(); }
void SetShellFolder(const std::filesystem::path& folder) { FolderOverride() = folder; }
