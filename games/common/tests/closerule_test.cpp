/*
 * Checks both rules against tables of inputs and expected results, tracing each row's values so
 * that a failure names its case.
 */
#include "gamecommon/CloseRule.h"

#include <gtest/gtest.h>

using gamecommon::CloseDecision;
using gamecommon::DecideClose;
using gamecommon::SnapsOnKey;

TEST(CloseRule, WindowCloseByRunModeMoneyPanelAndLoad) {
    struct Case {
        int runMode;
        bool busy, loaded;
        CloseDecision decision;
    };
    // Run modes 2 and 3 close whatever the flags say. From 1 down to -1 the close is refused, and
    // openLeave is set only when loaded and not busy.
    const Case cases[] = {
        {2, false, true, {true, false}},  {3, true, false, {true, false}},
        {1, false, true, {false, true}},  {0, false, true, {false, true}},
        {0, true, true, {false, false}},  {1, false, false, {false, false}},
        {-1, false, true, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "RunMode " << c.runMode << " busy " << c.busy << " loaded " << c.loaded);
        EXPECT_EQ(DecideClose(c.runMode, c.busy, c.loaded), c.decision);
    }
}

TEST(CloseRule, F1SnapsOnlyOnceLoaded) {
    struct Case {
        uint16_t key;
        bool loaded, snaps;
    };
    // The second row has the right key but no loaded game.
    const Case cases[] = {
        {112, true, true}, {112, false, false}, {113, true, false}, {13, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " loaded " << c.loaded);
        EXPECT_EQ(SnapsOnKey(c.key, c.loaded), c.snaps);
    }
}
