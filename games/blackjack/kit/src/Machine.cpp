/*
 * Plays the client's side of a round as a step machine. Load fills the seats and sends the first
 * join; while step is 0, messages, frames and buttons are ignored. Receive applies server messages
 * and sets the step with its timers, Frame runs the card flights, the deal queue, the payout shows
 * and the time-outs of the current step, and ButtonUp and MouseDown turn input into actions. They
 * share seats, actingBox and handIndex. Steps 1 and 13 wait for the server, and from 17 on the
 * game is leaving and acts on no more messages.
 */
#include "blackjack/Machine.h"

#include <algorithm>
#include <cstdio>

namespace blackjack {

namespace {

constexpr Point kMenuPlace{250, 515};
constexpr int kNaturalFrames = 45;
constexpr int kBustFrames = 40;
constexpr int kReadyFrame = 100;
constexpr int kRejoinSeconds = 15;
constexpr int kWaitingSeconds = 10;
constexpr int kLeaveRepeatSeconds = 5;

int CountedRank(uint8_t card) {
    const int n = Rank(card);
    if (n >= 10) return 10;
    return n == 1 ? 11 : n;
}

}  // namespace

Machine::Machine(const BlackjackVariant& v, Presenter& p) : variant(v), p_(p) {
    for (auto& s : seats) s.hands = {};
    // A zeroed card byte is a card back, not an empty place, so an empty queue needs kNoCard in
    // its first entry. DealStep reads that as the end; without it the queue could start with a
    // card.
    dealQueue.entries[0].card = kNoCard;
}

void Machine::Debug(const char* fmt, int a, int b, int c) {
    if (!variant.debugLines) return;
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    p_.Debug(buf);
}

void Machine::ChipButtons(int32_t money) {
    // The chips the money allows: 100 from 100, 500 from 500, all from 1000.
    Show(button::kChip1, money >= 100);
    Show(button::kChip2, money >= 500);
    Show(button::kChip3, money >= 1000);
    p_.ShowChipButtons(money);
}

void Machine::SendAction(int32_t code, int32_t value) {
    Send(EncodeAction(variant, ownSeat, actingBox, code, value));
}

void Machine::SendJoin(bool first) {
    Send(EncodeJoins(variant, ownSeat, first));
}

// The hand 1 bets go out in the order of MyBoxes, together with betsConfirmed as it stands now. A
// confirmation by the player therefore sets the flag first, while the time-out in BettingTimer
// sends the same message with 0.
void Machine::SendBetsConfirmed() {
    const Boxes b = MyBoxes();
    std::array<int32_t, 3> bets{};
    for (int i = 0; i < b.count; ++i) bets[size_t(i)] = seats[size_t(b.seats[i])].hands[0].bet;
    Send(EncodeBetsConfirmed(variant, ownSeat, std::span(bets).first(size_t(b.count)),
                             betsConfirmed ? 1 : 0));
}

void Machine::Load(const Room& room, int64_t now) {
    room_ = room;
    ownSeat = ValidSeat(room.ownSeat) ? room.ownSeat : 0;
    roomMode = room.roomMode;
    boxOffset = 0;
    moneyUnit = variant.settingsCarryMoney ? 1 : (room.moneyUnit < 1 ? 1 : room.moneyUnit);
    roundNo = variant.settingsCarryMoney ? 0 : 1;
    shoeCards = 0, shoeBlink = 0, moneyCap = 0;
    // The limits and the first chip do not depend on the dealer's name.
    limits = LimitsFor(variant, room.roomLevel, room.roomMode);
    chipPicture = limits.chipPicture;
    chipValue = limits.chipValue;
    roundLimit = RoundLimit(room.param1);
    for (int s = 0; s < kSeats; ++s) {
        SeatRecord& seat = seats[size_t(s)];
        seat = SeatRecord{};
        if (s != 0) seat.name = room.names[size_t(s)].substr(0, kNameWidth);
        seat.joinMoney = seat.roundMoney = seat.money = room.money[size_t(s)];
    }
    buttons.fill(false);
    pictures.fill(false);
    Show(button::kExit, true);
    for (int id : {button::kChip1, button::kChip2, button::kChip3}) Show(id, true);
    Show(Picture::MoneyButton, true);
    p_.LayoutSeats();
    p_.PlaySound(sound::kMusic);
    if (!variant.ownMoneyDigits) ChipButtons(Own().roundMoney);
    SendJoin(true);
    // All three clocks start now; left at an old time, the watchdogs and step time-outs could fire
    // in the first frames.
    stepTime = lastMessageTime = secondTime = now;
    step = 1;
}

// ---- receiving ----

void Machine::Receive(std::span<const uint8_t> msg, int64_t now) {
    // Any message counts as a sign of life for the watchdogs, even one that is unreadable or
    // ignored below.
    lastMessageTime = now;
    const auto h = ReadHeader(msg);
    // From step 17 on the leave is under way, and a late step or bet message must not pull the
    // game back into play.
    if (!h || step == 0 || step >= 17) return;
    // Step 16 sits out until the next round, so messages up to kPause and a join acceptance are
    // dropped here; OnStep lets steps 14 to 18 through.
    if (step == 16 && (h->id <= kPause || h->id == kJoinAccepted)) return;
    Debug("1__g_Step=%d,M=%d,Act_ID=%d ", step, seats[2].hands[0].bet, h->id);
    const auto in = DecodeIncoming(variant, msg);
    if (in) {
        // The branch is picked by message type at compile time. A type added to the message
        // variant without a branch here still compiles and is silently ignored.
        std::visit(
            [&](const auto& m) {
                using T = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<T, BetOpen>) {
                    OnBetOpen(m, now);
                } else if constexpr (std::is_same_v<T, Pause>) {
                    step = 5;
                    stepTime = now;
                } else if constexpr (std::is_same_v<T, Snapshot>) {
                    OnSnapshot(m);
                } else if constexpr (std::is_same_v<T, OtherBets>) {
                    for (int s = 0; s < kSeats; ++s) {
                        // The own seat is skipped because MouseDown and ButtonUp keep its bet, and
                        // a message sent earlier could set it back.
                        if (s == ownSeat) continue;
                        seats[size_t(s)].hands[0].bet = m.bets[size_t(s)];
                        seats[size_t(s)].hands[1].bet = m.secondBets[size_t(s)];
                    }
                    p_.ShowSeat(0);
                    Debug("ReadBET:%d,%d,%d", seats[1].hands[0].bet, seats[2].hands[0].bet,
                          seats[5].hands[0].bet);
                } else if constexpr (std::is_same_v<T, StepMessage>) {
                    OnStep(m, now);
                } else if constexpr (std::is_same_v<T, JoinAccepted>) {
                    roundNo = m.round;
                    joinAccepted = true;
                    step = 4;
                } else if constexpr (std::is_same_v<T, SeatLeft>) {
                    // Left seats show no cards (a zeroed card byte is a back).
                    seats[size_t(m.seat)] = SeatRecord{};
                    p_.ShowSeat(m.seat);
                } else if constexpr (std::is_same_v<T, SeatTaken>) {
                    SeatRecord& s = seats[size_t(m.seat)];
                    s.name = variant.seatNameFromMessage ? m.name : " ";
                    s.joinMoney = s.roundMoney = s.money = p_.PlayerMoney(m.seat);
                    p_.ShowSeat(m.seat);
                } else if constexpr (std::is_same_v<T, DealScript>) {
                    dealQueue = m;
                    dealPending = true;
                    // The acting clock stands still while cards are dealt; entering step 10 by
                    // message or from the end of step 9 starts it again.
                    countdownRunning = false;
                } else if constexpr (std::is_same_v<T, Settings>) {
                    roundNo = m.round;
                    commission = m.commission;
                    if (variant.settingsCarryMoney) {
                        moneyUnit = m.moneyUnit > 0 ? m.moneyUnit : 1;
                        moneyCap = m.moneyCap;
                    } else {
                        tableNo = m.table;
                    }
                } else if constexpr (std::is_same_v<T, HistoryRecord>) {
                    history.Add(m);
                } else if constexpr (std::is_same_v<T, Shoe>) {
                    shoeCards = m.cards;
                    shoeBlink ^= 1;
                    p_.ShowShoe();
                }
            },
            *in);
    }
    Debug("2__g_Step=%d,M=%d,Act_ID=%d ", step, seats[2].hands[0].bet, h->id);
}

