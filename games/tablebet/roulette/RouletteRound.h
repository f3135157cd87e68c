// The roulette table's round, pure: the round flags, the bets through the
// table kit's ledger, the table state, the live upload, the area hint, the
// information box and the result presentation (the script, the ball and the
// wheel). Sprites are plain records that the screen copies onto the frame
// library's objects; sounds, sends, texts and the money panel go through the
// Host. Time comes from the caller: tick counts for the betting, frames for
// the rest.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "RouletteMessages.h"
#include "RouletteRules.h"
#include "tablebet/Countdown.h"
#include "tablebet/Ledger.h"

namespace roulette {

enum RoundFlag : uint32_t {
    kRun = 0x1,
    kBetting = 0x2,
    kLateJoin = 0x4,
    kCountdownOn = 0x8,
    kClosing = 0x10,
    kConfirmed = 0x20,
    kScript = 0x40,
    kBallOn = 0x80,
    kBallSettled = 0x100,
    kBell10 = 0x200,
    kBell3 = 0x400,
    kInfoShown = 0x1000,
    kBallRebound = 0x2000,
    kServerStop = 0x4000,
    kWheelTurning = 0x8000,
};

// Sound slots.
enum Sound : int {
    kSndBallStart = 0,
    kSndBallStop = 1,
    kSndCoin = 2,
    kSndBell1 = 3,
    kSndBell2 = 4,
    kSndButton = 5,
    kSndBetMax = 6,
    kSndBackground = 7,
    kSndBetStart = 8,
    kSndBetStop = 9,
    kSndNumber0 = 10,  // 10-46: the numbers 0-36
    kSndRed = 47,
    kSndBlack = 48,
    kSndYouWin = 49,
};
constexpr int kSoundSlots = 50;

// Button ids.
enum ButtonId : int {
    kBtnChip0 = 0,  // 0-3 the chips
    kBtnConfirm = 4,
    kBtnRebet = 5,
    kBtnExit = 6,
};

constexpr int kStackSprites = 30;
constexpr int kWheelPictures = 4;
constexpr int kHintDigits = 10;
constexpr int kInfoDigits = 10;
constexpr int kSeparatorCell = 10;
constexpr int kWheelOffX = -480, kWheelY = 42;
constexpr int kBallRestY = 98;
constexpr int kInfoWidth = 144, kInfoHeight = 82;
constexpr int kInfoX = (800 - kInfoWidth) / 2, kInfoY = (600 - kInfoHeight) / 2;
constexpr int kLeaveFrames = 50;
constexpr int kServerStopFrames = 1000;
constexpr uint32_t kUploadMs = 2500;
constexpr int kQuickChanges = 20;

struct Sprite {
    int x = 0, y = 0;
    bool visible = false;
    int alpha = 255;
    int cell = 0;
    bool operator==(const Sprite&) const = default;
};

struct Wheel {
    bool present = false;
    int x = kWheelOffX, y = kWheelY;
    int width = 0, height = 0;
    int angle = 0;  // degrees
};

struct Ball {
    int x = 0, y = 0;
    bool visible = false;
    int width = 0, height = 0;
    int centreX = 0, centreY = 0;  // rotation centre from the top-left
    int angle = 0;                 // degrees
};

// Chip values by room (in display units) and the picture of button 0.
struct ChipSet {
    std::array<int, 4> values{};
    int firstPicture = 1;  // "BtnCoin%d.src"
};
ChipSet ChipValuesFor(int roomMode, int roomLevel);
// Chinese labels in rooms 0, 1, 2 and 8, English in the others.
bool ChineseLabels(int roomMode);
// The 35007 box text for a code, Big5.
std::string ServerStopText(int code, int value, int moneyUnit);

// What the round asks of the program around it.
class Host {
public:
    virtual ~Host() = default;
    virtual void Play(int slot, bool loop) = 0;
    virtual void StopSound(int slot) = 0;
    virtual bool Playing(int slot) = 0;
    virtual void Send(const Message& msg) = 0;
    virtual void Login() {}  // 35000 with the stamp, by the library
    virtual void EndWaitSync() {}
    virtual void WaitSync(int id, int seconds) {}
    virtual void ReportMoney(int money) {}  // the money panel
    virtual void MoneyButton(bool on) {}
    virtual void MoneyText() {}                          // Money rewritten
    virtual void TableTexts(bool firstTable) {}          // range, table (first only), round
    virtual void TotalText() {}                          // the accepted total
    virtual void ServerStop(const std::string& text) {}  // box shown and answered
    virtual void LeaveScreen() {}                        // texts placed, chat and buttons off
    virtual void Quit() {}
};

struct LoadInfo {
    int roomMode = 0, roomLevel = 0, moneyUnit = 1, runMode = 0;
    int money = 0;
    std::array<Wheel, kWheelPictures> wheels{};  // present, width, height
    int ballWidth = 0, ballHeight = 0;
    int panelWidth = 0, panelHeight = 0;
};

class RouletteRound {
    // First, so that the angles below can refer to them.
    std::array<Wheel, kWheelPictures> wheels_{};
    Ball ball_;

public:
    explicit RouletteRound(Host& host) : host_(host) {}
    // Money, WheelAngle and BallAngle name the round's own members: a copy
    // would name the original's.
    RouletteRound(const RouletteRound&) = delete;
    RouletteRound& operator=(const RouletteRound&) = delete;

