// Payout stacks and the settlement animations: stacks follow their first
// chip toward a point, and what is won leaves at the bottom of the screen.
#include "Main.h"
#include "gamecommon/MoveToward.h"
#include "shell/Sprites.h"

using namespace blackjack;

namespace {

// Cyan, as COLORREF keeps blue in the third byte and red in the lowest.
constexpr COLORREF kPayoutColour = 0xFFFF00;
constexpr int kFollowStep = 35;
constexpr int kInsuranceRise = 35;
constexpr float kDown = 30;

using Stack = std::array<cImage*, kStackChips>;

// The first chip one step toward the point; the others stand on it.
void StackFollow(const Stack& stack, int x, int y) {
    // Once the first chip has arrived, or is missing, the rest are not touched: the call that made
    // the last move has already stacked them. Each chip sits 3 pixels above the one below, so with
    // the first at y 200, index 2 stands at 194.
    cImage* first = stack[0];
    if (!first || gamecommon::MoveToward(first, x, y, kFollowStep)) return;
    for (int i = 1; i < kStackChips; ++i)
        kit::Place(stack[size_t(i)], first->GetX(), first->GetY() - 3.0f * float(i));
}

void PlaceOn(cImage* text, cImage* chip, float dy) {
    if (chip) kit::Place(text, chip->GetX(), chip->GetY() + dy);
}

// The move is relative, so a stack sinks 30 pixels a call for as long as the caller keeps calling.
void Down(const Stack& stack) {
    for (cImage* c : stack)
        if (c) c->MoveBy(0, kDown);
}
void Down(cImage* s) {
    if (s) s->MoveBy(0, kDown);
}

}  // namespace

// Fills the payout stack and text beside a bet; the settling methods then move them. A hand with
// no stake is skipped and keeps what its sprites had.
void TForm1::ShowPayout(int seat, PayoutKind kind) {
    if (!ValidBox(seat)) return;
    const BlackjackVariant& v = Table.variant;
    const SeatRecord& r = Table.seats[size_t(seat)];
    SeatSprites& sp = seatSprites_[size_t(seat)];
    auto show = [&](int hand, int64_t amount) {
        ShowStack(amount, sp.payouts[size_t(hand)]);
        cImage* t = sp.payoutTexts[size_t(hand)];
        SetTextKeepPlace(t, BetText(v, amount, Table.moneyUnit, Table.roomMode), v.amountFont,
                         kPayoutColour);
        kit::Shown(t, true);
    };
    // Insurance has no payout sprites of its own and borrows those of hand 0.
    if (kind == PayoutKind::Insurance) {
        if (r.hands[0].insurance != 0)
            show(0, PayoutShown(v, kind, r.hands[0].insurance, Table.commission));
        return;
    }
    // A natural pays hand 0 only; other kinds go through both hands.
    for (int h = 0; h < (kind == PayoutKind::Natural ? 1 : 2); ++h) {
        const int32_t bet = r.hands[size_t(h)].bet;
        if (bet != 0) show(h, PayoutShown(v, kind, bet, Table.commission));
    }
}

// Aims the payout at a point rise pixels above the first chip of onto: with that chip at (300,
// 400) and a rise of 35 the target is (300, 365). The text is carried along 20 pixels below the
// payout's first chip. The seat is not checked here, so callers must pass a valid one.
void TForm1::FollowPayout(int seat, int hand, const Stack& onto, int rise) {
    SeatSprites& sp = seatSprites_[size_t(seat)];
    if (!onto[0]) return;
    StackFollow(sp.payouts[size_t(hand)], int(onto[0]->GetX()), int(onto[0]->GetY()) - rise);
    PlaceOn(sp.payoutTexts[size_t(hand)], sp.payouts[size_t(hand)][0], 20);
}

// Bet, payout and both texts move by the same distance, so they keep their spacing on the way out.
void TForm1::SendDown(int seat, int hand) {
    SeatSprites& sp = seatSprites_[size_t(seat)];
    Down(sp.bets[size_t(hand)]);
    Down(sp.payouts[size_t(hand)]);
    Down(sp.payoutTexts[size_t(hand)]);
    Down(sp.betTexts[size_t(hand)]);
}

