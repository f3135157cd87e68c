// Game006's form: its look, its mouse rules and its media.
#include "Main.h"

using namespace poker;

TForm1* Form1 = nullptr;

const machines::MachineLook kPokerLook{
    6, kMessageSize, "Blank.src", "BgPoker.src", 0xFFC8, 0, 600, 14, 0x50FF, 0xFF, false, false,
};

TForm1::TForm1(QWidget* owner) : cMachineForm(::Variant(6), kPokerLook, owner) {
    SetRound(&Poker);
}

void TForm1::FormMouseDown(TMouseButton, TShiftState, int x, int y) {
    int id = -1;
    if (cVantrel* lib = Lib())
        if (cButton* b = lib->CheckButtonDown()) id = b->GetEven();
    Poker.MouseDown(x, y, id);
}

void TForm1::FormMouseUp(TMouseButton, TShiftState, int, int) {
    if (cVantrel* lib = Lib()) lib->CheckButtonUp();
}

bool TForm1::DrawsCell(int record) const {
    // The card records 6 to 11 (11 is a hold marker, drawn at its cell 0) and
    // the double-up cards; the panels and the message line show their cells.
    return record == kRecNotice || record == kRecBetLimit || record == kRecMessage ||
           (record >= kRecCard0 && record <= kRecHold0) ||
           (record >= kRecPile0 && record < kRecPile0 + 10);
}

void TForm1::LoadMedia() {
    if (!Lib()) return;
    LoadTemplateMedia();
    Picture(kRecNotice, "Talk.src", 144, 82);
    Picture(kRecBetLimit, "MaxMin.src", 144, 82);
    Picture(kRecBar, "RedBar.src");
    Picture(kRecMessage, "Message.src", 242, 18);
    for (int i = 0; i < kHandCards; ++i) {
        Picture(kRecCard0 + i, "PokerPai.src", 102, 144);
        Picture(kRecHold0 + i, "Hold.src");
    }
    for (int i = 0; i < 10; ++i) Picture(kRecPile0 + i, "PokerPai.src", 102, 144);
    for (int n = 0; n < kNumberRecords; ++n)
        Number(n, n == kNumBetLimit ? "MaxMinNum.src" : "NumRed.src",
               kNumberLooks[size_t(n)].digits);
    for (int b = 0; b < kButtonRecords; ++b) {
        const auto& look = kButtonLooks[size_t(b)];
        Button(b, look.file, look.cellWidth, look.cellHeight);
    }
    LoadSounds();
}
