// The deal and settlement script of the baccarat form, one op a frame, and
// what moves beside it: the dealer's hand, the dolls and the blink of the
// own areas.
#include <algorithm>
#include <cstdio>

#include "Main.h"
#include "tablebet/Stacks.h"
#include "tablebet/Tables.h"
#include "win/Clock.h"

using namespace baccarat;

namespace {

// Step lists of op 0 (dx, dy pairs ended by 255): a card slides left, or down.
constexpr int kTrails[2][13] = {{-8, 0, -8, 0, -8, 0, -8, 0, -8, 0, -8, 0, 255},
                                {0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 0, 8, 255}};

}  // namespace

// Runs the op at ScriptPos once per call and moves ScriptPos on when that op is done, so an op
// that needs several frames is simply entered again. What it must remember between frames lies in
// fields that ops share: WaitCounter, FadeAlpha and FadeStep, HandDelayCounter and HandPoseIndex.
// In the script, the op that sets such a field has to come before the op that uses it.
void TForm1::StepDealSettleScript() {
    if (!(RoundFlags & kScriptRuns)) return;
    // Renewed in every frame of the show, as if a message had just arrived.
    LastMessageTick = win::GetTickCount();
    auto* lib = Lib();
    if (ScriptPos < 0 || ScriptPos >= kScriptLength) return EndOfShow();
    const int* a = &kDealSettleScript[size_t(ScriptPos)];
    const int op = a[0];
    const int length = OpLength(op);
    // The arguments of an op never reach past the script's end.
    if (op != kOpEnd && (length == 0 || ScriptPos + length > kScriptLength)) return EndOfShow();
    auto advance = [&] { ScriptPos += length; };
    auto card = [&](int h, int c) -> cImage* {
        return h >= 0 && h < 2 && c >= 0 && c < 3 ? Hands[size_t(h)].cards[size_t(c)] : nullptr;
    };
    auto code = [&](int h, int c) {
        return h >= 0 && h < 2 && c >= 0 && c < 3 ? Hands[size_t(h)].codes[size_t(c)] : kNoCard;
    };
    switch (op) {
        case kOpTrail:
            if (lib) lib->SetTrail(kTrails[a[1] == 1 ? 1 : 0]);
            PlaySound(kSndGetCard);
            advance();
            break;
        case kOpPlayTrail:
            // Without the library nothing could report the end of the move, so the op counts as
            // done at once and the script does not stall. kOpFlip and kOpLineMove do the same.
            if (!lib || lib->PlayTrail(card(a[1], a[2]))) advance();
            break;
        case kOpWait:
        case kOpPause:
            // The count for a later kOpMoveCard or kOpPauseCount, which run it down to 0.
            WaitCounter = a[1];
            advance();
            break;
        case kOpMoveCard:
            // With WaitCounter at 6 the card moves six times by (a[3], a[4]); the seventh frame
            // finds 0 and goes on without moving it.
            if (WaitCounter <= 0) {
                advance();
            } else {
                if (auto* c = card(a[1], a[2])) c->MoveBy(float(a[3]), float(a[4]));
                --WaitCounter;
            }
            break;
        case kOpFlipStart: {
            const int h = a[1], cd = code(a[1], a[2]);
            // Flip is a member because its list is handed over by pointer below and has to stay in
            // place while kOpFlip plays it in later frames.
            Flip = FlipMotion(cd);
            // The card counts from here, but the new total is drawn when kOpFlip ends, so the
            // number does not give the card away early.
            if (h >= 0 && h < 2)
                Hands[size_t(h)].points = AddCardPoints(Hands[size_t(h)].points, cd);
            if (lib) lib->SetMotion(Flip.data());
            PlaySound(kSndOpenCard);
            advance();
            break;
        }
        case kOpFlip:
            if (!lib || lib->PlayMotion(card(a[1], a[2]))) {
                ShowHandPoints(a[1]);
                advance();
            }
            break;
        case kOpSkipNoCard:
            // a[3] counts from the end of this op, as advance() still adds the op's own length.
            // For an op 4 long at position 100 with a[3] = 30, the script goes on at 134.
            if (code(a[1], a[2]) < 0) ScriptPos += a[3];
            advance();
            break;
        case kOpEnd:
            EndOfShow();
            break;
        case kOpResultIn:
            kit::Shown(resultPics[size_t(ResultIndex)], true);
            TintResult(0);
            FadeAlpha = 0;
            // At least 1, or neither fade would end. With a step of 10 the fade in takes 26 frames
            // (260, held at 256) and the fade out 26 too (down to 6, then -4, set to 0).
            FadeStep = std::max(a[1], 1);
            advance();
            break;
        case kOpFadeIn:
            FadeAlpha += FadeStep;
            // Held at 256 (drawn 255) so that the fade out comes down to 0.
            if (FadeAlpha >= 256) {
                FadeAlpha = 256;
                TintResult(255);
                advance();
            } else {
                TintResult(FadeAlpha);
            }
            break;
        case kOpFadeOut:
            FadeAlpha -= FadeStep;
            if (FadeAlpha <= 0) {
                FadeAlpha = 0;
                kit::Shown(resultPics[size_t(ResultIndex)], false);
                advance();
            } else {
                TintResult(std::min(FadeAlpha, 255));
            }
            break;
        case kOpPayout:
            if (PayoutTurn()) advance();
            break;
        case kOpPauseCount:
            if (WaitCounter <= 0)
                advance();
            else
                --WaitCounter;
            break;
        case kOpCollect:
            if (CollectChips()) advance();
            break;
        case kOpLineMove:
            if (!lib || lib->PlayLineMove(card(a[1], a[2]), float(a[3]), float(a[4]), 12))
                advance();
            break;
        case kOpHandDelay:
            // One value in two fields: HandDelayCounter runs down, HandPoseDelay refills it after
            // each pose.
            HandPoseDelay = HandDelayCounter = a[1];
            HandPoseIndex = 0;
            advance();
            break;
        case kOpHandMotion: {
            if (HandDelayCounter > 0) {
                --HandDelayCounter;
                break;
            }
            // With a delay of 2, two frames count down and the third sets a pose. The end mark
            // waits its turn like a pose, so the last pose stands as long as the others.
            HandDelayCounter = HandPoseDelay;
            const auto& list = kHandMotions[size_t(std::clamp(a[1], 0, 7))];
            const int pose =
                HandPoseIndex < int(list.size()) ? list[size_t(HandPoseIndex)] : kListEnd;
            ++HandPoseIndex;
            if (pose == kListEnd) {
                HandPoseIndex = 0;
                advance();
            } else {
                SetHandPose(pose, a[2] != 0);
            }
            break;
        }
        case kOpPutCard:
            // The card in the hand goes and the table card appears in the same frame, so the two
            // look like one card being laid down.
            kit::Shown(cardInHand, false);
            if (auto* c = card(a[1], a[2])) {
                c->SetPosition(float(a[3]), float(a[4]));
                c->SetVisible(true);
            }
            advance();
            break;
        case kOpTakeCard:
            // Pose 0 also takes away the card in the hand. SetHandPose does not make the hand
            // itself visible, hence the next line.
            SetHandPose(0, false);
            kit::Shown(hand, true);
            PlaySound(kSndGetCard);
            if (ShoeLeft > 0) --ShoeLeft;
            ShowShoeGauge();
            advance();
            break;
        case kOpResultSounds:
            ResultSoundsAndDolls();
            advance();
            break;
        default:
            EndOfShow();
            break;
    }
}

