// A visit to the lobby driven by the lobby test server: login reply, online
// count, player list and states, credit, VIP counts and the server's quit.
#include <QImage>
#include <QMouseEvent>
#include <tuple>

#include "Catalogue.h"
#include "Chat.h"
#include "Commands.h"
#include "LaunchForm.h"
#include "Skin.h"
#include "Talkform.h"
#include "VipView.h"
#include "dispatch_fixture.h"
#include "text/Big5.h"

namespace {

using namespace dispatch_test;

// There is no SetUp here because each test chooses its own login reply and may add files to the
// installation before it logs in.
class DispatchVisit : public ::testing::Test, public LobbyVisit {
protected:
    void TearDown() override { TearDownVisit(); }
};

// One long visit whose steps build on each other: the state changes need the list delivered before
// them, and the quit comes last because it ends the program.
TEST_F(DispatchVisit, LoginListStateCreditAndQuit) {
    SetUpVisit(Reply(LobbyKind::Standard, 100));
    LogIn();
    EXPECT_TRUE(lobby_testing::Has(*form, kFlagLoginHandled));
    EXPECT_TRUE(lobby_testing::Has(*form, kFlagConnected));
    EXPECT_EQ(form->records.user.nickname, "Demo");
    EXPECT_EQ(form->records.user.id, "demo");
    EXPECT_EQ(GetMoneyDivisor(), 100);
    EXPECT_EQ(Screen().nickname, "Demo");
    EXPECT_EQ(LabelText(1), "Demo");
    // The label shows the credit divided by the reply's divisor: 1500 / 100 = 15.
    EXPECT_EQ(LabelText(2), "15");
    EXPECT_EQ(Screen().vipName, "VIP");
    EXPECT_TRUE(app->ShowMainForm);
    EXPECT_TRUE(form->isVisible());

    // A second login reply changes nothing, not even the credit.
    sUserRecord other;
    other.nickname = "Other";
    other.credit = 99;
    Deliver(BuildLoginReply(other, 1, LobbyKind::Vip, 0, ""));
    EXPECT_EQ(form->records.user.credit, 1500);
    EXPECT_EQ(GetMoneyDivisor(), 100);
    EXPECT_EQ(form->records.lobbyKind, LobbyKind::Standard);

    Deliver(BuildIntMessage(kMsgOnlineCount, 10));
    EXPECT_EQ(Screen().onlineText, "10");
    EXPECT_EQ(LabelText(0), "10");

    // Twelve players: the first ten are listed, coloured by member and sex.
    std::vector<sPlayerEntry> players;
    // The remainders mix the colour cases: p0 is no member and gets green, p1 is a member of sex 1
    // and gets navy, p2 is a member of sex 0 and gets maroon. p3 has sex 1 but is no member, so it
    // is green again.
    for (int i = 0; i < 12; ++i)
        players.push_back(MakePlayerEntry("p" + std::to_string(i), uint8_t(i % 4),
                                          uint8_t(i % 3 != 0), uint8_t(i % 2)));
    Deliver(BuildPlayerList(33, players));
    // The list message brings its own total, which replaces the 10 shown before and need not match
    // the twelve entries sent.
    EXPECT_EQ(Screen().onlineText, "33");
    for (size_t i = 0; i < 10; ++i) {
        const auto& label = Screen().players[i];
        EXPECT_TRUE(label.visible) << i;
        EXPECT_EQ(label.name, players[i].name);
        const PlayerColour want = players[i].member == 0 ? PlayerColour::Green
                                  : players[i].sex == 1  ? PlayerColour::Navy
                                                         : PlayerColour::Maroon;
        EXPECT_EQ(label.colour, want) << i;
        EXPECT_TRUE(label.iconVisible);
        EXPECT_EQ(label.icon, players[i].state);
    }

    // A state change moves the icon of the listed player only; an icon the
    // list does not have hides the mark.
    Deliver(BuildPlayerState(MakePlayerEntry("p5", 3, 1, 1)));
    // p5 was listed with state 5 % 4 = 1, so 3 proves the change, while its neighbour p4 keeps 0.
    EXPECT_EQ(Screen().players[5].icon, 3);
    EXPECT_EQ(Screen().players[4].icon, players[4].state);
    Deliver(BuildPlayerState(MakePlayerEntry("p6", 200, 1, 1)));
    EXPECT_FALSE(Screen().players[6].iconVisible);
    Deliver(BuildPlayerState(MakePlayerEntry("nobody", 1, 1, 1)));
    EXPECT_EQ(Screen().players[1].icon, players[1].state);

    // A shorter list hides the labels it does not fill.
    Deliver(BuildPlayerList(2, {MakePlayerEntry("solo", 0, 0, 0)}));
    EXPECT_TRUE(Screen().players[0].visible);
    EXPECT_EQ(Screen().players[0].name, "solo");
    EXPECT_FALSE(Screen().players[1].visible);
    EXPECT_FALSE(Screen().players[1].iconVisible);

    Deliver(BuildIntMessage(kMsgMoney, 2550));
    EXPECT_EQ(form->records.user.credit, 2550);
    // 2550 / 100 is shown as 25.5, without a trailing zero.
    EXPECT_EQ(LabelText(2), "25.5");

    // Checked before the quit message, since that one is meant to end the program.
    EXPECT_TRUE(hook->Calls().empty());
    EXPECT_TRUE(ErrorBoxTexts().empty());
    EXPECT_FALSE(app->Terminated());

    Deliver(ShortMessage(kMsgQuit));
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(hook->Calls().empty());
}

// Halls mode: the player list's labels and status icons as drawn, the own
// state icon, and a double click on a name.
TEST_F(DispatchVisit, HallsPlayerListIsDrawnWithStatusIcons) {
    SetUpVisit(Reply(LobbyKind::Standard, 100));
    TIniFile(dir / "Client.dat").WriteInteger("Application", "Client", 1);
    LogIn();
    Skin& skin = form->skin();
    // The count must hold before the helpers below are used, because showsIcon wraps its index
    // around kStatusIconCount.
    ASSERT_EQ(skin.IconList.Count(), kStatusIconCount);
    const auto icon = [&](int n) {
        TBitmap b;
        EXPECT_TRUE(skin.IconList.GetBitmap(n, b)) << n;
        return b.Image();
    };
    // The picture must equal icon n and differ from the next one, so a list of identical pictures
    // cannot pass. The modulo compares the last icon with icon 0.
    const auto showsIcon = [&](const TfcImager* image, int n) {
        return image->Tag == n && image->Picture().Image() == icon(n) &&
               image->Picture().Image() != icon((n + 1) % kStatusIconCount);
    };

    ASSERT_TRUE(skin.UserIcon);
    EXPECT_TRUE(skin.UserIcon->Visible());
    EXPECT_EQ(skin.UserIcon->geometry(),
              QRect(633, 182, skin.IconList.Width, skin.IconList.Height));
    EXPECT_TRUE(showsIcon(skin.UserIcon, 0));

    struct Row {
        sPlayerEntry entry;
        TColor colour;
        bool iconShown;
    };
    // The guest has sex 1 but is no member, so green wins over navy. State 9 has no picture in the
    // icon list: that row keeps its name and colour and loses only its icon.
    const Row rows[] = {
        {MakePlayerEntry("guest", 2, 0, 1), RGB(0, 128, 0), true},
        {MakePlayerEntry("friend", 0, 1, 1), RGB(0, 0, 128), true},
        {MakePlayerEntry("lady", 3, 1, 0), RGB(128, 0, 0), true},
        {MakePlayerEntry("odd", 9, 1, 0), RGB(128, 0, 0), false},
    };
    std::vector<sPlayerEntry> list;
    for (const Row& r : rows) list.push_back(r.entry);
    Deliver(BuildPlayerList(4, list));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const TfcLabel* man = skin.Man[i];
        const TfcImager* status = skin.ManStatus[i];
        ASSERT_TRUE(man && status) << i;
        // Object names count from 1 while the arrays count from 0, so Man[0] is called Man1.
        EXPECT_EQ(man->objectName(), QString("Man%1").arg(i + 1));
        EXPECT_EQ(status->objectName(), QString("ManStatus%1").arg(i + 1));
        EXPECT_TRUE(man->Visible()) << i;
        EXPECT_EQ(man->Caption(), rows[i].entry.name);
        EXPECT_EQ(man->FontColor(), rows[i].colour) << i;
        EXPECT_EQ(status->Visible(), rows[i].iconShown) << i;
        if (rows[i].iconShown) {
            EXPECT_TRUE(showsIcon(status, rows[i].entry.state)) << i;
        }
    }
    // Labels beyond the four rows must be hidden together with their icons.
    for (size_t i = std::size(rows); i < skin.Man.size(); ++i) {
        EXPECT_FALSE(skin.Man[i]->Visible()) << i;
        EXPECT_FALSE(skin.ManStatus[i]->Visible()) << i;
    }

