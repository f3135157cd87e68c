#include "gamecommon/MoveToward.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

using gamecommon::MoveStep;
using gamecommon::MoveToward;
using gamecommon::Step;

namespace {

struct FakeSprite {
    float x = 0, y = 0;
    float GetX() { return x; }
    float GetY() { return y; }
    void MoveBy(float dx, float dy) { x += dx, y += dy; }
};

// Every move a sprite makes from (x, y) until it reports arrival.
std::vector<std::pair<int, int>> Path(float x, float y, int tx, int ty, int step) {
    FakeSprite s{x, y};
    std::vector<std::pair<int, int>> moves;
    for (int guard = 0; guard < 1000; ++guard) {
        const float ox = s.x, oy = s.y;
        if (MoveToward(&s, tx, ty, step)) return moves;
        moves.emplace_back(int(s.x - ox), int(s.y - oy));
    }
    ADD_FAILURE() << "never arrived";
    return moves;
}

}  // namespace

TEST(MoveToward, PathsEndOnTheTargetWithShorterLastSteps) {
    using Moves = std::vector<std::pair<int, int>>;
    struct Case {
        int x, y, tx, ty, step;
        Moves moves;
    };
    const Moves down100 = [] {
        Moves m(9, {0, 10});
        m.emplace_back(1, 10);  // the 1-pixel x move comes with the last step
        return m;
    }();
    const std::vector<Case> cases = {
        {0, 0, 10, 0, 3, {{2, 0}, {2, 0}, {3, 0}, {3, 0}}},
        {0, 0, 1, 100, 10, down100},
        {10, 0, 0, 0, 3, {{-2, 0}, {-2, 0}, {-3, 0}, {-3, 0}}},
        {0, 0, 6, 6, 3, {{3, 3}, {3, 3}}},
        {5, 5, 5, 5, 4, {}},
        {0, 0, 2, -1, 5, {{2, -1}}},                // below one step: there in one call
        {0, 0, 3, 0, 0, {{1, 0}, {1, 0}, {1, 0}}},  // a step of 0 moves as 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.x << "," << c.y << " -> " << c.tx << "," << c.ty << " step " << c.step);
        EXPECT_EQ(Path(float(c.x), float(c.y), c.tx, c.ty, c.step), c.moves);
    }
}

TEST(MoveToward, ReadsThePlaceTruncatedAndToleratesExtremes) {
    // 9.7 is read as 9: one pixel short of 10.
    FakeSprite s{9.7f, 0};
    EXPECT_FALSE(MoveToward(&s, 10, 0, 3));
    EXPECT_FLOAT_EQ(s.x, 10.7f);
    EXPECT_TRUE(MoveToward(&s, 10, 0, 3));

    const Step far = MoveStep(INT_MIN, 0, INT_MAX, 0, 1);
    EXPECT_EQ(far, (Step{1, 0, false}));
    // 2^32 - 1 pixels at 2^31 - 1 a call: three calls.
    EXPECT_EQ(MoveStep(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX),
              (Step{0x55555555, 0x55555555, false}));

    EXPECT_TRUE(MoveToward<FakeSprite>(nullptr, 1, 1, 1));
}
