// Game006's main form: the poker round on the machine template's form.
#pragma once

#include "MachineForm.h"
#include "PokerRound.h"

class TForm1 : public machines::cMachineForm {
public:
    explicit TForm1(QWidget* owner = nullptr);

    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void LoadMedia() override;

    // Built after the base class and before the constructor's body, so the body can pass its
    // address to SetRound. It receives a form that is still under construction.
    poker::PokerRound Poker{*this};

protected:
    bool DrawsCell(int record) const override;
    void BeforeDraw() override { Poker.BeforeDraw(); }
};

extern TForm1* Form1;

extern const machines::MachineLook kPokerLook;
