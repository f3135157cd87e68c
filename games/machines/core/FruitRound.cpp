/*
 * Runs the fruit game as a state machine that advances one step per frame. Mouse events leave
 * wishes in fields, and InputStep turns them into bets, auto-play or a new run. A run spins until
 * the server's reply is in, slows down to the target lamp, and goes on to the award or the win,
 * which the player collects or stakes in a double-up. OnReply just stores results; the steps pick
 * them up when ReplyWait reaches the value they wait for. Bets, win, award and counters live in
 * the sprite records, from which BeforeDraw fills the numbers.
 */
#include "FruitRound.h"

#include <string>

namespace fruit {

using machines::SpriteRecord;

const machines::Box kAutoOnBox{580, 530, 68, 4};
const machines::Box kAutoOffBox{602, 538, 30, 30};

namespace {

struct Placed {
    int record;
    int x, y;
};

constexpr Placed kPlaces[] = {
    {kRecBetLimit, 510, 300},        {kRecNotice, 350, 200},          {kRecAutoOffSign, 580, 530},
    {kRecReel0, 313, 258},           {kRecReel0 + 1, 393, 258},       {kRecReel0 + 2, 473, 258},
    {kRecOverlay, 302, 256},         {kRecRedLine, 304, 296},         {kRecPool, 640, 60},
    {kRecLightLeft, 270, 246},       {kRecLightRight, 552, 246},      {kRecMultiplierA, 152, 473},
    {kRecMultiplierA + 1, 194, 473}, {kRecMultiplierA + 2, 236, 473}, {kRecMultiplierB, 352, 473},
    {kRecMultiplierB + 1, 394, 473}, {kRecMultiplierB + 2, 436, 473}, {kRecAutoOnSign, 602, 522},
    {kRecMarkerRed, 299, 246},       {kRecMarkerDark, 423, 246},
};

}  // namespace

const std::array<NumberLook, kNumberRecords> kNumberLooks = [] {
    std::array<NumberLook, kNumberRecords> t{};
    t[kNumMoney] = {8, 384, 220};
    t[kNumWin] = {8, 214, 300};
    t[kNumTotalBet] = {4, 580, 302};
    constexpr int betX[kFruits] = {104, 160, 202, 244, 302, 362, 402, 444, 504};
    for (int f = 0; f < kFruits; ++f) t[size_t(kNumBet0 + f)] = {3, betX[f], 513};
    t[kNumAward] = {8, 212, 326};
    t[kNumRuns] = {4, 736, 580};
    // The number is placed relative to the bet-limit picture at 510, 300, so it lands at 560, 356;
    // move both together.
    t[kNumBetLimit] = {4, 510 + 50, 300 + 56};
    for (int n = 15; n < kNumberRecords; ++n) t[size_t(n)] = {4, 0, 0};
    return t;
}();

const std::array<ButtonLook, kButtonRecords> kButtonLooks = {{
    {"BtnRed.src", 40, 36, 0, 0},
    {"BtnRed.src", 40, 36, 90, 533},
    {"BtnRed.src", 40, 36, 152, 533},
    {"BtnRed.src", 40, 36, 196, 533},
    {"BtnRed.src", 40, 36, 240, 533},
    {"BtnRed.src", 40, 36, 296, 533},
    {"BtnRed.src", 40, 36, 355, 533},
    {"BtnRed.src", 40, 36, 398, 533},
    {"BtnRed.src", 40, 36, 444, 533},
    {"BtnRed.src", 40, 36, 500, 533},
    {"BtnLeft.src", 40, 30, 560, 538},
    {"BtnStart.src", 48, 30, 600, 538},
    {"BtnRight.src", 54, 30, 642, 538},
    {"BtnExit.src", 58, 30, 705, 538},
}};

namespace {
constexpr machines::TemplateLayout kLayout{kRecNotice, kRecBetLimit, kNumBetLimit, kBetLimitFrames,
                                           kRecPool,   kRecMoney,    kRecWin,      kNumMoney,
                                           kNumWin,    kCodeJoin,    kCodeLeave};
// The last value of the play and double-up rows is 1 and 3. The steps wait for ReplyWait to be one
// higher, 2 in StopDetection and 4 in DoubleUpStep.
constexpr machines::RequestKind kRequests[] = {{kCodePlay, kPlay, 1},
                                               {kCodeDouble, kDouble, 3},
                                               {kCodeJoin, kJoin, 0},
                                               {kCodeLeave, kLeave, 0}};
}  // namespace

FruitRound::FruitRound(machines::MachineIo& io) : MachineRoundOf(io, kLayout, kRequests) {}

void FruitRound::LoadRecords() {
    for (const auto& p : kPlaces) {
        Rec(p.record).x = p.x;
        Rec(p.record).y = p.y;
    }
    Rec(kRecBetLimit).pass = 1;
    Rec(kRecNotice).pass = 1;
    Rec(kRecAutoOffSign).visible = 1;
    for (int i = 0; i < kLamps; ++i) {
        auto& r = Rec(kRecLamp0 + i);
        r.x = kLampPosition[size_t(i)][0];
        r.y = kLampPosition[size_t(i)][1];
        r.alpha = 15;
        r.frame = 1;
        r.visible = 1;
    }
    for (int i = 0; i < kReels; ++i) {
        auto& r = Rec(kRecReel0 + i);
        // The reel shows a window of 51 by 86 on its strip; spinning moves clipY and leaves the
        // window's size alone.
        r.clipW = 51;
        r.clipH = 86;
        r.visible = 1;
    }
    Rec(kRecOverlay).alpha = 12;
    Rec(kRecOverlay).visible = 1;
    Rec(kRecRedLine).visible = 1;
    // Six records from the first A one: this relies on the three B records following directly
    // after the A ones.
    for (int i = 0; i < 6; ++i) Rec(kRecMultiplierA + i).alpha = 40;

    PlaceTables(kNumberLooks, kNumMoney, kNumRuns, kButtonLooks);
    Num(kNumAward).visible = 0;
    // Has to share pass 1 with the bet-limit picture, which would otherwise be drawn over it.
    Num(kNumBetLimit).pass = 1;
}

void FruitRound::BeforeDraw() {
    CopyTemplateNumbers();
    Num(kNumTotalBet).value = Rec(kRecTotalBet).value;
    for (int f = 0; f < kFruits; ++f) Num(kNumBet0 + f).value = Bet(f);
    Num(kNumAward).value = Award();
    Num(kNumAward).visible = Award() > 0;
    Num(kNumRuns).value = Rec(kRecRuns).value;
}

// Stores what a reply says and hands its reset word back to the caller. A play reply is decoded
// whole before a field is changed, so a refused one leaves the earlier results as they were. Any
// id other than kPlay is read as a double-up reply.
std::optional<int32_t> FruitRound::OnReply(int32_t id, std::span<const uint8_t> msg) {
    std::string why;
    if (id == kPlay) {
        const auto r = DecodePlayReply(msg, &why);
        if (!r) {
            io_.Debug(("Game004: play reply dropped: " + why).c_str());
            return std::nullopt;
        }
        Rec(kRecPool).value = r->pool;
        award = r->award;
        reels = r->reels;
        targetLamp = r->target;
        replyWin = r->win;
        multiplierLight = r->light;
        return r->reset;
    }
    const auto r = DecodeDoubleReply(msg, &why);
    if (!r) {
        io_.Debug(("Game004: double-up reply dropped: " + why).c_str());
        return std::nullopt;
    }
    doubleOutcome = r->outcome;
    return r->reset;
}

// Notes what was clicked for the next frame's steps. The auto-play boxes are tested before the
// buttons because the off box lies over Start: during auto-play a click at 610, 550 asks for
// auto-play to end and does not count as Start.
void FruitRound::MouseDown(int x, int y, int buttonId) {
    mouseBox = {x, y, 2, 2};
    mouseHeld = true;
    if (!autoPlay && machines::RectsOverlap(mouseBox, kAutoOnBox)) {
        autoRequest = 1;
        Sound(machines::kSoundPress);
    } else if (autoPlay && machines::RectsOverlap(mouseBox, kAutoOffBox)) {
        autoRequest = 2;
        Sound(machines::kSoundPress);
    } else if (buttonId >= kBtnFruit0 && buttonId < kBtnFruit0 + kFruits) {
        if (state == machines::kStateIdle) pressedButton = buttonId;
    } else if (buttonId >= kBtnLeft && buttonId <= kBtnRight) {
        pressedButton = buttonId;
    } else if (buttonId == kBtnExit) {
        ExitPressed();
    }
}

void FruitRound::MouseUp() {
    // Ends the repeating bets. pressedButton stays set, so a click shorter than a frame still
    // counts.
    holdFrames.fill(0);
    mouseHeld = false;
}

void FruitRound::GameStep() {
    switch (state) {
        case machines::kStateIdle: {
            int total = 0;
            for (int f = 0; f < kFruits; ++f) total += Bet(f);
            Rec(kRecTotalBet).value = total;
            break;
        }
        case kRun:
            ReelStep(false);
            LampStep();
            MultiplierStep();
            // Comes after the steps above so that it judges, and starts the slow-down from, the
            // lamp and reel places of this frame.
            StopDetection();
            break;
        case kStopping:
            ReelStep(true);
            LampStep();
            MultiplierStep();
            Arrival();
            break;
        case kAward:
            AwardStep();
            break;
        case kWinState:
            WinStep();
            break;
        case kDoubleUp:
            DoubleUpStep();
            break;
        default:
            break;
    }
}

// Moves the strips by a fixed speed per reel while running. When stopping, auxA counts down
// through kReelStop: it is lowered before it is used as an index, so a start value of 3 takes
// entries 2, 1 and 0, and at 0 the reel stands still.
void FruitRound::ReelStep(bool stoppingReels) {
    for (int i = 0; i < kReels; ++i) {
        auto& r = Rec(kRecReel0 + i);
        if (!stoppingReels) {
            r.clipY -= kReelSpeed[size_t(i)];
        } else if (r.auxA > 0) {
            --r.auxA;
            r.clipY -= kReelStop[size_t(r.auxA)];
        }
        r.clipY = WrapStrip(r.clipY);
    }
}

void FruitRound::LampStep() {
    for (int i = 0; i < kLamps; ++i) {
        auto& r = Rec(kRecLamp0 + i);
        r.visible = 1;
        r.alpha = 20;
        r.frame = 0;
    }
    // The lamps were set back to the resting look first, so the previous frame's bright lamp and
    // tail vanish without being tracked.
    lamps.Step(stopping != 0);
    auto& cur = Rec(kRecLamp0 + lamps.lamp);
    cur.alpha = 80;
    cur.frame = 2;
    if (lamps.lampStep > 3 && lamps.lampStep < 18) {
        constexpr int cells[3] = {2, 1, 1}, alphas[3] = {60, 50, 40};
        for (int k = 1; k <= 3; ++k) {
            // The tail lies behind the current lamp and wraps round the ring. Adding kLamps keeps
            // the index from going negative: at lamp 1 the three are 0, 29 and 28.
            auto& r = Rec(kRecLamp0 + (lamps.lamp - k + kLamps) % kLamps);
            r.frame = cells[k - 1];
            r.alpha = alphas[k - 1];
        }
    }
    // StopDetection raises runFrames after this step, so the first frame of a run sees 0 and the
    // first sound comes in the second.
    if (runFrames == 1 || runFrames == 5 || runFrames == 8 || runFrames == 11 || runFrames == 13)
        Sound(machines::kSoundRunOne);
    if (runFrames == 15) Sound(machines::kSoundRun, true);
    // From step 17 the lamp sounds once per place, however many frames it stays there.
    if (lamps.lampStep > 16 && lamps.lamp != lastSoundedLamp) {
        Sound(machines::kSoundStep);
        lastSoundedLamp = lamps.lamp;
    }
}

void FruitRound::MultiplierStep() {
    const int targetGroup = GroupOf(kLampFruit[size_t(targetLamp)]);
    for (int g = 0; g < 2; ++g) {
        const int first = g == 0 ? kRecMultiplierA : kRecMultiplierB;
        for (int k = 0; k < 3; ++k) Rec(first + k).visible = 0;
        // The group is told whether the target's fruit belongs to it, and returns which of its
        // three lights to show.
        const int lit = groups[size_t(g)].Step(stopping != 0, targetGroup == g, multiplierLight);
        Rec(first + lit).visible = 1;
    }
}

void FruitRound::StopDetection() {
    ++runFrames;
    // The reels and the target are those of this run once its reply is in, so the run keeps
    // circling until then, even past the minimum time.
    if (runFrames < kMinRunFrames || ReplyWait != 2) return;
    const int ahead = LampsAhead(lamps.lamp, targetLamp);
    if (ahead != 17 && ahead != 18) return;
    stopping = 1;
    state = kStopping;
    for (auto& g : groups) g.frameCounter = 0;
    for (int i = 0; i < kReels; ++i) {
        auto& r = Rec(kRecReel0 + i);
        // Each reel gets its own number of stopping steps, and PlaceForStop sets the strip to suit
        // that number and the symbol it has to end on.
        r.auxA = kReelStopIndex[size_t(i)];
        r.clipY = PlaceForStop(i, r.clipY, reels[size_t(i)], r.auxA);
    }
}

void FruitRound::Arrival() {
    // Ends the looped run sound; LampStep plays single step sounds from here on.
    if (lamps.lampStep == 17) io_.Stop(machines::kSoundRun);
    if (lamps.lampStep < kLampSteps) return;
    if (lamps.lamp != targetLamp) {
        // Not on the target yet: the count goes back by one, so the stop is tested again after a
        // further step instead of ending on the wrong lamp.
        lamps.lampStep = kLampSteps - 1;
        return;
    }
    state = kWinState;
    WinRef() = replyWin;
    const int fruit = kLampFruit[size_t(targetLamp)];
    // A lost run pays nothing, so no bet stays on the board to be replayed.
    for (int f = 0; f < kFruits; ++f)
        if (f != fruit || replyWin == 0) Rec(kRecBet0 + f).value = 0;
    Rec(kRecTotalBet).value = 0;
    // Three equal symbols put the award ahead of the win: kAward replaces the state set above, and
    // AwardStep returns to kWinState when the award has been moved into the win.
    if (reels[0] == reels[1] && reels[1] == reels[2]) {
        Rec(kRecRedLine).visible = 1;
        Rec(kRecAward).value = award;
        state = kAward;
        if (reels[0] == 2) SetAuto(false);
    }
    Sound(replyWin < 1 ? machines::kSoundLoss : machines::kSoundWin);
    // Comes after SetAuto above, so a run that has just ended auto-play gets no delay.
    if (autoPlay) Rec(kRecWin).auxA = kAutoCollectDelay;
}

void FruitRound::AwardStep() {
    machines::CollectStep(Rec(kRecAward).value, WinRef(), 8);
    Sound(machines::kSoundMoney);
    if (Award() == 0) state = kWinState;
}

void FruitRound::WinStep() {
    int& delay = Rec(kRecWin).auxA;
    if (Win() == 0) {
        // The auto-play delay runs at a loss too, so auto-play goes on.
        if (delay > 0) --delay;
        // With a delay of 3 the round turns idle on the third frame; without one, on the first.
        if (delay == 0) state = machines::kStateIdle;
        return;
    }
    // The flag holds, so one press of Start collects the whole win over several frames. Auto-play
    // sets it here too, which rules out the double-up below; so does a collection already under
    // way.
    if ((pressedButton == kBtnStart && !collecting) || autoPlay) collecting = 1;
    if (!collecting && (pressedButton == kBtnLeft || pressedButton == kBtnRight)) {
        doubleSide = pressedButton == kBtnRight;
        for (int k = 0; k < 3; ++k) {
            Rec(kRecMultiplierA + k).visible = !doubleSide;
            Rec(kRecMultiplierB + k).visible = doubleSide;
        }
        autoPlay = 0;
        state = kDoubleUp;
        PendingRequest = kCodeDouble;
        doubleSteps = doubleFrames = 0;
        // -1 means no result yet; DoubleUpStep sets 0 when the lights stop and counts up from
        // there.
        resultDelay = -1;
        Sound(machines::kSoundPress);
        return;
    }
    if (delay > 0) --delay;
    if (delay > 0 && autoPlay) return;
    if (!collecting) return;
    if (machines::CollectStep(WinRef(), MoneyRef()) > 0) Sound(machines::kSoundMoney);
    // The win is now in the money. The bets leave the board but stay stored as last bets, and the
    // next frame takes the branch for no win.
    if (Win() == 0) {
        collecting = 0;
        ClearBets(false);
    }
}

void FruitRound::DoubleUpStep() {
    if (resultDelay >= 0) {
        // The result stays on show until the count passes 10, which is the eleventh frame after
        // it. A won double-up then goes through AwardStep.
        if (++resultDelay > 10) state = doubleWon ? int(kAward) : int(machines::kStateIdle);
        return;
    }
    // Slows the flipping down: step n lasts n / 2 + 1 frames, so steps 0 and 1 last one frame and
    // step 10 lasts six.
    if (doubleFrames > doubleSteps / 2) {
        ++doubleSteps;
        doubleFrames = 0;
        Sound(machines::kSoundBack);
    }
    ++doubleFrames;
    Rec(kRecLightLeft).visible = doubleSteps % 2 == 0;
    Rec(kRecLightRight).visible = doubleSteps % 2 == 1;
    if (ReplyWait != 4) return;
    // Only 1 wins; anything else the server sends is a loss.
    const bool won = doubleOutcome == 1;
    // With the reply in, the lights still go on until DoubleUpStops accepts the step for this
    // outcome and the chosen side.
    if (!DoubleUpStops(doubleSteps, won, doubleSide)) return;
    doubleWon = won;
    if (won) {
        // The win stays and the same sum becomes the award, which AwardStep adds to it: 40 turns
        // into 80. The player is then back in the win state and may double again.
        Rec(kRecAward).value = Win();
        Sound(machines::kSoundWin);
    } else {
        ClearBets(false);
        WinRef() = 0;
        Sound(machines::kSoundLoss);
    }
    resultDelay = 0;
}

void FruitRound::GameBlinks() {
    ++lightFrames;
    if (state == kWinState) {
        // Halving the frame count changes the phase every second frame: counts 0 and 1 light the
        // left, 2 and 3 the right.
        const bool phase = (lightFrames / 2) % 2 == 0;
        Rec(kRecLightLeft).visible = phase;
        Rec(kRecLightRight).visible = !phase;
        Rec(kRecLamp0 + targetLamp).visible = !phase;
    }
    // The blinking above may end with the lamp hidden, so it is shown again in the states that
    // follow.
    if (state == machines::kStateIdle || state == kDoubleUp)
        Rec(kRecLamp0 + lamps.lamp).visible = 1;
    if (state == kDoubleUp) {
        auto& red = Rec(kRecMarkerRed);
        auto& dark = Rec(kRecMarkerDark);
        red.visible = dark.visible = 1;
        // Reads the lights DoubleUpStep has set, and puts the red marker on the lit side and the
        // dark one on the other.
        const bool left = Rec(kRecLightLeft).visible != 0;
        red.x = left ? 299 : 423;
        dark.x = left ? 423 : 299;
    }
}

// Acts on the clicks noted since the last frame. WinStep reads pressedButton as well, so GameStep
// has to run before this step clears it.
void FruitRound::InputStep() {
    if (LeavingChecks(TotalBet(), Award() > 0)) return;
    if (autoRequest == 1) SetAuto(true);
    if (autoRequest == 2) SetAuto(false);
    autoRequest = 0;
    if (state == machines::kStateIdle && (pressedButton == kBtnStart || autoPlay)) {
        StartRun();
        if (state != kRun) return;  // refused
    }
    // A run started just above has left the idle state, so no bet can be added to it.
    if (state == machines::kStateIdle) FruitButtons();
    Rec(kRecAutoOffSign).visible = !autoPlay;
    pressedButton = 0;
}

void FruitRound::StartRun() {
    // An empty board repeats the last bets and pays for them here; bets placed by hand were paid
    // for in FruitButtons. With 10 in money and last bets of 12, nothing is placed and the last
    // bets are forgotten too.
    if (TotalBet() == 0) {
        int sum = 0;
        for (int f = 0; f < kFruits; ++f) sum += LastBet(f);
        if (Money() >= sum) {
            for (int f = 0; f < kFruits; ++f) Rec(kRecBet0 + f).value = LastBet(f);
            Rec(kRecTotalBet).value = sum;
            MoneyRef() -= sum;
        } else {
            ClearBets(true);
        }
    }
    if (TotalBet() == 0) {
        pressedButton = 0;
        autoPlay = 0;
        // Makes the next InputStep call SetAuto(false), which also brings the Start button and the
        // sign back in line with autoPlay.
        autoRequest = 2;
        Sound(machines::kSoundRefused);
        return;
    }
    Sound(machines::kSoundPress);
    state = kRun;
    HideNotice();
    runFrames = stopping = collecting = 0;
    lamps.lampStep = 0;
    lastSoundedLamp = -1;
    // Clears the value left by an earlier reply; otherwise StopDetection could stop this run on
    // the old results.
    ReplyWait = 0;
    Rec(kRecRedLine).visible = 0;
    Rec(kRecMarkerRed).visible = 0;
    Rec(kRecMarkerDark).visible = 0;
    for (auto& g : groups) g.frameCounter = 0;
    // Keeps the bets as last bets, since Arrival and ClearBets empty the board.
    for (int f = 0; f < kFruits; ++f) Rec(kRecBet0 + f).auxA = Bet(f);
    PendingRequest = kCodePlay;
    ++Rec(kRecRuns).value;
}

void FruitRound::FruitButtons() {
    for (int i = 0; i < kFruits; ++i) {
        int& hold = holdFrames[size_t(i)];
        const bool pressed = pressedButton == kBtnFruit0 + i;
        // A click released before this frame bets once and does not repeat.
        if (pressed) hold = mouseHeld ? 1 : 0;
        // A held press starts at 1 and is raised to 2 in the same frame. It passes 10 on the tenth
        // frame, and from then on bets once per frame. The count ends at 500, which keeps it above
        // 10 without growing further.
        if (hold >= 1 && hold <= 499) ++hold;
        if (!pressed && hold <= 10) continue;
        if (Money() <= 0) {
            ShowNotice(machines::kNoticeCellNoCredit);
            Sound(machines::kSoundRefused);
            break;
        }
        // Tested before the bet is added, so bets of 1 bring the total up to the limit and not
        // past it. The break ends the frame's betting for the other fruits as well.
        if (TotalBet() >= machines::kBetLimit) {
            ShowBetLimit();
            Sound(machines::kSoundRefused);
            break;
        }
        if (!autoPlay) {
            // The bet, the total and the money change together, so that what leaves the money is
            // on the board.
            ++Rec(kRecBet0 + i).value;
            ++Rec(kRecTotalBet).value;
            --MoneyRef();
            Sound(machines::kSoundPress);
        }
    }
}

void FruitRound::SetAuto(bool on) {
    autoPlay = on;
    Btn(kBtnStart).visible = !on;
    Rec(kRecAutoOnSign).visible = on;
}

// With lastToo false the last bets survive, and StartRun can place them again.
void FruitRound::ClearBets(bool lastToo) {
    for (int f = 0; f < kFruits; ++f) {
        Rec(kRecBet0 + f).value = 0;
        if (lastToo) Rec(kRecBet0 + f).auxA = 0;
    }
    Rec(kRecTotalBet).value = 0;
}

void FruitRound::Fill(int code, Request& r) {
    if (code == kCodePlay) {
        // StartRun or FruitButtons has already taken the bets off, so 100 in money with 5 bet is
        // sent as 95.
        r.money = Money();
        for (int f = 0; f < kFruits; ++f) r.bets[size_t(f)] = Bet(f);
    } else if (code == kCodeDouble) {
        r.money = Money();
        r.win = Win();
    }
}

}  // namespace fruit
