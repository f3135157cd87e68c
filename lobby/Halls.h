// Halls mode: every hot button is a hall that holds either games, shown six
// to a page as picture buttons over the game panel, or a web address.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Main.h"
#include "fc/ImageBtn.h"
#include "fc/Imager.h"
#include "vcl/Graphics.h"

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

struct HallRecord {
    std::vector<HallGame> games;
    bool updata = true;
    std::vector<std::optional<TBitmap>> strips;  // per game, absent without a file
    std::vector<std::filesystem::path> titles;   // empty without a file
    std::vector<std::filesystem::path> rooms;    // empty without a file
    std::optional<TBitmap> title, icon;
};

struct HallsState : FormPart {
    std::vector<HallRecord> halls;
    std::array<TfcImageBtn*, 6> GameTypeBtn{};  // GameTypeBtn1 .. GameTypeBtn6
    TfcImager* LobbyTitle = nullptr;
    TfcImager* LobbyIcon = nullptr;
    TfcImager* TypeMark = nullptr;
    int buttonWidth = 0, buttonHeight = 0;
};

void OpenHall(TForm1& form, int hall, int page);
void ShowHallPage(TForm1& form);
// Frame f (0 normal, 1 under the mouse, 2 pressed) of a game strip as the
// button's normal picture.
void DrawGameButtonFrame(TfcImageBtn* button, const TBitmap& strip, int f);
