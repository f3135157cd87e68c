// The seats on screen: placing their sprites, their cards and labels, their
// money, bets and chip stacks.
#include <cstdio>

#include "Errordialog.h"
#include "Main.h"
#include "shell/Sprites.h"
#include "text/Big5.h"

using namespace blackjack;

namespace {

// COLORREF holds red in its lowest byte, so 0x7B00FF is red 255, green 0, blue 123, and 0x00FFFF
// is yellow, not cyan.
constexpr COLORREF kLabelColour = 0x7B00FF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBetColour = 0x00FFFF;
constexpr COLORREF kTableNoColour = 0x00FFFF;

// An empty place leaves the sprite where it stands, so a layout can omit sprites it has no use
// for; a null sprite is skipped too.
void Place(cSpriteBase* s, const std::optional<Point>& at) {
    if (s && at) s->SetPosition(float(at->x), float(at->y));
}

template <class T>
void HideAll(const T& list) {
    for (auto* s : list) kit::Shown(s, false);
}

// The result is cut at 63 bytes, since snprintf keeps the last byte of the buffer for the
// terminator.
std::string Format(const char* fmt, int64_t a, int64_t b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

}  // namespace

// Replaces the words only: position and visibility are read before the reload and put back after
// it. A hidden text therefore stays hidden, and a caller that wants it seen must call kit::Shown
// as well, as ShowAmount and ShowHand do.
void TForm1::SetTextKeepPlace(cImage* text, const std::string& utf8, int size, COLORREF colour) {
    cVantrel* lib = Lib();
    if (!text || !lib) return;
    const float x = text->GetX(), y = text->GetY();
    const bool shown = text->GetVisible();
    // An empty string is drawn as one space, so ReloadText is not handed an empty text.
    const std::string big5 = text::Utf8ToBig5(utf8.empty() ? " " : utf8);
    lib->ReloadText(text, big5.c_str(), size, colour, 0, TextFont(), 2);
    text->SetPosition(x, y);
    text->SetVisible(shown);
}

// StackFor turns the amount into one picture cell per chip sprite. A negative cell marks a sprite
// the amount does not need: it is set to frame 0 and hidden, so chips left from a larger amount
// disappear.
void TForm1::ShowStack(int64_t amount, const Stack& chips) {
    const ChipStack stack = StackFor(Table.variant, amount);
    for (int k = 0; k < kStackChips; ++k) {
        cImage* chip = chips[size_t(k)];
        const int cell = stack.cells[size_t(k)];
        kit::Frame(chip, cell < 0 ? 0 : cell);
        kit::Shown(chip, cell >= 0);
    }
    if (stack.overflow > 0 && Table.variant.chipOverflowErrorBox) ShowErrorBox();
}

bool TForm1::ErrorBoxShown() const {
    return errorBox_ && errorBox_->isVisible();
}

void TForm1::ShowErrorBox() {
    // One box, shown again only once it has been closed.
    if (ErrorBoxShown()) return;
    // A box that was closed is kept and shown again; a new one is made only while errorBox_ is
    // empty.
    if (errorBox_) {
        errorBox_->Show();
        return;
    }
    errorBox_ = ShowTable21Box("The is TEST");
}

// A zero amount hides the text, but the chips go only when hideStack is set; otherwise the stack
// keeps its last look. With a non-zero amount the text is set first and then shown, because
// SetTextKeepPlace would leave it hidden.
void TForm1::ShowAmount(int64_t amount, cImage* text, const Stack& chips, bool hideStack) {
    const BlackjackVariant& v = Table.variant;
    if (amount != 0) {
        SetTextKeepPlace(text, BetText(v, amount, Table.moneyUnit, Table.roomMode), v.amountFont,
                         kBetColour);
        kit::Shown(text, true);
        ShowStack(amount, chips);
        return;
    }
    kit::Shown(text, false);
    if (hideStack) ShowStack(0, chips);
}

void TForm1::ShowOwnMoney() {
    const BlackjackVariant& v = Table.variant;
    // ownSeat indexes the seats below, so without a valid box nothing is drawn and the old figure
    // stays.
    if (!ValidBox(Table.ownSeat)) return;
    const int32_t money = Table.seats[size_t(Table.ownSeat)].money;
    if (v.ownMoneyDigits)
        DrawDigits(ownDigits_, {700, 580}, 12, money, 8, Table.moneyUnit, 0, false);
    else
        SetTextKeepPlace(ownMoney_, MoneyNowText(v, money, Table.moneyUnit, Table.roomMode), 14,
                         kWhite);
}

void TForm1::ShowDealerHeader() {
    const BlackjackVariant& v = Table.variant;
    if (v.ownMoneyDigits) {
        // Only the ten sprites from index 10 on are used for the round number, so ruleDigits_ must
        // hold at least 20, and the first ten are left alone.
        DrawDigits(std::span(ruleDigits_).subspan(10, 10), {50, 20}, 8, Table.roundNo, 10, 1, 0,
                   false);
        return;
    }
    // Seat 0 has its name and moneyAtJoin sprites reused as header lines. Below room mode 7 only
    // the round is written; from 7 on the table number goes into the name sprite too.
    SeatSprites& d = seatSprites_[0];
    if (Table.roomMode < 7) {
        SetTextKeepPlace(d.moneyAtJoin, Format("局數:%03d", Table.roundNo), 14, kWhite);
    } else {
        SetTextKeepPlace(d.name, Format("Table No:% 2d", Table.tableNo), 16, kTableNoColour);
        SetTextKeepPlace(d.moneyAtJoin, Format("Round:%03d", Table.roundNo), 14, kWhite);
    }
}

// Puts the sprites of each seat in their places as seen from the own seat, then hides both hands
// with their bets, payouts and insurance. Cards and bets have to be shown again afterwards,
// through ShowSeatCards and ShowSeat.
void TForm1::LayoutSeats() {
    const BlackjackVariant& v = Table.variant;
    const int own = Table.ownSeat;
    kit::Place(pictures_[size_t(blackjack::Picture::PlayerData)], 359, 190);
    if (v.ownMoneyDigits) {
        kit::Place(ownName_, 700, 542);
        // The digits take their position from the drawing call, so they are drawn here instead of
        // being placed like the text below.
        ShowOwnMoney();
    } else {
        kit::Place(ownName_, 550, 560);
        kit::Place(ownMoney_, 550, 580);
    }
    for (int s = 0; s < kSeats; ++s) {
        const auto places = PlaceSeat(v, DisplayPosition(own, s), PlacedInSecondPass(own, s));
        SeatSprites& sp = seatSprites_[size_t(s)];
        Place(sp.name, places[place::kName]);
        Place(sp.moneyAtJoin, places[place::kMoneyAtJoin]);
        Place(sp.moneyNow, places[place::kMoneyNow]);
        Place(sp.insuranceText, places[place::kInsuranceText]);
        // The places of a stack lie one after another, so chip k is found at the first chip's
        // index plus k. The payout, bet and card places below work the same way.
        for (int k = 0; k < kStackChips; ++k)
            Place(sp.insurance[size_t(k)], places[size_t(place::kInsuranceChips + k)]);
        for (int h = 0; h < 2; ++h) {
            Place(sp.labels[size_t(h)], places[size_t(place::Hand(h, place::kLabel))]);
            Place(sp.payoutTexts[size_t(h)], places[size_t(place::Hand(h, place::kPayoutText))]);
            Place(sp.betTexts[size_t(h)], places[size_t(place::Hand(h, place::kBetText))]);
            for (int k = 0; k < kStackChips; ++k) {
                Place(sp.payouts[size_t(h)][size_t(k)],
                      places[size_t(place::Hand(h, place::kPayoutChips) + k)]);
                Place(sp.bets[size_t(h)][size_t(k)],
                      places[size_t(place::Hand(h, place::kBetChips) + k)]);
            }
            for (int k = 0; k < kHandCards; ++k)
                Place(sp.cards[size_t(h)][size_t(k)],
                      places[size_t(place::Hand(h, place::kCards) + k)]);
            kit::Shown(sp.labels[size_t(h)], false);
            kit::Shown(sp.payoutTexts[size_t(h)], false);
            kit::Shown(sp.betTexts[size_t(h)], false);
            HideAll(sp.payouts[size_t(h)]);
            HideAll(sp.bets[size_t(h)]);
            HideAll(sp.cards[size_t(h)]);
        }
        kit::Shown(sp.insuranceText, false);
        HideAll(sp.insurance);
        // The current money is shown just where the money at joining is. Seat 0 is left out
        // because ShowDealerHeader writes the round into its moneyAtJoin.
        if (s != 0) kit::Shown(sp.moneyNow, kit::Visible(sp.moneyAtJoin));
    }
}

// Draws one hand and its label. A hand index other than 0 or 1 is refused, since it indexes the
// two hands directly.
void TForm1::ShowHand(int seat, int hand) {
    if (!ValidSeat(seat) || hand < 0 || hand > 1) return;
    const Hand& cards = Table.seats[size_t(seat)].hands[size_t(hand)].cards;
    const auto pictures = HandPictures(cards, Table.variant.shoeBlinkBacks && Table.shoeBlink == 1);
    SeatSprites& sp = seatSprites_[size_t(seat)];
    // Each card sprite is shown, also past the last card held, so what an unused position looks
    // like depends on the picture HandPictures gives for it.
    for (int k = 0; k < kHandCards; ++k) {
        kit::Frame(sp.cards[size_t(hand)][size_t(k)], pictures[size_t(k)]);
        kit::Shown(sp.cards[size_t(hand)][size_t(k)], true);
    }
    cImage* label = sp.labels[size_t(hand)];
    const auto text = HandLabel(cards);
    if (!text) {
        kit::Shown(label, false);
        return;
    }
    SetTextKeepPlace(label, *text, Table.variant.labelFont, kLabelColour);
    kit::Shown(label, true);
}

// Seat 0 stands for the whole table, dealer included, so the dealer's cards cannot be redrawn
// alone. With seat 3 the loop runs once, for s = 3. The second hand is drawn only after a split.
void TForm1::ShowSeatCards(int seat) {
    for (int s = seat == 0 ? 0 : seat; s <= (seat == 0 ? kSeats - 1 : seat); ++s) {
        if (!ValidSeat(s)) continue;
        ShowHand(s, 0);
        if (Table.seats[size_t(s)].split) ShowHand(s, 1);
    }
}

// Shifts a seat's cards sideways to make room for two hands. The first card of hand 0 has its own
// distance; the rest of both hands share another. MoveBy is relative, so a second call shifts the
// cards again; LayoutSeats sets them back to their places.
void TForm1::SplitShift(int seat) {
    if (!ValidSeat(seat)) return;
    const BlackjackVariant& v = Table.variant;
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < kHandCards; ++k) {
            cImage* c = seatSprites_[size_t(seat)].cards[size_t(h)][size_t(k)];
            const int by = h == 0 && k == 0 ? v.splitShiftFirst[size_t(seat)]
                                            : v.splitShiftOthers[size_t(seat)];
            if (c) c->MoveBy(float(by), 0);
        }
}

