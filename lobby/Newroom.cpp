/*
 * Lets the player open a table and turns the dialog's contents into the lobby's table request.
 * SetupForGame must run first: it fills the stake and option lists from the game's catalogue row.
 * OK then gathers the controls into a RoomChoice, checks it, closes the dialog, fills the request
 * and joins. The request carries list positions, not amounts, so the order of the entries matters.
 * Texts are Big5 inside the program and are converted where they meet the Qt controls.
 */
#include "Newroom.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "Catalogue.h"
#include "LaunchForm.h"
#include "Main.h"
#include "Room.h"
#include "fc/Label.h"
#include "text/Big5.h"

TForm9* Form9 = nullptr;

namespace {

TfcLabel* MakeLabel(QWidget* parent, const char* utf8, int top) {
    auto* l = new TfcLabel(parent);
    l->SetBounds(16, top, 80, 20);
    l->SetCaption(text::B5(utf8));
    return l;
}

std::string Num(int64_t v) {
    return std::to_string(v);
}

}  // namespace

std::vector<std::string> OptionEntries(const sGameTypeData& row, std::string_view after) {
    std::vector<std::string> e;
    // The unit in after brings its own leading space: option 15 with " 秒" gives "15 秒", and with
    // an empty after just "15".
    for (int32_t o : row.option) e.push_back(Num(o) + std::string(after));
    return e;
}

bool RoomChoiceValid(const RoomChoice& c) {
    // An index of -1 passes even for an empty list, since -1 < 0; games without options depend on
    // this. Index 0 of an empty list fails.
    return c.stakeIndex < c.stakeCount && c.optionIndex < c.optionCount;
}

void ApplyRoomChoice(sTableRequest& r, const RoomChoice& c) {
    // With no selection the value already in the request stays as it is, and so does the name
    // below when none was typed.
    if (c.stakeIndex >= 0) r.stake = c.stakeIndex;
    if (c.optionIndex >= 0) r.option = c.optionIndex;
    // Replaces the whole flags field, but only for a dialog that has the banker box.
    if (c.hasBanker) r.flags = c.banker ? 1 : 0;
    r.create = 1;
    // The limit counts bytes, and a Chinese character takes two in Big5, so 23 typed characters
    // can need 46 bytes and are cut here.
    if (!c.name.empty()) r.name = text::CutBig5(c.name, kRoomNameLength);
    if (!c.password.empty()) {
        r.password = text::CutBig5(c.password, kRoomPasswordLength);
        r.hasPassword = 1;
    } else {
        r.password.clear();
        r.hasPassword = 0;
    }
}

TRoomDialog::TRoomDialog(TForm1* lobby, QWidget* owner) : TForm(owner), lobby_(lobby) {
    SetCaption(text::B5("開設新局"));
    setWindowFlag(Qt::Dialog);
    SetStayOnTop(true);
    resize(300, 250);
    fcLabel1 = MakeLabel(this, "房間名稱", 16);
    fcLabel2 = MakeLabel(this, "房間密碼", 48);
    // Rows are 32 apart; the one at 112 stays free here and TForm8 puts its banker row there.
    fcLabel3 = MakeLabel(this, "押注範圍", 80);
    fcLabel4 = MakeLabel(this, "思考時間", 144);
    // Qt deletes child widgets with their parent, so the dialog needs no cleanup of its own.
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(100, 14, 180, 22);
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(100, 46, 180, 22);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setGeometry(100, 78, 180, 22);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setGeometry(100, 142, 180, 22);
    Button1 = new QPushButton(text::ToQString(text::B5("開局")), this);
    Button1->setGeometry(60, 200, 80, 28);
    Button2 = new QPushButton(text::ToQString(text::B5("取消")), this);
    Button2->setGeometry(160, 200, 80, 28);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
    QObject::connect(Button2, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button2Click(); }); });
    // Needs the size set above. On a 1920 by 1080 screen at the origin the centre is (959, 539),
    // and taking off 150 and 125 puts the corner at (809, 414).
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - QPoint(width() / 2, height() / 2));
}

