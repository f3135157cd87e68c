/*
 * Adds a check box to the shared open-a-table dialog and shows in its text the credit that the
 * selected stake calls for. SetupForGame stores the game and fills the lists before it refreshes
 * that text, because the text is worked out from all three. The OK handling stays in the base
 * class, which collects the box through FillBanker.
 */
#include "Newroomchun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "Catalogue.h"
#include "Main.h"
#include "fc/Label.h"
#include "text/Big5.h"

TForm8* Form8 = nullptr;

namespace {

constexpr int64_t kBankerCreditCeiling = 1000000;

std::string Num(int64_t v) {
    return std::to_string(v);
}

}  // namespace

std::string BankerCaption(int game, int stakeIndex, int optionIndex) {
    const std::string head = text::B5(game == 14 ? "雙人遊戲 :" : "當莊需要點數:");
    // Games without lists (18, 20) have no choice: level and option 0.
    const int64_t need = MinimumCredit(LobbyCatalogue(), kBankerCreditCeiling, 1, game,
                                       stakeIndex < 0 ? 0 : stakeIndex, optionIndex < 0 ? 0 : optionIndex, 1);
    return head + Num(need);
}

TForm8::TForm8(TForm1* lobby, QWidget* owner) : TRoomDialog(lobby, owner) {
    fcLabel4->SetCaption(text::B5("局數設定"));
    // The base constructor has already placed the shared controls. The option row moves from 144
    // to 176 and the buttons from 200 to 210, which makes room for the new row at 112.
    fcLabel4->SetTop(176);
    ComboBox2->move(ComboBox2->x(), 174);
    fcLabel5 = new TfcLabel(this);
    fcLabel5->SetBounds(16, 112, 80, 20);
    fcLabel5->SetCaption(text::B5("開局當莊"));
    CheckBox1 = new QCheckBox(text::ToQString(text::B5("我要當莊家")), this);
    CheckBox1->setGeometry(100, 110, 190, 22);
    Button1->move(Button1->x(), 210);
    Button2->move(Button2->x(), 210);
    // Qt sends activated only when the user picks an entry, not when code fills the list, so
    // SetupForGame has to refresh the caption itself.
    QObject::connect(ComboBox1, qOverload<int>(&QComboBox::activated), this,
                     [this](int) { RunGuarded([this] { ComboBox1Select(); }); });
}

void TForm8::SetupForGame(int game) {
    game_ = game;
    ComboBox1->clear();
    ComboBox2->clear();
    if (const sGameTypeData* row = LobbyCatalogue().Row(game)) {
        const int64_t s = row->baseStake, t = row->upperStake;
        auto ranges = [&](std::initializer_list<int64_t> mul) {
            std::vector<std::string> e;
            // Both ends take the same factor: stakes 100 and 500 with factor 5 give "500 - 2500".
            for (int64_t m : mul) e.push_back(Num(m * s) + " - " + Num(m * t));
            return e;
        };
        auto options = [&](std::string_view after) { return OptionEntries(*row, after); };
        const std::string rounds = " " + text::B5("局");
        switch (game) {
        case 10:
        case 11:
            // Set again for these games because game 14 leaves other captions behind when the
            // dialog is reused.
            fcLabel3->SetCaption(text::B5("押注範圍"));
            fcLabel4->SetCaption(text::B5("局數設定"));
            fcLabel5->SetCaption(text::B5("開局當莊"));
            FillCombo(ComboBox1, game == 10 ? ranges({1, 5}) : ranges({1, 5, 10}));
            FillCombo(ComboBox2, options(rounds));
            break;
        case 14:
            fcLabel3->SetCaption(text::B5("基本底"));
            fcLabel4->SetCaption(text::B5("基本台"));
            fcLabel5->SetCaption(text::B5("人數設定"));
            FillCombo(ComboBox1, {Num(s), Num(5 * s), Num(10 * s)});
            FillCombo(ComboBox2, options(""));
            break;
        default: break;
        }
    }
    CheckBox1->setEnabled(true);
    // Runs even when the game has no catalogue row; the lists are then empty and the caption uses
    // level and option 0.
    UpdateBankerCaption();
}

void TForm8::UpdateBankerCaption() {
    CheckBox1->setText(text::ToQString(BankerCaption(game_, ComboBox1->currentIndex(), ComboBox2->currentIndex())));
}

void TForm8::ComboBox1Select() {
    UpdateBankerCaption();
}

void TForm8::FillBanker(RoomChoice& c) const {
    // Tells ApplyRoomChoice to write the flags, so an unticked box sets them to 0 instead of
    // keeping the old value.
    c.hasBanker = true;
    c.banker = CheckBox1->isChecked();
}

TForm8& LobbyDialogs::RoomDialog8() {
    return bankerTable_.Get(lobby_, Form8);
}
