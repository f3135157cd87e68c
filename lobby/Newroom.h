// The open-a-table dialog TForm9 (unit Newroom) and the frame it shares with
// TForm8 (Newroomchun.h): table name, password, a stake list and an option
// list built from the game's catalogue record; OK fills the lobby window's
// table request as a request to open a table and joins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DialogKit.h"
#include "Main.h"
#include "vcl/Forms.h"
#include "wire/Records.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TForm1;
class TfcLabel;

inline constexpr int kRoomNameLength = 23;      // Edit1, bytes of the 24-byte field
inline constexpr int kRoomPasswordLength = 11;  // Edit2, bytes of the 12-byte field

// What a dialog's OK hands over: the chosen indexes (-1 none) with the
// number of entries of their lists, the banker box (TForm8 only) and the
// typed texts (Big5).
struct RoomChoice {
    int stakeIndex = -1, stakeCount = 0;
    int optionIndex = -1, optionCount = 0;
    bool hasBanker = false;
    bool banker = false;
    std::string name, password;
};
struct sGameTypeData;
// The three option values of a game, each followed by after.
std::vector<std::string> OptionEntries(const sGameTypeData& row, std::string_view after);

// An index outside its list keeps the dialog open.
bool RoomChoiceValid(const RoomChoice& c);
// Writes the choice into the request as a request to open a table; an empty
// password clears the field, so no earlier password travels with it.
void ApplyRoomChoice(sTableRequest& request, const RoomChoice& c);

// The frame of both dialogs.
class TRoomDialog : public TForm {
public:
    explicit TRoomDialog(TForm1* lobby, QWidget* owner = nullptr);

    void Button1Click();  // OK
    void Button2Click();  // cancel
    int Game() const { return game_; }

    TfcLabel* fcLabel1 = nullptr;
    TfcLabel* fcLabel2 = nullptr;
    TfcLabel* fcLabel3 = nullptr;
    TfcLabel* fcLabel4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void FormCreate() override;
    void FormClose(TCloseAction& action) override;
    // The banker box of TForm8; none here.
    virtual void FillBanker(RoomChoice&) const {}
    int game_ = 0;
    TForm1* lobby_;
};

class TForm9 : public TRoomDialog {
public:
    using TRoomDialog::TRoomDialog;
    void SetupForGame(int game);
};

extern TForm9* Form9;  // the last one made
