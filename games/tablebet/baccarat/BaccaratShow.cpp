/*
 * Holds the tables that drive the baccarat screen and the small steppers that walk them. The
 * script is a flat run of integers, each op followed by its arguments, and OpLength gives the
 * distance to the next op. Its hand motions are lists of poses, and a pose number picks a row in
 * both the hand and the card table. Dolls and blink work alike: a countdown between steps, an
 * index into a list and a marker at its end.
 */
#include "BaccaratShow.h"

#include <cstdio>

namespace baccarat {

// Indexed by seat number, not by label: seat 0 shows P4 and seat 7 shows P8. Even seats stand at
// the left edge and odd ones at the right, which SeatNameText counts on.
const std::array<SeatPlace, 8> kSeatPlaces = {{
    {3, {0, 150}, {281, 593}, {224, 300}},
    {4, {750, 150}, {483, 594}, {394, 300}},
    {2, {0, 120}, {57, 557}, {58, 281}},
    {5, {750, 120}, {707, 567}, {481, 277}},
    {1, {0, 90}, {0, 380}, {0, 251}},
    {6, {750, 90}, {797, 403}, {556, 249}},
    {0, {0, 60}, {0, 226}, {0, 182}},
    {7, {750, 60}, {797, 209}, {582, 184}},
}};

int OpLength(int op) {
    switch (op) {
        case kOpFadeIn:
        case kOpFadeOut:
        case kOpResultSounds:
        case kOpPayout:
        case kOpPauseCount:
        case kOpCollect:
        case kOpTakeCard:
            return 1;
        case kOpTrail:
        case kOpWait:
        case kOpResultIn:
        case kOpPause:
        case kOpHandDelay:
            return 2;
        case kOpPlayTrail:
        case kOpFlipStart:
        case kOpFlip:
        case kOpHandMotion:
            return 3;
        // The last argument is a jump counted from the next op: 74 + 4 + 34 = 112 passes over hand
        // 0's third card. Adding ops to that stretch means changing the 34 and the kStep positions
        // too.
        case kOpSkipNoCard:
            return 4;
        case kOpMoveCard:
        case kOpLineMove:
        case kOpPutCard:
            return 5;
        default:
            return 0;
    }
}

namespace {
constexpr int X00 = kHand0X, X01 = kHand0X + kCardSpacing;
constexpr int X10 = kHand1X, X11 = kHand1X + kCardSpacing;
constexpr int Y = kCardY;
}  // namespace

// The card places are filled in from the hand origins.
const std::array<int, kScriptLength> kDealSettleScript = {
    // The hand carries each of the first four cards from the shoe face down.
    14, 1, 17, 15, 0, 1, 16, 0, 0, X00, Y, 15, 1, 0,  //
    17, 15, 2, 1, 16, 1, 0, X10, Y, 15, 3, 0,         //
    17, 15, 4, 1, 16, 0, 1, X01, Y, 15, 5, 0,         //
    17, 15, 6, 1, 16, 1, 1, X11, Y, 15, 7, 0,         //
    // They are turned in dealing order.
    4, 0, 0, 5, 0, 0, 4, 1, 0, 5, 1, 0, 4, 0, 1, 5, 0, 1, 4, 1, 1, 5, 1, 1,
    // Hand 0's third card: the first two move left, the third comes.
    6, 0, 2, 34,                                   //
    2, 1, 3, 0, 0, -16, 0, 2, 5, 3, 0, 1, -15, 0,  //
    14, 1, 17, 15, 4, 1, 16, 0, 2, X01, Y, 15, 5, 0, 4, 0, 2, 5, 0, 2,
    // Hand 1's third card.
    6, 1, 2, 34,                                   //
    2, 1, 3, 1, 0, -16, 0, 2, 5, 3, 1, 1, -15, 0,  //
    14, 1, 17, 15, 6, 1, 16, 1, 2, X11, Y, 15, 7, 0, 4, 1, 2, 5, 1, 2,
    // The result fades in and out; sounds, payout, a pause, collection, end.
    8, 32, 18, 10, 30, 11, 19,  //
    20, 9, 10, 10, 11, 12, 7};

const std::array<HandPose, 10> kHandPoses = {{
    {0, 0, 144, 101, 466, 0},
    {0, 102, 135, 121, 463, 0},
    {0, 224, 132, 142, 440, 0},
    {0, 367, 140, 154, 404, 0},
    {145, 0, 131, 167, 378, 0},
    {136, 168, 128, 169, 343, 0},
    {145, 338, 105, 170, 333, 0},
    {277, 0, 89, 171, 312, 0},
    {272, 172, 94, 192, 273, 0},
    {251, 365, 113, 183, 225, 0},
}};

const std::array<CardKeyframe, 10> kCardKeyframes = {{
    {0, 0, 0, 0, 0, 0, 0},
    {528, 95, 0.45f, 0.45f, 0.5f, 0.5f, 0.7854f},
    {500, 120, 0.5f, 0.5f, 0.5f, 0.5f, 0.6109f},
    {487, 145, 0.55f, 0.55f, 0.5f, 0.5f, 0.4363f},
    {430, 145, 0.6f, 0.6f, 0.5f, 0.5f, 0.2618f},
    {413, 145, 0.7f, 0.7f, 0.5f, 0.5f, 0},
    {360, 145, 0.7f, 0.7f, 0.5f, 0.5f, 0},
    {304, 145, 0.7f, 0.7f, 0.5f, 0.5f, 0},
    {270, 145, 0.7f, 0.7f, 0.5f, 0.5f, 0},
    {230, 145, 0.7f, 0.7f, 0.5f, 0.5f, 0},
}};

constexpr int E = kListEnd;
// Even lists bring a card out, and the odd list after each takes the hand back. List 0 stops at
// pose 9, hand 0's first place; list 6 at pose 3, hand 1's second. Slots after E are zero, itself
// a valid pose, so a reader must stop at E.
const std::array<std::array<int, 11>, 8> kHandMotions = {{
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, E},
    {8, 7, 6, 5, 4, 3, 2, 1, 0, E},
    {0, 1, 2, 3, 4, 5, E},
    {4, 3, 2, 1, 0, E},
    {0, 1, 2, 3, 4, 5, 6, 7, E},
    {6, 5, 4, 3, 2, 1, 0, E},
    {0, 1, 2, 3, E},
    {2, 1, 0, E},
}};

