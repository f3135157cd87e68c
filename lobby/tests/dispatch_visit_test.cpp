// A visit to the lobby driven by the lobby test server: login reply, online
// count, player list and states, credit, VIP counts and the server's quit.
#include "dispatch_fixture.h"

#include "Catalogue.h"
#include "text/Big5.h"

namespace {

using namespace dispatch_test;

class DispatchVisit : public ::testing::Test, public LobbyVisit {
protected:
    void TearDown() override { TearDownVisit(); }
};

TEST_F(DispatchVisit, LoginListStateCreditAndQuit) {
    SetUpVisit(Reply(0, 100));
    LogIn();
    EXPECT_TRUE(form->records.flags & kFlagLoginHandled);
    EXPECT_TRUE(form->records.flags & kFlagConnected);
    EXPECT_EQ(form->records.user.nickname, "Demo");
    EXPECT_EQ(form->records.user.id, "demo");
    EXPECT_EQ(GetMoneyDivisor(), 100);
    EXPECT_EQ(Screen().nickname, "Demo");
    EXPECT_EQ(LabelText(1), "Demo");
    EXPECT_EQ(LabelText(2), "15");
    EXPECT_EQ(Screen().vipName, "VIP");
    EXPECT_TRUE(app->ShowMainForm);
    EXPECT_TRUE(form->isVisible());

    // A second login reply changes nothing, not even the credit.
    sUserRecord other;
    other.nickname = "Other";
    other.credit = 99;
    Deliver(BuildLoginReply(other, 1, 2, 0, ""));
    EXPECT_EQ(form->records.user.credit, 1500);
    EXPECT_EQ(GetMoneyDivisor(), 100);
    EXPECT_EQ(form->records.lobbyKind, 0);

    Deliver(BuildIntMessage(kMsgOnlineCount, 10));
    EXPECT_EQ(Screen().onlineText, "10");
    EXPECT_EQ(LabelText(0), "10");

    // Twelve players: the first ten are listed, coloured by member and sex.
    std::vector<sPlayerEntry> players;
    for (int i = 0; i < 12; ++i)
        players.push_back(Player("p" + std::to_string(i), uint8_t(i % 4), uint8_t(i % 3 != 0), uint8_t(i % 2)));
    Deliver(BuildPlayerList(33, players));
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
    Deliver(BuildPlayerState(Player("p5", 3, 1, 1)));
    EXPECT_EQ(Screen().players[5].icon, 3);
    EXPECT_EQ(Screen().players[4].icon, players[4].state);
    Deliver(BuildPlayerState(Player("p6", 200, 1, 1)));
    EXPECT_FALSE(Screen().players[6].iconVisible);
    Deliver(BuildPlayerState(Player("nobody", 1, 1, 1)));
    EXPECT_EQ(Screen().players[1].icon, players[1].state);

    // A shorter list hides the labels it does not fill.
    Deliver(BuildPlayerList(2, {Player("solo", 0, 0, 0)}));
    EXPECT_TRUE(Screen().players[0].visible);
    EXPECT_EQ(Screen().players[0].name, "solo");
    EXPECT_FALSE(Screen().players[1].visible);
    EXPECT_FALSE(Screen().players[1].iconVisible);

    Deliver(BuildIntMessage(kMsgMoney, 2550));
    EXPECT_EQ(form->records.user.credit, 2550);
    EXPECT_EQ(LabelText(2), "25.5");

    EXPECT_TRUE(hook->Calls().empty());
    EXPECT_TRUE(ErrorBoxTexts().empty());
    EXPECT_FALSE(app->Terminated());

    Deliver(ShortMessage(kMsgQuit));
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(hook->Calls().empty());
}

TEST_F(DispatchVisit, DivisorBelowOneKeepsOne) {
    SetUpVisit(Reply(0, 0));
    LogIn();
    EXPECT_EQ(GetMoneyDivisor(), 1);
    EXPECT_EQ(LabelText(2), "1500");
}

TEST_F(DispatchVisit, VipCountsBySeatedPlayersAndStakeLevel) {
    SetUpVisit(Reply(2));
    LogIn();
    const sGameTypeData* vip = LobbyCatalogue().Row(kVipGameNumber);
    ASSERT_TRUE(vip);
    const int seats = vip->maxPlayers;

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
    EXPECT_EQ(*Screen().vipSnapshot, message);

    // Opening the VIP view without a message shows 0/0 everywhere.
    form->OnVipTables();
    EXPECT_EQ(Screen().vipParams, (std::array<std::string, 5>{none, none, none, none, none}));

    form->RequestVipTables(kVipGameNumber);
    Tick(0);
    ASSERT_TRUE(server.WaitForId(kMsgVipRequest, 2s));
    EXPECT_EQ(server.Messages().back().payload,
              (std::vector<uint8_t>{0xA6, 0x3A, 0, 0, 12, 0, 0, 0, 24, 0, 0, 0}));
}

struct KindCase {
    int kind;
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

    Deliver(BuildPlayerList(10, {Player("a", 1, 1, 1)}));
    EXPECT_EQ(Screen().onlineText, text::B5(c.onlineUtf8));
    EXPECT_EQ(Screen().players[0].visible, c.listShown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DispatchLobbyKind,
                         ::testing::Values(KindCase{0, "10", true}, KindCase{2, "201", false},
                                           KindCase{1, "線上人數 : 10", false},
                                           KindCase{8, "線上人數 : 10", false}));

TEST(OnlineCount, LargeCountsOfKindTwoDoNotOverflow) {
    EXPECT_EQ(OnlineCountText(2, 100000), "10000000101");
    EXPECT_EQ(OnlineCountText(2, -3), "110");
    EXPECT_EQ(OnlineCountText(0, -3), "-3");
}

}  // namespace
