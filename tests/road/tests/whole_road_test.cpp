// The whole road as a player meets it: the lobby window of a copy of the
// sample installation logs in to the lobby test server, a game's button
// sends the join, the server's start message starts the real game program
// against its server, one round is played by the game's own buttons and the
// game is left, and the lobby comes back with the credit the server reports
// (the slot, the sic bo, the baccarat, the fruit machine, the video poker,
// both blackjack tables).
// One wallet: the next game starts from the credit the last one reported.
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

#include "BaccaratMessages.h"
#include "FruitMessages.h"
#include "LaunchForm.h"
#include "LobbyTesting.h"
#include "MahjongHosted.h"
#include "MahjongMessages.h"
#include "Main.h"
#include "PokerMessages.h"
#include "RoadPeers.h"
#include "RouletteMessages.h"
#include "ScriptedWall.h"
#include "SicboMessages.h"
#include "Skin.h"
#include "SlotMessages.h"
#include "StartData.h"
#include "blackjack/Messages.h"
#include "support/Children.h"
#include "support/Files.h"
#include "support/Install.h"
#include "tests/event_wait.h"
#include "vantrel/Wire.h"
#include "vcl/Application.h"
#include "win/MessageBox.h"
#include "win/Process.h"
#include "win/WindowRegistry.h"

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

// A click of the game's window, until the server has received one more
// message with id than before (0: click once and give the game waitMs); x
// below 0 only waits.
struct Click {
    int x, y;
    int32_t until = 0;
    int waitMs = 500;
    int tries = 40;
};

// One game on the road: its lobby button (the sample skin's hot buttons in
// the order of the demo), the clicks of one round, and its leave button,
// with the click that takes what the game still owes between tries.
struct RoadGame {
    int game;
    int hotButton;
    int32_t join;  // the game's own join: before it the game takes no click
    std::vector<Click> round;
    Click leave;
    std::optional<Click> owed;
    bool closeWindow = false;  // the program stays after its leave until its window is closed
    // A table scripted before the visit, and what its round then costs the
    // player (leaving included).
    void (*script)() = nullptr;
    std::optional<int32_t> cost{};
    int32_t never = 0;  // a message the game must not send before its leave
};

const RoadGame kSlot{19,
                     0,
                     slot::kSlotJoin,
                     {{498, 540, slot::kSpinRequest}},
                     {738, 541, slot::kLeaveRequest},
                     std::nullopt};
// A 10 chip on 大, confirmed; the 30 s of betting are the client's own.
const RoadGame kSicbo{16,
                      4,
                      sicbo::kJoin,
                      {{749, 441}, {727, 160}, {530, 578, sicbo::kBetsFinal, 1000, 45}},
                      {28, 570, sicbo::kContinue, 1000, 60},
                      std::nullopt};
// A chip on the own seat's banker area, ready; the round is dealt and
// shown to its end, and the game goes on.
const RoadGame kBaccarat{20,
                         6,
                         baccarat::kLogin,
                         {{478, 518, baccarat::kPlaceChip},
                          {394, 525, baccarat::kReady},
                          {-1, 0, baccarat::kGoOn, 1000, 30}},
                         {744, 23, baccarat::kLeave},
                         std::nullopt};
// Chips on 17 until the live bets go out, confirmed; the presentation runs
// to its end; the exit of the next betting. The game says nothing when it
// leaves: it is gone when its program has ended.
const RoadGame kRoulette{3,
                         5,
                         roulette::kLogin,
                         {{371, 214, roulette::kNewRound, 3000, 10},
                          {561, 580, roulette::kWaitSync, 1000, 20},
                          {-1, 0, roulette::kBetsAccepted, 1000, 90}},
                         {744, 59, 0, 3000, 20},
                         std::nullopt};
// Sixteen-tile mahjong on a scripted table: the player deals and discards
// the drawn tile once the own turn comes; the next seat's first draw wins by
// itself, three points of 100 from each other seat. At the continue prompt
// 離開, and 確定 between tries: leaving costs the penalty (1000) once played.
// The lobby's credit is the server's leave credit, which is what the leave
// dialog's third text shows (the game's own test compares the two).
const RoadGame kMahjong{23,
                        1,
                        mahjong::kLogin,
                        {{688, 560, mahjong::kDiscardRequest, 1000, 90}},
                        {688, 515, mahjong::kLeave, 400, 300},
                        Click{356, 315, 0, 200},
                        false,
                        [] { mahjongserver::SetHostedScript(mahjongserver::FirstDrawWinScript()); },
                        3 * 100 + 1000,
                        mahjong::kContinue};
// Two credits on the first fruit, one run; leaving takes the win first.
const RoadGame kFruit{4,
                      7,
                      fruit::kJoin,
                      {{172, 550}, {172, 550}, {623, 550, fruit::kPlay}},
                      {733, 552, fruit::kLeave, 1000, 20},
                      Click{623, 550, 0, 3000}};
