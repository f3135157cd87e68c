/*
 * Shows the skinned table dialog and turns its check boxes into the display mode and character sex
 * for the thirteen-tile game. SetupForGame fills the fields inherited from TMahjongDialog, locks
 * the stake and think time, and ticks the boxes from the stored look. Ticking a box clears its
 * partner through CheckBox2Click. A press on the OK panel goes to PerformOK of the base class,
 * which reads the fields, joins, and calls Look() to store the look again.
 */
#include "M13room.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "Catalogue.h"
#include "Findplayer.h"
#include "StartData.h"
#include "text/Big5.h"
#include "vcl/IniFile.h"

TForm14* Form14 = nullptr;

namespace fs = std::filesystem;

namespace {

// The object name is what CheckBoxNumber searches for, and the Tag is what CheckBox2Click
// calculates the partner from, so both must be set.
QCheckBox* MakeBox(QWidget* parent, int number, int tag, int left, int top) {
    auto* b = new QCheckBox(parent);
    b->setObjectName("CheckBox" + QString::number(number));
    b->setProperty("Tag", tag);
    b->setGeometry(left, top, 20, 20);
    return b;
}

}  // namespace

TForm14::TForm14(TForm1* lobby, QWidget* owner) : TMahjongDialog(lobby, owner) {
    SetBorderless(true);
    resize(320, 330);
    fcImageForm1 = new TfcImageForm(this);
    fcImageForm1->setGeometry(0, 0, 320, 330);
    fcImageForm1->lower();
    Edit1->setGeometry(110, 16, 180, 22);
    Edit2->setGeometry(110, 46, 180, 22);
    ComboBox1->setGeometry(110, 76, 180, 22);
    ComboBox2->setGeometry(110, 106, 180, 22);
    ComboBox3->setGeometry(110, 136, 180, 22);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(20, 136, 20, 20);
    fcGroupBox1 = new TfcGroupBox(this);
    fcGroupBox1->SetCaption(text::B5("畫面顯示模式"));
    fcGroupBox1->SetBounds(16, 170, 288, 50);
    fcGroupBox2 = new TfcGroupBox(this);
    fcGroupBox2->SetCaption(text::B5("遊戲中角色性別"));
    fcGroupBox2->SetBounds(16, 226, 288, 50);
    CheckBox2 = MakeBox(fcGroupBox1, 2, 0, 12, 22);
    CheckBox3 = MakeBox(fcGroupBox1, 3, 1, 140, 22);
    CheckBox4 = MakeBox(fcGroupBox2, 4, 100, 12, 22);
    CheckBox5 = MakeBox(fcGroupBox2, 5, 101, 140, 22);
    CheckBox2->setChecked(true);
    const char* captions[] = {"完整", "簡易", "女生", "男生"};
    TfcGroupBox* groups[] = {fcGroupBox1, fcGroupBox1, fcGroupBox2, fcGroupBox2};
    for (int i = 0; i < 4; ++i) {
        auto* l = new TfcLabel(groups[i]);
        // Labels 0 and 1 go to the first group, 2 and 3 to the second, in two columns. Each Tag is
        // the number of the check box beside it, 2 to 5.
        l->SetBounds(i % 2 == 0 ? 34 : 162, 22, 80, 20);
        l->SetCaption(text::B5(captions[i]));
        l->Tag = i + 2;
        l->OnClick = [this](QWidget* s) { fcLabel1Click(s); };
        fcLabel[size_t(i)] = l;
    }
    // Connected after the first tick above, so the handler does not run during construction.
    for (QCheckBox* b : {CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        QObject::connect(b, &QCheckBox::toggled, this, [this, b] { RunGuarded([this, b] { CheckBox2Click(b); }); });
    fcPanel1 = new TfcPanel(this);
    fcPanel1->SetCaption(text::B5("離開"));
    fcPanel1->SetBounds(60, 288, 80, 28);
    fcPanel2 = new TfcPanel(this);
    fcPanel2->SetCaption(text::B5("確定"));
    fcPanel2->SetBounds(180, 288, 80, 28);
    for (TfcPanel* p : {fcPanel1, fcPanel2})
        p->OnMouseDown = [this](QWidget* s, TMouseButton b, TShiftState sh, int x, int y) {
            fcPanel1MouseDown(s, b, sh, x, y);
        };
}

void TForm14::FormCreate() {
    TMahjongDialog::FormCreate();
    // Other start modes keep the plain 320 by 330 layout of the constructor.
    if (Start().startMode != kStartManual || !lobby_) return;
    const fs::path skinFile = lobby_->ProgramFile(".dat");
    std::error_code ec;
    // With an error code this overload does not throw; a failed look-up counts as a missing file.
    if (!fs::exists(skinFile, ec)) return;
    TryLoadPictures("mahjong table", [&] {
        TBitmap& bg = fcImageForm1->Picture();
        if (TIniFile(skinFile).SectionExists("M13Match")) {
            bg.LoadFromFile(lobby_->GetSkinFolder() / "M13BG.src");
            fcImageForm1->setGeometry(0, 0, bg.Width(), bg.Height());
            resize(bg.Width(), bg.Height());
        }
        bg.Transparent = true;
        bg.TransparentColor = clLime;
        ShapeWindow(this, bg);
    });
}

// findChild searches the group boxes as well, so boxes 2 to 5 are found although they are not
// direct children.
QCheckBox* TForm14::CheckBoxNumber(int number) const {
    return findChild<QCheckBox*>("CheckBox" + QString::number(number));
}

int TForm14::TagOf(const QCheckBox* box) {
    return box->property("Tag").toInt();
}

void TForm14::SetupForGame(int game, int param) {
    BeginSetup(game, param);
    if (game == kThirteenTileGame) {
        FillCombo(ComboBox1, MahjongStakeEntries(LobbyCatalogue(), game), 0);
        if (const sGameTypeData* row = LobbyCatalogue().Row(game)) FillCombo(ComboBox2, ThinkTimeEntries(*row, false), 1);
    }
    EndSetup();
    // For another game both lists stay empty, and PerformOK then refuses the choice.
    if (game != kThirteenTileGame) return;
    const MahjongLook look = ReadGameControl(lobby_ ? lobby_->GetGameFolder() : fs::path(), game, 0);
    // Mode and gender are 0 or 1 here, so mode 1 ticks CheckBox3 and gender 0 ticks CheckBox4. The
    // toggled signal unticks the partner.
    CheckBoxNumber(look.mode + 2)->setChecked(true);
    CheckBoxNumber(look.gender + 4)->setChecked(true);
    ComboBox1->setCurrentIndex(0);
    // With fewer than two think times the index becomes -1, which MahjongChoiceValid rejects.
    ComboBox2->setCurrentIndex(ComboBox2->count() > 1 ? 1 : -1);
    // Must follow EndSetup, which may enable the stake list again.
    ComboBox1->setEnabled(false);
    ComboBox2->setEnabled(false);
}

// Unticking the partner fires its toggled signal and leads back here; inClick_ stops that second
// run.
void TForm14::CheckBox2Click(QCheckBox* box) {
    if (inClick_ || !box) return;
    inClick_ = true;
    const int t = TagOf(box);
    // The units of the Tag give the side, the hundreds the pair. Tag 0 gives 1 + 2 = 3 and Tag 1
    // gives 0 + 2 = 2; Tag 100 gives 1 + 4 = 5 and Tag 101 gives 0 + 4 = 4.
    const int partner = (1 - t % 100) + (t / 100 == 0 ? 2 : 4);
    if (QCheckBox* other = CheckBoxNumber(partner)) other->setChecked(false);
    inClick_ = false;
}

void TForm14::fcLabel1Click(QWidget* sender) {
    auto* label = qobject_cast<TfcLabel*>(sender);
    if (!label || label->Tag < 2 || label->Tag > 5) return;
    // Clicking a label only ticks its box; a box already ticked stays so and sends no signal.
    CheckBoxNumber(label->Tag)->setChecked(true);
}

void TForm14::fcPanel1MouseDown(QWidget* sender, TMouseButton, TShiftState, int, int) {
    Close();
    // A hidden window gets no click after the press, so OK runs now.
    if (sender == fcPanel2) fcPanel2Click(sender);
}

void TForm14::fcPanel2Click(QWidget*) {
    // No shift is needed, since the think times were listed from the first one and the index
    // matches row.option.
    PerformOK(0);
}

// A pair with no tick counts as 1, the second choice.
MahjongLook TForm14::Look() const {
    return {CheckBox2->isChecked() ? 0 : 1, CheckBox4->isChecked() ? 0 : 1};
}

TForm14& LobbyDialogs::MahjongDialog14() {
    return mahjongSkinned_.Get(lobby_, Form14);
}
