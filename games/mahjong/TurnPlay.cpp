// Turn play: the action timer, the options the own hand allows, claims,
// auto-play, the hand under the mouse; and the hand result with its
// settlement and continue prompt.
#include <algorithm>

#include "TableMachine.h"

namespace mahjong {

// ---- the action timer ----

void TableMachine::StartActionTimer(int durationMs, int warningMs, bool show, int seat,
                                    int promptId) {
    // The stamp is not a parameter: callers set S.timer.stamp right after this call, and the
    // reports carry it. During the settlement the picture stays hidden, but the number still
    // counts.
    S.flags |= kFlagTimer;
    ActionTimer& t = S.timer;
    t.running = true;
    t.durationMs = durationMs, t.warningMs = warningMs, t.seat = seat, t.promptId = promptId;
    t.pictureShown = show && !(S.flags & kFlagSettlement);
    t.number = show ? durationMs / 1000 : -1;
    t.startTick = link_.Now();
}

// Seat, prompt id and stamp are left in place, because TickActionTimer stops the timer first and
// then still reports the expiry with them.
void TableMachine::StopActionTimer() {
    S.flags &= ~uint32_t(kFlagTimer);
    S.timer.running = false;
    S.timer.pictureShown = false;
    S.timer.number = -1;
}

void TableMachine::SendTimerReport(int32_t id) {
    TimerReport r;
    r.h.id = id;
    r.seat = S.timer.seat, r.promptId = S.timer.promptId, r.stamp = S.timer.stamp;
    Send(Encode(r));
}

// Called repeatedly while the timer flag is set. It handles expiry first, then the one warning,
// then the number shown.
void TableMachine::TickActionTimer() {
    if (!(S.flags & kFlagTimer)) return;
    ActionTimer& t = S.timer;
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps round.
    const uint32_t e = link_.Now() - t.startTick;
    // A zero or negative duration expires on the first tick.
    if (e >= uint32_t(std::max(0, t.durationMs))) {
        StopActionTimer();
        S.flags &= ~uint32_t(kFlagSelecting);
        LowerTiles();
        // The prompt left open gets its default answer, and the first matching flag decides. This
        // must come before ClosePanel, which clears both the offers and the heavenly flag read
        // here.
        if (S.flags & kFlagHeavenlyPrompt) {
            if (S.offered[kOptReady]) SendWord(kHeavenlyAnswer, 0);
            S.flags &= ~uint32_t(kFlagHeavenlyPrompt);
        } else if (S.flags & kFlagOwnTurn) {
            // Sent while the own-turn flag is still set, since SendClaim picks the message id from
            // it.
            SendClaim(kClaimPass);
            S.flags &= ~uint32_t(kFlagOwnTurn);
        } else if (S.flags & kFlagSettlement) {
            if (!(S.flags & kFlagContinueAsked)) {
                // With the turn over there is no further hand to ask for, so the window closes and
                // no expiry report is sent.
                if (S.overTurn) {
                    StopActionTimer();
                    link_.CloseWindow();
                    return;
                }
                RequestContinue();
            }
        } else if (S.flags & kFlagRobPrompt) {
            SendBare(kNoRob);
            S.flags &= ~uint32_t(kFlagRobPrompt);
        }
        ClosePanel();
        SendTimerReport(kTimerExpired);
        return;
    }
    // The warning is spent after one pass whether or not it was reported; while the player is
    // selecting a tile the report is skipped.
    if (t.warningMs >= 0 && e >= uint32_t(t.warningMs)) {
        if (!(S.flags & kFlagSelecting)) SendTimerReport(kTimerWarning);
        t.warningMs = -1;
    }
    // Whole seconds left, rounded down: with 10000 ms and 6500 elapsed, 3500 / 1000 shows 3. The
    // sound plays once per change to 3, 2, 1 or 0, and a hidden number (-1) stays silent.
    const int number = int((uint32_t(t.durationMs) - e) / 1000);
    if (t.number >= 0 && number != t.number) {
        t.number = number;
        if (number <= 3) PlaySound(kSoundCountdown);
    }
}

// ---- options ----

void TableMachine::ShowOption(int option, bool on) {
    // Option numbers equal the button numbers 0-5, so one index serves both arrays. Pass alone
    // does not open the panel, and switching an option off does not close it; ClosePanel does
    // that.
    S.offered[size_t(option)] = on;
    if (on && option != kOptPass) S.buttons.optionPanel = true;
    S.buttons.shown[size_t(option)] = on;
}

// Pass is left out of the range, as it is only added once a real option exists.
bool TableMachine::AnyOption() const {
    for (int o = kOptChow; o <= kOptWin; ++o)
        if (S.offered[size_t(o)]) return true;
    return false;
}

// Anything that depends on the offers or the heavenly flag must be read before this call. The
// pending prompt is kept.
void TableMachine::ClosePanel() {
    S.offered.fill(false);
    S.buttons.optionPanel = false;
    for (int b = kBtnChow; b <= kBtnPass; ++b) S.buttons.shown[size_t(b)] = false;
    S.flags &= ~uint32_t(kFlagHeavenlyPrompt);
}

// Tests the own hand and records in SpecialWin whether flowers alone decide it; DeclareWin reads
// that afterwards. Eight flowers win, and so do seven when another seat holds exactly one.
bool TableMachine::CanWin() {
    SpecialWin = false;
    const SeatModel& own = S.Own();
    bool otherHasOne = false;
    for (int s = 0; s < kSeats; ++s)
        if (s != S.ownSeat && S.seats[size_t(s)].flowers == 1) otherHasOne = true;
    if (own.flowers == 8 || (own.flowers == 7 && otherHasOne)) {
        SpecialWin = true;
        return true;
    }
    std::array<TileCode, kMaxHand + 1> tiles{};
    int n = 0;
    for (int i = ConcealedStart(S.ownSeat); i < own.tiles; ++i)
        tiles[size_t(n++)] = own.hand[size_t(i)];
    // A hand short of kMaxHand has not drawn, so the last discard completes it; a full hand is
    // tested as it stands.
    if (own.tiles < kMaxHand) tiles[size_t(n++)] = LastDiscard;
    return Pawn.IsWinningHand(tiles.data(), n);
}

void TableMachine::OfferTurnOptions(const OwnTurnPrompt& p) {
    // One prompt may be offered only once; a repeated call would restart the timer and the
    // selection.
    if (OptionsShown) return;
    OptionsShown = true;
    S.flags &= ~uint32_t(kFlagHeavenlyPrompt | kFlagMarkSequence);
    S.pendingPrompt = kTurnPrompt;
    S.selectMode = -1;
    S.greyed.fill(false);
    // Another seat's turn: the timer runs without a picture or number, and the own seat passes at
    // once.
    if (p.seat != S.ownSeat) {
        S.pendingPrompt = -1;
        StartActionTimer(p.timeMs, p.warningMs, false, p.seat, p.id);
        S.timer.stamp = p.stamp;
        SendClaim(kClaimPass);
        return;
    }
    // Set before any claim can go out, so that a win declared below is sent as kOwnClaim.
    S.flags |= kFlagOwnTurn;
    const bool win = CanWin();
    if (win) ShowOption(kOptWin);
    // When the server plays this seat no timer or choice is set up: a win is declared, otherwise
    // the drawn tile in slot 16 goes out through the normal click path. That relies on selectMode
    // being -1, set above.
    if (S.flags & kFlagServerPlaysSeat) {
        if (win) {
            DeclareWin();
        } else {
            S.selectedSlot = 16;
            ClickHandTile();
        }
        return;
    }
    // Kong and ready are searched only when there is no win to offer. The -1 stands where the
    // claim path passes the discarded tile.
    if (!win) {
        const SeatModel& own = S.Own();
        const int first = ConcealedStart(S.ownSeat);
        if (Pawn.FindKongOptions(own.hand.data(), first, own.tiles, -1, own.meldKind.data()))
            ShowOption(kOptKong);
        if (Pawn.FindReadyDiscards(own.hand.data(), first, own.tiles)) ShowOption(kOptReady);
    }
    // The selecting flag must be set before HoverHand and AutoDecide, which both test it, and the
    // timer must start before ArmReplayStep, which needs a visible number.
    S.flags |= kFlagSelecting;
    StartActionTimer(p.timeMs, p.warningMs, true, p.seat, p.id);
    S.timer.stamp = p.stamp;
    // A mouse already resting on a tile selects it without moving again.
    if (const auto c = link_.Cursor()) HoverHand(c->first, c->second);
    AutoDecide();
    if (!S.autoPlayOn) ArmReplayStep();
}

// Offers what the own hand can do with the last discard. A win shuts out the other options, and a
// seat played by the server is offered nothing but a win. With nothing to offer it passes at once
// and runs the timer hidden.
void TableMachine::OfferClaimOptions(const TurnPrompt& m) {
    S.pendingPrompt = kClaimChance;
    const int c = SeatOfWind(m.seat);
    S.selectMode = -1;
    const TileCode d = LastDiscard, o = OwnLastDiscard;
    const bool served = (S.flags & kFlagServerPlaysSeat) != 0;
    const SeatModel& own = S.Own();
    const int first = ConcealedStart(S.ownSeat);
    Chows = {};
    if (S.lastDiscardSeat != S.ownSeat) {
        // A tile whose win was passed up earlier is not offered as a win again while it remains in
        // DeclinedWinTiles.
        const bool declined = std::find(DeclinedWinTiles.begin(), DeclinedWinTiles.end(), d) !=
                              DeclinedWinTiles.end();
        if (!declined && CanWin()) ShowOption(kOptWin);
        if (!served && !S.offered[kOptWin]) {
            // The tile this seat itself discarded last may not be taken back by pong, nor by chow
            // below; the kong test has no such limit.
            if (d != o && Pawn.CanPong(own.hand.data(), first, own.tiles, d)) ShowOption(kOptPong);
            if (Pawn.FindKongOptions(own.hand.data(), first, own.tiles, d, own.meldKind.data()))
                ShowOption(kOptKong);
        }
    }
    // Chow belongs to the seat named in the prompt, while win, pong and kong are open to any seat
    // but the discarder.
    if (c == S.ownSeat && !served && !S.offered[kOptWin] && d != o &&
        Pawn.CanChow(own.hand.data(), first, own.tiles, d)) {
        Chows = ListChowOptions(own.hand.data(), first, own.tiles, d);
        if (Chows.count > 0) ShowOption(kOptChow);
    }
    const bool any = AnyOption();
    if (any) {
        ShowOption(kOptPass);
        if (served && S.offered[kOptWin]) {
            DeclareWin();
            return;
        }
    } else {
        S.pendingPrompt = -1;
        SendClaim(kClaimPass);
    }
    StartActionTimer(m.timeMs, m.warningMs, any, c, kClaimChance);
    S.timer.stamp = m.stamp;
    if (any) AutoDecide();
    if (any && !S.autoPlayOn) ArmReplayStep();
}

// Asks whether the own hand can win on the tile another seat adds to a kong. The seat making the
// kong, or a hand that cannot win, answers kNoRob at once.
void TableMachine::CheckRobKong(int kongSeat, TileCode tile) {
    for (int s = 0; s < kSeats; ++s)
        if (s != kongSeat && !view_.CharacterIdle(s)) view_.CharacterMotion(s, 1);
    // Set before DeclareWin or AutoDecide may run, since this flag makes the win go out as kRob
    // instead of a claim.
    S.flags |= kFlagRobPrompt;
    bool offered = false;
    if (kongSeat == S.ownSeat) {
        SendBare(kNoRob);
    } else {
        const SeatModel& own = S.Own();
        std::array<TileCode, kMaxHand + 1> tiles{};
        int n = 0;
        for (int i = ConcealedStart(S.ownSeat); i < own.tiles; ++i)
            tiles[size_t(n++)] = own.hand[size_t(i)];
        // CanWin cannot be used here: it adds LastDiscard, while the tile in question is the one
        // from the kong.
        if (own.tiles < kMaxHand) tiles[size_t(n++)] = tile;
        if (Pawn.IsWinningHand(tiles.data(), n)) {
            offered = true;
            ShowOption(kOptWin);
            ShowOption(kOptPass);
            S.pendingPrompt = kRobbableKong;
            if (S.flags & kFlagServerPlaysSeat) {
                DeclareWin();
                return;
            }
            AutoDecide();
        } else {
            SendBare(kNoRob);
        }
    }
    StartActionTimer(KongRec.timeMs, KongRec.warningMs, offered, kNoSeat, kKongShown);
    S.timer.stamp = KongRec.stamp;
}

void TableMachine::DeclareWin() {
    PlayerHasActed = true;
    S.flags &= ~uint32_t(kFlagSelecting);
    if (S.flags & kFlagRobPrompt) {
        // SendClaim hides the countdown itself; this answer goes round it, so the countdown is
        // hidden by hand. The same holds in Pass.
        SendBare(kRob);
        S.timer.pictureShown = false, S.timer.number = -1;
    } else {
        const TileCode* pattern = Pawn.GetWinPattern(0);
        // A flower win has no tile pattern and sends -1; otherwise the first entry of pattern 0
        // goes along, or 0 if there is none.
        SendClaim(kClaimWin, SpecialWin ? -1 : (pattern ? pattern[0] : 0));
    }
    ClosePanel();
    PlaySound(kSoundClick);
}

void TableMachine::NoteDeclinedWin() {
    // Only a win on someone else's tile is noted; turning down a win with a full hand bars nothing
    // later.
    if (!S.offered[kOptWin] || S.Own().tiles >= kMaxHand) return;
    if (std::find(DeclinedWinTiles.begin(), DeclinedWinTiles.end(), LastDiscard) ==
        DeclinedWinTiles.end())
        DeclinedWinTiles.push_back(LastDiscard);
}

void TableMachine::Pass() {
    PlayerHasActed = true;
    // Must run before ClosePanel, which wipes the win offer it looks at.
    NoteDeclinedWin();
    if (S.flags & kFlagRobPrompt) {
        SendBare(kNoRob);
        S.timer.pictureShown = false, S.timer.number = -1;
    } else if (S.flags & kFlagHeavenlyPrompt) {
        SendWord(kHeavenlyAnswer, 0);
    } else {
        SendClaim(kClaimPass);
    }
    ClosePanel();
}

// Answers the pending prompt for a player with auto-play on. A possible win is declared here; an
// ordinary turn or claim chance is handed over with kAutoHandOver. Clearing pendingPrompt at the
// end keeps the same prompt from being answered twice.
void TableMachine::AutoDecide() {
    if ((S.flags & kFlagSettlement) || !S.autoPlayOn || S.pendingPrompt < 0) return;
    if (S.offered[kOptWin]) {
        // DeclareWin marks the player as having acted; the old value is put back, because this win
        // was automatic.
        const bool acted = PlayerHasActed;
        DeclareWin();
        PlayerHasActed = acted;
    } else if (S.pendingPrompt == kHeavenlyReady) {
        SendWord(kHeavenlyAnswer, 1);
    } else if (S.pendingPrompt == kTurnPrompt && (S.flags & kFlagSelecting)) {
        SendWord(kAutoHandOver, kTurnPrompt);
        EndSelection();
    } else if (S.pendingPrompt == kClaimChance) {
        SendWord(kAutoHandOver, kClaimChance);
    }
    ClosePanel();
    S.pendingPrompt = -1;
}

void TableMachine::SendClaim(ClaimKind kind, int32_t a, int32_t b, int32_t c) {
    // The own-turn flag decides the id, so send the claim before EndSelection clears that flag.
    const int32_t id = (S.flags & kFlagOwnTurn) ? kOwnClaim : kClaim;
    S.timer.pictureShown = false, S.timer.number = -1;
    // Ready and an own-turn kong end the timer. Other claims merely hide it, and it runs on to its
    // expiry report.
    if (kind == kClaimReady || (kind == kClaimKong && id == kOwnClaim)) StopActionTimer();
    // A pass does not count as acting here, because the timer and the option checks also send
    // passes unasked; Pass sets the mark itself.
    if (kind == kClaimChow || kind == kClaimKong || kind == kClaimReady) PlayerHasActed = true;
    Send(Encode(MakeClaim(id, kind, a, b, c)));
}

// ---- the hand under the mouse ----

void TableMachine::LowerTiles() {
    S.raised.fill(false);
    S.selectedSlot = -1;
}

void TableMachine::EndSelection() {
    S.flags &= ~uint32_t(kFlagSelecting | kFlagOwnTurn | kFlagJustClaimed);
    LowerTiles();
    S.greyed.fill(false);
    ClosePanel();
}

// Turns a mouse position into a hand slot and raises the tiles a click would use. The first box
// holds slots 0-15 side by side, the second holds slot 16; both are left, top, right, bottom with
// the edges included. With a pitch of 40, an offset of 95 gives slot 2.
void TableMachine::HoverHand(int x, int y) {
    if (!(S.flags & kFlagSelecting) || S.autoPlayOn) return;
    const auto in = [&](const std::array<int, 4>& b) {
        return x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3];
    };
    int slot = -1;
    // The right edge of the sixteen tiles still belongs to slot 15.
    if (in(HandBox0) && TilePitch > 0)
        slot = std::min(15, int((x - HandBox0[0]) / TilePitch));
    else if (in(HandBox1))
        slot = 16;
    if (slot < 0) return LowerTiles();
    const SeatModel& own = S.Own();
    if (slot >= own.tiles || own.laidDown[size_t(slot)] || own.hidden[size_t(slot)]) return;
    // In the special modes greyed tiles cannot be picked; in plain discard mode the grey marks are
    // ignored.
    if (S.selectMode != -1 && S.greyed[size_t(slot)]) return LowerTiles();
    LowerTiles();
    S.selectedSlot = slot;
    const TileCode t = own.hand[size_t(slot)];
    const int first = ConcealedStart(S.ownSeat);
    switch (S.selectMode) {
        case -1:
            // The tile just claimed may not be thrown straight back: with no slot selected,
            // ClickHandTile does nothing.
            if ((S.flags & kFlagJustClaimed) && t == JustClaimedTile)
                S.selectedSlot = -1;
            else
                S.raised[size_t(slot)] = true;
            break;
        case 0:
            // The first option containing the tile wins: with pairs (3,4) and (4,6), hovering 4
            // picks the first and 6 the second. ClickHandTile later sends the pair HoverChow
            // points to.
            HoverChow = -1;
            for (int k = 0; k < Chows.count && HoverChow < 0; ++k)
                if (Chows.tiles[size_t(k)][0] == t || Chows.tiles[size_t(k)][1] == t) HoverChow = k;
            if (HoverChow >= 0) {
                const auto& o = Chows.tiles[size_t(HoverChow)];
                int a = -1;
                for (int i = first; i < own.tiles && a < 0; ++i)
                    if (own.hand[size_t(i)] == o[0]) a = i;
                if (a >= 0) {
                    S.raised[size_t(a)] = true;
                    // The second tile is searched for only to the right of the first, so the pair
                    // must stand in the same order in the hand.
                    for (int i = a + 1; i < own.tiles; ++i)
                        if (own.hand[size_t(i)] == o[1]) {
                            S.raised[size_t(i)] = true;
                            break;
                        }
                }
            }
            break;
        case 2:
            // Each concealed copy of the tile is raised, not just the one under the mouse.
            for (int i = first; i < own.tiles; ++i)
                if (own.hand[size_t(i)] == t) S.raised[size_t(i)] = true;
            break;
        default:
            S.raised[size_t(slot)] = true;
            break;
    }
}

