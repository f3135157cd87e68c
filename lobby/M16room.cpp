/*
 * Holds what both mahjong table dialogs share, and the panel-based dialog TForm12. An opener calls
 * SetupForGame, where BeginSetup stores the game and clears the lists, the form fills them, and
 * EndSetup sets the final selection and locks. OK leads to PerformOK, which gathers the fields
 * into a MahjongChoice, checks it, writes it into the lobby's request and joins. List positions,
 * not texts, travel into the request, so the order of the entries carries meaning. The display
 * mode and character sex are kept per game in a file of the install folder.
 */
#include "M16room.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <cstdio>

#include "Catalogue.h"
#include "Changemoney.h"
#include "Commands.h"
#include "Findplayer.h"
#include "LaunchForm.h"
#include "M13room.h"
#include "Newroom.h"
#include "Pass.h"
#include "Room.h"
#include "text/Big5.h"
#include "vcl/IniFile.h"

TForm12* Form12 = nullptr;

namespace fs = std::filesystem;

namespace {

// Pads to three digits: game 7 gives "Game007". The 16 bytes hold even the longest int with its
// sign and the closing zero.
std::string Section(int game) {
    char s[16];
    std::snprintf(s, sizeof s, "Game%03d", game);
    return s;
}

// The default is returned unchecked, so a caller can pass -1 to learn that no usable value was
// stored.
int Choice01(int value, int def) {
    return value == 0 || value == 1 ? value : def;
}

TfcLabel* MakeLabel(QWidget* parent, const char* utf8, int top) {
    auto* l = new TfcLabel(parent);
    l->SetBounds(12, top, 80, 20);
    l->SetCaption(text::B5(utf8));
    return l;
}

}  // namespace

MahjongLook ReadGameControl(const fs::path& installFolder, int game, int genderDefault) {
    const TIniFile ini(installFolder / kGameControlFile);
    const std::string section = Section(game);
    return {Choice01(ini.ReadInteger(section, "Mode", 0), 0),
            Choice01(ini.ReadInteger(section, "Gender", genderDefault), genderDefault)};
}

bool WriteGameControl(const fs::path& installFolder, int game, const MahjongLook& look) {
    TIniFile ini(installFolder / kGameControlFile);
    const std::string section = Section(game);
    const bool mode = ini.WriteInteger(section, "Mode", look.mode);
    // The first result is saved before this line so that both values are written even if one write
    // fails; true needs both.
    return ini.WriteInteger(section, "Gender", look.gender) && mode;
}

// An empty list has count 0 and a list without a selection has index -1; either one makes the
// choice invalid.
bool MahjongChoiceValid(const MahjongChoice& c) {
    return c.stakeIndex >= 0 && c.stakeIndex < c.stakeCount && c.optionIndex >= 0 &&
           c.optionIndex < c.optionCount;
}

// A fixed stake passes on the parameter itself. Otherwise the list index is the level: parameter
// 350, if not fixed, with index 2 gives 350 / 100 * 100 + 2 = 302, and a parameter below 100 gives
// just 2.
void ApplyMahjongChoice(sTableRequest& r, const MahjongChoice& c) {
    if (FixedStake(c.param))
        r.stake = c.param;
    else if (c.param >= 100)
        // The hundreds of an entry's parameter go with the level chosen.
        r.stake = c.param / 100 * 100 + c.stakeIndex;
    else
        r.stake = c.stakeIndex;
    // The shift makes up for entries left out at the start of the list: index 0 with shift 1 means
    // option 1.
    r.option = c.optionIndex + c.optionShift;
    // Bit 0 is the computer players, bit 1 the second entry of ComboBox3; both together give 3.
    r.flags = (c.computer ? 1 : 0) | (c.byTile ? 2 : 0);
    RoomChoice text;
    text.name = c.name;
    text.password = c.password;
    ApplyRoomChoice(r, text);
    // Set after ApplyRoomChoice, so the request ends with this game whatever that call fills in.
    r.game = c.game;
}

