// The slot game server's table: decides reels from a seed or a script, pays
// line wins by its paytable and keeps the player's credits in step with what
// it sends.
#pragma once

#include "SlotMessages.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <vector>

namespace slotserver {

using Symbols = std::array<uint8_t, slot::kCells>;

// Credits paid per coin and bet per line for `count` of a symbol on a line,
// counted from reel 1; 0 for symbols that do not pay on lines (scatter, bonus).
int LinePay(int symbol, int count);
// Scatter pays times the total bet for 3, 4 or 5 scatters anywhere.
int ScatterPay(int count);

struct LineEval {
    std::array<int32_t, slot::kLines> wins{};
    std::array<uint8_t, slot::kLines> symbols{};
    int32_t total = 0;
    int scatters = 0;
    int32_t scatterWin = 0;
};
// Wins of the first `lines` lines for a bet of coin x betPerLine per line;
// the line symbol is the first symbol that is not a wild (8 when all are).
LineEval EvaluateLines(const Symbols& s, int coin, int betPerLine, int lines, int multiplier);

// The bonus starts when reel 1 and reel 5 each show the bonus symbol.
bool BonusTriggered(const Symbols& s);

struct Settings {
    slot::SlotSetup setup{1, 10, 50, 50000, 1, 1, 0, 0, 0, 0};
    int32_t startCredits = 100000;
};

// One scripted spin: the reels, the bonus kind that follows (0 none) and a
// jackpot win.
struct ScriptedSpin {
    Symbols symbols{};
    int bonusKind = 0;
    int32_t jackpotWin = 0;
};

class SlotTable {
public:
    SlotTable(Settings settings, uint32_t seed);

    // Outcomes taken in order before the seeded draw is used.
    void Script(ScriptedSpin spin) { script_.push_back(spin); }
    void ScriptEggWin(int32_t win) { eggWins_.push_back(win); }

    // Handles one message of the game; returns the messages to send back.
    std::vector<std::vector<uint8_t>> Handle(const slot::Outgoing& msg);

    int32_t Credits() const { return credits_; }
    int32_t JackpotPool() const { return pool_; }
    int FreeSpinsLeft() const { return freeSpins_; }
    bool Left() const { return left_; }
    const std::vector<int32_t>& WinReports() const { return winReports_; }
    const std::vector<slot::Outgoing>& Received() const { return received_; }

private:
    std::vector<std::vector<uint8_t>> Spin(const slot::Outgoing& msg);
    std::vector<std::vector<uint8_t>> Choice(int kind, int choice);
    Symbols Draw();

    Settings settings_;
    std::mt19937 rng_;
    std::deque<ScriptedSpin> script_;
    std::deque<int32_t> eggWins_;
    int32_t credits_;
    int32_t pool_;
    int bonusKind_ = 0;        // pending after a triggering spin
    int32_t bonusBet_ = 0;     // bet per line of the triggering spin
    int32_t bonusCoin_ = 0;
    int32_t bonusLines_ = 0;
    int freeSpins_ = 0;
    int multiplier_ = 1;
    bool left_ = false;
    std::vector<int32_t> winReports_;
    std::vector<slot::Outgoing> received_;
};

}  // namespace slotserver
