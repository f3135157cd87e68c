// The whole road as a player meets it: the lobby window of a copy of the
// sample installation logs in to the lobby test server, its slot button
// sends the join, the server's start message starts the real Game019.exe
// against the slot server, one spin is played and the game is left, and the
// lobby comes back with the credit the server reports. The baccarat game
// takes the same road: a chip, ready, one round to its end, and exit.
//
// The lobby runs here (offscreen); the game runs as its own program on an X
// server of the test's own (Xvfb) and is clicked with xdotool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LaunchForm.h"
#include "Main.h"
#include "RoadPeers.h"
#include "Room.h"
#include "Skin.h"
#include "SlotMessages.h"
#include "StartData.h"
#include "support/Children.h"
#include "support/Files.h"
#include "tests/event_wait.h"
#include "vcl/Application.h"
#include "win/MessageBox.h"
#include "win/Process.h"

namespace fs = std::filesystem;

namespace {

using lobbytest::Until;

int g_argc = 1;
char g_arg0[] = "road_whole_road_test";
char* g_argv[] = {g_arg0, nullptr};

// Runs a shell command on the test's X server; its output, or nullopt when
// it failed.
std::optional<std::string> Shell(const std::string& command) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    if (::pclose(p) != 0) return std::nullopt;
    return out;
}

bool HasProgram(const char* name) {
    return Shell(std::string("command -v ") + name + " >/dev/null").has_value();
}

class WholeRoad : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xdpyinfo"})
            ASSERT_TRUE(HasProgram(tool)) << tool
                                          << " is needed to run and click the game (Debian "
                                             "packages xvfb, xdotool, x11-utils)";
        app_ = std::make_unique<TApplication>(g_argc, g_argv);
        dir_ = fs::temp_directory_path() / ("whole_road_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::copy(CASINO_STAGE_DIR, dir_, fs::copy_options::recursive);
        fs::create_directories(dir_ / "Dunmoral" / "Game019");
        ASSERT_TRUE(fs::exists(dir_ / "Dunmoral" / "Game019.exe"))
            << "the build stages the slot game";
        ASSERT_NO_FATAL_FAILURE(StartX());

        std::string error;
        peers_ = std::make_unique<road::RoadPeers>();
        ASSERT_TRUE(peers_->Start(support::ReadAll(SCENARIO_FILE), &error)) << error;
        boxes_ = std::make_unique<win::ScopedMessageBoxHook>();
        errors_ = SetLaunchErrorBox(
            [this](const std::string& text, const std::string&) { shown_.push_back(text); });
    }

    void TearDown() override {
        if (form_) {
            // A game still running is ended, so that nothing outlives the test.
            for (const char* game : {"Game019.exe", "Game020.exe"})
                for (pid_t p : support::ChildrenRunning(dir_ / "Dunmoral" / game))
                    ::kill(p, SIGTERM);
            Until([&] { return !Launcher(*form_).IsGameRunning(); }, 10000);
            form_->Free();
        }
        QCoreApplication::processEvents();
        SetLaunchErrorBox(errors_);
        boxes_.reset();
        if (peers_) peers_->Stop();
        app_.reset();
        if (x_) {
            x_->Terminate();
            x_->Wait();
        }
        // The next test's application is offscreen again, as this process was.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::unsetenv("DISPLAY");
        ProgramPathOverride().clear();
        fs::remove_all(dir_);
    }

    // Xvfb on a free display; the game, started by the lobby, inherits it.
    void StartX() {
        int n = 100 + ::getpid() % 400;
        while (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
               fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
            ++n;
        display_ = ":" + std::to_string(n);
        std::string error;
        x_ = win::StartProcess(
            "/bin/sh",
            {"-c", "exec Xvfb " + display_ + " -screen 0 800x600x24 -nolisten tcp 2>/dev/null"}, {},
            {}, std::nullopt, &error);
        ASSERT_TRUE(x_) << error;
        // This process keeps its offscreen platform; only the children see the display.
        ::setenv("DISPLAY", display_.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ASSERT_TRUE(Until([] { return Shell("xdpyinfo >/dev/null 2>&1").has_value(); }, 10000))
            << "Xvfb did not start on " << display_;
    }

    // The lobby program's start with an empty command line: the installation's
    // "NoUpdata.txt" and an automatic login.
    void StartLobby() {
        ProgramPathOverride() = dir_ / "Client";
        const auto lines = support::ReadAll(dir_ / "NoUpdata.txt");
        std::vector<std::string> split;
        std::istringstream in(lines);
        for (std::string l; std::getline(in, l);)
            split.push_back(l.empty() || l.back() != '\r' ? l : l.substr(0, l.size() - 1));
        const auto start = ParseStartFile(split);
        ASSERT_TRUE(start);
        Start() = *start;
        // As the program makes its windows: the lobby window is the main form.
        app_->Initialize();
        app_->CreateForm(form_);
        ASSERT_TRUE(form_);
        form_->conn.port = peers_->Lobby().Port();
        form_->CreateOtherForms();
        form_->show();
        ASSERT_TRUE(Until([&] { return (form_->records.flags & kFlagLoginHandled) != 0; }, 15000))
            << "no login reply was handled";
        ASSERT_TRUE(Until([&] { return form_->isVisible(); }, 5000)) << "the lobby was not shown";
        // A box at start stops a player who has no test hook to answer it.
        for (const auto& box : boxes_->Calls())
            ADD_FAILURE() << "message box at start: " << box.text;
    }

    // The first visible window of process pid on the test's display.
    std::string WindowOf(pid_t pid) {
        std::string id;
        Until(
            [&] {
                auto out = Shell("xdotool search --onlyvisible --pid " + std::to_string(pid) +
                                 " 2>/dev/null");
                if (out && !out->empty()) id = out->substr(0, out->find('\n'));
                return !id.empty();
            },
            15000);
        return id;
    }

    // Clicks (x, y) of the window until done() holds; a game that is still
    // busy ignores a click, so one click alone proves nothing.
    bool ClickUntil(const std::string& window, int x, int y, const std::function<bool()>& done) {
        for (int i = 0; i < 40; ++i) {
            Shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                  std::to_string(y) + " click 1");
            if (Until(done, 500)) return true;
        }
        return false;
    }

    std::unique_ptr<TApplication> app_;
    fs::path dir_;
    std::string display_;
    std::unique_ptr<win::ChildProcess> x_;
    std::unique_ptr<road::RoadPeers> peers_;
    std::unique_ptr<win::ScopedMessageBoxHook> boxes_;
    ErrorBoxFn errors_;
    std::vector<std::string> shown_;
    TForm1* form_ = nullptr;
};

