// Server status codes: which boxes they show, which end the program, which
// drop the connection without a logout and which only change a flag.
#include "dispatch_fixture.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

using namespace dispatch_test;

// Names the message box the hook must have recorded. ModalText turns each value but None into the
// expected text, and None means the hook must have recorded nothing.
enum class Modal { None, Status, StatusAndHelp, Lost };

struct StatusCase {
    int code;
    Modal modal;
    bool errorBox;
    bool ends;
    bool dropsConnection;  // no logout follows
    bool clearsJoin;
    int muted;  // chat muted afterwards (starts at 1 for code 9, else 0)
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing row is reported by its
// code instead of as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << "code " << c.code; }

class DispatchStatus : public ::testing::TestWithParam<StatusCase>, public LobbyVisit {
protected:
    void TearDown() override { TearDownVisit(); }

    // StatusText counts from the installation's status offset, while Text takes an absolute entry
    // number. StatusAndHelp is fixed to status 1 because its three help lines belong to that row
    // alone.
    std::string ModalText(Modal m) const {
        switch (m) {
        case Modal::Status: return StatusText(GetParam().code);
        case Modal::StatusAndHelp: return StatusText(1) + "\n" + Text(11) + "\n" + Text(12) + "\n" + Text(13);
        case Modal::Lost: return Text(7) + "\n" + Text(8) + "\n" + Text(9) + "\n" + Text(10);
        case Modal::None: break;
        }
        return {};
    }
};

TEST_P(DispatchStatus, BoxesEndsAndFlags) {
    const StatusCase c = GetParam();
    SetUpVisit(Reply());
    LogIn();
    // An empty entry in the text file would turn the box comparison below into a comparison with
    // nothing, so a Status row stops here if its text cannot be found.
    ASSERT_FALSE(StatusText(c.code).empty() && c.modal == Modal::Status);
    // Both values start opposite to what a handler may write, so that a change shows. The join
    // flag is set for clearing, and mute starts at 1 for code 9, which must end at 0, and at 0 for
    // code 8, which must end at 1.
    lobby_testing::Set(*form, kFlagJoinPending, true);
    form->records.user.chatMuted = c.code == 9 ? 1 : 0;

    Deliver(BuildIntMessage(kMsgServerStatus, c.code));

    if (c.modal == Modal::None) {
        EXPECT_TRUE(hook->Calls().empty());
    } else {
        ASSERT_EQ(hook->Calls().size(), 1u);
        EXPECT_EQ(hook->Calls()[0].text, ModalText(c.modal));
        EXPECT_EQ(hook->Calls()[0].caption, Text(0));
        EXPECT_EQ(hook->Calls()[0].owner, form);
    }
    if (c.errorBox) {
        // Comparing the whole list also proves that exactly one error box is visible.
        EXPECT_EQ(ErrorBoxTexts(), std::vector<std::string>{StatusText(c.code)});
    } else {
        EXPECT_TRUE(ErrorBoxTexts().empty());
    }
    EXPECT_EQ(app->Terminated(), c.ends);
    // Code 40 ends the program too, but for that row the pump and the window are left unchecked.
    if (c.ends && c.code != 40) {
        EXPECT_FALSE(lobby_testing::PumpRunning(*form));
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_EQ(lobby_testing::Socket(*form) == nullptr, c.dropsConnection);
    if (c.dropsConnection) {
        EXPECT_FALSE(lobby_testing::Has(*form, kFlagConnectArmed) ||
                     lobby_testing::Has(*form, kFlagConnected));
    }
    EXPECT_EQ(!lobby_testing::Has(*form, kFlagJoinPending), c.clearsJoin);
    EXPECT_EQ(form->records.user.chatMuted, c.muted);

    // The window's end sends the logout unless the connection was dropped.
    const size_t before = server.Messages().size();
    // The message count is taken before the window goes, so that only what its end sends is
    // searched. The pointer is cleared because the fixture's teardown still runs afterwards.
    form->Free();
    form = nullptr;
    ASSERT_TRUE(Until([&] { return !server.Tcp().ClientConnected(); }));
    const auto ids = server.Ids();
    // The search starts at the old count. If the logout is not there yet, the server gets another
    // 300 ms, which rows that expect no logout have to wait out.
    const bool logout = std::find(ids.begin() + long(before), ids.end(), kMsgLogout) != ids.end() ||
                        server.WaitForId(kMsgLogout, 300ms);
    EXPECT_EQ(logout, !c.dropsConnection);
}

// Reading one row: code 11 shows no modal box but an error box, neither ends the program nor drops
// the connection, clears the pending join and leaves mute at 0. INT32_MAX and -70 try the
// extremes; StatusText adds the offset in 64 bits, so even the largest code cannot overflow the
// expected entry number.
INSTANTIATE_TEST_SUITE_P(
    Codes, DispatchStatus,
    ::testing::Values(
        //         code modal                 box    ends   drops  join   muted
        StatusCase{0, Modal::Status, false, true, true, false, 0},
        StatusCase{7, Modal::Status, false, true, true, false, 0},
        StatusCase{1, Modal::StatusAndHelp, false, true, true, false, 0},
        StatusCase{2, Modal::Status, false, true, false, false, 0},
        StatusCase{4, Modal::Status, false, true, false, false, 0},
        StatusCase{8, Modal::None, false, false, false, false, 1},
        StatusCase{9, Modal::None, false, false, false, false, 0},
        StatusCase{11, Modal::None, true, false, false, true, 0},
        StatusCase{12, Modal::None, true, false, false, true, 0},
        StatusCase{14, Modal::None, true, false, false, true, 0},
        StatusCase{20, Modal::None, true, false, false, true, 0},
        StatusCase{32, Modal::None, true, false, false, true, 0},
        StatusCase{13, Modal::None, false, false, false, false, 0},
        StatusCase{40, Modal::Lost, false, true, false, false, 0},
        StatusCase{5, Modal::None, true, false, false, false, 0},
        StatusCase{21, Modal::None, true, false, false, false, 0},
        StatusCase{INT32_MAX, Modal::None, true, false, false, false, 0},
        StatusCase{-70, Modal::None, true, false, false, false, 0},
        StatusCase{3, Modal::None, false, false, false, false, 0}));

class DispatchStatusOnce : public ::testing::Test, public LobbyVisit {
protected:
    void TearDown() override { TearDownVisit(); }
};

// The counterpart of the table's row for code 5, which leaves the program running. The start mode
// is changed after the login, so it must be consulted when the status arrives.
TEST_F(DispatchStatusOnce, InformativeCodeEndsTheProgramAfterItsBox) {
    SetUpVisit(Reply());
    LogIn();
    Start().startMode = kStartSingleGame;
    Deliver(BuildIntMessage(kMsgServerStatus, 5));
    EXPECT_EQ(ErrorBoxTexts(), std::vector<std::string>{StatusText(5)});
    EXPECT_TRUE(hook->Calls().empty());
    EXPECT_TRUE(app->Terminated());
}

TEST_F(DispatchStatusOnce, FatalTextShowsItsBoxAndEnds) {
    SetUpVisit(Reply());
    LogIn();
    Deliver(BuildTextMessage(kMsgFatalText, "account locked"));
    ASSERT_EQ(hook->Calls().size(), 1u);
    // Unlike a status code, this message carries its own text, and the box has a fixed Big5
    // caption instead of entry 0 of the text file.
    EXPECT_EQ(hook->Calls()[0].text, "account locked");
    EXPECT_EQ(hook->Calls()[0].caption, text::B5("錯誤訊息"));
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(lobby_testing::PumpRunning(*form));
    EXPECT_FALSE(form->isVisible());
}

// Status 3 asks the desktop to write a mail to the installation's support
// address; addresses that could carry more than an address are refused.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    // The URL handler is registered by this slot's name as a string, so renaming it still compiles
    // but nothing would be caught. Q_OBJECT in a .cpp file also needs the .moc include at the end.
    void Open(const QUrl& url) { urls.push_back(url); }
};

TEST_F(DispatchStatusOnce, SupportMailOnlyToAPlainAddress) {
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {{"help@example.com", true},   {"", false},
                 {"nobody", false},            {"a@b@c", false},
                 {"x@y.com?bcc=z@w", false},   {"x@y.com&cc=z", false},
                 {"x@y.com\nBcc: z", false},  {"javascript:x@y", false}};
    for (const auto& c : cases) {
        SetUpVisit(Reply());
        // The address has to be on disk before LogIn starts the lobby, and the directory exists
        // only after SetUpVisit, hence this place between the two.
        TIniFile cfg(dir / "Client.cfg");
        cfg.WriteString("Setup", "SupportMail", c.address);
        cfg.WriteString("Setup", "SupportSubject", "Problem report");
        cfg.UpdateFile();
        LogIn();
        MailCatcher catcher;
        QDesktopServices::setUrlHandler("mailto", &catcher, "Open");
        Deliver(BuildIntMessage(kMsgServerStatus, 3));
        // The handler is registered for the whole process, so it is removed before the catcher
        // goes out of scope and before an assertion can leave the test.
        QDesktopServices::unsetUrlHandler("mailto");
        if (c.opens) {
            ASSERT_EQ(catcher.urls.size(), 1u) << c.address;
            EXPECT_EQ(catcher.urls[0].scheme(), "mailto");
            EXPECT_EQ(catcher.urls[0].path(), c.address);
            // The query is compared fully decoded, so the space in the subject appears as a space
            // and not as %20.
            EXPECT_EQ(catcher.urls[0].query(QUrl::FullyDecoded), "subject=Problem report");
        } else {
            EXPECT_TRUE(catcher.urls.empty()) << c.address;
        }
        EXPECT_TRUE(hook->Calls().empty());
        EXPECT_TRUE(ErrorBoxTexts().empty());
        EXPECT_FALSE(app->Terminated());
        // Each address gets a visit of its own. The fixture's TearDown runs once more after the
        // last one, so taking down a finished visit with a null form must stay harmless.
        TearDownVisit();
        form = nullptr;
    }
}

}  // namespace

#include "dispatch_status_test.moc"
