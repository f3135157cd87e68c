/*
 * Routes the free time functions through one atomic pointer to the clock in use, with a static
 * system clock standing in when the pointer is null. SetClock therefore takes effect at the next
 * call on any thread, and the installed clock must outlive its use. Both clocks share Breakdown to
 * turn wall milliseconds into calendar fields.
 */
#include "win/Clock.h"

#include <ctime>
#include <thread>

namespace win {
namespace {

SystemTime Breakdown(int64_t wallMs, bool local) {
    time_t secs = static_cast<time_t>(wallMs / 1000);
    int ms = static_cast<int>(wallMs % 1000);
    // Division truncates toward zero, so times before 1970 need a borrow: -1 ms gives 0 s and -1
    // ms, which becomes -1 s and 999 ms.
    if (ms < 0) {
        ms += 1000;
        --secs;
    }
    std::tm tm{};
    if (local)
        localtime_r(&secs, &tm);
    else
        gmtime_r(&secs, &tm);
    // tm counts years from 1900 and months from 0.
    return SystemTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_wday, tm.tm_mday,
                      tm.tm_hour,        tm.tm_min,     tm.tm_sec,  ms};
}

class SystemClock : public Clock {
public:
    uint32_t TickCount() override {
        timespec ts{};
        // Boot time includes suspend, as the Windows tick count does.
        clock_gettime(CLOCK_BOOTTIME, &ts);
        uint64_t ms =
            static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
        // Keeps the low 32 bits, so the count wraps after about 49.7 days.
        return static_cast<uint32_t>(ms);
    }
    int64_t WallMilliseconds() override {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    }
    SystemTime LocalTime() override { return Breakdown(WallMilliseconds(), true); }
    void Sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SystemClock systemClock;
std::atomic<Clock*> current{nullptr};

}  // namespace

ManualClock::ManualClock(uint32_t startTick, int64_t wallMs) : tick_(startTick), wall_(wallMs) {}

void ManualClock::Advance(uint32_t ms) {
    tick_ += ms;  // wraps like the real count
    wall_ += ms;
}
void ManualClock::SetTick(uint32_t tick) {
    tick_ = tick;
}
void ManualClock::SetWallMilliseconds(int64_t ms) {
    wall_ = ms;
}
uint32_t ManualClock::TickCount() {
    return tick_;
}
int64_t ManualClock::WallMilliseconds() {
    return wall_;
}
SystemTime ManualClock::LocalTime() {
    return Breakdown(wall_, false);
}
void ManualClock::Sleep(uint32_t ms) {
    Advance(ms);
    // No real time passes here, so a loop that polls with Sleep gives other threads a chance to
    // run.
    std::this_thread::yield();
}

Clock& CurrentClock() {
    Clock* c = current.load();
    return c ? *c : systemClock;
}
void SetClock(Clock* clock) {
    current = clock;
}
void ResetClock() {
    current = nullptr;
}

uint32_t GetTickCount() {
    return CurrentClock().TickCount();
}
int64_t WallSeconds() {
    int64_t ms = CurrentClock().WallMilliseconds();
    // Rounds down for negative times too: -1 ms gives -(1000 / 1000) = -1, and -1001 ms gives
    // -(2000 / 1000) = -2.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}
SystemTime GetLocalTime() {
    return CurrentClock().LocalTime();
}
void Sleep(uint32_t ms) {
    CurrentClock().Sleep(ms);
}

}  // namespace win
