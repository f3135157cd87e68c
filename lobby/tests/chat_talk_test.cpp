// Public chat, private talk, the service window and the server's texts in
// the lobby window, logged in to the lobby test server.
#include <QClipboard>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QWheelEvent>

#include "Errordialog.h"
#include "fc/ImageBtn.h"
#include "tests/login_fixture.h"
#include "text/Big5.h"
#include "win/Keys.h"
#include "wire/Messages.h"

namespace {

using namespace logintest;

// Enter in a line edit, as the keyboard delivers it.
void PressEnter(QLineEdit* edit) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so callers can check the result on the next
    // line.
    QApplication::sendEvent(edit, &press);
}

class ChatTalk : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        AutoLogIn();
        // The nickname is asserted because the expected lines are built on it: public lines start
        // with "demo:", and private lines take "demo" as the own name.
        ASSERT_EQ(form->records.user.nickname, "demo");
    }

    void Type(const std::string& big5) {
        // The text comes as Big5 bytes, as on the wire, and is converted for the widget. Whatever
        // was left in the input line is replaced.
        Chat().Edit1->setText(text::ToQString(big5));
        PressEnter(Chat().Edit1);
    }

    // Lets the queued sends out and waits for the server to hold n messages of id.
    bool ServerHas(uint32_t id, size_t n) {
        // Waits for at least n messages, so a test that forbids extra ones has to check the count
        // itself. Tick(0) adds no time, so waiting here does not run down the flood guard.
        return Until([&] {
            Tick(0);
            return ServerGot(id).size() >= n;
        });
    }

    void Seconds(int n) {
        // One-second steps instead of one long tick, because the flood guard counts second ticks.
        for (int i = 0; i < n; ++i) Tick(1000);
    }

    TForm6* TalkWindowOf(const std::string& peer) {
        // An entry can be null, hence the test of w before its name is read. The result is null
        // when no window for the peer is open.
        for (const auto& w : Chat().TalkWindows())
            if (w && w->peerName == peer) return w;
        return nullptr;
    }

    // A window shown and laid out, so its views have their sizes.
    template <class W>
    W* Shown(W* w) {
        // Character positions and scroll bars are only meaningful after the layout, which the
        // processEvents() call lets happen. A null window is handed back as it is.
        if (w) {
            w->show();
            QCoreApplication::processEvents();
        }
        return w;
    }

    void Talk(int kind, const std::string& first, const std::string& second,
              const std::string& text) {
        // The two names stand for sender and receiver as the server puts them; the window has to
        // work out which of them is the peer.
        Receive(BuildPrivateTalkLine({kind, first, second, text}));
    }
};

TEST_F(ChatTalk, PublicLineGoesOutByteForByteAndIsShownAtOnce) {
    Type("  hello " + text::B5("大家好") + " ");
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 1));
    const std::string line = "demo:hello " + text::B5("大家好");
    const auto expected = BuildPublicChat(line);
    // The payload is compared as raw bytes, so the trimmed blanks, the name in front and the Big5
    // encoding are all checked at once.
    EXPECT_EQ(ServerGot(kMsgPublicChat)[0].payload,
              std::vector<uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(Chat().RichEdit1->Lines(), std::vector<std::string>{line});
    EXPECT_TRUE(Chat().Edit1->text().isEmpty());
}

TEST_F(ChatTalk, FloodGuardHoldsTheNextLineForTwoSecondTicks) {
    Type("one");
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 1));
    Type("two");
    EXPECT_EQ(Chat().Edit1->text(), "two") << "a refused line stays in the input line";
    // One tick after "one" the guard still holds; only the Enter after the second tick is
    // accepted. The text waits in the input line meanwhile, so the player need not type it again.
    Seconds(1);
    PressEnter(Chat().Edit1);
    EXPECT_EQ(Chat().Edit1->text(), "two");
    Seconds(1);
    PressEnter(Chat().Edit1);
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 2));
    EXPECT_EQ(ReadPublicChat(ServerGot(kMsgPublicChat)[1].payload), "demo:two");

    // A blank line sends nothing but arms the guard and empties the line.
    Seconds(2);
    // The two ticks before this clear the guard left by "two", so the closed guard seen below
    // comes from the blank line alone.
    Type("   ");
    EXPECT_TRUE(Chat().Edit1->text().isEmpty());
    EXPECT_FALSE(form->chat().CanChat());
    Seconds(2);
    Type("three");
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 3));
    // The blank line left no trace in the view, and "two" appears once although Enter was pressed
    // on it three times.
    EXPECT_EQ(Chat().RichEdit1->Lines(),
              (std::vector<std::string>{"demo:one", "demo:two", "demo:three"}));
}

