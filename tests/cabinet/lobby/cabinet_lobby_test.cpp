// The cabinet inside the lobby window, against the lobby test server: the
// drive gives the account, coins on the simulated board reach the server as
// 15015 reports, and the payout button pays the credit back down to 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "../../../lobby/tests/event_wait.h"
#include "Cabinet.h"
#include "LobbyTesting.h"
#include "Main.h"
#include "ac/Board.h"
#include "peer/LobbyServer.h"
#include "support/Install.h"
#include "vcl/Application.h"
#include "vcl/IniFile.h"
#include "win/Clock.h"
#include "win/MessageBox.h"
#include "wire/Login.h"
#include "wire/Messages.h"

namespace fs = std::filesystem;

namespace {

// SetUp builds a TApplication from these. At file scope they outlive it, as Qt's application
// classes require of their arguments.
int g_argc = 1;
char g_arg0[] = "cabinet_lobby_test";
char* g_argv[] = {g_arg0, nullptr};

bool Until(const std::function<bool()>& done) {
    return lobbytest::Until(done, 20000);
}

// Serial "ABC-1" and a Maxtor model at position 0.
bool OneDrive(int position, IdentifyBlock& words) {
    // Answers for position 0 alone, so the search finds exactly one drive.
    if (position != 0) return false;
    words.fill(0);
    const std::string serial = "ABC-1               ";
    const std::string model = "Maxtor 6Y080L0                          ";
    for (size_t i = 0; i < serial.size(); i += 2) {
        // An identify block keeps text in 16-bit words with the first letter in the high byte, so
        // each pair is swapped: of "AB" in word 10, A goes to byte 21 and B to byte 20. The serial
        // fills words 10 to 19 and the model 27 to 46; the blanks pad both to full length.
        words[(10 + i / 2) * 2 + 1] = uint8_t(serial[i]);
        words[(10 + i / 2) * 2] = uint8_t(serial[i + 1]);
    }
    for (size_t i = 0; i < model.size(); i += 2) {
        words[(27 + i / 2) * 2 + 1] = uint8_t(model[i]);
        words[(27 + i / 2) * 2] = uint8_t(model[i + 1]);
    }
    return true;
}

class CabinetLobby : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TApplication>(g_argc, g_argv);
        install = std::make_unique<support::StagedInstall>("cabinet_lobby");
        dir = install->Path();
        TIniFile(dir / "Client.dat").WriteInteger("Application", "ArcadeMode", 1);
        TIniFile(dir / "Client.cfg").WriteString("Setup", "CabinetPassword", "QuillHarbor");
        // The server on a free port, the board in the test's folder.
        std::ofstream(dir / "PortList.txt") << "AP=127.0.0.1\n";
        old = fs::current_path();
        fs::current_path(dir);
        // The program finds its board through this variable. It names the folder that the test
        // opens next, so coins put in by the test are the ones the lobby sees.
        setenv("CASINO_BOARD", (dir / "board").c_str(), 1);
        board = ac::Board::Open(dir / "board");
        ASSERT_NE(board, nullptr);
        board->SetRunsPerCoin(2);
        ProgramPathOverride() = dir / "Client";
        // The user and password given here are placeholders: the test checks that InitForm
        // replaces them with the drive's account and the password from Client.cfg.
        Start() = StartData{"127.0.0.1", "demo", "demo123", "1.0", kStartAuto};
        SetCabinetDriveReaders({OneDrive});
        win::SetClock(&clock);
        hook = std::make_unique<win::ScopedMessageBoxHook>();
    }

    void TearDown() override {
        // The form goes first, while the application, the clock and the server it uses still
        // exist; the events it posted are then run. A test that frees the form itself must set the
        // pointer to null, or it would be freed twice here.
        if (form) form->Free();
        QCoreApplication::processEvents();
        hook.reset();
        win::ResetClock();
        SetCabinetDriveReaders({});
        server.Stop();
        app.reset();
        ProgramPathOverride().clear();
        board.reset();
        // The working directory leaves the staged folder before install is released.
        fs::current_path(old);
        install.reset();
        unsetenv("CASINO_BOARD");
    }

    // The pump's tick, then the window's events (the bridge's posts among them).
    void Tick() {
        clock.Advance(50);
        lobby_testing::Pump(*form);
        QCoreApplication::processEvents();
    }

    std::vector<int32_t> CreditReports() const {
        std::vector<int32_t> credits;
        for (const auto& m : server.Messages())
            if (m.id == kMsgCreditReport && m.payload.size() == kIntMessageSize)
                credits.push_back(GetI32(m.payload.data() + 8));
        return credits;
    }

    bool ReportsReach(size_t n) {
        // The ticks run inside the wait, since nothing else moves the lobby. The count is of
        // reports since the server started, and more than n also passes, so the exact list is
        // compared afterwards.
        return Until([&] {
            Tick();
            return CreditReports().size() >= n;
        });
    }

    std::unique_ptr<TApplication> app;
    std::unique_ptr<support::StagedInstall> install;
    fs::path dir, old;
    win::ManualClock clock;
    std::unique_ptr<win::ScopedMessageBoxHook> hook;
    peer::LobbyServer server;
    std::unique_ptr<ac::Board> board;
    TForm1* form = nullptr;
};

