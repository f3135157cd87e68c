// The baccarat form's input: the button table, the chip choice, chips placed
// and taken back with the mouse, the hovered seat and the window's close.
#include "Main.h"
#include "shell/Money.h"
#include "tablebet/Tables.h"

using namespace baccarat;

namespace {

struct ButtonAction {
    int id;
    void (TForm1::*action)();
};

void ToggleHistory(TForm1& f) {
    f.HistoryShown = !f.HistoryShown;
}

}  // namespace

// Chip buttons are not in the table because they act on the press, through SelectChip. History is
// handled apart because its toggle is not a member function.
void TForm1::ButtonReleased(int id) {
    static const ButtonAction kActions[] = {
        {kBtnRebet, &TForm1::RepeatLastBets},
        {kBtnClear, &TForm1::ClearOwnBets},
        {kBtnExit, &TForm1::StartLeaving},
        {kBtnReady, &TForm1::PressReady},
    };
    PlaySound(kSndButton);
    if (id == kBtnHistory) return ToggleHistory(*this);
    for (const auto& a : kActions)
        if (a.id == id) return (this->*a.action)();
}

void TForm1::SelectChip(int id) {
    // FormMouseDown passes on the id of whichever button was pressed, so those that are not chips
    // are dropped here.
    if (id < kBtnChip0 || id > kBtnChip2 || OwnIsBanker()) return;
    if (ChosenChip == id + kFirstChip) return;
    // The old button was disabled while it was chosen; enabling it and resetting its mouse flags
    // and frame lets it be chosen again.
    if (auto* old = chosenChipButton) {
        old->SetEnable(true);
        old->SetMoveFlag(false);
        old->SetDownFlag(false);
        old->SetUpFlag(false);
        old->SetIndexNo(0);
    }
    chosenChipButton = chipButtons[id];
    kit::Enable(chosenChipButton, false);
    kit::Frame(chosenChipButton, 1);
    ChosenChip = id + kFirstChip;
    PlaySound(kSndButton);
}

void TForm1::FormMouseDown(TMouseButton button, TShiftState, int x, int y) {
    cButton* pressed = nullptr;
    if (auto* lib = Lib()) {
        // The library gets the pointer's place first, since the press test below takes no
        // coordinates.
        lib->CheckButtonMove(x, y);
        pressed = lib->CheckButtonDown();
    }
    if (FrameStage != kStageRunning || !(RoundFlags & kRunning)) return;
    if (pressed) {
        if (button != mbRight) SelectChip(pressed->GetEven());
        return;
    }
    // Ready ends the own player's placing and taking back, even while the betting flag is still
    // set.
    if (RoundFlags & kReadyPressed) return;
    if (!(RoundFlags & kBetting) || OwnIsBanker()) return;
    const int area = tablebet::BaccaratAreaAt(OwnSeat, x, y);
    if (area < 0) return;
    auto& own = Own();
    if (button != mbRight) {
        if (kit::MoneyPanel::Busy(Lib())) return;
        if (ChosenChip < 0 || ChosenChip >= int(tablebet::kChipDenominations.size())) return;
        const int chip = tablebet::kChipDenominations[ChosenChip];
        // The ledger decides against Limits; when it changes nothing, the screen stays as it is
        // and no message goes out.
        if (!own.PlaceChip(area, chip, Limits).Changed()) return;
        kit::Shown(exitButton, false);
        MoneyButton(false);
        ShowMoneyTexts(OwnSeat);
        kit::Shown(clearButton, true);
        DrawChipStack(OwnSeat);
        PlaySound(kSndCoin);
        kit::Shown(rebetButton, false);
        // Built after the ledger changed, so it carries the area's new sum and the money left, not
        // the value of the chip.
        auto m = NewMessage(kPlaceChip, kPlaceChipSize);
        m.Write().I32(16, OwnSeat);
        m.Write().I32(20, area);
        m.Write().I32(24, own.bets[area]);
        m.Write().I32(28, own.money);
        SendMessage(m);
        return;
    }
    if (!own.ClearArea(area).Changed()) return;
    PlaySound(kSndButton);
    ShowMoneyTexts(OwnSeat);
    DrawChipStack(OwnSeat);
    // The exit and money buttons come back here only when no area holds a bet; clearing one of two
    // areas leaves them as they are.
    if (own.Sum() == 0) {
        kit::Shown(exitButton, true);
        MoneyButton(true);
        kit::Shown(clearButton, false);
        ShowRebetButton();
    }
    auto m = NewMessage(kClearArea, kSeatAreaSize);
    m.Write().I32(16, OwnSeat);
    m.Write().I32(20, area);
    SendMessage(m);
}

void TForm1::FormMouseUp(TMouseButton, TShiftState, int x, int y) {
    auto* lib = Lib();
    if (!lib) return;
    lib->CheckButtonMove(x, y);
    cButton* b = lib->CheckButtonUp();
    // A button hidden between press and release does nothing.
    if (!b || !b->GetVisible() || FrameStage != kStageRunning) return;
    ButtonReleased(b->GetEven());
}

void TForm1::FormMouseMove(TShiftState, int x, int y) {
    if (auto* lib = Lib()) lib->CheckButtonMove(x, y);
    if (FrameStage != kStageRunning || !(RoundFlags & kRunning)) return;
    HoveredSeat = FindHoveredSeat(x, y);
}

// Both edges count, so seat 0 covers x 0-44 and y 150-200. Dolls in a column overlap: at (10, 160)
// seats 0 and 2 both match when occupied, and the lower number wins.
int TForm1::FindHoveredSeat(int x, int y) const {
    for (int s = 0; s < kSeats; ++s) {
        if (!Seats[s].Occupied()) continue;
        const auto d = kSeatPlaces[s].doll;
        if (d.x <= x && x <= d.x + kDollWidth && d.y <= y && y <= d.y + kDollHeight) return s;
    }
    return -1;
}

// The window never closes by itself: a close while the table runs is the
// exit button.
void TForm1::FormClose(TCloseAction& action) {
    // Once the program has asked to end, the close action is left untouched.
    if (TerminateAsked) return;
    action = caNone;
    if ((RoundFlags & kRunning) && !kit::MoneyPanel::Busy(Lib())) StartLeaving();
}
