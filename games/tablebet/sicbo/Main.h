// The sic bo game's main form: the table's state, the round's sixteen
// states, the messages, the screen and the input. Bets go through the table
// kit's ledger; every library object may be absent (tests run the form with
// no library behind it, and a missing picture is simply not drawn).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "SicboMessages.h"
#include "SicboRules.h"
#include "shell/GameForm.h"
#include "shell/Money.h"
#include "shell/Sprites.h"
#include "tablebet/Countdown.h"
#include "tablebet/Ledger.h"
#include "tablebet/Stacks.h"

namespace sicbo {

// Game states.
enum State : int {
    kLoad = 0,
    kWaitRound = 1,
    kBoxIn = 2,
    kBoxLifted = 3,
    kShaking = 4,
    kBetting = 5,
    kBettingCloses = 6,
    kResult = 7,
    kResultShown = 8,
    kCollect = 9,
    kPayout = 10,
    kCleared = 11,
    kPlayOn = 12,
    kClosing = 13,
    kPolling = 14,
    kWaitNextRound = 15,
};

// Button events.
enum Event : int {
    kEvClear = 1,
    kEvRebet = 2,
    kEvYes = 3,
    kEvNo = 4,
    kEvHistory = 5,
    kEvUpPage = 6,
    kEvDownPage = 7,
    kEvConfirm = 8,
    kEvExit = 9,
};

// Sound slots.
enum Sound : int {
    kSndBetStart = 2,
    kSndBell1 = 3,
    kSndBell2 = 4,
    kSndCoinAdd = 5,
    kSndBetMax = 6,
    kSndBetStop = 7,
    kSndWin = 8,
    kSndButton = 9,
    kSndCoinPut = 10,
    kSndDice = 11,
};

// Seat flags.
constexpr int32_t kSeatTaken = 0x1;
constexpr int32_t kSeatWaiting = 0x4;
constexpr int32_t kSeatPlaysOn = 0x200;

constexpr int kLinkSeconds = 40;
constexpr int kCollectX = 380, kCollectY = -50;
constexpr int kBoxRestX = 293, kBoxY = 387, kBoxOffX = 810;

struct SeatRecord {
    int32_t flags = 0;
    char name[21] = {};  // Big5, always terminated
    int32_t startMoney = 0;
};

struct SeatSprites {
    cImage* panel = nullptr;
    cImage* name = nullptr;
    cImage* hoverName = nullptr;
    cImage* startMoney = nullptr;
    cImage* money = nullptr;
    std::array<std::array<cImage*, 10>, kAreas> chips{};  // [area - 1][level]
};

// Chip button values and faces by room (9 reads as 7).
int ChipValueOf(int roomMode, int chip);
// Chosen face (the cursor's cell) and normal face of a chip button.
int ChipChosenFace(int roomMode, int chip);
int ChipNormalFace(int roomMode, int chip);

// Shortens a Big5 name to fewer than limit bytes without splitting a
// two-byte character; a name of at most limit bytes stays whole.
std::string CutName(const char* source, int limit);
// A name as the seat panel shows it: mode 0 a full refresh, else a name update.
std::string SeatNameText(const char* name, bool fullRefresh);
// An amount as the game writes it: "% 8d", or "% 6d.%0Nd" with the fraction
// padded to the unit's digits.
std::string AmountText(long long value, int moneyUnit);

}  // namespace sicbo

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

    // Button events (the library's buttons report them on release).
    void ButtonEvent(int event);
    // The room, read from the library at load; tests set it before the
    // first frame when no library runs.
    int RoomMode = 0;
    int MoneyUnit = 1;
    int PlayerHandle = 0;
    int PlayerMoney = 0;

    // State of the table.
    int OwnSeat = 0;
    int PollCountdown = 0;
    int LinkWatchdog = kLinkSecondsInit;
    bool BetsConfirmed = false;
    tablebet::SecondClock Seconds;          // the round flow's one-second ticks
    tablebet::SecondClock WatchdogSeconds;  // the watchdog's own second count
    int ChipValue = 10;
    int Countdown = 0;
    sicbo::Dice Dice{};
    sicbo::WinAreas RoundWinAreas{};
    int BoxPhase = 0;
    int PayoutSlot = 0;
    int PayoutIndex = 0;
    int CloseAfterRound = 0;
    int PayoutTotal = 0;
    sicbo::ResultHistory History;
    int HistoryShown = 0;
    int HistoryPanelX = 800, HistoryPanelY = 0;
    int HistoryPage = 0;
    std::array<sicbo::SeatRecord, sicbo::kSeats> SeatInfo{};
    std::array<tablebet::SicboLedger, sicbo::kSeats> BetLedger{};  // bets and the seat's money
    std::array<int32_t, 51> LastBets{};
    int BoxX = sicbo::kBoxOffX;
    bool ExitLoaded = false;
    bool CloseRequested = false;  // the form asks to be closed (state 13 ran out)

    // Sounds played, oldest first (tests read it; also without a library).
    std::vector<int> SoundLog;
    // Sends the one message of id (35000-35006).
    void SendGameMessage(int32_t id);

    bool SecondTick();
    tablebet::SicboLedger& Own() { return BetLedger[OwnSeat]; }

