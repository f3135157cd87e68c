// The lobby buttons through the window's click handler, against the lobby
// test server.
#include "dispatch_fixture.h"

#include "Commands.h"
#include "Changemoney.h"
#include "DialogKit.h"
#include "M13room.h"
#include "M16room.h"
#include "Newroom.h"
#include "Newroomchun.h"
#include "Chat.h"
#include "VipView.h"
#include "LaunchForm.h"
#include "Room.h"
#include "Talkform.h"

#include <QUrl>
#include "fc/Imager.h"

#include <QImage>

#include <fstream>
#include <sstream>

namespace {

using namespace dispatch_test;

// Logs in against a Standard lobby reply before each test. Tests then press buttons through the
// window's own mouse handler and judge the result by form state, button visibility, files on disk
// or the messages the test server has collected.
class CommandVisit : public ::testing::Test, public LobbyVisit {
protected:
    void SetUp() override {
        SetUpVisit(Reply(LobbyKind::Standard, 100));
        LogIn();
        form->startup.installCheck = false;
        form->records.user.credit = 1000000;
    }
    void TearDown() override { TearDownVisit(); }

    // Runs one Tick after the handler so that queued work gets its turn. A missing button ends
    // only this helper, because a fatal assertion returns from the function it stands in; the
    // calling test carries on.
    void Click(int lobbyButton) {
        TfcImager* face = form->skin().GetLobbyButton(lobbyButton);
        ASSERT_TRUE(face) << lobbyButton;
        form->fcImager1MouseUp(face, mbLeft, 0, 1, 1);
        Tick();
    }
    bool Shown(int lobbyButton) { return form->skin().IsLobbyButtonVisible(lobbyButton); }
    // Reads in binary mode so that line endings can be compared exactly. A file that can't be
    // opened gives an empty string.
    std::string File(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Looks only at what has arrived so far and doesn't wait, so callers first wait for the id or
    // let events run.
    std::vector<std::vector<uint8_t>> Sent(uint32_t id) {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& m : server.Messages())
            if (m.id == id) out.push_back(m.payload);
        return out;
    }
};

TEST_F(CommandVisit, FullScreenAndSoundAreWrittenAtOnce) {
    const fs::path cfg = dir / "Client.cfg";
    const bool fullBefore = form->skin().FullScreen != 0;
    // Works from whichever mode the form starts in: this click flips it and the later one puts it
    // back.
    Click(fullBefore ? kCmdFullScreenOff : kCmdFullScreenOn);
    EXPECT_EQ(form->skin().FullScreen != 0, !fullBefore);
    EXPECT_EQ(form->startup.fullScreen != 0, !fullBefore);
    // The default passed to ReadBool is the opposite of the expected value, here and in the reads
    // below, so a key that was never written fails the check.
    EXPECT_EQ(TIniFile(cfg).ReadBool("Setup", "FullScreen", fullBefore), !fullBefore);
    // The visible button is the one for the other mode: after switching to full screen, On is
    // hidden and Off is shown.
    EXPECT_EQ(Shown(kCmdFullScreenOn), fullBefore);
    EXPECT_EQ(Shown(kCmdFullScreenOff), !fullBefore);
    Click(fullBefore ? kCmdFullScreenOn : kCmdFullScreenOff);
    EXPECT_EQ(TIniFile(cfg).ReadBool("Setup", "FullScreen", !fullBefore), fullBefore);

    ASSERT_TRUE(form->skin().Sound);
    Click(kCmdSoundOff);
    EXPECT_FALSE(form->skin().Sound);
    EXPECT_FALSE(TIniFile(cfg).ReadBool("Setup", "Sound", true));
    EXPECT_EQ(File(dir / "Dunmoral" / kSoundControlFile), "0\r\n");
    EXPECT_TRUE(Shown(kCmdSoundOn));
    EXPECT_FALSE(Shown(kCmdSoundOff));
    Click(kCmdSoundOn);
    EXPECT_TRUE(TIniFile(cfg).ReadBool("Setup", "Sound", false));
    EXPECT_EQ(File(dir / "Dunmoral" / kSoundControlFile), "100\r\n");
}

TEST_F(CommandVisit, RequestsOfTheCountAndListButtons) {
    Click(kCmdOnlineCount);
    Click(kCmdPlayerList);
    // The list button was pressed last, so its message is the one to wait for; the count request
    // is expected to be there by then too.
    ASSERT_TRUE(server.WaitForId(kMsgCommand13, 3000ms));
    for (uint32_t id : {kMsgCommand12, kMsgCommand13}) {
        const auto sent = Sent(id);
        ASSERT_EQ(sent.size(), 1u) << id;
        EXPECT_EQ(sent[0].size(), 8u);
        // The second 32-bit word of the payload carries 8, the same number as the payload's size.
        EXPECT_EQ(GetU32(sent[0].data() + 4), 8u);
    }
}

TEST_F(CommandVisit, ExchangeHoldsEveryButton) {
    // While the in-game flag is set the click must not open the exchange; the flag is then lowered
    // so the same click can succeed.
    lobby_testing::Set(*form, kFlagInGame, true);
    Click(kCmdExchange);
    EXPECT_FALSE(lobby_testing::Has(*form, kFlagExchangeOpen));
    lobby_testing::Set(*form, kFlagInGame, false);

    Click(kCmdExchange);
    ASSERT_TRUE(server.WaitForId(kMsgMoneyExchange, 3000ms));
    EXPECT_TRUE(lobby_testing::Has(*form, kFlagExchangeOpen));
    ASSERT_TRUE(Form4);
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_EQ(Form4->Label1->Caption(), LabelText(2));
    const auto sent = Sent(kMsgMoneyExchange);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ReadIntMessage(sent[0]), 1);

