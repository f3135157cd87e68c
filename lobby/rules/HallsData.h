// The game lists of the halls: which games a hall holds, its web address when
// it holds none, and its pages of game buttons.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kGamesPerHallPage = 6;

struct HallGame {
    int game = 0;
    int param = 0;  // stake level of the request
    bool operator==(const HallGame&) const = default;
};

// A GameData entry that is not a number.
class EHallDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "19,23(2), 4": game numbers, each with an optional parameter in
// parentheses; a trailing comma adds no entry. EHallDataError on an entry
// that is not a number.
std::vector<HallGame> ParseGameData(std::string_view text);
// GameNet without its first seven characters ("http://"); empty when short.
std::string HallWebAddress(std::string_view gameNet);
// Games first .. last - 1 of a hall's page.
struct HallPageRange {
    int first = 0;
    int last = 0;
};
HallPageRange HallPage(int page, int games);

// One hall of halls mode as the commands step through them.
struct Hall {
    int games = 0;
    std::string link;    // web address of a hall without games
    bool updata = true;  // the install check while the hall is open
};

// A hall's page step: the hall and page to show, and whether the hall opens
// anew (OpenHall) or only its game buttons are redrawn.
struct HallStep {
    int hall = 0;
    int page = 0;
    bool reopen = false;
};
// Previous (-1) or next (+1) page from (hall, page) over halls with games.
HallStep StepHallPage(const std::vector<Hall>& halls, int hall, int page, int direction);
