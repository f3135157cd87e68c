/*
 * Runs a poker round as a state machine whose data lives in the sprite records: bet, win, pool,
 * hold flags and card faces. InputStep turns a stored click into a state change and, where the
 * server is needed, a pending request that Fill completes. OnReply stores the answer without
 * touching the state; the step of the current state picks it up when its animation is ready.
 * GameStep runs that step, going from betting through deal, holds and draw to the result, then to
 * double-up, jackpot or collection and back to betting.
 */
#include "PokerRound.h"

#include <string>

namespace poker {

namespace {
// The click area of a card has the same origin as its sprite in kPositions. Cards are 110 apart
// and 102 wide, so the 2 by 2 mouse box cannot touch two of them at once.
constexpr machines::Box CardBox(int card) {
    return {130 + 110 * card, 310, 102, 144};
}
constexpr int kSlideStep = 10, kSlideDistance = 125;
}  // namespace

const std::array<std::array<int, 2>, kSpriteRecords> kPositions = [] {
    std::array<std::array<int, 2>, kSpriteRecords> p{};
    p[kRecNotice] = {350, 350};
    p[kRecBetLimit] = {520, 70};
    p[kRecBar] = {250, 131};
    p[kRecMessage] = {280, 484};
    for (int i = 0; i < kHandCards; ++i) {
        p[size_t(kRecCard0 + i)] = {130 + 110 * i, 310};
        p[size_t(kRecHold0 + i)] = {138 + 110 * i, 460};
    }
    p[kRecPool] = {460, 27};
    constexpr int pile[10] = {125, 150, 175, 200, 350, 500, 525, 550, 575, 600};
    for (int i = 0; i < 10; ++i) p[size_t(kRecPile0 + i)] = {pile[i], 310};
    return p;
}();

const std::array<NumberLook, kNumberRecords> kNumberLooks = [] {
    std::array<NumberLook, kNumberRecords> t{};
    t[0] = {8, 0, 0};
    t[kNumMoney] = {8, 144, 64};
    t[kNumWin] = {6, 360, 64};
    t[kNumBet] = {4, 582, 64};
    for (int r = 0; r < kHands; ++r) t[size_t(kNumPay0 + r)] = {6, 390, PayRowY(r)};
    // The limit number is placed relative to the notice sprite at 520, 70, so the two have to be
    // moved together.
    t[kNumBetLimit] = {6, 520 + 50, 70 + 56};
    for (int n = 13; n < kNumberRecords; ++n) t[size_t(n)] = {4, 0, 0};
    return t;
}();

const std::array<ButtonLook, kButtonRecords> kButtonLooks = {{
    {"BtnRed.src", 40, 36, 0, 0},
    {"BtnExit.src", 58, 56, 92, 530},
    {"BtnSmall.src", 56, 56, 204, 534},
    {"BtnDouble.src", 56, 56, 277, 534},
    {"BtnLarge.src", 56, 56, 350, 534},
    {"BtnGetScore.src", 56, 56, 423, 534},
    {"BtnMoney10.src", 28, 32, 500, 560},
    {"BtnMoney50.src", 28, 32, 532, 560},
    {"BtnMoney100.src", 28, 32, 564, 560},
    {"BtnStart.src", 58, 56, 650, 528},
}};

namespace {
constexpr machines::TemplateLayout kLayout{kRecNotice, kRecBetLimit, kNumBetLimit, kBetLimitFrames,
                                           kRecPool,   kRecMoney,    kRecWin,      kNumMoney,
                                           kNumWin,    kCodeJoin,    kCodeLeave};
// The last numbers 1, 3 and 5 sit one below the ReplyWait values 2, 4 and 6 that DealStep and
// DoubleUpStep wait for.
constexpr machines::RequestKind kRequests[] = {{kCodeJoin, kJoin, 0},
                                               {kCodeDeal, kDeal, 1},
                                               {kCodeDraw, kDraw, 3},
                                               {kCodeDouble, kDouble, 5},
                                               {kCodeLeave, kLeave, 0}};
}  // namespace

PokerRound::PokerRound(machines::MachineIo& io) : MachineRoundOf(io, kLayout, kRequests) {}

void PokerRound::LoadRecords() {
    for (int i = 0; i < kSpriteRecords; ++i) {
        Rec(i).x = kPositions[size_t(i)][0];
        Rec(i).y = kPositions[size_t(i)][1];
    }
    Rec(kRecNotice).pass = 1;
    Rec(kRecBetLimit).pass = 1;
    Rec(kRecBar).alpha = 70;
    Rec(kRecMessage).visible = 1;
    // Card cells shown before the first deal: ten, jack, queen, king and ace of one suit. The
    // first deal request sends them as the cards on screen.
    constexpr int firstHand[kHandCards] = {9, 10, 11, 12, 0};
    constexpr int rightPile[kHandCards] = {4, 7, 10, 13, 16};
    for (int i = 0; i < kHandCards; ++i) {
        Rec(kRecCard0 + i).visible = 1;
        Rec(kRecCard0 + i).frame = firstHand[i];
        Rec(kRecPile0 + i).frame = kBackCell;
        Rec(kRecPile0 + 5 + i).frame = rightPile[i];
    }
    PlaceTables(kNumberLooks, kNumMoney, kNumPay0 + kHands - 1, kButtonLooks);
    Num(kNumBetLimit).pass = 1;
    UpdatePays();
}

void PokerRound::BeforeDraw() {
    CopyTemplateNumbers();
    // The bet and pay records are the source; the number records are just refreshed from them for
    // drawing.
    Num(kNumBet).value = Bet();
    for (int r = 0; r < kHands; ++r) Num(kNumPay0 + r).value = Rec(kRecPay0 + r).value;
}

std::optional<int32_t> PokerRound::OnReply(int32_t id, std::span<const uint8_t> msg) {
    std::string why;
    const auto r = DecodeReply(msg, &why);
    if (!r) {
        io_.Debug(("Game006: reply " + std::to_string(id) + " dropped: " + why).c_str());
        return std::nullopt;
    }
    if (id == kDeal) {
        Rec(kRecPool).value = r->pool;
        dealtCards = r->cards;
    } else if (id == kDraw) {
        // The server's credit already includes the win. It is taken out here because CollectStep
        // counts it in later: a credit of 1200 with a win of 200 shows as 1000 and 200. The
        // subtraction is done in 64 bits so it cannot overflow before the clamp.
        MoneyRef() = machines::ClampAmount(int64_t(r->money) - r->win);
        WinRef() = r->win;
        Rec(kRecWin).auxA = r->jackpot;
        // The cards are kept aside until DealStep has finished the turn, so an early reply does
        // not cut the animation short.
        dealtCards = r->cards;
    } else {
        doubleOutcome = r->outcome;
    }
    return r->reset;
}

void PokerRound::MouseDown(int x, int y, int buttonId) {
    // The click is only stored, for InputStep to use and clear. Leaving is the exception and is
    // handled at once.
    mouseBox = {x, y, 2, 2};
    if (buttonId == kBtnExit)
        ExitPressed();
    else if (buttonId >= kBtnSmall && buttonId <= kBtnStart)
        pressedButton = buttonId;
}

void PokerRound::BeforeTexts() {
    int minute = 0, second = 0, ms = 0;
    io_.LocalTime(minute, second, ms);
    mixer.Step(minute, second, ms);
}

// Drops the hold flags together with what they cause on screen, the markers and the scale left by
// CardPulse.
void PokerRound::ClearHolds() {
    for (int i = 0; i < kHandCards; ++i) {
        auto& c = Rec(kRecCard0 + i);
        c.auxA = 0;
        c.scaleX = c.scaleY = 1.0f;
        Rec(kRecHold0 + i).visible = 0;
    }
}

void PokerRound::UpdatePays() {
    const auto pays = PayAmounts(Bet());
    for (int r = 0; r < kHands; ++r) Rec(kRecPay0 + r).value = pays[size_t(r)];
}

void PokerRound::Evaluate() {
    Cards shown{};
    for (int i = 0; i < kHandCards; ++i) shown[size_t(i)] = Shown(i);
    const auto e = EvaluateHand(shown);
    // The suggestion goes into the same flags that the player toggles and that the draw request
    // sends.
    for (int i = 0; i < kHandCards; ++i) Rec(kRecCard0 + i).auxA = e.holds[size_t(i)];
    Message(kMsgHolds);
    if (e.hand > 0) {
        highlight = 1;
        Rec(kRecBar).y = BarY(e.Row());
    }
    // One evaluation per deal. Running it again on the next frame would overwrite the holds the
    // player has changed.
    evaluateNow = 0;
}

void PokerRound::GameStep() {
    switch (state) {
        case machines::kStateIdle:
            ClearHolds();
            UpdatePays();
            Message(kMsgBetting);
            highlight = 0;
            break;
        case kDealing:
            DealStep();
            // Set on each dealing frame, so it is already 1 when DealStep moves the state on to
            // kHolding.
            evaluateNow = 1;
            break;
        case kHolding:
            if (evaluateNow == 1) Evaluate();
            for (int i = 0; i < kHandCards; ++i) Rec(kRecHold0 + i).visible = Hold(i) == 1;
            break;
        case kDrawing:
            DealStep();
            break;
        case kResult:
            ResultStep();
            CardPulse();
            // Keeps the double-up at its setup stage for the moment the player chooses it.
            doubleStage = 0;
            break;
        case kDoubleUp:
            DoubleUpStep();
            break;
        case kJackpot:
            JackpotStep();
            break;
        case kCollect:
            CollectStep();
            break;
        default:
            break;
    }
}

// Serves both the deal and the draw. Ten calls show the turn cells; from the eleventh on, the
// cards land as soon as their reply is there, and until then the late notice stays up.
void PokerRound::DealStep() {
    int& i = Rec(kRecCard0).auxB;
    const int f = i < kTurnEnd ? kTurnSequence[size_t(i)] : -1;
    if (i < kTurnEnd) ++i;
    if (f < 0 && ReplyWait != 2 && ReplyWait != 4) {
        ShowNotice(machines::kNoticeCellCardsLate);
        return;
    }
    HideNotice();
    if (f >= 0) {
        // Held cards keep their face during the turn. In a deal no flag is set, so all five turn.
        for (int k = 0; k < kHandCards; ++k)
            if (Hold(k) == 0) Rec(kRecCard0 + k).frame = f;
        return;
    }
    // All five faces come from the reply, held ones included, and the flags are cleared for the
    // next evaluation.
    for (int k = 0; k < kHandCards; ++k) {
        Rec(kRecCard0 + k).frame = dealtCards[size_t(k)];
        Rec(kRecCard0 + k).auxA = 0;
    }
    // Relies on the order of PokerState: dealing 2 leads to holding 3, drawing 4 to result 5.
    ++state;
    // A count of 0 is what makes ResultStep run its opening branch.
    resultFrames = 0;
    if (state == kHolding) Sound(machines::kSoundStep);
}

// The first call announces the result, and later calls count frames until the round moves on by
// itself.
void PokerRound::ResultStep() {
    Rec(kRecBet).value = 0;
    if (resultFrames == 0) {
        Rec(kRecCard0).auxB = 0;
        ClearHolds();
        resultFrames = 1;
        highlight = 0;
        if (Win() == 0) {
            Message(kMsgLost);
            Sound(machines::kSoundLoss);
        } else {
            cardPulse = 0;
            // Marks the winning cards for CardPulse. It also sets the holds message, so the won
            // message has to follow it.
            Evaluate();
            collecting = 1;
            Message(kMsgWon);
            Sound(machines::kSoundWin);
            highlight = 1;
            // The bar goes to the row that paid, which takes precedence over the row Evaluate
            // chose. The pay records still hold the amounts of the bet although the bet itself is
            // now 0: at a bet of 50, a win of 350 matches 7 times 50 in row 3, giving y 188.
            for (int r = 0; r < kHands; ++r)
                if (Rec(kRecPay0 + r).value == Win()) Rec(kRecBar).y = BarY(r);
        }
        return;
    }
    ++resultFrames;
    // The jackpot is tested first and after fewer frames, so a round with no win still reaches it
    // before the return to betting at 31.
    if (resultFrames > 10 && Jackpot() > 0) {
        state = kJackpot;
        jackpotRunning = 1;
        // The indicator is used up here; from now on the state alone tells that a jackpot is
        // running.
        Rec(kRecWin).auxA = 0;
        Message(kMsgJackpot);
    } else if (resultFrames > 30 && Win() == 0) {
        state = machines::kStateIdle;
    } else if (resultFrames > 200 && Win() > 0) {
        state = kCollect;
    }
}

void PokerRound::CardPulse() {
    // ResultStep runs just before and may have left kResult, hence the state test. Only even
    // frames move the pulse.
    if (state != kResult || Win() == 0 || resultFrames % 2 != 0) return;
    // The pulse swings between 0 and 9, which scales the winning cards from 1.00 to 1.09.
    if (cardPulse < 1) cardPulseDirection = 1;
    if (cardPulse > 8) cardPulseDirection = -1;
    cardPulse += cardPulseDirection;
    const float scale = 1.0f + float(cardPulse) * 0.01f;
    for (int i = 0; i < kHandCards; ++i)
        if (Hold(i)) Rec(kRecCard0 + i).scaleX = Rec(kRecCard0 + i).scaleY = scale;
}

// Stage 0 sets the table and 2 waits for the player. Stage 3 waits for the reply, then goes
// through 4 to the slide in 1 and back to 2, or to the pause in 8 and the clean-up in 9.
void PokerRound::DoubleUpStep() {
    switch (doubleStage) {
        case 0:
            ClearHolds();
            for (int i = 0; i < kHandCards; ++i) Rec(kRecCard0 + i).visible = 0;
            highlight = 0;
            Message(kMsgDoubleUp);
            for (int i = 0; i < 10; ++i) {
                auto& r = Rec(kRecPile0 + i);
                r.visible = 1;
                // Earlier slides have moved these records, so their places are restored before
                // each double-up.
                r.x = kPositions[size_t(kRecPile0 + i)][0];
                r.y = kPositions[size_t(kRecPile0 + i)][1];
            }
            drawn = 0;
            doubleStage = 2;
            break;
        case 3:
            if (ReplyWait != 6) break;
            DrawDoubleUpCard();
            if (doubleOutcome == 1) {
                WinRef() = machines::ClampAmount(int64_t(Win()) * 2);
                doubleStage = 4;
                // The closed pile has five cards, so the fifth win in a row ends the double-up.
                if (drawn > 4) {
                    doubleStage = 8;
                    resultFrames = 1;
                }
            } else {
                WinRef() = 0;
                Rec(kRecBet).value = 0;
                Message(kMsgLost);
                doubleStage = 8;
                // The result counter is reused for the pause of 20 frames in stage 8.
                resultFrames = 1;
            }
            break;
        case 4:
            doubleStage = 1;
            break;
        case 1: {
            // The next closed card and the one just drawn move right together. After the first
            // draw these are records 34 and 35: 34 starts at 200 and stops at 330, the first step
            // of 10 that reaches 325. Stage 1 is entered with at most four cards drawn, so the
            // index stays inside the pile.
            auto& a = Rec(kRecPile0 + 4 - drawn);
            auto& b = Rec(kRecPile0 + 5 - drawn);
            if (a.x < kPositions[size_t(kRecPile0 + 4 - drawn)][0] + kSlideDistance) {
                a.x += kSlideStep;
                b.x += kSlideStep;
            } else {
                doubleStage = 2;
            }
            break;
        }
        case 8:
            if (++resultFrames > 20) doubleStage = 9;
            break;
        case 9:
            for (int i = 0; i < kHandCards; ++i) {
                auto& c = Rec(kRecCard0 + i);
                c.visible = 1;
                c.scaleX = c.scaleY = 1.0f;
            }
            for (int i = 0; i < 10; ++i) Rec(kRecPile0 + i).visible = 0;
            doubleStage = 0;
            highlight = 1;
            state = Win() > 0 ? int(kCollect) : int(machines::kStateIdle);
            // Moves the drawn cards into the right pile, newest first. Going from the highest
            // record down reads each source before it is overwritten: with two drawn, 40 takes 38,
            // 39 takes 37, and 36 takes 34.
            for (int i = 0; i < 5; ++i)
                Rec(kRecPile0 + 9 - i).frame = Rec(kRecPile0 + 9 - i - drawn).frame;
            for (int i = 0; i < 5; ++i) Rec(kRecPile0 + i).frame = kBackCell;
            break;
        default:
            break;
    }
}

void PokerRound::DrawDoubleUpCard() {
    int shown[10];
    // Closed cards enter this list as cell 52, which is no card value and so excludes nothing.
    for (int i = 0; i < 10; ++i) shown[i] = Rec(kRecPile0 + i).frame;
    // The mixer is stepped before each word is read, so a rejected card is followed by a new draw.
    const int v = DoubleUpCard(
        [&] {
            BeforeTexts();
            return mixer.word[0];
        },
        doubleOutcome == 1, doubleChoice, shown);
    ++drawn;
    // The first card lands in the centre record 35.
    if (drawn <= 5) Rec(kRecPile0 + 5 - drawn).frame = v;
}

void PokerRound::JackpotStep() {
    if (!jackpotRunning) return;
    // A move of 0 means the pool is empty and ends the count. The state stays as it is until the
    // player presses start or collect.
    if (poker::JackpotStep(Rec(kRecPool).value, WinRef()) > 0)
        Sound(machines::kSoundMoney);
    else
        jackpotRunning = 0;
}

void PokerRound::CollectStep() {
    ClearHolds();
    if (machines::CollectStep(WinRef(), MoneyRef()) > 0) Sound(machines::kSoundMoney);
    // A win of 0 here (a jackpot with an empty pool) returns to betting too.
    if (Win() == 0) {
        collecting = 0;
        state = machines::kStateIdle;
    }
}

void PokerRound::GameBlinks() {
    ++messageFrames;
    auto& msg = Rec(kRecMessage);
    // Hidden for 5 frames out of 20.
    msg.visible = (messageFrames / 5) % 4 != 0;
    ++barFrames;
    // Hidden for 4 frames out of 16, and throughout while highlight is 0.
    Rec(kRecBar).visible = highlight && (barFrames & 12) != 0;
}

void PokerRound::InputStep() {
    // Both tests are needed, because ResultStep clears the indicator as it enters kJackpot.
    const bool jackpotPending = Jackpot() > 0 || state == kJackpot;
    if (LeavingChecks(Bet(), jackpotPending)) return;
    const int pressed = pressedButton;
    bool accepted = false, refused = false;

    // With a jackpot to come, the result waits for it.
    if (state == kResult && Jackpot() == 0) {
        if (pressed == kBtnStart) {
            resultFrames = 0;
            // After a loss the same press goes on into the betting branch below, since that is a
            // separate test, and starts the next round with the last bet.
            if (Win() == 0) {
                state = machines::kStateIdle;
                Rec(kRecBet).value = 0;
            } else {
                state = kCollect;
                accepted = true;
            }
        } else if (pressed == kBtnCollect && Win() > 0) {
            state = kCollect;
            accepted = true;
        } else if (pressed == kBtnDouble && Win() > 0) {
            state = kDoubleUp;
            accepted = true;
        }
    }
    if (state == machines::kStateIdle) {
        if (pressed == kBtnStart) {
            int reused = 0;
            if (Bet() == 0) {
                // The last bet is repeated if the money covers it and forgotten otherwise. Before
                // any bet has been played it is 0, and start is refused.
                if (Money() >= lastBet) {
                    reused = lastBet;
                    Rec(kRecBet).value = lastBet;
                } else {
                    lastBet = 0;
                }
            }
            if (Bet() > 0) {
                // Chips were paid for when they were pressed, so only a repeated bet is charged
                // here. With 200 in money and a last bet of 50, 150 remain.
                MoneyRef() -= reused;
                Rec(kRecCard0).auxB = 0;
                lastBet = Bet();
                UpdatePays();
                Rec(kRecWin).auxA = 0;
                state = kDealing;
                PendingRequest = kCodeDeal;
                accepted = true;
            } else {
                refused = true;
            }
        } else if (pressed >= kBtnBet10 && pressed <= kBtnBet100) {
            const int c = pressed == kBtnBet10 ? 10 : pressed == kBtnBet50 ? 50 : 100;
            // A bet exactly at the limit is still accepted.
            if (c + Bet() > machines::kBetLimit) {
                ShowBetLimit();
                refused = true;
            } else if (Money() >= c) {
                Rec(kRecBet).value += c;
                MoneyRef() -= c;
                accepted = true;
            } else {
                refused = true;
            }
        }
    } else if (state == kHolding) {
        if (pressed == kBtnStart) {
            state = kDrawing;
            PendingRequest = kCodeDraw;
            // Restarts the turn at its first cell; left at 10, DealStep would skip the animation.
            Rec(kRecCard0).auxB = 0;
            accepted = true;
        }
        for (int i = 0; i < kHandCards; ++i)
            if (machines::RectsOverlap(mouseBox, CardBox(i))) {
                Rec(kRecCard0 + i).auxA ^= 1;
                accepted = true;
            }
    } else if (state == kDoubleUp && doubleStage == 2 && Win() > 0) {
        if (pressed == kBtnCollect) {
            doubleStage = 9;
            accepted = true;
        } else if (pressed == kBtnSmall || pressed == kBtnLarge) {
            doubleStage = 3;
            // The choice stays on this side. The server answers won or lost, and a card is then
            // picked to suit both.
            doubleChoice = pressed == kBtnLarge;
            PendingRequest = kCodeDouble;
            accepted = true;
        }
    } else if (state == kJackpot && (pressed == kBtnStart || pressed == kBtnCollect)) {
        state = kCollect;
        // A press during the count adds the rest of the pool in one go, so nothing is lost by
        // skipping it.
        WinRef() = machines::ClampAmount(int64_t(Win()) + Pool());
        Rec(kRecPool).value = 0;
        jackpotRunning = 0;
        accepted = true;
    }
    if (accepted) Sound(machines::kSoundPress);
    if (refused) Refused();
    pressedButton = 0;
    // Without this the same click would flip a card's hold again on the next frame.
    mouseBox = {};
}

void PokerRound::Fill(int code, Request& r) {
    if (code != kCodeDeal && code != kCodeDraw) return;
    r.bet = Bet();
    for (int i = 0; i < kHandCards; ++i) {
        if (code == kCodeDraw) r.holds[size_t(i)] = Hold(i);
        // A draw sends the dealt cards and not the frames, which hold turn cells once the cards
        // start turning.
        r.cards[size_t(i)] = code == kCodeDeal ? Shown(i) : dealtCards[size_t(i)];
    }
}

}  // namespace poker
