// The round flow of the sic bo form: the sixteen states, the one-second
// clock, the watchdog, the end of betting, the reset and leaving.
#include <cstdio>

#include "Main.h"
#include "text/Big5.h"
#include "win/Clock.h"
#include "win/Debug.h"

using namespace sicbo;

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner) : cGameForm(::Variant(16), owner) {
    SetBounds(0, 0, 798, 566);
}

TForm1::~TForm1() = default;

// Whole seconds of the monotonic tick: a clock set back cannot stop it.
bool TForm1::SecondTick() {
    return Seconds.Due(win::GetTickCount());
}

// Returns true in the frame in which a second passes, so callers can redraw digits and play sounds
// once per second. Countdown stops at 0 and keeps testing as expired until someone sets it again.
bool TForm1::CountSeconds() {
    if (!SecondTick()) return false;
    if (Countdown > 0) --Countdown;
    return true;
}

// Movement advances once per call, while waiting times follow the clock. The state runs first, so
// if it switches to closing, the watchdog already stands still in the same frame.
void TForm1::LogicFrame() {
    StepState();
    WatchdogStep();
}

// The watchdog counts its own seconds, so silence ends the game in every
// state but the closing one.
void TForm1::WatchdogStep() {
    if (GameState == kClosing || GameState == kLoad) return;
    if (!WatchdogSeconds.Due(win::GetTickCount())) return;
    if (LinkWatchdog > 0) --LinkWatchdog;
    // GameMessage refills the counter to 40, so the check goes out after 30 silent seconds. It
    // goes out once per silence, because this line is reached only when a second has passed.
    if (LinkWatchdog == 10) SendGameMessage(kLinkCheck);
    if (LinkWatchdog == 0) {
        kit::Shown(linkOff, true);
        GameState = kClosing;
        // Leaves the notice on screen for five seconds before kClosing closes the form; room 7
        // does not wait.
        Countdown = 5;
    }
}

