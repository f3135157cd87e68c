// The open-a-table dialog TForm8 (unit Newroomchun) of the games with a
// banker or a player-count choice: the frame of TForm9 with the banker box
// and its requirement.
#pragma once

#include "Newroom.h"

class QCheckBox;

class TForm8 : public TRoomDialog {
public:
    explicit TForm8(TForm1* lobby, QWidget* owner = nullptr);
    void SetupForGame(int game);
    void UpdateBankerCaption();
    void ComboBox1Select();

    TfcLabel* fcLabel5 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

protected:
    void FillBanker(RoomChoice& c) const override;
};

// "雙人遊戲 :" for game 14, else "當莊需要點數:", then the credit needed to
// open the table as banker (-1 above 1000000). No choice counts as index 0.
std::string BankerCaption(int game, int stakeIndex, int optionIndex);

extern TForm8* Form8;  // the last one made