void TRoomDialog::FormCreate() {
    // Qt counts characters here, not bytes, so this matches the field size only for plain ASCII
    // text. Pasted text can still be Chinese although input methods are off.
    Edit1->setMaxLength(kRoomNameLength);
    Edit2->setMaxLength(kRoomPasswordLength);
    for (QLineEdit* e : {Edit1, Edit2}) e->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TRoomDialog::FormClose(TCloseAction&) {
    if (lobby_) lobby_->room().RoomDialogClosed();
}

void TRoomDialog::Button1Click() {
    RoomChoice c;
    c.stakeIndex = ComboBox1->currentIndex();
    c.stakeCount = ComboBox1->count();
    c.optionIndex = ComboBox2->currentIndex();
    c.optionCount = ComboBox2->count();
    c.name = text::FromQString(Edit1->text());
    c.password = text::FromQString(Edit2->text());
    FillBanker(c);
    // A bad choice returns before Close, so the player can correct it. After that the request is
    // filled before JoinGame, which must come last.
    if (!RoomChoiceValid(c)) return;
    Close();
    if (!lobby_) return;
    ApplyRoomChoice(lobby_->records.request, c);
    lobby_->launcher().JoinGame();
}

void TRoomDialog::Button2Click() {
    Close();
}

void TForm9::SetupForGame(int game) {
    game_ = game;
    // The dialog can be set up again for another game, so captions and enabled states that a
    // previous game changed are put back first. A game without a catalogue row ends with both
    // lists empty.
    ComboBox1->clear();
    ComboBox2->clear();
    ComboBox2->setEnabled(true);
    fcLabel4->SetEnabled(true);
    fcLabel3->SetCaption(text::B5("押注範圍"));
    fcLabel4->SetCaption(text::B5("思考時間"));
    const sGameTypeData* row = LobbyCatalogue().Row(game);
    if (!row) return;
    // Held in 64 bits because the products can pass the 32-bit range: 10 times 300000000 is
    // 3000000000.
    const int64_t s = row->baseStake, t = row->upperStake;
    auto plain = [&](std::initializer_list<int64_t> mul) {
        std::vector<std::string> e;
        for (int64_t m : mul) e.push_back(Num(s * m));
        return e;
    };
    auto options = [&](std::string_view after) { return OptionEntries(*row, after); };
    const std::string seconds = " " + text::B5("秒");
    bool optionsOff = false;
    switch (game) {
    case 3:
    case 5:
    case 16:
        // The two ends grow by different factors: stakes 100 and 1000 give "100 - 1000" and "500 -
        // 2000".
        FillCombo(ComboBox1, {Num(s) + " - " + Num(t), Num(5 * s) + " - " + Num(2 * t)});
        optionsOff = true;
        break;
    case 7:
    case 12:
    case 17:
        // A base stake of 100 gives "100", "500" and "1000". The multipliers differ by game, so
        // the same index can mean another amount: index 2 is ten times the base here but three
        // times for game 9.
        FillCombo(ComboBox1, plain({1, 5, 10}));
        optionsOff = true;
        break;
    case 9:
        FillCombo(ComboBox1, plain({1, 2, 3}));
        FillCombo(ComboBox2, options(seconds));
        break;
    case 13:
        FillCombo(ComboBox1, plain({1, 2, 4}));
        FillCombo(ComboBox2, options(seconds));
        break;
    case 15:
        FillCombo(ComboBox1, plain({1, 2, 5}));
        FillCombo(ComboBox2, options(seconds));
        break;
    case 24:
        // Without a lobby the game is treated as in a standard one and offers the base stake
        // alone.
        FillCombo(ComboBox1, lobby_ && lobby_->records.lobbyKind != LobbyKind::Standard
                            ? plain({1, 2, 4, 5, 10})
                            : plain({1}));
        FillCombo(ComboBox2, options(seconds));
        break;
    case 23:
        fcLabel3->SetCaption(text::B5("基本底"));
        fcLabel4->SetCaption(text::B5("基本台"));
        FillCombo(ComboBox1, plain({1, 5, 10}));
        FillCombo(ComboBox2, options(""));
        break;
    default: break;
    }
    if (optionsOff) {
        // The disabled list is also empty, so its index is -1 and the request keeps its option.
        ComboBox2->setEnabled(false);
        fcLabel4->SetEnabled(false);
    }
}

TForm9& LobbyDialogs::RoomDialog9() {
    return table_.Get(lobby_, Form9);
}
