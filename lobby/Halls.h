// Halls mode: every hot button is a hall that holds either games, shown six
// to a page as picture buttons over the game panel, or a web address.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "HallsData.h"
#include "Main.h"
#include "fc/ImageBtn.h"
#include "fc/Imager.h"
#include "vcl/Graphics.h"

struct HallRecord {
    std::vector<HallGame> games;
    bool updata = true;
    std::vector<std::optional<TBitmap>> strips;  // per game, absent without a file
    std::vector<std::filesystem::path> titles;   // empty without a file
    std::vector<std::filesystem::path> rooms;    // empty without a file
    std::optional<TBitmap> title, icon;
};

struct HallsState {
    std::vector<HallRecord> halls;
    std::array<TfcImageBtn*, 6> GameTypeBtn{};  // GameTypeBtn1 .. GameTypeBtn6
    TfcImager* LobbyTitle = nullptr;
    TfcImager* LobbyIcon = nullptr;
    TfcImager* TypeMark = nullptr;
    TfcImager* HeadImage = nullptr;  // halls mode, after the login
    int buttonWidth = 0, buttonHeight = 0;
};

void OpenHall(TForm1& form, int hall, int page);
void ShowHallPage(TForm1& form);
// Frame f (0 normal, 1 under the mouse, 2 pressed) of a game strip as the
// button's normal picture.
void DrawGameButtonFrame(TfcImageBtn* button, const TBitmap& strip, int f);