    Click(kCmdOnlineCount);  // held while the exchange is open
    // There is no arrival to wait for when nothing should be sent, so events run for a fixed
    // stretch before the empty check.
    lobbytest::RunEventsFor(100);
    EXPECT_TRUE(Sent(kMsgCommand12).empty());
}

TEST_F(CommandVisit, VipLevelButtonsRequestGame24) {
    Click(21);
    ASSERT_TRUE(server.WaitForId(kMsgJoinGame, 3000ms));
    // The wait above guarantees at least one join message, which back() needs. The parsed request
    // is optional and is tested before its fields are read.
    const auto r = ReadJoinGame(Sent(kMsgJoinGame).back());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->game, 24);
    EXPECT_EQ(r->stake, 2);
    EXPECT_EQ(r->create, 1);
}

TEST_F(CommandVisit, OpenTableShowsTheDialogOfTheGamesKind) {
    LobbyDialogs& dialogs = form->dialogs();
    const std::pair<const char*, QWidget*> all[] = {
        {"banker table", &dialogs.RoomDialog8()},
        {"table", &dialogs.RoomDialog9()},
        {"sixteen tiles", &dialogs.MahjongDialog12()},
        {"thirteen tiles", &dialogs.MahjongDialog14()},
    };
    // Puts back what a previous case changed. The dialog flag matters most: left set, it would
    // hold the next click and no dialog would open.
    auto reset = [&] {
        for (const auto& [name, dialog] : all) dialog->hide();
        lobby_testing::Set(*form, kFlagRoomDialogOpen, false);
        form->records.request.stake = 0;
    };
    struct Case {
        int game;
        const char* opens;  // nullptr: nothing
    };
    const Case cases[] = {
        {10, "banker table"},    // a banker game
        {14, "banker table"},    // a mahjong pair
        {13, "table"},           // four seats
        {22, "table"},           // four seats without the mahjong choice
        {23, "sixteen tiles"},   // the mahjong choice
        {27, "thirteen tiles"},  // the mahjong choice
        {31, nullptr},           // no such game
    };
    for (const Case& c : cases) {
        reset();
        form->records.request.game = c.game;
        Click(kCmdOpenTable);
        // The null test has to come first, since a std::string can't be built from a null pointer.
        // For game 31 it makes the expected visibility false for all four dialogs; for game 13 it
        // is true only for "table".
        for (const auto& [name, dialog] : all)
            EXPECT_EQ(dialog->isVisible(), c.opens && std::string(c.opens) == name)
                << c.game << ": " << name;
        EXPECT_EQ(lobby_testing::Has(*form, kFlagRoomDialogOpen), c.opens != nullptr) << c.game;
    }
    // An open dialog or a pending join holds the command.
    for (LobbyFlag held : {kFlagRoomDialogOpen, kFlagJoinPending}) {
        // The reset must come before the flag is raised, because it clears the dialog flag itself.
        // Game 13 opened a dialog in the table above, so a hidden dialog here is due to the flag.
        reset();
        lobby_testing::Set(*form, held, true);
        form->records.request.game = 13;
        Click(kCmdOpenTable);
        for (const auto& [name, dialog] : all) EXPECT_FALSE(dialog->isVisible()) << name;
        // The reset doesn't touch the pending-join flag, so it is lowered here.
        lobby_testing::Set(*form, held, false);
    }
    reset();
}

