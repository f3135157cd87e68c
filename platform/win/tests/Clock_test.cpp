/*
 * Checks the clock functions with a hand-driven clock and with the system clock, and the capture
 * of debug output. The manual clock makes exact values testable, while the system clock is held
 * only to broad bounds. Clock and capture are global, so each test puts them back.
 */
#include "win/Clock.h"

#include <gtest/gtest.h>

#include "win/Debug.h"

namespace {

TEST(Clock, ManualClockDrivesEveryReading) {
    win::ManualClock clock(0xFFFFFF00u, 1262304000000);  // 2010-01-01 00:00:00 UTC
    win::SetClock(&clock);
    const uint32_t start = win::GetTickCount();
    // 0xFFFFFF00 + 0x200 exceeds 32 bits and leaves 0x100; subtracting the start in unsigned
    // arithmetic still gives 0x200.
    clock.Advance(0x200);  // across the 32-bit wrap
    EXPECT_EQ(win::GetTickCount(), 0x100u);
    EXPECT_EQ(win::GetTickCount() - start, 0x200u) << "unsigned difference survives the wrap";
    EXPECT_EQ(win::WallSeconds(), 1262304000 + 0);  // 512 ms later, still the same second

    // 13:05:09 is 47109 seconds into the day, plus 250 ms. The expected hour equals the UTC hour.
    clock.SetWallMilliseconds(1262304000000 + ((13 * 60 + 5) * 60 + 9) * 1000 + 250);
    const win::SystemTime t = win::GetLocalTime();
    EXPECT_EQ(t.year, 2010);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.dayOfWeek, 5);  // a Friday
    EXPECT_EQ(t.hour, 13);
    EXPECT_EQ(t.minute, 5);
    EXPECT_EQ(t.second, 9);
    EXPECT_EQ(t.milliseconds, 250);

    win::Sleep(40);  // a manual clock's sleep moves it instead of waiting
    EXPECT_EQ(win::GetTickCount(), 0x100u + 40);
    // SetClock was given the address of a local, so the clock must be replaced before this test
    // returns.
    win::ResetClock();
    EXPECT_NE(&win::CurrentClock(), &clock);
}

TEST(Clock, SystemClockIsSane) {
    win::ResetClock();
    const uint32_t a = win::GetTickCount();
    const int64_t now = win::WallSeconds();
    EXPECT_GT(now, 1600000000);  // after 2020
    const win::SystemTime t = win::GetLocalTime();
    EXPECT_GE(t.year, 2020);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12);
    EXPECT_TRUE(t.milliseconds >= 0 && t.milliseconds < 1000);
    win::Sleep(2);
    EXPECT_GE(win::GetTickCount() - a, 2u);
    // The upper bound catches a tick count that jumps or runs backwards, as an unsigned difference
    // would then be huge.
    EXPECT_LT(win::GetTickCount() - a, 60000u);
}

TEST(Debug, CaptureSeesEveryLine) {
    std::vector<std::string> lines;
    auto previous = win::SetDebugCapture([&](std::string_view s) { lines.emplace_back(s); });
    win::OutputDebugString("first");
    win::OutputDebugString("\xBF\xF9");
    // The capture refers to the local lines, so it is taken out before they go; the next message
    // proves that it no longer gets calls.
    win::SetDebugCapture(previous);
    win::OutputDebugString("not captured");
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "\xBF\xF9"}));
}

}  // namespace
