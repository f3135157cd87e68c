// The lobby window: construction, creation, start routine and the end.
#include "Main.h"

#include "Animation.h"
#include "Cabinet.h"
#include "Chat.h"
#include "Commands.h"
#include "DialogKit.h"
#include "Board.h"
#include "Halls.h"
#include "Handlers.h"
#include "Hints.h"
#include "Hover.h"
#include "LaunchForm.h"
#include "Room.h"
#include "Skin.h"
#include "VipView.h"
#include "HelperUpdate.h"
#include "wire/Login.h"

#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "vcl/StringList.h"
#include "win/Clock.h"
#include "win/Debug.h"
#include "win/Display.h"
#include "win/DynamicLibrary.h"
#include "win/MessageBox.h"
#include "win/Paths.h"
#include "win/WindowRegistry.h"

#include <QDesktopServices>
#include <QPointer>
#include <QUrl>

#include <system_error>

// Builds the lobby window out of its view areas, carries it through start-up and takes it down
// again. The constructor works out the folders and joins the areas; FormCreate then reads texts,
// settings and the display mode, and StartLobby loads the skin and either logs in or readies the
// server address. Paths and settings gather in startup, which later steps and several areas read.
// A start-up step that cannot go on calls Terminate and returns, so the steps after it do not run.
// FormDestroy ends the session while the areas still exist; the destructor then removes the
// controls.
TForm1* Form1 = nullptr;

namespace fs = std::filesystem;

namespace {

constexpr char kErrorCaption[] = "Error Message";

fs::path ProgramPathInUse() {
    const fs::path& p = ProgramPathOverride();
    return p.empty() ? win::ProgramPath() : p;
}

// The commands' view of the window's halls and hot buttons.
class WindowViews final : public NavigationViews {
public:
    explicit WindowViews(TForm1& form) : form_(form) {}
    // halls_ is made after this object and after the commands that hold it, so the halls are
    // looked up through the form at each call. Neither hall call may come before the TForm1
    // constructor has finished.
    void OpenHall(int hall, int page) override { form_.halls().OpenHall(hall, page); }
    void ShowHallPage() override { form_.halls().ShowHallPage(); }
    void ShowHotButtonPage() override { form_.ShowHotButtonPage(); }

private:
    TForm1& form_;
};

std::unique_ptr<NavigationViews> MakeWindowViews(TForm1& form) {
    return std::make_unique<WindowViews>(form);
}

// The program's folders, known before the areas that read files beside it.
StartupState StartupFolders() {
    StartupState s;
    s.programPath = ProgramPathInUse();
    s.programFolder = s.programPath.parent_path();
    s.installFolder = s.programFolder / "Dunmoral";
    return s;
}

}  // namespace

// Members are initialised in the order Main.h declares them, whatever the order of this list, so
// moving an area means moving its declaration too. startup and records are declared ahead of the
// areas and can be handed to them here.
TForm1::TForm1(QWidget* owner)
    : TForm(owner),
      startup(StartupFolders()),
      skin_(std::make_unique<Skin>(*this)),
      animations_(std::make_unique<SkinAnimations>(*this, *skin_, startup.ProgramFile(".dat"))),
      screen_(std::make_unique<LobbyScreenState>()),
      boards_(std::make_unique<BoardPanels>(*this, *skin_, startup.ProgramFile(".dat"), *this)),
      vip_(std::make_unique<VipView>(*this, *skin_, *animations_, *screen_)),
      hover_(std::make_unique<HoverState>(*this, *skin_, *animations_, records, *vip_)),
      chat_(std::make_unique<LobbyChat>(*this, records, *this, startup)),
      dialogs_(std::make_unique<LobbyDialogs>(*this, records, *this)),
      cabinet_(std::make_unique<Cabinet>(records, startup, *this, *this)),
      launchHost_(MakeWindowLaunchHost(*this)),
      launcher_(std::make_unique<cGameLauncher>(*launchHost_)),
      room_(std::make_unique<RoomView>(*this, records, *skin_, *this, *launcher_, *this)),
      hints_(std::make_unique<HintPanels>(*this, *skin_, *this, *room_, records)),
      views_(MakeWindowViews(*this)),
      navigation_(std::make_unique<LobbyNavigation>(*this, records, startup, texts, *this, *views_,
                                                    LobbyNavigation::Areas{
                                                        .skin = *skin_,
                                                        .animations = *animations_,
                                                        .screen = *screen_,
                                                        .room = *room_,
                                                        .vip = *vip_,
                                                        .chat = *chat_,
                                                        .dialogs = *dialogs_,
                                                        .launcher = *launcher_,
                                                    })),
      halls_(std::make_unique<LobbyHalls>(*this, records, *skin_, *navigation_, *room_,
                                          *animations_, *hover_)) {
    // Set only once all areas are made: an area's constructor must use the references it is given,
    // not Form1.
    Form1 = this;
    std::error_code ec;
    // With the error code the call does not throw, and a folder that already exists is no error.
    // If the folder cannot be made, ReadMessageTexts later finds no message file in it and
    // FormCreate ends the program.
    fs::create_directories(startup.installFolder, ec);
    Timer1 = std::make_unique<TTimer>(this);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(50);
    Timer1->OnTimer = [this] { Timer1Timer(); };
}