TEST_F(ChatTalk, StatusEightMutesAndNineUnmutes) {
    Receive(BuildIntMessage(kMsgServerStatus, 8));
    ASSERT_EQ(form->records.user.chatMuted, 1);
    // A muted player still sees the own line, which looks as if it had been sent; the empty list
    // of public messages below shows that it never left.
    Type("quiet");
    EXPECT_EQ(Chat().RichEdit1->Lines(), std::vector<std::string>{"demo:quiet"});
    // The guard is cleared first, so that the CanChat() check below speaks for the private line
    // alone.
    Seconds(2);
    form->chat().SendPrivateTalk(kTalkKindPlayer, "bob", "psst");
    TForm6* bob = TalkWindowOf("bob");
    ASSERT_TRUE(bob);
    EXPECT_EQ(bob->RichEdit1->Lines(), std::vector<std::string>{"demo:psst"});
    EXPECT_TRUE(form->chat().CanChat()) << "a line kept local leaves the guard alone";
    // The service staff still hear a muted player.
    form->chat().SendPrivateTalk(kTalkKindService, "staff", "help");
    ASSERT_TRUE(ServerHas(kMsgPrivateTalk, 1));
    // The first private message at the server is the one to the staff, which shows that "psst" to
    // bob was not sent ahead of it.
    EXPECT_EQ(ReadPrivateTalk(ServerGot(kMsgPrivateTalk)[0].payload)->to, "staff");
    EXPECT_TRUE(ServerGot(kMsgPublicChat).empty());

    Receive(BuildIntMessage(kMsgServerStatus, 9));
    EXPECT_EQ(form->records.user.chatMuted, 0);
    Seconds(2);
    Type("loud");
    ASSERT_TRUE(ServerHas(kMsgPublicChat, 1));
    EXPECT_EQ(ReadPublicChat(ServerGot(kMsgPublicChat)[0].payload), "demo:loud");
    // Still one private message after the mute ended: "psst" was kept local for good and not
    // stored for later sending.
    EXPECT_EQ(ServerGot(kMsgPrivateTalk).size(), 1u);
}

// Both message ids feed the same view in the order of arrival, and the Big5 bytes come through
// unchanged.
TEST_F(ChatTalk, LinesOfOthersShowInTheChatView) {
    Receive(BuildChatLine(kMsgChatLine, "ann:hi"));
    Receive(BuildChatLine(kMsgChatLine2, "bob:" + text::B5("你好")));
    EXPECT_EQ(Chat().RichEdit1->Lines(),
              (std::vector<std::string>{"ann:hi", "bob:" + text::B5("你好")}));
}

TEST_F(ChatTalk, PrivateLinesOpenOneTalkWindowPerPeer) {
    Talk(0, "bob", "demo", "hi demo");
    TForm6* bob = TalkWindowOf("bob");
    ASSERT_TRUE(bob);
    EXPECT_TRUE(bob->isVisible());
    EXPECT_EQ(bob->Caption(), "bob");
    EXPECT_EQ(bob->talkKind, kTalkKindPlayer);
    // A minimised window must come back when a line arrives, and the same window has to be used:
    // the pointer is compared, not just the name.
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
    // The close gets its turn of the event loop before the window is looked up again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(TalkWindowOf("bob"));
    Talk(0, "bob", "demo", "new");
    ASSERT_TRUE(TalkWindowOf("bob"));
    // Only the new line is there, so the lines of the closed window are not carried over.
    EXPECT_EQ(TalkWindowOf("bob")->RichEdit1->Lines(), std::vector<std::string>{"new"});
}

