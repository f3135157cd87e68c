// The money exchange dialog TForm4 (unit Changemoney) and the lobby window's
// side of the exchange: 15013 opens and closes it on the server, every 15034
// shows the credit before, the amount and the credit after.
#pragma once

#include <QPointer>
#include <string>

#include "Main.h"
#include "fc/ImageBtn.h"
#include "fc/Imager.h"
#include "fc/Label.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

class TForm4 : public TForm {
public:
    explicit TForm4(TForm1* lobby, QWidget* owner = nullptr);

    // The exchange command's opening: the credit shown now before and after,
    // nothing changed yet.
    void ShowExchange(const std::string& creditText);
    void fcImageBtn1MouseEnter(QWidget* sender);
    void fcImageBtn1MouseLeave(QWidget* sender);
    void fcImageBtn1MouseUp(QWidget* sender, TMouseButton button, TShiftState shift, int x, int y);

    TfcImageForm* fcImageForm1 = nullptr;
    TfcLabel* Label1 = nullptr;  // credit before
    TfcLabel* Label2 = nullptr;  // amount
    TfcLabel* Label3 = nullptr;  // credit after
    TfcImageBtn* fcImageBtn1 = nullptr;
    TImageList ImageList1;

protected:
    void FormCreate() override;

private:
    TBitmap buttonPicture_;
    TForm1* lobby_;
};

extern TForm4* Form4;
