// The round's decisions at the result of a spin, apart from what they show:
// which part of the result comes next, and what the round does once a part
// has shown (hold at the credit limit, the bonus, the next auto spin).
// Plain C++, no library or Qt.
#pragma once

namespace slot {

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