    // A state change redraws the listed player's icon; the own one moves the
    // own state icon.
    Deliver(BuildPlayerState(MakePlayerEntry("friend", 3, 1, 1)));
    EXPECT_TRUE(showsIcon(skin.ManStatus[1], 3));
    // Demo is the nickname from the login reply and is not in the delivered list, so the match
    // with the own name alone has to move this icon from 0 to 1.
    Deliver(BuildPlayerState(MakePlayerEntry("Demo", 1, 1, 1)));
    EXPECT_TRUE(showsIcon(skin.UserIcon, 1));

    // A double click on a name opens a talk window with that player.
    form->records.user.loginType = 1;
    Deliver(BuildPlayerState(MakePlayerEntry("friend", 0, 1, 1)));
    // A background is drawn only if the staged skin has none. The format is given as BMP because
    // Qt cannot derive one from the .src extension.
    if (!fs::exists(dir / "Source" / "TalkBG.src")) {
        QImage bg(40, 30, QImage::Format_RGB32);
        bg.fill(Qt::darkBlue);
        ASSERT_TRUE(
            bg.save(QString::fromStdString((dir / "Source" / "TalkBG.src").string()), "BMP"));
    }
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the double click before it returns, so the talk window can be checked at
    // once, without a tick.
    QCoreApplication::sendEvent(skin.Man[1], &dbl);
    const auto& talks = form->chat().TalkWindows();
    ASSERT_EQ(talks.size(), 1u);
    ASSERT_TRUE(talks[0]);
    EXPECT_EQ(talks[0]->peerName, "friend");

