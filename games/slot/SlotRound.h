// The round's decisions at the result of a spin, apart from what they show:
// which part of the result comes next, and what the round does once a part
// has shown (hold at the credit limit, the bonus, the next auto spin).
// Plain C++, no library or Qt.
#pragma once

#include <array>
#include <cstdint>

#include "SlotMessages.h"
#include "SlotRules.h"

namespace slot {

// The round's states, in the numbers the link-lost report carries.
enum class SlotState : int {
    Load = 0,
    WaitSetup = 1,
    Idle = 2,
    SpinRequested = 3,
    ReelsSpinning = 4,
    ResultShown = 5,
    Bonus = 8,
    NextFreeSpin = 9,
    FreeSpinReels = 10,
    FreeSpinResult = 11,
    Exit = 13,
    LinkOff = 14,
};

// The round's values (credits, bet and lines, the spin's result, the win
// transfer, the jackpot, the bonus and free spins, the countdowns) and the
// arithmetic on them. The game's form holds one and shows it.
struct SlotRound {
    int Countdown = 0;
    int TickCounter = 0;
    int Credits = 0, StartCredits = 0;
    int Coin = 0, BetIndex = 0, BetPerLine = 1, LinesIndex = 5, Lines = 20;
    std::array<int, kLines + 1> LineBet{};  // [1..20]

    // from the setup
    int CoinStep = 0, CoinMax = 0, MaxBetPerLine = 0, CreditRatio = 1, Divisor = 1, CreditLimit = 0,
        ReportThreshold = 0, BonusTime = 0, MinBet = 0;

    // from the spin result
    std::array<uint8_t, kCells> Symbols{};
    int SpinWin = 0;
    std::array<int, kLines> WonLines{};
    int WonLineCount = 0;
    std::array<uint8_t, kLines> LineSymbols{};
    int ScatterFlag = 0, BonusFlag = 0, JackpotWin = 0, JackpotReport = 0, JackpotFlag = 0;
    bool ResultArrived = false;
    int WonLineIndex = 0;

    // transfer and play
    int WinToTransfer = 0;
    bool TransferFlag = false, BigWin = false;
    bool AutoPlay = false, EndMarker = false;
    bool LinkOffFlag = false;
    int LinkOffState = 0;
    int ScatterCount = 0;
    int ReelsStopped = 0;
    SecondGate Seconds;

    // jackpot
    int JackpotTarget = 0, JackpotShown = 0, JackpotValue = 0;
    Odometer Odo;
    int BigJackpotScale = 1;

    // bonus
    int BonusKind = 0, Choice = 0;
    bool ChoiceMade = false;  // one choice per bonus, by the player or the countdown
    bool AutoPick = false;
    bool AwaitingBonusResult = false;
    int SelectTime = 0;
    int FreeSpins = 0, FreeBet = 0, FreeCoin = 0, FreeLines = 0, Multiplier = 0, BonusTotal = 0;

    int TotalBet() const { return Bet(Coin, BetPerLine, Lines); }
    // The paid spin's bet leaves the credits.
    void TakeBet() { Credits -= TotalBet(); }
    // The whole win at once (the player plays on before the count ends).
    // False when there was none.
    bool TakeWinAtOnce();
    // One frame of the win counting into the credits; true on the frame
    // the count ends (the money is then reported).
    bool TransferFrame();
    void GrantFreeSpins(const FreeSpinGrant& g);
    // The spin's result taken in: symbols, wins, won lines in line order,
    // the bonus (kept once set), the jackpot and the pool. Says what of it
    // the screen must show afresh.
    struct ResultTaken {
        bool poolMoved = false;     // a new pool: the jackpot target changed
        bool jackpotShown = false;  // the jackpot display jumps to the pool
    };
    ResultTaken TakeResult(const SpinResult& m);
    // The server's setup: the bet limits, the ratio and divisor (at least 1),
    // the coin at one display unit, the jackpot shown just below the pool
    // (by the divisor in force before).
    void TakeSetup(const SlotSetup& m);
    // A new pool: counted towards, or shown at once when it is 2000 display
    // units or more away.
    void TakePool(int pool);
};

// What the result display shows when its countdown runs out.
enum class ResultShow {
    JackpotRollIn,  // a jackpot win waits and its animation is not shown yet
    NextWonLine,    // the next won line, alone
    Scatters,       // the scatter cells, once
    AllWonLines,    // every won line together; the cycle starts again
};

// The won-line index that marks the scatters as shown.
inline constexpr int kScattersShown = 100;

ResultShow NextResultShow(bool jackpotToRollIn, int wonLineIndex, int wonLineCount, bool scatter);

// The round's values the next step depends on.
struct RoundFacts {
    int credits = 0;
    int creditLimit = 0;  // 0: none
    int bet = 0;
    bool bonus = false;     // the bonus flag
    bool transfer = false;  // a win is being counted into the credits
    bool jackpot = false;   // the jackpot flag
    bool autoPlay = false;
};

enum class AfterShow {
    Hold,          // the credits reached the limit: nothing more
    EnterBonus,    // the bonus the spin won
    NextAutoSpin,  // auto-play spins again
    EndAutoPlay,   // auto-play cannot pay the next bet
    Wait,          // the player's turn (or a transfer still runs)
};

AfterShow AfterResultShow(const RoundFacts& f);

// The result has settled: the player may play or leave again.
bool ResultSettled(int winToTransfer, bool autoPlay, bool panelBusy, int bonusFlag);

}  // namespace slot
