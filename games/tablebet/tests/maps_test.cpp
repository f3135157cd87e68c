// The generated area maps against the layout tables the games draw from.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tablebet/Outline.h"
#include "tablebet/Tables.h"

using namespace tablebet;

namespace {

// Sic bo chip positions (bottom chip of every seat's stack) and the own
// stacks' extra x by area group.
constexpr Point kSicboChip[51] = {
    {0, 0},     {130, 183}, {167, 183}, {207, 183}, {257, 183}, {289, 183}, {323, 183}, {368, 183},
    {447, 183}, {478, 183}, {512, 183}, {558, 183}, {595, 183}, {635, 183}, {40, 271},  {92, 271},
    {144, 271}, {196, 271}, {248, 271}, {300, 271}, {352, 271}, {404, 271}, {456, 271}, {508, 271},
    {560, 271}, {612, 271}, {665, 272}, {717, 272}, {86, 388},  {132, 388}, {177, 388}, {223, 388},
    {268, 388}, {314, 388}, {359, 388}, {405, 388}, {450, 388}, {496, 388}, {541, 388}, {587, 388},
    {632, 388}, {678, 388}, {723, 388}, {129, 473}, {220, 473}, {311, 473}, {402, 473}, {493, 473},
    {584, 473}, {35, 172},  {684, 172}};

// Area 7 is picked out before the range it lies in, or it would get 7 instead of 15. Areas 14 to
// 42 get 8, those from 43 on get 30.
int OwnDx(int area) {
    if (area == 7) return 15;
    if (area <= 13) return 7;
    if (area <= 42) return 8;
    return 30;
}

}  // namespace

// Entry 0 only fills the slot of "no area", so the areas count from 1. Area 7, for example, is
// tried at x 368 and at 368 + 15 = 383.
TEST(SicboMap, EveryChipPointLiesInItsArea) {
    for (int a = 1; a <= kSicboAreas; ++a) {
        const Point p = kSicboChip[a];
        EXPECT_EQ(SicboAreaAt(p.x, p.y), a) << "others' stack of area " << a;
        EXPECT_EQ(SicboAreaAt(p.x + OwnDx(a), p.y), a) << "own stack of area " << a;
    }
}

TEST(AreaMaps, OffScreenIsMinusOneAndGapsAreZero) {
    // One point just past each edge of the 800 x 600 screen and one far off. The -1 keeps them
    // apart from 0, a point on the screen with no area under it.
    const Point off[] = {{-1, 100}, {800, 100}, {100, -1}, {100, 600}, {-5000, -5000}};
    for (auto p : off) {
        EXPECT_EQ(SicboAreaAt(p.x, p.y), -1);
        EXPECT_EQ(RouletteAreaAt(p.x, p.y), -1);
    }
    EXPECT_EQ(SicboAreaAt(0, 0), 0);
    EXPECT_EQ(RouletteAreaAt(799, 599), 0);
}

// The rows can be checked against each other: area 50 sits 25 px left of area 2's seat at 121,309,
// area 53 sits 47 px above it, and area 132 is off by both.
TEST(RouletteMap, SeatsOfTheLayoutRows) {
    struct Row {
        int area;
        Point seat;
    } rows[] = {{1, {71, 214}},    {2, {121, 309}},   {37, {671, 119}}, {38, {721, 309}},
                {41, {192, 396}},  {44, {146, 467}},  {49, {647, 467}}, {50, {96, 309}},
                {53, {121, 262}},  {110, {146, 262}}, {132, {96, 262}}, {134, {121, 357}},
                {146, {146, 357}}, {156, {646, 357}}};
    for (auto [area, seat] : rows) EXPECT_EQ(RouletteAreaSeat(area), seat) << area;
    EXPECT_EQ(RouletteAreaSeat(0), (Point{0, 0}));
    EXPECT_EQ(RouletteAreaSeat(157), (Point{0, 0}));
}

