// The two sample skins as a player meets them, against the demo's lobby
// scenario: the installation's own skin in halls mode (player list with
// icons, public chat both ways, every hall under the mouse, a card hall's
// room view with its tables, the dialogs' pictures) and the second sample in
// a lobby of kind 2 (the VIP view of game 24). Screens go to
// <build>/screens/sample_*.png.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

#include "Animation.h"
#include "Changemoney.h"
#include "Chat.h"
#include "ChatView.h"
#include "Commands.h"
#include "Findplayer.h"
#include "Halls.h"
#include "Hover.h"
#include "Room.h"
#include "Talkform.h"
#include "VipView.h"
#include "dispatch_fixture.h"
#include "fc/ImageBtn.h"
#include "peer/Scenario.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;
using dispatch_test::LobbyVisit;
using Skins = support::StagedInstall::Skin;

// The demo's scenario; its game servers are not part of this test.
peer::Scenario DemoScenario(LobbyKind lobbyKind) {
    std::string text = support::ReadAll(DEMO_SCENARIO);
    for (size_t at; (at = text.find("@GAME_PORT@")) != std::string::npos;)
        text.replace(at, 11, 1, '1');
    std::string error;
    auto s = peer::ParseScenario(text, &error);
    EXPECT_TRUE(s) << error;
    if (!s) return {};
    s->login->lobbyKind = ToWire(lobbyKind);
    return std::move(*s);
}

class SampleVisit : public ::testing::Test, public LobbyVisit {
protected:
    void Visit(Skins skin, LobbyKind lobbyKind) {
        ASSERT_TRUE(fs::exists(fs::path(CASINO_STAGE_DIR) / "Samples" / "Kind2" / "Client.dat"))
            << "the sample installation is missing; build the assets target";
        SetUpVisit(dispatch_test::Reply(), kStartAuto, skin);
        auto scenario = DemoScenario(lobbyKind);
        ASSERT_TRUE(scenario.login);
        peer::InstallScenario(server, std::move(scenario));
        LogIn();
    }
    void TearDown() override { TearDownVisit(); }

    static void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    // A press and release in the middle of w, as the mouse gives them.
    void Click(QWidget* w) {
        ASSERT_TRUE(w && w->isVisible()) << (w ? w->objectName().toStdString() : "no widget");
        const QPoint at = w->rect().center();
        Mouse(w, QEvent::MouseMove, at);
        Mouse(w, QEvent::MouseButtonPress, at);
        Mouse(w, QEvent::MouseButtonRelease, at);
        Tick();
    }
    size_t Sent(uint32_t id) const {
        size_t n = 0;
        for (uint32_t i : server.Ids()) n += i == id;
        return n;
    }
    std::optional<int32_t> LastInt(uint32_t id) const {
        std::optional<int32_t> v;
        for (const auto& m : server.Messages())
            if (m.id == id && m.payload.size() >= 12) v = bytes::Reader(m.payload).I32(8);
        return v;
    }
    void Shoot(const std::string& name) const {
        const QImage img = form->grab().toImage();
        const fs::path out = fs::path(CASINO_BINARY_DIR) / "screens";
        fs::create_directories(out);
        EXPECT_TRUE(img.save(QString::fromStdString((out / name).string()), "PNG"));
    }
    Skin& SkinOf() { return form->skin(); }
};