// The position of an entry is its level, 0 to 3, and goes into the request as such. Other games
// get an empty list, which keeps OK from going through.
std::vector<std::string> MahjongStakeEntries(const GameCatalogue& cat, int game) {
    std::vector<std::string> e;
    if (game != kSixteenTileGame && game != kThirteenTileGame) return e;
    for (int level = 0; level < 4; ++level) {
        std::string s = std::to_string(StakeForLevel(cat, game, level));
        // The sixteen-tile game shows the cap too: stake 50 with cap 500 reads "50(500)".
        if (game == kSixteenTileGame) s.append("(").append(std::to_string(StakeCap(cat, game, level))).append(")");
        e.push_back(s);
    }
    return e;
}

// With skipFirst the positions move down by one, so the caller must pass a shift of 1 to
// PerformOK. An option row with one entry or none then gives an empty list.
std::vector<std::string> ThinkTimeEntries(const sGameTypeData& row, bool skipFirst) {
    std::vector<std::string> e;
    for (size_t i = skipFirst ? 1 : 0; i < row.option.size(); ++i) e.push_back(std::to_string(row.option[i]));
    return e;
}

// ---- The shared frame ---------------------------------------------------------

TMahjongDialog::TMahjongDialog(TForm1* lobby, QWidget* owner) : TForm(owner), lobby_(lobby) {
    SetCaption(text::B5("參數設定"));
    setWindowFlag(Qt::Dialog);
    SetStayOnTop(true);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    ComboBox1 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    ComboBox3 = new QComboBox(this);
    ComboBox3->addItem(text::ToQString(text::B5("圈")));
    ComboBox3->addItem(text::ToQString(text::B5("雀")));
    ComboBox3->setCurrentIndex(0);
    // Locked on its first entry, which PerformOK reads as byTile false.
    ComboBox3->setEnabled(false);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setEnabled(false);
    // The signal comes on Enter and when the field loses the focus, so the computer-player box
    // follows the password once typing is done.
    QObject::connect(Edit2, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { Edit2Exit(); }); });
}

void TMahjongDialog::FormCreate() {
    Edit1->setMaxLength(24);
    Edit2->setMaxLength(12);
    // Both go into zero-ended fields of the request.
    LimitBig5Bytes(Edit1, kRoomNameLength);
    LimitBig5Bytes(Edit2, kRoomPasswordLength);
    for (QLineEdit* e : {Edit1, Edit2}) e->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - QPoint(width() / 2, height() / 2));
}

// Runs on closing by OK as well as by leaving, so the room hears of both.
void TMahjongDialog::FormClose(TCloseAction&) {
    if (lobby_) lobby_->room().RoomDialogClosed();
}

// A password and computer players exclude each other: a password clears and locks the box.
// Emptying the field unlocks the box but does not tick it again.
void TMahjongDialog::Edit2Exit() {
    if (!Edit2->text().isEmpty()) {
        CheckBox1->setChecked(false);
        CheckBox1->setEnabled(false);
    } else {
        CheckBox1->setEnabled(true);
    }
}

void TMahjongDialog::Edit2KeyDown(uint16_t key) {
    if (key == 13) Edit2Exit();
}

// Must come before the lists are filled, as it empties them. PerformOK later uses the game and
// parameter stored here.
void TMahjongDialog::BeginSetup(int game, int param) {
    game_ = game;
    param_ = param;
    ComboBox1->clear();
    ComboBox2->clear();
    CheckBox1->setChecked(true);
}

// Must come after the lists are filled, because it selects the first stake. It leaves the stake
// list open only if the parameter does not fix the stake.
void TMahjongDialog::EndSetup() {
    if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    ComboBox1->setEnabled(!FixedStake(param_));
}

