// The baccarat game's main form: eight seats of three areas, the round's
// state word, the messages, the deal and settlement script, the screen and
// the input. Bets go through the table kit's ledger; every library object may
// be absent (tests run the form with no library behind it).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BaccaratBoard.h"
#include "BaccaratMessages.h"
#include "BaccaratShow.h"
#include "shell/GameForm.h"
#include "shell/Sprites.h"
#include "shell/TextSprite.h"
#include "tablebet/Countdown.h"
#include "tablebet/Ledger.h"

namespace baccarat {

// RoundFlags bits.
enum RoundFlag : uint32_t {
    kRunning = 0x1,
    kCountdownShown = 0x2,
    kScriptRuns = 0x4,
    kBetting = 0x8,
    kDecisionSent = 0x20,
    kWaiting = 0x40,
    kLeaving = 0x80,
    kEndingOnMessage = 0x100,
    kReadyPressed = 0x400,
};

enum FrameStageValue : int { kNotLoaded = 0, kStageRunning = 1, kStageHalted = 2 };

// Sound slots.
enum Sound : int {
    kSndMusic = 0,
    kSndCoin = 1,
    kSndWin = 2,
    kSndLoss = 3,
    kSndTime = 4,
    kSndButton = 5,
    kSndManInto = 6,
    kSndManLeave = 7,
    kSndGetCard = 8,
    kSndOpenCard = 9,
};

// Button ids.
enum ButtonId : int {
    kBtnChip0 = 0,
    kBtnChip1 = 1,
    kBtnChip2 = 2,
    kBtnRebet = 3,
    kBtnClear = 4,
    kBtnExit = 6,
    kBtnHistory = 7,
    kBtnReady = 10,
};

constexpr int32_t kSeatOccupied = 0x1;
constexpr int32_t kSeatJoinedThisRound = 0x2;
constexpr int kStackSprites = 20;
constexpr int kLeaveFrames = 50;
constexpr int kMessageExitFrames = 1000;
constexpr int kKeepAliveSeconds = 30;
// Longer than a round a waiting player sits through: a server that says
// nothing for so long is gone.
constexpr int kSilenceSeconds = 90;
constexpr int kHistoryMarkCells = 3;
constexpr int kPayoutDelay = 10;
constexpr int kCollectStep = 10;
constexpr int kFirstChip = 4;  // ChipDenominations index of chip button 0

struct BaccaratSeat {
    int32_t flags = 0;
    char name[25] = {};  // Big5, always terminated
    int32_t entryMoney = 0;
    tablebet::BaccaratLedger ledger;  // bets, last bets, money now and at round start
    std::array<int32_t, 3> payout{};  // chips moved onto each payout stack
    std::array<int32_t, 3> results{};
    DollState doll;

    bool Occupied() const { return flags & kSeatOccupied; }
};

struct SeatSprites {
    kit::TextSprite nameLabel;
    std::array<std::array<cImage*, kStackSprites>, 3> betChips{};
    std::array<std::array<cImage*, kStackSprites>, 3> payoutChips{};
    std::array<kit::TextSprite, 3> betText, payoutText;
    cImage* doll = nullptr;
    cImage* hoverPanel = nullptr;
    kit::TextSprite hoverName, hoverEntry, hoverMoney;
};

struct CardHand {
    std::array<int, 3> codes{kNoCard, kNoCard, kNoCard};
    std::array<cImage*, 3> cards{};
    kit::TextSprite pointsText;
    int points = 0;
};

}  // namespace baccarat

class TForm1 : public cGameForm {
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    void LogicFrame() override;
    void RenderFrame() override;
    void GameMessage(std::span<const uint8_t> msg) override;
    void MoneyDelta(int amount) override;

    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormClose(TCloseAction& action) override;

    // The release of a visible button (the input table).
    void ButtonReleased(int id);
    // The press of a chip button.
    void SelectChip(int id);

    // The own player's actions.
    void ClearOwnBets();
    void RepeatLastBets();
    void PressReady();
    void StartLeaving();
    void ShowLeaveScreen();
    void SendAndMark(int32_t id);
    void ShowServerMessage(const std::string& big5);
    int FindHoveredSeat(int x, int y) const;

    // The room: read from the library on the first frame; tests without a
    // library set them before it.
    int RoomMode = 0;
    int PlayerBanker = 0;  // room parameter 2: a player banker unless 0
    int OwnSeat = 0;
    bool BankerRoom() const { return PlayerBanker != 0; }
    bool OwnIsBanker() const { return BankerRoom() && OwnSeat == 0; }