// Runs one frame of the current state. A round start message leads from kWaitRound through the box
// animation to betting, and EndBetting returns to kWaitRound. The dice message then starts
// kResult, followed by collecting, payout and kCleared, after which ResetTable moves on to
// kPlayOn. The payout is skipped when the player has no winning bet.
void TForm1::StepState() {
    switch (GameState) {
        case kLoad:
            if (Lib() && RoomMode < 3)
                Lib()->InitialEdit(nullptr, nullptr, 32, 576, 302, 16, 50, 12,
                                   text::B5("細明體").c_str());
            LoadTable();
            if (Lib()) {
                Lib()->ShowLogo(false);
                if (RoomMode < 3) Lib()->ShowEdit(true);
            }
            break;
        case kWaitRound:
            CountSeconds();
            // The count is simply started again: this state has no time limit of its own and ends
            // when a message changes it.
            if (Countdown == 0) Countdown = 10;
            break;
        case kBoxIn:
            if (BoxX > kBoxRestX) {
                // The box moves 55 pixels a frame. From 810, nine steps reach 315; a tenth would
                // land at 260, past the rest position, so it is set to 293 exactly.
                if (BoxX - 55 > kBoxRestX) {
                    BoxX -= 55;
                    kit::Place(box, BoxX, kBoxY);
                    for (auto* d : dice)
                        if (d) d->MoveBy(-55, 0);
                } else {
                    BoxX = kBoxRestX;
                    kit::Place(box, BoxX, kBoxY);
                    kit::Place(dice[0], 351, 410);
                    kit::Place(dice[1], 411, 429);
                    kit::Place(dice[2], 357, 470);
                    if (boxAnim) boxAnim->SetAppear(293, 580);
                    kit::Motion(boxAnim, 1);
                    kit::Shown(boxAnim, true);
                    kit::Play(boxAnim);
                    GameState = kBoxLifted;
                }
            } else {
                GameState = kBoxLifted;
            }
            break;
        case kBoxLifted:
            if (kit::Status(boxAnim) == 0) {
                kit::Motion(boxAnim, 0);
                kit::Play(boxAnim);
                kit::Shown(box, false);
                for (auto* d : dice) kit::Shown(d, false);
                PlaySound(kSndDice);
                // The phases run downwards: 2 waits for the shaking to end, 1 slides the box off
                // the table, 0 opens the betting.
                BoxPhase = 2;
                GameState = kShaking;
            }
            break;
        case kShaking:
            if (BoxPhase == 2) {
                if (kit::Status(boxAnim) == 0) {
                    kit::Motion(boxAnim, 0);
                    kit::Play(boxAnim);
                    BoxPhase = 1;
                    kit::Shown(boxAnim, true);
                    kit::Shown(box, true);
                    kit::Motion(boxAnim, 3);
                    kit::Play(boxAnim);
                    for (auto* d : dice) kit::Shown(d, false);
                }
            } else if (BoxPhase == 1) {
                // Starting at 293, ten steps take the box to 843. It is then put at 810, so that
                // every entry begins from the same place.
                if (BoxX < 800) {
                    if (boxAnim) boxAnim->SetAppear(BoxX + 55, 580);
                    kit::Shown(boxAnim, true);
                    BoxX += 55;
                    kit::Place(box, BoxX, kBoxY);
                } else {
                    BoxX = kBoxOffX;
                    kit::Place(box, BoxX, kBoxY);
                    if (boxAnim) boxAnim->SetAppear(810, 580);
                    BoxPhase = 0;
                }
            } else {
                // Betting closes when 5 seconds are left, so chips can be placed for 25 of the 30.
                Countdown = 30;
                kit::Shown(status, true);
                kit::Place(clock[0], 20, 430);
                kit::Place(clock[1], 50, 430);
                ShowCountdownDigits(30);
                for (auto* c : clock) kit::Shown(c, true);
                PlaySound(kSndBetStart);
                if (!kit::MoneyPanel::Busy(Lib())) {
                    MoneyButton(true);
                    kit::Shown(buttons[kEvExit], true);
                }
                GameState = kBetting;
            }
            break;
        case kBetting:
            SlideHistoryPanel();
            if (CountSeconds()) {
                ShowCountdownDigits(Countdown);
                if (Countdown == 10) PlaySound(kSndBell1);
            }
            // The test needs no tick, because the change of state at the end makes the block run
            // once.
            if (Countdown <= 5) {
                for (auto* c : clock)
                    if (c) c->SetColor(255, 0, 0, 255);
                kit::Shown(tooltip, false);
                kit::Shown(chipCursor, false);
                PlaySound(kSndBell2);
                kit::Frame(status, 1);
                HistoryShown = 0;
                // Sends the bets as they lie, confirmed or not. From the next state on,
                // FormMouseDown accepts no more chips, while Countdown keeps running from 5 to 0.
                SendGameMessage(kBetsEarly);
                MoneyButton(false);
                kit::Shown(buttons[kEvExit], false);
                GameState = kBettingCloses;
            }
            break;
        case kBettingCloses:
            SlideHistoryPanel();
            if (CountSeconds()) {
                ShowCountdownDigits(Countdown);
                if (Countdown == 4) PlaySound(kSndBetStop);
            }
            if (Countdown == 0) EndBetting();
            break;
        case kResult:
            if (BoxX > kBoxRestX) {
                const bool last = BoxX - 55 <= kBoxRestX;
                BoxX = last ? kBoxRestX : BoxX - 55;
                kit::Place(box, BoxX, kBoxY);
                if (boxAnim) boxAnim->SetAppear(BoxX, 580);
                // The dice stayed hidden since the shaking and are shown on the last step, already
                // at their fixed places, so any drift from the earlier moves does not matter.
                if (last) {
                    kit::Place(dice[0], 351, 410);
                    kit::Place(dice[1], 411, 429);
                    kit::Place(dice[2], 357, 470);
                    kit::Stop(boxAnim);
                    kit::Motion(boxAnim, 2);
                    kit::Shown(boxAnim, true);
                    kit::Play(boxAnim);
                    kit::Shown(box, true);
                    for (auto* d : dice) kit::Shown(d, true);
                } else {
                    for (auto* d : dice)
                        if (d) d->MoveBy(-55, 0);
                }
            } else if (kit::Status(boxAnim) == 0) {
                // Entry k of the winning areas uses highlight k, and entries of 0 are unused. The
                // marks wait until the animation has ended, so they do not give the result away
                // early.
                for (int k = 0; k < kMaxWinAreas; ++k) {
                    if (!RoundWinAreas[k]) continue;
                    const auto p = AreaHighlightPos(RoundWinAreas[k]);
                    kit::Place(highlight[k], p.x, p.y);
                    kit::Shown(highlight[k], true);
                }
                ShowRecentResults();
                Countdown = 5;
                if (boxAnim) boxAnim->SetAppear(810, 580);
                kit::Shown(boxAnim, true);
                GameState = kResultShown;
            }
            break;
        case kResultShown:
            CountSeconds();
            if (Countdown == 0) {
                // The countdown stays at 0 after the five seconds of display, so this branch then
                // runs every frame until the box is out.
                if (BoxX < 800) {
                    BoxX += 55;
                    kit::Place(box, BoxX, kBoxY);
                    for (auto* d : dice)
                        if (d) d->MoveBy(55, 0);
                } else {
                    BoxX = kBoxOffX;
                    kit::Place(box, BoxX, kBoxY);
                    // The dice keep the offsets they have at rest: 351 - 293 is 58, and 810 + 58
                    // is 868. Box and dice can therefore slide in together next round.
                    kit::Place(dice[0], 868, kBoxY + 23);
                    kit::Place(dice[1], 928, kBoxY + 42);
                    kit::Place(dice[2], 874, kBoxY + 83);
                    GameState = kCollect;
                }
            }
            break;
        case kCollect: {
            CountSeconds();
            bool all = true;
            for (int s = 0; s < kSeats; ++s)
                all = CollectLosingChips(s, kCollectX, kCollectY, 15) && all;
            if (all) {
                // Must come before StartNextPayout, which already adds the first payout to the
                // total.
                PayoutTotal = 0;
                StartNextPayout(true);
            }
            break;
        }
        case kPayout:
            CountSeconds();
            // Countdown holds back the first flight for three seconds. It then stays at 0, so the
            // following areas are paid without a pause.
            if (Countdown == 0 && PayoutIndex < kMaxWinAreas) {
                const int area = RoundWinAreas[PayoutIndex];
                if (MovePayoutStack(area)) {
                    char line[96];
                    std::snprintf(line, sizeof line, "OutAttrib[GetMoneyCnt]=%d, %d, %d", area,
                                  PayoutIndex, PayoutSlot);
                    win::OutputDebugString(line);
                    StartNextPayout(false);
                }
            }
            break;
        case kCleared:
            CountSeconds();
            if (Countdown == 0) ResetTable();
            break;
        case kPlayOn:
            if (CountSeconds()) {
                ShowCountdownDigits(Countdown);
                if (Countdown <= 5) PlaySound(kSndButton);
            }
            // Reached when the question is not answered in time, and at once when ResetTable left
            // Countdown at 0.
            if (Countdown == 0) {
                Countdown = 5;
                SendGameMessage(kContinue);
                ScorePanel(16);
                GameState = kClosing;
            }
            break;
        case kClosing:
            if (RoomMode == 7) {
                // Set before Close so that FormClose lets the request through.
                CloseRequested = true;
                Close();
                break;
            }
            CountSeconds();
            if (Countdown == 0) {
                CloseRequested = true;
                Close();
            }
            break;
        case kPolling:
            // Uses SecondTick directly, since polling has its own counter: the first poll comes
            // after the time the server gave, later ones every five seconds.
            if (SecondTick()) {
                if (PollCountdown > 0) --PollCountdown;
                if (PollCountdown == 0) {
                    SendGameMessage(kPoll);
                    PollCountdown = 5;
                }
            }
            break;
        case kWaitNextRound:
            if (CloseAfterRound == kCloseAfterRoundCode) {
                SendGameMessage(kContinue);
                ScorePanel(10);
                GameState = kClosing;
                // With nothing left to count, kClosing closes the form in the next frame.
                Countdown = 0;
            }
            break;
        default:
            break;
    }
}