// A stake of 10, the deal, the first two cards held, the draw.
const RoadGame kPoker{6,
                      8,
                      poker::kJoin,
                      {{513, 575},
                       {678, 555, poker::kDeal, 1000},
                       {180, 380},
                       {290, 380},
                       {678, 555, poker::kDraw, 1000}},
                      {120, 557, poker::kLeave, 1000, 20},
                      Click{450, 562, 0, 3000}};

// A chip on the own box, the deal, then stand (or insurance, at the same
// place) until the next round's joins; the exit button leaves.
const RoadGame kBlackjack{18,
                          2,
                          blackjack::kJoin,
                          {{366, 579},
                           {647, 280, blackjack::kBoxBet},
                           {368, 534, blackjack::kBetsConfirmed, 1000},
                           {368, 534, blackjack::kJoin, 1000, 60}},
                          {754, 114, blackjack::kLeave, 1000, 40},
                          std::nullopt,
                          true};
// Between two bots: a chip, the deal, stand until the next round's join;
// exit, and yes to its question. The exit is clicked below the library's
// money button, which covers its upper left while the bets are open.
const RoadGame kBankerBlackjack{10,
                                3,
                                blackjack::kJoin,
                                {{402, 350, blackjack::kBoxBet},
                                 {499, 485, blackjack::kBetsConfirmed, 1000},
                                 {579, 485, blackjack::kJoin, 1000, 60}},
                                {780, 585, blackjack::kLeave, 700, 60},
                                Click{337, 236, 0, 700},
                                true};

// The betting time of the road's tables; the clicks of a round take a few
// seconds even in the sanitizer build.
constexpr int kBetSeconds = 10;

std::string ProgramName(int game) {
    char name[16];
    std::snprintf(name, sizeof name, "Game%03d.exe", game);
    return name;
}

