// The sic bo form's input: mouse, the nine button events, the chip choice,
// the hover box, and the collection and payout flights.
#include <cstdio>

#include "Main.h"
#include "gamecommon/MoveToward.h"
#include "tablebet/Tables.h"

using namespace sicbo;

namespace {

// Rows are room modes as folded by ChipRoom and columns are the four chip buttons, so row 3,
// column 1 is a 500 chip. The two face tables below use the same indexing and must be changed
// together with this one.
constexpr int kChipValues[9][4] = {
    {10, 25, 50, 100},        {50, 100, 500, 1000},     {10, 50, 100, 500},
    {100, 500, 1000, 5000},   {100, 1000, 5000, 10000}, {100, 1000, 5000, 10000},
    {100, 1000, 5000, 10000}, {100, 1000, 5000, 10000}, {10, 50, 100, 500}};
// Chosen and normal faces are separate tables because the distance between them varies: button 0
// goes from 2 to 9 in row 0 but from 3 to 12 in row 1.
constexpr int kChosenFaces[9][4] = {{2, 3, 4, 5}, {3, 4, 5, 6}, {2, 3, 4, 5},
                                    {0, 1, 2, 3}, {0, 2, 3, 4}, {0, 2, 3, 4},
                                    {0, 2, 3, 4}, {0, 2, 3, 4}, {2, 4, 5, 6}};
constexpr int kNormalFaces[9][4] = {{9, 10, 11, 12}, {12, 13, 14, 15}, {11, 12, 13, 14},
                                    {9, 10, 11, 12}, {9, 11, 12, 13},  {9, 11, 12, 13},
                                    {9, 11, 12, 13}, {9, 11, 12, 13},  {9, 11, 12, 13}};
// Both this table and kPanel are indexed by the screen slot that SlotOf gives, not by the seat
// number.
constexpr tablebet::Point kHoverBox[8] = {{338, 514}, {2, 8},   {100, 8}, {211, 8},
                                          {321, 8},   {447, 8}, {551, 8}, {641, 8}};
constexpr tablebet::Point kPanel[8] = {{351, 560}, {15, 3},  {127, 3}, {238, 3},
                                       {349, 3},   {464, 3}, {578, 3}, {688, 3}};

// The tables have rows 0 to 8, so a clamped mode of 9 would read past them; it takes row 7
// instead. The lower end relies on ClampRoomMode.
int ChipRoom(int roomMode) {
    const int mode = tablebet::ClampRoomMode(roomMode);
    return mode > 8 ? 7 : mode;
}

// Both bounds are exclusive: a span of 15 to 110 accepts 16 through 109.
bool Inside(int v, int lo, int hi) {
    return lo < v && v < hi;
}

}  // namespace

namespace sicbo {
// An index outside 0 to 3 yields 0, which SelectChip takes to mean that there is no such chip.
int ChipValueOf(int roomMode, int chip) {
    return chip >= 0 && chip < 4 ? kChipValues[ChipRoom(roomMode)][chip] : 0;
}
// The fallback of 0 is also a real face in rows 3 to 7, so it cannot signal a bad index;
// SelectChip checks the chip's value first.
int ChipChosenFace(int roomMode, int chip) {
    return chip >= 0 && chip < 4 ? kChosenFaces[ChipRoom(roomMode)][chip] : 0;
}
int ChipNormalFace(int roomMode, int chip) {
    return chip >= 0 && chip < 4 ? kNormalFaces[ChipRoom(roomMode)][chip] : 0;
}
}  // namespace sicbo

void TForm1::SelectChip(int roomMode, int chip) {
    const int value = ChipValueOf(roomMode, chip);
    // Leaves before anything is touched, so a bad index keeps the previous choice and its faces.
    if (value == 0) return;
    // All four buttons go back to their normal face first, so that the chosen face set below ends
    // up on one button.
    for (int b = 0; b < 4; ++b) kit::Frame(chipButtons[b], ChipNormalFace(roomMode, b));
    ChipValue = value;
    kit::Frame(chipCursor, ChipChosenFace(roomMode, chip));
    kit::Frame(chipButtons[chip], ChipChosenFace(roomMode, chip));
    for (int b = 0; b < 4; ++b)
        if (ChipValueOf(roomMode, b) == 0) kit::Shown(chipButtons[b], false);
}