void Machine::OnBetOpen(const BetOpen& m, int64_t now) {
    // A repeated message would otherwise restart the betting clock and bring back the buttons
    // after a confirmation.
    if (variant.betOpenIgnoredWhileBetting && step == 2) return;
    Debug("96----4");
    if (variant.readyOnBetOpen) SendAction(kReady, 0);
    betTime = m.betTime;
    step = 2;
    // betTime stays the server's time and drives the resend in BettingTimer; stepTimeout may be
    // the variant's own countdown and ends betting that was not confirmed.
    stepTimeout = variant.betCountdown ? variant.betCountdown : betTime;
    if (HasSeat()) {
        Show(button::kExit, true);
        for (int id : {button::kChip1, button::kChip2, button::kChip3}) Show(id, true);
        Show(Picture::MoneyButton, true);
        Show(Picture::PlaceBets, true);
        Show(button::kDeal, false);
        Show(Picture::CursorChip, false);
        if (variant.sixteenConfirms) Show(button::kSixteen, true), Show(Picture::Countdown, true);
        if (roundNo != 1 && LastBetsAny() && OwnMoney() >= LastBetsSum()) {
            if (variant.sixteenConfirms) {
                Show(button::kReBet, true);
            } else {
                Show(button::kSixteen, true);
                p_.PlaceActionMenu(1, kMenuPlace);
            }
        }
    } else {
        Show(Picture::WaitPlayers, true);
        // A watcher has nothing to bet and confirms at once. The flag also matters to
        // waitWatchdog, which watches step 2 only once the bets are confirmed.
        betsConfirmed = true;
        SendBetsConfirmed();
    }
    stepTime = now;
    if (variant.sixteenConfirms) p_.RecheckHover();
}

void Machine::OnSnapshot(const Snapshot& m) {
    for (int s = 0; s < kSeats; ++s) {
        // The change from unsplit to split shows only by comparing with the old record, so it is
        // tested before the overwrite. The pictures are shifted first, and the cards are drawn
        // once the new hands are in place.
        const bool splitNow = seats[size_t(s)].split == 0 && m.seats[size_t(s)].split == 1;
        if (splitNow) p_.SplitShift(s);
        seats[size_t(s)] = m.seats[size_t(s)];
        if (splitNow) p_.ShowSeatCards(s);
    }
    const int32_t before = seats[2].hands[0].bet;
    // The snapshot already holds the hands, so cards still queued or in flight are dropped.
    // dealPending stays as it is: with the end mark in entry 0, the next Frame finds the queue
    // finished and does what follows a normal deal.
    dealIndex = 0;
    dealQueue = DealScript{};
    dealQueue.entries[0].card = kNoCard;
    flights = {};
    if (variant.betMessagesCarryOffset) boxOffset = 0;
    p_.ShowSeat(0);
    if (step != 14) p_.ShowSeatCards(0);
    if (m.seats[2].hands[0].bet == 0 && before != 0) Debug("@@g_Step=%d", step);
    if (seats[2].hands[0].bet == 0) Debug("####g_Step=%d", step);
}

void Machine::HideBetting() {
    for (int id : {button::kDeal, button::kClear, button::kReBet, button::kSixteen, button::kExit,
                   button::kYes, button::kNo})
        Show(id, false);
    Show(Picture::CursorChip, false);
    Show(Picture::PlaceBets, false);
    Show(Picture::ExitQuestion, false);
    Show(Picture::MoneyButton, false);
}

void Machine::ClearShows() {
    for (int id : {button::kHit, button::kStand, button::kDouble, button::kSplit}) Show(id, false);
    Show(Picture::ActingMark, false);
    Show(Picture::WaitPlayers, false);
}

void Machine::OnStep(const StepMessage& m, int64_t now) {
    roundNo = m.round;
    if (m.step == kTableClosesStep) {
        // The round under way is played out: the flag takes effect in step 2 of Frame or at the
        // end of RePlayer.
        tableClosing = true;
        return;
    }
    if (step == 16 && (m.step < 14 || m.step > 18)) return;
    // Set before StepEntry runs, because the buttons shown there can stand at once and put step
    // back to 1; the other order would undo that.
    step = m.step;
    if (variant.betMessagesCarryOffset)
        p_.PlaceActionMenu(0, {0, 0});
    else
        Show(Picture::Countdown, false);
    StepEntry(m, now);
}