TEST_F(CabinetLobby, CoinsAndPayoutReachTheServer) {
    peer::LobbyServer::LoginReply reply;
    reply.user.credit = 10;
    server.SetLoginReply(reply);
    ASSERT_TRUE(server.Start());
    form = new TForm1(nullptr);
    lobby_testing::UseServerPort(*form, server.Port());
    form->InitForm();
    lobby_testing::PumpByHand(*form);  // the test ticks by hand
    cArcadeBridge* bridge = form->cabinet().Bridge();
    ASSERT_NE(bridge, nullptr) << "a drive was found, so the cabinet has a bridge";
    EXPECT_EQ(board->View().deviceOpens, 1u);
    EXPECT_EQ(Start().userId, "400011221");
    EXPECT_EQ(Start().password, "QuillHarbor");

    // Coins before the login reply wait, and come as one change after it.
    board->InsertCoins(3);
    form->StartLobby();
    // A credit of 10 from the login reply and three waiting coins make a single report of 13, not
    // 11, 12 and 13.
    ASSERT_TRUE(ReportsReach(1));
    LoginFields login;
    for (const auto& m : server.Messages())
        if (m.id == kMsgLogin) {
            ASSERT_TRUE(ParseLogin(m.payload, login));
        }
    EXPECT_EQ(login.userId, "400011221");
    EXPECT_EQ(login.password, "QuillHarbor");
    EXPECT_EQ(CreditReports(), std::vector<int32_t>{13});

    std::vector<int32_t> expected = {13};
    for (int i = 1; i <= 5; ++i) {
        board->InsertCoins(1);
        // Waiting for the report before the next coin keeps two coins from merging into one
        // change.
        ASSERT_TRUE(ReportsReach(expected.size() + 1)) << i;
        expected.push_back(13 + i);
    }
    EXPECT_EQ(CreditReports(), expected);
    EXPECT_EQ(form->records.user.credit, 18);

    // The payout button pays the whole credit, one report per coin.
    board->SetButton(2, kPayoutButton, true);
    ASSERT_TRUE(ReportsReach(expected.size() + 1));
    board->SetButton(2, kPayoutButton, false);
    for (int c = 17; c >= 0; --c) expected.push_back(c);
    ASSERT_TRUE(ReportsReach(expected.size()));
    EXPECT_EQ(CreditReports(), expected);
    EXPECT_EQ(form->records.user.credit, 0);
    EXPECT_EQ(board->View().coinsPaid, 18u);

    // Coins that come in as the window closes are reported before the logout.
    board->InsertCoins(2);
    // No tick runs between the coins and this call, so the last report can only come from the
    // closing itself. The credit was 0, so it reads 2.
    form->Free();
    form = nullptr;
    ASSERT_TRUE(server.WaitForId(kMsgLogout, std::chrono::seconds(2)));
    EXPECT_EQ(CreditReports().back(), 2);
    const std::vector<uint32_t> ids = server.Ids();
    ASSERT_GE(ids.size(), 2u);
    // The order matters as much as the amount: the report has to stand directly before the logout.
    EXPECT_EQ(ids[ids.size() - 2], kMsgCreditReport);
    EXPECT_EQ(ids.back(), kMsgLogout);
    for (uint8_t out : board->View().outputs) EXPECT_EQ(out, 0);
    EXPECT_TRUE(fs::exists(dir / "log.txt"));
}

}  // namespace