private:
    static constexpr int kLinkSecondsInit = sicbo::kLinkSeconds;

    // Round flow.
    void StepState();
    void WatchdogStep();
    bool CountSeconds();
    void EndBetting();
    void ResetTable();
    void Leave(bool withSound);
    void PlayOn(bool withSound);
    void AutoContinue() { PlayOn(false); }
    void ScorePanel(int nameSize);
    void StartNextPayout(bool first);

    // Screen.
    void LoadTable();
    void PlaySound(int slot);
    void ShowCountdownDigits(int n);
    void DrawChipStack(int seat, int amount, int index);
    void UpdateSeatPanel(int seat, int mode);
    void ResetChipSprites();
    void ShowRecentResults();
    void SlideHistoryPanel();
    void ShowHistoryPage();
    void ShowSeatInfo(int seat, bool show);
    void SelectChip(int roomMode, int chip);
    bool CollectLosingChips(int seat, int x, int y, int step);
    bool MovePayoutStack(int area);
    void RefreshDisplays();
    void ReportMoney();
    void MoneyButton(bool on);
    int SlotOf(int seat) const;
    tablebet::Point ChipSpritePos(int seat, int area, int level) const;
    void SetText(cImage* image, const std::string& text, int size, COLORREF color, COLORREF back,
                 const char* font, int style);

public:
    // Media (read by tests).
    cImage *desk = nullptr, *tableText = nullptr, *box = nullptr, *hoverBox = nullptr,
           *status = nullptr, *waitPlayer = nullptr, *noMoney = nullptr, *linkOff = nullptr,
           *betMax = nullptr, *win = nullptr, *question = nullptr, *score = nullptr,
           *chipCursor = nullptr, *tooltip = nullptr, *recentBack = nullptr,
           *historyPanel = nullptr;
    std::array<cImage*, 3> dice{};
    cAnimate* boxAnim = nullptr;
    std::array<cButton*, 4> chipButtons{};
    std::array<cImage*, 30> recent{};
    struct HistoryRow {
        cImage* number = nullptr;
        std::array<cImage*, 3> dice{};
        cImage* mark = nullptr;
        cImage* total = nullptr;
    };
    std::array<HistoryRow, 64> historyRows{};
    std::array<cImage*, 2> clock{};
    std::array<cImage*, sicbo::kMaxWinAreas> highlight{};
    std::array<sicbo::SeatSprites, sicbo::kSeats> seats{};
    cFloatNumber *totalDisplay = nullptr, *moneyDisplay = nullptr, *winDisplay = nullptr;
    std::array<cButton*, 10> buttons{};  // by event
};

extern TForm1* Form1;