class WholeRoad : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xdpyinfo"})
            ASSERT_TRUE(HasProgram(tool)) << tool
                                          << " is needed to run and click the game (Debian "
                                             "packages xvfb, xdotool, x11-utils)";
        dir_ = fs::temp_directory_path() / ("whole_road_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        ASSERT_NO_FATAL_FAILURE(CopyStage(CASINO_STAGE_DIR, dir_));
        // The road's rows name hot buttons of games.
        support::StagedInstall::UseHotButtonSkin(dir_);
        // The window list and everything else a program keeps per user at
        // run time are this test's own: the roads of other games run beside it.
        const fs::path runtime = dir_ / "run";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        savedRuntime_ = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        app_ = std::make_unique<TApplication>(g_argc, g_argv);
        ASSERT_NO_FATAL_FAILURE(StartX());

        std::string error;
        // Rounds are played at once: a short betting time only cuts the wait
        // for the next round, where the leave buttons work.
        peers_ = std::make_unique<road::RoadPeers>(road::RoadOptions{.betSeconds = kBetSeconds});
        ASSERT_TRUE(peers_->Start(support::ReadAll(SCENARIO_FILE), &error)) << error;
        boxes_ = std::make_unique<win::ScopedMessageBoxHook>();
        errors_ = SetLaunchErrorBox(
            [this](const std::string& text, const std::string&) { shown_.push_back(text); });
    }

    void TearDown() override {
        if (form_) {
            // A game still running is ended, so that nothing outlives the test.
            for (const auto& e : fs::directory_iterator(dir_ / "Dunmoral"))
                for (pid_t p : support::ChildrenRunning(e.path())) ::kill(p, SIGTERM);
            Until([&] { return !form_->launcher().IsGameRunning(); }, 10000);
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
        ProgramPathOverride().clear();
        if (savedRuntime_.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
        fs::remove_all(dir_);
        // The next test's application starts offscreen again.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::unsetenv("DISPLAY");
    }

    // A copy of the stage. Other tests start programs in the stage, which
    // may add or remove a file of theirs while it is copied: such a file is
    // no part of the installation.
    static void CopyStage(const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::create_directories(to);
        for (auto it = fs::recursive_directory_iterator(
                 from, fs::directory_options::follow_directory_symlink, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path target = to / fs::relative(it->path(), from);
            std::error_code one;
            if (it->is_directory(one))
                fs::create_directories(target, one);
            else
                fs::copy_file(it->path(), target, one);
        }
        ASSERT_FALSE(ec) << "cannot copy " << from << ": " << ec.message();
        ASSERT_TRUE(fs::exists(to / "Client")) << "the stage has no lobby program";
    }

    // Xvfb on a display it finds free itself, so that roads running side by
    // side never share one; the game, started by the lobby, inherits it.
    void StartX() {
        const fs::path number = dir_ / "display";
        std::string error;
        x_ = win::StartProcess("/bin/sh",
                               {"-c",
                                "exec Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp "
                                "3>\"$0\" 2>/dev/null",
                                number.string()},
                               {}, {}, std::nullopt, &error);
        ASSERT_TRUE(x_) << error;
        // The number is written once the server takes connections.
        ASSERT_TRUE(Until(
            [&] {
                const std::string text = support::ReadAll(number);
                if (text.empty() || text.back() != '\n') return false;
                display_ = ":" + text.substr(0, text.size() - 1);
                return true;
            },
            10000))
            << "Xvfb gave no display";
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
        lobby_testing::UseServerPort(*form_, peers_->Lobby().Port());
        form_->CreateOtherForms();
        form_->show();
        ASSERT_TRUE(Until([&] { return lobby_testing::Has(*form_, kFlagLoginHandled); }, 15000))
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
    void ClickAt(const std::string& window, int x, int y) {
        Shell("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
              std::to_string(y) + " click 1");
    }
    bool ClickUntil(const std::string& window, int x, int y, const std::function<bool()>& done,
                    int tries = 40, int waitMs = 500) {
        for (int i = 0; i < tries; ++i) {
            if (x >= 0) ClickAt(window, x, y);
            if (Until(done, waitMs)) return true;
        }
        return false;
    }

    // From the lobby into the game by its button, one round, out by its
    // leave button, and back to the lobby.
    void Visit(const RoadGame& g) {
        SCOPED_TRACE("game " + std::to_string(g.game));
        peer::LobbyServer& lobby = peers_->Lobby();
        ASSERT_NE(peers_->Server(g.game), nullptr) << "the scenario starts the game";
        gameserver::GameServerPeer& server = *peers_->Server(g.game);
        const fs::path program = dir_ / "Dunmoral" / ProgramName(g.game);
        ASSERT_TRUE(fs::exists(program)) << "the build stages " << program.filename();
        const int32_t credit = form_->records.user.credit;
        const int returns = peers_->Returns();
        if (g.script) g.script();
        const auto count = [](const std::vector<uint32_t>& ids, uint32_t id) {
            return std::count(ids.begin(), ids.end(), id);
        };
        const auto joins = count(lobby.Ids(), kMsgJoinGame);
        const size_t logins = server.ReceivedWithId(vantrel::wire::kLogin).size();
        const size_t joined = server.ReceivedWithId(g.join).size();

        Skin& skin = form_->skin();
        TfcImager* button = skin.GetHotButton(g.hotButton);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {},
                          QPoint(button->width() / 2, button->height() / 2));
        // Waits run the lobby's events: its pump sends and receives.
        ASSERT_TRUE(Until([&] { return count(lobby.Ids(), kMsgJoinGame) > joins; }, 5000))
            << "no join went out";
        std::optional<sTableRequest> join;
        for (const auto& m : lobby.Messages())
            if (m.id == kMsgJoinGame) join = ReadJoinGame(m.payload);
        ASSERT_TRUE(join);
        EXPECT_EQ(join->game, g.game);

        // The server's start message points at the game's server: the game
        // logs in there with the lobby's account and is seated with its credit.
        ASSERT_TRUE(Until(
            [&] {
                return server.ReceivedWithId(vantrel::wire::kLogin).size() > logins &&
                       server.Login().has_value();
            },
            20000))
            << "the game did not reach its server";
        EXPECT_TRUE(shown_.empty()) << shown_.front();
        const auto login = *server.Login();
        EXPECT_EQ(login.user, form_->records.user.id);
        EXPECT_EQ(login.password, form_->records.user.password);
        EXPECT_EQ(login.game, g.game);
        const auto games = support::ChildrenRunning(program);
        ASSERT_EQ(games.size(), 1u) << "one program, started by the lobby from its install folder";
        EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(games[0]) + "/cwd"),
                  fs::canonical(dir_ / "Dunmoral"));
        EXPECT_TRUE(form_->launcher().IsGameRunning());
        EXPECT_TRUE(Until([&] { return form_->isMinimized(); }, 5000))
            << "the game takes the lobby's place";

        const std::string window = WindowOf(games[0]);
        ASSERT_FALSE(window.empty()) << "no game window on " << display_;
        const auto more = [&](const Click& c) {
            const size_t before = server.ReceivedWithId(c.until).size();
            return [&server, &c, before] { return server.ReceivedWithId(c.until).size() > before; };
        };
        ASSERT_TRUE(Until([&] { return server.ReceivedWithId(g.join).size() > joined; }, 10000))
            << "the game did not join its table";
        EXPECT_EQ(peers_->Credit(g.game), credit) << "the table starts with the lobby's credit";
        for (const Click& c : g.round) {
            if (c.until == 0) {
                ClickAt(window, c.x, c.y);
                Until([] { return false; }, c.waitMs);
                continue;
            }
            ASSERT_TRUE(ClickUntil(window, c.x, c.y, more(c), c.tries, c.waitMs))
                << "the click at " << c.x << ", " << c.y << " sent no " << c.until;
        }
        // A game without a leave message has left when its program has ended.
        // A message of the leave's id leaves only when the table takes it as
        // the player's going: the sic bo's continue also says "play on" when
        // its question timed out before a slow click came through.
        const auto sent = more(g.leave);
        const std::function<bool()> left =
            g.leave.until
                ? std::function<bool()>([&, sent] { return sent() && peers_->Returns() > returns; })
                : std::function<bool()>([&] { return support::ChildrenRunning(program).empty(); });
        bool gone = false;
        for (int i = 0; i < g.leave.tries && !gone; ++i) {
            gone = ClickUntil(window, g.leave.x, g.leave.y, left, 1, g.leave.waitMs);
            if (!gone && g.owed) {
                ClickAt(window, g.owed->x, g.owed->y);
                Until([] { return false; }, g.owed->waitMs);
            }
        }
        ASSERT_TRUE(gone) << "the leave button did not leave";
        if (g.never) {
            EXPECT_TRUE(server.ReceivedWithId(g.never).empty()) << g.never;
        }
        if (g.closeWindow) {
            ASSERT_TRUE(Until([&] { return CloseWindowOf(games[0]); }, 5000))
                << "the window was not closed";
        }

        // The game ends by itself; the lobby comes back.
        ASSERT_TRUE(Until(
            [&] {
                return support::ChildrenRunning(program).empty() &&
                       !form_->launcher().IsGameRunning();
            },
            30000))
            << "the game did not end";
        ASSERT_TRUE(Until([&] { return !form_->isMinimized(); }, 5000))
            << "the lobby did not come back";
        EXPECT_FALSE(lobby_testing::Has(*form_, kFlagInGame) ||
                     lobby_testing::Has(*form_, kFlagJoinPending));
        EXPECT_EQ(peers_->Returns(), returns + 1);
        EXPECT_EQ(form_->records.user.credit, peers_->Credit(g.game))
            << "the credit of the server's 15019";
        if (g.cost) {
            EXPECT_EQ(form_->records.user.credit, credit - *g.cost) << "the scripted round";
        }
        EXPECT_EQ(lobby.Corrupt(), 0);
    }

    // The window's close, as its title bar's button asks it: through the
    // suite's window registry.
    static bool CloseWindowOf(pid_t pid) {
        for (const win::WindowEntry& w : win::ListWindows())
            if (w.pid == pid) return win::SendClose(w);
        return false;
    }

    std::unique_ptr<TApplication> app_;
    fs::path dir_;
    std::string savedRuntime_;
    std::string display_;
    std::unique_ptr<win::ChildProcess> x_;
    std::unique_ptr<road::RoadPeers> peers_;
    std::unique_ptr<win::ScopedMessageBoxHook> boxes_;
    ErrorBoxFn errors_;
    std::vector<std::string> shown_;
    TForm1* form_ = nullptr;
};