// The first paid area (first) or the next one; none left ends the payout.
void TForm1::StartNextPayout(bool first) {
    auto next = [&](int from) {
        // Finds the next winning area on which the player has a stake and returns kMaxWinAreas
        // when there is none.
        for (int k = from; k < kMaxWinAreas; ++k)
            if (RoundWinAreas[k] && Own().bets[RoundWinAreas[k]] > 0) return k;
        return kMaxWinAreas;
    };
    PayoutIndex = next(first ? 0 : PayoutIndex + 1);
    if (first) {
        Countdown = 3;
        // Nothing was won, so kPayout is skipped and the table is left as it is for ten seconds.
        if (PayoutIndex >= kMaxWinAreas) {
            PayoutIndex = 0;
            Countdown = 10;
            GameState = kCleared;
            return;
        }
        GameState = kPayout;
    } else if (PayoutIndex >= kMaxWinAreas) {
        win::OutputDebugString("GetMoneyCnt>10");
        Countdown = 8;
        if (PayoutTotal != 0) {
            PlaySound(kSndWin);
            kit::Shown(win, true);
            if (winDisplay) {
                winDisplay->SetNumber(PayoutTotal);
                winDisplay->SetVisible(true);
            }
            RefreshDisplays();
        }
        GameState = kCleared;
        return;
    }
    const int area = RoundWinAreas[PayoutIndex];
    const int bet = Own().bets[area];
    // Only the winnings fly, since the stake already lies on the area. For 100 at odds of 2, the
    // parked stack shows 200 and the total grows by 300. The stake has to be read now, before
    // MovePayoutStack replaces it with the sum.
    const int w = bet * AreaOdds(area, Dice, RoomMode);
    PayoutTotal += bet + w;
    DrawChipStack(OwnSeat, w, PayoutSlot);
}

