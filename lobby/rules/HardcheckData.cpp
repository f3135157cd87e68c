/*
 * Reads the hardware check's result file from the install folder, once as a plain pass or fail and
 * once as the state of the check window. Both readers hand their text to ParseCheckResult, and a
 * result of 0 is the pass.
 */
#include "HardcheckData.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "text/Big5.h"

std::optional<int> ParseCheckResult(std::string_view text) {
    constexpr std::string_view kPrefix = "CheckResult=";
    if (text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    const std::string rest(text.substr(kPrefix.size()));
    const char* p = rest.c_str();
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* digits = (*p == '+' || *p == '-') ? p + 1 : p;
    // strtol returns 0 for text without digits, which would count as a pass, so a digit is
    // demanded first.
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return std::nullopt;
    errno = 0;
    const long v = std::strtol(p, nullptr, 10);
    // The ERANGE test catches overflow of long, the limits catch values that fit long but not int.
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

bool CheckDataPasses(const std::filesystem::path& installFolder) {
    std::ifstream in(installFolder / kCheckDataFile, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // An empty optional never equals 0, so an unreadable line fails.
    return ParseCheckResult(line) == 0;
}

CheckView LoadCheckView(const std::filesystem::path& installFolder, LobbyKind lobbyKind,
                        int& result) {
    CheckView view;
    std::ifstream in(installFolder / kCheckDataFile, std::ios::binary);
    if (!in) return view;
    view.enterVisible = true;
    std::string word;
    char c;
    while (in.get(c) && std::isspace(static_cast<unsigned char>(c))) {
    }
    while (in && !std::isspace(static_cast<unsigned char>(c)) && word.size() < 119) {
        word += c;
        if (!in.get(c)) break;
    }
    // `result` is both input and output: when the word does not parse, the caller's value stays
    // and decides the view.
    if (auto r = ParseCheckResult(word)) result = *r;
    view.enterEnabled = result < 3;

    char buf[64];
    if (lobbyKind == LobbyKind::Standard) {
        std::snprintf(buf, sizeof buf, text::B5("測試結果分配在%d區").c_str(), result + 1);
        // Results count from 0, areas from 1: result 2 shows as area 3.
        view.resultText = buf;
    } else if (view.enterEnabled) {
        // Outside the Standard kind only 0 may enter; 1 and 2 are turned back with a message, and
        // 3 or more leaves the text unset.
        if (result != 0) {
            view.enterEnabled = false;
            view.resultText = "Hardware is lower than recommand";
        } else {
            std::snprintf(buf, sizeof buf, "Result = Area %d", result + 1);
            view.resultText = buf;
        }
    }
    return view;
}
