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
#include "Main.h"

class QUrl;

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

// The halls and the current hall with its game page.
struct LobbyNavigation {
    std::vector<Hall> halls;
    int currentHall = 0;
    int gamePage = 0;
};

// Opens url with the desktop's opener (an argument list, no shell) when it
// is an http or https address; false otherwise.
bool OpenWebPage(std::string_view url);
using WebOpener = std::function<bool(const QUrl&)>;
WebOpener SetWebOpener(WebOpener opener);  // tests; empty restores the desktop's

void RunLobbyCommand(TForm1& form, int id);
void OpenCreateRoomDialog(TForm1& form);
void ShowGameTypeButtons(TForm1& form, bool visible);
void SetLobbyTitlePicture(TForm1& form, const std::filesystem::path& picture);
void BackToHalls(TForm1& form);
void BackToHallGames(TForm1& form);
// Double-click on Man1..Man10 (tag 0..9).
void Man9DblClick(TForm1& form, int tag);
