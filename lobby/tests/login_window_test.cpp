// The login window and the splash in front of the lobby window: input
// checks, the remembered account, the buttons, the start routine run once,
// and the whole road from typed account to chat and talk.
#include "tests/login_fixture.h"

#include "wire/Messages.h"

#include "fc/ImageBtn.h"
#include "text/Big5.h"
#include "vcl/StringList.h"
#include "wire/Login.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

using namespace logintest;

// Keys as the keyboard delivers them, one character each.
void TypeInto(QLineEdit* edit, const std::string& ascii) {
    for (const char ch : ascii) {
        const QString t(QChar::fromLatin1(ch));
        // The key code can be 0 because QLineEdit inserts the text carried by the event. Going
        // through key events also applies the length limit as it would for a user.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, t);
        QApplication::sendEvent(edit, &press);
    }
}

void PressEnter(QLineEdit* edit) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers directly and does not take the event over, so an event on the stack is
    // enough and the edit has handled the key on return.
    QApplication::sendEvent(edit, &press);
}

// There is no release event, because the buttons act on the press. The point (2, 2) lies inside
// the 40 by 20 buttons of the fixture.
void Press(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF at(2, 2);
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string FileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LoginWindow : public LoginFixture {
protected:
    // The manual start with the login window shown.
    void Open() {
        // The server has to run before Make, which passes its port on to the lobby window.
        ASSERT_TRUE(server.Start());
        Make(kStartManual);
        ASSERT_TRUE(Form3);
        ASSERT_TRUE(Form3->isVisible());
        ASSERT_FALSE(form->isVisible());
    }

    void Enter(const std::string& account, const std::string& password) {
        // The account may be filled in from the settings, "demo" in the sample, and typed
        // characters would be added to it.
        Form3->Edit1->clear();
        Form3->Edit2->clear();
        TypeInto(Form3->Edit1, account);
        TypeInto(Form3->Edit2, password);
    }

    std::vector<LoginFields> Logins() const {
        std::vector<LoginFields> r;
        for (const auto& m : ServerGot(kMsgLogin)) {
            LoginFields f;
            // Messages that don't parse are left out, so the size of the result counts well-formed
            // logins only.
            if (ParseLogin(m.payload, f)) r.push_back(f);
        }
        return r;
    }

    bool ServerHas(uint32_t id, size_t n) {
        return Until([&] {
            Tick(0);
            // At least n, so a surplus message doesn't fail here; a test that needs the exact
            // number checks the size afterwards.
            return ServerGot(id).size() >= n;
        });
    }
};

// One session from start to end, since each stage needs the one before: chat needs the login, and
// the mute can only be seen against a line that got through earlier.
TEST_F(LoginWindow, LogsInThroughTheWindowThenChatsTalksAndIsMuted) {
    Open();
    Enter("player7", "secret99");
    Form3->CheckBox1->setChecked(true);
    Press(Form3->fcImageBtn[0]);
    ASSERT_TRUE(LoggedIn());
    ASSERT_EQ(Logins().size(), 1u);
    EXPECT_EQ(Logins()[0].loginType, 1);
    EXPECT_EQ(Logins()[0].userId, "player7");
    EXPECT_EQ(Logins()[0].password, "secret99");
    EXPECT_TRUE(form->isVisible()) << "the lobby shows after the reply";
    EXPECT_FALSE(Form3->isVisible());
    const std::string cfg = FileText(dir / "Client.cfg");
    EXPECT_NE(cfg.find("UserID=player7"), std::string::npos);
    EXPECT_EQ(cfg.find("secret99"), std::string::npos) << "the password is never stored";

    // A public line, byte for byte at the server.
    auto& chat = Chat();
    chat.Edit1->setText("hello all");
    PressEnter(chat.Edit1);
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 1));
    // The client puts the account and a colon before the typed text, so "hello all" travels as
    // "player7:hello all".
    const auto expected = BuildPublicChat("player7:hello all");
    EXPECT_EQ(ServerGot(kMsgPublicChat)[0].payload, std::vector<uint8_t>(expected.begin(), expected.end()));

    // A private line opens its talk window.
    Receive(BuildPrivateTalkLine({0, "bob", "player7", "hi there"}));
    ASSERT_EQ(chat.TalkWindows().size(), 1u);
    EXPECT_EQ(chat.TalkWindows()[0]->peerName, "bob");
    EXPECT_TRUE(chat.TalkWindows()[0]->isVisible());
    EXPECT_EQ(chat.TalkWindows()[0]->RichEdit1->Lines(), std::vector<std::string>{"hi there"});

    // Muted by 8: shown, not sent; unmuted by 9: sent again.
    Receive(BuildIntMessage(kMsgServerStatus, 8));
    for (int i = 0; i < 2; ++i) Tick(1000);
    chat.Edit1->setText("muted line");
    PressEnter(chat.Edit1);
    // The muted player still sees the line in the chat window; only the sending is suppressed.
    EXPECT_EQ(chat.RichEdit1->Lines().back(), "player7:muted line");
    Receive(BuildIntMessage(kMsgServerStatus, 9));
    for (int i = 0; i < 2; ++i) Tick(1000);
    chat.Edit1->setText("back again");
    PressEnter(chat.Edit1);
    // The wait for a second message also covers the muted line: had it been sent, it would have
    // gone out before "back again" and taken index 1, and the comparison of the text below would
    // fail.
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 2));
    const auto lines = ServerGot(kMsgPublicChat);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(ReadPublicChat(lines[1].payload), "player7:back again");
}