TEST_F(SampleVisit, HallsSkinShowsTheListWithIconsAndTheChatBothWays) {
    ASSERT_NO_FATAL_FAILURE(Visit(Skins::Installed, LobbyKind::Standard));
    Skin& skin = SkinOf();
    ASSERT_TRUE(skin.HallsMode());
    ASSERT_TRUE(TickUntil([&] { return skin.Man[9] && skin.Man[9]->Visible(); }))
        << "the scenario's ten players were not listed";
    const char* names[] = {"阿明", "小芳", "老王", "阿珠", "大雄",
                           "美玲", "志明", "春嬌", "阿國", "小玉"};
    const int states[] = {0, 0, 3, 2, 0, 3, 0, 2, 1, 0};
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(skin.Man[i]->Caption(), text::B5(names[i]));
        EXPECT_TRUE(skin.Man[i]->isVisibleTo(form));
        ASSERT_TRUE(skin.ManStatus[i]->isVisibleTo(form));
        EXPECT_EQ(skin.ManStatus[i]->Tag, states[i]);
        EXPECT_FALSE(skin.ManStatus[i]->Picture().Empty());
        // The list lies on the window, clear of the hall buttons.
        EXPECT_TRUE(
            form->rect().contains(skin.Man[i]->mapTo(form, skin.Man[i]->rect().bottomRight())));
    }

    // The chat panel and its input line show, and no lobby button lies under them.
    auto& chat = form->chat();
    ASSERT_TRUE(chat.PublicTalkPanel && chat.Edit1 && chat.RichEdit1);
    EXPECT_TRUE(chat.PublicTalkPanel->isVisibleTo(form));
    EXPECT_TRUE(chat.Edit1->isVisibleTo(form));
    const QRect panel = chat.PublicTalkPanel->geometry();
    for (int n = 0; n < kLobbyButtonCount; ++n)
        EXPECT_FALSE(skin.GetLobbyButton(n)->geometry().intersects(panel)) << "lobby button " << n;
    ASSERT_TRUE(TickUntil([&] {
        const auto lines = chat.RichEdit1->Lines();
        return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find(text::B5("大家晚安")) != std::string::npos;
        });
    })) << "the scenario's chat lines did not show";
    Shoot("sample_halls.png");

    chat.Edit1->setText(QString::fromUtf8("晚安"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(chat.Edit1, &enter);
    Tick();
    ASSERT_TRUE(TickUntil([&] { return Sent(kMsgPublicChat) == 1; }));
    std::optional<std::string> line;
    for (const auto& m : server.Messages())
        if (m.id == kMsgPublicChat) line = ReadPublicChat(m.payload);
    ASSERT_TRUE(line);
    EXPECT_NE(line->find(text::B5("晚安")), std::string::npos);

    // A double click on a listed player opens the talk window with them.
    Mouse(skin.Man[1], QEvent::MouseButtonPress, {4, 4});
    Mouse(skin.Man[1], QEvent::MouseButtonRelease, {4, 4});
    Mouse(skin.Man[1], QEvent::MouseButtonDblClick, {4, 4});
    ASSERT_EQ(chat.TalkWindows().size(), 1u);
    ASSERT_TRUE(chat.TalkWindows()[0]);
    EXPECT_EQ(chat.TalkWindows()[0]->peerName, text::B5("小芳"));
    EXPECT_TRUE(chat.TalkWindows()[0]->isVisible());
}

TEST_F(SampleVisit, EveryHallComesBackUnderTheMouseAndTheCardHallListsItsTables) {
    ASSERT_NO_FATAL_FAILURE(Visit(Skins::Installed, LobbyKind::Standard));
    Skin& skin = SkinOf();
    ASSERT_TRUE(skin.HoverMap);
    ASSERT_GE(skin.HotCount(), 5);
    QPoint cursor(5, 5);
    ScriptedPointer pointer(cursor);
    form->hover().Follow(pointer);
    const auto hover = [&](QPoint at) {
        cursor = at;
        Tick();
    };
    // Twice round: a hall hidden by the map must show again.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < skin.HotCount(); ++i) {
            hover(skin.GetHotButton(i)->geometry().center());
            EXPECT_TRUE(skin.IsHotButtonVisible(i)) << "hall " << i << ", round " << round;
            hover({5, 5});
            EXPECT_FALSE(skin.IsHotButtonVisible(i)) << "hall " << i;
        }

    // The card hall: its first game opens the room view, which asks for and
    // lists the tables.
    int cards = -1;
    const auto& halls = form->halls().Halls();
    for (size_t h = 0; h < halls.size(); ++h)
        if (!halls[h].games.empty() && halls[h].games[0].game == 12) cards = int(h);
    ASSERT_GE(cards, 0) << "no hall starts with game 12";
    hover(skin.GetHotButton(cards)->geometry().center());
    ASSERT_NO_FATAL_FAILURE(Click(skin.GetHotButton(cards)));
    TfcImageBtn* first = form->halls().GameTypeBtn[0];
    ASSERT_NO_FATAL_FAILURE(Click(first));
    // The request reaches the server's thread a moment later.
    EXPECT_TRUE(TickUntil([&] { return LastInt(kMsgTableListRequest) == 12; }));
    auto& room = form->room();
    ASSERT_TRUE(room.shown);
    ASSERT_TRUE(TickUntil([&] { return room.Panels()[1].Name->Caption() == text::B5("梭哈二"); }))
        << "the room view did not list the scenario's tables";
    EXPECT_EQ(room.Panels()[0].Name->Caption(), text::B5("梭哈一"));
    for (int k = 0; k < 3; ++k) {
        const RoomPanel& p = room.Panels()[size_t(k)];
        EXPECT_TRUE(p.Room->isVisibleTo(form)) << k;
        EXPECT_TRUE(p.Counter->isVisibleTo(form)) << k;
        EXPECT_FALSE(p.Status->Caption().empty()) << k;
        // The panels take the size of the skin's game buttons; every line fits.
        for (const QWidget* w :
             {static_cast<const QWidget*>(p.Name), static_cast<const QWidget*>(p.Status),
              static_cast<const QWidget*>(p.Status_1), static_cast<const QWidget*>(p.Counter)})
            EXPECT_TRUE(p.Room->rect().contains(w->geometry()))
                << k << " " << w->objectName().toStdString();
        EXPECT_EQ(p.RoomImage->geometry(), p.Room->rect()) << k;
    }
    EXPECT_TRUE(skin.IsLobbyButtonVisible(kCmdOpenTable));
    Shoot("sample_room.png");
}

