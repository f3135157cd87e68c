// Public chat, private talk, the service window and the server's texts in
// the lobby window, logged in to the lobby test server.
#include "tests/login_fixture.h"

#include "Errordialog.h"
#include "wire/Messages.h"

#include "fc/ImageBtn.h"
#include "text/Big5.h"
#include "win/Keys.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>

namespace {

using namespace logintest;

// Enter in a line edit, as the keyboard delivers it.
void PressEnter(QLineEdit* edit) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
}

class ChatTalk : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        AutoLogIn();
        ASSERT_EQ(form->records.user.nickname, "demo");
    }

    void Type(const std::string& big5) {
        Chat().Edit1->setText(text::ToQString(big5));
        PressEnter(Chat().Edit1);
    }

    // Lets the queued sends out and waits for the server to hold n messages of id.
    bool ServerHas(uint32_t id, size_t n) {
        return Until([&] {
            Tick(0);
            return ServerGot(id).size() >= n;
        });
    }

    void Seconds(int n) {
        for (int i = 0; i < n; ++i) Tick(1000);
    }

    TForm6* TalkWindowOf(const std::string& peer) {
        for (const auto& w : Chat().TalkWindows())
            if (w && w->peerName == peer) return w;
        return nullptr;
    }

    void Talk(int kind, const std::string& first, const std::string& second, const std::string& text) {
        Receive(BuildPrivateTalkLine({kind, first, second, text}));
    }
};

TEST_F(ChatTalk, PublicLineGoesOutByteForByteAndIsShownAtOnce) {
    Type("  hello " + text::B5("大家好") + " ");
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 1));
    const std::string line = "demo:hello " + text::B5("大家好");
    const auto expected = BuildPublicChat(line);
    EXPECT_EQ(ServerGot(kMsgPublicChat)[0].payload, std::vector<uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(Chat().RichEdit1->Lines(), std::vector<std::string>{line});
    EXPECT_TRUE(Chat().Edit1->text().isEmpty());
}

TEST_F(ChatTalk, FloodGuardHoldsTheNextLineForTwoSecondTicks) {
    Type("one");
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 1));
    Type("two");
    EXPECT_EQ(Chat().Edit1->text(), "two") << "a refused line stays in the input line";
    Seconds(1);
    PressEnter(Chat().Edit1);
    EXPECT_EQ(Chat().Edit1->text(), "two");
    Seconds(1);
    PressEnter(Chat().Edit1);
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 2));
    EXPECT_EQ(ReadPublicChat(ServerGot(kMsgPublicChat)[1].payload), "demo:two");

    // A blank line sends nothing but arms the guard and empties the line.
    Seconds(2);
    Type("   ");
    EXPECT_TRUE(Chat().Edit1->text().isEmpty());
    EXPECT_FALSE(form->chat().CanChat());
    Seconds(2);
    Type("three");
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 3));
    EXPECT_EQ(Chat().RichEdit1->Lines(), (std::vector<std::string>{"demo:one", "demo:two", "demo:three"}));
}

TEST_F(ChatTalk, StatusEightMutesAndNineUnmutes) {
    Receive(BuildIntMessage(kMsgServerStatus, 8));
    ASSERT_EQ(form->records.user.chatMuted, 1);
    Type("quiet");
    EXPECT_EQ(Chat().RichEdit1->Lines(), std::vector<std::string>{"demo:quiet"});
    Seconds(2);
    form->chat().SendPrivateTalk(kTalkKindPlayer, "bob", "psst");
    TForm6* bob = TalkWindowOf("bob");
    ASSERT_TRUE(bob);
    EXPECT_EQ(bob->RichEdit1->Lines(), std::vector<std::string>{"demo:psst"});
    EXPECT_TRUE(form->chat().CanChat()) << "a line kept local leaves the guard alone";
    // The service staff still hear a muted player.
    form->chat().SendPrivateTalk(kTalkKindService, "staff", "help");
    ASSERT_TRUE(ServerHas(kMsgPrivateTalk, 1));
    EXPECT_EQ(ReadPrivateTalk(ServerGot(kMsgPrivateTalk)[0].payload)->to, "staff");
    EXPECT_TRUE(ServerGot(kMsgPublicChat).empty());

    Receive(BuildIntMessage(kMsgServerStatus, 9));
    EXPECT_EQ(form->records.user.chatMuted, 0);
    Seconds(2);
    Type("loud");
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 1));
    EXPECT_EQ(ReadPublicChat(ServerGot(kMsgPublicChat)[0].payload), "demo:loud");
    EXPECT_EQ(ServerGot(kMsgPrivateTalk).size(), 1u);
}

