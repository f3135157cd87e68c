/*
 * Drives a machine game one frame at a time through a state number: load, join, the game's own
 * states, then leaving. Game code and the tail steps talk through shared fields: setting
 * PendingRequest queues one message, which goes out at the end of the frame, and ReplyWait is odd
 * while its reply is due. Leaving is entered by setting state and exitStage together, and ends
 * with closed set, after which Logic does nothing.
 */
#include "MachineRound.h"

namespace machines {

namespace {
constexpr int kNoticeX = 340, kNoticeY = 300, kOffScreenX = 800;
constexpr int kLimitNumberDx = 50, kLimitNumberDy = 56;
}  // namespace

// The spans point at arrays of the derived class that are not yet constructed here, so they may
// only be stored, not read.
MachineRound::MachineRound(MachineIo& io, const TemplateLayout& layout,
                           std::span<SpriteRecord> sprites, std::span<NumberRecord> numbers,
                           std::span<ButtonRecord> buttons)
    : io_(io), layout_(layout), sprites_(sprites), numbers_(numbers), buttons_(buttons) {}

void MachineRound::Logic() {
    if (closed) return;
    switch (state) {
        case kStateLoad:
            io_.ShowLogoOff();
            ClearRecords();
            LoadRecords();
            io_.LoadMedia();
            state = kStateJoin;
            // The load frame skips the tail, so input and texts first run on the join frame.
            return;
        case kStateJoin:
            MoneyRef() = io_.PlayerMoney();
            PendingRequest = layout_.joinCode;
            state = kStateIdle;
            break;
        case kStateLeaving:
            ExitSequence();
            break;
        default:
            if (state >= 1 && state <= 8) GameStep();
            break;
    }
    // ExitSequence may just have closed the game, so the tail must not run any more.
    if (closed) return;
    io_.PlaceButtons();
    BeforeTexts();
    TextsAndBlinks();
    if (state != kStateLeaving) InputStep();
    CheckReplyTimeout();
    FlushRequest();
}

void MachineRound::ClearRecords() {
    for (auto& r : sprites_) r = SpriteRecord{};
    for (auto& n : numbers_) n = NumberRecord{};
    for (auto& b : buttons_) b = ButtonRecord{};
}

void MachineRound::PlaceTables(std::span<const NumberLook> numbers, int firstShown, int lastShown,
                               std::span<const ButtonLook> buttons) {
    for (size_t n = 0; n < numbers.size() && n < numbers_.size(); ++n) {
        numbers_[n].x = numbers[n].x;
        numbers_[n].y = numbers[n].y;
        numbers_[n].visible = int(n) >= firstShown && int(n) <= lastShown;
    }
    for (size_t b = 0; b < buttons.size() && b < buttons_.size(); ++b) {
        buttons_[b].x = buttons[b].x;
        buttons_[b].y = buttons[b].y;
        buttons_[b].visible = b != 0;
    }
}

// Stage 0 queues the leave request and closes on the fifth frame, which lets the tail send it
// first. Stage 1 sends no leave request and keeps the notice up for 140 frames. Stage 9 is the
// countdown, begun in the same frame.
void MachineRound::ExitSequence() {
    if (exitStage == 0) {
        PendingRequest = layout_.leaveCode;
        exitCountdown = 5;
        exitStage = 9;
    } else if (exitStage == 1) {
        exitCountdown = 140;
        exitStage = 9;
    }
    if (exitStage == 9) {
        if (exitCountdown > 0) --exitCountdown;
        if (exitCountdown == 0) {
            closed = true;
            io_.Close();
        }
    }
}

void MachineRound::TextsAndBlinks() {
    if (pool.Step()) io_.PoolText(Rec(layout_.poolRecord).value, pool.size);
    BetLimitStep();
    GameBlinks();
}

void MachineRound::BetLimitStep() {
    auto& panel = Rec(layout_.limitRecord);
    // auxA is the frames left; the panel is hidden once, when it reaches 0.
    if (panel.auxA > 0 && --panel.auxA == 0) panel.visible = 0;
    Num(layout_.limitNumber).visible = panel.visible;
}

void MachineRound::ShowBetLimit() {
    auto& panel = Rec(layout_.limitRecord);
    panel.visible = 1;
    panel.value = kBetLimit;
    panel.auxA = layout_.limitFrames;
    auto& n = Num(layout_.limitNumber);
    n.visible = 1;
    n.value = kBetLimit;
    n.x = panel.x + kLimitNumberDx;
    n.y = panel.y + kLimitNumberDy;
}

void MachineRound::ShowNotice(int cell) {
    auto& n = Rec(layout_.noticeRecord);
    n.visible = 1;
    n.frame = cell;
}

void MachineRound::HideNotice() {
    Rec(layout_.noticeRecord).visible = 0;
}

void MachineRound::CheckReplyTimeout() {
    // An even ReplyWait means nothing is due and restarts the count, so the limit applies to each
    // wait separately.
    if (ReplyWait % 2 == 1)
        ++replyTimer;
    else
        replyTimer = 0;
    // The state test keeps a game already leaving from having its exit countdown restarted.
    if (replyTimer > kReplyTimeoutFrames && state != kStateLeaving) {
        state = kStateLeaving;
        exitStage = 1;
        io_.DimBackground();
        ShowNotice(kNoticeCellLeave);
        io_.Stop(kSoundRun);
    }
    auto& n = Rec(layout_.noticeRecord);
    if (n.visible) {
        ++n.auxA;
        // Bit 3 flips every 8 frames, so the notice blinks by jumping off screen while staying
        // visible.
        n.x = (n.auxA & 8) ? kOffScreenX : kNoticeX;
        n.y = kNoticeY;
    }
}

void MachineRound::FlushRequest() {
    if (PendingRequest == 0) return;
    const int code = PendingRequest;
    PendingRequest = 0;
    // An unknown code builds an empty message, so nothing is sent.
    const auto msg = BuildRequest(code);
    if (!msg.empty()) io_.Send(msg);
    if (const int wait = ReplyWaitOf(code)) ReplyWait = wait;
}

bool MachineRound::ExitPressed() {
    if (state != kStateIdle) return false;
    state = kStateLeaving;
    exitStage = 0;
    Sound(kSoundPress);
    return true;
}

bool MachineRound::LeavingChecks(int totalBet, bool amountPending) {
    if (state == kStateIdle && leaveAcknowledged == 1) {
        state = kStateLeaving;
        exitStage = 1;
        ShowNotice(kNoticeCellLeave);
        return true;
    }
    // Win, bets and amounts still being counted can yet become money, so zero money alone does not
    // end the game.
    if (state != kStateLeaving && Money() == 0 && Win() == 0 && totalBet == 0 && !amountPending) {
        state = kStateLeaving;
        exitStage = 1;
        ShowNotice(kNoticeCellNoCredit);
        return true;
    }
    return false;
}

void MachineRound::ApplyReset(int32_t reset) {
    if (reset == 1) MoneyRef() = 0;
}

void MachineRound::CopyTemplateNumbers() {
    Num(layout_.moneyNumber).value = Money();
    Num(layout_.winNumber).value = Win();
    Num(layout_.limitNumber).value = Rec(layout_.limitRecord).value;
}

void MachineRound::ReplyArrived(int oddValue) {
    // A repeated reply, or one for another request, leaves the current wait untouched.
    if (ReplyWait == oddValue) ReplyWait = oddValue + 1;
}

}  // namespace machines
