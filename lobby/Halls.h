// Halls mode: every hot button is a hall that holds either games, shown six
// to a page as picture buttons over the game panel, or a web address.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "HallsData.h"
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

class HoverState;
class LobbyNavigation;
class QWidget;
class RoomView;
class Skin;
class SkinAnimations;
class TIniFile;
struct LobbyRecords;

// The halls of halls mode: their records and pictures, read when the skin
// loads, the game buttons of a hall's page and the hall's title and icon.
// The widgets are made on the window while the skin loads.
class LobbyHalls {
public:
    LobbyHalls(QWidget& window, const LobbyRecords& records, Skin& skin,
               LobbyNavigation& navigation, RoomView& room, SkinAnimations& animations,
               HoverState& hover);
    LobbyHalls(const LobbyHalls&) = delete;
    LobbyHalls& operator=(const LobbyHalls&) = delete;

    // One hall per hot button from the skin file's sections, with its
    // pictures; the game buttons and the room panels on the button grid.
    void LoadHalls(const TIniFile& ini);
    void OpenHall(int hall, int page);
    void ShowHallPage();

    const std::vector<HallRecord>& Halls() const { return halls_; }

    std::array<TfcImageBtn*, kGamesPerHallPage> GameTypeBtn{};  // GameTypeBtn1 .. GameTypeBtn6
    TfcImager* LobbyTitle = nullptr;
    TfcImager* LobbyIcon = nullptr;
    TfcImager* TypeMark = nullptr;
    TfcImager* HeadImage = nullptr;  // halls mode, after the login

private:
    // The hall page's game of button k (0 .. 5) and its index in the hall.
    const HallRecord* PageHall(int& index, int k) const;
    void GameButtonFrame(int k, int frame);
    void GameButtonClick(int k);
    TfcImageBtn* MakeGameButton(int k);
    TfcImager* MakeImage(const char* name);

    QWidget& window_;
    const LobbyRecords& records_;
    Skin& skin_;
    LobbyNavigation& navigation_;
    RoomView& room_;
    SkinAnimations& animations_;
    HoverState& hover_;
    std::vector<HallRecord> halls_;
};

// Frame f (0 normal, 1 under the mouse, 2 pressed) of a game strip as the
// button's normal picture.
void DrawGameButtonFrame(TfcImageBtn* button, const TBitmap& strip, int f);
