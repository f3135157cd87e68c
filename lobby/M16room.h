// The mahjong table dialogs: TForm12 (unit M16room, a plain dialog for games
// 23 and 27) and the frame it shares with TForm14 (unit M13room, the skinned
// one for game 27). OK fills the table request and joins; for the
// thirteen-tile game the display mode and the character's sex are kept in
// "GameControl.ini" of the install folder for its game program.
#pragma once

#include <QGroupBox>
#include <QPointer>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogKit.h"
#include "Main.h"
#include "fc/Label.h"
#include "fc/Panel.h"
#include "vcl/Forms.h"
#include "wire/Records.h"

class GameCatalogue;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct sGameTypeData;

inline constexpr int kSixteenTileGame = 23;
inline constexpr int kThirteenTileGame = 27;
inline constexpr char kGameControlFile[] = "GameControl.ini";

// Display mode and the sex of the player's character (0 full / female).
struct MahjongLook {
    int mode = 0;
    int gender = 0;
};
// Section "Game%03d" of "GameControl.ini" in installFolder. A value other
// than 0 or 1 (or none, or a file that is no INI file) gives the default.
MahjongLook ReadGameControl(const std::filesystem::path& installFolder, int game, int genderDefault);
bool WriteGameControl(const std::filesystem::path& installFolder, int game, const MahjongLook& look);

// A parameter ending in 99 fixes the stake level to itself.
constexpr bool FixedStake(int param) {
    return param >= 0 && param % 100 == 99;
}

// What OK hands over.
struct MahjongChoice {
    int game = 0;
    int param = 0;
    int stakeIndex = -1, stakeCount = 0;
    int optionIndex = -1, optionCount = 0;
    int optionShift = 0;  // 1 when the think list lacks O1
    bool computer = false;
    bool byTile = false;  // leave limit "雀" instead of "圈"
    std::string name, password;
};
bool MahjongChoiceValid(const MahjongChoice& c);
// Fills the request as a request to open a table; fields it does not name
// keep their values.
void ApplyMahjongChoice(sTableRequest& request, const MahjongChoice& c);
// Stake entries of levels 0..3: "%d(%d)" (stake, cap) for the sixteen-tile
// game, "%d" for the thirteen-tile one, none for others.
std::vector<std::string> MahjongStakeEntries(const GameCatalogue& cat, int game);
// "%d" of O1, O2, O3 (without O1 when skipFirst).
std::vector<std::string> ThinkTimeEntries(const sGameTypeData& row, bool skipFirst);

// What both dialogs share: the two disabled edits, the three lists, the
// computer-players box, and OK.
class TMahjongDialog : public TForm {
public:
    explicit TMahjongDialog(TForm1* lobby, QWidget* owner);

    void Edit2Exit();
    void Edit2KeyDown(uint16_t key);
    int Game() const { return game_; }
    int Param() const { return param_; }

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

protected:
    void FormCreate() override;
    void FormClose(TCloseAction& action) override;
    // The start of SetupForGame: game and parameter kept, lists emptied.
    void BeginSetup(int game, int param);
    // Its end: first stake, edits off, stake list off for a fixed stake.
    void EndSetup();
    void PerformOK(int optionShift);
    virtual MahjongLook Look() const = 0;
    int game_ = 0;
    int param_ = 0;
    TForm1* lobby_;
};

// A titled group of exclusive choices with an item index (-1: none).
class TRadioGroup : public QGroupBox {
public:
    TRadioGroup(const std::string& titleBig5, const std::vector<std::string>& itemsBig5, QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int index);  // outside the items: none
    std::vector<QRadioButton*> Items;

private:
    QButtonGroup* group_;
};

class TForm12 : public TMahjongDialog {
public:
    explicit TForm12(TForm1* lobby, QWidget* owner = nullptr);
    void SetupForGame(int game, int param);
    void Button1Click();

    TfcPanel* Panel1 = nullptr;
    TfcPanel* Panel2 = nullptr;
    TfcPanel* Panel3 = nullptr;
    TfcLabel* fcLabel1 = nullptr;  // stake caption
    TRadioGroup* RadioGroup1 = nullptr;  // display mode
    TRadioGroup* RadioGroup2 = nullptr;  // character's sex
    QPushButton* Button1 = nullptr;

protected:
    MahjongLook Look() const override;
};

extern TForm12* Form12;