// The three texts belong to the seat, but hoverBox is a single picture shared by all seats; hiding
// one seat's info therefore also takes the box away from any other seat.
void TForm1::ShowSeatInfo(int seat, bool show) {
    auto& s = seats[seat];
    if (!show) {
        for (auto* t : {s.hoverName, s.startMoney, s.money}) kit::Shown(t, false);
        kit::Shown(hoverBox, false);
        return;
    }
    // The texts are placed relative to the box corner: in slot 1 the box stands at (2, 8) and the
    // name at (48, 21).
    const auto p = kHoverBox[SlotOf(seat)];
    kit::Place(hoverBox, p.x, p.y);
    kit::Shown(hoverBox, true);
    kit::Place(s.hoverName, p.x + 46, p.y + 13);
    kit::Place(s.startMoney, p.x + 70, p.y + 31);
    kit::Place(s.money, p.x + 70, p.y + 51);
    for (auto* t : {s.hoverName, s.startMoney, s.money}) kit::Shown(t, true);
}

void TForm1::FormMouseMove(TShiftState, int x, int y) {
    // The library hears of the move before the early return, so its buttons keep tracking the
    // mouse while the rest of the form ignores it.
    if (Lib()) Lib()->CheckButtonMove(x, y);
    if (kit::MoneyPanel::Busy(Lib()) || GameState == kLoad || GameState == kClosing) return;
    bool found = false;
    // The loop must stop at the first hit. Each miss hides the shared hover box, so visiting
    // another seat after the hit would remove the box just shown.
    for (int s = 0; s < kSeats && !found; ++s) {
        const auto p = kPanel[SlotOf(s)];
        found = Inside(x, p.x, p.x + 95) && Inside(y, p.y, p.y + 21);
        ShowSeatInfo(s, found);
    }
    // The comparison relies on the order of the State values: everything up to kBetting may show
    // the chip. Opening the history hides its button, so that button's visibility doubles as the
    // sign that the table is uncovered.
    const bool cursor = GameState <= kBetting && y <= 500 && kit::Visible(buttons[kEvHistory]);
    kit::Place(chipCursor, x - 12, y - 10);
    kit::Shown(chipCursor, cursor);
    const int area = tablebet::SicboAreaAt(x, y);
    // Any move over the table removes the limit picture that a refused click put up.
    kit::Shown(betMax, false);
    if (area > 0 && kit::Visible(buttons[kEvHistory])) {
        const int odds = AreaOdds(area, Dice, RoomMode);
        const int bet = Own().bets[area];
        char text[64];
        // In these states the amount on the area follows the odds, so odds of 2 and a bet of 50
        // read "2:1,50". During the payout the amount may already be stake plus winnings, because
        // MovePayoutStack writes that sum into the ledger.
        if (GameState == kBetting || GameState == kCollect || GameState == kPayout) {
            if (MoneyUnit > 1)
                std::snprintf(text, sizeof text, "%d:%d,%s", odds, 1,
                              AmountText(bet, MoneyUnit).c_str());
            else
                std::snprintf(text, sizeof text, "%d:%d,%d", odds, 1, bet);
        } else {
            std::snprintf(text, sizeof text, "%d:%d", odds, 1);
        }
        SetText(tooltip, text, 16, 0xFF0000, 0xFFFFFF, "細明體", 2);
        // Near the right edge the text starts further left, which leaves it more room inside the
        // form.
        kit::Place(tooltip, x < 700 ? x - 20 : x - 70, y + 15);
    } else {
        // The text is blanked instead of the image being hidden, because the image's visibility is
        // controlled by the history and the round states.
        SetText(tooltip, " ", 16, 0xFFFF, 0, "細明體", 2);
    }
}

