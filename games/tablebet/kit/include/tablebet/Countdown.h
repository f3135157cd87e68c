// Betting countdowns. Sic bo counts whole seconds in its round flow and only
// needs the digits; roulette and baccarat run on the 32-bit millisecond tick,
// compared as unsigned differences so a wrap of the tick changes nothing.
#pragma once

#include <cstdint>

namespace tablebet {

struct Digits {
    int tens = 0, units = 0;
    bool operator==(const Digits&) const = default;
};
// Two digits of n; both 0 when n <= 0.
Digits CountdownDigits(int n);

// Sic bo's one-second ticks: Due is true once a second has passed since it
// last was (or since Restart); the tick wrapping does not stop it.
class SecondClock {
public:
    void Restart(uint32_t now) { last_ = now; }
    bool Due(uint32_t now) {
        if (now - last_ < 1000) return false;
        last_ = now;
        return true;
    }

private:
    uint32_t last_ = 0;
};

class RouletteCountdown {
public:
    struct Tick {
        bool running = false;  // still counting: show seconds
        int seconds = 0;
        bool bell10 = false;  // the 10-second bell, once per countdown
        bool bell3 = false;   // the 3-second bell, once per countdown
        bool ended = false;   // reached the end on this step
    };
    // Returns the seconds to show at once.
    int Start(uint32_t durationMs, uint32_t now);
    Tick Step(uint32_t now);
    bool On() const { return on_; }
    void Stop() { on_ = false; }

private:
    bool on_ = false;
    uint32_t start_ = 0, duration_ = 0;
    bool bell10_ = false, bell3_ = false;
};

class BaccaratCountdown {
public:
    struct Show {
        Digits digits;
        bool sound = false;  // a new second at 5 or below
    };
    struct Tick {
        bool running = false;
        Show show;
        bool ended = false;
    };
    Show Start(uint32_t durationMs, uint32_t now);
    Tick Step(uint32_t now);
    Show ShowDigits(int n);
    bool On() const { return on_; }
    void Stop() { on_ = false; }

private:
    bool on_ = false;
    uint32_t start_ = 0, duration_ = 0;
    int lastShown_ = -1;
};

}  // namespace tablebet
