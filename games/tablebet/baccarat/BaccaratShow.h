// What the baccarat screen moves, as constant tables and small pure steps:
// the deal and settlement script, the dealer's hand poses and the card it
// carries, the seats' places, the dolls' motions, the blink of the own
// areas and the texts of the server's notices.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tablebet/Tables.h"

namespace baccarat {

// ---- seats ----

struct SeatPlace {
    int label;  // shown as "P" label + 1; also names the own-area highlight
    tablebet::Point doll;
    tablebet::Point home;       // where the seat's chips go back to
    tablebet::Point highlight;  // the own-area highlight when this is the own seat
};
extern const std::array<SeatPlace, 8> kSeatPlaces;
constexpr tablebet::Point kDealerPoint{395, 3};
constexpr tablebet::Point kBankerDoll{0, 150};
constexpr int kDollWidth = 44, kDollHeight = 50;  // 88 x 100 cells at half scale

// ---- the deal and settlement script ----

enum ScriptOp : int {
    kOpTrail = 0,
    kOpPlayTrail = 1,
    kOpWait = 2,
    kOpMoveCard = 3,
    kOpFlipStart = 4,
    kOpFlip = 5,
    kOpSkipNoCard = 6,
    kOpEnd = 7,
    kOpResultIn = 8,
    kOpPayout = 9,
    kOpPause = 10,
    kOpPauseCount = 11,
    kOpCollect = 12,
    kOpLineMove = 13,
    kOpHandDelay = 14,
    kOpHandMotion = 15,
    kOpPutCard = 16,
    kOpTakeCard = 17,
    kOpFadeIn = 18,
    kOpFadeOut = 19,
    kOpResultSounds = 20,
};
// Integers the op takes with its arguments; 0 for an op that never advances
// by itself (the end) or an unknown op.
int OpLength(int op);

constexpr int kScriptLength = 164;
extern const std::array<int, kScriptLength> kDealSettleScript;
// Positions of the script's telling steps.
constexpr int kStepHand0Third = 74;  // no third card for hand 0 -> kStepHand1Third
constexpr int kStepHand1Third = 112;
constexpr int kStepResult = 150;

// The places of the cards on the table: two per hand; a third card takes the
// second place once the first two have moved left.
constexpr int kHand0X = 230, kHand1X = 413, kCardSpacing = 74, kCardY = 145;

// ---- the dealer's hand ----

struct HandPose {
    int sx, sy, w, h;  // the part of "Hand.src" shown
    int x, y;          // where the hand stands
};
extern const std::array<HandPose, 10> kHandPoses;

struct CardKeyframe {
    float x, y, scaleX, scaleY, centreX, centreY, rotation;  // rotation in radians
};
// Pose 0 carries no card.
extern const std::array<CardKeyframe, 10> kCardKeyframes;

constexpr int kListEnd = 255;
// Pose lists, each ended by kListEnd.
extern const std::array<std::array<int, 11>, 8> kHandMotions;

// Cells of turning a card, then the card's own face (written in), then the end.
constexpr int kTurnCells = 4;
std::array<int, 6> FlipMotion(int code);

// ---- card points ----

// Points of a hand after one more card: value = code mod 13 + 1, 10 and more
// add nothing, mod 10. A code outside 0-51 adds nothing.
int AddCardPoints(int points, int code);

// ---- dolls ----

enum DollMotion : int {
    kDollIdle = 0,
    kDollReady = 1,
    kDollWon = 2,
    kDollLost = 3,
    kDollOther = 4,
    kDollEven = 5,
};
constexpr int kDollRestart = 255, kDollHold = 254;
constexpr int kDollStepDelay = 3;
extern const std::array<std::array<int, 9>, 6> kDollMotions;

struct DollState {
    int motion = kDollIdle;
    int delay = 0;  // counts down to the next step
    int step = 0;
    int frame = 0;  // the cell shown

    void Start(int m) {
        motion = (m >= 0 && m < 6) ? m : kDollIdle;
        delay = 0;
        step = 0;
    }
    // One frame; true when the cell changed.
    bool Step();
};

// ---- the blink of the own areas ----

constexpr int kBlinkEnd = 0xFFFF;
extern const std::array<int, 9> kBlinkAlphas;
struct BlinkState {
    int delay = 1;
    int counter = 0;
    int index = 0;
    // One frame; the alpha to tint with, or -1 when it stays.
    int Step();
};

// ---- texts ----

// "(P%d)%s" for a seat of the left column, "%s(P%d)" for the right one.
std::string SeatNameText(int seat, const std::string& name);

// The texts below are UTF-8 literals; the form turns them into Big5 at its
// edge (text::B5).
// The text of a server notice; a code outside 0-6 has none (empty).
std::string NoticeText(int code, int a, int b, int roomMode);
// The caption of the server's message box.
const char* NoticeCaption(int roomMode);
// The word before the bet range: "押注範圍" or "Range".
const char* RangeWord(int roomMode);
// The word before the banker's entry money: "原有籌碼" or "原有分數".
const char* EntryMoneyWord(int roomMode);

}  // namespace baccarat