void TForm1::TintResult(int alpha) {
    if (auto* p = resultPics[size_t(ResultIndex)]) p->SetColor(255, 255, 255, alpha);
}

// One chip per winning area of every seat, the largest that the rest of the
// win still covers; true once no seat has a win left.
bool TForm1::PayoutTurn() {
    // Between two turns kPayoutDelay calls return false. The turn that finds nothing left waits as
    // long, so the last chips can be seen before the script goes on.
    if (PayoutDelay > 0) {
        --PayoutDelay;
        return false;
    }
    PayoutDelay = kPayoutDelay;
    bool all = true;
    for (int s = 0; s < kSeats; ++s) {
        auto& seat = Seats[size_t(s)];
        // In a banker room seat 0 is the player banker, who gets no chips laid out here.
        if (!seat.Occupied() || (BankerRoom() && s == 0)) continue;
        bool paid = false;
        for (int a = 0; a < kAreas; ++a) {
            if (seat.results[size_t(a)] <= 0) continue;
            const int chip = tablebet::PayoutChip(seat.results[size_t(a)]);
            // What leaves results enters payout, so the two together stay equal to the win. As
            // results is used up here, ResultSoundsAndDolls, which adds it up, has to run before
            // the first turn.
            seat.results[size_t(a)] -= chip;
            seat.payout[size_t(a)] += chip;
            paid = true;
        }
        if (!paid) continue;
        all = false;
        DrawPayoutStack(s);
        PlaySound(kSndCoin);
    }
    return all;
}

// Every visible chip one step toward where it goes: a win and a push back to
// the seat, a loss to the dealer (or the player banker); true once all are
// there.
bool TForm1::CollectChips() {
    auto* lib = Lib();
    bool all = true;
    for (int s = 0; s < kSeats; ++s) {
        const auto& seat = Seats[size_t(s)];
        if (!seat.Occupied()) continue;
        auto& sp = seats[size_t(s)];
        for (int a = 0; a < kAreas; ++a) {
            sp.betText[size_t(a)].Show(false);
            sp.payoutText[size_t(a)].Show(false);
            const auto home = kSeatPlaces[size_t(s)].home;
            // A paid win has results back at 0 by now, so payout tells whether the area won. On a
            // tie every stake goes home, since player and banker bets push.
            const bool won = seat.payout[size_t(a)] != 0;
            const tablebet::Point to = won || ResultIndex == kTie ? home
                                       : BankerRoom()             ? kBankerDoll
                                                                  : kDealerPoint;
            auto move = [&](const std::array<cImage*, kStackSprites>& chips) {
                for (auto* c : chips) {
                    // A chip that has arrived is hidden and passed over in later calls; one still
                    // under way keeps the whole step from ending.
                    if (!kit::Visible(c)) continue;
                    if (!lib || lib->PlayLineMove(c, float(to.x), float(to.y), float(kCollectStep)))
                        c->SetVisible(false);
                    else
                        all = false;
                }
            };
            move(sp.betChips[size_t(a)]);
            if (won) move(sp.payoutChips[size_t(a)]);
        }
    }
    if (all)
        for (int s = 0; s < kSeats; ++s) ShowMoneyTexts(s);
    return all;
}

