/*
 * Checks that stepping through hot button pages wraps at both ends.
 */
#include <gtest/gtest.h>

#include "HotButtonPage.h"

namespace {

TEST(HotButtonPage, PagesWrap) {
    struct Case {
        int page, count, perPage, direction, want;
    };
    // The last page may be partly filled: 9 buttons at 4 per page make 3 pages, so stepping back
    // from page 0 gives 2.
    const Case cases[] = {
        {0, 8, 4, -1, 1}, {0, 9, 4, -1, 2}, {1, 8, 4, +1, 0}, {1, 9, 4, +1, 2},
        {2, 9, 4, +1, 0}, {1, 9, 4, -1, 0}, {0, 9, 0, +1, 0},  // no page size: nothing to step
        {0, 0, 4, -1, 0},                                      // no hot buttons
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepHotButtonPage(c.page, c.count, c.perPage, c.direction), c.want)
            << c.page << " " << c.count << "/" << c.perPage << " " << c.direction;
}

}  // namespace
