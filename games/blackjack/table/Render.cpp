// Drawing the table every frame in its fixed order, and the small displays
// the machine asks for: the action menu, the box highlight, the shoe, the
// digits, the countdown and the end panel.
#include <cstdio>

#include "Main.h"
#include "shell/Sprites.h"
#include "text/Big5.h"

using namespace blackjack;

namespace {

// Turns the state held in Table into sprite settings and paints them. The presenter methods
// prepare position, picture cell, text and visibility when the machine asks, and RenderFrame later
// paints from that stored state, back to front, since what is drawn later covers what came before.
// Some displays work out their look while painting: the pulsing highlight, the countdown, the
// cards in flight and the round history, which is copied cell by cell from shared pictures. The
// variant flag actionNamesActingBox picks between the two table layouts.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kYellow = 65535;
// COLORREF keeps red in the low byte, so kUp (0x8080FF) is light red, kDownColour (0xFF8080) light
// blue and kSame (0x808080) grey.
constexpr COLORREF kUp = 8421631, kDownColour = 16744576, kSame = 8421504;
// The tests ask for more than this value, so 6 seconds left still looks normal and 5 already
// warns.
constexpr int kWarnSeconds = 5;
constexpr int kWarnCells = 11;

template <class T>
void RenderAll(const T& list) {
    for (auto* s : list) kit::Render(s);
}

std::string Format(const char* fmt, int64_t a, int64_t b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// Rectangles of a picture drawn straight onto the surface.
void BlitCell(cImage* image, const Blit& b) {
    // A picture that did not load, or that has no texture, simply leaves its cells undrawn, so
    // callers need no check of their own.
    if (!image) return;
    if (cTexture* t = image->GetTexture())
        t->Blit(b.at.x, b.at.y, b.src.x, b.src.y, b.w, b.h, 1.0f, 1.0f, 0xFFFFFFFF);
}

}  // namespace

// Copies the machine's visibility flags onto the widgets. The machine is the owner of these flags,
// so a button or picture hidden by hand elsewhere comes back at the next call if its flag is still
// set.
void TForm1::SyncControls() {
    // Button ids start at 1, so slot 0 of buttons_ is passed over.
    for (int id = 1; id < button::kCount; ++id) kit::Shown(buttons_[size_t(id)], Table.Shown(id));
    for (size_t p = 0; p < pictures_.size(); ++p) {
        // The banker table's seat hover owns its player-data panel.
        if (p == size_t(blackjack::Picture::PlayerData) && !Table.variant.roundHistory) continue;
        kit::Shown(pictures_[p], Table.pictures[p]);
    }
    kit::Shown(actingMark_, Table.Shown(blackjack::Picture::ActingMark));
    cVantrel* lib = Lib();
    const bool money = Table.Shown(blackjack::Picture::MoneyButton);
    // The library is told only when the flag changes. moneyShown_ is updated in the same branch,
    // so while there is no library the change stays pending and goes out on a later call.
    if (lib && money != moneyShown_) lib->SetMoneyVisible(money), moneyShown_ = money;
    // The banker table shows the chosen chip's button disabled in its third cell.
    if (!Table.variant.actionNamesActingBox && Table.chipValue != chosenChip_) {
        // Remembering the value keeps the three buttons from being reset on each call. chosenChip_
        // starts at -1, so the first real chip value always gets through.
        chosenChip_ = Table.chipValue;
        for (int i = 0; i < 3; ++i) {
            // Relies on the three chip button ids being consecutive, in the same order as
            // ChipOfButton counts them.
            cButton* b = buttons_[size_t(button::kChip1 + i)];
            const bool chosen = ChipOfButton(i).value == chosenChip_;
            kit::Enable(b, !chosen);
            kit::Frame(b, chosen ? 2 : 0);
        }
    }
}

// Sets up a row of digit sprites for a value but does not render them; the caller does that
// afterwards. DigitCells decides the picture cell, place and visibility of each digit.
void TForm1::DrawDigits(std::span<cImage* const> sprites, Point at, int dx, int64_t value,
                        int count, int divisor, int cellOffset, bool leftAligned) {
    const auto cells = DigitCells(at, dx, 0, value, count, divisor, cellOffset, leftAligned);
    for (size_t i = 0; i < sprites.size(); ++i) {
        cImage* s = sprites[i];
        if (!s) continue;
        // There may be more sprites than digits. The surplus ones are hidden, or they would keep
        // showing digits of an earlier, longer value.
        if (i >= cells.size()) {
            s->SetVisible(false);
            continue;
        }
        s->SetIndexNo(cells[i].cell);
        // A cell that is not marked as placed leaves its sprite where it was put before.
        if (cells[i].placed) s->SetPosition(float(cells[i].at.x), float(cells[i].at.y));
        s->SetVisible(cells[i].visible);
    }
}

// Moves the menu with its clock digits and buttons to the given point. A show value of 0 hides the
// menu, clock and digits but leaves the buttons alone, as SyncControls sets their visibility from
// the machine.
void TForm1::PlaceActionMenu(int show, Point at) {
    if (!actionMenu_) return;
    if (show == 0) {
        kit::Shown(actionMenu_, false);
        kit::Shown(clock_, false);
        for (cImage* d : countdown_) kit::Shown(d, false);
        return;
    }
    actionMenu_->SetPosition(float(at.x), float(at.y));
    // countdown_[0] holds the units and so goes to the right of the tens: with the menu at x 300
    // they stand at 333 and 308, both 38 above it.
    kit::Place(countdown_[0], float(at.x + 33), float(at.y - 38));
    kit::Place(countdown_[1], float(at.x + 8), float(at.y - 38));
    // The menu picture follows the buttons now on offer: cell 0 for a hand in play, cell 1 for the
    // betting and insurance choices, hidden when there is neither. The machine's button flags must
    // therefore be up to date before this call.
    if (Table.Shown(button::kHit))
        actionMenu_->SetIndexNo(0), actionMenu_->SetVisible(true);
    else if (Table.Shown(button::kReBet) || Table.Shown(button::kSixteen) ||
             Table.Shown(button::kDeal) || Table.Shown(button::kInsure))
        actionMenu_->SetIndexNo(1), actionMenu_->SetVisible(true);
    else
        actionMenu_->SetVisible(false);
    // The array gives the left to right order, 80 pixels apart. With at.x = 250 they stand at 250,
    // 330, 410 and 490.
    const int order[] = {button::kDouble, button::kStand, button::kHit, button::kSplit};
    for (int i = 0; i < 4; ++i)
        kit::Place(buttons_[size_t(order[i])], float(at.x + 80 * i), float(at.y));
    // Insure and Pass take the places of Stand and Hit, so the two pairs must not be shown
    // together.
    if (show == 5) {
        kit::Place(buttons_[button::kInsure], float(at.x + 80), float(at.y));
        kit::Place(buttons_[button::kPass], float(at.x + 160), float(at.y));
    }
    // The clock counts the acting box's time.
    kit::Shown(clock_, Table.step == 7 || Table.step == 10 || Table.step == 11);
}

// Moves the highlight to a seat's box, or hides it when HighlightPlace has no place for that seat.
// Resetting pulse_ restarts the fade for the new box.
void TForm1::ShowBoxHighlight(int seat) {
    const auto h = HighlightPlace(Table.ownSeat, seat);
    if (!h || !highlight_) {
        kit::Shown(highlight_, false);
        return;
    }
    highlight_->SetPosition(float(h->at.x), float(h->at.y));
    // A negative cell means the picture keeps the cell it has.
    if (h->cell >= 0 && Table.variant.actionNamesActingBox) highlight_->SetIndexNo(h->cell);
    highlight_->SetVisible(true);
    pulse_ = 0;
}

// Draws the highlight and then prepares its opacity for the next call, so a new value is seen one
// frame later. It advances by calls, not by time, and one cycle takes 21 calls.
void TForm1::PulseHighlight() {
    if (!highlight_) return;
    highlight_->Render();
    if (pulse_ >= 20) {
        pulse_ = 0;
        return;
    }
    // Rises for ten steps and falls for ten: pulse_ 5 gives 50 percent and opacity 127, 10 gives
    // 100 percent and 255, 19 gives 10 percent and 25.
    const int percent = pulse_ < 10 ? pulse_ * 10 : (20 - pulse_) * 10;
    highlight_->SetColor(255, 255, 255, percent * 255 / 100);
    ++pulse_;
}

// Lays out the shoe's piles from the number of cards left and the blink state. ShoePiles makes all
// the choices, so this must be called again after either value changes.
void TForm1::ShowShoe() {
    const auto piles = ShoePiles(Table.shoeCards, Table.shoeBlink);
    for (size_t i = 0; i < piles.size(); ++i) {
        cImage* p = piles_[i];
        if (!p) continue;
        p->SetVisible(false);
        p->SetIndexNo(piles[i].cell);
        p->SetPosition(float(piles[i].at.x), float(piles[i].at.y));
        p->SetVisible(piles[i].visible);
    }
}

// Fills the three text lines of the final screen: name, money at joining and money now. Places,
// text size and number format depend on the variant and room mode; RenderFrame draws the result at
// step 18.
void TForm1::ShowEndPanel() {
    const BlackjackVariant& v = Table.variant;
    // Without a valid own box the record of seat 0 stands in, which keeps the index within the
    // array.
    const SeatRecord& own = Table.seats[size_t(ValidBox(Table.ownSeat) ? Table.ownSeat : 0)];
    const int unit = Table.moneyUnit, mode = Table.roomMode;
    struct Line {
        Point at;
        std::string text;
        COLORREF colour = kWhite;
    };
    std::array<Line, 3> lines;
    int size = 12;
    // Compares the money now with the money at joining. Only the layouts for modes 7 and up and
    // for modes below 2 use this colour.
    const COLORREF change = own.roundMoney > own.joinMoney   ? kUp
                            : own.roundMoney < own.joinMoney ? kDownColour
                                                             : kSame;
    if (v.ownMoneyDigits) {
        const bool big = mode == 1;
        size = big ? 16 : 12;
        const Point at[] = {big ? Point{310, 178} : Point{380, 200},
                            big ? Point{380, 236} : Point{380, 244},
                            big ? Point{380, 300} : Point{380, 287}};
        lines = {Line{at[0], own.name}, Line{at[1], BetText(v, own.joinMoney, unit, mode)},
                 Line{at[2], BetText(v, own.roundMoney, unit, mode)}};
    } else if (mode >= 7) {
        // These modes show money in whole units and hundredths, so moneyUnit must not be zero
        // here, as it is used as a divisor.
        size = 16;
        lines = {Line{{380, 200}, own.name, kYellow},
                 Line{{400, 240}, Format("%d.%02d", own.joinMoney / unit, own.joinMoney % unit)},
                 Line{{400, 285},
                      Format("%d.%02d", own.roundMoney / unit, own.roundMoney % unit),
                      change}};
    } else if (mode >= 2) {
        lines = {Line{{380, 220}, own.name}, Line{{400, 265}, Format("%d", own.joinMoney)},
                 Line{{400, 310}, Format("%d", own.roundMoney)}};
    } else {
        lines = {Line{{380, 200}, own.name, kYellow}, Line{{400, 240}, Format("%d", own.joinMoney)},
                 Line{{400, 285}, Format("%d", own.roundMoney), change}};
    }
    cVantrel* lib = Lib();
    for (size_t i = 0; i < lines.size(); ++i) {
        cImage* t = endTexts_[i];
        if (!t || !lib) continue;
        // The name is Big5 already; the amounts are plain digits.
        const std::string big5 = lines[i].text.empty() ? " " : lines[i].text;
        lib->ReloadText(t, big5.c_str(), size, lines[i].colour, 0, TextFont(), 2);
        // The place is set after the reload, so the line lands correctly whatever the reload does
        // to the sprite.
        t->SetPosition(float(lines[i].at.x), float(lines[i].at.y));
        t->SetVisible(true);
    }
}

// True while either effect reports a status other than 0, whichever seat it was started for.
bool TForm1::EffectsPlaying() {
    return kit::Status(effects_[0]) != 0 || kit::Status(effects_[1]) != 0;
}

void TForm1::PlayNaturalEffect(int seat) {
    // Slot 0 is the own seat's effect and stays at its own place; slot 1 serves the other seats
    // and is moved to the first card of the seat's first hand.
    cAnimate* e = effects_[seat == Table.ownSeat ? 0 : 1];
    if (!e) return;
    if (seat != Table.ownSeat && ValidBox(seat)) {
        const cImage* card = seatSprites_[size_t(seat)].cards[0][0];
        if (card)
            e->SetAppear(int(const_cast<cImage*>(card)->GetX()),
                         int(const_cast<cImage*>(card)->GetY()));
    }
    // Goes back to the first motion before playing, so a second natural does not start from where
    // the last one ended.
    e->SetMotionNo(0);
    e->Play();
    e->SetVisible(true);
}

// Draws the seconds left in the current step. One table ties the digits to the action menu's
// clock; the other places them itself, near the own hand or in the betting area.
void TForm1::DrawCountdown() {
    const BlackjackVariant& v = Table.variant;
    const int64_t left = Table.SecondsLeft(Now());
    if (v.actionNamesActingBox) {
        // Leaves before the render loop at the end, so the digits disappear together with the
        // clock.
        if (!kit::Visible(clock_)) {
            for (cImage* d : countdown_) kit::Shown(d, false);
            return;
        }
        if (left >= 0) {
            const int offset = left > kWarnSeconds ? 0 : kWarnCells;
            DrawDigits(countdown_, {0, 0}, 39, left, 2, 1, offset, false);
            // No hand of its own: the clock part turns, tinted at the warning.
            cVantrel* lib = Lib();
            // Each unit of stepTimeout adds 6 to the angle, as on a 60 second dial: 15 gives 90.
            if (lib && clock_) clock_->SetRotation(lib->GetRadian(float(Table.stepTimeout * 6)));
            if (clock_)
                clock_->SetColor(255, left > kWarnSeconds ? 255 : 120,
                                 left > kWarnSeconds ? 255 : 120, 255);
        }
    } else {
        // The own player's turn needs a running timeout; otherwise the digits appear only in step
        // 2 while the machine's countdown flag is set.
        const bool acting = (Table.step == 10 || Table.step == 11) &&
                            Table.actingBox == Table.ownSeat && Table.stepTimeout > 0;
        const bool shown =
            acting || (Table.step == 2 && Table.Shown(blackjack::Picture::Countdown));
        if (acting)
            kit::Place(countdown_[1], 80, 184), kit::Place(countdown_[0], 114, 184);
        else
            kit::Place(countdown_[1], 100, 430), kit::Place(countdown_[0], 135, 430);
        // A negative rest is raised to 0 so that there are cells to set, and the digits are then
        // hidden below.
        const auto cells = PlainDigitCells(left < 0 ? 0 : left, 2);
        for (int i = 0; i < 2; ++i) {
            kit::Frame(countdown_[size_t(i)], cells[size_t(i)]);
            kit::Shown(countdown_[size_t(i)], shown && left >= 0);
        }
    }
    for (cImage* d : countdown_) kit::Render(d);
}

// Draws the mark for the hand being played. With an animation loaded it follows that hand's first
// card; otherwise a still picture goes to fixed places.
void TForm1::DrawActingMark() {
    const int seat = Table.actingBox, hand = Table.handIndex;
    if (!ValidBox(seat) || hand < 0 || hand > 1) return;
    if (actingMark_) {
        const cImage* card = seatSprites_[size_t(seat)].cards[size_t(hand)][0];
        if (card)
            actingMark_->SetAppear(int(const_cast<cImage*>(card)->GetX()) + 11,
                                   int(const_cast<cImage*>(card)->GetY()) - 65);
        actingMark_->Render();
        return;
    }
    cImage* mark = pictures_[size_t(blackjack::Picture::ActingMark)];
    const bool split = ValidBox(Table.ownSeat) && Table.seats[size_t(Table.ownSeat)].split;
    // An unsplit hand has its mark at x 386. After a split, hand 0 gets 426 and hand 1 gets 346.
    kit::Place(mark, float(split ? 426 - 80 * hand : 386), 285);
    kit::Render(mark);
}

// Draws the moving cards from the machine's flight list. Sprites are shared between flights, so
// place, scale, turn and opacity are all set again before rendering.
void TForm1::DrawFlights() {
    cVantrel* lib = Lib();
    for (const Flight& f : Table.flights) {
        if (!f.busy || f.sprite < 0 || f.sprite >= int(flying_.size())) continue;
        cImage* card = flying_[size_t(f.sprite)];
        if (!card) continue;
        card->SetIndexNo(f.picture);
        card->SetPosition(float(f.at.x), float(f.at.y));
        // Scale and opacity are percentages: a scale of 50 becomes 0.5, an opacity of 40 becomes
        // 102 of 255.
        card->SetScale(f.scale / 100.0f, f.scale / 100.0f);
        card->SetRotateCenter(float(Table.variant.flightCentre.x),
                              float(Table.variant.flightCentre.y));
        if (lib) card->SetRotation(lib->GetRadian(float(f.turn)));
        card->SetColor(255, 255, 255, f.opacity * 255 / 100);
        card->SetVisible(f.visible);
        card->Render();
    }
}

// Draws the list of past rounds and, while a row is marked by the mouse, that round's cards and
// amounts beside it.
void TForm1::DrawHistory() {
    const auto& rows = Table.history.Rows();
    for (int i = 0; i < kHistoryRows; ++i) {
        const HistoryRow& r = rows[size_t(i)];
        // A value of 0 marks an empty row.
        if (r.value == 0) continue;
        const auto numbers = RowNumberCells(r.value);
        for (int k = 0; k < 3; ++k)
            BlitCell(rowNumbers_,
                     Blit{{3 + 10 * k, 62 + 22 * i}, {10 * numbers[size_t(k)], 0}, 10, 17});
        // Rows are 22 pixels apart, so row 3 has its totals at y 126 and its number at y 128.
        const int y = 60 + 22 * i;
        if (const auto b = TotalCell(r.dealerTotal, r.dealerAmount, {38, y}))
            BlitCell(totalsDealer_, *b);
        for (int k = 0; k < 3; ++k)
            if (const auto b =
                    TotalCell(r.totals[size_t(k)], r.amounts[size_t(k)], {62 + 24 * k, y}))
                BlitCell(totalsBoxes_, *b);
    }
    if (!rowMarker_ || !rowMarker_->GetVisible() || hoverRow_ < 0 || hoverRow_ >= kHistoryRows)
        return;
    const int s = hoverRow_;
    // A split round takes two rows, this one and the next, which hold the two hands.
    const bool two = Table.history.TwoRows(s);
    const Point g{138, 55};
    auto amount = [&](int32_t a, Point at) {
        const AmountCells c = AmountCellsFor(a, Table.moneyUnit, at.x);
        for (int k = 0; k < 6; ++k)
            BlitCell(
                amounts_,
                Blit{{at.x + kAmountCellWidth * k, at.y}, {12 * c.cells[size_t(k)], 0}, 12, 14});
        if (c.pointX) BlitCell(amounts_, Blit{{*c.pointX, at.y}, {12 * kAmountPoint, 0}, 12, 14});
    };
    auto cards = [&](const Hand& h, Point at) {
        for (const Blit& b : CardCorners(h, at)) BlitCell(smallCards_, b);
    };
    // Draws one row's hands in three columns, with the dealer's part on request. The y values are
    // offsets from the panel corner g.
    auto line = [&](const HistoryRow& r, int cardsY, int amountY, int totalY, bool dealer) {
        if (dealer) {
            cards(r.dealerCards, {g.x + 17, g.y + cardsY});
            amount(r.dealerAmount, {g.x + 43, g.y + amountY});
            if (const auto b = TotalCell(r.dealerTotal, r.dealerAmount, {g.x + 15, g.y + totalY}))
                BlitCell(totalsDealer_, *b);
        }
        const int cx[] = {126, 237, 347}, ax[] = {153, 264, 374}, tx[] = {125, 236, 346};
        for (int k = 0; k < 3; ++k) {
            // A box whose first card is missing took no part in that round, so its whole column is
            // left empty.
            if (r.cards[size_t(k)][0] == 0 || r.cards[size_t(k)][0] == kNoCard) continue;
            cards(r.cards[size_t(k)], {g.x + cx[k], g.y + cardsY});
            amount(r.amounts[size_t(k)], {g.x + ax[k], g.y + amountY});
            if (const auto b = TotalCell(r.totals[size_t(k)], r.amounts[size_t(k)],
                                         {g.x + tx[k], g.y + totalY}))
                BlitCell(totalsBoxes_, *b);
        }
    };
    if (!two) {
        line(rows[size_t(s)], 39, 93, 91, true);
        return;
    }
    line(rows[size_t(s)], 39, 93, 91, false);
    // The dealer's line lies between the two hands' lines.
    const HistoryRow& first = rows[size_t(s)];
    // The offsets are those of a single round moved down by 40: 39 becomes 79, 93 becomes 133 and
    // 91 becomes 131.
    cards(first.dealerCards, {g.x + 17, g.y + 79});
    amount(first.dealerAmount, {g.x + 43, g.y + 133});
    if (const auto b = TotalCell(first.dealerTotal, first.dealerAmount, {g.x + 15, g.y + 131}))
        BlitCell(totalsDealer_, *b);
    // The second hand would lie outside the array if the split began in the last row.
    if (s + 1 < kHistoryRows) line(rows[size_t(s + 1)], 121, 175, 173, false);
}

// Paints the whole table. The order of the calls is the stacking order, so moving one changes what
// covers what.
void TForm1::DrawTable() {
    const BlackjackVariant& v = Table.variant;
    const bool three = v.actionNamesActingBox;
    kit::Render(desk_);
    // Counts down so that pile 0 is painted last and lies on top.
    for (int i = 4; i >= 0; --i) kit::Render(piles_[size_t(i)]);
    const int step = Table.step;
    if ((three && step == 7) || step == 10 || step == 11)
        if (kit::Visible(highlight_)) PulseHighlight();
    const SeatSprites& d = seatSprites_[0];
    kit::Render(d.name), kit::Render(d.moneyAtJoin), kit::Render(d.moneyNow);
    RenderAll(d.cards[0]);
    kit::Render(d.labels[0]);
    for (int s = 1; s < kSeats; ++s) {
        const SeatSprites& sp = seatSprites_[size_t(s)];
        for (int h = 0; h < 2; ++h)
            RenderAll(sp.cards[size_t(h)]), kit::Render(sp.labels[size_t(h)]);
        for (int h = 0; h < 2; ++h)
            RenderAll(sp.payouts[size_t(h)]), kit::Render(sp.payoutTexts[size_t(h)]);
        RenderAll(sp.insurance);
        kit::Render(sp.insuranceText);
        for (int h = 0; h < 2; ++h)
            RenderAll(sp.bets[size_t(h)]), kit::Render(sp.betTexts[size_t(h)]);
        kit::Render(sp.name);
    }
    kit::Render(cardBox_);
    using P = blackjack::Picture;
    for (P p : {P::ExitQuestion, P::Insurance, P::PlaceBets, P::WaitPlayers, P::Closing,
                P::WaitNext, P::PlayerData})
        kit::Render(pictures_[size_t(p)]);
    // These texts come after the pictures because they would otherwise be hidden under the player
    // data panel.
    for (int s = 1; s < kSeats; ++s)
        kit::Render(seatSprites_[size_t(s)].moneyAtJoin),
            kit::Render(seatSprites_[size_t(s)].moneyNow);
    DrawFlights();
    if (three) {
        kit::Render(ownName_);
        RenderAll(ownDigits_);
        cImage* chip = pictures_[size_t(P::CursorChip)];
        if (chip && Table.Shown(P::CursorChip)) {
            chip->SetIndexNo(Table.chipPicture);
            // The chip is shifted by 20 pixels both ways so that it sits around the mouse point
            // and not below and right of it.
            chip->SetPosition(float(mouseX_ - 20), float(mouseY_ - 20));
            chip->Render();
        }
        kit::Render(actionMenu_);
        kit::Render(clock_);
        if (Table.Shown(P::ActingMark)) DrawActingMark();
        DrawCountdown();
        for (cImage* m : moreBack_) kit::Render(m);
        kit::Render(listBack_);
        DrawHistory();
        kit::Render(rowMarker_);
        RenderAll(ruleDigits_);
        return;
    }
    if (Table.Shown(P::ActingMark)) DrawActingMark();
    DrawCountdown();
    kit::Render(ownName_);
    kit::Render(ownMoney_);
    if (Table.roomMode == 0 && Table.naturalShow)
        for (cAnimate* e : effects_) kit::Render(e);
}

// Draws nothing until the form is loaded and the machine has left step 0. Step 18 replaces the
// table with the final score picture and the lines ShowEndPanel prepared.
void TForm1::RenderFrame() {
    if (!Loaded || Table.step == 0) return;
    if (Table.step == 18) {
        // The English banker room draws nothing once it has left.
        if (!Table.variant.actionNamesActingBox && Table.roomMode >= 7) return;
        kit::Render(pictures_[size_t(blackjack::Picture::Score)]);
        RenderAll(endTexts_);
        return;
    }
    DrawTable();
}