TEST_F(CommandVisit, PlayerDoubleClick) {
    auto& screen = Screen();
    form->records.user.loginType = 1;
    // Fills a player slot directly; the tag is both the index into the players and the number
    // later given to the double-click handler.
    auto put = [&](int tag, const std::string& name, PlayerColour colour, int state) {
        auto& p = screen.players[size_t(tag)];
        p.name = name;
        p.colour = colour;
        p.icon = state;
        p.visible = true;
    };
    put(0, "Demo", PlayerColour::Navy, 0);   // the own name
    put(1, "guest", PlayerColour::Green, 0);
    put(2, "busy", PlayerColour::Navy, 1);
    put(3, "gamer", PlayerColour::Maroon, 3);
    put(4, "friend", PlayerColour::Navy, 0);
    struct Case {
        int tag;
        std::string text, caption;
    };
    // Slot 1 differs by its colour and gets the status text, while slots 2 and 3 differ by their
    // icon value and get a message that begins with the player's name.
    const Case cases[] = {
        {1, StatusText(5), Text(0)},
        {2, "busy" + Text(43), Text(42)},
        {3, "gamer" + Text(41), Text(42)},
    };
    form->Man9DblClick(0);
    EXPECT_TRUE(hook->Calls().empty());
    for (const Case& c : cases) {
        // Counting before the call shows that each double click raises exactly one message box,
        // not just that the last box has the right text.
        const size_t before = hook->Calls().size();
        form->Man9DblClick(c.tag);
        ASSERT_EQ(hook->Calls().size(), before + 1) << c.tag;
        EXPECT_EQ(hook->Calls().back().text, c.text) << c.tag;
        EXPECT_EQ(hook->Calls().back().caption, c.caption) << c.tag;
    }
    // The talk window's background, should the sample skin lack it.
    if (!fs::exists(dir / "Source" / "TalkBG.src")) {
        QImage bg(40, 30, QImage::Format_RGB32);
        bg.fill(Qt::darkBlue);
        ASSERT_TRUE(bg.save(QString::fromStdString((dir / "Source" / "TalkBG.src").string()), "BMP"));
    }
    // Bound by reference, so the window opened by the double click below shows up in the same
    // list.
    auto& talks = form->chat().TalkWindows();
    EXPECT_TRUE(talks.empty());
    form->Man9DblClick(4);
    // Still the three boxes from the table: opening a talk window adds none.
    EXPECT_EQ(hook->Calls().size(), 3u);
    ASSERT_EQ(talks.size(), 1u);
    ASSERT_TRUE(talks[0]);
    EXPECT_EQ(talks[0]->peerName, "friend");

    // A guest login sees the status text for everyone.
    form->records.user.loginType = 0;
    form->Man9DblClick(4);
    EXPECT_EQ(hook->Calls().back().text, StatusText(5));
}

