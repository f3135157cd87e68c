// The exchange and the find-player dialogs of a lobby window in this process
// against the lobby-server program, whose scenario answers them.
#include "dispatch_fixture.h"

#include "Changemoney.h"
#include "Commands.h"
#include "Findplayer.h"
#include "M16room.h"
#include "win/Process.h"

#include <QLineEdit>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace dispatch_test;

// The port the program says it listens on, from its output file.
int ListeningPort(const fs::path& out) {
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.rfind("port ");
        if (line.rfind("lobby-server listening", 0) == 0 && at != std::string::npos)
            return std::stoi(line.substr(at + 5));
    }
    return 0;
}

class ServerProgram : public ::testing::Test, public LobbyVisit {
protected:
    void SetUp() override {
        SetUpVisit(Reply());
        std::ofstream(dir / "visit.txt") << "login nickname=Demo credit=1000 divisor=100 kind=0\n"
                                            "on 15013\n"
                                            "exchange 1500 2500\n"
                                            "on 15003\n"
                                            "servertext 小芳 is at table 3\n";
        std::string error;
        program = win::StartProcess("/bin/sh",
                                    {"-c", "exec \"$0\" --port 0 --scenario \"$1\" > \"$2\"", LOBBY_SERVER_PROGRAM,
                                     (dir / "visit.txt").string(), (dir / "server.out").string()},
                                    dir, {}, std::nullopt, &error);
        ASSERT_TRUE(program) << error;
        int port = 0;
        ASSERT_TRUE(Until([&] { return (port = ListeningPort(dir / "server.out")) != 0 || !program->Running(); }));
        ASSERT_NE(port, 0);
        form = new TForm1(nullptr);
        form->conn.port = port;
        form->InitForm();
        form->Timer1->OnTimer = [] {};
        form->records.flags |= kFlagActivated;
        form->StartLobby();
        ASSERT_TRUE(form->conn.socket);
        ASSERT_TRUE(Until([&] {
            Tick();
            return form->records.user.nickname == "Demo";
        }));
        CreateLobbyDialogs(*form);
    }
    void TearDown() override {
        if (program) {
            program->Terminate();
            program->Wait();
        }
        TearDownVisit();
    }
    std::unique_ptr<win::ChildProcess> program;
};

TEST_F(ServerProgram, ExchangeAndFindAnsweredByTheScenario) {
    RunLobbyCommand(*form, kCmdExchange);
    ASSERT_TRUE(Form4 && Form4->isVisible());
    EXPECT_EQ(Form4->Label2->Caption(), "0");
    ASSERT_TRUE(Until([&] {
        Tick();
        return form->records.user.credit == 2500;
    }));
    EXPECT_EQ(Form4->Label1->Caption(), "10");
    EXPECT_EQ(Form4->Label2->Caption(), "15");
    EXPECT_EQ(Form4->Label3->Caption(), "25");
    Form4->fcImageBtn1MouseUp(Form4->fcImageBtn1, mbLeft, 0, 1, 1);
    EXPECT_EQ(form->records.flags & kFlagExchangeOpen, 0u);

    RunLobbyCommand(*form, kCmdFindPlayer);
    ASSERT_TRUE(Form10 && Form10->isVisible());
    Form10->Edit1->setText(text::ToQString(text::B5("小芳")));
    Form10->fcImageBtnMouseUp(Form10->fcImageBtn1, mbLeft, 0, 1, 1);
    EXPECT_FALSE(Form10->isVisible());
    const std::string answer = text::B5("小芳") + " is at table 3";
    EXPECT_TRUE(Until([&] {
        Tick();
        const auto shown = ErrorBoxTexts();
        return std::find(shown.begin(), shown.end(), answer) != shown.end();
    }));
}

}  // namespace
