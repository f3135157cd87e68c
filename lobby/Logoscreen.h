// The splash window TForm5 (unit Logoscreen) of the automatic start: a
// picture of the lobby window's size; two timer ticks after it is shown it
// hides the lobby window and runs the start routine.
#pragma once

#include <memory>

#include "vcl/Forms.h"
#include "vcl/Timer.h"

class TfcImager;

class TForm5 : public TForm {
public:
    explicit TForm5(QWidget* owner = nullptr);
    ~TForm5() override;

    void Timer1Timer();

    TfcImager* Image1 = nullptr;
    std::unique_ptr<TTimer> Timer1;
    int tickCount = 0;

protected:
    void FormShow() override;
    void FormActivate() override;

private:
    void ArmTicks();
};

extern TForm5* Form5;