void TableMachine::Discard(int slot) {
    const TileCode tile = S.OwnHand()[size_t(slot)];
    DiscardRequest r;
    r.slot = slot, r.tile = tile;
    Send(Encode(r));
    // Remembered so that OfferClaimOptions can refuse pong and chow on this same tile.
    OwnLastDiscard = tile;
    PlayerHasActed = true;
    DiscardFlowCount = 0;
    DiscardAcked = false;
    DiscardRec.h.id = kDiscard;
    StartDiscard(S.ownSeat, slot, tile, true);
}

// Carries out the selection according to selectMode. Auto-play by the server and the script also
// come through here, after setting the slot themselves.
void TableMachine::ClickHandTile() {
    const int slot = S.selectedSlot;
    if (slot < 0 || slot >= kMaxHand) return;
    const TileCode t = S.OwnHand()[size_t(slot)];
    bool discard = false;
    switch (S.selectMode) {
        case 0:
            if (HoverChow >= 0 && HoverChow < Chows.count) {
                const auto& o = Chows.tiles[size_t(HoverChow)];
                int a = -1;
                for (int i = ConcealedStart(S.ownSeat); i < S.Own().tiles && a < 0; ++i)
                    if (S.OwnHand()[size_t(i)] == o[0]) a = i;
                // Sends both hand tiles of the chow and the slot of the first, or -1 when that
                // tile is not found.
                SendClaim(kClaimChow, o[0], o[1], a);
            }
            break;
        case 2:
            for (int k = 0; k < Pawn.GetKongOptionCount(); ++k)
                if (Pawn.GetKongOption(k)->tile == t) {
                    SendClaim(kClaimKong, t, Pawn.GetKongOption(k)->kind);
                    break;
                }
            break;
        case 3: {
            // If no ready entry matches the clicked tile, the click falls back to a plain discard.
            bool sent = false;
            for (int k = 0; k < Pawn.GetReadyCount() && !sent; ++k)
                if (Pawn.GetReadyEntry(k)->discard == t) {
                    const int32_t id = (S.flags & kFlagOwnTurn) ? kOwnClaim : kClaim;
                    S.timer.pictureShown = false, S.timer.number = -1;
                    StopActionTimer();
                    PlayerHasActed = true;
                    Send(Encode(MakeReadyClaim(id, *Pawn.GetReadyEntry(k), slot)));
                    sent = true;
                }
            // The claim is the discard; the selection ends all the same, or
            // the own-turn bit would send the next claims as 35006.
            discard = !sent;
            break;
        }
        default:
            discard = true;
            break;
    }
    if (discard) Discard(slot);
    EndSelection();
}

