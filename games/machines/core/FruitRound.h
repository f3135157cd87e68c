// Game004's round: bets on nine fruits, the lamp run and the reels, the award
// of three equal reels, the win with collection or double-up, and auto-play,
// on the machine template's records.
#pragma once

#include <array>

#include "FruitMessages.h"
#include "FruitRules.h"
#include "MachineRound.h"

namespace fruit {

enum Record : int {
    kRecRuns = 1,
    kRecBetLimit = 8,
    kRecNotice = 9,
    kRecAutoOffSign = 10,
    kRecLamp0 = 11,  // lamps 0 to 29 at 11 to 40
    kRecReel0 = 41,  // reels at 41 to 43
    kRecOverlay = 44,
    kRecRedLine = 45,
    kRecPool = 46,
    kRecMoney = 47,
    kRecWin = 48,  // auxA: the auto-play collect delay
    kRecTotalBet = 49,
    kRecBet0 = 50,  // bets at 50 to 58; auxA the last bet
    kRecLightLeft = 59,
    kRecLightRight = 60,
    kRecMultiplierA = 61,  // 61 to 63
    kRecMultiplierB = 64,  // 64 to 66
    kRecAward = 68,
    kRecAutoOnSign = 69,
    kRecMarkerRed = 70,
    kRecMarkerDark = 71,
    kSpriteRecords = 80,
};

enum Number : int {
    kNumMoney = 0,
    kNumWin = 1,
    kNumTotalBet = 2,
    kNumBet0 = 3,
    kNumAward = 12,
    kNumRuns = 13,
    kNumBetLimit = 14,
    kNumberRecords = 20,
};

enum Button : int {
    kBtnHidden = 0,
    kBtnFruit0 = 1,  // 1 to 9
    kBtnLeft = 10,
    kBtnStart = 11,
    kBtnRight = 12,
    kBtnExit = 13,
    kButtonRecords = 14,
};

enum FruitState : int {
    kRun = 2,
    kStopping = 3,
    kAward = 4,
    kWinState = 5,
    kDoubleUp = 6,
};

enum RequestCode : int {
    kCodePlay = 1,
    kCodeDouble = 2,
    kCodeJoin = 3,
    kCodeLeave = 9,
};

constexpr int kBetLimitFrames = 50;

using machines::ButtonLook;
using machines::NumberLook;
extern const std::array<NumberLook, kNumberRecords> kNumberLooks;
extern const std::array<ButtonLook, kButtonRecords> kButtonLooks;

extern const machines::Box kAutoOnBox;
extern const machines::Box kAutoOffBox;

class FruitRound
    : public machines::MachineRoundOf<Request, kSpriteRecords, kNumberRecords, kButtonRecords> {
public:
    explicit FruitRound(machines::MachineIo& io);

    // The form's mouse events: the mouse position and the id of the library
    // button under the cursor (-1 for none).
    void MouseDown(int x, int y, int buttonId);
    void MouseUp();
    // Copies the records' values into the number records before drawing.
    void BeforeDraw();

    int autoRequest = 0;
    int autoPlay = 0;
    int doubleOutcome = 0;
    LampRun lamps;
    int stopping = 0;
    int collecting = 0;
    int runFrames = 0;
    int targetLamp = 0, replyWin = 0, multiplierLight = 0, award = 0;
    int doubleSide = 0;
    std::array<int, kFruits> holdFrames{};
    bool mouseHeld = false;
    std::array<int, kReels> reels{};
    std::array<MultiplierGroup, 2> groups{};
    int lastSoundedLamp = -1;
    int lightFrames = 0;   // the lights step's counter
    int doubleSteps = 0;   // s
    int doubleFrames = 0;  // f
    int resultDelay = -1;  // -1 until the double-up's result is shown
    bool doubleWon = false;

    int TotalBet() { return Rec(kRecTotalBet).value; }
    int Bet(int fruit) { return Rec(kRecBet0 + fruit).value; }
    int LastBet(int fruit) { return Rec(kRecBet0 + fruit).auxA; }
    int Award() { return Rec(kRecAward).value; }
    int Pool() { return Rec(kRecPool).value; }

protected:
    void LoadRecords() override;
    void GameStep() override;
    void GameBlinks() override;
    void InputStep() override;
    void Fill(int code, Request& r) override;
    std::optional<int32_t> OnReply(int32_t id, std::span<const uint8_t> msg) override;

private:
    void ReelStep(bool stopping);
    void LampStep();
    void MultiplierStep();
    void StopDetection();
    void Arrival();
    void AwardStep();
    void WinStep();
    void DoubleUpStep();
    void LightsStep();
    void StartRun();  // state 2 unless refused
    void FruitButtons();
    void SetAuto(bool on);
    void ClearBets(bool lastToo);
    void CopyNumbers();
};

}  // namespace fruit