TEST_F(ChatTalk, WhileAGameRunsOnlyPlayerTalkIsDropped) {
    // With the flag set, a player's line opens no window and is dropped, while service talk and
    // public lines still come through.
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
    // The count of living windows shows that the second message did not make another window and
    // throw it away.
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
    // Unlike a public line, a private line is not added by the sender; the server sends it back
    // and Talk-style messages show it. Adding it here too would show it twice.
    EXPECT_EQ(bob->RichEdit1->Lines(), std::vector<std::string>{"hi"})
        << "shown only when it comes back";
    // Within the guard the line is lost, and the input still emptied.
    bob->Edit1->setText("too soon");
    // The guard armed by "hello bob" still holds. The talk window empties its input even so,
    // whereas the public input line keeps a refused text.
    PressEnter(bob->Edit1);
    EXPECT_TRUE(bob->Edit1->text().isEmpty());
    Seconds(2);
    // A queued line gets its chance to go out before the count is checked, so a single message
    // means that "too soon" was really dropped.
    Tick(0);
    EXPECT_EQ(ServerGot(kMsgPrivateTalk).size(), 1u);
    EXPECT_EQ(bob->Edit1->maxLength(), kTalkInputLength);
}

TEST_F(ChatTalk, TalkWindowsAreCapped) {
    // Three requests more than the limit. Both the number of living windows and the lobby's list
    // must stop at kMaxTalkWindows.
    for (int i = 0; i < kMaxTalkWindows + 3; ++i)
        form->chat().OpenTalkWindow("peer" + std::to_string(i));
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
    // The lock is set after the window becomes active, which takes a turn of the event loop, hence
    // the wait. From then on a resize has no effect.
    ASSERT_TRUE(Until([&] { return bob->resizeLock; }));
    bob->resize(500, 400);
    EXPECT_EQ(bob->size(), QSize(320, 240));
}

TEST_F(ChatTalk, TalkWindowMadeWithoutASkinKeepsItsPlainLayout) {
    // The lobby window is up with its skin; only the maker hands a skin over.
    ASSERT_TRUE(form);
    const auto plain = std::make_unique<TForm6>(nullptr);
    // The plain layout adds up: 8 + 180 + 8 puts the input line at 196, and 196 + 20 + 8 gives the
    // height of 224.
    EXPECT_EQ(plain->size(), QSize(320, 224));
    EXPECT_EQ(plain->RichEdit1->geometry(), QRect(8, 8, 304, 180));
    EXPECT_EQ(plain->Edit1->geometry(), QRect(8, 196, 304, 20));
}