// ---- the hand result ----

void TableMachine::OnResult(const HandResult& m) {
    view_.Music(0);
    S.hintPanel = false;
    view_.HideAnimation(TableAnim::TurnFinger);
    S.flags |= kFlagResultShown;
    S.result = m;
    StopActionTimer();
    // An unchanged hand number means the same hand is played again, so it does not use up one of
    // the hands to play.
    LastResultNewHand = m.nextHand != Setup.handNumber;
    if (LastResultNewHand) ++HandsPlayed;
    if (Running()) FinishSequence();
    S.flags &= ~uint32_t(kFlagAckDraw);
    const int w = m.winner;
    // A full hand means the winner drew the tile. Otherwise the winning tile is not in the hand
    // yet, and DrawRec brings it in as a single drawn tile: the robbed kong tile if that item is
    // scored, else the last discard.
    if (S.seats[size_t(w)].tiles >= kMaxHand) {
        StartSequence(ProgramStart(Program::Settlement));
        view_.SeatCall(w, 43);
    } else {
        DrawRec.seat = w;
        DrawRec.drawn = 1;
        DrawRec.tiles = {};
        DrawRec.tiles[0] = m.items[kRobbedKongItem] != 0 ? m.robbedTile : LastDiscard;
        StartSequence(ProgramStart(Program::Win));
        view_.SeatCall(w, 4);
    }
    // Motions 0-3 are for self-drawn wins and 4-7 for a discard: a winner at position 2 on a
    // discard gets "6".
    const int base = S.seats[size_t(w)].tiles >= kMaxHand ? 0 : 4;
    view_.PlayAnimation(TableAnim::ResultMark, std::to_string(base + S.seats[size_t(w)].position));
    for (int s = 0; s < kSeats; ++s)
        for (int i = 0; i < kMaxHand; ++i)
            if (s != S.ownSeat || m.faceUp)
                S.seats[size_t(s)].hand[size_t(i)] = m.hands[size_t(s)][size_t(i)];
}

