// Game004's main form: the fruit round on the machine template's form.
#pragma once

#include "FruitRound.h"
#include "MachineForm.h"

class TForm1 : public machines::cMachineForm {
public:
    explicit TForm1(QWidget* owner = nullptr);

    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void LoadMedia() override;

    fruit::FruitRound Fruit{*this};

protected:
    bool DrawsCell(int record) const override;
    void BeforeDraw() override { Fruit.BeforeDraw(); }
};

extern TForm1* Form1;

// The template parts that are Game004's own.
extern const machines::MachineLook kFruitLook;