// One animation step per call. Up to frame 50 payouts move to the winning bets, from 51 to 64 they
// rest, and from 65 on both go down.
void TForm1::SettleWins(int frame) {
    const BlackjackVariant& v = Table.variant;
    const int dealer = HandValue(Table.seats[0].hands[0].cards);
    for (int s = 1; s < kSeats; ++s) {
        const SeatRecord& r = Table.seats[size_t(s)];
        // In these variants a seat without a first bet is passed over whole, even if its second
        // hand has one.
        if (v.settleByFirstBet && r.hands[0].bet == 0) continue;
        for (int h = 0; h < 2; ++h) {
            const HandBlock& hand = r.hands[size_t(h)];
            if (hand.bet == 0 || SettleOutcome(dealer, HandValue(hand.cards)) != Outcome::Win)
                continue;
            if (frame <= 50)
                FollowPayout(s, h, seatSprites_[size_t(s)].bets[size_t(h)], v.payoutRise);
            else if (frame > 64)
                SendDown(s, h);
        }
    }
}

// The same course as SettleWins with shorter times: approach to frame 10, rest to 20, leave from
// 21.
void TForm1::SettleNatural(int seat, int frame) {
    if (!ValidBox(seat) || Table.seats[size_t(seat)].hands[0].bet == 0) return;
    if (frame <= 10)
        FollowPayout(seat, 0, seatSprites_[size_t(seat)].bets[0], Table.variant.payoutRise);
    else if (frame > 20)
        SendDown(seat, 0);
}

// Moves the bet of the hand in Table.handIndex to the dealer's bank. The first steps are skipped
// until frame 8, so the bet stays put for a moment.
void TForm1::TakeLostBet(int seat, int frame) {
    const int h = Table.handIndex;
    if (!ValidBox(seat) || h < 0 || h > 1 || frame < 8) return;
    if (Table.seats[size_t(seat)].hands[size_t(h)].bet == 0) return;
    SeatSprites& sp = seatSprites_[size_t(seat)];
    StackFollow(sp.bets[size_t(h)], kDealerBank.x, kDealerBank.y);
    PlaceOn(sp.betTexts[size_t(h)], sp.bets[size_t(h)][0], 0);
}

// Mode 1 settles insurance only; other modes settle the bets of both hands.
void TForm1::SettleAgainstDealer(int mode, int frame) {
    const HandBlock& dealerHand = Table.seats[0].hands[0];
    const int dealer = HandValue(dealerHand.cards);
    for (int s = 1; s < kSeats; ++s) {
        const SeatRecord& r = Table.seats[size_t(s)];
        SeatSprites& sp = seatSprites_[size_t(s)];
        if (mode == 1) {
            if (dealerHand.flag != 0) continue;  // no insurance is settled
            // Without a dealer 21 the insurance stacks go to the bank, with no check of the
            // amount.
            if (dealer != 21) {
                StackFollow(sp.insurance, kDealerBank.x, kDealerBank.y);
                PlaceOn(sp.insuranceText, sp.insurance[0], 0);
            } else if (r.hands[0].insurance != 0) {
                // The payout approaches up to frame 50, rests through 69 and leaves with the
                // insurance from 70 on.
                if (frame <= 50) {
                    FollowPayout(s, 0, sp.insurance, kInsuranceRise);
                } else if (frame > 69) {
                    Down(sp.insurance);
                    Down(sp.payouts[0]);
                    Down(sp.payoutTexts[0]);
                    Down(sp.insuranceText);
                }
            }
            continue;
        }
        for (int h = 0; h < 2; ++h) {
            const HandBlock& hand = r.hands[size_t(h)];
            if (hand.bet == 0) continue;
            switch (SettleOutcome(dealer, HandValue(hand.cards))) {
                // A push sends the stake down without a payout. No frame is checked here, so the
                // caller's number of calls sets how far it goes.
                case Outcome::Push:
                    Down(sp.bets[size_t(h)]);
                    Down(sp.betTexts[size_t(h)]);
                    break;
                case Outcome::Loss:
                    StackFollow(sp.bets[size_t(h)], kDealerBank.x, kDealerBank.y);
                    PlaceOn(sp.betTexts[size_t(h)], sp.bets[size_t(h)][0], 0);
                    break;
                // Wins are not moved here; SettleWins animates them.
                default:
                    break;
            }
        }
    }
}
