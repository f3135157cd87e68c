// The hover map's regions and the hot buttons they stand for.
#include <gtest/gtest.h>

#include <set>

#include "HoverMap.h"

namespace {

TEST(HoverMap, CodeUnderThePointer) {
    // A background 4 pixels wide, 3 rows.
    const std::vector<uint8_t> map{0, 3, 3, 0,  //
                                   9, 9, 2, 2,  //
                                   0, 0, 0, 10};
    struct Case {
        int x, y, code;
    } const cases[] = {
        {1, 0, 3},  {3, 2, 10}, {0, 1, 9},   {3, 1, 2},
        {4, 0, 9},   // past the right edge: the next row's start
        {-1, 1, 0},  // left of a row: the previous row's end
        {0, 3, -1}, {4, 2, -1}, {-1, 0, -1}, {0, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HoverCodeAt(map, 4, c.x, c.y), c.code) << c.x << "," << c.y;
    EXPECT_EQ(HoverCodeAt({}, 4, 0, 0), -1);
    // Far coordinates stay off the map instead of wrapping round.
    EXPECT_EQ(HoverCodeAt(map, 1 << 30, 1 << 30, 1 << 30), -1);
}

TEST(HoverMap, PairsByCodeAndByIdentifier) {
    std::set<int> codes, animations;
    for (const HoverPair& p : kHoverPairs) {
        EXPECT_EQ(HoverPairOfCode(p.code), &p);
        EXPECT_EQ(HoverPairOfIdentifier(p.identifier), &p);
        codes.insert(p.code);
        animations.insert(p.animation);
    }
    // One region and one animation per pair, none of them the service's.
    EXPECT_EQ(codes.size(), kHoverPairs.size());
    EXPECT_EQ(animations.size(), kHoverPairs.size());
    EXPECT_FALSE(codes.count(kHoverServiceCode));
    EXPECT_FALSE(animations.count(kHoverServiceAnimation));
    for (int none : {0, kHoverServiceCode, 11, 255}) EXPECT_EQ(HoverPairOfCode(none), nullptr);
    for (int none : {0, 9, -1}) EXPECT_EQ(HoverPairOfIdentifier(none), nullptr);
    EXPECT_EQ(HoverPairOfIdentifier(4)->animation, 0);
    EXPECT_EQ(HoverPairOfCode(9)->identifier, 2);
}

}  // namespace