TForm1::~TForm1() {
    // The areas' controls go before the areas: deleting a visible control
    // sends enter and leave events to the one under the mouse, and its
    // handlers must still find their area. Windows this one owns stay for
    // TForm, which runs their FormDestroy.
    QList<QPointer<QWidget>> controls;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow()) controls.append(w);
    // Deleting one control may take others in the list with it; their QPointers then read null,
    // and deleting null does nothing.
    for (const QPointer<QWidget>& w : controls) delete w.data();
    // A newer window may have taken Form1 over, so only this window's own entry is cleared.
    if (Form1 == this) Form1 = nullptr;
}

fs::path StartupState::ProgramFile(std::string_view extension) const {
    fs::path p = programPath;
    // Only the last extension is swapped: a program file lobby.exe gives lobby.dat for ".dat". A
    // name without an extension simply gains one.
    p.replace_extension(std::string(extension));
    return p;
}

std::string MessageTexts::Text(int n) const {
    // The sign is tested first, since a negative n cast to size_t would become a huge index.
    if (n < 0 || size_t(n) >= list.size()) return {};
    return list[size_t(n)];
}

void TForm1::ShowBox(const std::string& text) {
    win::MessageBox(this, text, GetClientMessage(0), win::MB_OK);
}

// False only when the file is missing, and then any texts already held stay as they were.
bool TForm1::ReadMessageTexts() {
    startup.messageFile = startup.installFolder / "Vantrel.dat";
    if (!fs::exists(startup.messageFile)) return false;
    const TIniFile ini(startup.messageFile);
    texts.list.clear();
    for (int n = 0;; ++n) {
        std::string t = ini.ReadString("ClientMessage", std::to_string(n), "");
        // Numbering must run without gaps from 0, because the first missing or empty text ends the
        // list. With entries 0, 1, 2 and 4 the list holds three texts and Text(4) is empty.
        if (t.empty()) break;
        texts.list.push_back(std::move(t));
    }
    texts.statusOffset = ini.ReadInteger("APMessage", "Start", 0);
    return true;
}

// The single-game number from the version text; false ends the program.
bool TForm1::ReadSingleGame() {
    const SingleGameRule rule = SingleGameFromVersion(Start().version);
    switch (rule.kind) {
    case SingleGameRule::None:
        return true;
    case SingleGameRule::Exit:
        Application->Terminate();
        return false;
    case SingleGameRule::Game:
        startup.singleGameNumber = rule.game;
        startup.singleGameParam = 0;
        Start().startMode = kStartSingleGame;
        return true;
    case SingleGameRule::FromSettings:
        break;
    }
    const fs::path cfg = ProgramFile(".cfg");
    if (fs::exists(cfg)) {
        const TIniFile ini(cfg);
        // The default -1 makes a missing GameNo fail the test below in the same way as a missing
        // file. GameNo=27 without GameParam gives game 27 with parameter 0.
        startup.singleGameNumber = ini.ReadInteger("Setup", "GameNo", -1);
        startup.singleGameParam = ini.ReadInteger("Setup", "GameParam", 0);
    }
    if (!fs::exists(cfg) || startup.singleGameNumber < 1) {
        win::MessageBox(this, "Game no is not set!!", kErrorCaption, win::MB_OK);
        Application->Terminate();
        return false;
    }
    Start().startMode = kStartSingleGame;
    return true;
}

void TForm1::SetUpCabinet() {
    cabinet_->SetUp();
}