TEST_F(ChatTalk, LinesOfOthersShowInTheChatView) {
    Receive(BuildChatLine(kMsgChatLine, "ann:hi"));
    Receive(BuildChatLine(kMsgChatLine2, "bob:" + text::B5("你好")));
    EXPECT_EQ(Chat().RichEdit1->Lines(), (std::vector<std::string>{"ann:hi", "bob:" + text::B5("你好")}));
}

TEST_F(ChatTalk, PrivateLinesOpenOneTalkWindowPerPeer) {
    Talk(0, "bob", "demo", "hi demo");
    TForm6* bob = TalkWindowOf("bob");
    ASSERT_TRUE(bob);
    EXPECT_TRUE(bob->isVisible());
    EXPECT_EQ(bob->Caption(), "bob");
    EXPECT_EQ(bob->talkKind, kTalkKindPlayer);
    bob->showMinimized();
    Talk(0, "bob", "demo", "again");
    EXPECT_EQ(TalkWindowOf("bob"), bob);
    EXPECT_FALSE(bob->isMinimized());
    EXPECT_EQ(bob->RichEdit1->Lines(), (std::vector<std::string>{"hi demo", "again"}));
    // The own line sent back goes to the window of the second name.
    Talk(0, "demo", "carol", "to carol");
    ASSERT_TRUE(TalkWindowOf("carol"));
    EXPECT_EQ(TalkWindowOf("carol")->RichEdit1->Lines(), std::vector<std::string>{"to carol"});
    EXPECT_EQ(Chat().TalkWindows().size(), 2u);

    // Closed, the next line opens a fresh window.
    bob->Close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(TalkWindowOf("bob"));
    Talk(0, "bob", "demo", "new");
    ASSERT_TRUE(TalkWindowOf("bob"));
    EXPECT_EQ(TalkWindowOf("bob")->RichEdit1->Lines(), std::vector<std::string>{"new"});
}

TEST_F(ChatTalk, WhileAGameRunsOnlyPlayerTalkIsDropped) {
    lobby_testing::Set(*form, kFlagInGame, true);
    Talk(0, "bob", "demo", "lost");
    EXPECT_FALSE(TalkWindowOf("bob"));
    Talk(1, "staff", "demo", "service line");
    ASSERT_TRUE(Chat().ServiceTalk());
    EXPECT_EQ(Chat().ServiceTalk()->talkKind, kTalkKindService);
    EXPECT_EQ(Chat().ServiceTalk()->RichEdit1->Lines(), std::vector<std::string>{"service line"});
    Receive(BuildChatLine(kMsgChatLine, "ann:still here"));
    EXPECT_EQ(Chat().RichEdit1->Lines(), std::vector<std::string>{"ann:still here"});
}