void Machine::StepEntry(const StepMessage& m, int64_t now) {
    switch (m.step) {
        case 3:
            stepTime = now;
            break;
        case 6:
            HideBetting();
            for (int id : {button::kChip1, button::kChip2, button::kChip3}) Show(id, false);
            p_.ShowSeat(0);
            stepTime = now;
            break;
        case 7:
            actionSent = false;
            if (HasSeat()) {
                if (variant.actionNamesActingBox && m.box != 0) {
                    actingBox = m.box;
                    p_.ShowBoxHighlight(actingBox);
                }
                // This may send a pass instead of showing the buttons, so the menu below is placed
                // only if the offer is on screen.
                OfferInsurance();
                stepTime = now;
                stepTimeout = 6;
                if (Shown(Picture::Insurance) && variant.actionNamesActingBox)
                    p_.PlaceActionMenu(5, kMenuPlace);
            } else {
                stepTimeout = 7;
                Show(Picture::WaitPlayers, true);
            }
            break;
        case 8:
            stepTime = now;
            Show(button::kInsure, false), Show(button::kPass, false),
                Show(Picture::Insurance, false);
            Show(Picture::WaitPlayers, variant.step8ShowsWaiting);
            stepTimeout = variant.step8Timeout;
            break;
        case 9:
            actingBox = m.box;
            Show(Picture::WaitPlayers, false);
            Show(button::kInsure, false), Show(button::kPass, false),
                Show(Picture::Insurance, false);
            frameCount = 0;
            for (int s = 1; s < kSeats; ++s) p_.ShowPayout(s, PayoutKind::Insurance);
            break;
        case 10:
            // A repeated step 10 for the same box keeps handIndex, so the second split hand stays
            // the acting one. The test needs the old actingBox and must come before the
            // assignment.
            if (m.box != actingBox) handIndex = 0;
            actingBox = m.box;
            Show(Picture::WaitPlayers, false);
            Show(button::kInsure, false), Show(button::kPass, false),
                Show(Picture::Insurance, false);
            p_.ShowBoxHighlight(actingBox);
            if (actingBox != 0) {
                stepTimeout = 10;
                NaturalTest(false, now);
            }
            p_.RecheckHover();
            countdownRunning = true;
            stepTime = secondTime = now;
            break;
        case 11: {
            actingBox = m.box;
            const bool mine =
                HasSeat() && (variant.everyBoxIsPlayers ? actingBox != 0 : actingBox == ownSeat);
            // split acts as the highest hand index: on the first of two hands play moves to the
            // second, and otherwise the hand stays.
            if (handIndex < seats[size_t(actingBox)].split) {
                ++handIndex;
                if (mine) {
                    ShowActionButtons(now);
                    stepTimeout = 10;
                }
                if (variant.everyBoxIsPlayers) NaturalTest(false, now);
            }
            p_.RecheckHover();
            stepTime = secondTime = now;
            break;
        }
        case 12:
            ClearShows();
            stepTimeout = 1;
            stepTime = secondTime = now;
            break;
        case 14:
            ClearShows();
            // The natural and bust shows use the same counter, so it goes back to 0 only if
            // neither of them is running and no deal is waiting.
            if (!dealPending && !naturalShow && !bustShow) frameCount = 0;
            for (int s = 1; s < kSeats; ++s) {
                p_.ShowPayout(s, PayoutKind::Win);
                p_.ShowPayout(s, PayoutKind::Insurance);
            }
            stepTime = now;
            break;
        case 16:
            HideBetting();
            ClearShows();
            Show(Picture::WaitNext, true);
            stepTime = now;
            break;
        case 17:
            // kLeavingBox shows the closing panel for 5 seconds before step 17 goes on; with
            // another box value there is no wait.
            if (m.box == kLeavingBox) {
                buttons.fill(false);
                pictures.fill(false);
                Show(Picture::Closing, true);
                stepTimeout = 5;
            } else {
                stepTimeout = 0;
            }
            stepTime = now;
            break;
        default:
            break;
    }
}

// Decides what follows once a box may act. An unsplit first hand of 21 against a dealer without
// one starts the natural show, which Frame runs for kNaturalFrames frames and then reports.
// Otherwise the player's own box gets its buttons and another box the waiting sign. step9End
// changes how long the game waits for another seat.
void Machine::NaturalTest(bool step9End, int64_t now) {
    const SeatRecord& box = seats[size_t(actingBox)];
    const SeatRecord& dealer = seats[0];
    const bool dealerNatural = HandValue(dealer.hands[0].cards) == 21 && dealer.hands[0].flag == 0;
    // When the dealer has a 21 of its own there is no natural show; a two-card 21 in the player's
    // box then goes on to ShowActionButtons, which stands for it.
    if (handIndex == 0 && actingBox != 0 && box.split == 0 && box.hands[0].flag == 0 &&
        HandValue(box.hands[0].cards) == 21 && !dealerNatural) {
        p_.ShowPayout(actingBox, PayoutKind::Natural);
        naturalShow = true;
        frameCount = 0;
        stepTimeout = 10;
        if (variant.naturalEffects && roomMode == 0) p_.PlayNaturalEffect(actingBox);
        return;
    }
    // A watcher has no controls.
    const bool mine =
        HasSeat() && (variant.everyBoxIsPlayers ? actingBox != 0 : actingBox == ownSeat);
    if (mine) {
        ShowActionButtons(now);
        stepTimeout = 10;
        if (variant.actionNamesActingBox)
            p_.PlaceActionMenu(-1,
                               IsPlayerBox(variant, ownSeat, actingBox) ? kMenuPlace : Point{0, 0});
        return;
    }
    Show(Picture::WaitPlayers, true);
    for (int id : {button::kHit, button::kStand, button::kDouble, button::kSplit}) Show(id, false);
    Show(Picture::ActingMark, false);
    stepTimeout = step9End ? (variant.otherSeatTimeout ? 15 : 3) : 10;
}

void Machine::OfferInsurance() {
    const int box = variant.insuranceFromRoundMoney ? ownSeat : actingBox;
    const SeatRecord& s = seats[size_t(box)];
    const int32_t money = variant.insuranceFromRoundMoney ? Own().roundMoney : OwnMoney();
    // Half the bet is rounded down: a bet of 25 needs 12. With less money the pass goes out
    // without asking.
    if (money < int32_t(uint32_t(s.hands[0].bet) / 2)) {
        SendAction(kPass, 0);
    } else if (HandValue(s.hands[0].cards) == 21 && s.hands[0].flag == 0) {
        SendAction(kPass, 0);
        actionSent = true;
    } else {
        Show(button::kInsure, true), Show(button::kPass, true), Show(Picture::Insurance, true);
        p_.RecheckHover();
        stepTimeout = 6;
    }
}