TEST_F(ChatTalk, AWebLinkOpensOnlyWhenClickedAndConfirmed) {
    Talk(0, "bob", "demo", "look https://example.com/a?b=1 or file:///etc/passwd");
    ChatView* view = Shown(TalkWindowOf("bob"))->RichEdit1;
    // The address is a link; the file path is plain text.
    EXPECT_EQ(view->AnchorAt(view->CharacterRect(0, 5).center()), "https://example.com/a?b=1");
    EXPECT_EQ(view->AnchorAt(view->CharacterRect(0, 29).center()), "https://example.com/a?b=1");
    EXPECT_EQ(view->AnchorAt(view->CharacterRect(0, 30).center()), "");
    EXPECT_EQ(view->AnchorAt(view->CharacterRect(0, 35).center()), "");
    EXPECT_TRUE(opened.empty()) << "nothing opens by itself";

    const QUrl link("https://example.com/a?b=1");
    // Unanswered, the question defaults to no.
    view->LinkClicked(link);
    EXPECT_TRUE(opened.empty());
    ASSERT_FALSE(hook->Calls().empty());
    EXPECT_NE(hook->Calls().back().text.find("https://example.com/a?b=1"), std::string::npos);
    // The question names the full address, so the player sees what would be opened, and it carries
    // the same caption as the error boxes.
    EXPECT_EQ(hook->Calls().back().caption, form->GetClientMessage(0));
    answer = [](const win::MessageBoxCall&) { return win::IDYES; };
    view->LinkClicked(link);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/a?b=1"});
    // The answer is still yes from here on, so if these two links were asked about they would
    // open. They have to be refused before the question.
    const size_t asked = hook->Calls().size();
    view->LinkClicked(QUrl("file:///etc/passwd"));
    view->LinkClicked(QUrl("javascript:alert(1)"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(hook->Calls().size(), asked) << "no question for what is never opened";
}

// Just inside the left edge of a character: the place before it.
QPointF At(ChatView* view, int line, int at) {
    // One pixel inside the left edge, because a point in the middle or further right could count
    // as the place after the character.
    const QRect r = view->CharacterRect(line, at);
    return QPointF(r.left() + 1, r.center().y());
}

// Mouse button events on the view's text area, at a character of a line.
void Press(ChatView* view, QEvent::Type type, int at, int line = 0,
           Qt::MouseButton button = Qt::LeftButton) {
    const QPointF p = At(view, line, at);
    // The last button argument is the state after the event, so a release reports none held. The
    // event goes to the viewport, where a scroll area receives its mouse input.
    QMouseEvent e(type, p, view->viewport()->mapToGlobal(p), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &e);
}

TEST_F(ChatTalk, AClickOnALinkAsks) {
    Talk(0, "bob", "demo", "go https://example.com/x now");
    ChatView* view = Shown(TalkWindowOf("bob"))->RichEdit1;
    ASSERT_TRUE(view);
    // The lengths serve as character places: 4 is the second letter of the address, and 26 is the
    // "o" of "now", past the blank after the link.
    const int link = QString("go h").size(), plain = QString("go https://example.com/x n").size();
    // An empty rectangle would mean that the line is not laid out, and the clicks below would then
    // miss the text and prove nothing.
    ASSERT_FALSE(view->CharacterRect(0, link).isEmpty());
    const size_t before = hook->Calls().size();
    Press(view, QEvent::MouseButtonPress, plain);
    Press(view, QEvent::MouseButtonRelease, plain);
    EXPECT_EQ(hook->Calls().size(), before) << "plain text is no link";
    // Press and release both have to be on the link. Opening on the release alone, or on the press
    // alone, would break one of these checks.
    Press(view, QEvent::MouseButtonPress, link);
    Press(view, QEvent::MouseButtonRelease, plain);
    EXPECT_EQ(hook->Calls().size(), before) << "a press on the link dragged off it is no click";
    Press(view, QEvent::MouseButtonPress, link, 0, Qt::RightButton);
    Press(view, QEvent::MouseButtonRelease, link, 0, Qt::RightButton);
    EXPECT_EQ(hook->Calls().size(), before) << "only the left button clicks";
    answer = [](const win::MessageBoxCall&) { return win::IDYES; };
    Press(view, QEvent::MouseButtonPress, link);
    Press(view, QEvent::MouseButtonRelease, link);
    ASSERT_EQ(hook->Calls().size(), before + 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/x"});
}

TEST_F(ChatTalk, TheMouseSelectsTextThatCopiesToTheClipboard) {
    ChatView shown;
    ChatView* view = &shown;
    view->setGeometry(0, 0, 330, 86);
    for (const char* l : {"ann:first line", "bob:second line", "cy:third"}) view->AppendLine(l);
    Shown(view);
    ASSERT_FALSE(view->CharacterRect(2, 0).isEmpty());
    // Places lie between characters: in "ann:first line" 4 to 9 is "first", and 10 is the place
    // before "line". A selection across lines joins them with a newline, and its direction makes
    // no difference.
    struct Case {
        int fromLine, from, toLine, to;
        const char* selected;
    } const cases[] = {
        {0, 4, 0, 9, "first"},
        {0, 10, 1, 4, "line\nbob:"},
        {2, 3, 0, 10, "line\nbob:second line\ncy:"},  // dragged upwards
        {1, 2, 1, 2, ""},                             // a click selects nothing
    };
    for (const Case& c : cases) {
        Press(view, QEvent::MouseButtonPress, c.from, c.fromLine);
        const QPointF p = At(view, c.toLine, c.to);
        // In a move no button changes, so the first is NoButton, while the held left button is
        // what makes it a drag.
        QMouseEvent move(QEvent::MouseMove, p, view->viewport()->mapToGlobal(p), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        Press(view, QEvent::MouseButtonRelease, c.to, c.toLine);
        EXPECT_EQ(view->SelectedText(), c.selected) << c.fromLine << ":" << c.from;
    }
    // A plain click comes first, as with a real double click, and clears the selection of the last
    // case.
    Press(view, QEvent::MouseButtonPress, 4, 0);
    Press(view, QEvent::MouseButtonRelease, 4, 0);
    // Place 6 of "bob:second line" is inside "second", and the word ends at the colon on one side
    // and the blank on the other.
    QMouseEvent twice(QEvent::MouseButtonDblClick, view->CharacterRect(1, 6).center(),
                      view->viewport()->mapToGlobal(view->CharacterRect(1, 6).center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &twice);
    EXPECT_EQ(view->SelectedText(), "second") << "a double click takes the word";

    // Cleared first, so that text left over from elsewhere cannot satisfy the check after the
    // copy.
    QGuiApplication::clipboard()->clear();
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(view, &copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "second");
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(view, &all);
    QApplication::sendEvent(view, &copy);
    // The lines are joined by newlines, with none after the last one.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ann:first line\nbob:second line\ncy:third");
}

TEST_F(ChatTalk, ViewsKeepABoundedNumberOfLinesAndShowTheNewest) {
    for (int i = 0; i < kMaxViewLines + 50; ++i)
        form->chat().AppendChatLine("line " + std::to_string(i));
    Shown(form);
    ChatView* view = Chat().RichEdit1;
    const auto lines = view->Lines();
    ASSERT_EQ(lines.size(), size_t(kMaxViewLines));
    EXPECT_EQ(lines.front(), "line 50");
    EXPECT_EQ(lines.back(), "line " + std::to_string(kMaxViewLines + 49));
    // After the burst the view is at its bottom: the last line shows whole.
    ASSERT_TRUE(Until([&] { return !view->CharacterRect(kMaxViewLines - 1, 0).isEmpty(); }));
    const QScrollBar* bar = view->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());
    // The bar counts lines, and its maximum is the last possible top line. Being above
    // kMaxViewLines - 10 means that fewer than ten lines fit in the view.
    EXPECT_GT(bar->maximum(), kMaxViewLines - 10);
    EXPECT_LE(view->CharacterRect(kMaxViewLines - 1, 0).bottom(), view->viewport()->height());

    // Scrolled up by the user, a line added without scrolling keeps what is
    // read in place, though the oldest line goes.
    view->verticalScrollBar()->setValue(100);
    const std::string read = view->Lines()[100];
    // The view is full, so this line pushes out the oldest and the text at place 100 moves to 99.
    // The top line has to follow it, or the text would jump under the reader.
    view->AddLine("quiet");
    Tick();
    EXPECT_EQ(view->Lines()[size_t(view->TopLine())], read);
    // A new line with scrolling brings the view down again.
    form->chat().AppendChatLine("loud");
    ASSERT_TRUE(Until([&] { return bar->value() == bar->maximum(); }));
    EXPECT_EQ(view->Lines().back(), "loud");
    EXPECT_FALSE(view->CharacterRect(kMaxViewLines - 1, 0).isEmpty());

    // The wheel scrolls by lines, the bar follows.
    const int top = view->TopLine();
    // 120 is one notch of a usual mouse wheel, and a positive value turns it up, so the top line
    // gets smaller.
    QWheelEvent wheel(QPointF(10, 10), view->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_LT(view->TopLine(), top);
    EXPECT_EQ(view->TopLine(), bar->value());
}

TEST_F(ChatTalk, ServerTextsGoToErrorBoxesAndTheUserMessageWindow) {
    Receive(BuildTextMessage(kMsgServerText, text::B5("系統公告")));
    Receive(BuildTextMessage(kMsgServerText, "second"));
    std::vector<std::string> boxes;
    // The texts are gathered from every visible box, since each server text opens its own box
    // instead of replacing the one before.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<TForm2*>(w); box && box->isVisible()) {
            EXPECT_EQ(box->Caption(), form->GetClientMessage(0));
            boxes.push_back(text::FromQString(box->Label1->text()));
        }
    // Widgets come in no fixed order, so they are sorted. std::string compares bytes as unsigned,
    // which puts the Big5 text, with its high lead byte, after "second".
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, (std::vector<std::string>{"second", text::B5("系統公告")}));

    ASSERT_TRUE(Form13);
    Receive(BuildTextMessage(kMsgUserMessage, "first notice"));
    Receive(BuildTextMessage(kMsgUserMessage, "second notice"));
    EXPECT_TRUE(Form13->isVisible());
    // The message window is reused, and a new notice replaces the earlier one instead of being
    // added below it.
    EXPECT_EQ(Form13->RichEdit1->Lines(), std::vector<std::string>{"second notice"});
    EXPECT_EQ(Form13->size(), QSize(300, 200));
    EXPECT_EQ(Form13->fcImageBtn1->size(), QSize(30, 16));
    Form13->fcImageBtn1MouseUp();
    EXPECT_FALSE(Form13->isVisible());
}

TEST_F(ChatTalk, ReceivedNamesAndTextsStayInsideTheirFieldsAndThePayload) {
    // Names that fill their 24 bytes without a zero, a text without one.
    std::vector<uint8_t> m = BuildPrivateTalkLine({0, "", "", ""});
    // Cutting back to the head removes the text and its closing zero, so the text added below ends
    // only where the payload ends.
    m.resize(kTalkLineHeadSize);
    std::fill(m.begin() + 12, m.begin() + 36, uint8_t('a'));
    std::fill(m.begin() + 36, m.begin() + 60, uint8_t('b'));
    for (char ch : std::string("tail")) m.push_back(uint8_t(ch));
    // The length field at offset 4 has to match the new size, as the message was changed after it
    // was built.
    PutU32(m.data() + 4, uint32_t(m.size()));
    Receive(m);
    // A reader that looked for a zero would run on into the second name; the peer must be the 24
    // bytes of the first field and no more.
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

// The chat view as it was first built: a read-only plain-text edit without
// wrapping, its colour from a style sheet, links as anchors underlined in blue.
class PlainTextView : public QPlainTextEdit {
public:
    explicit PlainTextView(const QString& sheet) {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
        setLineWrapMode(QPlainTextEdit::NoWrap);
        document()->setUndoRedoEnabled(false);
        // Without a sheet the edit keeps its normal colours, which stands for the plain talk
        // window.
        if (!sheet.isEmpty()) setStyleSheet(sheet);
    }
    void Append(const QString& line, bool links) {
        QTextCursor c(document());
        c.movePosition(QTextCursor::End);
        // The first line uses the block that an empty document already has. The counter is needed
        // when that line is empty: the document then still counts as empty, but the next line must
        // start a new block.
        if (!document()->isEmpty() || lines_++ > 0)
            c.insertBlock(QTextBlockFormat(), QTextCharFormat());
        qsizetype at = 0;
        // The line is put in piece by piece: the text before a link, the link, and after the last
        // one the rest. `at` is the end of the last link, so a line without links goes in whole.
        for (const LinkSpan& s : links ? FindWebLinks(line) : std::vector<LinkSpan>{}) {
            c.insertText(line.mid(at, s.start - at), QTextCharFormat());
            QTextCharFormat link;
            link.setAnchor(true);
            link.setAnchorHref(line.mid(s.start, s.length));
            link.setFontUnderline(true);
            link.setForeground(Qt::blue);
            // Text and links each get their format explicitly; otherwise the text after a link
            // would take on its underline and colour.
            c.insertText(line.mid(s.start, s.length), link);
            at = s.start + s.length;
        }
        c.insertText(line.mid(at), QTextCharFormat());
    }

private:
    int lines_ = 0;
};

// The line view draws what the plain-text edit drew, pixel for pixel: the
// frame, the margins, the lines, links, bars and where scrolling leaves them.
TEST_F(ChatTalk, ChatViewLooksAsThePlainTextEditDid) {
    enum Scroll { kBottom, kTop, kRight };
    struct Case {
        int lines;
        int padding;  // long lines bring the horizontal bar
        bool links;
        bool coloured;  // the chat panel's colour, else the talk window's plain view
        QSize size;
        Scroll scroll;
    } const cases[] = {
        {3, 0, false, true, {330, 86}, kBottom},
        {kMaxViewLines + 20, 40, false, true, {330, 86}, kBottom},
        {kMaxViewLines + 20, 40, false, true, {330, 86}, kTop},
        {40, 0, true, false, {300, 180}, kBottom},
        {60, 30, true, false, {300, 180}, kRight},
        {1, 0, true, false, {300, 180}, kBottom},
    };
    // The same colour as the #87CEEB of the style sheet below, so both views start from equal
    // backgrounds.
    const QColor sky(0x87, 0xCE, 0xEB);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, scroll " << c.scroll);
        PlainTextView old(c.coloured ? "background-color: #87CEEB;" : "");
        ChatView view;
        if (c.coloured) view.SetBackground(sky);
        view.SetLinkDetection(c.links);
        old.setGeometry(QRect(QPoint(0, 0), c.size));
        view.setGeometry(QRect(QPoint(0, 0), c.size));
        for (int i = 0; i < c.lines; ++i) {
            std::string line =
                text::B5("玩家") + ": good luck" + std::string(size_t(c.padding), 'x');
            if (c.links && i % 3 == 0) line += " see https://example.com/p?q=" + std::to_string(i);
            line += " #" + std::to_string(i);
            view.AppendLine(line);
            // ChatView drops its oldest lines and the edit here does not, so the edit gets only
            // those that remain: with 20 lines too many it starts at i = 20. For short cases the
            // bound is negative and each line goes in.
            if (i >= c.lines - kMaxViewLines) old.Append(text::ToQString(line), c.links);
        }
        old.show();
        view.show();
        // The bars come after the first paint; the old view went to its
        // bottom once it was up, as with its next lines.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        old.verticalScrollBar()->setValue(old.verticalScrollBar()->maximum());
        if (c.scroll == kTop) {
            old.verticalScrollBar()->setValue(0);
            view.verticalScrollBar()->setValue(0);
        } else if (c.scroll == kRight) {
            // Without a horizontal bar there would be nothing to scroll, and the case would pass
            // without testing it.
            ASSERT_GT(view.horizontalScrollBar()->maximum(), 0);
            old.horizontalScrollBar()->setValue(old.horizontalScrollBar()->maximum());
            view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        }
        QCoreApplication::processEvents();
        // Equal maximums mean that both views fit the same number of lines and the same width,
        // which tells a layout difference from a drawing one before the images are compared.
        EXPECT_EQ(view.verticalScrollBar()->maximum(), old.verticalScrollBar()->maximum());
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), old.horizontalScrollBar()->maximum());
        const QImage want = old.grab().toImage(), got = view.grab().toImage();
        EXPECT_EQ(got, want);
        // The two images are written out only when they differ, so that the difference can be
        // looked at.
        if (got != want) {
            want.save(QString("/tmp/chatview_want_%1_%2.png").arg(c.lines).arg(c.scroll));
            got.save(QString("/tmp/chatview_got_%1_%2.png").arg(c.lines).arg(c.scroll));
        }
        // This holds for the three-line case alone, where the point lies clear of the text and
        // shows bare background. It catches both views being wrong in the same way.
        if (c.coloured && c.lines < 5) {
            EXPECT_EQ(got.pixelColor(250, 70), sky);
        }
    }
}

}  // namespace