void TForm1::ResultSoundsAndDolls() {
    // The net over the three areas: -100 on one and 95 on another make -5, a loss. A net of 0
    // plays no sound and gives kDollEven.
    auto sum = [](const BaccaratSeat& s) { return s.results[0] + s.results[1] + s.results[2]; };
    const int own = sum(Seats[size_t(OwnSeat)]);
    if (own < 0) PlaySound(kSndLoss);
    if (own > 0) PlaySound(kSndWin);
    if (RoundFlags & kWaiting) return;
    for (int s = 0; s < kSeats; ++s) {
        if (!Seats[size_t(s)].Occupied()) continue;
        const int n = sum(Seats[size_t(s)]);
        StartDoll(s, n > 0 ? kDollWon : n < 0 ? kDollLost : kDollEven);
    }
}

// Reached from kOpEnd and equally from a bad position or op, so it tidies up whatever state the
// script stopped in. With kScriptRuns cleared, further calls of StepDealSettleScript return at
// once.
void TForm1::EndOfShow() {
    RoundFlags &= ~kScriptRuns;
    for (int s = 0; s < kSeats; ++s) {
        const auto& seat = Seats[size_t(s)];
        if (seat.Occupied())
            StartDoll(s, seat.flags & kSeatJoinedThisRound ? kDollReady : kDollIdle);
    }
    for (auto* p : resultPics) kit::Shown(p, false);
    if (auto* lib = Lib()) lib->SetPlayerMoneyStatus(Own().money, -1);
    // Too little money for another bet: the seat is given up, and kGoOn is not sent.
    if (Own().money < Limits.minBet) {
        StartLeaving();
        return;
    }
    SendAndMark(kGoOn);
    // Replaces the motion the loop above gave the own seat.
    StartDoll(OwnSeat, kDollReady);
}

void TForm1::StartDoll(int seat, int motion) {
    if (seat >= 0 && seat < kSeats) Seats[size_t(seat)].doll.Start(motion);
}

void TForm1::AnimateDolls() {
    for (int s = 0; s < kSeats; ++s) {
        auto& seat = Seats[size_t(s)];
        // The doll of an empty seat is not stepped. Step() is true just in the frames where the
        // cell changes, so the pictures are left alone in between.
        if (!seat.Occupied() || !seat.doll.Step()) continue;
        kit::Frame(seats[size_t(s)].doll, seat.doll.frame);
        if (s == OwnSeat) kit::Frame(ownDoll, seat.doll.frame);
    }
}

void TForm1::BlinkOwnAreas() {
    const int alpha = Blink.Step();
    // Negative means no change in this frame; the last alpha stays.
    if (alpha < 0) return;
    BlinkAlpha = alpha;
    if (highlight) highlight->SetColor(255, 255, 255, alpha);
}

void TForm1::SetHandPose(int pose, bool withCard) {
    pose = std::clamp(pose, 0, int(kHandPoses.size()) - 1);
    HandPose = pose;
    const auto& p = kHandPoses[size_t(pose)];
    kit::Cut(hand, p.sx, p.sy, p.w, p.h);
    kit::Place(hand, float(p.x), float(p.y));
    if (!withCard || pose == 0 || !cardInHand) {
        kit::Shown(cardInHand, false);
        return;
    }
    // One pose number picks both the hand's cut and the card's keyframe, so the two tables must
    // stay in step. A card 80 wide at scale 0.5 with centreX 0.5 turns about pixel 20.
    const auto& k = kCardKeyframes[size_t(pose)];
    cardInHand->SetPosition(k.x, k.y);
    cardInHand->SetScale(k.scaleX, k.scaleY);
    // The centre is given as a share of the card; the library takes pixels.
    cardInHand->SetRotateCenter(k.centreX * float(cardInHand->GetCellWidth()) * k.scaleX,
                                k.centreY * float(cardInHand->GetCellHeight()) * k.scaleY);
    cardInHand->SetRotation(k.rotation);
    cardInHand->SetVisible(true);
}

// Draws the total that kOpFlipStart has already added up; a hand number other than 0 or 1 from the
// script draws nothing.
void TForm1::ShowHandPoints(int h) {
    if (h < 0 || h > 1) return;
    auto& t = Hands[size_t(h)].pointsText;
    t.Restyle({.size = 36, .color = 255, .background = 0});
    t.Place(h == 0 ? 290 : 473, 248);
    t.Set(Lib(), std::to_string(Hands[size_t(h)].points));
}
