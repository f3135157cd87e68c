// The boards' colour mixing and places.
#include <gtest/gtest.h>

#include "BoardPlace.h"

namespace {

TEST(BoardBlend, MixesEachChannelAndTruncates) {
    struct Case {
        uint32_t own, back;
        int weight;
        uint32_t expected;
    } const cases[] = {
        {0xFFFFFF, 0xFFFFFF, 128, 0xFFFFFF},  // equal channels keep their value
        {0xFFFFFF, 0xFFFFFF, 120, 0xFFFFFF},
        {0x0000FF, 0x000000, 128, 0x00007F},      // 255 over 0 gives 127
        {0x000000, 0x0000FF, 128, 0x00007F},      // 0 over 255 gives 127
        {0x0000FF, 0x000000, 120, 0x000077},      // 119
        {0x000000, 0x0000FF, 120, 0x000087},      // 135
        {0x000011, 0x000000, 120, 0x000007},      // 17 over 0 gives 7
        {0x010101, 0x010101, 5, 0x000000},        // at 5/255 one over one loses it
        {0xFF0000, 0x00FF00, 128, 0x7F7F00},      // channels stay apart
        {0xAB123456, 0x00000000, 255, 0x123456},  // the top byte is dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendColours(c.own, c.back, c.weight / 255.0), c.expected)
            << std::hex << c.own << " over " << c.back << " at " << std::dec << c.weight;
}

TEST(BoardPlace, ColumnsOfTheClientWidthAndListsOnThePanels) {
    // Three boards on 800 x 600: columns of 266; panels 200 x 40, lists
    // 220 x 110 with a cap of 20.
    const BoardSize client{800, 600}, panel{200, 40}, list{220, 110};
    struct Case {
        int n, shown;
        int panelLeft;
    } const cases[] = {
        {0, 3, 33}, {1, 3, 299}, {2, 3, 532 + (266 - 200) / 2}, {0, 1, 300}, {3, 4, 600}};
    for (const Case& c : cases) {
        const BoardPlace p = PlaceBoard(c.n, c.shown, client, panel, list, 20);
        EXPECT_EQ(p.panel, (BoardRect{c.panelLeft, 600 - 5 - 40, 200, 40}))
            << c.n << "/" << c.shown;
        EXPECT_EQ(p.list, (BoardRect{c.panelLeft - 10, 555 - 110, 220, 110})) << c.n;
        EXPECT_EQ(p.rows, (BoardPoint{c.panelLeft - 10, 445 + 20})) << c.n;
        EXPECT_EQ(p.titles, (BoardRect{c.panelLeft - 6, 465, 220, 90})) << c.n;
    }
    // A panel wider than its column: the division goes toward zero.
    EXPECT_EQ(PlaceBoard(0, 4, {800, 600}, {205, 40}, {205, 30}, 0).panel.left, -2);
}

TEST(BoardPlace, TitlesAreCentredInTheirRows) {
    struct Case {
        int rowHeight, titleHeight, row, top;
    } const cases[] = {{30, 20, 0, 5},  {30, 20, 1, 35}, {30, 20, 2, 65},
                       {30, 30, 2, 60}, {30, 35, 0, -2}, {31, 20, 1, 36}};
    for (const Case& c : cases)
        EXPECT_EQ(TitleTop(c.rowHeight, c.titleHeight, c.row), c.top)
            << c.rowHeight << " " << c.titleHeight << " " << c.row;
}

}  // namespace
