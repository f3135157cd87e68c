// The slot game's main form: the state it keeps and the operations of each
// role, filled by Messages.cpp, Round.cpp, Bonus.cpp, Input.cpp, Loader.cpp
// and Presentation.cpp.
#pragma once

#include "SlotMessages.h"
#include "SlotRound.h"
#include "SlotRules.h"

#include "shell/GameForm.h"
#include "shell/Money.h"
#include "shell/Sprites.h"
#include "shell/TextSprite.h"
#include "shell/Watches.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class TForm1;

// Game states.
enum SlotState : int {
    kLoad = 0,
    kWaitSetup = 1,
    kIdle = 2,
    kSpinRequested = 3,
    kReelsSpinning = 4,
    kResultShown = 5,
    kBonus = 8,
    kNextFreeSpin = 9,
    kFreeSpinReels = 10,
    kFreeSpinResult = 11,
    kExit = 13,
    kLinkOff = 14,
};

// Button table slots (fixed by section).
enum ButtonSlot : int {
    kBtnPayTable = 0, kBtnBetPerLine = 1, kBtnSelectLine = 2, kBtnMax = 3, kBtnSpin = 4,
    kBtnExit = 7, kBtnAutoRun = 8, kBtnStop = 9, kBtnBack = 10, kBtnFreeSpinContinue = 11,
    kBtnBackGame = 12, kBtnMinGameSelect1 = 13, kBtnJackpotHelp = 19, kBtnJackpotBack = 20,
    kButtonSlots = 21,
};

// The number displays ShowMeter sets (kind 4 is not used).
enum class Meter : int {
    Lines = 0,       // Game019_Number_Line
    BetPerLine = 1,  // Game019_Number_LineBet
    TotalBet = 2,    // Game019_Number_BET, value / divisor
    Win = 3,         // Game019_Number_WinScore, value / divisor
    LineBets = 5,    // the per-line bets and their paylines
    Credits = 6,     // Game019_Number_Current
    FreeSpins = 7,   // multiplier, spins left and the free-spin total
    Jackpot = 8,     // the lamp level and the big jackpot number
    SelectTime = 9,  // the free-spin choice's seconds
};

// Sound slots: 0 BGM, 1 BonusBGM, then Sound1.. at n + 1.
enum class Sound : int {
    Music = 0,
    BonusMusic = 1,
    Click = 2,
    Spin = 3,
    Win = 5,
    Banner = 6,
    EggMusic = 7,
    Suspense = 8,
    BetStep = 17,  // SlotMode 4: 17 + the bet step
    BigWin = 15,
    HugeWin = 16,
    BonusEntry = 26,
    Jackpot = 27,
    NoWin = 33,
};

// Seconds the game waits for the setup or a bonus result before it leaves.
constexpr int kReplyTimeout = 30;

// Every object the loader made; null when its section was absent.
struct SlotMedia {
    std::array<cImage*, slot::kCells> cells{};
    std::array<cAnimate*, 5> reelSpin{};
    std::array<cAnimate*, slot::kCells> cellEffect{};
    std::array<cImage*, slot::kLines> payline{};  // line n at n-1
    std::array<cNumberImage*, 21> lineBet{};
    std::array<cButton*, kButtonSlots> button{};
    std::array<cImage*, 3> swapNumber{};
    std::array<cImage*, 4> egg{};
    std::array<cAnimate*, 4> dinosaur{};
    std::array<cAnimate*, 4> knockedEgg{};
    std::array<kit::TextSprite, 3> endScoreText{};

    cImage *linkOff = nullptr, *noBetMin = nullptr, *endScore = nullptr, *desk = nullptr,
           *help = nullptr, *readJackpot = nullptr, *minGame = nullptr, *freeSpinTab = nullptr,
           *freeSpin01 = nullptr, *freeBG = nullptr, *chipMove = nullptr, *jackpotCon = nullptr,
           *outChipPort = nullptr, *outChipPortClr2 = nullptr, *jackpotBG = nullptr,
           *baseMoney = nullptr, *minGame2BG = nullptr, *minGame2Front = nullptr;
    cNumberImage *msgNumber = nullptr, *freeSpin1 = nullptr, *freeSpin2 = nullptr,
                 *freeSpinBonus1 = nullptr, *freeSpinBonus2 = nullptr, *freeSpinSelectTime = nullptr,
                 *numberLine = nullptr, *numberLineBet = nullptr;
    cFloatNumber *jackpotNumberBig = nullptr, *jackpotNumber = nullptr, *winScore = nullptr,
                 *bet = nullptr, *current = nullptr, *freeSpin3 = nullptr, *reShowWinScore = nullptr,
                 *minGame2Win = nullptr;
    cAnimate *jackpotAni = nullptr, *minGameEffect = nullptr, *jackpotLED = nullptr,
             *freeSpinsAni = nullptr, *hammer = nullptr;
};

struct EggRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Holds(int x, int y) const { return x > left && x < right && y > top && y < bottom; }
};

struct EndScoreLook {
    uint32_t color = 0, background = 0;
    int size = 0;
    std::array<int, 3> x{}, y{};
    std::array<int, 3> visible{};
    bool present = false;
};

