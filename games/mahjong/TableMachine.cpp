// The table machine's frames, the dispatcher of the server's messages, the
// buttons, the leave dialog and the next game.
#include "TableMachine.h"

#include <algorithm>
#include <cstdio>

#include "TableRules.h"
#include "text/Big5.h"

namespace mahjong {

// Empty hand slots hold -1 because 0 is a valid tile code (the first suited tile); a zeroed hand
// would read as seventeen real tiles. ClearHands restores the same filler between hands.
TableMachine::TableMachine(TableLink& link, MahjongView& view) : link_(link), view_(view) {
    for (auto& s : S.seats) s.hand.fill(-1);
}

// Shared sender for messages that carry one number. The heavenly-ready question uses it both ways:
// value 1 from the ready button, value 0 when nothing is offered.
void TableMachine::SendWord(int32_t id, int32_t value) {
    OneWord w;
    w.h.id = id;
    w.value = value;
    Send(Encode(w));
}

// ---- frames ----

void TableMachine::FirstFrame(const std::function<void()>& afterLoad) {
    // The sexes of all four seats are gathered before any seat is filled, since SeatLooks settles
    // the looks of the whole table in one call and may return a different sex than the link
    // reported. The seats therefore take male from its result.
    std::array<bool, 4> male{};
    for (int s = 0; s < kSeats; ++s) male[size_t(s)] = link_.PlayerMale(s);
    S.alternative = link_.GameParam(3) == 1;
    const auto looks = SeatLooks(S.alternative, link_.TableNumber(), male);
    // S.ownSeat indexes the seat array throughout the class, so the handle is forced into range
    // here: 7 becomes 3, and a negative handle becomes 0.
    S.ownSeat = std::clamp(link_.PlayerHandle(), 0, kSeats - 1);
    for (int s = 0; s < kSeats; ++s) {
        SeatModel& m = S.seats[size_t(s)];
        m.male = looks[size_t(s)].male;
        m.character = looks[size_t(s)].character;
        // moneyAtLoad stays as it was at loading while money follows the server's messages;
        // OpenLeaveDialog shows the first beside the amount left after leaving.
        m.moneyAtLoad = m.money = link_.PlayerMoney(s);
        m.name = link_.PlayerName(s);
    }
    S.overTurn = link_.GameParam(0) == 99;
    S.buttons.shown[kBtnAutoOn] = !S.overTurn;
    S.buttons.shown[kBtnSoundOff] = true;
    view_.LoadTable(S);
    ResetTable();
    if (afterLoad) afterLoad();
    S.seatsDrawn = false;
    S.flags |= kFlagLoaded;
    // The login goes out only after the seats, buttons and hands have their starting values, so
    // the server's answers meet a table that is ready for them.
    link_.Login(kLogin, kLoginStamp);
    LoadStage = 1;
}

void TableMachine::Frame() {
    view_.Step();
    // While leaving, frames only count down: no script, timer or sequence advances any more.
    // OpenLeaveDialog sets 60, so sixty frames lower the counter to 0 and the next one calls
    // Terminate. The view has already stepped above, so the picture keeps moving meanwhile.
    if (S.flags & (kFlagLeaving | kFlagForcedExit)) {
        if (ExitCountdown == 0)
            link_.Terminate();
        else
            --ExitCountdown;
        return;
    }
    PlayScriptStep();
    TickActionTimer();
    RunSequence();
    if (view_.AnimationVisible(TableAnim::FlowerFx) &&
        view_.AnimationFrame(TableAnim::FlowerFx) > 14 && !(S.flags & kFlagFlowerSound)) {
        // The flag makes the sound play once, although the frame number stays above 14 for the
        // rest of the animation. OnFlowers tests the same flag, so the effect is not started again
        // while it is set; OnNextGame drops it together with the other flags.
        S.flags |= kFlagFlowerSound;
        PlaySound(kSoundFlowerFx);
    }
    // An auto-play mark waits and the table is still. A count left without
    // an entry (its sequence lost bit 0x800 to a prompt) starts nothing.
    if (MarkCount > 0 && !Running()) {
        // QueueMark sorts the list ascending, so entry 0 holds a seat whenever one is queued. This
        // relies on kNoMark sorting after the seat numbers.
        if (Marks[0] < kSeats) {
            S.flags |= kFlagMarkSequence;
            StartSequence(ProgramStart(Program::AutoMark));
        } else {
            MarkCount = 0;
        }
    }
    if (DelayedReply.armed && link_.Now() - DelayedReply.start >= uint32_t(DelayedReply.delayMs)) {
        mahjong::DelayedReply r;
        r.h.id = DelayedReply.id;
        r.a = DelayedReply.a, r.b = DelayedReply.b;
        Send(Encode(r));
    }
    if (AutoCont.armed && link_.Now() - AutoCont.start >= uint32_t(AutoCont.delayMs)) {
        // Disarmed first so that the continue request goes out once and not on each later frame.
        // An open leave question is cancelled before it, which clears its flag and brings back the
        // continue and leave buttons.
        AutoCont.armed = false;
        if (S.flags & kFlagLeaveConfirm) Button(kBtnCancelLeave);
        RequestContinue();
    }
}

// ---- messages ----

void TableMachine::Receive(std::span<const uint8_t> msg) {
    // Nothing is handled under the forced-exit box: the table ends after it.
    if (S.flags & kFlagForcedExit) return;
    // Dispatch runs in two stages. The ids of the first switch return from it and leave a waiting
    // delayed reply and the wait animation alone. Whatever falls through, even an id the second
    // switch does not know, cancels the reply and ends the wait. A new id must therefore go into
    // the switch whose side effects it needs. Messages that fail to decode are dropped without
    // reaching a handler.
    const int32_t id = MessageId(msg);
    std::string why;
    switch (id) {
        case kSeatInfo:
            if (auto m = Decode<SeatInfo>(msg, &why)) OnSeatInfo(*m);
            return;
        case kCloseSocket:
            link_.CloseSocket();
            return;
        case kLeaverNote:
            if (auto m = Decode<LeaverNote>(msg, &why)) OnLeaver(*m);
            return;
        case kCatchUpStart:
            if (auto m = Decode<TableStart>(msg, &why)) OnTableStart(*m, true);
            return;
        case kCatchUpHand:
            if (auto m = Decode<NextHand>(msg, &why)) OnNextHand(*m);
            return;
        case kCatchUpEnd:
            OnCatchUpEnd();
            return;
        case kTableSync:
            if (auto m = Decode<TableSync>(msg, &why)) OnTableSync(*m);
            return;
        case kDiscardPools:
            if (auto m = Decode<DiscardPools>(msg, &why)) OnDiscardPools(*m);
            return;
        case kServerPlayedSeats:
            if (auto m = Decode<ServerPlayedSeats>(msg, &why)) OnServerPlayed(*m);
            return;
        case kServerTalk:
            if (auto m = DecodeServerTalk(msg, &why)) {
                S.chatLines.push_back(m->text);
                link_.TalkMessage(m->text);
            }
            return;
        default:
            break;
    }
    // A delayed reply belongs to the moment in which it was ordered; the next message of play
    // makes it void. An order arriving now arms a new one below, so at most one reply is waiting.
    DelayedReply.armed = false;
    // Second half of the end of catching up: OnCatchUpEnd starts the wait animation, and the first
    // message of live play takes it away and returns the library buttons and chat that
    // OnTableStart hid.
    if (view_.AnimationVisible(TableAnim::Wait)) {
        link_.ShowLibraryButtons(true);
        link_.ShowChat(true, true);
        view_.HideAnimation(TableAnim::Wait);
    }
    switch (id) {
        case kDelayedReplyOrder:
            if (auto m = Decode<DelayedReplyOrder>(msg, &why))
                DelayedReply = {true, m->replyId, m->delayMs, link_.Now(), m->a, m->b};
            return;
        case kTableStart:
            if (auto m = Decode<TableStart>(msg, &why)) OnTableStart(*m, false);
            return;
        case kFlowerReveal:
            if (auto m = Decode<FlowerReveal>(msg, &why)) OnFlowers(*m);
            return;
        case kTurnPrompt:
            if (auto m = Decode<TurnPrompt>(msg, &why)) OnTurnPrompt(*m);
            return;
        case kKong:
        case kRobbableKong:
            if (auto m = Decode<KongMessage>(msg, &why)) OnKong(*m);
            return;
        case kDiscard:
            if (auto m = Decode<DiscardMessage>(msg, &why)) OnDiscard(*m);
            return;
        case kClaimChance:
            if (auto m = Decode<TurnPrompt>(msg, &why)) {
                // A claim chance opens a new round of options. Clearing DiscardAcked also lets
                // DiscardSync acknowledge again, which it refuses while the mark is set.
                OptionsShown = false;
                DiscardAcked = false;
                OfferClaimOptions(*m);
            }
            return;
        case kChow:
            if (auto m = Decode<ChowMessage>(msg, &why)) OnChow(*m);
            return;
        case kPong:
            if (auto m = Decode<PongMessage>(msg, &why)) OnPong(*m);
            return;
        case kDraw:
            if (auto m = Decode<DrawMessage>(msg, &why)) OnDraw(*m);
            return;
        case kHandResult:
            if (auto m = Decode<HandResult>(msg, &why)) OnResult(*m);
            return;
        case kServerDiscard:
            if (auto m = Decode<DiscardMessage>(msg, &why)) OnServerDiscard(*m);
            return;
        case kHeavenlyReady:
            if (auto m = Decode<HeavenlyReady>(msg, &why)) OnHeavenly(*m);
            return;
        case kSeatServerPlayed:
            if (auto m = Decode<SeatServerPlayed>(msg, &why)) {
                // Besides the idle reset the seat is queued, and Frame plays the mark sequence
                // once the table is still. OnServerPlayed and OnTableSync skip the queue and set
                // the indicator directly.
                MarkServerPlayed(m->seat);
                QueueMark(m->seat);
            }
            return;
        case kForcedExit:
            if (auto m = Decode<ForcedExit>(msg, &why)) OnForcedExit(*m);
            return;
        case kNextGame:
            OnNextGame();
            return;
        case kNextHand:
            if (auto m = Decode<NextHand>(msg, &why)) OnNextHand(*m);
            return;
        case kDrawnHand:
            if (auto m = Decode<DrawnHand>(msg, &why)) OnDrawnHand(*m);
            return;
        case kKongNotRobbed:
            if (auto m = Decode<KongMessage>(msg, &why)) OnKongNotRobbed(*m);
            return;
        default:
            return;
    }
}

// Replaces a seat's money, name and computer mark, then redraws its panel. A seat without a name
// gets a numbered one counted from 1: seat 2 becomes 玩家0003.
void TableMachine::OnSeatInfo(const SeatInfo& m) {
    SeatModel& s = S.seats[size_t(m.seat)];
    s.money = m.money;
    s.computer = m.computer != 0;
    if (m.name.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%04d", text::B5("玩家").c_str(), m.seat + 1);
        s.name = name;
    } else {
        s.name = m.name;
    }
    view_.SeatPanel(S, m.seat);
    PlaySound(kSoundSeatInfo);
}

// Serves both a fresh start and the first step of catching up. In the second case the library
// buttons and chat stay hidden, and S.catchUp remains set until OnCatchUpEnd, which keeps
// OnFlowers from playing its effect during the replay.
void TableMachine::OnTableStart(const TableStart& m, bool catchUp) {
    if (catchUp) {
        link_.ShowLibraryButtons(false);
        link_.ShowChat(false, false);
        S.catchUp = true;
    }
    // The whole message is kept, not just the fields copied below: the leave rules later read the
    // penalty and the number of hands from Start.setup, and OnNextHand writes its dice into it.
    Start = m;
    S.serial = m.setup.serial, S.tie = m.setup.tie, S.di = m.setup.di;
    S.penalty = m.setup.penalty;
    for (int s = 0; s < kSeats; ++s) {
        S.seats[size_t(s)].computer = m.setup.computer[size_t(s)] != 0;
        S.seatDraw[size_t(s)].wind = m.seatDrawWinds[size_t(s)];
        S.seatDraw[size_t(s)].visible = true;
        S.seatDraw[size_t(s)].faceUp = false;
    }
    view_.TablePictures(S);
    view_.Music(0);
    link_.ShowLogo(false);
    if (!catchUp) link_.ShowChat(true, S.chatShown = true);
    S.flags |= kFlagAckTableStart;
    StartSequence(ProgramStart(Program::TableStart));
}

void TableMachine::OnFlowers(const FlowerReveal& m) {
    Flowers = m;
    S.flags |= kFlagAckFlowers;
    if (!S.catchUp && !view_.AnimationVisible(TableAnim::FlowerFx) && !(S.flags & kFlagFlowerSound))
        view_.PlayAnimation(TableAnim::FlowerFx);
    StartSequence(ProgramStart(Program::OpeningFlower));
}

// Decides whether a prompt is shown now or kept. Another seat's prompt, one following a kong
// (PendingMeld 2) and the first one after ResetTable go straight to OfferTurnOptions. Any other
// own prompt is stored in OwnPrompt, as OnDraw and OnMeld also do, so that buttons need not appear
// while tiles still move.
void TableMachine::OnTurnPrompt(const TurnPrompt& m) {
    S.timer.stamp = m.stamp;
    if (m.seat != S.ownSeat || PendingMeld == 2 || ShowNextOwnPromptAtOnce) {
        // The mark serves a single prompt, and another seat's prompt uses it up as well.
        ShowNextOwnPromptAtOnce = false;
        OfferTurnOptions({kTurnPrompt, m.seat, m.timeMs, m.warningMs, m.stamp});
    } else {
        OwnPrompt = {kTurnPrompt, m.seat, m.timeMs, m.warningMs, m.stamp};
    }
}

// Handles kongs that can be robbed and those that cannot; only Robbing tells them apart.
// PendingMeld 2 makes OnTurnPrompt show the following own prompt without storing it, and any older
// stored prompt is discarded here.
void TableMachine::OnKong(const KongMessage& m) {
    KongRec = m;
    Robbing = m.h.id == kRobbableKong;
    OptionsShown = false;
    StopActionTimer();
    PendingMeld = 2;
    OwnPrompt.seat = kNoSeat;
    DiscardFlowCount = 0;
    DrawRec.seat = kNoSeat;
    // The tile count tells where the kong came from. At 17 the seat already holds its drawn tile
    // and declares from its own hand. Below that, for example at 16, it is claiming, and DrawRec
    // names it as the seat to draw. Flowers are counted apart and do not disturb this test.
    const bool full = S.seats[size_t(m.seat)].tiles >= kMaxHand;
    if (!full) DrawRec.seat = m.seat;
    PendingMeldSource = -1;
    StartSequence(
        ProgramStart(m.seat == S.ownSeat || full ? Program::KongOwn : Program::KongOther));
    view_.SeatCall(m.seat, 2);
    S.turnSeat = m.seat;
    view_.ShowTurnFinger(S, m.seat);
}

// For the own seat this message can be the echo of a discard already under way. DiscardStarted
// tells the cases apart: if set, the echo only counts towards DiscardSync; if not, the discard
// starts here and is counted once. For another seat, a sequence still running is finished first so
// that the new one starts from a settled table.
void TableMachine::OnDiscard(const DiscardMessage& m) {
    view_.HideAnimation(TableAnim::TurnFinger);
    if (m.seat != S.ownSeat && Running()) FinishSequence();
    if (m.seat == S.ownSeat) {
        OwnLastDiscard = m.tile;
        if (S.Own().autoIndicator) return;
        if (DiscardStarted) {
            DiscardSync();
        } else {
            DiscardRec = m;
            ++DiscardFlowCount;
            StartDiscard(m.seat, m.slot, m.tile, true);
        }
        return;
    }
    DiscardRec = m;
    StartDiscard(m.seat, m.slot, m.tile, false);
}

// Common start of a discard for all seats. It ends the action timer, swaps the draw
// acknowledgement for the discard flow flag that DiscardSync later consumes, and settles
// characters other than the discarder's that are still moving.
void TableMachine::StartDiscard(int seat, int slot, TileCode tile, bool own) {
    DiscardRec.seat = seat, DiscardRec.slot = slot, DiscardRec.tile = tile;
    DiscardStarted = own;
    StopActionTimer();
    S.flags &= ~uint32_t(kFlagAckDraw);
    S.flags |= kFlagDiscardFlow;
    for (int s = 0; s < kSeats; ++s)
        if (s != seat && !view_.CharacterIdle(s)) view_.CharacterMotion(s, 1);
    if (!own) {
        // Another seat's hand is unknown: the slot becomes its last tile.
        SeatModel& m = S.seats[size_t(seat)];
        // With 16 tiles the discard leaves from slot 15. The lower bound keeps the slot valid for
        // a seat whose count is 0.
        DiscardRec.slot = std::max(0, m.tiles - 1);
    }
    StartSequence(ProgramStart(Program::Discard));
}

// Joins the two halves of an own discard, which may finish in either order. Each half adds one,
// and kDiscardDone goes out when the count reaches 2. DiscardAcked and the cleared flow flag both
// prevent a second acknowledgement. The count goes back to 0 at a draw, a kong, an own chow or
// pong, and in ClearHands.
void TableMachine::DiscardSync() {
    ++DiscardFlowCount;
    if (DiscardFlowCount == 2 && !DiscardAcked) {
        DiscardAcked = true;
        if (S.flags & kFlagDiscardFlow) {
            S.flags &= ~uint32_t(kFlagDiscardFlow);
            SendBare(kDiscardDone);
            DiscardStarted = false;
        }
    }
}

void TableMachine::OnChow(const ChowMessage& m) {
    StopActionTimer();
    ChowRec = m;
    // The middle entry of the chow message is passed on as the claimed tile, so the order of that
    // array matters here.
    OnMeld(m.seat, m.timeMs, m.warningMs, m.stamp, m.tiles[1], kMeldChowKind);
}

void TableMachine::OnPong(const PongMessage& m) {
    StopActionTimer();
    PongRec = m;
    OnMeld(m.seat, m.timeMs, m.warningMs, m.stamp, m.tile, kMeldPongKind);
}

// Common part of chow and pong. A meld leads to the claimer's turn without a tile from the wall,
// so DrawRec is filled with the seat and times as after a draw, but with drawn set to 0. An own
// claim also stores the prompt and remembers the claimed tile.
void TableMachine::OnMeld(int seat, int timeMs, int warningMs, int stamp, TileCode claimed,
                          int kind) {
    if (seat == S.ownSeat) {
        JustClaimedTile = claimed;
        S.flags |= kFlagJustClaimed;
    }
    PendingMeld = kind;
    S.flags |= kFlagAckDraw;
    DrawRec.seat = seat, DrawRec.timeMs = timeMs, DrawRec.warningMs = warningMs;
    DrawRec.drawn = 0;
    PendingMeldSource = kind;
    StartSequence(ProgramStart(Program::Meld));
    if (seat == S.ownSeat) {
        OwnPrompt = {kTurnPrompt, seat, timeMs, warningMs, stamp};
        OptionsShown = false;
        DiscardFlowCount = 0;
    }
    view_.SeatCall(seat, kind);  // call 0 chow, 1 pong
    S.turnSeat = seat;
    view_.ShowTurnFinger(S, seat);
}

// Starts a seat's turn. The message carries the prompt times too, so an own draw stores its prompt
// here and needs no separate turn prompt. PendingMeld goes back to -1, which ends the special
// treatment OnTurnPrompt gives after a kong.
void TableMachine::OnDraw(const DrawMessage& m) {
    DrawRec = m;
    // Declined winning tiles count only until the player's next own draw. Draws by other seats
    // leave the list as it is.
    if (m.seat == S.ownSeat) DeclinedWinTiles.clear();
    StopActionTimer();
    S.flags |= kFlagAckDraw;
    PendingMeld = -1;
    S.greyed.fill(false);
    S.turnSeat = m.seat;
    view_.ShowTurnFinger(S, m.seat);
    StartSequence(ProgramStart(Program::Draw));
    PendingMeldSource = -1;
    if (m.seat == S.ownSeat) {
        OwnPrompt = {kTurnPrompt, m.seat, m.timeMs, m.warningMs, m.stamp};
        OptionsShown = false;
    }
    DiscardFlowCount = 0;
}

// A discard the server made in a seat's place. The mark list is overwritten, not extended, so this
// seat is its only entry and seats queued before are dropped. DiscardRec must be filled before the
// slot is corrected below, because the copy would undo the correction.
void TableMachine::OnServerDiscard(const DiscardMessage& m) {
    if (Running()) FinishSequence();
    DiscardRec = m;
    StopActionTimer();
    S.flags &= ~uint32_t(kFlagAckDraw);
    S.flags |= kFlagDiscardFlow;
    Marks = {m.seat, kNoMark, kNoMark, kNoMark};
    MarkCount = 1;
    MarkServerPlayed(m.seat);
    S.flags |= kFlagServerDiscardMark;
    if (m.seat != S.ownSeat) {
        DiscardRec.slot = std::max(0, S.seats[size_t(m.seat)].tiles - 1);
    } else {
        // The server took the own turn: it is over here too.
        OwnLastDiscard = m.tile;
        EndSelection();
    }
    StartSequence(ProgramStart(Program::ServerDiscard));
    view_.SeatCall(m.seat, 3);
}

void TableMachine::OnHeavenly(const HeavenlyReady& m) {
    HeavenlyRec = m;
    S.flags |= kFlagHeavenlyPrompt;
    DrawRec.seat = SeatOfWind(m.nextWind);
    // The own sixteen tiles ready: the ready-hand button and the pass.
    bool offered = false;
    if (m.seat != S.ownSeat && Pawn.FindWaitingTiles(S.OwnHand().data(), 16)) {
        ShowOption(kOptReady);
        ShowOption(kOptPass);
        S.pendingPrompt = kHeavenlyReady;
        offered = true;
        AutoDecide();
    } else {
        // With nothing to offer, the answer 0 goes out at once so that the server need not wait
        // for the time limit. The ready button answers the same question with 1.
        SendWord(kHeavenlyAnswer, 0);
    }
    StartActionTimer(m.timeMs, m.warningMs, offered, m.seat, kHeavenlyReady);
    // Set after the timer has started, as the stamp is not among the values passed to
    // StartActionTimer.
    S.timer.stamp = m.stamp;
}

// An unknown kind gives no text and the message is ignored. The flag covers the time of the box:
// Receive drops everything while it is set. It is cleared afterwards, and OpenLeaveDialog then
// takes over with its own flags and countdown.
void TableMachine::OnForcedExit(const ForcedExit& m) {
    const auto text = ForcedExitText(m.kind, m.value, Texts, link_.MoneyString(m.value));
    if (!text) return;
    S.flags |= kFlagForcedExit;
    ExitCountdown = 1000;
    link_.ShowLibraryButtons(false);
    S.forcedExitText = *text;
    link_.ForcedExitBox(Texts.empty() ? std::string() : Texts[0], *text);
    S.forcedExitText.clear();
    S.flags &= ~uint32_t(kFlagForcedExit);
    OpenLeaveDialog();
}

// Returns to the state just after loading and logs in again. Assigning the flags, not masking
// them, drops every mark of the finished game. The wall is reset here because neither ResetTable
// nor ClearHands touches it.
void TableMachine::OnNextGame() {
    if (Script) Script->NextSection();
    S.flags = kFlagLoaded;
    S.wall.Reset();
    for (auto& s : S.seats) {
        s.discardGrey.fill(false);
        s.autoIndicator = false;
        s.faceUp = false;
    }
    for (int s = 0; s < kSeats; ++s) view_.CharacterMotion(s, 1);
    OptionsShown = false;
    OwnPrompt.seat = kNoSeat;
    // The auto-play and sound buttons were hidden for the settlement. They come back from
    // SavedButtons here, because clearing the flags above has removed the settlement mark that
    // EndSettlement tests before restoring them.
    S.buttons.shown[kBtnAutoOn] = SavedButtons[0], S.buttons.shown[kBtnAutoOff] = SavedButtons[1];
    S.buttons.shown[kBtnSoundOff] = SavedButtons[2], S.buttons.shown[kBtnSoundOn] = SavedButtons[3];
    ResetTable();
    link_.Login(kRelogin, kLoginStamp);
}

void TableMachine::OnNextHand(const NextHand& m) {
    // The last hand ends here: its board, tiles and prompt go, the buttons
    // the board hid come back (only the next game resets the whole table).
    EndSettlement();
    Setup = m.setup;
    CurrentWind = m.currentWind;
    Start.dice2 = m.dice;
    for (int s = 0; s < kSeats; ++s) {
        S.seats[size_t(s)].dealerStreak = m.setup.dealerStreak[size_t(s)];
        S.seats[size_t(s)].money = m.setup.money[size_t(s)];
        view_.SeatPanel(S, s);
    }
    S.flags |= kFlagAckTableStart;
    StartSequence(ProgramStart(Program::NextHand));
}

void TableMachine::OnDrawnHand(const DrawnHand& m) {
    S.flags |= kFlagResultShown;
    view_.Music(0);
    view_.HideAnimation(TableAnim::TurnFinger);
    // The states have to be saved before the loop below hides the buttons; in the other order
    // EndSettlement would restore four hidden buttons.
    SavedButtons = {S.buttons.shown[kBtnAutoOn], S.buttons.shown[kBtnAutoOff],
                    S.buttons.shown[kBtnSoundOff], S.buttons.shown[kBtnSoundOn]};
    for (int b : {kBtnAutoOn, kBtnAutoOff, kBtnSoundOff, kBtnSoundOn})
        S.buttons.shown[size_t(b)] = false;
    // A drawn hand has no result message of its own, so the shared result record is filled here
    // with what the settlement needs: the hands, the continue times and the next-hand mark.
    S.result.h.id = kHandResult;
    S.result.hands = m.hands;
    S.result.continueMs = m.continueMs, S.result.continueWarningMs = m.continueWarningMs;
    S.result.nextHand = m.nextHand;
    StopActionTimer();
    S.flags |= kFlagSettlement;
    S.flags &= ~uint32_t(kFlagOwnTurn);
    for (int s = 0; s < kSeats; ++s) {
        SeatModel& seat = S.seats[size_t(s)];
        seat.faceUp = true;
        for (int i = 0; i < kMaxHand; ++i) seat.hand[size_t(i)] = m.hands[size_t(s)][size_t(i)];
    }
    StartSequence(ProgramStart(Program::DrawnHand));
}

void TableMachine::OnLeaver(const LeaverNote& m) {
    const int own = S.ownSeat;
    // Both amounts are read before the loop below overwrites the money, as the line reports the
    // gain: 1000 before and 1200 now is told as 200 points won, 1200 held. The text is cut to fit
    // the 256-byte buffer.
    const int before = S.seats[size_t(own)].money, now = m.money[size_t(own)];
    char line[256];
    std::snprintf(line, sizeof line, text::B5("系統訊息:%s離開,%s獲得%d點,現有%d").c_str(),
                  m.name.c_str(), S.seats[size_t(own)].name.c_str(), now - before, now);
    S.chatLines.push_back(line);
    link_.TalkMessage(line);
    for (int s = 0; s < kSeats; ++s) {
        S.seats[size_t(s)].money = m.money[size_t(s)];
        view_.SeatPanel(S, s);
    }
}

void TableMachine::OnCatchUpEnd() {
    S.catchUp = false;
    view_.PlayAnimation(TableAnim::Wait);
    link_.ShowLogo(false);
    // With the own seat played by the server and no seventeenth tile in hand, the next own prompt
    // takes the stored path of OnTurnPrompt, unless another reason there shows it at once.
    if (S.Own().tiles < kMaxHand && S.Own().autoIndicator) ShowNextOwnPromptAtOnce = false;
}

// Rebuilds the seats from the server's picture and moves the wall along with it. Wall draws are
// made only for the difference to what is already laid: a seat showing 1 flower that is reported
// with 3 takes two back draws, and a repeat of the same message takes none for flowers.
void TableMachine::OnTableSync(const TableSync& m) {
    for (int s = 0; s < kSeats; ++s) {
        SeatModel& seat = S.seats[size_t(s)];
        const auto& words = m.hands[size_t(s)];
        if (m.served[size_t(s)]) {
            seat.autoIndicator = true;
            MarkServerPlayed(s);
        }
        const int flowers = m.flowerCounts[size_t(s)];
        if (flowers != seat.flowers) {
            // One back draw for each new flower.
            for (int k = seat.flowers; k < flowers; ++k) S.wall.DrawFromBack();
            seat.flowers = flowers;
            seat.flowerTiles = m.flowers[size_t(s)];
        }
        // The melds from their three tiles; a kong not laid before takes its
        // back draw. Melds already on the table are only refreshed, so that a
        // repeated sync draws nothing twice.
        const int melds = m.meldCounts[size_t(s)];
        for (int j = 0; j < melds; ++j) {
            // Meld j fills slots 3j to 3j + 2, so the third meld lies in slots 6 to 8. A kong
            // takes three slots as well; its tile is also noted in kongTile, which is -1 for other
            // melds. The test for an earlier kong must come before meldKind is overwritten.
            const int at = 3 * j, kind = m.meldKinds[size_t(s)][size_t(j)];
            const bool kong = kind == kMeldKongKind;
            const bool laidBefore = j < seat.melds && seat.meldKind[size_t(j)] == kMeldKongKind;
            if (kong && !laidBefore) S.wall.DrawFromBack();
            for (int k = 0; k < 3; ++k) {
                seat.hand[size_t(at + k)] = words[size_t(at + k)];
                seat.laidDown[size_t(at + k)] = true;
                seat.hidden[size_t(at + k)] = false;
            }
            seat.meldKind[size_t(j)] = kind;
            // Chows and pongs are shown in any case; for a kong the server's flag decides.
            seat.meldShown[size_t(j)] = !kong || m.meldFlags[size_t(s)][size_t(j)] != 0;
            seat.kongTile[size_t(j)] = kong ? words[size_t(at)] : -1;
        }
        for (int i = 3 * melds; i < kMaxHand; ++i) {
            seat.laidDown[size_t(i)] = false;
            // Tiles behind the melds of other seats are unknown and become -1, while their number
            // is still kept in tiles.
            if (s != S.ownSeat) seat.hand[size_t(i)] = -1;
        }
        for (int j = melds; j < kMaxMelds; ++j)
            seat.meldKind[size_t(j)] = 0, seat.kongTile[size_t(j)] = -1;
        seat.melds = melds;
        seat.tiles = m.tileCounts[size_t(s)];
    }
    for (int k = 0; k < m.frontDraws; ++k) S.wall.DrawFromFront();
    SeatModel& own = S.Own();
    // The own hand is written last, over all slots, with -1 from own.tiles onward. It needs the
    // count stored in the loop above.
    for (int i = 0; i < kMaxHand; ++i)
        own.hand[size_t(i)] = i < own.tiles ? m.hands[size_t(S.ownSeat)][size_t(i)] : -1;
}

void TableMachine::OnDiscardPools(const DiscardPools& m) {
    for (int s = 0; s < kSeats; ++s) {
        SeatModel& seat = S.seats[size_t(s)];
        // All twenty slots are copied regardless of the count; discards says how many of them are
        // in use. Discards another seat has taken stay in the pool and are greyed.
        seat.discards = m.counts[size_t(s)];
        for (int k = 0; k < kMaxDiscards; ++k) {
            seat.discardTiles[size_t(k)] = m.discards[size_t(s)][size_t(k)];
            seat.discardGrey[size_t(k)] = m.taken[size_t(s)][size_t(k)] == 1;
        }
    }
}

// Second half of a kong that could be robbed: nobody did, so the seat now gets its replacement
// tile. DrawRec has to name the seat again because OnKong clears it when the seat was full.
void TableMachine::OnKongNotRobbed(const KongMessage& m) {
    S.flags &= ~uint32_t(kFlagRobPrompt);
    KongRec = m;
    StopActionTimer();
    PendingMeld = 2;
    DrawRec.seat = m.seat;
    StartSequence(ProgramStart(Program::KongDraw));
}

void TableMachine::OnServerPlayed(const ServerPlayedSeats& m) {
    for (int s = 0; s < kSeats; ++s)
        if (m.flags[size_t(s)]) {
            S.seats[size_t(s)].autoIndicator = true;
            MarkServerPlayed(s);
        }
}

// Restarts the idle count of a seat the server plays. The flag is raised only for the own seat; it
// does not set autoIndicator, which callers handle themselves.
void TableMachine::MarkServerPlayed(int seat) {
    SeatModel& s = S.seats[size_t(seat)];
    s.idleCounter = 0;
    s.idleTick = link_.Now();
    if (seat == S.ownSeat) S.flags |= kFlagServerPlaysSeat;
}

void TableMachine::QueueMark(int seat) {
    // The count follows the entries: a full list takes no more.
    for (auto& m : Marks)
        if (m == kNoMark) {
            // Takes the first free entry, recounts and sorts so that Frame finds the lowest seat
            // at the front. With seats 3 and then 1 queued, the list begins 1, 3 and the count is
            // 2.
            m = seat;
            MarkCount =
                int(std::count_if(Marks.begin(), Marks.end(), [](int v) { return v != kNoMark; }));
            std::sort(Marks.begin(), Marks.end());
            return;
        }
}

// ---- the table between games ----

void TableMachine::ClearHands() {
    // Clears what belongs to a single hand. What lasts longer, such as auto-play indicators,
    // queued marks, money and flags, is left alone; ResetTable and OnNextGame deal with part of
    // it. EndSettlement relies on this distinction between two hands of the same game.
    S.selectedSlot = -1;
    for (auto& s : S.seats) {
        s.tiles = s.flowers = s.discards = s.melds = 0;
        s.meldKind.fill(0);
        s.laidDown.fill(false);
        s.hidden.fill(false);
        s.hand.fill(-1);
        s.kongTile.fill(-1);
        s.discardGrey.fill(false);
        s.faceUp = false;
    }
    S.buttons.shown[kBtnScrollUp] = S.buttons.shown[kBtnScrollDown] = false;
    S.hintPanel = false;
    S.afterDrawPicture = false;
    S.pendingPrompt = -1;
    OwnLastDiscard = -1;
    DeclinedWinTiles.clear();
    DiscardFlowCount = 0;
    DiscardStarted = false;
    DiscardAcked = false;
    OwnPrompt.seat = kNoSeat;
    AutoCont.armed = false;
    S.settlement = {};
    S.greyed.fill(false);
    S.raised.fill(false);
}

void TableMachine::ResetTable() {
    ClearHands();
    for (auto& s : S.seats) s.autoIndicator = false;
    view_.HideAnimation(TableAnim::FlowerFx);
    Marks = {kNoMark, kNoMark, kNoMark, kNoMark};
    MarkCount = 0;
    // The first prompt after a reset is shown without being stored; OnTurnPrompt clears the mark
    // again.
    ShowNextOwnPromptAtOnce = true;
}

void TableMachine::EndSettlement() {
    // The saved buttons are restored only if a settlement was really open. OnNextHand also comes
    // during catch-up, where no board has hidden the buttons and SavedButtons would hold old
    // values.
    if (S.flags & kFlagSettlement) {
        S.buttons.shown[kBtnAutoOn] = SavedButtons[0],
        S.buttons.shown[kBtnAutoOff] = SavedButtons[1];
        S.buttons.shown[kBtnSoundOff] = SavedButtons[2],
        S.buttons.shown[kBtnSoundOn] = SavedButtons[3];
    }
    S.flags &= ~uint32_t(kFlagSettlement | kFlagBoardComplete | kFlagResultShown |
                         kFlagContinueAsked | kFlagLeaveConfirm);
    for (int b : {kBtnContinue, kBtnLeave, kBtnConfirmLeave, kBtnCancelLeave})
        S.buttons.shown[size_t(b)] = false;
    StopActionTimer();  // the continue prompt's
    OptionsShown = false;
    ClearHands();
}

// ---- buttons and leaving ----

bool TableMachine::LeaveFree() const {
    // The values are passed by position and several are plain yes-or-no values, so a changed order
    // could compile unnoticed. The leave cost comes from the latest hand's setup, the number of
    // hands from the start of the game.
    return LeaveIsFree({PlayerHasActed, Setup.leaveCosts != 0, S.overTurn, LastResultNewHand,
                        HandsPlayed, Start.setup.handsToPlay});
}

void TableMachine::OpenLeaveDialog() {
    // Guards against a second opening, which would send kLeave again and restart the countdown.
    if (S.flags & kFlagLeaving) return;
    SendBare(kLeave);
    link_.ShowChat(false, false);
    S.chatShown = false;
    link_.ShowLibraryButtons(false);
    link_.ShowMoneyButton(false);
    const SeatModel& own = S.Own();
    S.exitTexts = {own.name, std::to_string(own.moneyAtLoad),
                   std::to_string(MoneyAfterLeave(own.money, Start.setup.penalty, LeaveFree()))};
    if (S.alternative)
        S.exitPlaces = {{{516, 445}, {589, 493}, {589, 541}}};
    else
        S.exitPlaces = {{{264, 178}, {340, 224}, {340, 274}}};
    S.exitShown = true;
    // Assigned as a whole: all other marks go, and from the next frame on Frame does nothing but
    // step the view and count down.
    S.flags = kFlagLeaving | kFlagContinueAsked;
    ExitCountdown = 60;
}

// Handles a button by number, whether pressed by the player or called from code, as Frame does
// with the cancel button. False means an unknown number or a scroll that cannot move; true does
// not promise an effect, since a chow press without options also returns it.
bool TableMachine::Button(int number) {
    auto& shown = S.buttons.shown;
    switch (number) {
        case kBtnChow: {
            ClosePanel();
            if (Chows.count == 1) {
                PlayerHasActed = true;
                const auto& o = Chows.tiles[0];
                const int first = ConcealedStart(S.ownSeat);
                int slot = -1;
                // The search starts behind the exposed melds, so a laid-down tile of the same code
                // is never taken. The slot stays -1 if the tile is not found.
                for (int i = first; i < S.Own().tiles && slot < 0; ++i)
                    if (S.OwnHand()[size_t(i)] == o[0]) slot = i;
                SendClaim(kClaimChow, o[0], o[1], slot);
            } else if (Chows.count > 1) {
                S.flags |= kFlagSelecting;
                S.selectMode = 0;
                const SeatModel& own = S.Own();
                // Several chows are possible, so the player picks by tile. All concealed slots are
                // greyed, then the first slot of each usable tile is lit. For discard 4 with 2, 3,
                // 5, 6 in hand, the options (5,6), (3,5) and (2,3) light those four tiles; a
                // second 5 stays grey.
                for (int i = 0; i < kMaxHand; ++i) S.greyed[size_t(i)] = !own.laidDown[size_t(i)];
                for (int k = 0; k < Chows.count; ++k)
                    for (TileCode t : Chows.tiles[size_t(k)])
                        for (int i = ConcealedStart(S.ownSeat); i < own.tiles; ++i)
                            if (own.hand[size_t(i)] == t) {
                                S.greyed[size_t(i)] = false;
                                break;
                            }
            }
            return true;
        }
        case kBtnPong: {
            PlayerHasActed = true;
            int slot = -1;
            const SeatModel& own = S.Own();
            for (int i = ConcealedStart(S.ownSeat); i < own.tiles && slot < 0; ++i)
                if (own.hand[size_t(i)] == LastDiscard) slot = i;
            SendClaim(kClaimPong, LastDiscard, slot);
            ClosePanel();
            return true;
        }
        case kBtnKong: {
            ClosePanel();
            const int n = Pawn.GetKongOptionCount();
            if (n == 1) {
                // With a single option there is nothing to choose and the claim is sent directly,
                // with the kind telling an added tile from four of a kind.
                const KongOption* o = Pawn.GetKongOption(0);
                SendClaim(kClaimKong, o->tile, o->kind);
                EndSelection();
            } else if (n > 1) {
                S.flags |= kFlagSelecting;
                S.selectMode = 2;
                const SeatModel& own = S.Own();
                for (int i = 0; i < kMaxHand; ++i) {
                    bool ok = false;
                    // Unlike the chow selection, every slot holding a kong tile is lit, exposed
                    // ones included. Slots past the last tile stay grey.
                    for (int k = 0; k < n && i < own.tiles; ++k)
                        ok = ok || Pawn.GetKongOption(k)->tile == own.hand[size_t(i)];
                    S.greyed[size_t(i)] = !ok;
                }
            }
            return true;
        }
        case kBtnReady:
            if (S.flags & kFlagHeavenlyPrompt) {
                PlayerHasActed = true;
                SendWord(kHeavenlyAnswer, 1);
            } else {
                // Outside the heavenly-ready question nothing is sent yet; the press only switches
                // the selection to mode 3.
                S.selectMode = 3;
            }
            ClosePanel();
            return true;
        case kBtnWin:
            DeclareWin();
            return true;
        case kBtnPass:
            Pass();
            return true;
        case kBtnContinue:
            RequestContinue();
            return true;
        case kBtnLeave:
            // A free departure skips the question. Otherwise the confirm and cancel buttons
            // replace continue and leave until one of them is pressed or the automatic continue
            // cancels the question.
            if (LeaveFree()) return Button(kBtnConfirmLeave);
            S.flags |= kFlagLeaveConfirm;
            shown[kBtnConfirmLeave] = shown[kBtnCancelLeave] = true;
            shown[kBtnContinue] = shown[kBtnLeave] = false;
            return true;
        case kBtnScrollUp:
            if (S.settlement.firstRow <= 0) return false;
            --S.settlement.firstRow;
            view_.ScoreBoard(S);
            return true;
        case kBtnScrollDown: {
            const int n = int(S.settlement.items.size());
            if (n <= 12) return false;
            // The board shows twelve rows. With 20 items the last step is from row 7 to row 8 (20
            // >= 7 + 13); at row 8 the test fails, and items 8 to 19 fill the board.
            if (n >= S.settlement.firstRow + 13) {
                ++S.settlement.firstRow;
                view_.ScoreBoard(S);
            }
            return true;
        }
        case kBtnConfirmLeave:
            StopActionTimer();
            link_.CloseWindow();
            return true;
        case kBtnCancelLeave:
            S.flags &= ~uint32_t(kFlagLeaveConfirm);
            shown[kBtnConfirmLeave] = shown[kBtnCancelLeave] = false;
            shown[kBtnContinue] = shown[kBtnLeave] = true;
            return true;
        case kBtnAutoOn:
            SendBare(kAutoPlayOn);
            shown[kBtnAutoOn] = false, shown[kBtnAutoOff] = true;
            S.autoPlayOn = true;
            // Run at once so that a prompt already on the table is also considered, not only those
            // that come later.
            AutoDecide();
            return true;
        case kBtnAutoOff:
            SendBare(kAutoPlayOff);
            shown[kBtnAutoOn] = true, shown[kBtnAutoOff] = false;
            S.autoPlayOn = false;
            return true;
        case kBtnSoundOff:
            // Each button is named for what it does, so the sound-off button is the one visible
            // while sound is on, as FirstFrame sets it.
            shown[kBtnSoundOff] = false, shown[kBtnSoundOn] = true;
            S.soundOn = false;
            for (int s = 0; s < kSoundSlots; ++s) view_.StopSound(s);
            return true;
        case kBtnSoundOn:
            shown[kBtnSoundOff] = true, shown[kBtnSoundOn] = false;
            S.soundOn = true;
            // The view forgets its music as the sound comes on; one choice
            // then: the normal music after a result, else the indicators'.
            view_.Music(S.flags & kFlagResultShown ? 0 : -1);
            return true;
        default:
            return false;
    }
}

}  // namespace mahjong
