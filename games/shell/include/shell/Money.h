// The game's credits against the library's money, and the money panel.
#pragma once

#include <string>

namespace kit {

// Credits are money times the ratio (a ratio below 1 counts as 1, so no
// conversion ever divides by zero).
int CreditsOf(int money, int ratio);
int MoneyOf(int credits, int ratio);
// value / divisor with as many decimals as the divisor needs
// (10 -> 1, 100 -> 2, 50 -> 2); "%d" for a divisor of 1 or less.
std::string DecimalText(long long value, int divisor);

// Keeps the library's money panel on the player's money: a report goes out
// only when the money differs from the last one reported.
class MoneyPanel {
public:
    // Reports credits / ratio for who (-1 the player) through the library
    // (null in tests without one). True when it reported.
    template <class Lib>
    bool Sync(Lib* lib, int credits, int ratio, int who = -1) {
        if (!Changed(MoneyOf(credits, ratio), who)) return false;
        if (lib) lib->SetPlayerMoneyStatus(last_, who);
        return true;
    }
    // The next Sync reports whatever the money is.
    void Forget() { known_ = false; }
    // The panel is busy (the player is changing money): no play, no leave.
    template <class Lib>
    static bool Busy(Lib* lib) {
        return lib && lib->GetMoneyStatus() != 0;
    }

private:
    bool Changed(int money, int who);

    int last_ = 0;
    int lastWho_ = -1;
    bool known_ = false;
};

}  // namespace kit