void Machine::ShowActionButtons(int64_t now) {
    const int box = variant.everyBoxIsPlayers ? actingBox : ownSeat;
    SeatRecord& s = seats[size_t(box)];
    // The player's boxes share one purse, kept at the own seat. Its money is copied to the acting
    // box so that the double and split tests below see the amount that can be spent.
    if (variant.everyBoxIsPlayers && box != ownSeat && HasSeat()) {
        s.money = Own().money;
        s.joinMoney = Own().joinMoney;
        p_.ReportMoney(s.money, ownSeat);
    }
    for (int id : {button::kHit, button::kStand, button::kDouble, button::kSplit}) Show(id, false);
    const HandBlock& hand = s.hands[size_t(handIndex)];
    const uint8_t c0 = hand.cards[0], c1 = hand.cards[1];
    // Two cards worth 21, such as king and ace, and an ace after a split need no choice, so the
    // stand is sent for the player. A split ace therefore gets no hit, whatever its second card.
    if (Rank(c0) > 9 || Rank(c0) == 1) {
        if (CountedRank(c0) + CountedRank(c1) == 21 || (s.split && Rank(c0) == 1)) {
            Show(Picture::Countdown, false);
            p_.PlaceActionMenu(0, {0, 0});
            // Frame has no case for step 1, so the game rests there until the server sends the
            // next step, and no time-out sends a second stand.
            step = 1;
            SendAction(kStand, handIndex);
            return;
        }
    }
    const int32_t money = s.money;
    Show(button::kHit, true), Show(button::kStand, true);
    if (variant.actionNamesActingBox) p_.PlaceActionMenu(2, kMenuPlace);
    if (hand.flag == 0 && money >= hand.bet) {
        Show(button::kDouble, true);
        if (variant.actionNamesActingBox) p_.PlaceActionMenu(3, kMenuPlace);
    }
    // Tens and face cards pair with each other, so king and ten can split. A box that is already
    // split gets no further split button.
    const bool pair = Rank(c0) == Rank(c1) || (Rank(c0) > 9 && Rank(c1) > 9);
    if (!s.split && money >= s.hands[0].bet && s.hands[0].flag == 0 && s.hands[1].flag == 0 &&
        pair) {
        Show(button::kSplit, true);
        if (variant.actionNamesActingBox) p_.PlaceActionMenu(4, kMenuPlace);
    }
    stepTime = now;
    p_.RecheckHover();
}

// ---- cards ----

bool Machine::DealStep() {
    // Starts the next queued card and returns true only when the queue is used up. One card flies
    // at a time: while a flight is busy nothing starts, so the last card has landed before the
    // deal counts as finished.
    for (const auto& f : flights)
        if (f.busy) return false;
    if (dealIndex > 11 || dealQueue.entries[size_t(dealIndex)].card == kNoCard) {
        dealIndex = 0;
        dealQueue = DealScript{};
        dealQueue.entries[0].card = kNoCard;
        flights = {};
        dealPending = false;
        return true;
    }
    const DealEntry e = dealQueue.entries[size_t(dealIndex)];
    // Moved on before the check, so an entry that cannot be played is skipped in the next frame
    // instead of blocking the queue.
    const int sprite = dealIndex++;
    if (!e.Playable()) return false;  // a seat, hand or place out of range is skipped
    for (auto& f : flights) {
        if (f.busy) continue;
        f = Flight{};
        f.busy = true;
        f.sprite = sprite;
        f.path = PathType(ownSeat, e.seat);
        f.seat = e.seat, f.hand = e.hand, f.place = e.place, f.card = e.card;
        break;
    }
    p_.PlaySound(sound::kCard);
    // The gauge counts down locally between shoe messages and stops at 31; the next message
    // replaces the count.
    if (variant.shoeGauge && shoeCards > 31) --shoeCards;
    return false;
}

void Machine::AnimateCards(int64_t now) {
    for (auto& f : flights) {
        if (!f.busy) continue;
        // A flying card holds the step clock at now, so no time-out based on stepTime runs out
        // during the flight.
        stepTime = now;
        // The path is worked out anew in each frame from the seat's present split, so a split
        // during the flight redirects the card. An empty path ends the flight at once.
        const auto path =
            CardPath(variant, f.path, PathEntry(f.hand, seats[size_t(f.seat)].split, f.place));
        if (size_t(f.keyframe) >= path.size()) {
            f = Flight{};
            continue;
        }
        const Keyframe& k = path[size_t(f.keyframe)];
        const bool blink = variant.shoeBlinkBacks && shoeBlink == 1;
        bool cleared = false;
        // hold counts the extra frames of a keyframe: hold 0 moves on in the next frame, hold 2
        // keeps the picture for three frames in all. The picture is set in the first of them.
        if (f.hold == 0) {
            switch (k.kind) {
                case keyframe::kShowDealt0:
                case keyframe::kShowDealt:
                    f.picture = CardPicture(f.card, 0, blink);
                    f.at = k.at;
                    f.visible = true;
                    break;
                case keyframe::kShowFace:
                    f.at = k.at;
                    f.picture = CardPicture(k.face, 0, blink);
                    f.visible = variant.flightShownFromKind3;
                    break;
                case keyframe::kLand: {
                    Hand& cards = seats[size_t(f.seat)].hands[size_t(f.hand)].cards;
                    // The card goes only into an empty place, so one that is already filled is
                    // neither overwritten nor drawn again.
                    const bool empty = cards[size_t(f.place)] == kNoCard;
                    if (empty) cards[size_t(f.place)] = f.card;
                    const int seat = f.seat, hand = f.hand;
                    f = Flight{};
                    cleared = true;
                    if (empty) p_.ShowHand(seat, hand);
                    break;
                }
                default:
                    f = Flight{};
                    cleared = true;
                    break;
            }
            if (cleared) continue;
            f.scale = variant.flightScaled ? k.scale : 100;
            f.turn = k.turn;
            f.opacity = k.opacity;
            f.hold = k.hold;
            if (f.hold == 0) ++f.keyframe;
        } else if (--f.hold == 0) {
            ++f.keyframe;
        }
    }
}

