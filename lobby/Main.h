// The lobby window TForm1 (unit Main).
//
// How other files join the lobby window
// -------------------------------------
// 1. View areas. An area is a class of its own header that owns its widgets
//    (e.g. LobbyChat in lobby/Chat.h, VipView in lobby/VipView.h, RoomView
//    in lobby/Room.h). Its constructor takes references to the records and
//    to the one or two neighbours it calls; where it calls back into the
//    window it takes a narrow interface (e.g. LobbySender, SkinListener,
//    GameRequester, CabinetHost, RoomHost, NavigationViews; the hint panels
//    read the room view as their HintTextSource);
//    tests give it a small fake of that interface. The commands
//    (LobbyNavigation in lobby/Commands.h) call many areas and are made after
//    all of them. TForm1 is the composition root: it makes the areas as
//    members in the order they need each other and frees them after
//    FormDestroy and after its controls (so no control's handler outlives
//    its area); tests reach them through its accessors. The records every
//    area shares are the session's (LobbySession.h), reached as records.
// 2. Handlers. The window keeps the system's handler names (FormCreate,
//    Timer1Timer, the On* handlers the dispatcher calls) as one-line
//    forwards into the areas; each is defined once, in Main.cpp where the
//    area is given all it needs (the cabinet, the boards, the hints), else
//    still in the file of its area.
// 3. Per-tick work. The 50 ms pump calls FloodTick, ExpireHints, UpdateHover
//    and CheckGameEnded in that order once connected.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CabinetHost.h"
#include "GameRequester.h"
#include "LobbySender.h"
#include "LobbySession.h"
#include "NetSocket.h"
#include "RoomHost.h"
#include "SkinListener.h"
#include "StartData.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "wire/Records.h"

namespace win {
class DynamicLibrary;
}

class BoardPanels;
class Cabinet;
class HintPanels;
class LaunchHost;
class LobbyChat;
class Skin;
class SkinAnimations;
class VipView;
class cGameLauncher;
class HoverState;
class LobbyDialogs;
class LobbyHalls;
class LobbyNavigation;
class NavigationViews;
struct LobbyScreenState;
class RoomView;

// Entry points of the coder library.
using CoderFn = int (*)(const char* text, const char* key, char* out, int outSize);

// Folders, files and settings the window works out while it is created.
struct StartupState {
    std::filesystem::path programFolder;  // no trailing separator
    std::filesystem::path
        programPath;  // the program file; ".fil", ".cfg", ".dat", ".ico" beside it
    std::filesystem::path installFolder;  // programFolder / "Dunmoral"
    std::filesystem::path messageFile;    // installFolder / "Vantrel.dat"
    std::filesystem::path skinFolder;     // programFolder / "Source"
    int savedWidth = 0, savedHeight = 0, savedFrequency = 0;
    int singleGameNumber = -1;
    int singleGameParam = 0;
    int fullScreen = 1;
    bool installCheck = true;
    bool lobbyStarted = false;             // StartLobby runs once
    bool cabinetMode = false;              // the skin file's ArcadeMode is set
    std::string listenPeer = "127.0.0.1";  // the one peer the listening mode accepts
    // Exit actions, filled by the skin loader from the skin file.
    std::string exitCloseTitle;  // IEColseTitle
    std::string exitOpenTitle;   // IEOpenTitle
    std::unique_ptr<win::DynamicLibrary> coder;
    CoderFn encoder = nullptr;
    CoderFn decoder = nullptr;

    // The program's own file with another extension (".fil", ".cfg", ".dat").
    std::filesystem::path ProgramFile(std::string_view extension) const;
};

// The ClientMessage texts of "Vantrel.dat" (Big5).
struct MessageTexts {
    std::vector<std::string> list;
    int statusOffset = 0;  // APMessage Start

    std::string Text(int n) const;  // empty when there is no text n
};

// The window's side of the connection; its connect and keep-alive machine is
// the session's.
struct ConnectionState {
    std::unique_ptr<NetSocket> socket;
    int port = kLobbyPort;
    std::vector<std::string> macAddresses;  // "%02X:..." texts
};

