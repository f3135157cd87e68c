// The demo servers' command line: the port, the seed and the arguments after
// them, refused when they are not numbers in range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameserver/ServerMain.h"

namespace {

// Builds a main-style argument array. ptrs points into the strings of args and ends with a null
// that argc leaves out, so args must not change after construction, and a copy would still point
// at the original's strings.
struct Argv {
    explicit Argv(std::vector<std::string> a) : args(std::move(a)) {
        for (auto& s : args) ptrs.push_back(s.data());
        ptrs.push_back(nullptr);
    }
    int argc() const { return int(args.size()); }
    char** argv() { return ptrs.data(); }
    std::vector<std::string> args;
    std::vector<char*> ptrs;
};

TEST(ServerMain, ReadsThePortAndTheSeed) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        uint16_t port;
        uint32_t seed;
    } cases[] = {
        {{"srv"}, true, 0, 1},
        {{"srv", "4701"}, true, 4701, 1},
        {{"srv", "0", "99"}, true, 0, 99},
        {{"srv", "65535"}, true, 65535, 1},
        {{"srv", "65536"}, false, 0, 0},
        {{"srv", "-1"}, false, 0, 0},
        {{"srv", "47x"}, false, 0, 0},
        {{"srv", ""}, false, 0, 0},
        {{"srv", "99999999999999999999"}, false, 0, 0},
    };
    for (auto& c : cases) {
        Argv a(c.args);
        gameserver::PortAndSeed got;
        const bool ok = gameserver::ReadPortAndSeed(a.argc(), a.argv(), "srv [port [seed]]", got);
        EXPECT_EQ(ok, c.ok) << (c.args.size() > 1 ? c.args[1] : "no port");
        // Refused rows compare only the result, so their zeros are fillers.
        if (ok && c.ok) {
            EXPECT_EQ(got.port, c.port);
            EXPECT_EQ(got.seed, c.seed);
        }
    }
}

TEST(ServerMain, FurtherArgumentsTakeTheirDefaultOrARangedValue) {
    // -7 lies outside 10 to 18, so the check below proves the default was written.
    long v = -7;
    Argv none({"srv", "0"});
    EXPECT_TRUE(gameserver::ArgInRange(none.argc(), none.argv(), 3, 18, 10, 18, v));
    EXPECT_EQ(v, 18);
    Argv inRange({"srv", "0", "1", "10"});
    EXPECT_TRUE(gameserver::ArgInRange(inRange.argc(), inRange.argv(), 3, 18, 10, 18, v));
    EXPECT_EQ(v, 10);
    // Argument 3 is 19, one above the upper bound.
    Argv outside({"srv", "0", "1", "19"});
    EXPECT_FALSE(gameserver::ArgInRange(outside.argc(), outside.argv(), 3, 18, 10, 18, v));
}

}  // namespace