TEST_F(ChatTalk, ServiceWindowIsKeptAndForgottenWhenClosed) {
    Receive(BuildTextMessage(kMsgServiceWindow, "staff"));
    TForm6* service = Chat().ServiceTalk();
    ASSERT_TRUE(service);
    EXPECT_EQ(service->Caption(), "staff");
    Receive(BuildTextMessage(kMsgServiceWindow, "staff"));
    EXPECT_EQ(Chat().ServiceTalk(), service);
    EXPECT_EQ(TForm6::LiveCount(), 1);
    // Another name gets a new service window; the earlier one stays open.
    Receive(BuildTextMessage(kMsgServiceWindow, "staff2"));
    TForm6* second = Chat().ServiceTalk();
    ASSERT_TRUE(second);
    EXPECT_NE(second, service);
    EXPECT_EQ(second->Caption(), "staff2");
    EXPECT_TRUE(service->isVisible());
    // Closing the earlier one leaves the lobby's own alone.
    service->Close();
    QCoreApplication::processEvents();
    EXPECT_EQ(Chat().ServiceTalk(), second);
    second->Close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Chat().ServiceTalk());
}

TEST_F(ChatTalk, TalkWindowSendsItsLineAndEmptiesTheInput) {
    Talk(0, "bob", "demo", "hi");
    TForm6* bob = TalkWindowOf("bob");
    ASSERT_TRUE(bob);
    bob->Edit1->setText("hello bob");
    PressEnter(bob->Edit1);
    ASSERT_TRUE(ServerHas(kMsgPrivateTalk, 1));
    const auto sent = ReadPrivateTalk(ServerGot(kMsgPrivateTalk)[0].payload);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->kind, 0);
    EXPECT_EQ(sent->from, "demo");
    EXPECT_EQ(sent->to, "bob");
    EXPECT_EQ(sent->text, "hello bob");
    EXPECT_TRUE(bob->Edit1->text().isEmpty());
    EXPECT_EQ(bob->RichEdit1->Lines(), std::vector<std::string>{"hi"}) << "shown only when it comes back";
    // Within the guard the line is lost, and the input still emptied.
    bob->Edit1->setText("too soon");
    PressEnter(bob->Edit1);
    EXPECT_TRUE(bob->Edit1->text().isEmpty());
    Seconds(2);
    Tick(0);
    EXPECT_EQ(ServerGot(kMsgPrivateTalk).size(), 1u);
    EXPECT_EQ(bob->Edit1->maxLength(), kTalkInputLength);
}

TEST_F(ChatTalk, TalkWindowsAreCapped) {
    for (int i = 0; i < kMaxTalkWindows + 3; ++i) form->chat().OpenTalkWindow("peer" + std::to_string(i));
    EXPECT_EQ(TForm6::LiveCount(), kMaxTalkWindows);
    EXPECT_EQ(Chat().TalkWindows().size(), size_t(kMaxTalkWindows));
    EXPECT_FALSE(form->chat().OpenTalkWindow("one more"));
    // An open one is still found.
    EXPECT_TRUE(form->chat().OpenTalkWindow("peer0"));
}

TEST_F(ChatTalk, TalkWindowTakesItsPictureAndLayoutAndLocksItsSize) {
    Talk(0, "bob", "demo", "hi");
    TForm6* bob = TalkWindowOf("bob");
    ASSERT_TRUE(bob);
    EXPECT_EQ(bob->size(), QSize(320, 240));
    EXPECT_EQ(bob->RichEdit1->geometry(), QRect(5, 5, 300, 180));
    EXPECT_EQ(bob->Edit1->geometry(), QRect(5, 200, 300, 22));
    bob->activateWindow();
    ASSERT_TRUE(Until([&] { return bob->resizeLock; }));
    bob->resize(500, 400);
    EXPECT_EQ(bob->size(), QSize(320, 240));
}

TEST_F(ChatTalk, TalkWindowMadeWithoutASkinKeepsItsPlainLayout) {
    // The lobby window is up with its skin; only the maker hands a skin over.
    ASSERT_TRUE(form);
    const auto plain = std::make_unique<TForm6>(nullptr);
    EXPECT_EQ(plain->size(), QSize(320, 224));
    EXPECT_EQ(plain->RichEdit1->geometry(), QRect(8, 8, 304, 180));
    EXPECT_EQ(plain->Edit1->geometry(), QRect(8, 196, 304, 20));
}

