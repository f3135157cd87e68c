// Game004's form: its look, its mouse rules and its media.
#include "Main.h"

using namespace fruit;

TForm1* Form1 = nullptr;

const machines::MachineLook kFruitLook{
    4, kMessageSize, "Tooth.src", "Pelo.src", 0x5064DC, 0x646E, 260, 578, 0xFF, 0xC8, true, true,
};

TForm1::TForm1(QWidget* owner) : cMachineForm(::Variant(4), kFruitLook, owner) {
    // The body runs after the Fruit member is built, so the round handed over here already exists.
    SetRound(&Fruit);
}

void TForm1::FormMouseDown(TMouseButton, TShiftState, int x, int y) {
    // Stays -1 when there is no library or no button is down; the round still gets the click with
    // its position.
    int id = -1;
    if (cVantrel* lib = Lib())
        if (cButton* b = lib->CheckButtonDown()) id = b->GetEven();
    Fruit.MouseDown(x, y, id);
}

void TForm1::FormMouseUp(TMouseButton, TShiftState, int, int) {
    if (cVantrel* lib = Lib()) lib->CheckButtonUp();
    Fruit.MouseUp();
}

bool TForm1::DrawsCell(int record) const {
    // These are the records for which LoadMedia below passes a cell size. Lamps take a run of
    // kLamps consecutive records, so renumbering the records must keep that run unbroken.
    return record == kRecBetLimit || record == kRecNotice ||
           (record >= kRecLamp0 && record < kRecLamp0 + kLamps);
}

void TForm1::LoadMedia() {
    if (!Lib()) return;
    LoadTemplateMedia();
    Picture(kRecBetLimit, "MaxMin.src", 144, 82);
    Picture(kRecNotice, "Talk.src", 144, 82);
    Picture(kRecAutoOffSign, "tooth.src");
    for (int i = 0; i < kLamps; ++i) Picture(kRecLamp0 + i, "RedMask.src", 64, 57);
    const char* reels[kReels] = {"Fruit1.src", "Fruit2.src", "Fruit3.src"};
    for (int i = 0; i < kReels; ++i) Picture(kRecReel0 + i, reels[i]);
    Picture(kRecOverlay, "Up3.src");
    Picture(kRecRedLine, "RedLine.src");
    Picture(kRecLightLeft, "Light.src");
    Picture(kRecLightRight, "Light.src");
    // Six consecutive records from kRecMultiplierA share one picture.
    for (int i = 0; i < 6; ++i) Picture(kRecMultiplierA + i, "SeleMultiple.src");
    Picture(kRecAutoOnSign, "ToothPick.src");
    Picture(kRecMarkerRed, "LightRed.src");
    Picture(kRecMarkerDark, "LightDark.src");

    // One loop serves all number records; the bet limit alone has its own digit picture.
    for (int n = 0; n < kNumberRecords; ++n)
        Number(n, n == kNumBetLimit ? "MaxMinNum.src" : "NumReds.src",
               kNumberLooks[size_t(n)].digits);
    for (int b = 0; b < kButtonRecords; ++b) {
        const auto& look = kButtonLooks[size_t(b)];
        Button(b, look.file, look.cellWidth, look.cellHeight);
    }
    LoadSounds();
    // Lib() is used without a test here because the early return above has already ruled out null.
    Lib()->SoundLoad(machines::kSoundRunOne, "runOne.wav");
    Lib()->SoundVolume(machines::kSoundRunOne, 98);
}
