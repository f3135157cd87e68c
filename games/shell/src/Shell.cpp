// The shell's rules: command line, RunMode, marker files, variants.
#include "shell/Shell.h"

#include <cctype>
#include <cstring>
#include <optional>

#include "text/Lines.h"
#include "win/Paths.h"
#include "win/Process.h"

// Zero-filled text shared by the whole shell: SetCommandLine writes it, and FormCreate hands it to
// both ReadRunMode and the bridge's Initial.
char CommandLine[kCommandLineSize] = {};

bool SetCommandLine(std::string_view text) {
    // Cleared before the length check, so a refused text leaves an empty line and not the previous
    // one. ReadRunMode then answers run mode 1.
    std::memset(CommandLine, 0, sizeof CommandLine);
    // A text of exactly kCommandLineSize is refused too, since one zero must remain at the end for
    // readers of a C string.
    if (text.size() >= kCommandLineSize) return false;
    std::memcpy(CommandLine, text.data(), text.size());
    return true;
}

std::string GameCommandLineText(int argc, char** argv) {
    // A handed-over line wins over argv and is returned as it is, without added spaces.
    if (auto handed = win::ReadHandOver(win::kGameLineEnv)) return *handed;
    if (argc <= 1) return {};
    std::string s;
    // Each argument gets a space in front and the line one at its end, so the arguments a and b
    // give " a b ". With no arguments the result is empty, not a single space.
    for (int i = 1; i < argc; ++i) s += std::string(" ") + argv[i];
    return s + " ";
}

namespace {

// The seventh line from its eighth character on, as a whole integer.
std::optional<int> SeatNumber(const std::string& line) {
    // Seven characters or fewer leave nothing to read as a number.
    if (line.size() <= 7) return std::nullopt;
    std::string s = line.substr(7);
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    // Blanks alone, or a sign with no digit after it, are no number.
    if (i >= s.size()) return std::nullopt;
    long long v = 0;
    for (; i < s.size(); ++i) {
        // The cast matters: isdigit is undefined for a negative char, which a Big5 byte can be. A
        // character after the digits, even a space, rejects the whole line.
        if (!std::isdigit(uint8_t(s[i]))) return std::nullopt;
        v = v * 10 + (s[i] - '0');
        // Checked after each digit, so a long row of digits can't overflow v. The bound is one
        // above the largest int because -2147483648 is still valid; the sign is applied only after
        // the loop.
        if (v > 2147483648LL) return std::nullopt;
    }
    v = neg ? -v : v;
    // Turns away +2147483648, which the bound in the loop lets through.
    if (v > 2147483647LL) return std::nullopt;
    return int(v);
}

}  // namespace

// Yields only run mode 2 or 3. Under OnlyShow the text may stand anywhere in any line, and
// seatNumber keeps its default. Under the seat rule the seventh line gives the number and the
// eighth must equal "Seat=0" exactly for mode 2. Seven characters and then 12 on the seventh line,
// with "Seat=0" on the eighth, give seat 12 in mode 2.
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
    // The number is kept even when the eighth line then makes the mode 3.
    r.seatNumber = *seat;
    r.runMode = lines[7] == "Seat=0" ? 2 : 3;
    return r;
}

RunModeResult ReadRunMode(const std::filesystem::path& folder, const char* commandLine,
                          RunModeRule rule) {
    // Tested before the file is read: without a command line the mode is 1 whatever ArcadeData.txt
    // holds.
    if (!commandLine || commandLine[0] == 0) return {1, 0};
    const auto lines = text::ReadLines(folder / "ArcadeData.txt");
    // Mode 0 means that no lines could be had from the file. An empty but readable file goes on to
    // the rule and ends as mode 3.
    if (!lines) return {0, 0};
    return RunModeFromLines(*lines, rule);
}

bool RunsInWindow(const std::filesystem::path& folder, bool debugModeCounts) {
    // With an error code, a failed lookup counts as an absent marker and does not throw. Only the
    // presence of a marker matters, not its content.
    std::error_code ec;
    return std::filesystem::exists(folder / "WindowMode.txt", ec) ||
           (debugModeCounts && std::filesystem::exists(folder / "DebugMode.txt", ec));
}