void TableMachine::FillScoreList() {
    auto& items = S.settlement.items;
    items.clear();
    const HandResult& r = S.result;
    for (int i = 0; i < kScoreItems; ++i) {
        const int v = r.items[size_t(i)];
        if (v == 0) continue;
        // Items 7 and 8 can be meant for one seat: with onlyFor set and onlyForSeat 2, seat 0 does
        // not list them.
        if ((i == 7 || i == 8) && r.onlyFor != 0 && S.ownSeat != r.onlyForSeat) continue;
        items.emplace_back(i, v);
    }
    S.settlement.firstRow = 0;
    for (int s = 0; s < kSeats; ++s) {
        // The money is stored before SeatPanel is called, so the panel gets the new sum.
        S.seats[size_t(s)].money = r.money[size_t(s)];
        S.settlement.resultShown[size_t(s)] = r.amount[size_t(s)] != 0;
        view_.SeatPanel(S, s);
    }
}

void TableMachine::ContinuePrompt() {
    // With 16 hands to play and 5 played, 11 are left; the count never drops below 0.
    S.settlement.handsLeft = S.overTurn ? 0 : std::max(0, Setup.handsToPlay - HandsPlayed);
    S.buttons.shown[kBtnContinue] = S.buttons.shown[kBtnLeave] = true;
    StartActionTimer(S.result.continueMs, S.result.continueWarningMs, true, kNoSeat, kHandResult);
    S.timer.stamp = S.result.stamp;
    if (S.autoPlayOn)
        AutoCont = {true, std::min(3000, S.result.continueMs / 2), link_.Now()};
    else
        ArmReplayStep();
}

