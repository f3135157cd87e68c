// A lobby window stand-in for the launcher tests: records every effect in
// order as one line in events.
#pragma once

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Launch.h"
#include "support/PlayerEntry.h"
#include "win/MessageBox.h"

// The bytes of 15015 as the server sends them.
inline std::array<uint8_t, kGameStartSize> StartGamePayload(int game, const std::string& host,
                                                            int port, int credit) {
    return BuildGameStart(GameStart{game, host, port, credit});
}

// The player's own entry of 15012 (the fake host's nickname is "Alice").
inline sPlayerEntry OwnEntry(uint8_t state, const std::string& name = "Alice") {
    // Passing another name turns this into some other player's entry, for tests where the change
    // is not the user's own.
    return support::MakePlayerEntry(name, state);
}

// Shares its flag with the host, so a test ends the game by setting the host's running to false.
// Shared ownership keeps the flag valid whichever of the two goes first.
struct FakeGameProcess : GameProcess {
    explicit FakeGameProcess(std::shared_ptr<bool> r) : running(std::move(r)) {}
    bool Running() override { return *running; }
    std::shared_ptr<bool> running;
};

// Questions are answered from the public fields, which a test sets beforehand, and effects are
// added to events. User, Request, Flags and FullScreen hand out references, so what the launcher
// writes through them can be read back from the same fields.
class LaunchFakeHost : public LaunchHost {
public:
    LaunchFakeHost() {
        static int serial = 0;
        // The process id keeps test programs running side by side apart, and the serial number
        // does the same for several hosts within one program.
        install = std::filesystem::temp_directory_path() /
                  ("launch_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(install);
        user.id = "alice";
        user.password = "pw1";
        user.nickname = "Alice";
        user.loginType = 1;
        user.credit = 1000000;
        // An assignment, so the host starts with this state and no other bits.
        flags = kLaunchConnected;
    }
    ~LaunchFakeHost() override {
        // The error_code form doesn't throw for a file system error, which must not escape from a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(install, ec);
    }

    // Makes game n count as installed: its folder and its program.
    void Install(int game) {
        const std::string name = GameProgramName(game);
        // The folder is the program name without its last four characters: "abc.exe" goes with a
        // folder "abc". The program itself is placed beside that folder, not inside it.
        std::filesystem::create_directories(install / name.substr(0, name.size() - 4));
        std::ofstream(install / name) << "program";
    }

    sUserRecord& User() override { return user; }
    sTableRequest& Request() override { return request; }
    LobbyFlags& Flags() override { return flags; }
    int& FullScreen() override { return fullScreen; }
    LobbyKind GetLobbyKind() const override { return lobbyKind; }
    int LevelLimit() const override { return levelLimit; }
    bool SingleGameMode() const override { return singleGame; }
    bool InstallCheck() const override { return installCheck; }
    bool FullSize() const override { return fullSize; }
    bool HallsMode() const override { return hallsMode; }
    std::filesystem::path InstallFolder() const override { return install; }
    const GameCatalogue& Catalogue() const override { return catalogue; }
    // Text numbers stay visible in the events: a box showing text 2 is recorded as "box T2".
    std::string Text(int n) const override { return "T" + std::to_string(n); }

    void SendPacket(const uint8_t* p, int n) override {
        // The bytes are copied, so a test can examine them after the sender's buffer is gone.
        sent.emplace_back(p, p + n);
        // Only the first four bytes go into the event, so a packet must be at least that long.
        events.push_back("send " + std::to_string(GetU32(p)));
    }
    int MessageBox(const std::string& text, unsigned type) override {
        events.push_back("box " + text);
        // The comparison is exact: a type that combines MB_YESNO with other bits gets IDOK, not
        // answer.
        return type == win::MB_YESNO ? answer : win::IDOK;
    }
    void ShowErrorBox(const std::string& text) override { events.push_back("error " + text); }
    void PlaySound(std::string_view file) override {
        events.push_back("sound " + std::string(file));
    }
    std::unique_ptr<GameProcess> StartGame(const std::filesystem::path& program,
                                           const std::filesystem::path& folder,
                                           const std::string& commandLine,
                                           std::string& error) override {
        // The event and the three started fields are written before failStart is looked at, so a
        // refused start leaves the same record as a successful one.
        events.push_back("start " + program.filename().string());
        startedProgram = program;
        startedFolder = folder;
        startedLine = commandLine;
        if (failStart) {
            error = "refused";
            return nullptr;
        }
        *running = true;
        // Every process this host starts shares the one flag, so they all report the same state.
        return std::make_unique<FakeGameProcess>(running);
    }
    // The credit is read at the moment of the call, so the event shows whether it had been updated
    // by then.
    void ShowMoney() override { events.push_back("money " + std::to_string(user.credit)); }
    void MinimiseApplication() override { events.push_back("minimise"); }
    void RestoreApplication() override { events.push_back("restore"); }
    DisplayMode CurrentDisplayMode() override { return display; }
    DisplayMode SavedDisplayMode() const override { return saved; }
    void SetDisplayMode(const DisplayMode& m) override {
        // Kept so that CurrentDisplayMode reports the change; the event itself names just the
        // width and height.
        display = m;
        events.push_back("display " + std::to_string(m.width) + "x" + std::to_string(m.height));
    }
    void CloseLobby() override { events.push_back("close"); }
    void EndProgram() override { events.push_back("end"); }
    // Leaves no event, so the expected lists don't depend on debug wording.
    void DebugLine(const std::string&) override {}

    void SetLobbyButtonVisible(int n, bool v) override {
        events.push_back((v ? "show " : "hide ") + std::to_string(n));
    }
    bool VipBackgroundVisible() override { return vipBackground; }
    void SetVipWaitBackground(bool v) override { events.push_back(v ? "vipbg2 on" : "vipbg2 off"); }
    void HoldVipLevelButton(int n) override { events.push_back("hold " + std::to_string(n)); }
    void ReleaseVipLevelButton(int n) override { events.push_back("release " + std::to_string(n)); }
    void ResetHighlights() override { events.push_back("reset highlights"); }
    bool RoomViewShown() override { return roomView; }
    void ShowOwnStateIcon(int s) override { events.push_back("icon " + std::to_string(s)); }
    // A different value for each index, so index 3 can be recognised by its 103.
    int HotButtonParam(int i) override { return 100 + i; }
    void OpenVipView() override { events.push_back("vip view"); }
    void ShowHardwareTest() override { events.push_back("hardware test"); }
    void ShowMahjongDialog(int g, int p) override {
        events.push_back("mahjong dialog " + std::to_string(g) + " " + std::to_string(p));
    }

    // Events that match one of the prefixes, in order.
    std::vector<std::string> Only(std::initializer_list<std::string_view> prefixes) const {
        // A prefix has to match at the very start of an event: "vip" takes both "vipbg2 on" and
        // "vip view", but not "open vip".
        std::vector<std::string> out;
        for (const std::string& e : events)
            for (std::string_view p : prefixes)
                if (e.rfind(p, 0) == 0) {
                    out.push_back(e);
                    // Without this an event matching two of the prefixes would be listed twice.
                    break;
                }
        return out;
    }

    std::filesystem::path install;
    GameCatalogue catalogue;
    sUserRecord user;
    sTableRequest request;
    LobbyFlags flags;
    int fullScreen = 1;
    LobbyKind lobbyKind = LobbyKind::Standard;
    int levelLimit = 0;
    bool singleGame = false;
    bool installCheck = true;
    bool fullSize = false;
    bool hallsMode = false;
    bool vipBackground = false;
    bool roomView = false;
    // Makes StartGame return null with the error "refused" and leave running as it was.
    bool failStart = false;
    int answer = win::IDNO;  // to a Yes/No question
    DisplayMode display{1024, 768, 60};
    // Starts equal to display, so a test has to change one of them before a switch between the two
    // can be seen.
    DisplayMode saved{1024, 768, 60};
    std::shared_ptr<bool> running = std::make_shared<bool>(false);

    std::vector<std::string> events;
    // One entry for each SendPacket, in the same order as the "send" lines in events.
    std::vector<std::vector<uint8_t>> sent;
    std::filesystem::path startedProgram, startedFolder;
    std::string startedLine;
};