void TForm1::EndBetting() {
    auto& own = Own();
    // Rooms below 3 confirm on the player's behalf, so whatever lies on the table counts.
    if (RoomMode < 3) {
        kit::Shown(buttons[kEvConfirm], false);
        BetsConfirmed = true;
        SendGameMessage(kBetsConfirm);
        if (own.Total() != 0) LastBets = own.bets;
    }
    // In the other rooms, unconfirmed chips are taken back. This has to happen before kBetsFinal,
    // which sends the ledger as it then stands.
    if (!BetsConfirmed) {
        own.ClearAll();
        RefreshDisplays();
        UpdateSeatPanel(OwnSeat, 2);
        ReportMoney();
        if (!kit::MoneyPanel::Busy(Lib())) {
            MoneyButton(true);
            kit::Shown(buttons[kEvExit], true);
        }
        kit::Shown(buttons[kEvConfirm], false);
        for (int i = 0; i < kAreas; ++i) DrawChipStack(OwnSeat, 0, i);
    }
    for (auto* c : clock) {
        // Undoes the red of the last seconds, so the next countdown starts in white.
        if (c) c->SetColor(255, 255, 255, 255);
        kit::Shown(c, false);
    }
    kit::Frame(status, 0);
    kit::Shown(status, false);
    SendGameMessage(kBetsFinal);
    if (own.Total() != 0) LastBets = own.bets;
    // From here the form waits for the dice message, which GameMessage turns into kResult.
    GameState = kWaitRound;
    kit::Shown(tooltip, false);
    kit::Shown(chipCursor, false);
    kit::Motion(boxAnim, 3);
    kit::Shown(boxAnim, true);
    kit::Play(boxAnim);
    kit::Shown(box, true);
}

