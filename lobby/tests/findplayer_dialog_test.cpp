// The find-player dialog against the lobby test server: what it sends for
// what is typed, when it closes and what it does to the hover map.
#include "dialog_visit.h"

#include "Commands.h"
#include "Findplayer.h"
#include "Room.h"
#include "Skin.h"

#include <QLineEdit>

#include <cstdio>

namespace {

using namespace dialog_test;
using text::B5;

// SearchName is called here without a dialog. It strips blanks and tabs from both ends but keeps
// those inside, so "  Bob \t" gives "Bob" and "a b" stays whole. An empty result means there is
// nothing to search for. A lone "0" gives that too, even with blanks around it, while "00" passes,
// so the rule looks at the text and not at its numeric value.
TEST(FindPlayerName, BlanksTrimmedAndZeroIgnored) {
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {
        {"Bob", "Bob"}, {"  Bob \t", "Bob"}, {"a b", "a b"}, {"", ""}, {"   ", ""}, {"0", ""}, {" 0 ", ""}, {"00", "00"},
    };
    for (const auto& c : cases) EXPECT_EQ(SearchName(c.typed), c.sent) << '"' << c.typed << '"';
}

class FindVisit : public DialogVisit {
protected:
    // Tests hold names as Big5 bytes because the message field is measured in those. The edit
    // takes a QString, so the text is converted on the way in.
    void Type(const std::string& big5) { Form10->Edit1->setText(text::ToQString(big5)); }
    // Calls the release handler directly, without a real mouse event. fcImageBtn1 is the searching
    // button; the cancel test passes fcImageBtn2 to the same handler.
    void Search() { Form10->fcImageBtnMouseUp(Form10->fcImageBtn1, mbLeft, 0, 1, 1); }
};

TEST_F(FindVisit, SearchRoundTrip) {
    // The answer is built from the name the server parsed out of the message, so seeing it in the
    // lobby later proves both directions. Other messages, such as the login, are passed over.
    server.SetHandler([](peer::LobbyServer& s, const peer::LobbyMessage& m) {
        if (m.id != kMsgFindPlayer) return;
        s.Send(BuildTextMessage(kMsgServerText, *ReadFindPlayer(m.payload) + " is at table 3"));
    });
    form->navigation().RunLobbyCommand(kCmdFindPlayer);
    ASSERT_TRUE(Form10 && Form10->isVisible());
    EXPECT_TRUE(lobby_testing::Has(*form, kFlagHoverOff));

    // Nothing worth sending: the dialog stays and sends nothing.
    for (const char* typed : {"", "   ", "0"}) {
        Type(typed);
        Search();
        EXPECT_TRUE(Form10->isVisible()) << typed;
    }
    // Checked once after all three texts, so a message sent by an earlier round would still be
    // found here.
    EXPECT_TRUE(Got(kMsgFindPlayer).empty());

    Type("  " + B5("小芳") + " ");
    Search();
    EXPECT_FALSE(Form10->isVisible());
    const auto sent = Got(kMsgFindPlayer);
    ASSERT_EQ(sent.size(), 1u);
    // The message has a fixed size whatever the length of the name. Its total size stands at byte
    // 4 and the name field starts at byte 8.
    ASSERT_EQ(sent[0].payload.size(), kFindPlayerSize);
    EXPECT_EQ(GetI32(sent[0].payload.data() + 4), int32_t(kFindPlayerSize));
    EXPECT_EQ(text::ReadFixed(sent[0].payload.data() + 8, kNameWidth), B5("小芳"));
    // The server's answer reaches the lobby.
    const std::string answer = B5("小芳") + " is at table 3";
    // Received messages wait in a queue until a tick takes them out, so the tick belongs inside
    // the wait. Tick(0) does that without moving the clock.
    ASSERT_TRUE(Until([&] {
        Tick(0);
        const auto shown = ErrorBoxTexts();
        return std::find(shown.begin(), shown.end(), answer) != shown.end();
    }));
    // The typed text stays for the next time.
    EXPECT_EQ(EditText(Form10->Edit1), "  " + B5("小芳") + " ");
}

TEST_F(FindVisit, CancelAndTheHoverMap) {
    Skin& skin = form->skin();
    // The content of the map does not matter here, only that it is not empty.
    skin.HoverMap = std::vector<uint8_t>(16, 0);  // a loaded map
    struct Case {
        const char* what;
        bool hallOpen;
        bool hoverOffAfter;
    } cases[] = {{"halls page", false, false}, {"a hall open", true, true}};
    // Opening the dialog switches the hover map off in both cases. Cancelling switches it on again
    // on the halls page, but leaves it off while a hall is open, which the visible game type image
    // stands for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->room().GameTypeImage()->SetVisible(c.hallOpen);
        form->navigation().RunLobbyCommand(kCmdFindPlayer);
        ASSERT_TRUE(Form10->isVisible());
        Form10->fcImageBtnMouseUp(Form10->fcImageBtn2, mbLeft, 0, 1, 1);
        EXPECT_FALSE(Form10->isVisible());
        EXPECT_EQ(lobby_testing::Has(*form, kFlagHoverOff), c.hoverOffAfter);
    }
    EXPECT_TRUE(Got(kMsgFindPlayer).empty());
}