TEST_F(WholeRoad, SlotButtonPlaysOneSpinAndTheLobbyComesBackWithTheServersCredit) {
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    peer::LobbyServer& lobby = peers_->Lobby();
    ASSERT_NE(peers_->Server(19), nullptr) << "the scenario starts the slot game";
    gameserver::GameServerPeer& slot = *peers_->Server(19);
    const int startCredit = form_->records.user.credit;
    EXPECT_EQ(startCredit, peers_->Credit(19)) << "the table starts with the lobby's credit";

    // The slot game's hot button of the sample skin.
    Skin& skin = form_->Part<Skin>();
    TfcImager* button = skin.GetHotButton(0);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(button->width() / 2, button->height() / 2));
    // Waits run the lobby's events: its pump sends and receives.
    const auto sent = [&](uint32_t id) {
        const auto ids = lobby.Ids();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    ASSERT_TRUE(Until([&] { return sent(kMsgJoinGame); }, 5000)) << "no join went out";
    std::optional<sTableRequest> join;
    for (const auto& m : lobby.Messages())
        if (m.id == kMsgJoinGame) join = ReadJoinGame(m.payload);
    ASSERT_TRUE(join);
    EXPECT_EQ(join->game, 19);

    // The server's start message points at the slot server: the game logs in
    // there with the lobby's account.
    const fs::path program = dir_ / "Dunmoral" / "Game019.exe";
    ASSERT_TRUE(Until([&] { return slot.Login().has_value(); }, 20000))
        << "the game did not reach its server";
    EXPECT_TRUE(shown_.empty()) << shown_.front();
    const auto login = *slot.Login();
    EXPECT_EQ(login.user, form_->records.user.id);
    EXPECT_EQ(login.password, form_->records.user.password);
    EXPECT_EQ(login.game, 19);
    const auto games = support::ChildrenRunning(program);
    ASSERT_EQ(games.size(), 1u) << "one Game019.exe, started by the lobby from its install folder";
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(games[0]) + "/cwd"),
              fs::canonical(dir_ / "Dunmoral"));
    EXPECT_TRUE(Launcher(*form_).IsGameRunning());
    EXPECT_TRUE(Until([&] { return form_->isMinimized(); }, 5000))
        << "the game takes the lobby's place";

    // One spin (開始), then leave (離開).
    const std::string window = WindowOf(games[0]);
    ASSERT_FALSE(window.empty()) << "no game window on " << display_;
    ASSERT_TRUE(Until([&] { return !slot.ReceivedWithId(slot::kSlotJoin).empty(); }, 10000));
    ASSERT_TRUE(ClickUntil(window, 498, 540, [&] {
        return !slot.ReceivedWithId(slot::kSpinRequest).empty();
    })) << "the spin button did not spin";
    ASSERT_TRUE(ClickUntil(window, 738, 541, [&] {
        return !slot.ReceivedWithId(slot::kLeaveRequest).empty();
    })) << "the exit button did not leave";
    EXPECT_EQ(slot.ReceivedWithId(slot::kSpinRequest).size(), 1u);

    // The game ends by itself after its end-score screen; the lobby comes back.
    ASSERT_TRUE(Until(
        [&] {
            return support::ChildrenRunning(program).empty() && !Launcher(*form_).IsGameRunning();
        },
        20000))
        << "the game did not end";
    ASSERT_TRUE(Until([&] { return !form_->isMinimized(); }, 5000))
        << "the lobby did not come back";
    EXPECT_FALSE(form_->records.flags & (kFlagInGame | kFlagJoinPending));
    EXPECT_EQ(peers_->Returns(), 1);
    EXPECT_EQ(form_->records.user.credit, peers_->Credit(19)) << "the credit of the server's 15019";
    EXPECT_EQ(lobby.Corrupt(), 0);
}