// ---- the frame ----

void Machine::Frame(int64_t now) {
    if (step == 0) return;
    if (step >= 1 && step <= 16) {
        AnimateCards(now);
        if (variant.shoeGauge) p_.ShowShoe();
        if (step == 6 && !dealPending) {
            SendAction(kStep6Answer, 0);
            step = 13, waitReason = kWaitStep6, stepTime = now;
        }
    }
    if (dealPending) {
        // A pending deal takes the whole frame: the shows, the step switch and the watchdogs below
        // wait, and stepTime is held at now. When it ends, a hand over 21 goes to the bust show,
        // and otherwise the server is told that the cards are shown. Steps 14 and 16 keep their
        // step, as play is over for this client by then.
        if (DealStep() && step != 6) {
            const SeatRecord& box = seats[size_t(actingBox)];
            if (HandValue(box.hands[size_t(handIndex)].cards) > 21 && !bustShow) {
                bustShow = true;
                frameCount = 0;
                stepTime = now;
                return;
            }
            if (step != 16 && step != 14) {
                step = 13;
                waitReason = kWaitCardsShown;
                Send(EncodeCardsShown(variant, ownSeat));
            }
        }
        stepTime = now;
        return;
    }
    if (naturalShow) {
        const bool waiting = variant.naturalEffects && roomMode == 0 && p_.EffectsPlaying();
        if (!waiting) {
            // Counts 0 to 44 are drawn and the next pass reports to the server. Where natural
            // effects play, counting waits until they end.
            if (frameCount < kNaturalFrames) {
                p_.SettleNatural(actingBox, frameCount++);
            } else {
                SendAction(kNaturalShown, handIndex);
                naturalShow = false;
                frameCount = 0;
                if (step != 16) step = 13, waitReason = kWaitNatural;
            }
        }
    } else if (bustShow && step != 14) {
        if (frameCount < kBustFrames) {
            p_.TakeLostBet(actingBox, frameCount++);
        } else {
            SendAction(kBustShown, handIndex);
            bustShow = false;
            frameCount = 0;
        }
    }

    switch (step) {
        case 2:
            if (tableClosing) {
                Show(Picture::MoneyButton, false);
                SendAction(kLeaving, 0);
                step = 17, stepTimeout = 0, stepTime = now;
                dealPending = naturalShow = bustShow = false;
                break;
            }
            if (variant.betTimer) BettingTimer(now);
            break;
        case 3:
            if (Elapsed(stepTime, kRejoinSeconds, now)) {
                SendJoin(false);
                stepTime = now;
                if (++rejoinTries > 2) step = 17, stepTimeout = 0;
            }
            break;
        case 4:
            if (joinAccepted) {
                Send(EncodeJoineds(variant, ownSeat));
                step = 13, waitReason = kWaitJoined, stepTime = now;
            }
            break;
        case 5:
            // After the pause the game goes back to step 4, which confirms the join again if
            // joinAccepted is set and otherwise waits for it.
            if (Elapsed(stepTime, 5, now)) step = 4;
            break;
        case 6:
            if (Elapsed(stepTime, 5, now)) {
                SendAction(kStep6Answer, 0);
                step = 13, waitReason = kWaitStep6, stepTime = now;
            }
            break;
        case 7:
            // Two limits run on one clock. The 7-second one repeats its pass until the server
            // moves on and also serves watchers; the stepTimeout one, 6 seconds for a seated
            // player, comes first, passes once and goes to step 13.
            if (Elapsed(stepTime, 7, now)) {
                SendAction(kPass, 0);
                Show(button::kInsure, false), Show(button::kPass, false),
                    Show(Picture::Insurance, false);
                stepTime = now;
            } else if (Elapsed(stepTime, stepTimeout, now) && !actionSent && HasSeat()) {
                Show(button::kInsure, false), Show(button::kPass, false),
                    Show(Picture::Insurance, false);
                SendAction(kPass, 0);
                actionSent = true;
                step = 13, waitReason = kWaitInsuranceTimeout, stepTime = now;
            }
            break;
        case 8:
            if (Elapsed(stepTime, stepTimeout, now)) {
                SendAction(kStep8Answer, 0);
                stepTime = now;
            }
            break;
        case 9:
            if (frameCount >= 6 && frameCount <= 29) p_.SettleAgainstDealer(1, frameCount);
            if (frameCount > 30) {
                // step changes before NaturalTest, since a two-card 21 or a split ace makes the
                // buttons stand at once and sets step to 1. Setting 10 afterwards would start a
                // turn that is already over.
                step = 10;
                SendAction(kReady, 1);
                Debug("96----1");
                NaturalTest(true, now);
                frameCount = 0;
                countdownRunning = true;
                stepTime = secondTime = now;
            }
            ++frameCount;
            break;
        case 10:
            ActingCountdown(now);
            break;
        case 11:
            // Step 11 lasts one frame: the entry code has done its work, and the countdown goes on
            // in step 10.
            step = 10;
            break;
        case 12:
            if (HasSeat()) {
                if (Elapsed(stepTime, 10, now)) step = 13, waitReason = kWaitStep12, stepTime = now;
            } else if (Elapsed(stepTime, stepTimeout, now)) {
                SendAction(kWatcherWait, 0);
                stepTime = now;
            }
            break;
        case 13:
            // The common waiting place after an answer. A reminder with waitReason goes out every
            // 10 seconds, so code that enters step 13 sets waitReason along with it to tell the
            // server what is awaited.
            if (Elapsed(stepTime, kWaitingSeconds, now)) {
                Send(EncodeWaitings(variant, ownSeat, waitReason));
                stepTime = now;
            }
            break;
        case 14:
            if (frameCount >= 6 && frameCount <= 29) p_.SettleAgainstDealer(0, frameCount);
            if (frameCount >= 31 && frameCount <= 89) {
                p_.SettleWins(frameCount);
                p_.SettleAgainstDealer(1, frameCount);
            }
            if (frameCount == kReadyFrame) {
                SendAction(kReady, 0);
                Debug("96----2");
            }
            // Both limits must be met: the frames, so that with the default of 90 the wins have
            // been drawn, and the seconds, so that a fast display does not cut the result short.
            // This may come before kReadyFrame, but RePlayer sends kReady in any case.
            if (frameCount >= variant.settleEndFromFrame &&
                Elapsed(stepTime, variant.settleEndSeconds, now)) {
                step = 15;
                stepTime = now;
                Debug("@@RePlayer....");
            }
            ++frameCount;
            break;
        case 15:
            RePlayer(now);
            break;
        case 17:
            if (roomMode >= variant.leaveRoomModeFrom && roomMode <= variant.leaveRoomModeTo) {
                if (variant.watchdog) {
                    // The English room leaves without a panel.
                    buttons.fill(false);
                    pictures.fill(false);
                    for (auto& s : seats) s = SeatRecord{};
                }
                step = 18;
                Send(EncodeLeaves(variant, ownSeat));
                stepTime = now;
                stepTimeout = kLeaveRepeatSeconds;
                leaveAnswered = true;
            } else if (Elapsed(stepTime, stepTimeout, now)) {
                ShowEndPanelStep(now);
            }
            break;
        case 18:
            // Receive acts on nothing from step 17 on, so the leave is repeated every 5 seconds
            // without waiting for an answer.
            if (Elapsed(stepTime, kLeaveRepeatSeconds, now)) {
                Send(EncodeLeaves(variant, ownSeat));
                stepTime = now;
            }
            break;
        default:
            break;
    }

    // Silence is measured from the later of the last message and waitFrom. After 60 quiet seconds
    // of betting the count starts at the confirmation, not 60 seconds back.
    if (variant.waitWatchdog) {
        // While betting the server waits for the player, who can leave; once
        // the bets are confirmed, and in any other step, a silent server
        // would hold the game for ever.
        if ((step == 2 && !betsConfirmed) || step >= 17)
            waitFrom = now;
        else if (Elapsed(std::max(lastMessageTime, waitFrom), variant.watchdogLeaveSeconds, now))
            Leave(now);
    }
    // The longer limit is tested first. With the defaults the game starts to leave after 50 silent
    // seconds, and if the silence lasts to 55 the program is closed, whatever step the leave has
    // reached.
    if (variant.watchdog) {
        if (Elapsed(lastMessageTime, variant.watchdogCloseSeconds, now)) {
            p_.Debug("Close...");
            p_.CloseProgram();
        } else if (step < 17 && Elapsed(lastMessageTime, variant.watchdogLeaveSeconds, now)) {
            // Entered once: Step 17 then runs its end panel and its leave.
            step = 17, stepTimeout = 0, stepTime = now;
            dealPending = naturalShow = bustShow = false;
        }
    }
}

