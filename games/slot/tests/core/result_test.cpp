// The round's decisions at a spin's result, without the library or Qt.
#include <gtest/gtest.h>

#include "SlotRound.h"

namespace {

using namespace slot;

TEST(ResultShowOrder, JackpotThenLinesThenScattersThenAll) {
    struct Case {
        const char* name;
        bool jackpot;
        int index, count;
        bool scatter;
        ResultShow want;
    } cases[] = {
        {"a waiting jackpot comes first", true, 0, 3, true, ResultShow::JackpotRollIn},
        {"the first won line", false, 0, 3, false, ResultShow::NextWonLine},
        {"the last won line", false, 2, 3, true, ResultShow::NextWonLine},
        {"lines done, scatters next", false, 3, 3, true, ResultShow::Scatters},
        {"scatters shown: all lines", false, kScattersShown, 3, true, ResultShow::AllWonLines},
        {"no lines, no scatter", false, 0, 0, false, ResultShow::AllWonLines},
        {"never past twenty lines", false, 20, 25, false, ResultShow::AllWonLines},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextResultShow(c.jackpot, c.index, c.count, c.scatter), c.want) << c.name;
}

TEST(AfterResult, LimitBonusAndAutoPlayInThatOrder) {
    struct Case {
        const char* name;
        RoundFacts f;
        AfterShow want;
    } cases[] = {
        {"the credit limit holds everything",
         {.credits = 500, .creditLimit = 500, .bet = 20, .bonus = true, .autoPlay = true},
         AfterShow::Hold},
        {"no limit set", {.credits = 500, .bet = 20}, AfterShow::Wait},
        {"below the limit, a bonus",
         {.credits = 499, .creditLimit = 500, .bet = 20, .bonus = true},
         AfterShow::EnterBonus},
        {"the bonus waits for the transfer",
         {.credits = 100, .bet = 20, .bonus = true, .transfer = true},
         AfterShow::Wait},
        {"the bonus waits for the jackpot",
         {.credits = 100, .bet = 20, .bonus = true, .jackpot = true},
         AfterShow::Wait},
        {"auto-play spins again",
         {.credits = 20, .bet = 20, .autoPlay = true},
         AfterShow::NextAutoSpin},
        {"auto-play cannot pay",
         {.credits = 19, .bet = 20, .autoPlay = true},
         AfterShow::EndAutoPlay},
        {"auto-play waits for the transfer",
         {.credits = 0, .bet = 20, .transfer = true, .autoPlay = true},
         AfterShow::Wait},
        {"the bonus before auto-play",
         {.credits = 100, .bet = 20, .bonus = true, .autoPlay = true},
         AfterShow::EnterBonus},
    };
    for (const auto& c : cases) EXPECT_EQ(AfterResultShow(c.f), c.want) << c.name;
}

TEST(AfterResult, SettledOnlyWithNothingPending) {
    struct Case {
        int win;
        bool autoPlay, busy;
        int bonus;
        bool settled;
    } cases[] = {{0, false, false, 0, true},  {10, false, false, 0, false},
                 {0, true, false, 0, false},  {0, false, true, 0, false},
                 {0, false, false, 1, false}, {0, false, false, 2, true}};
    for (const auto& c : cases)
        EXPECT_EQ(ResultSettled(c.win, c.autoPlay, c.busy, c.bonus), c.settled)
            << c.win << " " << c.autoPlay << " " << c.busy << " " << c.bonus;
}

}  // namespace
