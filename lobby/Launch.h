// The road from a chosen game to a running game program and back.
//
// cGameLauncher holds the join cycle (JoinGame, StartGameProgram, the own
// player state of 15012, LeaveGame, the game-end watch). It reaches the lobby
// window, the connection and the system only through LaunchHost, so tests run
// it against a fake host. No Qt here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Catalogue.h"
#include "LaunchRules.h"
#include "LobbyFlags.h"
#include "wire/Messages.h"
#include "win/Process.h"
#include "wire/Records.h"

// The game's hand-over entry, named beside win::ReadHandOver.
inline constexpr auto& kGameLineEnv = win::kGameLineEnv;

// LobbyFlags bits this area reads and writes.
inline constexpr LobbyFlag kLaunchConnected = kFlagConnected;
inline constexpr LobbyFlag kLaunchJoinPending = kFlagJoinPending;
inline constexpr LobbyFlag kLaunchInGame = kFlagInGame;

// Own player states of 15012.
enum OwnState : int { kOwnInLobby = 0, kOwnWaiting = 2, kOwnInGame = 3 };

// Lobby buttons this area shows and hides.
inline constexpr int kLeaveButton = 0;
inline constexpr int kOpenTableButton = 10;
inline constexpr int kVipLeaveButton = 24;
inline constexpr int kFirstVipLevelButton = 19;
inline constexpr int kLastVipLevelButton = 23;

// " %s %s %s %d %d ": user id, password, host, port, game.
std::string GameCommandLine(std::string_view userId, std::string_view password,
                            std::string_view host, int32_t port, int32_t game);

struct DisplayMode {
    int width = 0, height = 0, frequency = 0;
};

// A started game program as the launcher watches it.
class GameProcess {
public:
    virtual ~GameProcess() = default;
    virtual bool Running() = 0;  // never blocks
};

// What the launcher needs of the lobby window, its neighbours and the system.
class LaunchHost {
public:
    virtual ~LaunchHost() = default;

    // Records and settings of the window.
    virtual sUserRecord& User() = 0;
    virtual sTableRequest& Request() = 0;
    virtual LobbyFlags& Flags() = 0;
    virtual int& FullScreen() = 0;
    virtual LobbyKind GetLobbyKind() const = 0;
    virtual int LevelLimit() const = 0;
    virtual bool SingleGameMode() const = 0;
    virtual bool InstallCheck() const = 0;
    virtual bool FullSize() const = 0;  // skin option: never minimise or restore
    virtual bool HallsMode() const = 0;
    virtual std::filesystem::path InstallFolder() const = 0;
    virtual const GameCatalogue& Catalogue() const { return LobbyCatalogue(); }
    virtual std::string Text(int n) const = 0;  // ClientMessage text n

    // Effects.
    virtual void SendPacket(const uint8_t* payload, int length) = 0;
    virtual int MessageBox(const std::string& text, unsigned type) = 0;  // modal, caption text 0
    virtual void ShowErrorBox(const std::string& text) = 0;              // non-modal error box
    virtual void PlaySound(std::string_view file) = 0;                   // from the skin folder
    // Starts program in folder, handing it commandLine through kGameLineEnv;
    // nullptr (and error) when it could not be started.
    virtual std::unique_ptr<GameProcess> StartGame(const std::filesystem::path& program,
                                                   const std::filesystem::path& folder,
                                                   const std::string& commandLine,
                                                   std::string& error) = 0;
    virtual void ShowMoney() = 0;
    virtual void MinimiseApplication() = 0;
    virtual void RestoreApplication() = 0;
    virtual DisplayMode CurrentDisplayMode() = 0;
    virtual DisplayMode SavedDisplayMode() const = 0;
    virtual void SetDisplayMode(const DisplayMode& mode) = 0;
    virtual void CloseLobby() = 0;  // single-game mode: the program ends
    virtual void EndProgram() = 0;  // ends the program after the current event
    virtual void DebugLine(const std::string& line) = 0;

    // Screen pieces owned by other areas.
    virtual void SetLobbyButtonVisible(int number, bool visible) = 0;
    virtual bool VipBackgroundVisible() = 0;              // Game024VIPBG
    virtual void SetVipWaitBackground(bool visible) = 0;  // Game024VIPBG2
    virtual void HoldVipLevelButton(int number) = 0;      // frame 1, disabled
    virtual void ReleaseVipLevelButton(int number) = 0;   // normal frame, enabled
    virtual void ResetHighlights() = 0;                   // button frames and board highlights
    virtual bool RoomViewShown() = 0;
    virtual void ShowOwnStateIcon(int state) = 0;
    virtual int HotButtonParam(int entryIndex) = 0;
    virtual void OpenVipView() = 0;
    virtual void ShowHardwareTest() = 0;  // loads "CheckData.dat", shows the dialog
    virtual void ShowMahjongDialog(int game, int param) = 0;
};

class cGameLauncher {
public:
    explicit cGameLauncher(LaunchHost& host) : host_(host) {}

    void OpenGameEntry(int game, int entryIndex);
    // A hall's game button of the 3D game: the test dialog, whatever the
    // last result was (the dialog itself lets a good result enter).
    void OpenHardwareTest() { host_.ShowHardwareTest(); }
    // A new request (cleared, create = 1, last = -1), then JoinGame.
    void RequestGame(int game, int stake, int flags, int option);
    void JoinGame();
    bool CheckGameInstalled(int game);
    bool IsLowCreditEntry(const sTableRequest& request) const;
    bool CheckBusy();
    void ShowBusyNotice();
    void StartGameProgram(const GameStart& msg);  // 15015
    void EnterGameState();
    void OnOwnPlayerState(const sPlayerEntry& entry);
    bool IsGameRunning();
    void CheckGameEnded();
    void RestoreDisplayMode();
    void LeaveGame();

    int CurrentGame() const { return currentGame_; }
    int LastRequestFlags() const { return lastRequestFlags_; }
    int OwnPlayerState() const { return ownState_; }
    bool WatchArmed() const { return watchArmed_; }
    int VipLevelButton() const { return vipLevelButton_; }

private:
    void StartFailed(const std::string& programName, const std::string& why);
    void LeaveWaitingView();
    void Send(std::span<const uint8_t> payload);

    LaunchHost& host_;
    int currentGame_ = 0;
    int lastRequestFlags_ = 0;
    int ownState_ = 0;
    std::unique_ptr<GameProcess> process_;
    bool watchArmed_ = false;
    int vipLevelButton_ = 0;
};