std::array<int, 6> FlipMotion(int code) {
    return {53, 54, 55, 56, code, kListEnd};
}

int AddCardPoints(int points, int code) {
    if (code < 0 || code > 51) return points;
    const int value = code % 13 + 1;
    if (value >= 10) return points;
    return (points + value) % 10;
}

constexpr int R = kDollRestart, H = kDollHold;
const std::array<std::array<int, 9>, 6> kDollMotions = {{
    {1, 3, 1, 4, 2, 3, 1, 4, R},
    {5, 6, 7, 8, 9, H},
    {5, 6, 7, 8, 9, 10, H},
    {12, 13, 14, R},
    {15, 16, 17, 16, R},
    {1, 11, R},
}};

// The first call after Start takes a step, then three calls only count down, so a cell lasts four
// frames.
bool DollState::Step() {
    if (delay > 0) {
        --delay;
        return false;
    }
    delay = kDollStepDelay;
    const auto& list = kDollMotions[motion];
    int cell = list[step];
    // The restart marker gives way to the first cell within the same call, so a loop loses no step
    // to it. On a hold, step stays at the marker and the last cell remains until Start is called.
    if (cell == kDollRestart) {
        step = 0;
        cell = list[0];
    } else if (cell == kDollHold) {
        return false;
    }
    ++step;
    frame = cell;
    return true;
}

const std::array<int, 9> kBlinkAlphas = {0, 32, 64, 96, 128, 96, 64, 32, kBlinkEnd};

// With delay 1 every second call gives an alpha, so the eight values take 16 calls. The end marker
// is swapped for index 0 before the read and is not returned.
int BlinkState::Step() {
    if (counter > 0) {
        --counter;
        return -1;
    }
    counter = delay;
    if (kBlinkAlphas[index] == kBlinkEnd) index = 0;
    return kBlinkAlphas[index++];
}

// Seat 0 gives "(P4)name" and seat 1 "name(P5)"; a seat outside 0-7 falls back to P1.
std::string SeatNameText(int seat, const std::string& name) {
    const int label = (seat >= 0 && seat < 8 ? kSeatPlaces[seat].label : 0) + 1;
    char text[64];
    if (seat % 2 == 0)
        std::snprintf(text, sizeof text, "(P%d)%s", label, name.c_str());
    else
        std::snprintf(text, sizeof text, "%s(P%d)", name.c_str(), label);
    return text;
}

std::string NoticeText(int code, int a, int b, int roomMode) {
    char text[128];
    switch (code) {
        case 0:
            std::snprintf(text, sizeof text, "莊家斷線補%d點,現有%d", a, b);
            return text;
        case 1:
            return "玩家全部離線,局結束";
        case 2:
            return "莊家局數到達離局,局結束";
        case 3:
            return "分數不足最小押注分數";
        case 4:
            return "莊家分數不足,局結束";
        case 5:
            std::snprintf(text, sizeof text,
                          roomMode == 0 ? "連續%d局未押注" : "The bet is not for %d consecutive",
                          a);
            return text;
        case 6:
            return roomMode == 0 ? "遊戲伺服器進行維護,局結束"
                                 : "Server is under maintenance, no game are available";
        default:
            return "";
    }
}

const char* NoticeCaption(int roomMode) {
    return roomMode == 0 ? "伺服器訊息" : "Server Message";
}

// Modes 1, 2 and 8 get the Chinese word here, while NoticeCaption is Chinese for mode 0 alone.
const char* RangeWord(int roomMode) {
    return roomMode <= 2 || roomMode == 8 ? "押注範圍" : "Range";
}

const char* EntryMoneyWord(int roomMode) {
    return roomMode == 1 ? "原有籌碼" : "原有分數";
}

}  // namespace baccarat