TEST_F(CommandVisit, HotButtonPagesShowTheirButtonsInTheSlots) {
    Skin& skin = form->skin();
    ASSERT_EQ(skin.HotCount(), 10);
    // Ten buttons at four to a page make three pages: 0 to 3, 4 to 7, and a short last one with 8
    // and 9. The steps go forward past the end to page 0, then back from page 0 to page 2.
    skin.SlotsPerPage = 4;
    skin.Slots = {{10, 10}, {110, 10}, {210, 10}, {310, 10}};
    skin.CurrentPage = 0;
    struct Step {
        int command;
        int page;
        std::vector<int> shown;
    };
    const Step steps[] = {
        {kCmdNextHotPage, 1, {4, 5, 6, 7}},
        {kCmdNextHotPage, 2, {8, 9}},
        {kCmdNextHotPage, 0, {0, 1, 2, 3}},
        {kCmdPrevHotPage, 2, {8, 9}},
        {kCmdPrevHotPage, 1, {4, 5, 6, 7}},
    };
    const auto expectPage = [&](const Step& st) {
        EXPECT_EQ(skin.CurrentPage, st.page);
        for (int i = 0; i < skin.HotCount(); ++i) {
            // A button's place in the shown list is also its slot number. On page 2, button 9 is
            // second in the list, so it must sit at slot 1, which is (110, 10).
            const auto at = std::find(st.shown.begin(), st.shown.end(), i);
            EXPECT_EQ(skin.IsHotButtonVisible(i), at != st.shown.end())
                << "page " << st.page << " button " << i;
            if (at != st.shown.end()) {
                EXPECT_EQ(skin.GetHotButton(i)->pos(), skin.Slots[size_t(at - st.shown.begin())]);
            }
        }
    };
    for (const Step& st : steps) {
        Click(st.command);
        expectPage(st);
    }
    // The VIP view gives back the page it covered, not every page at once.
    form->vip().Open();
    for (int i = 0; i < skin.HotCount(); ++i) EXPECT_FALSE(skin.IsHotButtonVisible(i)) << i;
    Click(kCmdLeaveVip);
    SCOPED_TRACE("after the VIP view");
    // The last step left page 1 in view, so buttons 4 to 7 must be back in their slots and the
    // other six hidden.
    expectPage(steps[std::size(steps) - 1]);
}

TEST_F(CommandVisit, HallsOpenTheirGamesALinkOrSayTheyAreBeingBuilt) {
    Skin& skin = form->skin();
    skin.Client = 1;  // halls mode
    auto& nav = form->navigation();
    // One hall for each outcome: the first opens its game page, the second a web page, the third
    // shows a message, and the fourth has an address that is refused.
    nav.halls = {{2, "", false}, {0, "http://hall.example/news", true}, {0, "", true}, {0, "file:///etc/passwd", true}};
    // Starts outside the halls, so the 0 expected after the first press must come from that press.
    nav.currentHall = -1;
    std::vector<std::string> pages;
    SetWebOpener([&](const QUrl& url) {
        pages.push_back(url.toString().toStdString());
        return true;
    });
    // Calls the handler directly with a hot button, without the Tick that Click adds.
    auto press = [&](int hot) { form->fcImager1MouseUp(skin.GetHotButton(hot), mbLeft, 0, 1, 1); };
    press(0);
    EXPECT_EQ(nav.currentHall, 0);
    EXPECT_EQ(nav.gamePage, 0);
    EXPECT_FALSE(form->startup.installCheck);  // the hall's Updata
    press(1);
    EXPECT_EQ(pages, std::vector<std::string>{"http://hall.example/news"});
    press(3);  // not a web address: nothing opens
    EXPECT_EQ(pages.size(), 1u);
    // The refused address is pressed before the hall under construction, so this list is still
    // empty and the later check can expect exactly one text.
    EXPECT_TRUE(ErrorBoxTexts().empty());
    press(2);
    EXPECT_EQ(ErrorBoxTexts(), std::vector<std::string>{text::B5("遊戲建構中,敬請期待")});
    EXPECT_EQ(nav.currentHall, 0) << "halls without games open no hall page";

    skin.WebData = std::vector<std::string>{"https://web.example/", "http://second.example/"};
    Click(kCmdWebPage);
    // With two addresses in WebData, the button opens the first.
    EXPECT_EQ(pages.back(), "https://web.example/");
    SetWebOpener({});
}

