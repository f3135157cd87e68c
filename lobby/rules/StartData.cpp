/*
 * Reads the start data from a command line or from the lines of a start file, and derives the
 * single-game rule from the version text. Both parsers return a new StartData, or nothing when the
 * form or a width is wrong, and leave the shared object of Start untouched. Start and
 * ProgramPathOverride each hand out a reference to one object made on first use, so a change
 * through it is seen by later callers.
 */
#include "StartData.h"

#include <cmath>
#include <cstdlib>

StartData& Start() {
    static StartData data;
    return data;
}

std::filesystem::path& ProgramPathOverride() {
    static std::filesystem::path path;
    return path;
}

namespace {

// The cast keeps bytes from 0x80 up, which may be negative as plain char, from counting as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Strictly less, because the width includes the terminating zero: an address may have 15
// characters, not 16.
bool Fits(const std::string& s, size_t width) { return s.size() < width; }

bool FieldsFit(const StartData& d) {
    return Fits(d.serverAddress, kServerAddressWidth) && Fits(d.userId, kUserIdWidth) &&
           Fits(d.password, kPasswordWidth) && Fits(d.version, kVersionWidth);
}

}  // namespace

std::string_view TrimText(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<StartData> ParseCommandLine(std::string_view commandLine, std::string_view marker) {
    // An empty marker is refused explicitly, since a search for it would succeed in any text.
    if (marker.empty() || commandLine.find(marker) == std::string_view::npos) return std::nullopt;
    StartData d;
    const size_t amp = commandLine.find('&');
    if (amp == std::string_view::npos) {
        d.startMode = kStartManual;
        return d;
    }
    // After the first '&' come address, user, password and version: "&host&id&pw&1.0" fills all
    // four. The first three must each be followed by another '&'.
    std::string_view rest = TrimText(commandLine.substr(amp + 1));
    std::string* fields[] = {&d.serverAddress, &d.userId, &d.password};
    for (std::string* field : fields) {
        const size_t next = rest.find('&');
        if (rest.empty() || rest == "0" || next == std::string_view::npos) return std::nullopt;
        *field = std::string(TrimText(rest.substr(0, next)));
        rest = TrimText(rest.substr(next + 1));
    }
    // The whole remainder replaces the default version, even when it is empty.
    d.version = std::string(rest);
    d.startMode = kStartAuto;
    if (!FieldsFit(d)) return std::nullopt;
    return d;
}

std::optional<StartData> ParseStartFile(const std::vector<std::string>& lines) {
    if (lines.size() != 3) return std::nullopt;
    StartData d;
    d.serverAddress = lines[0];
    d.userId = lines[1];
    d.password = lines[2];
    // The file has no version line, so the version keeps its default "1.0".
    d.startMode = kStartAuto;
    if (!FieldsFit(d)) return std::nullopt;
    return d;
}

std::optional<std::string> ParsePortListLine(std::string_view line) {
    if (line.substr(0, 3) != "AP=") return std::nullopt;
    std::string_view rest = line.substr(3);
    size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    if (end == 0 || end >= kServerAddressWidth) return std::nullopt;
    return std::string(rest.substr(0, end));
}

SingleGameRule SingleGameFromVersion(std::string_view version) {
    const std::string text(TrimText(version));
    char* end = nullptr;
    const double v = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    // The number must use up the whole text, so "1.3x" ends the program, as do "inf" and "nan",
    // which strtod accepts.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) return {SingleGameRule::Exit};
    if (v == 1.3) return {SingleGameRule::FromSettings};
    if (v > 2) {
        // 2.25 gives 225 and so game 25; 2.5 gives 250 and so 50, which is out of range.
        const int game = int(std::fmod(std::trunc(v * 100), 100.0));
        if (game < 1 || game > 30) return {SingleGameRule::Exit};
        return {SingleGameRule::Game, game};
    }
    return {};
}
