// The slot game's main form: the library's slots and the system's handler
// names over three parts: the round (SlotRound), the screen (SlotScreen) and
// the button table. The steps that join them are filled by Messages.cpp,
// Round.cpp, Bonus.cpp, Input.cpp, Loader.cpp and Presentation.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "SlotMessages.h"
#include "SlotRound.h"
#include "SlotRules.h"
#include "SlotScreen.h"
#include "shell/GameForm.h"
#include "shell/Money.h"
#include "shell/Sprites.h"
#include "shell/TextSprite.h"
#include "shell/Watches.h"

class TForm1;

// Seconds the game waits for the setup or a bonus result before it leaves.
constexpr int kReplyTimeout = 30;

class TForm1 : public cGameForm, public slot::SlotRound {
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // ---- library slots ----
    void GameMessage(std::span<const uint8_t> msg) override { HandleMessage(msg); }
    void RenderFrame() override;
    void LogicFrame() override;
    void MoneyDelta(int amount) override;

    // The round's state; the shell keeps it as a number for its resize rule.
    slot::SlotState State() const { return slot::SlotState(GameState); }
    void SetState(slot::SlotState s) { GameState = int(s); }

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
    void LeaveGame();     // end-score exit with LeaveRequest
    void EndAutoPlay(bool autoRunShown = true);
    void AnnounceWin(bool sounds);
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

    // ---- loader ----
    void LoadTable();
    static int GameRandom(int n);

    // ---- presentation ----
    void ShowMeter(Meter kind, int value = 0);
    void ShowLineEffects();
    void BounceReels();
    void PlaySound(Sound slot, bool loop = false);
    void StopSound(Sound slot);
    void StepJackpotOdometer();
    void StepWinBanner();
    void RollInStep();
    void TransferStep();
    void EggGameStep();
    void RevealEggs();

    // ---- the form's own ----
    int PlayerHandle = 0;
    std::string PlayerName;  // at most 19 bytes
    int SlotMode = 0;
    int64_t LastSend = 0;
    kit::ReplyWatch Reply{kReplyTimeout};  // the wait for the setup or a bonus result
    bool WheelLoop = false;
    bool Music = true;
    bool EffectArmed = false;
    bool EggRevealed = false;

    // kept from the settings file
    int MinGame2Mode = 0;

    SlotScreen Screen;

    // Sees every message the game sends (tests and diagnostics).
    std::function<void(const slot::Outgoing&)> OnTransmit;

    // The money panel hears the credits only when they changed.
    kit::MoneyPanel Panel;
    void ReportMoney() { Panel.Sync(Lib(), Credits, CreditRatio); }
};

extern TForm1* Form1;