TEST_F(LoginWindow, RefusesBadInputWithItsMessageAndSendsOrWritesNothing) {
    Open();
    // Kept to show that a refused input leaves the settings as they were, even where the account
    // itself was acceptable.
    const std::string before = FileText(dir / "Client.cfg");
    const std::string noAccount = text::B5("請輸入帳號,若尚未申請,請按加入會員的按鈕");
    const std::string noPassword = text::B5("請輸入密碼,若尚未申請,請按加入會員的按鈕");
    const std::string badText = text::B5("1.只接受數字及英文\n2.帳號密碼過長");
    struct Case {
        std::string account, password, message;
    } const cases[] = {
        {"", "secret99", noAccount},
        {"player7", "", noPassword},
        {"", "", noAccount},
        {"abc", "secret99", badText},
        {std::string(21, 'a'), "secret99", badText},
        {"play er", "secret99", badText},
        {"player7", "abc", badText},
        {"player7", std::string(21, 'p'), badText},
        {"player_7", "secret99", badText},
    };
    // Empty input is checked before the characters and the length, and the account before the
    // password, so two empty lines give the account message. Three characters are too few and 21
    // too many. The edits accept more than 21, so the long values reach the check instead of being
    // cut down to a valid length.
    for (const auto& c : cases) {
        Enter(c.account, c.password);
        // The count before the press proves that each refusal shows exactly one box, not just that
        // the last box had the right text.
        const size_t boxes = hook->Calls().size();
        Press(Form3->fcImageBtn[0]);
        ASSERT_EQ(hook->Calls().size(), boxes + 1) << c.account << "/" << c.password;
        EXPECT_EQ(hook->Calls().back().text, c.message) << c.account << "/" << c.password;
        EXPECT_EQ(hook->Calls().back().caption, text::B5("錯誤訊息"));
    }
    EXPECT_EQ(FileText(dir / "Client.cfg"), before);
    // No socket exists, so the input was refused before any attempt to connect.
    EXPECT_FALSE(lobby_testing::Socket(*form));
    EXPECT_TRUE(Form3->isVisible());
    // The lines take up to 24 and 36 characters; longer input is cut there.
    Enter(std::string(30, 'a'), std::string(40, 'b'));
    EXPECT_EQ(Form3->Edit1->text().size(), kAccountInputLength);
    EXPECT_EQ(Form3->Edit2->text().size(), kPasswordInputLength);
    EXPECT_EQ(Form3->Edit2->echoMode(), QLineEdit::Password);
}