class WholeRoadOf : public WholeRoad, public ::testing::WithParamInterface<RoadGame> {};

TEST_P(WholeRoadOf, TheGamesButtonPlaysOneRoundAndTheLobbyComesBackWithTheServersCredit) {
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    ASSERT_NO_FATAL_FAILURE(Visit(GetParam()));
    EXPECT_EQ(peers_->Returns(), 1);
}

void PrintTo(const RoadGame& g, std::ostream* os) {
    *os << ProgramName(g.game);
}

INSTANTIATE_TEST_SUITE_P(Games, WholeRoadOf,
                         ::testing::Values(kSlot, kSicbo, kBaccarat, kFruit, kPoker, kRoulette,
                                           kBlackjack, kBankerBlackjack, kMahjong),
                         [](const auto& info) {
                             return ProgramName(info.param.game).substr(0, 7);
                         });

// The slot's loss or win is the video poker's starting credit, and the
// poker's end is what the lobby shows.
TEST_F(WholeRoad, TwoGamesInARowShareOneWallet) {
    ASSERT_NO_FATAL_FAILURE(StartLobby());
    const int32_t start = form_->records.user.credit;
    ASSERT_NO_FATAL_FAILURE(Visit(kSlot));
    const int32_t afterSlot = form_->records.user.credit;
    EXPECT_NE(afterSlot, start) << "the spin's stake is gone";
    ASSERT_NO_FATAL_FAILURE(Visit(kPoker));
    EXPECT_EQ(peers_->Returns(), 2);
    EXPECT_EQ(peers_->LobbyCredit(), form_->records.user.credit);
}

}  // namespace