// Refreshes money and bets. Seat 0 means the header and all boxes; another number means that
// seat's money, with the bets of the box boxOffset away from it.
void TForm1::ShowSeat(int seat) {
    const BlackjackVariant& v = Table.variant;
    const bool all = seat == 0;
    if (all) ShowDealerHeader();
    for (int s = all ? 1 : seat; s <= (all ? kSeats - 1 : seat); ++s) {
        if (!ValidBox(s)) continue;
        const SeatRecord& r = Table.seats[size_t(s)];
        SeatSprites& sp = seatSprites_[size_t(s)];
        const bool english = !v.ownMoneyDigits && Table.roomMode >= 7;
        if (all) {
            // In a full refresh a hidden money text is skipped and keeps its old words.
            if (kit::Visible(sp.moneyNow)) {
                if (english)
                    SetTextKeepPlace(sp.moneyNow, EnglishMoneyText(r.money, Table.moneyUnit), 16,
                                     kWhite);
                else
                    SetTextKeepPlace(sp.moneyNow,
                                     MoneyNowText(v, r.money, Table.moneyUnit, Table.roomMode),
                                     v.nameFont, kWhite);
            }
        } else {
            // For a single seat the text is always renewed, but it stays visible only if it was
            // visible already and the name is too.
            const bool shown = kit::Visible(sp.name) && kit::Visible(sp.moneyNow);
            SetTextKeepPlace(sp.moneyNow, MoneyNowText(v, r.money, Table.moneyUnit, Table.roomMode),
                             v.nameFont, kWhite);
            kit::Shown(sp.moneyNow, shown);
        }
        if (s == Table.ownSeat) {
            // The seat is reported as -1 in variants that send the money without one.
            ReportMoney(r.money, v.ownMoneyReportedWithSeat ? s : -1);
            ShowOwnMoney();
        }
        // One seat shows the bets of the box the player has just bet on.
        const int box = all ? s : s + Table.boxOffset;
        if (!ValidBox(box)) continue;
        const SeatRecord& b = Table.seats[size_t(box)];
        SeatSprites& bp = seatSprites_[size_t(box)];
        // Passing all as hideStack means a full refresh clears the chips of empty bets, while a
        // single-seat refresh leaves them on the table.
        ShowAmount(b.hands[0].bet, bp.betTexts[0], bp.bets[0], all);
        // Without a split the second hand counts as 0, so a bet value left in it is not drawn.
        ShowAmount(b.split ? b.hands[1].bet : 0, bp.betTexts[1], bp.bets[1], all);
        ShowAmount(b.hands[0].insurance, bp.insuranceText, bp.insurance, all);
    }
}

void TForm1::ShowChipButtons(int32_t money) {
    const BlackjackVariant& v = Table.variant;
    using namespace button;
    // At chip value 100 the first button is the chosen one and cannot be pressed again, while the
    // other two are enabled with their plain frame. For other values the buttons are left as they
    // are.
    if (!v.actionNamesActingBox && Table.chipValue == 100) {
        // The chosen chip's look: disabled in its third cell.
        kit::Enable(buttons_[kChip1], false), kit::Frame(buttons_[kChip1], 2);
        for (int id : {kChip2, kChip3})
            kit::Enable(buttons_[size_t(id)], true), kit::Frame(buttons_[size_t(id)], 0);
    }
    // The machine keeps which chip buttons show; the money decides.
    (void)money;
}