// The seats prove one point per area. The scan of every pixel then proves that no area reaches
// outside the table and that each keeps at least one pixel not covered by another.
TEST(RouletteMap, EverySeatInItsAreaAndCellsInsideTheTable) {
    for (int a = 1; a <= kRouletteAreas; ++a) {
        const Point p = RouletteAreaSeat(a);
        EXPECT_EQ(RouletteAreaAt(p.x, p.y), a) << "seat of area " << a;
    }
    std::vector<bool> seen(kRouletteAreas + 1, false);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const int a = RouletteAreaAt(x, y);
            // The range is asserted before a is used as an index: a value outside it ends the test
            // instead of reaching past seen.
            ASSERT_GE(a, 0);
            ASSERT_LE(a, kRouletteAreas);
            if (a == 0) continue;
            seen[a] = true;
            ASSERT_TRUE(x >= 65 && x <= 750 && y >= 92 && y <= 503) << x << "," << y;
        }
    for (int a = 1; a <= kRouletteAreas; ++a) EXPECT_TRUE(seen[a]) << a;
}

// The right and bottom edges lie outside: 365,368 is the last pixel of the area, and x 366 or y
// 369 already misses.
TEST(BaccaratRects, OrderAndHalfOpenEdges) {
    // Seat 0 area 0 is 321,324 - 366,369.
    EXPECT_EQ(BaccaratAreaAt(0, 321, 324), 0);
    EXPECT_EQ(BaccaratAreaAt(0, 365, 368), 0);
    EXPECT_EQ(BaccaratAreaAt(0, 366, 330), -1);
    EXPECT_EQ(BaccaratAreaAt(0, 330, 369), -1);
    EXPECT_EQ(BaccaratAreaAt(0, 320, 330), -1);
    for (int s = 0; s < kBaccaratSeats; ++s)
        for (int a = 0; a < kBaccaratAreas; ++a) {
            const Point p = kBaccaratStackAnchors[s][a];
            EXPECT_EQ(BaccaratAreaAt(s, p.x, p.y), a) << s << "/" << a;
        }
    // Another seat's areas are not the own.
    EXPECT_EQ(BaccaratAreaAt(1, 330, 330), -1);
    EXPECT_EQ(BaccaratAreaAt(8, 330, 330), -1);
    EXPECT_EQ(BaccaratAreaAt(-1, 330, 330), -1);
}

TEST(Outline, ParsesAndRefusesMalformedLines) {
    // Comments and the blank line are skipped. After its area a rect gives left, top, right and
    // bottom, so 30 is an edge and not a width.
    auto ok = ParseOutline("# c\nrect 3 10 20 30 40\n\nseat 3 12 22 # chip\n");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->rects.size(), 1u);
    EXPECT_EQ(ok->rects[0].right, 30);
    ASSERT_EQ(ok->seats.size(), 1u);
    EXPECT_EQ(ok->seats[0].y, 22);
    // In order: a number short, area 0, no width, a number short, an unknown word, a number too
    // many.
    const char* bad[] = {"rect 1 2 3 4", "rect 0 0 0 5 5", "rect 1 5 5 5 9",
                         "seat 1 2",     "circle 1 2 3",   "rect 1 0 0 5 5 9"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(ParseOutline(text, &error)) << text;
        EXPECT_NE(error.find("line 1"), std::string::npos) << text;
    }
}

TEST(Outline, LaterRectsWinAndEdgesAreHalfOpen) {
    auto o = ParseOutline("rect 1 0 0 4 4\nrect 2 2 2 6 6\n");
    ASSERT_TRUE(o);
    // Cells lie row by row, at y * 8 + x. Cell 3,3 is in both rects and takes the later 2; 4,0 and
    // 6,6 are just past an edge and stay 0.
    const auto cells = PaintOutline(*o, 8, 8);
    EXPECT_EQ(cells[1 * 8 + 1], 1);
    EXPECT_EQ(cells[3 * 8 + 3], 2);
    EXPECT_EQ(cells[5 * 8 + 5], 2);
    EXPECT_EQ(cells[6 * 8 + 6], 0);
    EXPECT_EQ(cells[0 * 8 + 4], 0);
}
