// Game006's round: bets, the deal and the draw with suggested holds, the
// result with its pay row, the double-up on small or large cards, the
// jackpot and the collection, on the machine template's records.
#pragma once

#include <array>

#include "MachineRound.h"
#include "PokerMessages.h"
#include "PokerRules.h"

namespace poker {

enum Record : int {
    kRecNotice = 0,
    kRecBetLimit = 1,
    kRecBar = 4,
    kRecMessage = 5,
    kRecCard0 = 6,   // 6 to 10; auxA the hold flag, record 6's auxB the deal step
    kRecHold0 = 11,  // hold markers 11 to 15
    kRecPool = 16,
    kRecMoney = 17,
    kRecWin = 18,  // auxA: the jackpot indicator of the last draw reply
    kRecBet = 19,
    kRecPay0 = 20,   // 20 to 27
    kRecPile0 = 31,  // 31 to 35 the closed pile, 35 the centre, 36 to 40 the drawn cards
    kSpriteRecords = 41,
};

enum Number : int {
    kNumMoney = 1,
    kNumWin = 2,
    kNumBet = 3,
    kNumPay0 = 4,
    kNumBetLimit = 12,
    kNumberRecords = 18,
};

enum Button : int {
    kBtnHidden = 0,
    kBtnExit = 1,
    kBtnSmall = 2,
    kBtnDouble = 3,
    kBtnLarge = 4,
    kBtnCollect = 5,
    kBtnBet10 = 6,
    kBtnBet50 = 7,
    kBtnBet100 = 8,
    kBtnStart = 9,
    kButtonRecords = 10,
};

enum PokerState : int {
    kDealing = 2,
    kHolding = 3,
    kDrawing = 4,
    kResult = 5,
    kDoubleUp = 6,
    kJackpot = 7,
    kCollect = 8,
};

enum RequestCode : int {
    kCodeJoin = 1,
    kCodeDeal = 2,
    kCodeDraw = 3,
    kCodeDouble = 4,
    kCodeLeave = 9,
};

enum MessageCell : int {
    kMsgBetting = 0,
    kMsgHolds = 1,
    kMsgLost = 2,
    kMsgWon = 3,
    kMsgDoubleUp = 4,
    kMsgJackpot = 5,
};

constexpr int kBetLimitFrames = 35;
constexpr int kTurnEnd = 10;

using machines::ButtonLook;
using machines::NumberLook;
extern const std::array<NumberLook, kNumberRecords> kNumberLooks;
extern const std::array<ButtonLook, kButtonRecords> kButtonLooks;
extern const std::array<std::array<int, 2>, kSpriteRecords> kPositions;

class PokerRound
    : public machines::MachineRoundOf<Request, kSpriteRecords, kNumberRecords, kButtonRecords> {
public:
    explicit PokerRound(machines::MachineIo& io);

    void MouseDown(int x, int y, int buttonId);
    void BeforeDraw();

    machines::TimeMixer mixer;
    int cardPulse = 0, cardPulseDirection = 0;
    int doubleStage = 0;
    int doubleOutcome = 0;
    int lastBet = 0;
    int resultFrames = 0;
    int collecting = 0;
    int jackpotRunning = 0;
    int evaluateNow = 0;
    int doubleChoice = 0;
    Cards dealtCards{};
    int highlight = 0;
    int messageFrames = 0, barFrames = 0;
    int drawn = 0;  // double-up cards drawn

    int Bet() { return Rec(kRecBet).value; }
    int Pool() { return Rec(kRecPool).value; }
    int Jackpot() { return Rec(kRecWin).auxA; }
    int Hold(int card) { return Rec(kRecCard0 + card).auxA; }
    int Shown(int card) { return Rec(kRecCard0 + card).frame; }

protected:
    void LoadRecords() override;
    void GameStep() override;
    void BeforeTexts() override;
    void GameBlinks() override;
    void InputStep() override;
    void Fill(int code, Request& r) override;
    std::optional<int32_t> OnReply(int32_t id, std::span<const uint8_t> msg) override;

private:
    void ClearHolds();
    void UpdatePays();
    void Message(int cell) { Rec(kRecMessage).frame = cell; }
    void Evaluate();
    void DealStep();
    void ResultStep();
    void CardPulse();
    void DoubleUpStep();
    void DrawDoubleUpCard();
    void JackpotStep();
    void CollectStep();
    void Refused() { Sound(machines::kSoundRefused); }
};

}  // namespace poker
