// The exchange and the find-player dialogs of a lobby window in this process
// against the lobby-server program, whose scenario answers them.
#include <QLineEdit>
#include <fstream>
#include <sstream>
#include <thread>

#include "Changemoney.h"
#include "Commands.h"
#include "Findplayer.h"
#include "M16room.h"
#include "dispatch_fixture.h"
#include "support/ServerProgram.h"

namespace {

using namespace dispatch_test;

// Runs a lobby window in the test process against a separately started lobby-server program. SetUp
// gives that program a script of login values and replies, connects to its port and ticks until
// the login has arrived, and only then creates the dialogs. The test then drives the dialogs'
// handlers directly and keeps ticking until each scripted answer shows up.
class ServerProgram : public ::testing::Test, public LobbyVisit {
protected:
    void SetUp() override {
        SetUpVisit(Reply());
        std::string error;
        ASSERT_TRUE(program.Start(LOBBY_SERVER_PROGRAM, dir,
                                  "login nickname=Demo credit=1000 divisor=100 kind=0\n"
                                  "on 15013\n"
                                  "exchange 1500 2500\n"
                                  "on 15003\n"
                                  "servertext 小芳 is at table 3\n",
                                  &error))
            << error;
        // A fatal failure inside the helper returns only from the helper, so this wrapper is what
        // stops SetUp.
        ASSERT_NO_FATAL_FAILURE(StartTo(program.Port()));
        ASSERT_TRUE(TickUntil([&] { return form->records.user.nickname == "Demo"; }));
        form->dialogs().CreateLobbyDialogs();
    }
    void TearDown() override {
        program.Stop();
        TearDownVisit();
    }
    support::LobbyServerProgram program;
};

TEST_F(ServerProgram, ExchangeAndFindAnsweredByTheScenario) {
    form->navigation().RunLobbyCommand(kCmdExchange);
    ASSERT_TRUE(Form4 && Form4->isVisible());
    EXPECT_EQ(Form4->Label2->Caption(), "0");
    ASSERT_TRUE(Until([&] {
        Tick();
        return form->records.user.credit == 2500;
    }));
    // Amounts are shown divided by the login's divisor of 100: 1000 before, 1500 exchanged, 2500
    // after.
    EXPECT_EQ(Form4->Label1->Caption(), "10");
    EXPECT_EQ(Form4->Label2->Caption(), "15");
    EXPECT_EQ(Form4->Label3->Caption(), "25");
    Form4->fcImageBtn1MouseUp(Form4->fcImageBtn1, mbLeft, 0, 1, 1);
    EXPECT_FALSE(lobby_testing::Has(*form, kFlagExchangeOpen));

    form->navigation().RunLobbyCommand(kCmdFindPlayer);
    ASSERT_TRUE(Form10 && Form10->isVisible());
    Form10->Edit1->setText(text::ToQString(text::B5("小芳")));
    Form10->fcImageBtnMouseUp(Form10->fcImageBtn1, mbLeft, 0, 1, 1);
    // The dialog hides on the click itself, before any tick can bring the answer.
    EXPECT_FALSE(Form10->isVisible());
    const std::string answer = text::B5("小芳") + " is at table 3";
    // The answer counts wherever it stands among the box texts, so other messages do not disturb
    // the check.
    EXPECT_TRUE(Until([&] {
        Tick();
        const auto shown = ErrorBoxTexts();
        return std::find(shown.begin(), shown.end(), answer) != shown.end();
    }));
}

}  // namespace
