// The slot game's play: the round flow one step per frame, the bonus, the
// message handlers and the input table, over the round's values
// (SlotRound) and the screen (SlotScreen). What it needs of the program
// around it goes through a SlotHost, so the play runs without the frame
// library or a display (every absent object is skipped).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "SlotMessages.h"
#include "SlotRound.h"
#include "SlotRules.h"
#include "SlotScreen.h"
#include "shell/Money.h"
#include "shell/Watches.h"

// Seconds the game waits for the setup or a bonus result before it leaves.
constexpr int kReplyTimeout = 30;

// What the library tells the game when it loads.
struct TableStart {
    int handle = 0;
    std::string name;
    int money = 0;
    int divisor = 1;   // game parameter 4
    int roomMode = 0;  // game parameter 3
};

// What the play asks of the program around it; the defaults are what a
// program without the frame library does.
class SlotHost {
public:
    virtual ~SlotHost() = default;
    virtual void SendToServer(const slot::Outgoing& out) {}
    // The library's money panel (kit::MoneyPanel calls these two).
    virtual void SetPlayerMoneyStatus(int money, int who) {}
    virtual int GetMoneyStatus() { return 0; }
    virtual std::optional<int> PlayerMoney(int handle) { return std::nullopt; }
    virtual void MoneyButtonShown(bool on) {}
    virtual void MoneyButtonAt(int x, int y) {}
    virtual bool LinkClosed() { return false; }
    virtual void HideLogo() {}
    virtual void Snapshot() {}
    // The library's buttons under the cursor; ButtonUp gives the number of
    // the button released on (-1 none).
    virtual void ButtonDown() {}
    virtual void ButtonMove(int x, int y) {}
    virtual int ButtonUp() { return -1; }
    virtual void Quit() {}
    virtual void StateChanged(int state) {}
    // Null without a library: nothing to load.
    virtual std::optional<TableStart> Start() { return std::nullopt; }
    // Makes the screen's objects from the media set; null when the set is
    // missing (the player has been told).
    virtual std::optional<MediaSettings> LoadMedia(SlotScreen& screen, slot::SlotRound& round,
                                                   const std::string& playerName) {
        return std::nullopt;
    }
};

class SlotPlay : public slot::SlotRound {
public:
    explicit SlotPlay(SlotHost& host) : host_(host) {}

    slot::SlotState State() const { return state_; }
    void SetState(slot::SlotState s);

    // ---- the library's slots ----
    void LogicStep();
    void RenderStep();
    void AddMoney(int amount);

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
    void KeyUp(uint16_t key);
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp();
    // The window's close request; it is always refused, and leaves the game
    // when the player may leave.
    void CloseRequest();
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

    // ---- the play's own ----
    int PlayerHandle = 0;
    std::string PlayerName;  // at most 19 bytes
    int SlotMode = 0;
    int64_t LastSend = 0;
    kit::ReplyWatch Reply{kReplyTimeout};  // the wait for the setup or a bonus result
    bool WheelLoop = false;
    bool Music = true;
    bool EffectArmed = false;
    bool EggRevealed = false;
    bool TableLoaded = false;

    // kept from the settings file
    int MinGame2Mode = 0;

    SlotScreen Screen;

    // Sees every message the game sends (tests and diagnostics).
    std::function<void(const slot::Outgoing&)> OnTransmit;

    // The money panel hears the credits only when they changed.
    kit::MoneyPanel Panel;
    void ReportMoney() { Panel.Sync(&host_, Credits, CreditRatio); }
    bool MoneyBusy() { return kit::MoneyPanel::Busy(&host_); }

private:
    SlotHost& host_;
    slot::SlotState state_ = slot::SlotState::Load;
};