// ---- the play log ----

void TableMachine::ArmReplayStep() {
    // Clearing first drops a step left over from an earlier prompt. A new one is armed only while
    // a countdown number is showing.
    S.flags &= ~uint32_t(kFlagReplayDue);
    if (Script && S.timer.number >= 0) {
        S.flags |= kFlagReplayDue;
        ReplayTick = link_.Now();
    }
}

// Plays one script line, 500 ms after ArmReplayStep armed it. The flag is cleared before acting,
// so the next line waits until a prompt arms it again.
void TableMachine::PlayScriptStep() {
    if (!(S.flags & kFlagReplayDue) || link_.Now() - ReplayTick < 500u) return;
    S.flags &= ~uint32_t(kFlagReplayDue);
    if (!Script) return;
    int action = kScriptUnknown;
    // Unknown lines are skipped in one go; the loop relies on the script returning kScriptEnd when
    // it runs out.
    while ((action = Script->NextScriptAction()) == kScriptUnknown) {
    }
    if (action == kScriptEnd) {
        Script.reset();  // the replay is over for this run
        return;
    }
    S.selectMode = -1;
    const SeatModel& own = S.Own();
    const int n = own.tiles, f = ConcealedStart(S.ownSeat);
    const auto slotOf = [&](int from, TileCode t) {
        for (int i = from; i < n; ++i)
            if (own.hand[size_t(i)] == t) return i;
        return -1;
    };
    const auto click = [&](int mode, int slot) {
        // A tile that is not in the hand gives slot -1, and the line then does nothing.
        if (slot < 0) return;
        S.selectMode = mode;
        S.selectedSlot = slot;
        ClickHandTile();
    };
    switch (action) {
        case kScriptDiscard:
            if (n != kMaxHand) {
                // Not the own turn: a claim chance is passed and the line
                // waits for the next prompt.
                if (S.pendingPrompt == kClaimChance) {
                    Script->StepBack();
                    if (S.flags & kFlagHeavenlyPrompt)
                        SendWord(kHeavenlyAnswer, 0);
                    else
                        SendClaim(kClaimPass);
                    ClosePanel();
                }
                return;
            }
            click(-1, slotOf(f, Script->Tile()));
            return;
        case kScriptChow:
            for (int k = 0; k < Chows.count; ++k)
                if (Chows.tiles[size_t(k)][0] == Script->ChowTile1() &&
                    Chows.tiles[size_t(k)][1] == Script->ChowTile2()) {
                    // Set before the click, because ClickHandTile takes the pair from HoverChow
                    // and not from the slot.
                    HoverChow = k;
                    click(0, slotOf(f, Script->ChowTile1()));
                    return;
                }
            return;
        case kScriptPong:
            Button(kBtnPong);
            return;
        case kScriptReady:
            click(3, slotOf(f, Script->Tile()));
            return;
        case kScriptKong:
            // The search starts at slot 0, melds included, because the kong claim uses just the
            // tile's value; a discard must name a concealed slot and starts at f.
            click(2, slotOf(0, Script->Tile()));
            return;
        case kScriptWin:
            DeclareWin();
            return;
        case kScriptContinue:
            RequestContinue();
            return;
        case kScriptLeave:
            StopActionTimer();
            link_.CloseWindow();
            return;
        default:
            return;
    }
}

void TableMachine::RequestContinue() {
    // The button, the timer and the script may each ask; the flag lets one request through.
    if (S.flags & kFlagContinueAsked) return;
    SendBare(kContinue);
    S.buttons.shown[kBtnContinue] = S.buttons.shown[kBtnLeave] = false;
    S.flags |= kFlagContinueAsked;
}

}  // namespace mahjong
