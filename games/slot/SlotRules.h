// The slot game's arithmetic: bet steps, paylines, lit cells, win transfer
// speeds, jackpot lamp, credit texts, reel bounce and the jackpot odometer.
#pragma once

#include "SlotMessages.h"

#include <array>
#include <cstdint>
#include <string>

namespace slot {

inline constexpr std::array<int, 8> kBetPerLineSteps = {1, 2, 3, 4, 5, 10, 25, 50};
inline constexpr std::array<int, 6> kLineSteps = {1, 3, 5, 9, 15, 20};
inline constexpr std::array<int, 10> kSlotModeByRoom = {0, 0, 0, 2, 3, 3, 3, 4, 1, 3};

// Cells of each payline in reel order (cell = reel x 3 + row); line n at n-1.
inline constexpr std::array<std::array<int, 5>, kLines> kPaylines = {{
    {1, 4, 7, 10, 13},  {0, 3, 6, 9, 12},   {2, 5, 8, 11, 14},  {0, 4, 8, 10, 12},
    {2, 4, 6, 10, 14},  {1, 3, 6, 9, 13},   {1, 5, 8, 11, 13},  {0, 3, 7, 11, 14},
    {2, 5, 7, 9, 12},   {1, 5, 7, 9, 13},   {1, 3, 7, 11, 13},  {0, 4, 7, 10, 12},
    {2, 4, 7, 10, 14},  {0, 4, 6, 10, 12},  {2, 4, 8, 10, 14},  {1, 4, 6, 10, 13},
    {1, 4, 8, 10, 13},  {0, 3, 8, 9, 12},   {2, 5, 6, 11, 14},  {0, 5, 8, 11, 12},
}};

// RoomMode outside 0-9 plays as mode 0 (money button kept off screen).
int SlotModeFor(int roomMode);

constexpr int Bet(int coin, int betPerLine, int lines) { return coin * betPerLine * lines; }

// Next bet-per-line step: wraps to the first when the list ends or the step
// exceeds the server's maximum.
int NextBetStep(int index, int maxBetPerLine);
int NextLineStep(int index);

struct MaxBet {
    int betPerLine, lines, betIndex, lineIndex;
};
// The maximum button. With credits below 20 coin steps it gives the largest
// line count the credits pay for at bet per line 1, so the bet stays playable.
MaxBet MaximumBet(int credits, int maxBetPerLine, int coinStep, int betPerLine, int lines);

enum class BetCheck { Ok, Refuse, Notice };
// minBet is in display units; refuse when the bet exceeds the credits.
BetCheck CheckBet(int bet, int credits, int minBet, int divisor);

// Cells of line `line` (1-20) that light: the first two always, each further
// one while every cell before it lit and it holds the line symbol or a wild.
// Bit c is cell c.
uint32_t LitCells(int line, const std::array<uint8_t, kCells>& symbols, int lineSymbol);

// Credits moved per frame by the win transfer and the jackpot roll-in.
int WinStep(int amount, int divisor);
int TransferStep(int win, int divisor, bool bigWin);

int LampLevel(int slotMode, int bet, int divisor);

// credits / ratio shown in display units with as many decimals as the
// divisor needs (10 -> 1, 100 -> 2, 1000 -> 3, 50 -> 2).
std::string CreditText(int credits, int ratio, int divisor);

// Offsets run 9, -9, 6, -6, 3, -3, 0.
int NextBounce(int b);

// Reel-stop sound slot for reel 1-5; n is the scatters counted before it.
int ReelStopSound(int reel, bool scatter, int n, bool freeSpin, int slotMode);
// Whether a scatter on reel 1-5 counts, given those counted before it.
bool ScatterCounts(int reel, bool scatterShown, int counted);

// The jackpot odometer: fast wheel F, slow wheel S (0-169 px, 17 px a digit)
// and pixels owed to the slow wheel.
struct Odometer {
    int fast = 0, slow = 0, owed = 0;
};
struct OdometerTick {
    int fastCut = 0;        // cut top of the fast wheel
    bool slowMoved = false;
    int slowCut = 0;
    bool slowTurned = false;  // the slow wheel passed a whole turn: one display step
    bool idle = false;        // diff <= 0: may ask for the pool
};
OdometerTick StepOdometer(Odometer& o, int diff);

// Whole-second gate: true at most once per second of the clock.
struct SecondGate {
    int64_t last = 0;
    bool Elapsed(int64_t now) {
        if (now - last >= 1) {
            last = now;
            return true;
        }
        return false;
    }
};

}  // namespace slot