void TForm1::FormMouseDown(TMouseButton button, TShiftState, int x, int y) {
    cButton* pressed = nullptr;
    if (Lib()) {
        Lib()->CheckButtonMove(x, y);
        // The press is passed on before the early returns, since FormMouseUp later depends on the
        // library having seen it.
        pressed = Lib()->CheckButtonDown();
    }
    if (kit::MoneyPanel::Busy(Lib()) || GameState == kLoad) return;
    // With the history open, a click that hits no library button closes it. The click is used up
    // and places no chip.
    if (!kit::Visible(buttons[kEvHistory]) && HistoryShown && !pressed && GameState <= kBetting) {
        HistoryShown = 0;
        kit::Shown(tooltip, true);
        kit::Shown(chipCursor, true);
        return;
    }
    // The whole tray swallows the click, gaps between the chips included, so a near miss never
    // falls through to a bet. Chips 0 and 1 are the left column from top to bottom, 2 and 3 the
    // right one.
    if (GameState == kBetting && Inside(x, 690, 765) && Inside(y, 420, 510)) {
        int chip = -1;
        if (Inside(x, 698, 718) && Inside(y, 436, 465)) chip = 0;
        if (Inside(x, 698, 718) && Inside(y, 478, 505)) chip = 1;
        if (Inside(x, 733, 760) && Inside(y, 426, 454)) chip = 2;
        if (Inside(x, 733, 760) && Inside(y, 466, 497)) chip = 3;
        if (chip >= 0) SelectChip(RoomMode, chip);
        PlaySound(kSndCoinPut);
        return;
    }
    // Confirmed bets are frozen until ResetTable clears the flag.
    if (GameState != kBetting || BetsConfirmed) return;
    const int area = tablebet::SicboAreaAt(x, y);
    auto& own = Own();
    if (button == mbLeft) {
        const auto r = own.PlaceChip(area, ChipValue, RoomMode);
        switch (r.outcome) {
            case tablebet::BetOutcome::RefusedTotal:
                kit::Shown(betMax, true);
                PlaySound(kSndBetMax);
                break;
            case tablebet::BetOutcome::RefusedMoney:
            case tablebet::BetOutcome::RefusedArea:
                PlaySound(kSndBetMax);
                break;
            case tablebet::BetOutcome::Accepted:
            case tablebet::BetOutcome::Filled:
                PlaySound(kSndCoinAdd);
                ReportMoney();
                kit::Shown(buttons[kEvConfirm], true);
                RefreshDisplays();
                // The stack is drawn from the ledger's amount rather than by adding ChipValue, so
                // the picture follows what was actually booked. Areas count from 1 and chip
                // sprites from 0, hence area - 1.
                DrawChipStack(OwnSeat, own.bets[area], area - 1);
                break;
            default:
                break;
        }
        // This runs for refused bets too. If the very first chip is refused, the total is still 0
        // and the block at the end brings both buttons back.
        if (area > 0) {
            kit::Shown(buttons[kEvExit], false);
            MoneyButton(false);
        }
    } else if (button == mbRight) {
        // Clearing an area that holds nothing reports no change, so there is no sound, redraw or
        // money report.
        if (own.ClearArea(area).Changed()) {
            DrawChipStack(OwnSeat, 0, area - 1);
            RefreshDisplays();
            PlaySound(kSndCoinPut);
            ReportMoney();
        }
    }
    // The player may leave or open the money panel only while no stake lies on the table.
    if (own.Total() == 0) {
        MoneyButton(true);
        kit::Shown(buttons[kEvExit], true);
        kit::Shown(buttons[kEvConfirm], false);
    }
}

void TForm1::FormMouseUp(TMouseButton, TShiftState, int x, int y) {
    if (!Lib()) return;
    Lib()->CheckButtonMove(x, y);
    cButton* b = Lib()->CheckButtonUp();
    // A button may have been hidden between press and release; its event is then dropped.
    if (!b || GameState == kLoad || !b->GetVisible() || kit::MoneyPanel::Busy(Lib())) return;
    ButtonEvent(b->GetEven());
}