// Reads all fields before closing. An invalid choice returns early, leaving the request untouched
// and joining nothing.
void TMahjongDialog::PerformOK(int optionShift) {
    MahjongChoice c;
    c.game = game_;
    c.param = param_;
    c.stakeIndex = ComboBox1->currentIndex();
    c.stakeCount = ComboBox1->count();
    c.optionIndex = ComboBox2->currentIndex();
    c.optionCount = ComboBox2->count();
    c.optionShift = optionShift;
    c.computer = CheckBox1->isChecked();
    c.byTile = ComboBox3->currentIndex() != 0;
    c.name = EditText(Edit1);
    c.password = EditText(Edit2);
    if (!MahjongChoiceValid(c)) return;
    // Closing first means the room is told of the closed dialog before the join begins.
    Close();
    if (!lobby_) return;
    // JoinGame is passed nothing, so the choice has to be in the shared request before the call.
    ApplyMahjongChoice(lobby_->records.request, c);
    lobby_->launcher().JoinGame();
    // Kept for the game program even when the join was refused.
    if (game_ == kThirteenTileGame) WriteGameControl(lobby_->GetGameFolder(), game_, Look());
}

// ---- Radio group ----------------------------------------------------------------

TRadioGroup::TRadioGroup(const std::string& title, const std::vector<std::string>& items, QWidget* parent)
    : QGroupBox(text::ToQString(title), parent), group_(new QButtonGroup(this)) {
    int left = 12;
    for (const std::string& item : items) {
        auto* b = new QRadioButton(text::ToQString(item), this);
        b->setGeometry(left, 20, 70, 20);
        // The id is the position the button is about to get in Items, which lets ItemIndex return
        // checkedId directly; with nothing checked that is -1.
        group_->addButton(b, int(Items.size()));
        Items.push_back(b);
        left += 80;
    }
}

int TRadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    // An exclusive group does not let its checked button be cleared. Lifting the rule for the loop
    // allows an index such as -1 to leave all buttons off.
    group_->setExclusive(false);
    for (size_t i = 0; i < Items.size(); ++i) Items[i]->setChecked(int(i) == index);
    group_->setExclusive(true);
}

// ---- TForm12 --------------------------------------------------------------------

TForm12::TForm12(TForm1* lobby, QWidget* owner) : TMahjongDialog(lobby, owner) {
    constexpr int width = 300;
    Panel1 = new TfcPanel(this);
    Panel1->SetBounds(0, 0, width, 200);
    Panel2 = new TfcPanel(this);
    Panel2->SetBounds(0, 200, width, 120);
    Panel3 = new TfcPanel(this);
    Panel3->SetBounds(0, 320, width, 44);
    MakeLabel(Panel1, "房間名稱", 12);
    MakeLabel(Panel1, "房間密碼", 42);
    fcLabel1 = MakeLabel(Panel1, "底(台)", 72);
    MakeLabel(Panel1, "思考時間", 102);
    MakeLabel(Panel1, "離局限制", 132);
    auto* ai = MakeLabel(Panel1, "ＡＩ陪打", 164);
    ai->setGeometry(40, 164, 80, 20);
    // The base class made these fields children of the window; as children of Panel1 they are
    // placed relative to it and move with it.
    Edit1->setParent(Panel1);
    Edit1->setGeometry(100, 10, 180, 22);
    Edit2->setParent(Panel1);
    Edit2->setGeometry(100, 40, 180, 22);
    ComboBox1->setParent(Panel1);
    ComboBox1->setGeometry(100, 70, 180, 22);
    ComboBox2->setParent(Panel1);
    ComboBox2->setGeometry(100, 100, 180, 22);
    ComboBox3->setParent(Panel1);
    ComboBox3->setGeometry(100, 130, 180, 22);
    CheckBox1->setParent(Panel1);
    CheckBox1->setGeometry(16, 164, 20, 20);
    RadioGroup1 = new TRadioGroup(text::B5("畫面顯示模式"), {text::B5("完整"), text::B5("簡易")}, Panel2);
    RadioGroup1->setGeometry(12, 6, width - 24, 52);
    RadioGroup2 = new TRadioGroup(text::B5("遊戲中角色性別"), {text::B5("女生"), text::B5("男生")}, Panel2);
    RadioGroup2->setGeometry(12, 62, width - 24, 52);
    Button1 = new QPushButton(text::ToQString(text::B5("確定")), Panel3);
    Button1->setGeometry(110, 8, 80, 28);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
    // The last panel sets the height, here 320 + 44 = 364.
    resize(width, Panel3->Top() + Panel3->Height());
}

