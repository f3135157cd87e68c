/*
 * Checks the rules around a table that need no running game: which character a seat shows, what
 * leaving costs, and the text for a forced exit. The functions are pure, so expectations are plain
 * values. Leaving works in two steps, as LeaveIsFree decides and MoneyAfterLeave takes a free flag
 * of that kind as its last argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableRules.h"

namespace {

using namespace mahjong;

TEST(TableRules, SeatLooks) {
    const std::array<bool, 4> sex = {true, false, false, true};
    auto names = [](const std::array<SeatLook, 4>& looks) {
        std::vector<std::string> out;
        for (const auto& l : looks) out.push_back(CharacterName(l));
        return out;
    };
    EXPECT_EQ(names(SeatLooks(false, 7, sex)),
              (std::vector<std::string>{"Male00", "Female01", "Female02", "Male03"}));
    // With the first argument true the looks ignore the sex list: seat 0 is female here although
    // its entry is true.
    EXPECT_EQ(names(SeatLooks(true, 7, sex)),
              (std::vector<std::string>{"Female01", "Female02", "Female03", "Male00"}));
    EXPECT_EQ(names(SeatLooks(true, 4, sex)),
              (std::vector<std::string>{"Male00", "Male01", "Female00", "Female01"}));
    // A negative table number stays inside the six looks.
    EXPECT_EQ(SeatLooks(true, -1, sex), SeatLooks(true, 5, sex));
    // The remainder in C++ takes the sign of the dividend, so -7 % 6 is -1. It must be folded into
    // 0..5, or the table lookup would run out of range.
    for (int table : {-7, -6, -13})
        for (const auto& l : SeatLooks(true, table, sex)) {
            EXPECT_GE(l.character, 0);
            EXPECT_LE(l.character, 3);
        }
}

TEST(TableRules, LeavingIsFreeInFourCases) {
    struct Case {
        std::string name;
        LeaveState s;
        bool free;
    };
    // The baseline pays for leaving. Cases change a copy of it, so the result is due to the named
    // condition; the quota case needs both a new hand and 4 hands played.
    const LeaveState acted{true, true, false, false, 0, 4};
    auto with = [&](auto fn) {
        LeaveState s = acted;
        fn(s);
        return s;
    };
    const std::vector<Case> cases = {
        {"acted at a table that costs", acted, false},
        {"not acted", with([](LeaveState& s) { s.playerHasActed = false; }), true},
        {"a table without a cost", with([](LeaveState& s) { s.leaveCosts = false; }), true},
        {"over-turn room", with([](LeaveState& s) { s.overTurn = true; }), true},
        {"quota played after a new hand",
         with([](LeaveState& s) { s.lastResultNewHand = true, s.handsPlayed = 4; }), true},
        {"quota played, the dealer kept the deal", with([](LeaveState& s) { s.handsPlayed = 4; }),
         false},
        {"a hand short of the quota",
         with([](LeaveState& s) { s.lastResultNewHand = true, s.handsPlayed = 3; }), false},
    };
    for (const Case& c : cases) EXPECT_EQ(LeaveIsFree(c.s), c.free) << c.name;
    EXPECT_EQ(MoneyAfterLeave(5000, 1000, false), 4000);
    // A charge larger than the purse stops at 0 and doesn't go negative.
    EXPECT_EQ(MoneyAfterLeave(500, 1000, false), 0);
    EXPECT_EQ(MoneyAfterLeave(500, 1000, true), 500);
}

TEST(TableRules, ForcedExitTexts) {
    // Code n uses text n + 1, so the first text stays unused. Code 1 appends the money text, code
    // 2 the number and code 4 the number in brackets.
    const std::vector<std::string> texts = {"T0", "one", "two:", "three:", "four", "five"};
    EXPECT_EQ(ForcedExitText(0, 9, texts, "$9"), "one");
    EXPECT_EQ(ForcedExitText(1, 9, texts, "$9"), "two:$9");
    EXPECT_EQ(ForcedExitText(2, 9, texts, "$9"), "three:9");
    EXPECT_EQ(ForcedExitText(3, 9, texts, "$9"), "four");
    EXPECT_EQ(ForcedExitText(4, -2, texts, "$9"), "five[-2]");
    EXPECT_EQ(ForcedExitText(5, 9, texts, "$9"), std::nullopt);
    EXPECT_EQ(ForcedExitText(-1, 9, texts, "$9"), std::nullopt);
    // With an empty list the lookup must not index past the end; the bracketed number still
    // appears.
    EXPECT_EQ(ForcedExitText(4, 1, {}, ""), "[1]") << "no message texts";
}

}  // namespace