// The lobby window: owns the session (records, connect machine, dispatcher)
// and takes its calls under the system's handler names.
class TForm1 : public TForm,
               public LobbyListener,
               public LobbySender,
               public SkinListener,
               public GameRequester,
               public CabinetHost,
               public RoomHost {
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // Window events.
    void FormCreate() override;
    void FormActivate() override;
    void FormCanResize(int& newWidth, int& newHeight, bool& resize) override;
    void FormDestroy() override;

    // Start and end (Main.cpp).
    void StartLobby();
    bool RunStartLobbyOnce();  // StartLobby the first time only; false after that
    void UpdateHelperProgram();
    void RunExitActions();
    void QuitByServer();
    std::string GetClientMessage(int n) const override { return texts.Text(n); }
    // Encoder(text, key) of the coder library with the installation's key
    // ([Setup] CoderKey of the ".cfg"); nullopt without the library.
    std::optional<std::string> EncodeText(std::string_view text) const;

    // Connection (MainNet.cpp).
    void ConnectAndLogin(int loginType, std::string_view userId, std::string_view password);
    void SendLogin();
    void SendPacket(const void* payload, int length) override;
    bool SendPacketNow(const void* payload, int length) override;  // past the queue
    // A released board row: RequestGame of the launcher (Main.cpp).
    void RequestGame(int game, int stake) override;
    void PumpReceived();
    void SendKeepAlive();
    void SecondTick();
    void Timer1Timer();
    void TakeConnection();  // connecting -> connected once the socket is up
    int OnSocketEvent(NetLink* link, int event, int userData, int errorKind, int zero,
                      const char* errorName);
    void OnServerLost();
    void GetMacAddresses();

    // Records (MainRecords.cpp).
    sUserRecord& GetUserRecord() { return records.user; }
    LobbyKind GetLobbyKind() const { return records.lobbyKind; }
    std::string FormatMoney(int32_t amount) const;
    void ShowMoney() override;
    std::filesystem::path GetSkinFolder() const { return startup.skinFolder; }
    std::filesystem::path GetGameFolder() const { return startup.installFolder; }
    std::filesystem::path ProgramFile(std::string_view extension) const {
        return startup.ProgramFile(extension);
    }

    // View areas (see the top of this file).
    Skin& skin() { return *skin_; }
    SkinAnimations& animations() { return *animations_; }
    LobbyScreenState& screenState() { return *screen_; }
    LobbyNavigation& navigation() { return *navigation_; }
    LobbyHalls& halls() { return *halls_; }
    BoardPanels& boards() { return *boards_; }
    HintPanels& hints() { return *hints_; }
    HoverState& hover() { return *hover_; }
    RoomView& room() { return *room_; }
    VipView& vip() { return *vip_; }
    LobbyChat& chat() { return *chat_; }
    LobbyDialogs& dialogs() { return *dialogs_; }
    Cabinet& cabinet() { return *cabinet_; }
    cGameLauncher& launcher() { return *launcher_; }

    // ---- Seams: each defined in the file of its area ------------------------
    // Messages (Dispatch.cpp, Handlers.cpp; screen state in Handlers.h): the
    // session's dispatcher calls the LobbyListener handlers.
    void DispatchServerMessage(const sNetRecord& record);
    void OnLoginReply(const LoginReply& reply) override;
    void ShowLobby();
    void OnServerStatus(int32_t code) override;
    void OnFatalText(const std::string& text) override;
    void ShowOnlineCount(int32_t n) override;
    void OnMoney(int32_t credit) override;
    void OnPlayerList(const PlayerList& list) override;
    void OnPlayerState(const sPlayerEntry& entry) override;
    void ShowPlayerStatusIcon(int index, const sPlayerEntry& entry);
    void OnVipTables(PayloadView message = {}) override;  // empty: every count 0/0
    void RequestVipTables(int game) override;
    void OnQuit() override;
    // Handlers of other areas the dispatcher calls.
    void OnUserMessage(const std::string& text) override;          // 15007
    void OnServerText(const std::string& text) override;           // 15008
    void OnPrivateTalk(const PrivateTalk& talk) override;          // 15009
    void OnServiceWindow(const std::string& name) override;        // 15010
    void OnChatLine(const std::string& line) override;             // 15011, 15017
    void OnTableList(const TableList& list) override;              // 15013
    void Room1DblClick(QWidget* sender);                           // any room panel
    void OnStartGame(const GameStart& start) override;             // 15015 (LaunchForm.cpp)
    void OnExchangeResult(const ExchangeResult& result) override;  // 15034
    // Screen pieces of other areas the login reply and the dispatcher use.
    void SetUpHallsScreen();  // halls mode: talk panel, type mark, user icon, head picture
    void AppendHallLinks(const std::string& linkText);  // halls without games, web address + link
    bool VipBackgroundVisible() override;               // Game024VIPBG
    void CloseLoginWindow();                            // TForm3
    void HideSplash();                                  // TForm5 and its timer
    // Catalogue and launch.
    void CheckGameEnded();
    // Skin.
    void CreateSkinLists();
    bool LoadSkin();  // false ends the program silently
    void ExpireHints();
    void UpdateHover();
    void OnWindowMoved();
    void ShowCredit(const std::string& text);  // fcLabel3
    // Called by the skin loader and the skin buttons (lobby/Skin.h).
    void LoadAnimations() override;
    void LoadHalls() override;  // brings LobbyTitle and LobbyIcon to the front
    void CreateHintPanels() override;
    void SetHintShown(int index, bool on) override;
    void LoadBoards() override;
    void ResetBoardHighlights() override;
    void ShowHotButtonPage() override;
    void Man9DblClick(int tag) override;
    void fcImager1MouseUp(QWidget* sender, TMouseButton button, TShiftState shift, int x,
                          int y) override;
    // What the room view opens (lobby/RoomHost.h).
    void ShowGameTypeButtons(bool visible) override;
    void SetLobbyTitlePicture(const std::filesystem::path& picture) override;
    void OpenCreateRoomDialog() override;
    void ShowMahjongDialog(int game, int param) override;
    void ShowPasswordDialog() override;
    // Chat and talk windows.
    void FloodTick();
    // Login window and splash.
    void CreateOtherForms();  // Form5, Form3, Form4, Form7 .. Form14 in that order
    void ShowSplash();        // first activation when StartMode is not 0
    // Cabinet.
    bool IdentifyCabinetDrive(uint32_t& driveNumber);  // false: no drive found
    void StartCreditBridge();
    void ReleaseCabinet();  // drive identity, then the credit bridge
    // --------------------------------------------------------------------------

    // State the window keeps, grouped by concern.
    StartupState startup;
    MessageTexts texts;
    // The model: records, connect machine, dispatcher; records is its records.
    LobbySession session{*this, &TForm1::SessionClock, &TForm1::SessionDebugLine};
    LobbyRecords& records = session.records;
    ConnectionState conn;
    std::unique_ptr<TTimer> Timer1;  // the 50 ms pump

protected:
    void moveEvent(QMoveEvent* e) override;  // the window's move hook

private:
    bool ReadMessageTexts();
    bool ReadSingleGame();
    void SetUpCabinet();
    void ShowBox(const std::string& text);  // modal, caption text 0
    void OpenSupportMail();                 // server status 3
    // The session's clock and debug output: the system's (MainNet.cpp).
    static uint32_t SessionClock();
    static void SessionDebugLine(const std::string& line);
    // Made in this order (each takes what it needs of the ones before it),
    // freed in the reverse order after FormDestroy.
    std::unique_ptr<Skin> skin_;
    std::unique_ptr<SkinAnimations> animations_;
    std::unique_ptr<LobbyScreenState> screen_;
    std::unique_ptr<BoardPanels> boards_;
    std::unique_ptr<VipView> vip_;
    std::unique_ptr<HoverState> hover_;  // watches the VIP view
    std::unique_ptr<LobbyChat> chat_;
    std::unique_ptr<LobbyDialogs> dialogs_;
    std::unique_ptr<Cabinet> cabinet_;
    std::unique_ptr<LaunchHost> launchHost_;
    std::unique_ptr<cGameLauncher> launcher_;
    std::unique_ptr<RoomView> room_;
    std::unique_ptr<HintPanels> hints_;       // reads the room view's hint texts
    std::unique_ptr<NavigationViews> views_;  // the halls and hot buttons as the commands see them
    std::unique_ptr<LobbyNavigation> navigation_;
    std::unique_ptr<LobbyHalls> halls_;
};

// The one lobby window of the program.
extern TForm1* Form1;
