#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RouletteRules.h"
#include "tablebet/Tables.h"

using namespace roulette;

TEST(BetAreas, LabelsAndReturnsOfEachKind) {
    struct Row {
        int area;
        int ret;
        const char* label;
    } rows[] = {
        {0, 0, "-"},
        {1, 36, "0"},
        {37, 36, "36"},
        {38, 3, "1,4,7,10,13,16,19,22,25,28,31,34"},
        {40, 3, "3,6,9,12,15,18,21,24,27,30,33,36"},
        {41, 3, "1-12"},
        {44, 2, "1-18"},
        {46, 2, "Red"},
        {49, 2, "19-36"},
        {50, 18, "0,1"},
        {52, 18, "0,3"},
        {53, 18, "1,2"},
        {54, 18, "2,3"},
        {55, 18, "1,4"},
        {58, 18, "4,5"},
        {108, 18, "34,35"},
        {109, 18, "35,36"},
        {110, 9, "1,2,4,5"},
        {131, 9, "32,33,35,36"},
        {132, 12, "0,1,2"},
        {133, 12, "0,2,3"},
        {134, 12, "1,2,3"},
        {145, 12, "34,35,36"},
        {146, 6, "1,2,3,4,5,6"},
        {156, 6, "31,32,33,34,35,36"},
    };
    for (auto r : rows) {
        EXPECT_EQ(BetAreas()[r.area].totalReturn, r.ret) << r.area;
        EXPECT_EQ(BetAreas()[r.area].label, r.label) << r.area;
    }
}

TEST(WinAreas, FromTheLabels) {
    EXPECT_EQ(WinAreas(0), (std::vector<int>{1, 50, 51, 52, 132, 133}));
    EXPECT_EQ(WinAreas(5).size(), 17u);
    EXPECT_EQ(WinAreas(34).size(), 11u);
    for (int n = 1; n <= 36; ++n) {
        const auto& w = WinAreas(n);
        EXPECT_GE(w.size(), 11u) << n;
        EXPECT_LE(w.size(), 17u) << n;
        EXPECT_TRUE(std::is_sorted(w.begin(), w.end()));
        EXPECT_EQ(w.front(), n + 1);
        // Even chances: exactly three of 44-49 for every number but 0.
        EXPECT_EQ(std::count_if(w.begin(), w.end(), [](int a) { return a >= 44 && a <= 49; }), 3)
            << n;
    }
    EXPECT_TRUE(WinAreas(37).empty());
    EXPECT_TRUE(WinAreas(-1).empty());
    // An even-money bet pays twice the stake, a number 36 times.
    EXPECT_EQ(AreaReturn(46, 100, 1), 200);
    EXPECT_EQ(AreaReturn(47, 100, 1), 0);
    EXPECT_EQ(AreaReturn(6, 10, 5), 360);
    EXPECT_EQ(AreaReturn(6, 0, 5), 0);
}

TEST(Wheel, OrderAnglesAndColours) {
    std::set<int> numbers(kWheelOrder.begin(), kWheelOrder.end()),
        angles(kPocketAngle.begin(), kPocketAngle.end());
    EXPECT_EQ(numbers.size(), 37u);
    EXPECT_EQ(angles.size(), 37u);
    EXPECT_EQ(PocketColour(0), 0);
    EXPECT_EQ(PocketColour(1), 1);
    EXPECT_EQ(PocketColour(2), 2);
    EXPECT_EQ(PocketColour(36), 1);
    // Neighbours on the wheel alternate red and black.
    for (int i = 1; i + 1 < kPockets; ++i)
        EXPECT_NE(PocketColour(kWheelOrder[i]), PocketColour(kWheelOrder[i + 1])) << i;
    // Number 0's pocket before it is the last one, never index -1.
    EXPECT_EQ(WheelIndexOf(0), 0);
    EXPECT_EQ(kWheelOrder[PocketBefore(WheelIndexOf(0))], 32);
    EXPECT_EQ(kWheelOrder[PocketAfter(WheelIndexOf(32))], 0);
    EXPECT_EQ(WheelIndexOf(37), -1);
    EXPECT_EQ(kResultScript.front(), 0);
    EXPECT_EQ(kResultScript.back(), 10);
}

// The table's outline and the labels agree: a split, corner, street or line
// stands beside the cells of its numbers, and a number's cell is its own.

TEST(TableLayout, InsideAreasStandBesideTheirNumbers) {
    for (int n = 0; n <= 36; ++n) {
        const auto p = tablebet::RouletteAreaSeat(n + 1);
        EXPECT_EQ(tablebet::RouletteAreaAt(p.x, p.y), n + 1);
    }
    for (int a = 50; a <= kAreas; ++a) {
        const auto seat = tablebet::RouletteAreaSeat(a);
        for (int n : NumbersOf(a)) {
            const auto cell = tablebet::RouletteAreaSeat(n + 1);
            const int limitX = n == 0 ? 30 : 75, limitY = n == 0 ? 100 : 145;
            EXPECT_LE(std::abs(seat.x - cell.x), limitX) << "area " << a << " number " << n;
            // Streets and lines sit on the bottom edge of their columns.
            if (a < 134) {
                EXPECT_LE(std::abs(seat.y - cell.y), limitY) << "area " << a << " number " << n;
            }
        }
    }
}