// Counts the acting time down one second at a time, but only while countdownRunning is set. With
// 10 seconds, the buttons of the player's box go at 0 and the stand is sent a second later, at -1.
// No choice can be made between the two, so the stand does not cross a click.
void Machine::ActingCountdown(int64_t now) {
    if (countdownRunning && Elapsed(secondTime, 1, now)) {
        --stepTimeout;
        secondTime = now;
    }
    const bool mine =
        HasSeat() && (variant.everyBoxIsPlayers ? actingBox != 0 : actingBox == ownSeat);
    if (mine) Show(Picture::ActingMark, stepTimeout > 0);
    if (stepTimeout == 0 && mine) {
        for (int id : {button::kHit, button::kStand, button::kDouble, button::kSplit})
            Show(id, false);
        Show(Picture::ActingMark, false);
        Show(Picture::Countdown, false);
        if (variant.actionNamesActingBox) p_.PlaceActionMenu(0, {0, 0});
    }
    if (mine && stepTimeout < 0) {
        // The time-out stand goes out for the player's own box only.
        SendAction(kStand, handIndex);
        step = 13, waitReason = kWaitActTimeout, stepTime = now;
        // The stand above was for the first split hand, so handIndex moves to the second only
        // after it was sent.
        if (seats[size_t(actingBox)].split > handIndex) ++handIndex, stepTime = now;
    } else if (!mine && variant.otherSeatTimeout && stepTimeout <= 0) {
        step = 13, waitReason = kWaitActTimeout, stepTime = now;
    }
}

void Machine::BettingTimer(int64_t now) {
    SeatRecord& own = Own();
    // This branch serves watchers and players who have confirmed but are still in step 2; an
    // unconfirmed player meets stepTimeout below first when it is the shorter one. betTime drops
    // to 3, so the message is then repeated every 6 seconds.
    if (Elapsed(stepTime, betTime + 3, now)) {
        SendBetsConfirmed();
        betTime = 3;
        stepTime = now;
        HideBetting();
        for (int id : {button::kChip1, button::kChip2, button::kChip3}) Show(id, false);
    } else if (!betsConfirmed && HasSeat() && Elapsed(stepTime, stepTimeout, now)) {
        HideBetting();
        for (int id : {button::kChip1, button::kChip2, button::kChip3}) Show(id, false);
        // The bet is sent once more before the confirmation, which carries 0 because the player
        // did not confirm.
        Send(EncodeBoxBet(variant, ownSeat, 0, own.hands[0].bet));
        p_.ShowSeat(0);
        Show(Picture::Countdown, false);
        step = 13, waitReason = kWaitBetTimeout, stepTime = now;
        Show(Picture::WaitPlayers, true);
        if (own.hands[0].bet != lastBets[0]) lastBets[0] = own.hands[0].bet;
        SendBetsConfirmed();
    }
}

// Ends a round and asks for the next. joinAccepted is reset before the join is sent, so step 4
// waits for the new answer instead of taking the old one. roundNo moves on by one here until a
// message from the server sets it.
void Machine::RePlayer(int64_t now) {
    Show(Picture::ExitQuestion, false), Show(button::kYes, false), Show(button::kNo, false);
    Show(Picture::WaitNext, false);
    SendAction(kReady, 0);
    Debug("96----3");
    for (int s = 0; s < kSeats; ++s) {
        SeatRecord& seat = seats[size_t(s)];
        // The money at round start is the amount that clearing and re-betting can go back to, so
        // it is fixed after the settlement and before new bets.
        seat.roundMoney = seat.money;
        seat.ClearRound();
        p_.ShowSeatCards(s);
    }
    p_.ShowSeat(0);
    p_.ReportMoney(OwnMoney(), variant.ownMoneyReportedWithSeat ? ownSeat : -1);
    ChipButtons(Own().roundMoney);
    Show(Picture::WaitPlayers, false);
    betsConfirmed = joinAccepted = false;
    ++roundNo;
    handIndex = dealIndex = 0;
    dealPending = naturalShow = bustShow = countdownRunning = false;
    p_.LayoutSeats();
    if (!HasSeat() && roundNo >= roundLimit)
        Show(button::kExit, true), Show(Picture::MoneyButton, true);
    SendJoin(false);
    rejoinTries = 0;
    step = 13, waitReason = kWaitNewRound;
    // Comes after step 13 is set, so a closing table overrides the wait for a new round.
    if (tableClosing) {
        step = 17, stepTimeout = 0;
        dealPending = naturalShow = bustShow = false;
    }
    stepTime = lastMessageTime = now;
    p_.RecheckHover();
    Debug("@@RePlayer....2 ");
}