    // A shorter list hides what it does not fill.
    Deliver(BuildPlayerList(1, {MakePlayerEntry("solo", 1, 1, 1)}));
    EXPECT_EQ(skin.Man[0]->Caption(), "solo");
    EXPECT_TRUE(showsIcon(skin.ManStatus[0], 1));
    EXPECT_FALSE(skin.Man[1]->Visible());
    EXPECT_FALSE(skin.ManStatus[1]->Visible());
}

// A divisor of 0 in the login reply is raised to 1, which avoids a division by zero and shows the
// credit of 1500 unscaled.
TEST_F(DispatchVisit, DivisorBelowOneKeepsOne) {
    SetUpVisit(Reply(LobbyKind::Standard, 0));
    LogIn();
    EXPECT_EQ(GetMoneyDivisor(), 1);
    EXPECT_EQ(LabelText(2), "1500");
}

TEST_F(DispatchVisit, VipCountsBySeatedPlayersAndStakeLevel) {
    SetUpVisit(Reply(LobbyKind::Vip));
    LogIn();
    const sGameTypeData* vip = LobbyCatalogue().Row(kVipGameNumber);
    ASSERT_TRUE(vip);
    const int seats = vip->maxPlayers;

    // Each stake level shows seated players over the seats of its occupied tables. Level 1 has 3 +
    // 2 players at two tables, giving 5 over 2 * seats, since the free table 6 adds neither
    // players nor seats. Level 4 has one player at one table, giving 1 over seats.
    TableList list;
    list.game = kVipGameNumber;
    list.tables[0].players = 3;
    list.tables[0].stakeLevel = 1;
    list.tables[5].players = 2;
    list.tables[5].stakeLevel = 1;
    list.tables[6].players = 0;  // free: adds nothing
    list.tables[6].stakeLevel = 1;
    list.tables[7].players = 1;
    list.tables[7].stakeLevel = 4;
    list.tables[8].players = 4;
    list.tables[8].stakeLevel = 9;  // no such level: not counted
    const Payload message = BuildTableList(kMsgVipTableList, list);
    Deliver(message);
    const std::string none = "0/0";
    EXPECT_EQ(Screen().vipParams,
              (std::array<std::string, 5>{none, "5/" + std::to_string(2 * seats), none, none,
                                          "1/" + std::to_string(seats)}));
    EXPECT_TRUE(Screen().vipParamsVisible);
    EXPECT_TRUE(Screen().vipNameVisible);
    ASSERT_TRUE(Screen().vipSnapshot);
    // The message is kept byte for byte beside the counts worked out from it.
    EXPECT_EQ(*Screen().vipSnapshot, message);

    // Opening the VIP view without a message shows 0/0 everywhere.
    form->OnVipTables();
    EXPECT_EQ(Screen().vipParams, (std::array<std::string, 5>{none, none, none, none, none}));

    form->RequestVipTables(kVipGameNumber);
    Tick(0);
    ASSERT_TRUE(server.WaitForId(kMsgVipRequest, 2s));
    // Three little-endian 32-bit words: the id 0x3AA6, which is 15014, then the length of 12
    // bytes, then game 24.
    EXPECT_EQ(server.Messages().back().payload,
              (std::vector<uint8_t>{0xA6, 0x3A, 0, 0, 12, 0, 0, 0, 24, 0, 0, 0}));
}

