/*
 * Converts between money and credits by a ratio, prints integers as decimals with integer
 * arithmetic only, and remembers the last money and seat so that a panel hears only of changes.
 */
#include "shell/Money.h"

#include <cstdint>
#include <cstdio>

namespace kit {

int CreditsOf(int money, int ratio) {
    return money * (ratio < 1 ? 1 : ratio);
}
int MoneyOf(int credits, int ratio) {
    return credits / (ratio < 1 ? 1 : ratio);
}

std::string DecimalText(long long value, int divisor) {
    char buf[48];
    if (divisor <= 1) {
        std::snprintf(buf, sizeof buf, "%lld", value);
        return buf;
    }
    const int64_t d = divisor;
    int digits = 0;
    int64_t scale = 1;
    while (scale < d && digits < 10) {
        scale *= 10;
        ++digits;
    }
    const int64_t mag = value < 0 ? -int64_t(value) : int64_t(value);
    // Divisor 50 gives two digits and scale 100, so 25 becomes 25 * 100 / 50 = 50 and prints as
    // 0.50.
    const int64_t frac = (mag % d) * scale / d;
    // The sign is printed apart, because the whole part of -7 over 100 is 0 and would lose it.
    std::snprintf(buf, sizeof buf, "%s%lld.%0*lld", value < 0 ? "-" : "",
                  static_cast<long long>(mag / d), digits, static_cast<long long>(frac));
    return buf;
}

bool MoneyPanel::Changed(int money, int who) {
    if (known_ && money == last_ && who == lastWho_) return false;
    known_ = true;
    last_ = money;
    lastWho_ = who;
    return true;
}

}  // namespace kit