TEST_F(ChatTalk, AWebLinkOpensOnlyWhenClickedAndConfirmed) {
    Talk(0, "bob", "demo", "look https://example.com/a?b=1 or file:///etc/passwd");
    ChatView* view = TalkWindowOf("bob")->RichEdit1;
    // The address is a link; the file path is plain text.
    QTextCursor c(view->document());
    c.setPosition(QString("look h").size());
    EXPECT_EQ(c.charFormat().anchorHref(), "https://example.com/a?b=1");
    c.setPosition(QString("look https://example.com/a?b=1 or f").size());
    EXPECT_FALSE(c.charFormat().isAnchor());
    EXPECT_TRUE(opened.empty()) << "nothing opens by itself";

    const QUrl link("https://example.com/a?b=1");
    // Unanswered, the question defaults to no.
    view->LinkClicked(link);
    EXPECT_TRUE(opened.empty());
    ASSERT_FALSE(hook->Calls().empty());
    EXPECT_NE(hook->Calls().back().text.find("https://example.com/a?b=1"), std::string::npos);
    EXPECT_EQ(hook->Calls().back().caption, form->GetClientMessage(0));
    answer = [](const win::MessageBoxCall&) { return win::IDYES; };
    view->LinkClicked(link);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a?b=1"});
    const size_t asked = hook->Calls().size();
    view->LinkClicked(QUrl("file:///etc/passwd"));
    view->LinkClicked(QUrl("javascript:alert(1)"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(hook->Calls().size(), asked) << "no question for what is never opened";
}

// Mouse button events on the view's text area, at a character of line 0.
void Press(ChatView* view, QEvent::Type type, int at) {
    QTextCursor c(view->document());
    c.setPosition(at);
    const QPointF p = view->cursorRect(c).center() + QPointF(3, 0);
    QMouseEvent e(type, p, view->viewport()->mapToGlobal(p), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &e);
}

TEST_F(ChatTalk, ALinkShowsAsALinkAndAClickOnItAsks) {
    Talk(0, "bob", "demo", "go https://example.com/x now");
    ChatView* view = TalkWindowOf("bob")->RichEdit1;
    ASSERT_TRUE(view);
    view->show();
    QTextCursor c(view->document());
    c.setPosition(QString("go h").size());
    EXPECT_TRUE(c.charFormat().fontUnderline());
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::blue));
    c.setPosition(QString("go https://example.com/x n").size());
    EXPECT_FALSE(c.charFormat().fontUnderline());
    EXPECT_FALSE(c.charFormat().hasProperty(QTextFormat::ForegroundBrush))
        << "plain text keeps the view's colour";

    const int link = QString("go h").size(), plain = QString("go https://example.com/x n").size();
    const size_t before = hook->Calls().size();
    Press(view, QEvent::MouseButtonPress, plain);
    Press(view, QEvent::MouseButtonRelease, plain);
    EXPECT_EQ(hook->Calls().size(), before) << "plain text is no link";
    Press(view, QEvent::MouseButtonPress, link);
    Press(view, QEvent::MouseButtonRelease, plain);
    EXPECT_EQ(hook->Calls().size(), before) << "a press on the link dragged off it is no click";
    answer = [](const win::MessageBoxCall&) { return win::IDYES; };
    Press(view, QEvent::MouseButtonPress, link);
    Press(view, QEvent::MouseButtonRelease, link);
    ASSERT_EQ(hook->Calls().size(), before + 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/x"});
}

TEST_F(ChatTalk, ViewsKeepABoundedNumberOfLines) {
    for (int i = 0; i < kMaxViewLines + 50; ++i) form->chat().AppendChatLine("line " + std::to_string(i));
    const auto lines = Chat().RichEdit1->Lines();
    ASSERT_EQ(lines.size(), size_t(kMaxViewLines));
    EXPECT_EQ(lines.front(), "line 50");
    EXPECT_EQ(lines.back(), "line " + std::to_string(kMaxViewLines + 49));
}

TEST_F(ChatTalk, ServerTextsGoToErrorBoxesAndTheUserMessageWindow) {
    Receive(BuildTextMessage(kMsgServerText, text::B5("系統公告")));
    Receive(BuildTextMessage(kMsgServerText, "second"));
    std::vector<std::string> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<TForm2*>(w); box && box->isVisible()) {
            EXPECT_EQ(box->Caption(), form->GetClientMessage(0));
            boxes.push_back(text::FromQString(box->Label1->text()));
        }
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, (std::vector<std::string>{"second", text::B5("系統公告")}));

    ASSERT_TRUE(Form13);
    Receive(BuildTextMessage(kMsgUserMessage, "first notice"));
    Receive(BuildTextMessage(kMsgUserMessage, "second notice"));
    EXPECT_TRUE(Form13->isVisible());
    EXPECT_EQ(Form13->RichEdit1->Lines(), std::vector<std::string>{"second notice"});
    EXPECT_EQ(Form13->size(), QSize(300, 200));
    EXPECT_EQ(Form13->fcImageBtn1->size(), QSize(30, 16));
    Form13->fcImageBtn1MouseUp();
    EXPECT_FALSE(Form13->isVisible());
}