TEST_F(LoginWindow, RemembersOnlyTheAccountAndOnlyWhenAsked) {
    Open();
    EXPECT_TRUE(Form3->CheckBox1->isChecked()) << "the sample settings remember the account";
    EXPECT_EQ(Form3->Edit1->text(), "demo");
    EXPECT_TRUE(Form3->Edit2->text().isEmpty());
    // Cleared: IDSave 0, the earlier UserID stays in the file.
    Form3->CheckBox1->setChecked(false);
    Enter("player7", "secret99");
    Press(Form3->fcImageBtn[0]);
    // Read from disk without a tick since the press: the settings are written by the press itself,
    // not when the server's reply arrives.
    const TIniFile cfg(dir / "Client.cfg");
    EXPECT_EQ(cfg.ReadString("Login", "IDSave", ""), "0");
    EXPECT_EQ(cfg.ReadString("Login", "UserID", ""), "demo");
    EXPECT_EQ(FileText(dir / "Client.cfg").find("secret99"), std::string::npos);
}

TEST_F(LoginWindow, AFirstStartCreatesTheSettingsFileBeforeAnyLogin) {
    // The file has to go before Open, because the login window takes its remembered account from
    // the settings when it is set up.
    fs::remove(dir / "Client.cfg");
    Open();
    const TIniFile cfg(dir / "Client.cfg");
    EXPECT_EQ(cfg.ReadString("Login", "IDSave", ""), "0");
    TStringList fil;
    ASSERT_TRUE(fil.LoadFromFile(dir / "Client.fil"));
    // The name comes from the second line of Client.fil, at index 1. The default "?" keeps a
    // missing key from passing as an empty name.
    EXPECT_EQ(cfg.ReadString("Main", "Name", "?"), fil[1]);
    EXPECT_FALSE(Form3->CheckBox1->isChecked());
    EXPECT_TRUE(Form3->Edit1->text().isEmpty());
}

TEST_F(LoginWindow, ASecondPressDoesNothingWhileTheFirstAttemptRuns) {
    Open();
    Enter("player7", "secret99");
    Press(Form3->fcImageBtn[0]);
    // The socket exists as soon as the press returns, which makes it a mark of the first attempt;
    // the same pointer later means that no new one was made.
    NetSocket* first = lobby_testing::Socket(*form);
    ASSERT_TRUE(first);
    Enter("other77", "secret88");
    // The right button works as well as the left on these buttons, so the lack of a reaction comes
    // from the running attempt. Socket, user record and saved account must keep the first values.
    Press(Form3->fcImageBtn[0], Qt::RightButton);
    EXPECT_EQ(lobby_testing::Socket(*form), first);
    EXPECT_EQ(form->records.user.id, "player7");
    EXPECT_EQ(TIniFile(dir / "Client.cfg").ReadString("Login", "UserID", ""), "player7");
    ASSERT_TRUE(LoggedIn());
    // Counted after the login is complete, when a second connection would have had time to show.
    EXPECT_EQ(server.Tcp().Connections(), 1);
    ASSERT_EQ(Logins().size(), 1u);
    EXPECT_EQ(Logins()[0].userId, "player7");
}

TEST_F(LoginWindow, WithoutTheSkinFileTheManualStartSaysSoAndEnds) {
    fs::remove(dir / "Client.dat");
    // Make instead of Open, which would insist on a visible login window. Without the skin file
    // the window object exists but is never shown, and the program is told to end.
    Make(kStartManual);
    ASSERT_FALSE(hook->Calls().empty());
    EXPECT_EQ(hook->Calls().back().text, "Client.dat is not exists !!");
    EXPECT_EQ(hook->Calls().back().caption, "Error Message");
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(Form3->isVisible());
}

TEST_F(LoginWindow, ButtonsActOnPressWithAnyMouseButtonAndShowTheirFrames) {
    Open();
    TfcImageBtn* join = Form3->fcImageBtn[2];
    EXPECT_EQ(join->size(), QSize(40, 20));
    EXPECT_EQ(join->pos(), QPoint(180, 160));
    TBitmap frame1;
    // ImageList[2] holds the frames of fcImageBtn[2]. The fixture paints each frame in one colour,
    // (40, 30, 200) for frame 0 and (100, 30, 150) for frame 1, so a single pixel tells them
    // apart.
    ASSERT_TRUE(Form3->ImageList[2].GetBitmap(1, frame1));
    // The handlers are called directly, so the result doesn't depend on where the real mouse
    // pointer is.
    Form3->fcImageBtn1MouseEnter(join);
    EXPECT_EQ(join->NormalPicture().Pixel(5, 5), frame1.Pixel(5, 5));
    Form3->fcImageBtn1MouseLeave(join);
    EXPECT_NE(join->NormalPicture().Pixel(5, 5), frame1.Pixel(5, 5));

    Press(join, Qt::RightButton);
    // The fixture's link opener collects the address, so no browser is started.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/join"});
    // Exit closes the lobby window, which ends the program.
    Press(Form3->fcImageBtn[1]);
    EXPECT_TRUE(app->Terminated());
}