// Runs once, since it moves step from 17 to 18. The first leave message follows 5 seconds later
// from step 18, which gives the panel time to be seen.
void Machine::ShowEndPanelStep(int64_t now) {
    for (int id : {button::kReBet, button::kSixteen, button::kExit, button::kYes, button::kNo,
                   button::kChip1, button::kChip2, button::kChip3})
        Show(id, false);
    for (Picture pic :
         {Picture::MoneyButton, Picture::PlayerData, Picture::Closing, Picture::ExitQuestion})
        Show(pic, false);
    Show(Picture::Score, true);
    chipPicture = limits.chipPicture;
    chipValue = limits.chipValue;
    betsConfirmed = joinAccepted = false;
    handIndex = 0;
    ++roundNo;
    p_.LayoutSeats();
    p_.ShowEndPanel();
    stepTime = now;
    step = 18;
    stepTimeout = kLeaveRepeatSeconds;
    leaveAnswered = true;
}

void Machine::MoneyDelta(int32_t amount) {
    SeatRecord& own = Own();
    own.money += amount;
    // Clearing and re-betting can set money from roundMoney, so a credit added to both survives
    // them.
    if (variant.moneyDeltaToRoundMoney) own.roundMoney += amount;
    p_.ShowSeat(HasSeat() ? ownSeat : 1);
}

// ---- input ----

void Machine::Leave(int64_t now) {
    for (int id : {button::kExit, button::kDeal, button::kClear, button::kReBet, button::kSixteen,
                   button::kYes, button::kNo})
        Show(id, false);
    for (Picture pic :
         {Picture::MoneyButton, Picture::CursorChip, Picture::ExitQuestion, Picture::Countdown})
        Show(pic, false);
    if (variant.actionNamesActingBox) p_.PlaceActionMenu(0, {0, 0});
    p_.PlaySound(sound::kLeave);
    SendAction(kLeaving, 0);
    step = 17, stepTimeout = 0, stepTime = now;
    // A pending deal makes Frame return before the step switch, so it is dropped here to let step
    // 17 run in the next frame.
    dealPending = naturalShow = bustShow = false;
}

void Machine::MouseDown(int x, int y, int64_t now) {
    if (step != 2 || !HasSeat()) return;
    if (moneyCap != 0 && OwnMoney() >= moneyCap) return;
    if (Shown(Picture::ExitQuestion) && variant.exitAsks) return;
    const auto offset = BetAreaAt(variant, x, y);
    if (!offset) return;
    const int box = ownSeat + *offset;
    if (!ValidBox(box)) return;  // no box past seat 5
    boxOffset = variant.betMessagesCarryOffset ? *offset : 0;
    SeatRecord& target = seats[size_t(box)];
    SeatRecord& own = Own();
    // The sum is formed in 64 bits so that it cannot overflow. The limit itself is allowed: with a
    // maximum of 2000, a bet of 1900 takes a chip of 100 and a bet of 1950 refuses it.
    if (own.money < chipValue || betsConfirmed ||
        int64_t(target.hands[0].bet) + chipValue > limits.maxBet) {
        p_.PlaySound(sound::kRefuse);
        boxOffset = 0;
        return;
    }
    target.hands[0].bet += chipValue;
    own.money -= chipValue;
    if (variant.ownMoneyReportedWithSeat) p_.ReportMoney(own.money, ownSeat);
    Send(EncodeBoxBet(variant, ownSeat, *offset, target.hands[0].bet));
    p_.PlaySound(sound::kChip);
    for (int id : {button::kSixteen, button::kExit, button::kYes, button::kNo}) Show(id, false);
    Show(Picture::MoneyButton, false);
    Show(Picture::ExitQuestion, false);
    Show(button::kDeal, true), Show(button::kClear, true);
    ChipButtons(own.money);
    p_.ShowSeat(ownSeat);
    if (variant.actionNamesActingBox) {
        const int show = Shown(button::kReBet)     ? 3
                         : Shown(button::kClear)   ? 2
                         : Shown(button::kSixteen) ? 1
                                                   : 0;
        p_.PlaceActionMenu(show, kMenuPlace);
    }
    boxOffset = 0;
}

