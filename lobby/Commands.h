// The lobby commands: the click handler of every skin button (hot buttons
// and the 25 lobby buttons), the choice of the open-a-table dialog, the moves
// between the halls page, a hall's game page and the room view, and the
// double-click on a name of the player list.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "HallsData.h"
#include "vcl/Forms.h"

class QUrl;
class QWidget;
class LobbyChat;
class LobbyDialogs;
class LobbySender;
class RoomView;
class Skin;
class SkinAnimations;
class VipView;
class cGameLauncher;
struct LobbyRecords;
struct LobbyScreenState;
struct MessageTexts;
struct StartupState;

// Lobby buttons by command.
enum LobbyCommand : int {
    kCmdLeave = 0,
    kCmdExit = 1,
    kCmdFullScreenOn = 2,
    kCmdFullScreenOff = 3,
    kCmdSoundOn = 4,
    kCmdSoundOff = 5,
    kCmdExchange = 6,
    kCmdBack = 7,
    kCmdPrevPage = 8,
    kCmdNextPage = 9,
    kCmdOpenTable = 10,
    kCmdFindPlayer = 11,
    kCmdOnlineCount = 12,
    kCmdPlayerList = 13,
    kCmdService = 14,
    kCmdPrevHotPage = 15,
    kCmdNextHotPage = 16,
    kCmdWebPage = 17,
    kCmdLeaveVip = 18,
    kCmdFirstVipLevel = 19,
    kCmdLastVipLevel = 23,
    kCmdVipLeave = 24,
};

inline constexpr char kSoundControlFile[] = "SoundControl.dat";

// Opens url with the desktop's opener (an argument list, no shell) when it
// is an http or https address; false otherwise.
bool OpenWebPage(std::string_view url);
using WebOpener = std::function<bool(const QUrl&)>;
WebOpener SetWebOpener(WebOpener opener);  // tests; empty restores the desktop's

// The pages the commands move between that the window's halls and the
// skin's hot buttons draw.
class NavigationViews {
public:
    virtual ~NavigationViews() = default;
    virtual void OpenHall(int hall, int page) = 0;
    virtual void ShowHallPage() = 0;
    virtual void ShowHotButtonPage() = 0;
};

// Runs the commands; keeps the halls of halls mode and the current hall with
// its game page.
class LobbyNavigation {
public:
    // The areas it calls, made before it.
    struct Areas {
        Skin& skin;
        SkinAnimations& animations;
        LobbyScreenState& screen;
        RoomView& room;
        VipView& vip;
        LobbyChat& chat;
        LobbyDialogs& dialogs;
        cGameLauncher& launcher;
    };
    // window: closed by command 1, the owner of its boxes, where the title
    // and game buttons are found.
    LobbyNavigation(TForm& window, LobbyRecords& records, StartupState& startup,
                    const MessageTexts& texts, LobbySender& sender, NavigationViews& views,
                    const Areas& areas);
    LobbyNavigation(const LobbyNavigation&) = delete;
    LobbyNavigation& operator=(const LobbyNavigation&) = delete;

    // The release on a skin button (hot button or lobby button).
    void fcImager1MouseUp(QWidget* sender, TShiftState shift, int x, int y);
    void RunLobbyCommand(int id);
    void OpenCreateRoomDialog();
    void ShowGameTypeButtons(bool visible);
    void SetLobbyTitlePicture(const std::filesystem::path& picture);
    void BackToHalls();
    void BackToHallGames();
    // Double-click on Man1..Man10 (tag 0..9).
    void Man9DblClick(int tag);

    std::vector<Hall> halls;
    int currentHall = 0;
    int gamePage = 0;

private:
    void EnterHall(int hall, int page);
    void HallButton(int hall);
    void ToggleFullScreen();
    void ToggleSound();
    void OpenExchange();
    void StepPage(int direction);
    void StepHotPage(int direction);
    bool CurrentHallValid() const;

    TForm& window_;
    LobbyRecords& records_;
    StartupState& startup_;
    const MessageTexts& texts_;
    LobbySender& sender_;
    NavigationViews& views_;
    Areas areas_;
};
