// The room view of a lobby window against the lobby-server program, run as a
// process of its own with a scenario: the table request is answered with a
// table list, the join of a listed table with a game start.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "Commands.h"
#include "LaunchForm.h"
#include "Room.h"
#include "dispatch_fixture.h"
#include "fc/Label.h"
#include "support/ServerProgram.h"

namespace {

using namespace dispatch_test;
using text::B5;

constexpr char kScenario[] =
    "login nickname=Demo credit=100000000 divisor=1\n"
    "on 15009\n"
    "tables 12 0:2:2:Alpha:7000:0:0:0 1:4:0:Full:7001 6:1:0:Beta:7006:1:1:2 23:3:1:Last:7023\n"
    "on 15011\n"
    "start 12 127.0.0.1 5999 100000000\n";

class RoomScenario : public ::testing::Test, public LobbyVisit {
protected:
    void SetUp() override {
        SetUpVisit(Reply());
        std::string error;
        ASSERT_TRUE(program.Start(LOBBY_SERVER_PROGRAM, dir, kScenario, &error)) << error;
        previousBox = SetLaunchErrorBox(
            [this](const std::string& t, const std::string&) { boxes.push_back(t); });
    }
    void TearDown() override {
        SetLaunchErrorBox(previousBox);
        program.Stop();
        TearDownVisit();
    }

    // Started against the server program, connected and logged in.
    void LogInToProgram() {
        ASSERT_NO_FATAL_FAILURE(StartTo(program.Port()));
        ASSERT_TRUE(TickUntil([&] { return lobby_testing::Has(*form, kFlagLoginHandled); }));
        form->startup.installCheck = false;
    }

    support::LobbyServerProgram program;
    std::vector<std::string> boxes;
    ErrorBoxFn previousBox;
};

TEST_F(RoomScenario, ListsJoinsAndStarts) {
    LogInToProgram();
    EXPECT_EQ(form->records.user.nickname, "Demo");
    RoomEntry entry;
    entry.game = 12;  // Show Hand: S 10, 2..4 players
    form->room().OpenRoomView(entry);
    RoomView& room = form->room();
    ASSERT_TRUE(TickUntil([&] { return room.Panels()[0].Name->Caption() == "Alpha"; }));
    EXPECT_EQ(room.Panels()[0].Status->Caption(), B5("遊戲點數100"));
    EXPECT_EQ(room.Panels()[0].counterCells, (std::vector<int>{2, kSeparatorCell, 4}));
    EXPECT_EQ(room.Panels()[1].counterCells, (std::vector<int>{4, kSeparatorCell, 4}));
    EXPECT_EQ(room.Panels()[2].Name->Caption(), "");  // free
    form->navigation().RunLobbyCommand(kCmdNextPage);
    EXPECT_EQ(room.Panels()[0].Name->Caption(), "Beta");
    EXPECT_TRUE(room.Panels()[0].Key->Visible());
    EXPECT_EQ(room.Panels()[0].Status->Caption(), B5("遊戲點數10"));
    form->navigation().RunLobbyCommand(kCmdNextPage);
    form->navigation().RunLobbyCommand(kCmdNextPage);
    EXPECT_EQ(room.Panels()[5].Name->Caption(), "Last");
    EXPECT_EQ(room.Panels()[5].Status->Caption(), B5("遊戲點數50"));

    // Table 24 has room: the join goes out, and the server's start answers it.
    form->room().OnRoomPanelDoubleClick(5);
    EXPECT_EQ(form->records.request.table, 23);
    EXPECT_EQ(form->records.request.roomId, 7023);
    EXPECT_EQ(form->records.request.create, 0);
    EXPECT_TRUE(lobby_testing::Has(*form, kFlagJoinPending));
    EXPECT_TRUE(boxes.empty());
    // No Game012 is installed in the test folder: the start fails with a box.
    ASSERT_TRUE(TickUntil([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes[0].rfind("Game012.exe", 0), 0u) << boxes[0];
    EXPECT_EQ(form->launcher().CurrentGame(), 12);
}

}  // namespace
