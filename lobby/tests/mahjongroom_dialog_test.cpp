// The mahjong table dialogs against the lobby test server: the lists each
// game and lobby kind gets, the join request OK sends, and the display mode
// and character sex kept in "GameControl.ini" for the thirteen-tile game.
#include "dialog_visit.h"

#include "Catalogue.h"
#include "Findplayer.h"
#include "M13room.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <fstream>

namespace {

using namespace dialog_test;
using text::B5;

using Strings = std::vector<std::string>;

// Binary mode keeps the bytes exactly as given, so zero bytes and CR LF pairs reach the INI reader
// unchanged. The stream is a temporary that closes at the end of its statement, so the file is
// complete on return.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class MahjongVisit : public DialogVisit {};

// The stake sent is built from the param and the chosen index: 0 with index 2 gives 2, 200 with
// index 1 gives 201, while 99 stays 99 and its stake list is disabled.
TEST_F(MahjongVisit, SixteenTileDialogSendsTheChosenTable) {
    struct Case {
        const char* what;
        int param;
        int stakeIndex;   // chosen, -1 keeps the first
        int thinkIndex;   // chosen, -1 keeps the selection
        int leaveIndex;   // ComboBox3
        int32_t stake, option, flags;
    } cases[] = {
        {"defaults", 0, -1, -1, 0, 0, 1, 1},
        {"third stake, first think time", 0, 2, 0, 0, 2, 0, 1},
        {"leave limit by tile", 0, 3, 2, 1, 3, 2, 3},
        {"fixed stake of a cheap entry", 99, -1, -1, 0, 99, 1, 1},
        {"hundreds kept with the chosen level", 200, 1, -1, 0, 201, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answered();
        // The dialog and the records live on from case to case. Without the clearing, a field
        // could pass on what the case before left in it.
        form->records.request.Clear();
        form->dialogs().ShowMahjongDialog(23, c.param);
        ASSERT_TRUE(Form12 && Form12->isVisible());
        EXPECT_EQ(Form12->fcLabel1->Caption(), B5("底(台)"));
        EXPECT_EQ(ComboEntries(Form12->ComboBox1), (Strings{"100(50)", "300(100)", "500(200)", "1000(500)"}));
        EXPECT_EQ(ComboEntries(Form12->ComboBox2), (Strings{"15", "10", "5"}));
        // The middle think time is preselected, which is why the cases with thinkIndex -1 expect
        // option 1 and not 0.
        EXPECT_EQ(Form12->ComboBox2->currentIndex(), 1);
        EXPECT_EQ(Form12->ComboBox1->isEnabled(), c.param != 99);
        EXPECT_FALSE(Form12->Edit1->isEnabled());
        EXPECT_FALSE(Form12->Edit2->isEnabled());
        EXPECT_FALSE(Form12->Panel2->isVisibleTo(Form12));
        if (c.stakeIndex >= 0) Form12->ComboBox1->setCurrentIndex(c.stakeIndex);
        if (c.thinkIndex >= 0) Form12->ComboBox2->setCurrentIndex(c.thinkIndex);
        // Entry 1 turns the flags from 1 into 3: it adds the bit of value 2 and leaves the bit of
        // value 1 set.
        Form12->ComboBox3->setCurrentIndex(c.leaveIndex);
        // The joins of earlier cases stay in the server's list, so the case counts from here:
        // exactly one more must come, and it is the last one.
        const size_t before = Got(kMsgJoinGame).size();
        Form12->Button1Click();
        EXPECT_FALSE(Form12->isVisible());
        const auto joins = Got(kMsgJoinGame);
        ASSERT_EQ(joins.size(), before + 1);
        const auto r = ReadJoinGame(joins.back().payload);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->game, 23);
        EXPECT_EQ(r->stake, c.stake);
        EXPECT_EQ(r->option, c.option);
        EXPECT_EQ(r->flags, c.flags);
        EXPECT_EQ(r->create, 1);
        EXPECT_EQ(r->hasPassword, 0);
        EXPECT_EQ(r->name, "");
    }
    // The sixteen-tile game keeps nothing for a game program.
    EXPECT_FALSE(fs::exists(GameControl()));
}

TEST_F(MahjongVisit, NoSelectedEntryKeepsTheDialogOpen) {
    // Set by hand so that the check at the end can tell a close that clears the flag from a flag
    // that was not set at all.
    lobby_testing::Set(*form, kFlagRoomDialogOpen, true);
    form->dialogs().ShowMahjongDialog(23, 0);
    // -1 is Qt's "no selection". The stake list still has a valid choice, so the missing think
    // time alone has to stop OK.
    Form12->ComboBox2->setCurrentIndex(-1);
    Form12->Button1Click();
    EXPECT_TRUE(Form12->isVisible());
    EXPECT_TRUE(Got(kMsgJoinGame).empty());
    // The game of no mahjong list: nothing to choose, nothing sent.
    Form12->SetupForGame(13, 0);
    // An empty list leaves no index to send, so OK is refused here. RoomChoiceValid differs: it
    // lets a dialog with two empty lists pass.
    EXPECT_EQ(Form12->ComboBox1->count(), 0);
    Form12->Button1Click();
    EXPECT_TRUE(Got(kMsgJoinGame).empty());
    // Any close lets the open-a-table command open a dialog again.
    Form12->Close();
    EXPECT_FALSE(lobby_testing::Has(*form, kFlagRoomDialogOpen));
}

TEST_F(MahjongVisit, ThirteenTileLookIsReadAndWrittenByBothDialogs) {
    // TForm12 without a Gender: the player's own sex (1 here).
    form->records.user.sex = 1;
    // ShowMahjongDialog opens TForm14 for game 27, so TForm12 is fetched directly and set up
    // without being shown. That is why the panel is checked with isVisibleTo, which answers for a
    // hidden dialog too.
    form->dialogs().MahjongDialog12().SetupForGame(27, 0);
    EXPECT_TRUE(Form12->Panel2->isVisibleTo(Form12));
    EXPECT_EQ(Form12->fcLabel1->Caption(), B5("底"));
    EXPECT_EQ(ComboEntries(Form12->ComboBox1), (Strings{"100", "300", "500", "1000"}));
    EXPECT_EQ(Form12->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(Form12->RadioGroup2->ItemIndex(), 1);
    EXPECT_EQ(Form12->height(), Form12->Panel3->Top() + Form12->Panel3->Height());
    // Both choices are turned away from their defaults, 0 and 1, so that the values read back
    // later cannot be mistaken for defaults.
    Form12->RadioGroup1->SetItemIndex(1);
    Form12->RadioGroup2->SetItemIndex(0);
    Form12->Button1Click();
    auto r = LastJoin();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->game, 27);
    // -9 is the fallback for a missing key. It differs from both values a choice can write, so a
    // key that was not written fails the check.
    EXPECT_EQ(TIniFile(GameControl()).ReadInteger("Game027", "Mode", -9), 1);
    EXPECT_EQ(TIniFile(GameControl()).ReadInteger("Game027", "Gender", -9), 0);

    // TForm14 offers the last choice and always sends level 0, second think time.
    Answered();
    form->dialogs().ShowMahjongDialog(27, 0);
    ASSERT_TRUE(Form14 && Form14->isVisible());
    // The file now holds Mode 1 and Gender 0. Mode 1 ticks CheckBox3 (0 would tick CheckBox2), and
    // Gender 0 ticks CheckBox4.
    EXPECT_FALSE(Form14->CheckBox2->isChecked());
    EXPECT_TRUE(Form14->CheckBox3->isChecked());
    EXPECT_TRUE(Form14->CheckBox4->isChecked());
    EXPECT_FALSE(Form14->CheckBox5->isChecked());
    EXPECT_EQ(ComboEntries(Form14->ComboBox2), (Strings{"15", "10", "5"}));
    EXPECT_FALSE(Form14->ComboBox1->isEnabled());
    EXPECT_FALSE(Form14->ComboBox2->isEnabled());
    // "完整" by its label; a ticked CheckBox4 clicked off leaves both off.
    Form14->fcLabel1Click(Form14->fcLabel[0]);
    EXPECT_TRUE(Form14->CheckBox2->isChecked());
    EXPECT_FALSE(Form14->CheckBox3->isChecked());
    // Unlike the label click above, clicking a ticked box off does not tick its partner. The state
    // with neither sex box ticked can therefore reach OK, and the file then gets Gender 1.
    Form14->CheckBox4->click();
    EXPECT_FALSE(Form14->CheckBox4->isChecked());
    EXPECT_FALSE(Form14->CheckBox5->isChecked());
    // Pressing the OK panel closes the dialog and sends.
    Form14->fcPanel1MouseDown(Form14->fcPanel2, mbLeft, 0, 1, 1);
    EXPECT_FALSE(Form14->isVisible());
    r = LastJoin();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->game, 27);
    EXPECT_EQ(r->stake, 0);
    EXPECT_EQ(r->option, 1);
    EXPECT_EQ(r->flags, 1);
    EXPECT_EQ(TIniFile(GameControl()).ReadInteger("Game027", "Mode", -9), 0);
    EXPECT_EQ(TIniFile(GameControl()).ReadInteger("Game027", "Gender", -9), 1);

