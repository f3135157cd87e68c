// The lobby window TForm1 (unit Main).
//
// How other files join the lobby window
// -------------------------------------
// 1. Handler seams. Every step that another area fills is a member function of
//    TForm1 declared below under "Seams", defined in the file of its area
//    (e.g. lobby/SkinLoader.cpp). Never define a seam twice; the linker tells
//    you if you do.
// 2. State of your own. Keep the state of your area in a struct of your own
//    header, derived from FormPart, and reach it with Part<T>(): it is made on
//    first use and freed with the window (after FormDestroy has run), e.g.
//        struct SkinState : FormPart { ... };     // lobby/Skin.h
//        auto& skin = Form1->Part<SkinState>();
//    The records every area shares (user record, table request, tables,
//    flags, lobby kind, texts, connection) are plain members below.
// 3. Per-tick work. The 50 ms pump calls the seams FloodTick, ExpireHints,
//    UpdateHover and CheckGameEnded in that order once connected.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "LobbyFlags.h"
#include "wire/Messages.h"
#include "NetSocket.h"
#include "StartData.h"
#include "vcl/Forms.h"
#include "vcl/Timer.h"
#include "wire/Records.h"

namespace win {
class DynamicLibrary;
}

// Base of the per-area state kept by the lobby window.
struct FormPart {
    virtual ~FormPart() = default;
};

// Entry points of the coder library.
using CoderFn = int (*)(const char* text, const char* key, char* out, int outSize);

// Folders, files and settings the window works out while it is created.
struct StartupState {
    std::filesystem::path programFolder;  // no trailing separator
    std::filesystem::path programPath;    // the program file; ".fil", ".cfg", ".dat", ".ico" beside it
    std::filesystem::path installFolder;  // programFolder / "Dunmoral"
    std::filesystem::path messageFile;    // installFolder / "Vantrel.dat"
    std::filesystem::path skinFolder;     // programFolder / "Source"
    int savedWidth = 0, savedHeight = 0, savedFrequency = 0;
    int singleGameNumber = -1;
    int singleGameParam = 0;
    int fullScreen = 1;
    bool installCheck = true;
    bool cabinetMode = false;  // the skin file's ArcadeMode is set
    std::string listenPeer = "127.0.0.1";  // the one peer the listening mode accepts
    // Exit actions, filled by the skin loader from the skin file.
    std::string exitCloseTitle;  // IEColseTitle
    std::string exitOpenTitle;   // IEOpenTitle
    std::unique_ptr<win::DynamicLibrary> coder;
    CoderFn encoder = nullptr;
    CoderFn decoder = nullptr;
};

// The ClientMessage texts of "Vantrel.dat" (Big5).
struct MessageTexts {
    std::vector<std::string> list;
    int statusOffset = 0;  // APMessage Start
};

// The records of the lobby that most areas read or write.
struct LobbyRecords {
    sUserRecord user;
    sTableRequest request;
    std::array<sTableState, kTableCount> tables{};
    LobbyFlags flags;
    LobbyKind lobbyKind = LobbyKind::Standard;
    int levelLimit = 0;  // 0: no limit
};

// The pump's side of the connection.
struct ConnectionState {
    std::unique_ptr<NetSocket> socket;
    int stage = 0;  // 0 connecting, 1 connected
    int tickCount = 0;
    int tickLimit = 0;
    uint32_t keepAliveInterval = 8000;
    uint32_t lastKeepAlive = 0;
    uint32_t secondPeriod = 1000;
    uint32_t lastSecond = 0;
    int port = kLobbyPort;
    std::vector<std::string> macAddresses;  // "%02X:..." texts
};

class TForm1 : public TForm {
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
    void UpdateHelperProgram();
    void RunExitActions();
    void QuitByServer();
    std::string GetClientMessage(int n) const;
    // Encoder(text, key) of the coder library with the installation's key
    // ([Setup] CoderKey of the ".cfg"); nullopt without the library.
    std::optional<std::string> EncodeText(std::string_view text) const;

