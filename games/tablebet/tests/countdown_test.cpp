/*
 * Drives the countdown types with made-up millisecond ticks, so no real time passes and a start
 * just before the 32-bit tick wraps can be chosen. Start takes the length and the start tick; Step
 * then gets rising ticks and reports what to show or sound. The loops run on past the end to catch
 * a signal that comes twice.
 */
#include "tablebet/Countdown.h"

#include <gtest/gtest.h>

using namespace tablebet;

TEST(CountdownDigits, TwoDigitsAndNothingBelowOne) {
    EXPECT_EQ(CountdownDigits(30), (Digits{3, 0}));
    EXPECT_EQ(CountdownDigits(5), (Digits{0, 5}));
    EXPECT_EQ(CountdownDigits(0), (Digits{0, 0}));
    EXPECT_EQ(CountdownDigits(-3), (Digits{0, 0}));
    // Of the twelve tens only the last digit is kept, so 123 shows 23.
    EXPECT_EQ(CountdownDigits(123), (Digits{2, 3}));
}

TEST(SecondClock, OncePerSecondAcrossAWrap) {
    // 0xFFFFFE00 is 512 ms before the wrap, so start + 999 comes out as 487.
    for (uint32_t start : {0u, 0xFFFFFE00u}) {
        SecondClock c;
        c.Restart(start);
        EXPECT_FALSE(c.Due(start + 999));
        EXPECT_TRUE(c.Due(start + 1000));
        EXPECT_FALSE(c.Due(start + 1999));
        EXPECT_TRUE(c.Due(start + 2500));  // the next second counts from here
        EXPECT_FALSE(c.Due(start + 3400));
        EXPECT_TRUE(c.Due(start + 3500));
    }
}

// 15,500 ms: shows 15, each bell once, at the end stops; at every start tick,
// including one that wraps.
TEST(RouletteCountdown, BellsOnceAndTheEndAcrossAWrap) {
    for (uint32_t start : {1000u, 0xFFFFF000u, 0xFFFFFFFFu}) {
        RouletteCountdown c;
        EXPECT_EQ(c.Start(15500, start), 15);
        int bell10 = 0, bell3 = 0, ends = 0, firstShown = -1, lastShown = -1;
        for (uint32_t t = 0; t <= 17000; t += 20) {
            const auto tick = c.Step(start + t);
            // Adding the flags counts the ticks that raise them; a bell given on two steps would
            // make 2 below.
            bell10 += tick.bell10;
            bell3 += tick.bell3;
            ends += tick.ended;
            if (tick.bell10) {
                EXPECT_EQ(tick.seconds, 10);
            }
            if (tick.bell3) {
                EXPECT_EQ(tick.seconds, 3);
            }
            if (tick.running) {
                if (firstShown < 0) firstShown = tick.seconds;
                lastShown = tick.seconds;
                // A step lands exactly on 15500 (775 x 20), and the count must no longer be
                // running there.
                EXPECT_LT(t, 15500u);
            }
        }
        EXPECT_EQ(firstShown, 15);
        EXPECT_EQ(lastShown, 0);
        EXPECT_EQ(bell10, 1);
        EXPECT_EQ(bell3, 1);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(c.On());
    }
}

TEST(BaccaratCountdown, SoundOnNewSecondsAtFiveAndBelow) {
    BaccaratCountdown c;
    const uint32_t start = 0xFFFFFC00u;  // wraps during the count
    EXPECT_FALSE(c.Start(7000, start).sound);
    std::vector<int> sounded;
    bool ended = false;
    for (uint32_t t = 0; t <= 8000; t += 50) {
        const auto tick = c.Step(start + t);
        // At 20 steps a second, a sound repeated within its second would put the digit in the list
        // twice.
        if (tick.show.sound) sounded.push_back(tick.show.digits.units);
        if (tick.ended) {
            EXPECT_FALSE(ended);
            ended = true;
            EXPECT_EQ(tick.show.digits, (Digits{0, 0}));
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(sounded, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    // The tens digit stays a digit.
    EXPECT_EQ(c.ShowDigits(123).digits, (Digits{2, 3}));
}
