// The skinned mahjong table dialog TForm14 (unit M13room) of the
// thirteen-tile game: it always asks for the first stake level and the
// second think time; the player picks the display mode and the sex of the
// character in two pairs of check boxes that tick at most one each.
#pragma once

#include <array>

#include "M16room.h"
#include "fc/Imager.h"

class TfcGroupBox;

class TForm14 : public TMahjongDialog {
public:
    explicit TForm14(TForm1* lobby, QWidget* owner = nullptr);
    void SetupForGame(int game, int param);
    void CheckBox2Click(QCheckBox* box);
    void fcLabel1Click(QWidget* sender);
    void fcPanel1MouseDown(QWidget* sender, TMouseButton button, TShiftState shift, int x, int y);
    void fcPanel2Click(QWidget* sender);
    // The check box named "CheckBox" and number (1..5); null for others.
    QCheckBox* CheckBoxNumber(int number) const;
    static int TagOf(const QCheckBox* box);

    TfcImageForm* fcImageForm1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    std::array<TfcLabel*, 4> fcLabel{};  // fcLabel1 .. fcLabel4
    TfcGroupBox* fcGroupBox1 = nullptr;
    TfcGroupBox* fcGroupBox2 = nullptr;
    TfcPanel* fcPanel1 = nullptr;  // leave
    TfcPanel* fcPanel2 = nullptr;  // OK

protected:
    void FormCreate() override;
    MahjongLook Look() const override;

private:
    bool inClick_ = false;
};

extern TForm14* Form14;
