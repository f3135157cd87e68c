// The table password dialog TForm11 (unit Pass): asked for before the player
// joins a locked table; OK puts the password into the table request and
// joins.
#pragma once

#include "Findplayer.h"

class TForm11 : public TSkinEditDialog {
public:
    explicit TForm11(TForm1* lobby, QWidget* owner = nullptr);

protected:
    void ButtonReleased(int tag) override;
    // Whichever way the dialog goes, the typed password does not stay.
    void FormClose(TCloseAction& action) override;
};

extern TForm11* Form11;
