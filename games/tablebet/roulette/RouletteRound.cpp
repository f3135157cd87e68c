/*
 * Runs a roulette round from server messages, mouse input and repeated Frame calls, and asks the
 * host for sounds, sends and texts. Receive turns messages into state: a table state opens betting
 * and starts the countdown, a result starts the presentation script. Mouse calls change Ledger,
 * whose bets go out live and again on confirmation. Frame then advances countdown, information
 * box, script, ball, upload and wheels by one step. RoundFlags ties these parts together by saying
 * what may happen now, and a new-round message resets it. Load comes first, since it sets the
 * chips, wheels and money unit the rest works with.
 */
#include "RouletteRound.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bytes/Bytes.h"
#include "tablebet/Stacks.h"
#include "tablebet/Tables.h"

namespace roulette {

namespace {

// Adds a single turn, which is enough because the angles passed in stay above -360: C++ remainders
// by 360 keep the sign of the dividend.
int Norm360(int a) {
    return a < 0 ? a + 360 : a;
}

// b - a on the circle, in [-180, 180).
int CircularDiff(int b, int a) {
    // The inner remainder may be negative, so a turn is added before the second one. For b = 5 and
    // a = 355, -350 becomes 10, the short way forward; for b = 355 and a = 5 the result is -10.
    int d = ((b - a) % 360 + 360) % 360;
    return d >= 180 ? d - 360 : d;
}

// Sums of amounts from the server stay within int.
int Clamped(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

bool Wins(int number, int area) {
    const auto& w = WinAreas(number);
    return std::find(w.begin(), w.end(), area) != w.end();
}

}  // namespace

ChipSet ChipValuesFor(int roomMode, int roomLevel) {
    ChipSet c;
    c.values = {100, 1000, 5000, 10000};
    if (roomMode == 0 || roomMode == 1 || roomMode == 8) c.values = {10, 50, 100, 500};
    if (roomMode == 4) c.values = {50, 100, 500, 1000};
    // This case changes the first chip alone, giving 500, 1000, 5000, 10000, and moves the first
    // picture to match.
    if (roomLevel == 1 && roomMode == 3) {
        c.values[0] = 500;
        c.firstPicture = 5;
    }
    return c;
}

bool ChineseLabels(int roomMode) {
    return roomMode == 0 || roomMode == 1 || roomMode == 2 || roomMode == 8;
}

std::string ServerStopText(int code, int value, int moneyUnit) {
    char text[96];
    switch (code) {
        case 0:
            return "Game Server Stop Service , Close Game";
        case 1:
            // Amounts in messages are in money, while the player reads them in units; the max
            // keeps a unit of zero from dividing.
            std::snprintf(text, sizeof text, "Your point is no enough , min Bet is %d",
                          value / std::max(moneyUnit, 1));
            return text;
        case 2:
            std::snprintf(text, sizeof text, "The bet is not for %d consecutive", value);
            return text;
        default:
            std::snprintf(text, sizeof text, "Server Message %d", code);
            return text;
    }
}

void RouletteRound::Load(const LoadInfo& info) {
    RoomMode = info.roomMode;
    RoomLevel = info.roomLevel;
    // At least 1, because bets, limits and winnings are divided by it throughout.
    MoneyUnit = std::max(info.moneyUnit, 1);
    RunMode = info.runMode;
    const ChipSet chips = ChipValuesFor(RoomMode, RoomLevel);
    ChipValues = chips.values;
    ChipPicture0 = chips.firstPicture;
    ChipValue = -1;
    HubAngle = 1;
    ShineAngle = 0;
    wheels_ = info.wheels;
    for (auto& w : wheels_) {
        w.x = kWheelOffX;
        w.y = kWheelY;
        w.angle = 0;
    }
    // The hub sits two pixels up and left of the other wheel pictures. Later slides move every
    // wheel by the same step, so this offset is kept.
    wheels_[2].x -= 2;
    wheels_[2].y -= 2;
    wheels_[2].angle = HubAngle;
    ball_ = {};
    ball_.width = info.ballWidth;
    ball_.height = info.ballHeight;
    PanelWidth = info.panelWidth;
    PanelHeight = info.panelHeight;
    Money = info.money;
    WheelSpeed = 2;
    ExitShown = RunMode == 3;
    SelectChip(kBtnChip0);
    // In run mode 2 kRun stays off, so MouseDown ignores clicks until a new-round message sets it.
    if (RunMode != 2) {
        SelectChip(kBtnChip0);
        RoundFlags |= kRun;
    }
}

// While leaving, nothing but the frame count runs, and once it reaches zero Quit is asked on each
// further call. Otherwise the order matters: the countdown goes before the upload check, so a
// frame that closes betting sends no live bets after it, and the script goes before the ball, so a
// ball launched now also turns now.
void RouletteRound::Frame(uint32_t now) {
    lastNow_ = now;
    if (Has(kClosing) || Has(kServerStop)) {
        if (CountdownStart > 0)
            --CountdownStart;
        else
            host_.Quit();
        return;
    }
    CountdownTick(now);
    FadeInfoBox();
    RunResultScript();
    TurnBall();
    CheckLiveUpload(now);
    if (Has(kWheelTurning)) TurnWheels();
}

// ---- messages ----

void RouletteRound::Receive(std::span<const uint8_t> msg, uint32_t now) {
    lastNow_ = now;
    if (Has(kClosing)) return;
    const auto id = MessageIdOf(msg);
    // These ids return before EndWaitSync, so they leave a running wait as it is; any other id
    // ends it, even one the switch does not handle.
    if (!id || *id == kLogin || *id == 35001) return;
    host_.EndWaitSync();
    switch (*id) {
        case kWaitSync:
            if (msg.size() == kWaitSyncSize) {
                bytes::Reader r(msg);
                // The fields are swapped on purpose: WaitSync takes the id from +24 first, then
                // the seconds from +20.
                host_.WaitSync(r.I32(24), r.I32(20));
            }
            break;
        case kBettingOpens:
            if (const auto s = DecodeTableState(msg)) {
                ApplyTableState(*s, now);
                HintCell = 0;
                HintShown = true;
                host_.Play(kSndBetStart, false);
                RoundFlags |= kBetting;
                // Restarting the upload clock and the change count keeps changes from the previous
                // round out of this one's first upload.
                LastUploadTick = now;
                ChangeCount = 0;
            }
            break;
        case kTableState:
            if (const auto s = DecodeTableState(msg)) {
                ApplyTableState(*s, now);
                WaitShown = true;
                // ApplyTableState has just started the countdown. A player who comes in during a
                // round must not run it, or its end would be reported to the server; the flag also
                // makes OnOtherBets ignore totals.
                RoundFlags |= kLateJoin;
                RoundFlags &= ~kCountdownOn;
                countdown_.Stop();
            }
            break;
        case kBetsAccepted:
            if (DecodeHeaderOnly(msg, kBetsAccepted)) OnBetsAccepted();
            break;
        case kNewRound:
            if (DecodeHeaderOnly(msg, kNewRound)) {
                // Assigned rather than or-ed: this drops the confirmation, late-join, bell and
                // ball flags of the last round in one step. Without it kConfirmed would still
                // block bets and kBallSettled would hold the next ball to the wheel.
                RoundFlags = kRun;
                host_.Login();
            }
            break;
        case kServerMessage:
            if (const auto n = DecodeServerMessage(msg)) OnServerStop(*n);
            break;
        case kResult:
            if (const auto r = DecodeResult(msg)) OnResult(*r);
            break;
        case kAllBets:
        case kAllBets2:
            if (const auto b = DecodeBets(msg)) OnOtherBets(*b);
            break;
        default:
            break;
    }
}

// Shared by betting-open and late-join messages. It clears the amounts and restarts the countdown;
// the caller then decides whether betting is open.
void RouletteRound::ApplyTableState(const TableState& s, uint32_t now) {
    Ledger.otherBets.fill(0);
    Table = s;
    // The count comes from the server and may exceed the ten entries held, or be negative.
    HistoryCount = std::clamp(s.historyCount, 0, kHistorySize);
    UpdateRebetButton();
    WaitShown = false;
    ExitShown = true;
    host_.MoneyButton(true);
    // Told before TablesShown is set, so the host sees true for the first table state and false
    // for later ones.
    host_.TableTexts(!TablesShown);
    TablesShown = true;
    HoverArea = -1;
    for (auto& d : HintDigits) d.visible = false;
    TotalShown = false;
    Ledger.total = 0;
    // If the money no longer covers the selected chip, the selection falls back to the first one.
    if (ChipValue >= 0 && Money < ChipValue) SelectChip(kBtnChip0);
    Ledger.bets.fill(0);
    // A negative time is made 0 before the cast; -1 would otherwise become a countdown of over
    // four billion milliseconds.
    CountdownSeconds = countdown_.Start(static_cast<uint32_t>(std::max(s.bettingMs, 0)), now);
    RoundFlags |= kCountdownOn;
}

void RouletteRound::OnBetsAccepted() {
    // The bets as confirmed: the payment may have stacked winnings on them.
    Ledger.KeepAsLast(confirmedBets_, confirmedTotal_);
    host_.TotalText();
}

// In room mode 7 ShowLeaveScreen quits directly and kServerStop stays with its frame count. In
// other rooms it replaces both with kClosing and kLeaveFrames.
void RouletteRound::OnServerStop(const ServerNote& n) {
    RoundFlags &= ~kCountdownOn;
    countdown_.Stop();
    RoundFlags |= kServerStop;
    CountdownStart = kServerStopFrames;
    host_.ServerStop(ServerStopText(n.code, n.value, MoneyUnit));
    ShowLeaveScreen();
}

// Prepares the table for the presentation and starts the script at its first operation, which runs
// in the next Frame. Bets that were not confirmed do not take part, so they are removed first,
// while Ledger still holds them.
void RouletteRound::OnResult(const Result& r) {
    RoundFlags &= ~kInfoShown;
    ExitShown = false;
    host_.MoneyButton(false);
    if (!Has(kConfirmed))
        for (int a = 1; a <= kAreas; ++a)
            if (Ledger.bets[a] != 0) ClearAreaAt(a, lastNow_);
    HoverArea = -1;
    for (auto& d : HintDigits) d.visible = false;
    HintPanel.visible = false;
    Current = r;
    HasResult = true;
    RoundFlags |= kScript;
    ScriptPc = 0;
}

void RouletteRound::OnOtherBets(const roulette::Ledger& totals) {
    // A late joiner has no part in this round, so its totals are not shown.
    if (Has(kLateJoin)) return;
    for (int a = 0; a <= kAreas; ++a) {
        // The server's totals include the own bets, so these are taken off: 500 in total with 200
        // own shows 300. Own bets not uploaded yet can exceed the total, as with 100 against 200,
        // and then 0 is shown.
        const int other = Clamped(std::max<long long>(0LL + totals[a] - Ledger.bets[a], 0));
        if (other == Ledger.otherBets[a]) continue;
        Ledger.otherBets[a] = other;
        DrawChipStack(a, false);
    }
}

void RouletteRound::MoneyDelta(int amount) {
    // The money in hand and the bets on the table together stay within int.
    Money = Clamped(std::min(0LL + Money + amount, 0LL + INT32_MAX - Ledger.total));
    host_.MoneyText();
    // The script later overwrites Money with moneyAfter, so a change during the presentation must
    // be added here too. With 1000 expected and 500 added, the round ends on 1500 instead of
    // losing the 500.
    Current.moneyAfter = Clamped(0LL + Current.moneyAfter + amount);
}

// ---- bets ----

void RouletteRound::UpdateRebetButton() {
    // A total of zero means there is nothing to repeat; otherwise the money must cover the whole
    // of it, not a part.
    RebetShown = Ledger.lastTotal != 0 && Money >= Ledger.lastTotal;
}

void RouletteRound::SelectChip(int button) {
    if (button < 0 || button > 3) return;
    SelectedChip = button;
    // Multiplied in 64 bits before clamping. A chip of 500 with a unit of 100 stakes 50000.
    ChipValue = Clamped(1LL * ChipValues[button] * MoneyUnit);
}

// Checks run from the widest permission to the narrowest: kRun first, then the exit, then open and
// unconfirmed betting. A right click takes bets off the area below it, whichever button it hits.
// Buttons work while the money panel is busy; placing a chip does not.
void RouletteRound::MouseDown(bool right, int button, bool moneyBusy, int x, int y, uint32_t now) {
    lastNow_ = now;
    mouseX_ = x;
    mouseY_ = y;
    if (!Has(kRun)) return;
    // The exit leaves whenever it shows: also to one who came in late or
    // whose betting closed.
    if (!right && button == kBtnExit) {
        host_.Play(kSndButton, false);
        // Leaving is just noted here; this method does not start it.
        closeAsked_ = true;
        return;
    }
    if (!Has(kBetting) || Has(kConfirmed)) return;
    if (right) return ClearArea(x, y);
    if (button >= 0) {
        host_.Play(kSndButton, false);
        switch (button) {
            case kBtnConfirm:
                return ConfirmBets();
            case kBtnRebet:
                return RepeatLastBets();
            default:
                if (button <= 3 && button != SelectedChip) SelectChip(button);
                return;
        }
    }
    if (!moneyBusy) PlaceChip(x, y);
}

// The position is kept so RefreshHint can rebuild the hint when a bet changes under a resting
// mouse.
void RouletteRound::MouseMove(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    ShowAreaHint(x, y);
}

// The ledger decides whether the chip fits and the screen follows its answer. A refusal for a
// limit shows that limit in units; another outcome without a change is passed over silently.
void RouletteRound::PlaceChip(int x, int y) {
    const int area = tablebet::RouletteAreaAt(x, y);
    if (area <= 0) return;
    const auto r = Ledger.PlaceChip(area, ChipValue, Table.insideLimit, Table.maxTotal);
    if (r.outcome == tablebet::BetOutcome::RefusedTotal ||
        r.outcome == tablebet::BetOutcome::RefusedArea) {
        host_.Play(kSndBetMax, false);
        ShowInfoBox(0, r.shownLimit / MoneyUnit);
        return;
    }
    if (!r.Changed()) return;
    host_.MoneyText();
    DrawChipStack(area, true);
    ConfirmShown = true;
    RebetShown = false;
    ExitShown = false;
    host_.MoneyButton(false);
    RefreshHint();
    // Counted last, since it may upload at once and the ledger must already hold the new chip.
    CountBetChange(lastNow_);
}

void RouletteRound::ClearArea(int x, int y) {
    const int area = tablebet::RouletteAreaAt(x, y);
    if (area <= 0 || Ledger.bets[area] == 0) return;
    ClearAreaAt(area, lastNow_);
    RefreshHint();
    // With the table empty again, the buttons return to their state before the first chip: exit
    // and money open, repeat if the money allows.
    if (Ledger.total == 0) {
        ConfirmShown = false;
        ExitShown = true;
        host_.MoneyButton(true);
        UpdateRebetButton();
    }
}

void RouletteRound::ClearAreaAt(int area, uint32_t now) {
    if (!Ledger.ClearArea(area).Changed()) return;
    // Counted after the clear, so an upload it starts carries the clear.
    CountBetChange(now);
    host_.MoneyText();
    DrawChipStack(area, true);
}

// The ledger fills in the bets first, then each area that got one is redrawn. The whole repeat
// counts as one change, so it triggers at most one upload.
void RouletteRound::RepeatLastBets() {
    if (!Ledger.CanRepeat()) return;
    RebetShown = false;
    ConfirmShown = true;
    ExitShown = false;
    host_.MoneyButton(false);
    Ledger.RepeatLastBets();
    for (int a = 1; a <= kAreas; ++a)
        if (Ledger.bets[a] != 0) DrawChipStack(a, true);
    CountBetChange(lastNow_);
    host_.MoneyText();
}

void RouletteRound::ConfirmBets() {
    // A total equal to the minimum passes. Below it the bets stay open, so the player can add
    // chips and confirm again.
    if (Ledger.total < Table.minTotal) {
        ShowInfoBox(1, Table.minTotal / MoneyUnit);
        return;
    }
    host_.Send(EncodeBets(kWaitSync, Ledger.bets));
    // A snapshot for OnBetsAccepted, because Pay adds winnings to Ledger.bets before the round
    // ends.
    confirmedBets_ = Ledger.bets;
    confirmedTotal_ = Ledger.total;
    ConfirmShown = false;
    ExitShown = false;
    host_.MoneyButton(false);
    // From here MouseDown refuses changes to the bets and OnResult keeps them on the table.
    RoundFlags |= kConfirmed;
}

// Up to kQuickChanges changes are collected for the timed upload; the next one sends everything at
// once. Outside betting the count rises without a send.
void RouletteRound::CountBetChange(uint32_t now) {
    // Uploads belong to the betting time only.
    if (ChangeCount >= kQuickChanges && Has(kBetting))
        SendLiveBets(now);
    else
        ++ChangeCount;
}

void RouletteRound::CheckLiveUpload(uint32_t now) {
    // Sends what CountBetChange left waiting, so a few changes followed by a pause still reach the
    // server.
    if (Has(kBetting) && ChangeCount > 0 && now - LastUploadTick >= kUploadMs) SendLiveBets(now);
}

// Sends the full bets, not the difference, so one message brings the server up to date. Both
// triggers are reset together, or the timer would soon send the same bets again.
void RouletteRound::SendLiveBets(uint32_t now) {
    host_.Send(EncodeBets(kNewRound, Ledger.bets));
    ChangeCount = 0;
    LastUploadTick = now;
}

// Rebuilds one area's stack from its amount. Sprites are hidden first, so a smaller stack leaves
// no old chips behind, and chips beyond the available sprites are cut off. Alpha is not set here;
// Fade restores it when it hides a sprite.
void RouletteRound::DrawChipStack(int area, bool own) {
    if (area < 0 || area > kAreas) return;
    auto& sprites = own ? OwnStacks[area] : OtherStacks[area];
    for (auto& s : sprites) s.visible = false;
    const int amount = own ? Ledger.bets[area] : Ledger.otherBets[area];
    const auto layout = tablebet::RouletteStack(area, amount / MoneyUnit, own);
    for (size_t i = 0; i < layout.chips.size() && i < sprites.size(); ++i) {
        sprites[i].x = layout.chips[i].x;
        sprites[i].y = layout.chips[i].y;
        sprites[i].cell = layout.chips[i].cell;
        sprites[i].visible = true;
    }
    // An own stack changes through a bet or a payment, so the coin sounds and an information box
    // still showing is dismissed.
    if (own) {
        host_.Play(kSndCoin, false);
        RoundFlags &= ~kInfoShown;
    }
}

// ---- countdown, hint, information box ----

void RouletteRound::CountdownTick(uint32_t now) {
    if (!Has(kCountdownOn)) return;
    const auto t = countdown_.Step(now);
    if (t.running) {
        // The same second is seen in many frames; the flag lets the bell ring once a round.
        if (t.seconds == 10 && !Has(kBell10)) {
            RoundFlags |= kBell10;
            host_.Play(kSndBell1, false);
        }
        if (t.seconds == 3 && !Has(kBell3)) {
            RoundFlags |= kBell3;
            host_.Play(kSndBell2, false);
        }
        CountdownSeconds = t.seconds;
        return;
    }
    // Betting closes on the game's side before the server is told. Clearing kCountdownOn below
    // makes that report go out once.
    if (Has(kBetting)) {
        RoundFlags &= ~kBetting;
        ConfirmShown = false;
        RebetShown = false;
        HintCell = 1;
        host_.Play(kSndBetStop, false);
    }
    RoundFlags &= ~kCountdownOn;
    host_.Send(EncodeHeaderOnly(kBettingOpens));
}

void RouletteRound::RefreshHint() {
    // Forgetting the area gets past ShowAreaHint's same-area check, so the hint is rebuilt with
    // the changed bet.
    HoverArea = -1;
    ShowAreaHint(mouseX_, mouseY_);
}

// Digits are collected from the right: first the return, then the separator, then the bet in
// units. A return of 36 on 250 units is stored as 6, 3, separator, 0, 5, 2 and laid out in reverse
// as 250, separator, 36. The two area checks keep a mouse moving inside one area from rebuilding
// it, and hide the hint outside the areas.
void RouletteRound::ShowAreaHint(int x, int y) {
    const int area = tablebet::RouletteAreaAt(x, y);
    if (area == HoverArea) return;
    HoverArea = area;
    for (auto& d : HintDigits) d.visible = false;
    HintPanel.visible = false;
    if (area <= 0) return;
    const int m = BetAreas()[area].totalReturn;
    int d = Ledger.bets[area] / MoneyUnit;
    int n = 0;
    auto put = [&](int cell) {
        if (n < kHintDigits) HintDigits[n++].cell = cell;
    };
    put(m % 10);
    if (m >= 10) put(m / 10 % 10);
    put(kSeparatorCell);
    // The ten digit sprites take what fits; a longer bet shows its low digits.
    do {
        put(d % 10);
        d /= 10;
    } while (d > 0 && n < kHintDigits);
    const auto seat = tablebet::RouletteAreaSeat(area);
    // Areas 38 to 40 get the panel on their left side; the others have it on the right.
    HintPanel.x = (area >= 38 && area <= 40) ? seat.x - (PanelWidth + 4) : seat.x + 28;
    HintPanel.y = seat.y - 8;
    HintPanel.visible = true;
    // Centres the row at 8 pixels a digit: six digits take 48, and half of what remains of the
    // panel width goes to the left.
    const int x0 = HintPanel.x + (PanelWidth - 8 * n) / 2;
    const int y0 = HintPanel.y + (PanelHeight - 16) / 2;
    for (int i = 0; i < n; ++i) {
        auto& s = HintDigits[n - 1 - i];
        s.x = x0 + 8 * i;
        s.y = y0;
        s.visible = true;
    }
}

void RouletteRound::ShowInfoBox(int cell, int number) {
    for (auto& d : InfoDigits) d.visible = false;
    InfoAlpha = 255;
    InfoCell = cell;
    int n = 0;
    // Digits come out lowest first, and a number of zero or less shows none.
    for (int v = std::max(number, 0); v > 0 && n < kInfoDigits; v /= 10) {
        InfoDigits[n].cell = v % 10;
        InfoDigits[n].alpha = 255;
        InfoDigits[n].visible = true;
        ++n;
    }
    // The number field is 96 pixels wide and starts 37 into the box. Three digits take 48, so they
    // begin 24 further in, at kInfoX + 61.
    const int x0 = (kInfoX + 37) + (96 - 16 * n) / 2;
    for (int i = 0; i < n; ++i) {
        InfoDigits[n - 1 - i].x = x0 + 16 * i;
        InfoDigits[n - 1 - i].y = kInfoY + 57;
    }
    InfoPhase = 0;
    InfoHold = 30;
    RoundFlags |= kInfoShown;
}

// The box holds for 30 frames and then loses 15 alpha a frame. From 255 that takes 17 more, so it
// is gone after 47 unless something dismisses it earlier.
void RouletteRound::FadeInfoBox() {
    if (!Has(kInfoShown)) return;
    if (InfoPhase == 0) {
        if (InfoHold > 0) --InfoHold;
        if (InfoHold == 0) InfoPhase = 1;
        return;
    }
    InfoAlpha = std::max(InfoAlpha - 15, 0);
    for (auto& d : InfoDigits)
        if (d.visible) d.alpha = InfoAlpha;
    if (InfoAlpha == 0) RoundFlags &= ~kInfoShown;
}

// ---- leaving ----

void RouletteRound::ShowLeaveScreen() {
    if (RoomMode == 7) return host_.Quit();
    if (Has(kClosing)) return;
    host_.LeaveScreen();
    host_.MoneyButton(false);
    // Replacing the flags stops betting, countdown and script together, and makes Receive drop
    // later messages. The check above keeps a second call from restarting the frame count.
    RoundFlags = kClosing;
    CountdownStart = kLeaveFrames;
}

// ---- the result presentation ----

int RouletteRound::RelativeAngle() const {
    // Where the ball stands on the turning wheel. The wheel's angle runs negative, so its size is
    // added: wheel -100 and ball 30 give 130. A ball turned backwards can make the sum negative,
    // which callers correct with Norm360.
    return (std::abs(wheels_[1].angle) + ball_.angle) % 360;
}

// Interprets kResultScript, a flat list of operation numbers each followed by its arguments. One
// operation runs per call; one that does not call Next runs again in the next frame, which is how
// slides and waits last. The count passed to Next covers the operation and its arguments, so both
// must change together.
void RouletteRound::RunResultScript() {
    if (!Has(kScript)) return;
    const auto& s = kResultScript;
    if (ScriptPc < 0 || ScriptPc >= static_cast<int>(s.size())) return;
    // An argument past the end of the script reads as 0.
    auto arg = [&](int i) { return ScriptPc + i < int(s.size()) ? s[ScriptPc + i] : 0; };
    const int number = Current.number;
    switch (s[ScriptPc]) {
        case 0:
            // Slides the wheels until wheel 1 reaches the first argument; operation 14 later
            // brings them back to kWheelOffX.
            if (wheels_[1].x < arg(1)) {
                for (auto& w : wheels_) w.x += arg(2);
            } else {
                Next(3);
            }
            break;
        case 2:
            for (int a : WinAreas(number)) {
                const auto p = tablebet::RouletteAreaSeat(a);
                Marks[a].x = p.x - 12;
                Marks[a].y = p.y - 12;
                Marks[a].visible = arg(1) == 1;
            }
            Next(2);
            break;
        case 3:
            ScriptCount = arg(1);
            ScriptB = ScriptC = arg(2);
            Next(3);
            break;
        case 4:
            // Waits the count times one more than the period, since each reload takes a frame
            // itself: count 3 with period 2 lasts 9 frames. Operation 3 must have set both.
            if (ScriptB > 0) {
                --ScriptB;
            } else {
                ScriptB = ScriptC;
                if (--ScriptCount < 1) Next(1);
            }
            break;
        case 5: {
            // Added up in 64 bits, as 157 amounts can exceed an int before clamping.
            long long sum = 0;
            for (int w : Current.won) sum += w;
            TotalWon = Clamped(sum);
        }
            // Pay counts this copy down, leaving the received result as it was.
            WonLeft = Current.won;
            ScriptCount = static_cast<int>(WinAreas(number).size());
            ScriptDelay = ScriptDelayReload = 2;
            Next(1);
            break;
        case 6:
            Pay();
            break;
        case 7:
            ScriptCount = static_cast<int>(WinAreas(number).size());
            Next(1);
            break;
        case 8:
            Fade(arg(1) == 1, arg(2), arg(3));
            break;
        case 9:
            WinShown = false;
            // The server's amount is final and replaces the locally kept one.
            Money = Current.moneyAfter;
            host_.MoneyText();
            host_.ReportMoney(Money);
            Next(1);
            break;
        // Tells the server the presentation has ended, then stops the script.
        case 10:
            host_.Send(EncodeHeaderOnly(kBetsAccepted));
            RoundFlags &= ~kScript;
            break;
        case 11:
            LaunchBall(arg(1));
            Next(2);
            break;
        case 14:
            if (wheels_[1].x > kWheelOffX) {
                for (auto& w : wheels_) w.x -= ScriptCount;
            } else {
                Next(1);
            }
            break;
        case 15:
            ball_.visible = false;
            // This becomes the pixel step of the slide back in operation 14.
            ScriptCount = arg(1);
            Next(2);
            break;
        case 16:
            LandingSetup();
            break;
        case 17:
            LandingStepOnce();
            break;
        case 18:
            if (TotalWon != 0) {
                host_.Play(kSndYouWin, false);
                WinShown = true;
                WinNumber = TotalWon / MoneyUnit;
            }
            TotalWon = 0;
            Next(1);
            break;
        // Starts the spoken colour; operation 20 must follow, as it continues from ScriptCount and
        // ScriptB. A pocket of colour 0 has no such sound, so the count starts at 1 and the wait
        // for it is skipped.
        case 19: {
            ScriptCount = 0;
            const int colour = PocketColour(number);
            if (colour == 0) {
                ScriptCount = 1;
            } else {
                ScriptB = colour + 46;
                host_.Play(ScriptB, false);
            }
            Next(1);
            break;
        }
        case 20:
            // Three phases: wait for the colour to end, start the number, wait for the number to
            // end. ScriptB holds the sound being waited for.
            if (ScriptCount == 0) {
                if (!host_.Playing(ScriptB)) ScriptCount = 1;
            } else if (ScriptCount == 1) {
                ScriptB = number + kSndNumber0;
                host_.Play(ScriptB, false);
                ScriptCount = 2;
            } else if (!host_.Playing(ScriptB)) {
                Next(1);
            }
            break;
        case 21:
            if (arg(1) == 1)
                RoundFlags |= kWheelTurning;
            else
                RoundFlags &= ~kWheelTurning;
            Next(2);
            break;
        default:
            break;  // no such operation in the script
    }
}

// Pays in rounds, moving one portion per winning area from WonLeft onto its stack. With the delay
// of 2 set by operation 5, a round comes every third frame. The step ends in a round that finds
// each winning area already empty, so one more round follows the last payment.
void RouletteRound::Pay() {
    if (ScriptDelay > 0) {
        --ScriptDelay;
        return;
    }
    ScriptDelay = ScriptDelayReload;
    int left = ScriptCount;
    for (int a : WinAreas(Current.number)) {
        int& amount = WonLeft[a];
        // Nothing (or less than nothing) left to pay counts as paid.
        if (amount <= 0) {
            --left;
            continue;
        }
        const int move = tablebet::PayoutChip(amount, MoneyUnit);
        amount -= move;
        Ledger.bets[a] = Clamped(0LL + Ledger.bets[a] + move);
        DrawChipStack(a, true);
    }
    if (left <= 0) Next(1);
}

// Lowers the alpha of the visible chips and shifts them each frame; unless all is set, winning
// areas are left alone. A chip at alpha 0 is hidden one frame later, and the script moves on when
// none was above 0. With step 50, alpha reaches 0 in the sixth frame and the seventh finishes.
void RouletteRound::Fade(bool all, int dy, int step) {
    bool above = false;
    auto fade = [&](Sprite& s) {
        if (!s.visible) return;
        if (s.alpha > 0) {
            above = true;
            s.y += dy;
            s.alpha = std::max(s.alpha - step, 0);
        } else {
            s.visible = false;
            // Made opaque again for its next use, as DrawChipStack does not set alpha.
            s.alpha = 255;
        }
    };
    for (int a = 0; a <= kAreas; ++a) {
        if (!all && Wins(Current.number, a)) continue;
        for (auto& s : OwnStacks[a]) fade(s);
        for (auto& s : OtherStacks[a]) fade(s);
    }
    if (!above) Next(4);
}

// Puts the ball on the wheel's top edge with its turning centre in the wheel's middle. For a wheel
// at 100 and 400 high and a ball 16 high, y is 92 and centreY 208, which meet at 300.
void RouletteRound::LaunchBall(int speed) {
    host_.Play(kSndBallStart, false);
    const auto& w = wheels_[1];
    BallStartY = w.y - ball_.height / 2;
    ball_.x = w.x + (w.width - ball_.width) / 2;
    ball_.y = BallStartY;
    ball_.visible = true;
    ball_.centreX = ball_.width / 2;
    ball_.centreY = (ball_.height + w.height) / 2;
    ball_.angle = 0;
    BallSpeed = speed;
    RoundFlags |= kBallOn;
}

// A settled ball turns back at the wheel's speed and so stays over its pocket. Settled is tested
// first because the rebound flag remains set. A rebounding ball moves back faster than the wheel
// by BallSpeed; otherwise it runs against the wheel.
void RouletteRound::TurnBall() {
    if (!Has(kBallOn)) return;
    if (Has(kBallSettled))
        ball_.angle = (ball_.angle - WheelSpeed) % 360;
    else if (Has(kBallRebound))
        ball_.angle = (ball_.angle - BallSpeed - WheelSpeed) % 360;
    else
        ball_.angle = (ball_.angle + BallSpeed) % 360;
}

void RouletteRound::TurnWheels() {
    wheels_[1].angle = (wheels_[1].angle - WheelSpeed) % 360;
    HubAngle = (HubAngle - WheelSpeed) % 360;
    wheels_[2].angle = HubAngle;
    ShineAngle = (ShineAngle - WheelSpeed) % 360;
    // With WheelSpeed 2 the shine alternates between -2 and 0.
    if (ShineAngle <= -4) ShineAngle = 0;
    // The shine turns only as a pair.
    if (wheels_[0].present && wheels_[3].present) wheels_[0].angle = wheels_[3].angle = ShineAngle;
}

// The turning centre is measured from the ball's own top, so it shifts the opposite way and the
// ball keeps circling the same point.
void RouletteRound::MoveBall(int dy) {
    ball_.y += dy;
    ball_.centreY -= dy;
}

void RouletteRound::MoveBallInward(int step) {
    if (ball_.y >= kBallRestY) return;
    // The last step is shortened to end exactly at rest: 3 pixels short with a step of 5 moves 3.
    MoveBall(std::min(step, kBallRestY - ball_.y));
}

// Picks the target pocket and the pocket at which the ball starts to drop. Styles 3 and 4 aim at a
// neighbour of the winning pocket and hop over at the end, so TargetPocket and WinningNumber
// differ until HopSetup.
void RouletteRound::LandingSetup() {
    LandingStyle = Current.style;
    Next(1);
    DropStep = 10;
    WinningNumber = TargetPocket = Current.number;
    LandingStep = 0;
    BouncesDone = 0;
    HopDone = false;
    WheelIndex = std::max(WheelIndexOf(WinningNumber), 0);
    int offset = -10;
    switch (LandingStyle) {
        case 1:
            offset = -1;
            break;
        case 2:
            offset = -20;
            BounceHeight = 30;
            BouncesWanted = 2;
            break;
        case 3:
            BounceHeight = 20;
            BouncesWanted = 1;
            // The pocket before the winning one; before the first is the last.
            WheelIndex = PocketBefore(WheelIndex);
            TargetPocket = kWheelOrder[WheelIndex];
            break;
        case 4:
            BounceHeight = 20;
            BouncesWanted = 1;
            WheelIndex = PocketAfter(WheelIndex);
            TargetPocket = kWheelOrder[WheelIndex];
            break;
        default:
            break;
    }
    // From here WheelIndex is the start of the drop, not the target. The added kPockets keeps the
    // remainder from going negative: with 37 pockets, index 4 and offset -10 give 31.
    WheelIndex = (kPockets + WheelIndex + offset) % kPockets;
}

// Fixes the ball over its pocket and ends the landing operation. Styles 3 and 4 return untouched,
// since their ball still has to hop.
void RouletteRound::Settle() {
    if (LandingStyle == 3 || LandingStyle == 4) return;
    // Turns RelativeAngle around to get the ball angle for the pocket: pocket 20 with the wheel at
    // -50 gives -30, so 330.
    const int b = Norm360(kPocketAngle[TargetPocket] - std::abs(wheels_[1].angle));
    // The correction follows the ball's direction: the rebounding style 1 is pulled back, the
    // others pushed forward.
    if (LandingStyle == 1) {
        if (b < Norm360(ball_.angle)) ball_.angle = b;
    } else if (ball_.angle < b) {
        ball_.angle = b;
    }
    if (ball_.y < kBallRestY) MoveBall(std::min(kBallRestY - ball_.y, 5));
    host_.StopSound(kSndBallStart);
    host_.StopSound(kSndBallStop);
    RoundFlags |= kBallSettled;
    Next(1);
}

// Lifts the ball off the neighbour pocket and aims it at the winning one. Marking it settled makes
// it ride with the wheel, so step 5 has just the hop itself to add.
void RouletteRound::HopSetup() {
    MoveBall(-BounceHeight);
    if (LandingStyle == 4) ball_.angle -= 2;
    TargetPocket = WinningNumber;
    DropStep = 5;
    RoundFlags |= kBallSettled;
    HopDone = false;
}

// One frame of the landing. Step 0 waits for the starting pocket, 1 drops the ball, 2 moves it
// inward and 3 waits for the target. Step 4 is a bounce that returns to 1, and step 5 the hop of
// styles 3 and 4.
void RouletteRound::LandingStepOnce() {
    const int r = RelativeAngle();
    const int rn = Norm360(r);
    auto overTarget = [&] { return std::abs(rn - kPocketAngle[TargetPocket]) <= 5; };
    switch (LandingStep) {
        case 0:
            if (std::abs(r - kPocketAngle[kWheelOrder[WheelIndex]]) <= 10) LandingStep = 1;
            break;
        case 1:
            MoveBall(DropStep);
            // At 10 pixels a frame the first drop takes five frames. Speed and drop step are then
            // halved, again after each bounce.
            if (ball_.y - BallStartY >= 50) {
                BallSpeed /= 2;
                DropStep /= 2;
                LandingStep = 2;
                if (LandingStyle == 1) {
                    // Style 1 jumps back outward and turns round, so it reaches its pocket from
                    // the other side.
                    MoveBall(-20);
                    RoundFlags |= kBallRebound;
                    host_.Play(kSndBallStop, true);
                } else if (LandingStyle == 2) {
                    if (BouncesDone != BouncesWanted) {
                        // Step 4 rises by a shrinking amount. Height 30 gives 8, so 8 + 7 down to
                        // 1 lifts 36 pixels; the second bounce, at height 15, starts from 5 and
                        // lifts 15.
                        BounceLeft = (BounceHeight + 10) / 5;
                        LandingStep = 4;
                    }
                    host_.Play(kSndBallStop, false);
                } else {
                    host_.Play(kSndBallStop, true);
                }
            }
            break;
        case 2:
            if (overTarget()) {
                Settle();
                LandingStep = 3;
                break;
            }
            MoveBallInward(DropStep);
            if (ball_.y >= kBallRestY) LandingStep = 3;
            break;
        case 3:
            // For styles 3 and 4 Settle does nothing, and the hop starts here instead.
            if (overTarget()) {
                Settle();
                if (LandingStyle == 3 || LandingStyle == 4) {
                    HopSetup();
                    LandingStep = 5;
                }
            }
            break;
        case 4:
            if (BounceLeft > 0) {
                MoveBall(-BounceLeft);
                --BounceLeft;
            } else {
                ++BouncesDone;
                BounceHeight /= 2;
                DropStep = 10;
                LandingStep = 1;
            }
            break;
        case 5: {
            if (!HopDone) {
                // Worked out anew each frame, because the wheel keeps moving the pocket until the
                // ball is over it.
                const int b = Norm360(kPocketAngle[TargetPocket] - std::abs(wheels_[1].angle));
                // Compared round the circle, so a hop across 0 degrees ends too.
                // Style 3 hops forward, style 4 back.
                const int dir = LandingStyle == 3 ? 1 : -1;
                if (dir * CircularDiff(b, ball_.angle) <= 3) {
                    ball_.angle = b;
                    HopDone = true;
                } else {
                    ball_.angle += 3 * dir;
                }
            }
            // Falling in the same frames as the sideways move makes the hop an arc. Both must be
            // finished before the sounds stop and the script goes on.
            MoveBallInward(DropStep);
            if (ball_.y >= kBallRestY && HopDone) {
                host_.StopSound(kSndBallStart);
                host_.StopSound(kSndBallStop);
                RoundFlags |= kBallSettled;
                Next(1);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace roulette
