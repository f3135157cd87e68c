/*
 * Both countdowns keep a start tick and a duration, and each Step works out the time left afresh
 * from the tick it is given, so late or uneven calls add no drift. Start arms the countdown, Step
 * reports it running until the duration has passed, then reports the end once and switches it off.
 */
#include "tablebet/Countdown.h"

namespace tablebet {

Digits CountdownDigits(int n) {
    if (n <= 0) return {};
    return {(n / 10) % 10, n % 10};
}

int RouletteCountdown::Start(uint32_t durationMs, uint32_t now) {
    on_ = true;
    start_ = now;
    duration_ = durationMs;
    bell10_ = bell3_ = false;
    return static_cast<int>(durationMs / 1000);
}

RouletteCountdown::Tick RouletteCountdown::Step(uint32_t now) {
    Tick t;
    if (!on_) return t;
    const uint32_t elapsed = now - start_;
    if (elapsed < duration_) {
        t.running = true;
        // Rounds down: from 10999 to 10000 ms left this gives 10, and the flag keeps later steps
        // in that second from ringing again.
        t.seconds = static_cast<int>((duration_ - elapsed) / 1000);
        if (t.seconds == 10 && !bell10_) t.bell10 = bell10_ = true;
        if (t.seconds == 3 && !bell3_) t.bell3 = bell3_ = true;
        return t;
    }
    on_ = false;
    t.ended = true;
    return t;
}

BaccaratCountdown::Show BaccaratCountdown::ShowDigits(int n) {
    Show s;
    // Zero counts too, but Step's closing ShowDigits(0) is silent when the last running second
    // already showed 0.
    s.sound = n != lastShown_ && n <= 5;
    lastShown_ = n;
    s.digits = n <= 0 ? Digits{} : Digits{(n / 10) % 10, n % 10};
    return s;
}

BaccaratCountdown::Show BaccaratCountdown::Start(uint32_t durationMs, uint32_t now) {
    on_ = true;
    start_ = now;
    duration_ = durationMs;
    return ShowDigits(static_cast<int>(durationMs / 1000));
}

BaccaratCountdown::Tick BaccaratCountdown::Step(uint32_t now) {
    Tick t;
    if (!on_) return t;
    const uint32_t elapsed = now - start_;
    if (elapsed < duration_) {
        t.running = true;
        t.show = ShowDigits(static_cast<int>((duration_ - elapsed) / 1000));
        return t;
    }
    t.show = ShowDigits(0);
    t.ended = true;
    on_ = false;
    return t;
}

}  // namespace tablebet