bool TForm1::IdentifyCabinetDrive(uint32_t& driveNumber) {
    return cabinet_->IdentifyDrive(driveNumber);
}

void TForm1::StartCreditBridge() {
    cabinet_->StartCreditBridge();
}

void TForm1::ReleaseCabinet() {
    cabinet_->Release();
}

// ---- The animations, boards and hints the skin asks for -----------------------

void TForm1::LoadAnimations() {
    animations_->Load();
}

void TForm1::LoadBoards() {
    boards_->Load();
}

void TForm1::RequestGame(int game, int stake) {
    launcher().RequestGame(game, stake, 0, 0);
}

void TForm1::ResetBoardHighlights() {
    boards_->ResetBoardHighlights();
}

void TForm1::CreateHintPanels() {
    hints_->Create();
}

void TForm1::SetHintShown(int index, bool on) {
    hints_->Show(index, on);
}

void TForm1::ExpireHints() {
    hints_->Expire(win::GetTickCount());
}

void TForm1::FormCreate() {
    // The library is optional: without it both function pointers stay null and EncodeText returns
    // nullopt.
    startup.coder = win::DynamicLibrary::Open(startup.programFolder, "QuorveCoder");
    if (startup.coder) {
        startup.encoder = startup.coder->Function<CoderFn>("Encoder");
        startup.decoder = startup.coder->Function<CoderFn>("Decoder");
    }
    SetCaption(Application->Title());
    if (!ReadMessageTexts()) {
        win::MessageBox(this, "Information.dat is'nt exists!!", kErrorCaption, win::MB_OK);
        Application->Terminate();
        return;
    }
    startup.skinFolder = startup.programFolder / "Source";
    CreateSkinLists();
    // Kept so that FormDestroy can put the display back if the skin changed its mode.
    if (win::DisplayMode mode; win::EnumDisplaySettings(win::ENUM_CURRENT_SETTINGS, mode)) {
        startup.savedWidth = mode.width;
        startup.savedHeight = mode.height;
        startup.savedFrequency = mode.frequency;
    }
    // ReadSingleGame has already asked for termination when it returns false, so nothing more is
    // set up.
    if (!ReadSingleGame()) return;
    skin_->LoadBackground();
    if (fs::exists(startup.skinFolder / "VIPBG.src")) vip_->Layout();
    chat_->CreateTalkList();
    const fs::path icon = ProgramFile(".ico");
    if (fs::exists(icon)) Application->LoadIcon(icon.string());
    {
        const TIniFile cfg(ProgramFile(".cfg"));
        startup.listenPeer = cfg.ReadString("Setup", "ListenPeer", "127.0.0.1");
    }
    SetUpCabinet();
}

void TForm1::moveEvent(QMoveEvent* e) {
    TForm::moveEvent(e);
    OnWindowMoved();
}

void TForm1::FormActivate() {
    // Activation comes again whenever the window regains focus; the flag lets only the first one
    // through. From then on FormCanResize refuses every size change.
    if (records.flags & kFlagActivated) return;
    records.flags |= kFlagActivated;
    // ReadSingleGame may have turned a manual start into a single-game one by now, and that start
    // gets the splash too.
    if (Start().startMode != kStartManual) ShowSplash();
}

void TForm1::FormCanResize(int&, int&, bool& resize) {
    if (records.flags & kFlagActivated) resize = false;
}

void TForm1::StartLobby() {
    bool loaded = false;
    try {
        loaded = LoadSkin();
    } catch (const std::exception& e) {
        // A required skin picture missing or unreadable: the lobby cannot be
        // shown, so after its box it ends, as without its skin file.
        Application->ShowException(e);
    }
    if (!loaded) {
        Application->Terminate();
        return;
    }
    Application->ShowMainForm = false;
    GetMacAddresses();
    // A cabinet whose skin offers exactly one hot button goes straight to that game, replacing the
    // start mode and any game number found in FormCreate. The skin must be loaded first, as it
    // supplies the count and the game.
    if (startup.cabinetMode && skin_->HotCount() == 1) {
        Start().startMode = kStartSingleGame;
        startup.singleGameNumber = skin_->HotGame(0);
        startup.singleGameParam = skin_->HotParam(0);
    }
    records.request.Clear();
    switch (Start().startMode) {
    case kStartAuto:
        ConnectAndLogin(LoginTypeForVersion(Start().version), Start().userId, Start().password);
        break;
    case kStartSingleGame:
        ConnectAndLogin(1, Start().userId, Start().password);
        break;
    // No connection is made here; this branch only prepares the server address. An empty list, or
    // a first line that does not parse, leaves the address as it was.
    default: {
        TStringList portList;
        if (!portList.LoadFromFile(startup.programFolder / "PortList.txt")) {
            // Texts straight from the message file: this can run before they were read.
            const TIniFile ini(startup.installFolder / "Vantrel.dat");
            win::MessageBox(this, "PortList " + ini.ReadString("ClientMessage", "1", ""),
                            ini.ReadString("ClientMessage", "0", ""), win::MB_OK);
            Application->Terminate();
            return;
        }
        if (portList.Count() > 0) {
            if (auto address = ParsePortListLine(TrimText(portList[0]))) Start().serverAddress = *address;
        }
        break;
    }
    }
}