const std::vector<GameVariant>& GameVariants() {
    using R = RunModeRule;
    using M = MoneySlot;
    // Built on the first call and kept until the program ends, so references into it stay valid. A
    // field left out of an entry takes its default, and the fields must follow the order of their
    // declaration.
    static const std::vector<GameVariant> table = {
        {.game = 19,
         .program = "Game019.exe",
         .title = true,
         .errorBoxAtStart = true,
         .debugModeMarker = true,
         .rule = R::Seat,
         .cursorOffScreen = true,
         .blackBackground = true,
         .refusesResize = true,
         .moneySlot = M::Forward,
         .designCaption = "Games"},
        {.game = 23,
         .program = "Game023.exe",
         .title = true,
         .debugModeMarker = true,
         .rule = R::OnlyShow,
         .storesRunMode = true,
         .refusesResize = true,
         .snapOnF1 = true,
         .moneySlot = M::Empty,
         .designCaption = "Form1"},
        {.game = 18,
         .program = "Game018.exe",
         .title = true,
         .errorBoxAtStart = true,
         .rule = R::Seat,
         .storesRunMode = true,
         .cursorOffScreen = true,
         .snapOnF1 = true,
         .moneySlot = M::Forward,
         .designCaption = "BlackJack"},
        {.game = 16,
         .program = "Game016.exe",
         .debugModeMarker = true,
         .rule = R::Seat,
         .cursorOffScreen = true,
         .snapOnF1 = true,
         .moneySlot = M::Forward,
         .designCaption = "骰寶"},
        {.game = 10,
         .program = "Game010.exe",
         .title = true,
         .debugModeMarker = true,
         .rule = R::Seat,
         .cursorOffScreen = true,
         .snapOnF1 = true,
         .moneySlot = M::Forward,
         .designCaption = "BlackJack"},
        {.game = 20,
         .program = "Game020.exe",
         .title = true,
         .errorBoxAtStart = true,
         .debugModeMarker = true,
         .rule = R::Seat,
         .storesRunMode = true,
         .cursorOffScreen = true,
         .iconAtStart = true,
         .refusesResize = true,
         .snapOnF1 = true,
         .moneySlot = M::Forward,
         .designCaption = "Baccarat"},
        {.game = 3,
         .program = "Game003.exe",
         .title = true,
         .debugModeMarker = true,
         .rule = R::OnlyShow,
         .storesRunMode = true,
         .iconAtStart = true,
         .refusesResize = true,
         .snapOnF1 = true,
         .moneySlot = M::Forward,
         .designCaption = "Roulette"},
        {.game = 4,
         .program = "Game004.exe",
         .title = true,
         .rule = R::OnlyShow,
         .storesRunMode = true,
         .cursorOffScreen = true,
         .refusesResize = true,
         .snapOnF1 = true,
         .moneySlot = M::LibraryBody,
         .designCaption = "Form1"},
        {.game = 6,
         .program = "Game006.exe",
         .rule = R::OnlyShow,
         .storesRunMode = true,
         .cursorOffScreen = true,
         .refusesResize = true,
         .snapOnF1 = true,
         .moneySlot = M::LibraryBody,
         .designCaption = "Form1"},
    };
    return table;
}

const GameVariant& Variant(int game) {
    for (const auto& v : GameVariants())
        if (v.game == game) return v;
    // A number without an entry throws, so callers never get a default variant.
    throw std::out_of_range("no game " + std::to_string(game));
}

namespace {
std::filesystem::path& FolderOverride() {
    // Being local to the function, the path is constructed on first use, even when that happens
    // during static initialisation.
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

std::filesystem::path ShellFolder() {
    return FolderOverride().empty() ? win::ProgramFolder() : FolderOverride();
}
// Set it before FormCreate, which asks for the folder once and uses it for the markers, the run
// mode and the icon. An empty path brings the program's own folder back.
void SetShellFolder(const std::filesystem::path& folder) {
    FolderOverride() = folder;
}