// Game020's messages to its server, by id.
constexpr int32_t kBaccaratChip = 35003, kBaccaratGoOn = 35007, kBaccaratLeave = 35008,
                  kBaccaratReady = 35010;

TEST_F(WholeRoad, BaccaratButtonPlaysOneRoundAtATableAndTheLobbyComesBackWithTheCredit) {
    const fs::path program = dir_ / "Dunmoral" / "Game020.exe";
    ASSERT_TRUE(fs::exists(program)) << "the build stages the baccarat game";
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    peer::LobbyServer& lobby = peers_->Lobby();
    ASSERT_NE(peers_->Server(20), nullptr) << "the scenario starts the baccarat game";
    gameserver::GameServerPeer& table = *peers_->Server(20);

    // The baccarat hot button (the seventh) asks for a seat at once.
    TfcImager* button = form_->Part<Skin>().GetHotButton(6);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(button->width() / 2, button->height() / 2));
    std::optional<sTableRequest> join;
    ASSERT_TRUE(Until(
        [&] {
            for (const auto& m : lobby.Messages())
                if (m.id == kMsgJoinGame) join = ReadJoinGame(m.payload);
            return join.has_value();
        },
        5000))
        << "no join went out";
    EXPECT_EQ(join->game, 20);
    ASSERT_TRUE(Until([&] { return table.Login().has_value(); }, 20000))
        << "the game did not reach its server";
    EXPECT_TRUE(shown_.empty()) << shown_.front();
    const auto games = support::ChildrenRunning(program);
    ASSERT_EQ(games.size(), 1u);

    // A chip on the own seat's banker area, ready; the round is dealt and
    // shown, the game goes on; then it leaves by its exit button.
    const std::string window = WindowOf(games[0]);
    ASSERT_FALSE(window.empty()) << "no game window on " << display_;
    ASSERT_TRUE(ClickUntil(window, 478, 518, [&] {
        return !table.ReceivedWithId(kBaccaratChip).empty();
    })) << "no chip was placed";
    ASSERT_TRUE(ClickUntil(window, 394, 525, [&] {
        return !table.ReceivedWithId(kBaccaratReady).empty();
    })) << "the ready button did not deal";
    ASSERT_TRUE(Until([&] { return !table.ReceivedWithId(kBaccaratGoOn).empty(); }, 30000))
        << "the round was not shown to its end";
    ASSERT_TRUE(ClickUntil(window, 744, 23, [&] {
        return !table.ReceivedWithId(kBaccaratLeave).empty();
    })) << "the exit button did not leave";
    EXPECT_EQ(table.ReceivedWithId(kBaccaratChip).size(), 1u);

    ASSERT_TRUE(Until(
        [&] {
            return support::ChildrenRunning(program).empty() && !Launcher(*form_).IsGameRunning();
        },
        20000))
        << "the game did not end";
    ASSERT_TRUE(Until([&] { return !form_->isMinimized(); }, 5000))
        << "the lobby did not come back";
    EXPECT_EQ(peers_->Returns(), 1);
    EXPECT_EQ(form_->records.user.credit, peers_->Credit(20)) << "the credit of the server's 15019";
    EXPECT_EQ(lobby.Corrupt(), 0);
}

}  // namespace