// Lobby kind 2 with a VIP background in the skin: game 24 opens the view,
// asks for its tables and shows their counts; button 18 leaves it.
TEST_F(DispatchVisit, VipViewOpensForGame24AndButton18LeavesIt) {
    SetUpVisit(Reply(LobbyKind::Vip));
    // The pictures must be in the skin's directory before LogIn makes the window. The wait
    // picture's 181 by 25 pixels return below as the size of its control.
    for (const auto& [file, w, h] :
         {std::tuple{"VIPBG.src", 800, 600}, std::tuple{"VIPWait.src", 181, 25}}) {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        ASSERT_TRUE(picture.save(QString::fromStdString((dir / "Source" / file).string()), "BMP"));
    }
    LogIn();
    Skin& skin = form->skin();
    const auto& view = form->vip();
    // The view's controls already exist after the login, so their layout can be checked while the
    // view is still closed.
    ASSERT_TRUE(view.background && view.wait && view.name);
    EXPECT_EQ(view.background->objectName(), "Game024VIPBG");
    EXPECT_EQ(view.wait->geometry(), QRect(277, 276, 181, 25));
    EXPECT_EQ(view.name->geometry(), QRect(87, 40, 166, 28));
    EXPECT_EQ(view.name->FontSize(), 20);
    EXPECT_EQ(view.params[1]->geometry(), QRect(530, 210, 38, 14));
    EXPECT_EQ(view.params[4]->geometry(), QRect(361, 346, 85, 22));
    EXPECT_EQ(view.params[4]->FontSize(), 14);
    EXPECT_FALSE(form->VipBackgroundVisible());

    // Calls the window's mouse-up handler directly and ticks once. A failed ASSERT_TRUE in here
    // leaves only the lambda, and the test goes on.
    const auto click = [&](int lobbyButton) {
        TfcImager* face = skin.GetLobbyButton(lobbyButton);
        ASSERT_TRUE(face) << lobbyButton;
        form->fcImager1MouseUp(face, mbLeft, 0, 1, 1);
        Tick();
    };
    // The leave button is made visible first, so that the test can see it hidden when the view
    // opens and brought back when the view closes.
    skin.SetLobbyButtonVisible(kCmdLeave, true);
    form->launcher().OpenGameEntry(kVipGameNumber, 0);
    Tick(0);
    EXPECT_TRUE(form->VipBackgroundVisible());
    EXPECT_TRUE(view.wait->Visible());
    EXPECT_TRUE(skin.IsLobbyButtonVisible(kCmdVipLeave));
    EXPECT_FALSE(skin.IsLobbyButtonVisible(kCmdLeave));
    // These loops depend on the command numbers being consecutive. The one after leaving runs
    // further, up to kCmdVipLeave, which is checked separately here.
    for (int n = kCmdLeaveVip; n <= kCmdLastVipLevel; ++n)
        EXPECT_TRUE(skin.IsLobbyButtonVisible(n)) << n;
    EXPECT_TRUE(view.name->Visible());
    EXPECT_EQ(view.name->Caption(), "VIP");
    // The server has not sent a table list yet, so each level starts at 0/0.
    for (const TfcLabel* param : view.params) {
        EXPECT_TRUE(param->Visible());
        EXPECT_EQ(param->Caption(), "0/0");
    }
    ASSERT_TRUE(server.WaitForId(kMsgVipRequest, 2s));
    EXPECT_EQ(server.Messages().back().payload,
              (std::vector<uint8_t>{0xA6, 0x3A, 0, 0, 12, 0, 0, 0, 24, 0, 0, 0}));

    const sGameTypeData* vip = LobbyCatalogue().Row(kVipGameNumber);
    ASSERT_TRUE(vip);
    TableList list;
    list.game = kVipGameNumber;
    // Tables 0 and 3 both have stake level 1, so their 3 and 2 players add up to 5 over the seats
    // of two tables, and level 0 stays at 0/0.
    for (const auto& [at, players] : {std::pair{0, 3}, std::pair{3, 2}}) {
        list.tables[size_t(at)].players = uint8_t(players);
        list.tables[size_t(at)].stakeLevel = 1;
    }
    Deliver(BuildTableList(kMsgVipTableList, list));
    EXPECT_EQ(view.params[1]->Caption(), "5/" + std::to_string(2 * vip->maxPlayers));
    EXPECT_EQ(view.params[0]->Caption(), "0/0");

    click(kCmdLeaveVip);
    EXPECT_FALSE(form->VipBackgroundVisible());
    EXPECT_FALSE(view.wait->Visible());
    EXPECT_FALSE(view.name->Visible());
    for (const TfcLabel* param : view.params) EXPECT_FALSE(param->Visible());
    for (int n = kCmdLeaveVip; n <= kCmdVipLeave; ++n)
        EXPECT_FALSE(skin.IsLobbyButtonVisible(n)) << n;
    EXPECT_TRUE(skin.IsLobbyButtonVisible(kCmdLeave));
}