// Can be called again for another game: captions, lists, panel positions and window height are all
// set anew.
void TForm12::SetupForGame(int game, int param) {
    BeginSetup(game, param);
    const bool mahjong = game == kSixteenTileGame || game == kThirteenTileGame;
    const LobbyKind kind = lobby_ ? lobby_->records.lobbyKind : LobbyKind::Standard;
    fcLabel1->SetCaption(text::B5(game == kThirteenTileGame ? "底" : "底(台)"));
    FillCombo(ComboBox1, MahjongStakeEntries(LobbyCatalogue(), game), 0);
    const sGameTypeData* row = LobbyCatalogue().Row(game);
    // Without hints the first think time is left out. Position 0 of that shorter list and position
    // 1 of the full one are the same option.
    if (mahjong && row)
        FillCombo(ComboBox2, ThinkTimeEntries(*row, kind == LobbyKind::NoHints),
             kind == LobbyKind::NoHints ? 0 : 1);
    EndSetup();
    Panel1->move(0, 0);
    if (game == kThirteenTileGame) {
        // The panels stack from the top: with the look panel the buttons start at 200 + 120 = 320
        // and the window is 364 high; without it they start at 200 and it is 244 high.
        Panel2->move(0, Panel1->Top() + Panel1->Height());
        Panel2->setVisible(true);
        Panel3->move(0, Panel2->Top() + Panel2->Height());
        const int own = lobby_ && lobby_->records.user.sex == 1 ? 1 : 0;
        // The -1 comes back when no valid gender is stored; the player's own sex then decides,
        // with sex 1 picking the second button.
        const MahjongLook look = ReadGameControl(lobby_ ? lobby_->GetGameFolder() : fs::path(), game, -1);
        RadioGroup1->SetItemIndex(look.mode);
        RadioGroup2->SetItemIndex(look.gender < 0 ? own : look.gender);
    } else {
        Panel2->setVisible(false);
        Panel3->move(0, Panel1->Top() + Panel1->Height());
    }
    resize(width(), Panel3->Top() + Panel3->Height());
}

void TForm12::Button1Click() {
    // Must match the skipFirst choice in SetupForGame: without hints, list index 0 stands for
    // option 1.
    PerformOK(lobby_ && lobby_->records.lobbyKind == LobbyKind::NoHints ? 1 : 0);
}

// PerformOK asks for this only in the thirteen-tile game, where SetupForGame has set both groups.
MahjongLook TForm12::Look() const {
    return {RadioGroup1->ItemIndex(), RadioGroup2->ItemIndex()};
}

TForm12& LobbyDialogs::MahjongDialog12() {
    return mahjong_.Get(lobby_, Form12);
}

// ---- Openers ----------------------------------------------------------------------

void LobbyDialogs::ShowMahjongDialog(int game, int param) {
    // The thirteen-tile game gets the skinned dialog, other games TForm12. Setup runs before Show,
    // so the window appears with its lists filled and its size settled.
    if (game == kThirteenTileGame) {
        TForm14& d = MahjongDialog14();
        d.SetupForGame(game, param);
        d.Show();
        return;
    }
    TForm12& d = MahjongDialog12();
    d.SetupForGame(game, param);
    d.Show();
}

void LobbyDialogs::CreateLobbyDialogs() {
    // The returned references are dropped; the calls are made for their effect alone, at program
    // start from CreateOtherForms.
    MoneyDialog();
    FindPlayerDialog();
    PasswordDialog();
    MahjongDialog12();
    MahjongDialog14();
}