    // Connection (MainNet.cpp).
    void ConnectAndLogin(int loginType, std::string_view userId, std::string_view password);
    void SendLogin();
    void SendPacket(const void* payload, int length);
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
    void ShowMoney();
    std::filesystem::path GetSkinFolder() const { return startup.skinFolder; }
    std::filesystem::path GetGameFolder() const { return startup.installFolder; }
    // The program's own file with another extension (".fil", ".cfg", ".dat").
    std::filesystem::path ProgramFile(std::string_view extension) const;

    // Per-area state (see the top of this file).
    template <class T>
    T& Part() {
        auto& slot = parts_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

    // ---- Seams: each defined in the file of its area ------------------------
    // Messages and dispatch (Dispatch.cpp, Handlers.cpp; screen state in
    // Handlers.h).
    void DispatchServerMessage(const sNetRecord& record);
    void OnLoginReply(const LoginReply& reply);
    void ShowLobby();
    void OnServerStatus(int32_t code);
    void OnFatalText(const std::string& text);
    void ShowOnlineCount(int32_t n);
    void OnMoney(int32_t credit);
    void OnPlayerList(const PlayerList& list);
    void OnPlayerState(const sPlayerEntry& entry);
    void ShowPlayerStatusIcon(int index, const sPlayerEntry& entry);
    void OnVipTables(PayloadView message = {});  // empty: every count 0/0
    void RequestVipTables(int game);
    void OnQuit();
    // Handlers of other areas the dispatcher calls.
    void OnUserMessage(const std::string& text);          // 15007
    void OnServerText(const std::string& text);           // 15008
    void OnPrivateTalk(const PrivateTalk& talk);          // 15009
    void OnServiceWindow(const std::string& name);        // 15010
    void OnChatLine(const std::string& line);             // 15011, 15017
    void OnTableList(const TableList& list);              // 15013
    void OnExchangeResult(const ExchangeResult& result);  // 15034
    // Screen pieces of other areas the login reply and the dispatcher use.
    void SetUpHallsScreen();  // halls mode: talk panel, type mark, user icon, head picture
    void AppendHallLinks(const std::string& linkText);  // halls without games, web address + link
    bool VipBackgroundVisible();                        // Game024VIPBG
    void CloseLoginWindow();                            // TForm3
    void HideSplash();                                  // TForm5 and its timer
    // Catalogue and launch.
    void CheckGameEnded();
    // Skin.
    void CreateSkinLists();
    void LoadBackground();  // "Table.src" into BGImage, client area to its size
    void LayoutVipView();   // only called when "VIPBG.src" exists
    bool LoadSkin();        // false ends the program silently
    int HotButtonCount();
    int HotButtonGame(int index);   // low 16 bits of the hot button's tag
    int HotButtonParam(int index);  // the hot button's Param
    bool DisplayChanged();          // the skin loader changed the display mode
    void SetDisplayMode(int width, int height, int frequency);
    void FreeSkinObjects();
    void ExpireHints();
    void UpdateHover();
    void OnWindowMoved();
    void ShowCredit(const std::string& text);  // fcLabel3
    // Called by the skin loader and the skin buttons (lobby/Skin.h).
    void LoadAnimations();  // before the hot buttons
    void LoadHalls();       // halls mode; brings LobbyTitle and LobbyIcon to the front
    void CreateHintPanels();  // not halls mode
    void SetHintShown(int index, bool on);
    void LoadBoards();  // after the lobby buttons
    void ResetBoardHighlights();
    void ShowHotButtonPage();
    void fcImager1MouseUp(QWidget* sender, TMouseButton button, TShiftState shift, int x, int y);
    // Chat and talk windows.
    void CreateTalkList();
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
    LobbyRecords records;
    ConnectionState conn;
    std::unique_ptr<TTimer> Timer1;  // the 50 ms pump

protected:
    void moveEvent(QMoveEvent* e) override;  // the window's move hook

private:
    bool ReadMessageTexts();
    bool ReadSingleGame();
    void SetUpCabinet();
    void ShowBox(const std::string& text);  // modal, caption text 0
    void OpenSupportMail();  // server status 3
    std::unordered_map<std::type_index, std::unique_ptr<FormPart>> parts_;
};

// The one lobby window of the program.
extern TForm1* Form1;