TEST_F(SampleVisit, DialogsShowTheirPicturesAndButtons) {
    ASSERT_NO_FATAL_FAILURE(Visit(Skins::Installed, LobbyKind::Standard));
    form->CreateOtherForms();
    ASSERT_NO_FATAL_FAILURE(Click(SkinOf().GetLobbyButton(kCmdExchange)));
    ASSERT_TRUE(Form4 && Form4->isVisible()) << "the exchange dialog did not open";
    TfcImageBtn* ok = Form4->fcImageBtn1;
    EXPECT_FALSE(ok->NormalPicture().Empty());
    EXPECT_TRUE(ok->isVisible());
    EXPECT_TRUE(Form4->rect().contains(ok->geometry()));
    EXPECT_FALSE(Form4->fcImageForm1->Picture().Empty());
    for (const char* picture : {"SearchUserBG.src", "SearchUserBtn00.src", "SearchUserBtn01.src",
                                "PassBG.src", "PassBtn00.src", "PassBtn01.src", "M13BG.src"})
        EXPECT_TRUE(fs::exists(dir / "Source" / picture)) << picture;
    TIniFile dat(dir / "Client.dat");
    for (const char* section : {"SearchPlayer", "Pass", "M13Match"})
        EXPECT_TRUE(dat.SectionExists(section)) << section;
    ASSERT_NE(Form10, nullptr);
    EXPECT_TRUE(Form10->Skinned());
}

TEST_F(SampleVisit, KindTwoSampleOpensTheVipViewForGame24) {
    ASSERT_NO_FATAL_FAILURE(Visit(Skins::HotButtons, LobbyKind::Vip));
    Skin& skin = SkinOf();
    int vip = -1;
    for (int i = 0; i < skin.HotCount(); ++i)
        if (form->skin().HotGame(i) == 24) vip = i;
    ASSERT_GE(vip, 0) << "no hot button for game 24";
    // The sample's animations play on the lobby screen; one is hidden before
    // the view opens and must stay so after it.
    auto& animations = form->animations();
    const int count = int(animations.List().size());
    ASSERT_GE(count, 2) << "the sample has no animations to cover";
    // On the lobby screen they stand clear of the hot buttons.
    for (int a = 0; a < count; ++a)
        for (int i = 0; i < skin.HotCount(); ++i)
            EXPECT_FALSE(animations.List()[size_t(a)]->image->geometry().intersects(
                skin.GetHotButton(i)->geometry()))
                << "animation " << a << ", hot button " << i;
    animations.SetAnimationVisible(1, false);
    ASSERT_NO_FATAL_FAILURE(Click(skin.GetHotButton(vip)));
    ASSERT_TRUE(form->VipBackgroundVisible());
    for (int a = 0; a < count; ++a)
        EXPECT_FALSE(animations.AnimationVisible(a)) << "animation " << a << " over the VIP view";
    EXPECT_TRUE(TickUntil([&] { return LastInt(kMsgVipRequest) == 24; }));
    // Leave and the five levels; 24 only stands in for 0 while waiting at a table.
    for (int n = 18; n <= 23; ++n) EXPECT_TRUE(skin.IsLobbyButtonVisible(n)) << n;
    EXPECT_FALSE(skin.IsLobbyButtonVisible(24));
    server.Send(BuildTableList(kMsgVipTableList, [] {
        TableList l;
        l.game = 24;
        l.tables[0].players = 3;
        l.tables[0].stakeLevel = 1;
        l.tables[5].players = 2;
        l.tables[5].stakeLevel = 1;
        return l;
    }()));
    auto* param1 = form->findChild<TfcLabel*>("VIPParam1");
    ASSERT_NE(param1, nullptr);
    // Two tables of game 24's three seats.
    ASSERT_TRUE(TickUntil([&] { return param1->Caption() == "5/6"; })) << param1->Caption();
    EXPECT_TRUE(param1->isVisibleTo(form));
    Shoot("sample_vip.png");
    ASSERT_NO_FATAL_FAILURE(Click(skin.GetLobbyButton(18)));
    EXPECT_FALSE(form->VipBackgroundVisible());
    for (int a = 0; a < count; ++a) EXPECT_EQ(animations.AnimationVisible(a), a != 1) << a;
}

