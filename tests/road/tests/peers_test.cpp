// The demo's peers: the slot server's port in the scenario text, the demo
// scenario itself.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RoadPeers.h"

namespace {

TEST(RoadPeers, FillsTheSlotPortWhereverItIsMarked) {
    const struct {
        const char* text;
        const char* want;
    } cases[] = {
        {"start 19 127.0.0.1 @SLOT_PORT@ 100", "start 19 127.0.0.1 4711 100"},
        {"@SLOT_PORT@@SLOT_PORT@", "47114711"},
        {"no mark here", "no mark here"},
        {"@SLOT_PORT", "@SLOT_PORT"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(road::FillSlotPort(c.text, 4711), c.want) << c.text;
}

TEST(RoadPeers, StartsWithTheDemoScenarioAndTakesItsCredit) {
    std::ifstream in(SCENARIO_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    road::RoadPeers peers;
    std::string error;
    ASSERT_TRUE(peers.Start(text.str(), &error)) << error;
    EXPECT_GT(peers.Lobby().Port(), 0);
    EXPECT_GT(peers.Slot().Port(), 0);
    EXPECT_EQ(peers.TableCredits(), 100000) << "the table starts with the login's credit";
}

TEST(RoadPeers, RefusesABrokenScenario) {
    road::RoadPeers peers;
    std::string error;
    EXPECT_FALSE(peers.Start("on 15011\nstart 19 127.0.0.1 @SLOT_PORT@\n", &error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

}  // namespace