// One lobby kind with the text it must show for 10 players online and whether it lists players.
// The text is UTF-8 here and is converted to Big5 before it is compared.
struct KindCase {
    LobbyKind kind;
    const char* onlineUtf8;
    bool listShown;
};

class DispatchLobbyKind : public ::testing::TestWithParam<KindCase>, public LobbyVisit {
protected:
    void TearDown() override { TearDownVisit(); }
};

TEST_P(DispatchLobbyKind, OnlineCountFormAndPlayerList) {
    const KindCase c = GetParam();
    SetUpVisit(Reply(c.kind));
    LogIn();
    EXPECT_EQ(form->records.lobbyKind, c.kind);
    Deliver(BuildIntMessage(kMsgOnlineCount, 10));
    EXPECT_EQ(Screen().onlineText, text::B5(c.onlineUtf8));
    EXPECT_EQ(LabelText(0), text::B5(c.onlineUtf8));

    // The list repeats the total of 10, so the text must stay in the form of its kind even where
    // the players themselves are not shown.
    Deliver(BuildPlayerList(10, {MakePlayerEntry("a", 1, 1, 1)}));
    EXPECT_EQ(Screen().onlineText, text::B5(c.onlineUtf8));
    EXPECT_EQ(Screen().players[0].visible, c.listShown);
}

// Kind Vip shows the square of the count plus 101, so 10 becomes 100 + 101 = 201. Standard shows
// the bare number and is the only kind here that lists players.
INSTANTIATE_TEST_SUITE_P(Kinds, DispatchLobbyKind,
                         ::testing::Values(KindCase{LobbyKind::Standard, "10", true},
                                           KindCase{LobbyKind::Vip, "201", false},
                                           KindCase{LobbyKind::NoHints, "線上人數 : 10", false},
                                           KindCase{LobbyKind::OwnStakes, "線上人數 : 10", false},
                                           // a kind without a name of its own acts as the others
                                           KindCase{LobbyKind{5}, "線上人數 : 10", false}));

// The square of 100000 is 10000000000, too large for 32 bits, so the sum has to be worked out in a
// wider type. A negative count is squared like any other: -3 gives 9 + 101 = 110, while Standard
// prints -3 as it is.
TEST(OnlineCount, LargeCountsOfKindTwoDoNotOverflow) {
    EXPECT_EQ(OnlineCountText(LobbyKind::Vip, 100000), "10000000101");
    EXPECT_EQ(OnlineCountText(LobbyKind::Vip, -3), "110");
    EXPECT_EQ(OnlineCountText(LobbyKind::Standard, -3), "-3");
}

}  // namespace