// The sample's hot-button skin ships a "Screen.att" that only halls use: its
// buttons stay as the skin shows them under the mouse and after the VIP view.
TEST_F(SampleVisit, KindTwoSampleKeepsItsHotButtonsUnderTheMouse) {
    ASSERT_NO_FATAL_FAILURE(Visit(Skins::HotButtons, LobbyKind::Vip));
    Skin& skin = SkinOf();
    ASSERT_FALSE(skin.HallsMode());
    const std::string map = support::ReadAll(dir / "Source" / "Screen.att");
    ASSERT_FALSE(map.empty()) << "the sample no longer ships a hover map";
    TIniFile dat(dir / "Client.dat");
    std::vector<bool> shown;
    for (int i = 0; i < skin.HotCount(); ++i)
        shown.push_back(dat.ReadInteger("HotButton_" + std::to_string(i), "Visible", 1) != 0);
    ASSERT_NE(std::count(shown.begin(), shown.end(), true), 0);
    const auto expectShown = [&](const std::string& when) {
        for (int i = 0; i < skin.HotCount(); ++i)
            EXPECT_EQ(skin.IsHotButtonVisible(i), shown[size_t(i)])
                << "hot button " << i << " " << when;
    };
    expectShown("after the login");

    // The mouse over every region the map has, over every button and off them.
    const int width = skin.BGImage->Picture().Width();
    ASSERT_GT(width, 0);
    std::vector<QPoint> walk{{5, 5}};
    for (int code = 2; code <= 10; ++code)
        if (const size_t at = map.find(char(code)); at != std::string::npos)
            walk.emplace_back(int(at % size_t(width)), int(at / size_t(width)));
    ASSERT_GT(walk.size(), 2u) << "the map has no regions";
    for (int i = 0; i < skin.HotCount(); ++i)
        walk.push_back(skin.GetHotButton(i)->geometry().center());
    QPoint cursor = walk.front();
    ScriptedPointer pointer(cursor);
    form->hover().Follow(pointer);
    for (const QPoint at : walk) {
        cursor = at;
        if (QWidget* under = form->childAt(at))
            Mouse(under, QEvent::MouseMove, under->mapFrom(form, at));
        Tick();
        Tick();
        expectShown("with the mouse at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
    }

    int vip = -1;
    for (int i = 0; i < skin.HotCount(); ++i)
        if (skin.HotGame(i) == 24) vip = i;
    ASSERT_GE(vip, 0);
    cursor = skin.GetHotButton(vip)->geometry().center();
    ASSERT_NO_FATAL_FAILURE(Click(skin.GetHotButton(vip)));
    ASSERT_TRUE(form->VipBackgroundVisible());
    ASSERT_NO_FATAL_FAILURE(Click(skin.GetLobbyButton(kCmdLeaveVip)));
    ASSERT_FALSE(form->VipBackgroundVisible());
    for (const QPoint at : {walk.back(), walk.front()}) {
        cursor = at;
        Tick();
        expectShown("after the VIP view");
    }
}

}  // namespace