void TForm1::ButtonEvent(int event) {
    auto& own = Own();
    switch (event) {
        case kEvClear:
            if (GameState != kBetting || BetsConfirmed) break;
            own.ClearAll();
            RefreshDisplays();
            UpdateSeatPanel(OwnSeat, 2);
            ReportMoney();
            MoneyButton(true);
            kit::Shown(buttons[kEvExit], true);
            kit::Shown(buttons[kEvConfirm], false);
            PlaySound(kSndButton);
            for (int i = 0; i < kAreas; ++i) DrawChipStack(OwnSeat, 0, i);
            break;
        case kEvRebet:
            // Repeating needs an empty table, so the old bets are never stacked on top of new
            // ones.
            if (GameState != kBetting || BetsConfirmed || own.Total() != 0) break;
            if (own.RepeatLastBets(LastBets).Changed()) {
                PlaySound(kSndButton);
                for (int a = 1; a <= kAreas; ++a) DrawChipStack(OwnSeat, own.bets[a], a - 1);
                RefreshDisplays();
                ReportMoney();
                kit::Shown(buttons[kEvConfirm], true);
                kit::Shown(buttons[kEvExit], false);
                MoneyButton(false);
            }
            break;
        case kEvYes:
            if (GameState == kPlayOn) PlayOn(true);
            break;
        case kEvNo:
        case kEvExit:
            Leave(true);
            break;
        case kEvHistory:
            if (GameState != kBetting) break;
            // Hiding the history button is also what tells the mouse handlers that the history is
            // open.
            for (int e : {kEvHistory, kEvRebet, kEvClear}) kit::Shown(buttons[e], false);
            kit::Shown(historyPanel, true);
            HistoryShown = (HistoryShown + 1) % 2;
            kit::Shown(tooltip, HistoryShown == 0);
            kit::Shown(chipCursor, HistoryShown == 0);
            PlaySound(kSndButton);
            MoneyButton(false);
            kit::Shown(buttons[kEvExit], false);
            kit::Shown(buttons[kEvConfirm], false);
            break;
        case kEvUpPage:
            HistoryPage = History.PageUp(HistoryPage);
            ShowHistoryPage();
            PlaySound(kSndButton);
            break;
        case kEvDownPage:
            HistoryPage = History.PageDown(HistoryPage);
            ShowHistoryPage();
            PlaySound(kSndButton);
            break;
        case kEvConfirm:
            kit::Shown(buttons[kEvConfirm], false);
            // In rooms 3 and up EndBetting throws away bets for which this flag is not set.
            BetsConfirmed = true;
            SendGameMessage(kBetsConfirm);
            // An empty round does not overwrite LastBets, so a repeat still finds the last real
            // bets.
            if (own.Total() != 0) LastBets = own.bets;
            break;
        default:
            break;
    }
}

// Called once per frame for each seat until it returns true. It advances every losing stack by one
// step and leaves the winning ones lying; true means that none of this seat's losing stacks is
// still on its way.
bool TForm1::CollectLosingChips(int seat, int x, int y, int step) {
    bool all = true;
    for (int a = 1; a <= kAreas; ++a) {
        bool winning = false;
        // Unused entries of RoundWinAreas are 0 and cannot match, because areas start at 1.
        for (int w : RoundWinAreas) winning = winning || w == a;
        if (winning) continue;
        auto& sprites = seats[seat].chips[a - 1];
        // The bottom sprite speaks for the whole stack: its visibility says whether there is one,
        // and its arrival decides when all ten are hidden. The results for levels 9 to 1 are
        // ignored.
        if (kit::Visible(sprites[0])) {
            for (int level = 9; level >= 1; --level)
                if (Lib() && sprites[level]) Lib()->PlayLineMove(sprites[level], x, y, step);
            const bool there = !Lib() || Lib()->PlayLineMove(sprites[0], x, y, step);
            if (!there) {
                all = false;
                continue;
            }
            for (auto* c : sprites) kit::Shown(c, false);
        } else {
            // Stacks with nothing to show are parked at the collection point at once, so any of
            // them can serve as the payout stack.
            for (auto* c : sprites) kit::Place(c, x, y);
        }
        // When everything has arrived, this holds the index of the highest losing area. Its idle
        // sprites then carry the winnings in MovePayoutStack.
        PayoutSlot = a - 1;
    }
    return all;
}

bool TForm1::MovePayoutStack(int area) {
    // An area out of range counts as done, so the payout cannot hang on it.
    if (area < 1 || area > kAreas) return true;
    const auto target = ChipSpritePos(OwnSeat, area, 0);
    auto& parked = seats[OwnSeat].chips[PayoutSlot];
    // Each level flies to a point 4 pixels above the one below it. Only the bottom chip, tested
    // next, decides arrival.
    for (int level = 9; level >= 1; --level)
        gamecommon::MoveToward(parked[level], target.x, target.y - 4 * level, 45);
    if (!gamecommon::MoveToward(parked[0], target.x, target.y, 45)) return false;
    // The carrier goes back to the collection point so that the next winning area can use the same
    // sprites.
    for (auto* c : parked) kit::Place(c, kCollectX, kCollectY);
    auto& own = Own();
    const int odds = AreaOdds(area, Dice, RoomMode);
    // Stake and winnings together: 100 at odds of 2 gives 300.
    const int amount = own.bets[area] * (odds + 1);
    // The bet is overwritten by the sum, so the odds must be applied before this line and once per
    // area. StartNextPayout keeps to that by moving on to later entries.
    own.bets[area] = amount;
    DrawChipStack(OwnSeat, amount, area - 1);
    own.money += amount;
    UpdateSeatPanel(OwnSeat, 2);
    ReportMoney();
    if (kit::Visible(seats[OwnSeat].hoverName)) ShowSeatInfo(OwnSeat, true);
    return true;
}