TEST_F(ChatTalk, ReceivedNamesAndTextsStayInsideTheirFieldsAndThePayload) {
    // Names that fill their 24 bytes without a zero, a text without one.
    std::vector<uint8_t> m = BuildPrivateTalkLine({0, "", "", ""});
    m.resize(kTalkLineHeadSize);
    std::fill(m.begin() + 12, m.begin() + 36, uint8_t('a'));
    std::fill(m.begin() + 36, m.begin() + 60, uint8_t('b'));
    for (char ch : std::string("tail")) m.push_back(uint8_t(ch));
    PutU32(m.data() + 4, uint32_t(m.size()));
    Receive(m);
    TForm6* w = TalkWindowOf(std::string(24, 'a'));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->RichEdit1->Lines(), std::vector<std::string>{"tail"});

    // A chat line that is only its head shows an empty line, nothing more.
    std::vector<uint8_t> head = BuildChatLine(kMsgChatLine, "");
    head.resize(kChatLineHeadSize);
    PutU32(head.data() + 4, uint32_t(head.size()));
    Receive(head);
    EXPECT_EQ(Chat().RichEdit1->Lines(), std::vector<std::string>{""});
}

// The chat panel's colour comes from the palette, not a style sheet (cheaper
// to repaint); it must look the same, bars and all.
TEST_F(ChatTalk, ChatViewBackgroundLooksAsItsStyleSheetDid) {
    struct Case {
        int lines;
        int padding;  // long lines bring the horizontal bar
    };
    for (const Case c : {Case{3, 0}, Case{kMaxViewLines + 20, 40}}) {
        ChatView sheet, palette;
        sheet.setStyleSheet("background-color: #87CEEB;");
        palette.SetBackground(QColor(0x87, 0xCE, 0xEB));
        for (ChatView* v : {&sheet, &palette}) {
            v->setGeometry(0, 0, 330, 86);
            for (int i = 0; i < c.lines; ++i)
                v->AppendLine(text::B5("玩家") + ": good luck" +
                              std::string(size_t(c.padding), 'x') + " #" + std::to_string(i));
            v->show();
        }
        QCoreApplication::processEvents();
        const QImage want = sheet.grab().toImage(), got = palette.grab().toImage();
        EXPECT_EQ(got, want) << c.lines << " lines";
        if (c.padding == 0) {
            EXPECT_EQ(got.pixelColor(250, 70), QColor(0x87, 0xCE, 0xEB));
        }
    }
}

}  // namespace