class TForm1 : public cGameForm, public slot::SlotRound {
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // ---- library slots ----
    void GameMessage(std::span<const uint8_t> msg) override { HandleMessage(msg); }
    void RenderFrame() override;
    void LogicFrame() override;
    void MoneyDelta(int amount) override;

    // ---- messages ----
    void HandleMessage(std::span<const uint8_t> msg);
    void SendGameMessage(int selector);
    void Transmit(const slot::Outgoing& out);
    void OnSlotSetup(const slot::SlotSetup& m);
    void OnSpinResult(const slot::SpinResult& m);
    void OnBonusStart(int kind);
    void OnBonusResult(const slot::BonusResult& m);
    void OnPlayEnd();
    void OnVersionError();
    void OnPoolUpdate(int pool);

    // ---- round flow ----
    bool SecondElapsed();
    bool SinceLastSend(int limit) const;
    void StartPaidSpin();
    void ReelStopSteps();
    void EvaluatePaidSpin();
    void ResultSteps();
    void NextAutoSpin();
    void EndScoreExit(bool fromLinkOff, bool versionText);
    void EnterLinkOff();  // the link-off notice, then the end-score exit
    bool LinkGone();      // the server closed the connection
    void LeaveGame();  // end-score exit with LeaveRequest
    void EndAutoPlay(bool autoRunShown = true);
    void AnnounceWin(bool sounds);
    void ShowCells(bool full);
    void StopReel(int reel);
    void Terminate();

    // ---- bonus ----
    void EnterBonus(int kind);
    void BonusSteps();
    void EnterFreeSpins(bool fromButton);
    void StartFreeSpin();
    void EvaluateFreeSpin();
    void FreeSpinResultSteps();
    void LeaveEggGame();
    void ShowBaseButtons();

    // ---- input ----
    void FormKeyUp(uint16_t& key, TShiftState shift) override;
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormClose(TCloseAction& action) override;
    // The button table: a button number to its handler; PressButton by the
    // button's name ("Spin", "BetperLine", "MinGameSelect3", "Exit" ...).
    void ButtonAction(int number);
    bool PressButton(std::string_view name);
    void OnPayTable(int number);
    void OnBetPerLine(int number);
    void OnSelectLine(int number);
    void OnMaxBet(int number);
    void OnSpin(int number);
    void OnCoinStep(int number);
    void OnAutoRun(int number);
    void OnStopAutoRun(int number);
    void OnBack(int number);
    void OnFreeSpinChoice(int number);
    void OnFreeSpinContinue(int number);
    void OnExit(int number);
    void OnJackpotHelp(int number);
    void OnBackToGame(int number);
    void ShowBets(bool lineMeter);
    void CloseFreeSpinTab();
    bool ReadyToPlay() const;
    bool PassBetCheck();
    void SpinOrTakeWin(bool ready, bool restoreJackpot);
    void TakeWin();
    void PrepareBet();
    void LeaveFreeSpinPanel(bool restoreJackpot);
    void SetLineBets(int betPerLine, int lines);
    void HideJackpotWin();
    void HomeAutoRun();
    void ParkAutoRun();

    // ---- loader ----
    void LoadTable();
    static int GameRandom(int n);

    // ---- presentation ----
    bool SetReelSymbols(const std::array<uint8_t, slot::kCells>& symbols);
    void ShowMeter(Meter kind, int value = 0);
    void ShowLineEffects();
    void BounceReels();
    void StepJackpotOdometer();
    void StepWinBanner();
    void RollInStep();
    void TransferStep();
    void EggGameFrame();
    void RevealEggs();
    void SetEndScoreText(int i, const std::string& text);
    void ShowJackpotGroup(bool on);
    // Named groups of the screen.
    kit::SpriteGroup FreeSpinPanel() const;  // Game019_FreeSpin01, its three numbers, Game019_FreeBG
    kit::ButtonSet TableButtons() const;     // payTable, BetperLine, SelectLine, Max, Spin
    kit::ButtonSet PlayButtons() const;      // those and Exit
    kit::ButtonSet BetButtons() const;       // BetperLine, SelectLine, Max, Spin, Exit: what the setup arms
    void ShowWonLines();
    void PlayScatterCells();
    void PlaySound(Sound slot, bool loop = false);
    void StopSound(Sound slot);

    // ---- the form's own ----
    int PlayerHandle = 0;
    std::string PlayerName;  // at most 19 bytes
    int SlotMode = 0;
    std::array<int, 5> StopFrame{};
    std::array<int, 5> Bounce{};
    int64_t LastSend = 0;
    kit::ReplyWatch Reply{kReplyTimeout};  // the wait for the setup or a bonus result
    bool WheelLoop = false;
    bool Music = true;
    bool EffectArmed = false;
    bool EggRevealed = false;

    // kept from the settings file
    int MinGame2Mode = 0;
    int AutoRunX = 0, AutoRunY = 0;
    int EffectCount = 10;
    std::array<EggRect, 4> EggRects{};
    EndScoreLook EndLook;
    int BannerTop = 480;

    SlotMedia M;

    // Sees every message the game sends (tests and diagnostics).
    std::function<void(const slot::Outgoing&)> OnTransmit;

    // The money panel hears the credits only when they changed.
    kit::MoneyPanel Panel;
    void ReportMoney() { Panel.Sync(Lib(), Credits, CreditRatio); }
};

extern TForm1* Form1;