void TForm1::ResetTable() {
    for (auto& s : seats)
        for (auto& area : s.chips)
            for (auto* c : area) kit::Shown(c, false);
    for (auto* h : highlight) kit::Shown(h, false);
    kit::Shown(win, false);
    kit::Shown(winDisplay, false);
    kit::Frame(status, 0);
    kit::Shown(status, false);
    kit::Shown(waitPlayer, false);
    PayoutIndex = 0;
    PayoutSlot = 0;
    BetsConfirmed = false;
    ResetChipSprites();
    RefreshDisplays();
    kit::Shown(totalDisplay, true);
    // The old winning areas must go, because CollectLosingChips would spare them.
    RoundWinAreas.fill(0);
    Dice.fill(0);
    if (CloseAfterRound == kCloseAfterRoundCode) {
        GameState = kPlayOn;
        // With the count at 0, the next frame of kPlayOn runs out immediately: it sends kContinue
        // and closes without asking the player.
        Countdown = 0;
        return;
    }
    Countdown = 15;
    kit::Place(clock[0], 360, 330);
    kit::Place(clock[1], 390, 330);
    for (auto* c : clock) kit::Shown(c, true);
    // Set before the branch, because AutoContinue moves on to kWaitRound and this line would undo
    // that if it came later.
    GameState = kPlayOn;
    if (RoomMode >= 3) {
        AutoContinue();
    } else {
        kit::Shown(question, true);
        kit::Shown(buttons[kEvYes], true);
        kit::Shown(buttons[kEvNo], true);
        // A player with too little money for this limit gets the notice and six seconds instead of
        // fifteen, with the clock hidden.
        if (Own().money < tablebet::SicboBetLimit(4, RoomMode)) {
            for (auto* c : clock) kit::Shown(c, false);
            kit::Shown(noMoney, true);
            Countdown = 6;
        }
    }
    // Shows whatever the branches left: 15 for the question, 6 for the notice, 10 after
    // AutoContinue.
    ShowCountdownDigits(Countdown);
}

void TForm1::PlayOn(bool withSound) {
    GameState = kWaitRound;
    // Must precede the message, which reads this flag.
    SeatInfo[OwnSeat].flags |= kSeatPlaysOn;
    SendGameMessage(kContinue);
    for (auto* c : clock) kit::Shown(c, false);
    // ResetTable moved the clock to the middle for the question; this returns it to its betting
    // place.
    kit::Place(clock[0], 20, 430);
    kit::Place(clock[1], 50, 430);
    kit::Shown(question, false);
    kit::Shown(buttons[kEvYes], false);
    kit::Shown(buttons[kEvNo], false);
    Countdown = 10;
    kit::Frame(status, 3);
    kit::Shown(status, true);
    kit::Shown(waitPlayer, true);
    ShowCountdownDigits(10);
    if (withSound) PlaySound(kSndButton);
}

// No, exit and close: the player does not play on, whatever was chosen before.
void TForm1::Leave(bool withSound) {
    Countdown = 6;
    // From here GameMessage ignores everything, so no new round can start during the six seconds
    // before the form closes.
    GameState = kClosing;
    SeatInfo[OwnSeat].flags &= ~kSeatPlaysOn;
    SendGameMessage(kContinue);
    ScorePanel(16);
    MoneyButton(false);
    if (withSound) PlaySound(kSndButton);
}

void TForm1::FormClose(TCloseAction& action) {
    // Closing goes through unhindered before the table is loaded and when kClosing asked for it
    // itself.
    if (!ExitLoaded || CloseRequested) return;
    // Otherwise the window stays open. If the exit button is visible, the player leaves in the
    // regular way and kClosing closes the form later; if it is hidden, as with bets on the table,
    // the request has no effect.
    if (GameState != kClosing) action = caNone;
    if (kit::Visible(buttons[kEvExit]) && !kit::MoneyPanel::Busy(Lib())) {
        kit::Shown(buttons[kEvExit], false);
        Leave(false);
    }
}