void Machine::ButtonUp(int id, int64_t now) {
    // A hidden button takes no click, so hiding a button is what forbids its action; cases such as
    // double and split rely on this and do not test the hand again.
    if (step == 0 || !Shown(id)) return;
    if (variant.exitAsks && Shown(Picture::ExitQuestion) && id != button::kYes && id != button::kNo)
        return;
    SeatRecord& own = Own();
    const Boxes boxes = MyBoxes();
    auto rememberBets = [&] {
        // Boxes the player does not have are set to 0, so that no older bet stays in the
        // remembered ones.
        for (int i = 0; i < 3; ++i)
            lastBets[size_t(i)] = i < boxes.count ? seats[size_t(boxes.seats[i])].hands[0].bet : 0;
    };
    const bool capped = moneyCap != 0 && own.money >= moneyCap;
    switch (id) {
        case button::kDeal:
            if (capped) {
                Show(button::kDeal, false), Show(button::kReBet, false),
                    Show(button::kSixteen, false);
                return;
            }
            if (variant.raisesToMinBet && own.hands[0].bet < limits.minBet) {
                // The own seat pays the difference alone: a bet of 300 with a minimum of 500 takes
                // 200 more. The raised bet is sent before the confirmation that includes it.
                own.money -= limits.minBet - own.hands[0].bet;
                own.hands[0].bet = limits.minBet;
                p_.ShowSeat(0);
                Send(EncodeBoxBet(variant, ownSeat, 0, own.hands[0].bet));
                p_.Debug("下注小於最小注...");
            }
            betsConfirmed = true;
            HideBetting();
            p_.PlaySound(sound::kConfirm);
            SendBetsConfirmed();
            rememberBets();
            return;
        case button::kClear:
            Show(button::kDeal, false), Show(button::kClear, false);
            SendAction(kClearBets, 0);
            // Here each box's bet goes back to the purse one by one. The other way resets money to
            // the round's start, which undoes a single bet in one go.
            if (variant.actionNamesActingBox) {
                for (int i = 0; i < boxes.count; ++i) {
                    int32_t& bet = seats[size_t(boxes.seats[i])].hands[0].bet;
                    own.money += bet;
                    bet = 0;
                }
                p_.ReportMoney(own.money, ownSeat);
                if (LastBetsAny() && own.money >= LastBetsSum()) Show(button::kSixteen, true);
                p_.ShowSeat(0);
                p_.PlaceActionMenu(Shown(button::kSixteen) ? 1 : 0, kMenuPlace);
            } else {
                own.money = own.roundMoney;
                own.hands[0].bet = 0;
                p_.ShowSeat(0);
                Show(button::kReBet, true);
            }
            Show(Picture::MoneyButton, true);
            return;
        case button::kReBet:
        case button::kSixteen:
            if (id == button::kSixteen && variant.sixteenConfirms) {
                betsConfirmed = true;
                own.confirmed = 1;
                HideBetting();
                p_.PlaySound(sound::kConfirm);
                SendBetsConfirmed();
                lastBets[0] = own.hands[0].bet;
                return;
            }
            // roundMoney is compared because money restarts from it below. With 1000 at round
            // start, 300 now on the table and last bets of 200, money goes back to 1000 and then
            // to 800, so the 300 is not charged as well.
            if (own.roundMoney < LastBetsSum()) return;
            if (capped) {
                Show(button::kReBet, false), Show(button::kSixteen, false);
                return;
            }
            p_.Debug("@@續押...");
            own.money = own.roundMoney;
            for (int i = 0; i < boxes.count; ++i)
                seats[size_t(boxes.seats[i])].hands[0].bet = lastBets[size_t(i)];
            own.money -= LastBetsSum();
            ChipButtons(own.money);
            p_.ShowSeat(0);
            if (variant.sixteenConfirms) {
                Send(EncodeBoxBet(variant, ownSeat, 0, own.hands[0].bet));
                betsConfirmed = true;
                SendBetsConfirmed();
                p_.PlaySound(sound::kConfirm);
                HideBetting();
            } else {
                p_.ReportMoney(own.money, ownSeat);
                Show(button::kDeal, true);
                Show(button::kReBet, false), Show(button::kSixteen, false);
                p_.PlaceActionMenu(2, kMenuPlace);
                rememberBets();
            }
            return;
        case button::kInsure:
        case button::kPass:
            SendAction(id == button::kInsure ? kInsure : kPass, handIndex);
            Show(button::kInsure, false), Show(button::kPass, false),
                Show(Picture::Insurance, false);
            p_.PlaceActionMenu(0, {0, 0});
            p_.PlaySound(id == button::kInsure ? sound::kConfirm : sound::kChoose);
            // Step 1 ends the time-outs of step 7, so the answer is not followed by an automatic
            // pass.
            step = 1;
            return;
        case button::kHit:
            for (int b : {button::kHit, button::kStand, button::kDouble, button::kSplit})
                Show(b, false);
            p_.PlaySound(sound::kConfirm);
            SendAction(kHit, handIndex);
            // Unlike a stand, a hit leaves the step as it is and gives the box a fresh 10 seconds.
            stepTimeout = 10;
            return;
        case button::kStand:
        case button::kDouble:
            for (int b : {button::kHit, button::kStand, button::kDouble, button::kSplit})
                Show(b, false);
            Show(Picture::ActingMark, false);
            p_.PlaceActionMenu(0, {0, 0});
            p_.PlaySound(sound::kConfirm);
            SendAction(id == button::kStand ? kStand : kDouble, handIndex);
            step = 1;
            return;
        case button::kSplit:
            for (int b : {button::kHit, button::kStand, button::kDouble, button::kSplit})
                Show(b, false);
            p_.PlaySound(sound::kConfirm);
            SendAction(kSplit, 0);
            return;
        case button::kExit:
            if (!variant.exitAsks) {
                Leave(now);
                return;
            }
            HideBetting();
            p_.PlaySound(sound::kLeave);
            Show(Picture::ExitQuestion, true), Show(button::kYes, true), Show(button::kNo, true);
            return;
        case button::kChip1:
        case button::kChip2:
        case button::kChip3: {
            p_.PlaySound(sound::kChoose);
            const ChipChoice c = ChipOfButton(id - button::kChip1);
            chipPicture = c.picture;
            chipValue = c.value;
            return;
        }
        case button::kYes:
            Show(Picture::ExitQuestion, false);
            Leave(now);
            return;
        case button::kNo:
            p_.PlaySound(sound::kLeave);
            Show(Picture::ExitQuestion, false), Show(button::kYes, false), Show(button::kNo, false);
            // Answering no brings the betting controls back while a seated player can still bet;
            // otherwise the waiting sign returns instead.
            if (step == 2 && HasSeat()) {
                if (variant.exitAsks) {
                    Show(button::kExit, true), Show(button::kSixteen, true),
                        Show(Picture::MoneyButton, true);
                    for (int c : {button::kChip1, button::kChip2, button::kChip3}) Show(c, true);
                } else {
                    Show(button::kExit, false), Show(Picture::MoneyButton, false);
                    Show(Picture::CursorChip, true);
                }
                Show(button::kDeal, !variant.exitAsks);
                Show(Picture::PlaceBets, true);
                if (roundNo != 1 && LastBetsAny() && own.money >= LastBetsSum())
                    Show(button::kReBet, true);
            } else {
                Show(Picture::WaitPlayers, true);
                Show(button::kExit, false), Show(Picture::MoneyButton, false);
            }
            p_.RecheckHover();
            return;
        default:
            return;
    }
}

bool Machine::CloseRequested(bool moneyPanelBusy, int64_t now) {
    // True lets the window close. With the handler on, a request that starts the leave answers
    // false, and a later one passes because step is at least 17 by then.
    if (!variant.closeHandler || step == 0) return true;
    // Once the player has left, the window may close: nothing else ends it.
    if (step >= 17) return true;
    // A busy money panel or a hidden exit button, as after the first chip of a round, refuses the
    // close without leaving.
    if (!moneyPanelBusy && Shown(button::kExit)) Leave(now);
    return false;
}

}  // namespace blackjack
