/*
 * Turns the text of a hall's game list into entries and works out which games a page shows and
 * where a page step leads. Pages count from 0. The functions keep no state, so the caller stores
 * the hall and page that StepHallPage returns.
 */
#include "HallsData.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr size_t kWebPrefix = 7;  // "http://"

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

int ToInt(std::string_view s) {
    s = Trim(s);
    int v = 0;
    const char* end = s.data() + s.size();
    // from_chars takes a minus sign but no plus, so a plus is skipped here.
    const char* begin = s.data() + (!s.empty() && s.front() == '+' ? 1 : 0);
    const auto r = std::from_chars(begin, end, v);
    // The whole text must be used up: "4x", an empty entry and a number too large for int all
    // throw.
    if (s.empty() || r.ec != std::errc() || r.ptr != end)
        throw EHallDataError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

// 12 games give page 1, 13 give page 2. No games would give -1, so StepHallPage passes over empty
// halls first.
int LastHallPage(int games) {
    return games / kGamesPerHallPage + (games % kGamesPerHallPage ? 1 : 0) - 1;
}

}  // namespace

std::vector<HallGame> ParseGameData(std::string_view text) {
    std::vector<HallGame> games;
    text = Trim(text);
    if (text.empty()) return games;
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        HallGame g;
        const size_t open = entry.find('(');
        if (open == std::string_view::npos) {
            g.game = ToInt(entry);
        } else {
            g.game = ToInt(entry.substr(0, open));
            const std::string_view rest = entry.substr(open + 1);
            // Without a closing parenthesis the rest of the entry is taken, so "23(2" reads as
            // "23(2)".
            g.param = ToInt(rest.substr(0, rest.find(')')));
        }
        games.push_back(g);
        if (comma == std::string_view::npos) break;
        text = Trim(text.substr(comma + 1));
        if (text.empty()) break;  // a trailing comma ends the list
    }
    return games;
}

std::string HallWebAddress(std::string_view gameNet) {
    return gameNet.size() > kWebPrefix ? std::string(gameNet.substr(kWebPrefix)) : std::string();
}

// Page 2 of 13 games is 12..13, one game; a page past the end gives an empty range, never a
// reversed one.
HallPageRange HallPage(int page, int games) {
    const int first = std::max(0, page) * kGamesPerHallPage;
    return {first, std::max(first, std::min(first + kGamesPerHallPage, games))};
}

HallStep StepHallPage(const std::vector<Hall>& halls, int hall, int page, int direction) {
    const int count = int(halls.size());
    if (count == 0 || hall < 0 || hall >= count) return {hall, page, false};
    if (direction < 0 && page > 0) return {hall, page - 1, false};
    if (direction > 0 && halls[size_t(hall)].games > (page + 1) * kGamesPerHallPage)
        return {hall, page + 1, false};
    // Runs up to count so that the starting hall is tried last: when it alone has games, the step
    // wraps round to it and reopens it.
    for (int i = 1; i <= count; ++i) {
        // The second remainder keeps the index positive: back from hall 0 of 3, -1 becomes 2.
        const int h = ((hall + (direction < 0 ? -i : i)) % count + count) % count;
        const int games = halls[size_t(h)].games;
        if (games <= 0) continue;
        return {h, direction < 0 ? LastHallPage(games) : 0, true};
    }
    return {hall, page, false};
}