    uint32_t RoundFlags = 0;
    int FrameStage = baccarat::kNotLoaded;
    std::array<baccarat::BaccaratSeat, baccarat::kSeats> Seats{};
    int ChosenChip = baccarat::kFirstChip;
    tablebet::BaccaratLimits Limits;
    int RoundNumber = 0;
    int TableNumber = 0;
    int BettingMs = 0;
    tablebet::BaccaratCountdown Countdown;
    int ExitFrames = 0;
    std::array<baccarat::CardHand, 2> Hands{};
    int ScriptPos = 0;
    int WaitCounter = 0;
    int ResultIndex = 0;
    int FadeAlpha = 0, FadeStep = 0, PayoutDelay = 0;
    uint32_t LastMessageTick = 0;
    uint32_t LastHeardTick = 0;  // the last received message; the keep-alive leaves it
    int HoveredSeat = -1;
    int HandPoseDelay = 0, HandDelayCounter = 0, HandPoseIndex = 0;
    int HandPose = 0;
    bool HistoryShown = false;
    int MarksInUse = 0;
    int ShoeTotal = 0, ShoeLeft = 0, CardBack = 0;
    baccarat::BlinkState Blink;
    int BlinkAlpha = 0;         // the highlight's last tint
    std::array<int, 6> Flip{};  // the motion of the card being turned

    // Sounds played, oldest first; and whether the program asked to end
    // (tests read both, also without a library).
    std::vector<int> SoundLog;
    bool TerminateAsked = false;

    tablebet::BaccaratLedger& Own() { return Seats[OwnSeat].ledger; }

private:
    // Round flow.
    void FirstFrame();
    void CountdownTick();
    void EndBetting();
    void Terminate();
    void SendBare(int32_t id);
    void Login();
    void WatchTheServer();

    // Messages.
    void OnPlayerJoin(const baccarat::SeatJoin& m);
    void OnPlayerLeave(int seat);
    void OnBettingOpen(const baccarat::BettingOpen& m);
    void OnRoundState(const baccarat::RoundState& m);
    void OnCards(const baccarat::Cards& m);
    void OnRejoin();
    void OnServerNotice(const baccarat::Notice& m);

    // The script and what moves.
    void StepDealSettleScript();
    bool PayoutTurn();
    bool CollectChips();
    void ResultSoundsAndDolls();
    void EndOfShow();
    void AnimateDolls();
    void BlinkOwnAreas();
    void SetHandPose(int pose, bool withCard);
    void ShowHandPoints(int hand);
    void StartDoll(int seat, int motion);
    void TintResult(int alpha);

    // Screen.
    void SetUpSeats();
    void LoadTable();
    void PlaySound(int slot);
    std::string MoneyText(int amount);
    void ReadSeatPlayer(int seat);
    void ShowSeatName(int seat);
    void ShowMoneyTexts(int seat);
    void ShowSeatPanel(int seat);
    void ShowTableRound(int table);
    void ShowBetRange();
    void ShowCountdownDigits(const tablebet::BaccaratCountdown::Show& s);
    void ShowRebetButton();
    void DrawChipStack(int seat);
    void DrawPayoutStack(int seat);
    void RedrawSeat(int seat);
    void ShowShoeGauge();
    void HistoryRoad(int count, const std::array<int8_t, baccarat::kHistorySize>& results);
    void MoneyButton(bool on);
    void ShowBankerEntry();

public:
    // Media (read by tests).
    cImage *table = nullptr, *ownPanel = nullptr, *ownDoll = nullptr, *leaveBg = nullptr,
           *waitPic = nullptr, *waitOthers = nullptr, *bankerMark = nullptr, *hand = nullptr,
           *cardInHand = nullptr, *historyBg = nullptr, *shoe = nullptr, *highlight = nullptr;
    cButton* chosenChipButton = nullptr;
    std::array<cButton*, 3> chipButtons{};
    cButton *rebetButton = nullptr, *clearButton = nullptr, *readyButton = nullptr,
            *exitButton = nullptr, *historyButton = nullptr;
    std::array<baccarat::SeatSprites, baccarat::kSeats> seats{};
    kit::TextSprite ownName, ownEntry, ownMoney;
    kit::TextSprite betRange, tableRound, bankerEntry, bankerMoney;
    std::array<cImage*, 2> countdownDigits{};
    std::array<cImage*, 3> resultPics{};
    std::array<cImage*, baccarat::kHistoryMarks> marks{};
    std::array<cImage*, 5> shoeCards{};
};

extern TForm1* Form1;
