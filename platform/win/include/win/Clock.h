#pragma once
// Tick count, wall clock and local time, all from one replaceable clock.
#include <atomic>
#include <cstdint>

namespace win {

struct SystemTime {
    int year = 0;
    int month = 0;      // 1..12
    int dayOfWeek = 0;  // 0 Sunday
    int day = 0;        // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // 32-bit milliseconds since the system started; wraps, compare unsigned differences.
    virtual uint32_t TickCount() = 0;
    // Milliseconds since 1970-01-01 UTC.
    virtual int64_t WallMilliseconds() = 0;
    virtual SystemTime LocalTime() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

// A clock a test moves by hand. Its local time is the breakdown of its wall
// time in UTC, so tests do not depend on the machine's time zone. Sleep
// advances the clock instead of waiting. Thread-safe.
class ManualClock : public Clock {
public:
    explicit ManualClock(uint32_t startTick = 0x40000000u,
                         int64_t wallMs = 1262304000000);  // 2010-01-01
    void Advance(uint32_t ms);
    void SetTick(uint32_t tick);
    void SetWallMilliseconds(int64_t ms);

    uint32_t TickCount() override;
    int64_t WallMilliseconds() override;
    SystemTime LocalTime() override;
    void Sleep(uint32_t ms) override;

private:
    std::atomic<uint32_t> tick_;
    std::atomic<int64_t> wall_;
};

// The clock in use; the system clock unless a test installed another.
Clock& CurrentClock();
void SetClock(Clock* clock);  // not owned; nullptr = system clock
void ResetClock();

uint32_t GetTickCount();
int64_t WallSeconds();
SystemTime GetLocalTime();
void Sleep(uint32_t ms);

}  // namespace win