    // The leave panel only closes.
    const size_t joins = Got(kMsgJoinGame).size();
    Answered();
    form->dialogs().ShowMahjongDialog(27, 0);
    Form14->fcPanel1MouseDown(Form14->fcPanel1, mbLeft, 0, 1, 1);
    EXPECT_FALSE(Form14->isVisible());
    EXPECT_EQ(Got(kMsgJoinGame).size(), joins);
}

// The two dialogs fall back differently. With a player of sex 1, TForm12 selects entry 1, the
// player's own sex, while TForm14 ticks CheckBox4, which stands for Gender 0. Both take Mode 0.
TEST_F(MahjongVisit, MalformedGameControlGivesTheDefaults) {
    form->records.user.sex = 1;
    struct Case {
        const char* what;
        // A std::string and not a char pointer, because the first content starts with a zero byte;
        // its length of 16 is given explicitly so that the bytes after the zero are kept.
        std::string content;
    } cases[] = {
        {"not an INI file", std::string("\x00\xff\x10garbage\n\n=\n[\n", 16)},
        {"values out of range", "[Game027]\r\nMode=7\r\nGender=-5\r\n"},
        {"no numbers", "[Game027]\nMode=full\nGender=\n"},
        {"keys without values", "[Game027]\nMode\nGender\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(GameControl(), c.content);
        form->dialogs().MahjongDialog12().SetupForGame(27, 0);
        EXPECT_EQ(Form12->RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(Form12->RadioGroup2->ItemIndex(), 1);  // own sex
        form->dialogs().MahjongDialog14().SetupForGame(27, 0);
        EXPECT_TRUE(Form14->CheckBox2->isChecked());
        EXPECT_FALSE(Form14->CheckBox3->isChecked());
        EXPECT_TRUE(Form14->CheckBox4->isChecked());
        EXPECT_FALSE(Form14->CheckBox5->isChecked());
    }
    // A folder in the file's place: defaults, and OK still joins.
    fs::remove(GameControl());
    // The file had to be removed first, since a directory cannot be created over it. The choice
    // can now be neither read nor saved, and the join must not depend on either.
    fs::create_directory(GameControl());
    form->dialogs().ShowMahjongDialog(27, 0);
    EXPECT_TRUE(Form14->CheckBox2->isChecked());
    Form14->fcPanel2Click(Form14->fcPanel2);
    EXPECT_TRUE(LastJoin());
}

class MahjongKindOneVisit : public DialogVisit {
    LobbyKind Kind() const override { return LobbyKind::NoHints; }
};

TEST_F(MahjongKindOneVisit, ThinkListLacksTheFirstOption) {
    form->dialogs().ShowMahjongDialog(23, 0);
    const Strings think = ComboEntries(Form12->ComboBox2);
    ASSERT_EQ(think.size(), 2u);
    EXPECT_EQ(Form12->ComboBox2->currentIndex(), 0);
    // The expected texts come from the catalogue row, so the test follows a change of the game's
    // options. option[0] is the one this lobby kind leaves out.
    const sGameTypeData* row = LobbyCatalogue().Row(23);
    EXPECT_EQ(think, (Strings{std::to_string(row->option[1]), std::to_string(row->option[2])}));
    // Entry 1 of the shortened list is option[2], so the dialog has to add the skipped place back:
    // 1 + 1 = 2 is sent.
    Form12->ComboBox2->setCurrentIndex(1);
    Form12->Button1Click();
    const auto r = LastJoin();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->option, 2);  // still an index of O1..O3
}

TEST(MahjongEdits, TextsAreCutToTheirFieldsInBig5Bytes) {
    int argc = 1;
    char arg0[] = "mahjong_edits";
    char* argv[] = {arg0, nullptr};
    // Qt widgets need an application object, and this test has no fixture to make one.
    TApplication app(argc, argv);
    auto* form12 = new TForm12(nullptr);
    form12->InitForm();
    TForm12& dialog = *form12;
    // 24 two-byte characters would be 48 bytes of a 24-byte field.
    std::string wide;
    for (int i = 0; i < 24; ++i) wide += B5("東");
    dialog.Edit1->setText(text::ToQString(wide));
    dialog.Edit2->setText(text::ToQString(wide));
    // A 24-byte field keeps one byte for the closing zero, which leaves 23. Eleven characters take
    // 22, and half of a twelfth would not be a character, so the cut falls at 22. In the same way
    // the password's 11 usable bytes hold five characters, 10 bytes.
    EXPECT_EQ(EditText(dialog.Edit1), wide.substr(0, 22));  // 11 characters, 22 bytes
    EXPECT_EQ(EditText(dialog.Edit2), wide.substr(0, 10));
    dialog.Edit2->setText("abcdefghijklmnop");
    EXPECT_EQ(EditText(dialog.Edit2), "abcdefghijk");  // 11 bytes and the zero
    sTableRequest r;
    MahjongChoice c;
    c.game = 23;
    c.stakeIndex = 0;
    c.stakeCount = 1;
    c.optionIndex = 0;
    c.optionCount = 1;
    c.password = EditText(dialog.Edit2);
    c.name = EditText(dialog.Edit1);
    // The texts go through the request as the edits cut them, and a password that is not empty
    // sets hasPassword without a field of its own in the choice.
    ApplyMahjongChoice(r, c);
    EXPECT_EQ(r.password, "abcdefghijk");
    EXPECT_EQ(r.hasPassword, 1);
    EXPECT_EQ(r.name, wide.substr(0, 22));
    // The password box follows the password line.
    dialog.Edit2Exit();
    // The line still holds "abcdefghijk", so leaving it turns the box off and locks it.
    EXPECT_FALSE(dialog.CheckBox1->isChecked());
    EXPECT_FALSE(dialog.CheckBox1->isEnabled());
    dialog.Edit2->clear();
    // 13 is the code of the Enter key, which brings the box in step with the line just as leaving
    // it does; the line is empty now, so the box is free again.
    dialog.Edit2KeyDown(13);
    EXPECT_TRUE(dialog.CheckBox1->isEnabled());
    form12->Free();
    QCoreApplication::processEvents();
}

}  // namespace