TEST_F(CommandVisit, BackFromTheRoomViewOfAOneGameHallLandsOnTheHalls) {
    Skin& skin = form->skin();
    skin.Client = 1;
    auto& nav = form->navigation();
    nav.halls = {{7, "", true}, {1, "", true}};
    for (int hall : {0, 1}) {
        nav.currentHall = hall;
        // The hall with 7 starts on page 1 and the hall with 1 on page 0.
        nav.gamePage = hall == 0 ? 1 : 0;
        RoomEntry entry;
        entry.game = 13;
        form->room().OpenRoomView(entry);
        // These are shown by hand so that a hidden Back or Next afterwards is the click's doing.
        // Hall 0, with 7, must keep both; hall 1, with 1, must lose both.
        for (int b : {kCmdBack, kCmdPrevPage, kCmdNextPage}) skin.SetLobbyButtonVisible(b, true);
        EXPECT_TRUE(Shown(kCmdOpenTable));
        Click(kCmdBack);
        EXPECT_FALSE(form->room().shown);
        EXPECT_FALSE(form->room().Panels()[0].Room->Visible());
        EXPECT_FALSE(Shown(kCmdOpenTable));
        EXPECT_EQ(nav.currentHall, hall);
        // Only the one-game hall goes on to the halls page.
        EXPECT_EQ(Shown(kCmdBack), hall == 0) << hall;
        EXPECT_EQ(Shown(kCmdNextPage), hall == 0) << hall;
    }
}

TEST_F(CommandVisit, LeavingTheVipViewPutsTheButtonsBack) {
    Skin& skin = form->skin();
    // The four saved values belong to lobby buttons 2 to 5 in order, so 2 and 5 must return and 3
    // and 4 stay hidden.
    form->vip().lobbyButtonsShown = {true, false, false, true};
    // Sets the VIP view's state by hand, each button the opposite of what leaving should give, so
    // that unchanged visibility can't pass.
    for (int i = 0; i < skin.HotCount(); ++i) skin.SetHotButtonVisible(i, false);
    // Takes in both ends and relies on the command numbers from kCmdLeaveVip to kCmdVipLeave
    // running upward without a gap that has no button.
    for (int b = kCmdLeaveVip; b <= kCmdVipLeave; ++b) skin.SetLobbyButtonVisible(b, true);
    skin.SetLobbyButtonVisible(kCmdLeave, false);
    Screen().vipParamsVisible = true;
    Click(kCmdLeaveVip);
    // This test sets up no slots or pages and expects all hot buttons back, unlike the paged test
    // above, where only the covered page returns.
    for (int i = 0; i < skin.HotCount(); ++i) EXPECT_TRUE(skin.IsHotButtonVisible(i)) << i;
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(3));
    EXPECT_FALSE(Shown(4));
    EXPECT_TRUE(Shown(5));
    for (int b = kCmdLeaveVip; b <= kCmdVipLeave; ++b) EXPECT_FALSE(Shown(b)) << b;
    EXPECT_TRUE(Shown(kCmdLeave));
    EXPECT_FALSE(Screen().vipParamsVisible);
}

}  // namespace