TEST_F(LoginWindow, TheJoinButtonOpensNothingButAWebAddress) {
    struct Case {
        const char* address;
        bool opens;
    } const cases[] = {
        {"http://example.com/join", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"calc.exe", false},
    };
    Open();
    for (const auto& c : cases) {
        TIniFile(dir / "Client.dat").WriteString("Application", "LoginWeb", c.address);
        // A new window is built after the address has been written, so a case can't depend on what
        // Form3 read when it was opened.
        TForm3 window;
        window.InitForm();
        opened.clear();
        Press(window.fcImageBtn[2]);
        // An empty address, a file address and a bare program name are ignored without opening
        // anything; the http address goes through, as the https one does in the test above.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.address;
    }
}

TEST_F(LoginWindow, AMissingLayoutKeyPutsTheControlAtTheEdge) {
    TIniFile(dir / "Client.dat").EraseSection("Login_Edit_PW");
    Open();
    EXPECT_EQ(Form3->size(), QSize(300, 220));
    // A missing Left or Top falls back to the window's own size, 300 by 220 from its picture, and
    // a missing Width or Height to 0. The control therefore lies just outside the visible area;
    // the other controls keep their places.
    EXPECT_EQ(Form3->Edit2->geometry(), QRect(300, 220, 0, 0));
    EXPECT_EQ(Form3->Edit1->geometry(), QRect(40, 60, 120, 20));
}

// StartLobby is not called here: showing and activating the lobby window brings up the splash, and
// the splash's timer starts the connection. The test fires that timer by hand to look at the state
// between the two ticks.
TEST_F(LoginWindow, TheAutomaticStartGoesThroughTheSplashOnce) {
    ASSERT_TRUE(server.Start());
    Make(kStartAuto);
    ASSERT_TRUE(Form5);
    EXPECT_FALSE(Form3->isVisible()) << "no login window in the automatic start";
    form->Show();
    form->activateWindow();
    ASSERT_TRUE(Until([&] { return Form5->isVisible() && Form5->Timer1->Enabled(); }));
    EXPECT_EQ(Form5->size(), form->size());
    EXPECT_FALSE(lobby_testing::Socket(*form)) << "nothing starts before the ticks";
    // The first tick only hides the lobby window; the second stops the timer and opens the
    // connection.
    Form5->Timer1->Tick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(lobby_testing::Socket(*form));
    Form5->Timer1->Tick();
    EXPECT_FALSE(Form5->Timer1->Enabled());
    ASSERT_TRUE(lobby_testing::Socket(*form));
    ASSERT_TRUE(LoggedIn());
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_TRUE(form->isVisible());
    // A later activation starts nothing again.
    Form5->Show();
    Form5->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form5->Timer1->Enabled());
    // The count covers the whole test, so it also shows that the later activation made no second
    // connection.
    EXPECT_EQ(server.Tcp().Connections(), 1);
    EXPECT_EQ(Logins().size(), 1u);
}

TEST_F(LoginWindow, TheAutomaticStartIsNotHeldByAMissingSplashPicture) {
    fs::remove(dir / "Source" / "LogoBG.src");
    ASSERT_TRUE(server.Start());
    Make(kStartAuto);
    ASSERT_TRUE(Form5);
    EXPECT_TRUE(hook->Calls().empty());
    form->Show();
    // Only the timer is awaited, not a visible splash: the start hangs on the two ticks and has to
    // go on without the picture.
    ASSERT_TRUE(Until([&] { return Form5->Timer1->Enabled(); }));
    Form5->Timer1->Tick();
    Form5->Timer1->Tick();
    ASSERT_TRUE(LoggedIn());
    // Checked again after the login, since a message box during the ticks would hold up a start
    // that runs unattended.
    EXPECT_TRUE(hook->Calls().empty());
}

}  // namespace