TEST_F(FindVisit, NameIsCutToItsFieldInBig5Bytes) {
    std::string wide;
    // Sixteen characters of two bytes make 32 bytes. The edit keeps 22 of them, which is eleven
    // whole characters, so no character is cut in half.
    for (int i = 0; i < 16; ++i) wide += B5("王");
    Type(wide);
    EXPECT_EQ(EditText(Form10->Edit1), wide.substr(0, 22));
    Search();
    const auto sent = Got(kMsgFindPlayer);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(text::ReadFixed(sent[0].payload.data() + 8, kNameWidth), wide.substr(0, 22));
    // The last byte of the name field stays zero even for the longest name, so a reader finds its
    // end.
    EXPECT_EQ(sent[0].payload[8 + kNameWidth - 1], 0);
}

TEST_F(FindVisit, SkinSectionLaysTheDialogOut) {
    // Button pictures of three frames: red, green-blue, blue.
    const fs::path source = dir / "Source";
    for (int i = 0; i < 2; ++i) {
        // Each strip is 120 by 20 pixels, with frame f starting at x = 40 * f. The button takes
        // the size of one frame, 40 by 20, which is why the keys below give no button width or
        // height.
        TBitmap strip(3 * 40, 20);
        for (int f = 0; f < 3; ++f)
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 40; ++x) strip.SetPixel(f * 40 + x, y, f == 0 ? clRed : f == 1 ? RGB(0, 128, 255) : clBlue);
        char name[64];
        std::snprintf(name, sizeof name, "SearchUserBtn%02d.src", i);
        ASSERT_TRUE(strip.SaveToFile(source / name));
    }
    TBitmap bg(260, 140);
    bg.Fill(clWhite);
    ASSERT_TRUE(bg.SaveToFile(source / "SearchUserBG.src"));
    {
        // The settings have to be in Client.dat before InitForm reads them. The background picture
        // gives the dialog its size of 260 by 140.
        TIniFile skin(dir / "Client.dat");
        const std::pair<const char*, int> keys[] = {{"EditLeft", 30}, {"EditTop", 40}, {"EditWidth", 150}, {"EditHeight", 24},
                                                    {"Btn_1_Left", 20}, {"Btn_1_Top", 100}, {"Btn_2_Left", 150}, {"Btn_2_Top", 101}};
        for (const auto& [key, value] : keys) ASSERT_TRUE(skin.WriteInteger("SearchPlayer", key, value));
    }
    auto* dialog = new TForm10(form, form);
    dialog->InitForm();
    EXPECT_TRUE(dialog->Skinned());
    EXPECT_EQ(dialog->size(), QSize(260, 140));
    EXPECT_EQ(dialog->Edit1->geometry(), QRect(30, 40, 150, 24));
    EXPECT_EQ(dialog->fcImageBtn1->geometry(), QRect(20, 100, 40, 20));
    EXPECT_EQ(dialog->fcImageBtn2->geometry(), QRect(150, 101, 40, 20));
    EXPECT_EQ(dialog->fcImageBtn2->Tag, 1);
    // Frame 0 is the normal look and frame 2 the pressed one. Frame 1 is for hovering: entering a
    // button puts it in place of that button's normal picture, and leaving puts frame 0 back.
    EXPECT_EQ(dialog->fcImageBtn1->NormalPicture().Pixel(5, 5), clRed);
    EXPECT_EQ(dialog->fcImageBtn1->PressedPicture().Pixel(5, 5), clBlue);
    dialog->fcImageBtnMouseEnter(dialog->fcImageBtn2);
    EXPECT_EQ(dialog->fcImageBtn2->NormalPicture().Pixel(5, 5), RGB(0, 128, 255));
    EXPECT_EQ(dialog->fcImageBtn1->NormalPicture().Pixel(5, 5), clRed);
    dialog->fcImageBtnMouseLeave(dialog->fcImageBtn2);
    EXPECT_EQ(dialog->fcImageBtn2->NormalPicture().Pixel(5, 5), clRed);
    dialog->Free();
    // The sample skin lays the lobby's own dialog out; without the section
    // a dialog keeps its designed look.
    EXPECT_TRUE(Form10->Skinned());
    ASSERT_TRUE(TIniFile(dir / "Client.dat").EraseSection("SearchPlayer"));
    auto* plain = new TForm10(form, form);
    plain->InitForm();
    EXPECT_FALSE(plain->Skinned());
    plain->Free();
}

}  // namespace