    // The first logic frame: chips, wheels, ball, flags; then the login.
    void Load(const LoadInfo& info);
    // Every later logic frame.
    void Frame(uint32_t now);
    // A game message from the server, header included.
    void Receive(std::span<const uint8_t> msg, uint32_t now);
    // Money credited from outside.
    void MoneyDelta(int amount);

    // Input. button = the library's button under the cursor (-1 none).
    void MouseDown(bool right, int button, bool moneyBusy, int x, int y, uint32_t now);
    void MouseMove(int x, int y);
    void SelectChip(int button);
    void ConfirmBets();
    void RepeatLastBets();
    void PlaceChip(int x, int y);
    void ClearArea(int x, int y);
    // The exit button or the window's close: the leave screen (ends at once
    // in room 7).
    void ShowLeaveScreen();
    bool WantsClose() const { return closeAsked_; }
    void CloseHandled() { closeAsked_ = false; }

    void ShowInfoBox(int cell, int number);
    void ShowAreaHint(int x, int y);

    // State (read by the screen and tests).
    uint32_t RoundFlags = 0;
    bool Has(uint32_t f) const { return (RoundFlags & f) != 0; }
    int RoomMode = 0, RoomLevel = 0, MoneyUnit = 1, RunMode = 0;
    tablebet::RouletteLedger Ledger;
    int& Money = Ledger.money;
    std::array<int, 4> ChipValues{};
    int ChipPicture0 = 1;
    int SelectedChip = -1;
    int ChipValue = -1;
    TableState Table;
    int HistoryCount = 0;
    uint32_t CountdownStart = 0;  // closing: frames left
    int CountdownSeconds = 0;
    Result Current;
    bool HasResult = false;
    int ChangeCount = 0;
    uint32_t LastUploadTick = 0;
    int HoverArea = -1;
    bool TablesShown = false;

    // Buttons and pictures the screen shows.
    bool ConfirmShown = false, RebetShown = false, ExitShown = false;
    bool WaitShown = false;
    int HintCell = 0;
    bool HintShown = false;
    bool WinShown = false;
    int WinNumber = 0;
    bool TotalShown = false;

    // Presentation.
    int ScriptPc = 0, ScriptCount = 0, ScriptB = 0, ScriptC = 0;
    int ScriptDelay = 0, ScriptDelayReload = 0;
    int WheelSpeed = 2, BallSpeed = 0, BallStartY = 0;
    int HubAngle = 1, ShineAngle = 0;
    int LandingStyle = 0, TargetPocket = 0, LandingStep = 0, DropStep = 0;
    int BounceHeight = 0, BounceLeft = 0, BouncesDone = 0, BouncesWanted = 0;
    int WinningNumber = 0, WheelIndex = 0;
    bool HopDone = false;
    int TotalWon = 0;
    roulette::Ledger WonLeft{};  // amounts still to pay, per area
    int& WheelAngle = wheels_[1].angle;
    int& BallAngle = ball_.angle;

    // Information box.
    int InfoPhase = 0, InfoAlpha = 0, InfoHold = 0, InfoCell = 0;
    std::array<Sprite, kInfoDigits> InfoDigits{};

    // Hint panel and its digits.
    Sprite HintPanel;
    int PanelWidth = 0, PanelHeight = 0;
    std::array<Sprite, kHintDigits> HintDigits{};

    std::array<Wheel, kWheelPictures>& Wheels() { return wheels_; }
    Ball& BallSprite() { return ball_; }
    std::array<std::array<Sprite, kStackSprites>, kLedgerAreas> OwnStacks{}, OtherStacks{};
    std::array<Sprite, kLedgerAreas> Marks{};

    // The ring angle under the ball.
    int RelativeAngle() const;

    // One step of each part, for tests that drive them alone.
    void RunResultScript();
    void TurnBall();
    void TurnWheels();
    void CountdownTick(uint32_t now);
    void FadeInfoBox();
    void CheckLiveUpload(uint32_t now);
    void DrawChipStack(int area, bool own);

private:
    void ApplyTableState(const TableState& s, uint32_t now);
    void OnBetsAccepted();
    void OnServerStop(const ServerNote& n);
    void OnResult(const Result& r);
    void OnOtherBets(const roulette::Ledger& totals);
    void UpdateRebetButton();
    void CountBetChange(uint32_t now);
    void SendLiveBets(uint32_t now);
    void RefreshHint();
    void ClearAreaAt(int area, uint32_t now);
    void Next(int words) { ScriptPc += words; }
    void Pay();
    void Fade(bool all, int dy, int step);
    void LaunchBall(int speed);
    void LandingSetup();
    void LandingStepOnce();
    void Settle();
    void HopSetup();
    void MoveBall(int dy);
    void MoveBallInward(int step);

    Host& host_;
    tablebet::RouletteCountdown countdown_;
    roulette::Ledger confirmedBets_{};
    int confirmedTotal_ = 0;
    uint32_t lastNow_ = 0;
    int mouseX_ = 0, mouseY_ = 0;
    bool closeAsked_ = false;
};

}  // namespace roulette
