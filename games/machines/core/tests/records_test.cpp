/*
 * Checks the small arithmetic rules the machines share: percent to alpha byte, box overlap, moving
 * credits between two amounts, a pulsing size, a time-driven number mixer and the limits of an
 * amount. The expected values are worked out by hand, so a change in rounding or order shows up as
 * a different number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MachineRecords.h"

using namespace machines;

TEST(Records, AlphaByteOfPercent) {
    // The result is truncated: 50 * 255 / 100 is 127.5 and gives 127. Zero and negative
    // percentages come out fully opaque, not transparent.
    const struct {
        int alpha, byte;
    } cases[] = {{15, 38}, {80, 204}, {50, 127}, {100, 255}, {0, 255}, {-5, 255}, {1, 2}};
    for (const auto& c : cases) EXPECT_EQ(AlphaByte(c.alpha), c.byte) << c.alpha;
}

TEST(Records, RectsOverlapExcludesTouchingEdges) {
    const struct {
        Box a, b;
        bool overlap;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true},      {{0, 0, 10, 10}, {10, 0, 10, 10}, false},
        {{0, 0, 10, 10}, {0, 10, 10, 10}, false},    {{9, 9, 2, 2}, {0, 0, 10, 10}, true},
        {{580, 531, 2, 2}, {580, 530, 68, 4}, true}, {{578, 533, 2, 2}, {580, 530, 68, 4}, false},
    };
    // Both orders are tried because overlap must not depend on which box comes first.
    for (const auto& c : cases) {
        EXPECT_EQ(RectsOverlap(c.a, c.b), c.overlap);
        EXPECT_EQ(RectsOverlap(c.b, c.a), c.overlap);
    }
}

TEST(Records, CollectingMovesASixthPlusOne) {
    int win = 100, money = 0;
    std::vector<int> moves;
    while (win > 0) moves.push_back(CollectStep(win, money));
    ASSERT_GE(moves.size(), 2u);
    // 100 / 6 + 1 is 17, which leaves 83, and 83 / 6 + 1 is 14.
    EXPECT_EQ(moves[0], 17);
    EXPECT_EQ(moves[1], 14);
    EXPECT_EQ(money, 100);

    // The plus one lets a last single credit move; an empty source moves nothing.
    int one = 1, to = 5;
    EXPECT_EQ(CollectStep(one, to), 1);
    EXPECT_EQ(one, 0);
    EXPECT_EQ(to, 6);
    EXPECT_EQ(CollectStep(one, to), 0);
}

TEST(Records, AwardMovesAnEighthPlusOne) {
    int award = 100, win = 0;
    EXPECT_EQ(CollectStep(award, win, 8), 13);
    EXPECT_EQ(award, 87);
}

TEST(Records, PoolPulseRunsUpAndDownEverySecondFrame) {
    PoolPulse p;
    std::vector<int> sizes;
    for (int frame = 0; frame < 2 * 26; ++frame) {
        const bool changed = p.Step();
        EXPECT_EQ(changed, frame % 2 == 1);
        if (changed) sizes.push_back(p.size);
    }
    std::vector<int> expected;
    // 52 frames give 26 sizes: 11 rising to 25, 12 falling to 13, then 14, 15 and 16.
    for (int s = 15; s <= 25; ++s) expected.push_back(s);
    for (int s = 24; s >= 13; --s) expected.push_back(s);
    for (int s = 14; expected.size() < sizes.size(); ++s) expected.push_back(s);
    EXPECT_EQ(sizes, expected);
}

TEST(Records, TimeMixerFromZero) {
    TimeMixer m;
    m.Step(20, 30, 400);
    EXPECT_EQ(m.seed, 26350u);
    const uint32_t words[5] = {26350, 13175, 13175, 4940, 2470};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.word[i], words[i]) << i;
    EXPECT_EQ(m.word[0] % 52, 38u);
}

TEST(Records, TimeMixerWrapsAt32Bits) {
    TimeMixer m;
    m.seed = 0xFFFFFFF0u;
    m.Step(59, 59, 999);
    // Seed plus 118 wraps to 102, so the product kept is 102 * 1126.
    EXPECT_EQ(m.seed, uint32_t((0xFFFFFFF0ull + 118) * 1126));
}

TEST(Records, AmountsStopAtTheEndsOfTheRange) {
    int win = 600, money = INT32_MAX - 10;
    EXPECT_EQ(CollectStep(win, money), 101);
    EXPECT_EQ(money, INT32_MAX);
    // A negative source empties in one step.
    int low = INT32_MIN, to = 0;
    CollectStep(low, to);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(to, INT32_MIN);
    EXPECT_EQ(ClampAmount(int64_t(INT32_MAX) * 2), INT32_MAX);
    EXPECT_EQ(ClampAmount(int64_t(INT32_MIN) - 5), INT32_MIN);
    EXPECT_EQ(ClampAmount(-7), -7);
}
