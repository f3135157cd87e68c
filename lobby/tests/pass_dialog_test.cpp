// The table password dialog against the lobby test server: a locked table of
// the list joins only once its password is typed, and the password does not
// stay behind.
#include "dialog_visit.h"

#include "Pass.h"
#include "Room.h"

#include <QLineEdit>

namespace {

using namespace dialog_test;

class PassVisit : public DialogVisit {
protected:
    void SetUp() override {
        DialogVisit::SetUp();
        // Game 13 with table 2 (index 1) locked, table 1 open.
        RoomEntry entry;
        entry.game = 13;
        form->room().OpenRoomView(entry);
        TableList list;
        list.game = 13;
        for (int i : {0, 1}) {
            sTableState& t = list.tables[size_t(i)];
            t.name = std::to_string(i + 1);
            t.name.insert(0, 1, 'T');  // not "T" + ...: g++ 12 warns falsely (-Wrestrict) on that
            t.roomId = 500 + i;
            t.players = 1;
            t.stakeLevel = 1;
            t.locked = uint8_t(i);
        }
        Deliver(BuildTableList(kMsgTableList, list));
    }
    void Press(TfcImageBtn* button) { Form11->fcImageBtnMouseUp(button, mbLeft, 0, 1, 1); }
    void Type(const std::string& s) { Form11->Edit1->setText(QString::fromStdString(s)); }
};

TEST_F(PassVisit, LockedTableJoinsOnlyWithItsPassword) {
    form->room().JoinListedTable(1);
    ASSERT_TRUE(Form11 && Form11->isVisible());
    EXPECT_FALSE(LastJoin());
    // OK with nothing typed: nothing sent, still asking.
    Press(Form11->fcImageBtn1);
    EXPECT_TRUE(Form11->isVisible());
    EXPECT_FALSE(LastJoin());

    Type("0123456789");  // ten characters fill the field with its zero
    Press(Form11->fcImageBtn1);
    EXPECT_FALSE(Form11->isVisible());
    const auto r = LastJoin();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->game, 13);
    EXPECT_EQ(r->table, 1);
    EXPECT_EQ(r->roomId, 501);
    EXPECT_EQ(r->create, 0);
    EXPECT_EQ(r->password, "0123456789");
    const auto joins = Got(kMsgJoinGame);
    const uint8_t* field = joins.back().payload.data() + 8 + 64;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(field), 11), std::string("0123456789\0", 11));
    // Neither the dialog nor the request keeps it.
    EXPECT_TRUE(Form11->Edit1->text().isEmpty());
    EXPECT_EQ(form->records.request.password, "");
}

TEST_F(PassVisit, CancelSendsNothingAndForgetsTheTypedText) {
    form->room().JoinListedTable(1);
    Type("secret");
    Press(Form11->fcImageBtn2);
    EXPECT_FALSE(Form11->isVisible());
    EXPECT_FALSE(LastJoin());
    EXPECT_EQ(form->records.request.table, 1);  // what the room view put there
    form->room().JoinListedTable(1);
    EXPECT_TRUE(Form11->Edit1->text().isEmpty());
    // The open table joins at once, without the dialog.
    Press(Form11->fcImageBtn2);
    form->room().JoinListedTable(0);
    EXPECT_FALSE(Form11->isVisible());
    const auto r = LastJoin();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->table, 0);
    EXPECT_EQ(r->password, "");
}

TEST_F(PassVisit, PasswordIsKeptToItsField) {
    form->room().JoinListedTable(1);
    Type("abcdefghijklmnop");
    EXPECT_EQ(EditText(Form11->Edit1), "abcdefghij");
    std::string wide;
    for (int i = 0; i < 10; ++i) wide += text::B5("密");
    Form11->Edit1->setText(text::ToQString(wide));
    EXPECT_EQ(EditText(Form11->Edit1), wide.substr(0, 10));
    EXPECT_EQ(Form11->Edit1->echoMode(), QLineEdit::Password);
}

}  // namespace