bool TForm1::RunStartLobbyOnce() {
    if (startup.lobbyStarted) return false;
    // Set before the call, so a second request arriving while StartLobby is still running, for
    // instance during its message box, is turned away as well.
    startup.lobbyStarted = true;
    StartLobby();
    return true;
}

std::optional<std::string> TForm1::EncodeText(std::string_view text) const {
    if (!startup.encoder) return std::nullopt;
    const std::string key = TIniFile(ProgramFile(".cfg")).ReadString("Setup", "CoderKey", "");
    // A string_view need not end in a null character, which the library's C interface needs, hence
    // the copy.
    const std::string in(text);
    // Room for twice the input plus 64 bytes: a text of 10 bytes gets 84. The library is told this
    // size, and its result is taken as the length written, negative meaning failure.
    std::string out(in.size() * 2 + 64, '\0');
    const int n = startup.encoder(in.c_str(), key.c_str(), out.data(), int(out.size()));
    if (n < 0) return std::nullopt;
    out.resize(size_t(n));
    return out;
}

void TForm1::UpdateHelperProgram() {
    TStringList fil;
    // The program name is the third line of the ".fil" file, so a shorter file means there is
    // nothing to renew. A name "Helper" pairs Helper.exe with Helper_1.exe.
    if (!fil.LoadFromFile(ProgramFile(".fil")) || fil.Count() < 3) return;
    const std::string name = fil[2];
    // A name that could reach outside the program folder is not followed.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return;
    RenewProgram(startup.programFolder / (name + ".exe"), startup.programFolder / (name + "_1.exe"));
}

void TForm1::FormDestroy() {
    records.flags |= kFlagClosing;
    cabinet_->ReportCredit();  // coins not yet reported go out before the logout
    if (conn.socket) {
        const auto logout = ShortMessage(kMsgLogout);
        // Sent at once rather than queued, because the socket is dropped on the next line.
        conn.socket->SendNow(logout.data(), int(logout.size()));
        conn.socket.reset();
    }
    Timer1->SetEnabled(false);
    if (skin_->DisplayChanged)
        skin_->SetDisplayMode(startup.savedWidth, startup.savedHeight, startup.savedFrequency);
    skin_->Free();
    texts.list.clear();
    conn.macAddresses.clear();
    // Both pointers lead into the library, so they are cleared before it is let go.
    startup.encoder = startup.decoder = nullptr;
    startup.coder.reset();
    // The exit titles live in startup, not in the skin, so they are still there after
    // skin_->Free().
    RunExitActions();
    ReleaseCabinet();
}

void TForm1::RunExitActions() {
    if (!startup.exitCloseTitle.empty()) win::PostCloseContaining(startup.exitCloseTitle);
    if (!startup.exitOpenTitle.empty()) {
        // Only web pages are opened; anything else in the skin file is ignored.
        const QUrl url(QString::fromLatin1(startup.exitOpenTitle.c_str()));
        // QUrl gives the scheme in lower case, so capitals in the skin file still match.
        if (url.scheme() == "http" || url.scheme() == "https")
            QDesktopServices::openUrl(url);
        else
            win::OutputDebugString("lobby: exit page is not a web address, not opened");
    }
}

void TForm1::QuitByServer() {
    // Cleared before closing, so RunExitActions opens no web page when the server ends the
    // session. The window named by exitCloseTitle is still asked to close.
    startup.exitOpenTitle.clear();
    Close();
    Application->Terminate();
}
