/*
 * Checks the fruit table by sending it encoded requests and comparing the decoded replies with its
 * credit, pool, stake and mismatches. Scripts fix the outcome where exact sums are expected; the
 * seeded tests check what must hold for whatever is drawn.
 */
#include <gtest/gtest.h>

#include "FruitTable.h"

using namespace machineserver;

namespace {

// The money is what the game has left after the bets, which is what the table compares.
std::vector<uint8_t> Play(int32_t money, fruit::Bets bets) {
    fruit::Request r;
    r.id = fruit::kPlay;
    r.money = money;
    r.bets = bets;
    return fruit::Encode(r);
}

std::vector<uint8_t> Double(int32_t money, int32_t win) {
    fruit::Request r;
    r.id = fruit::kDouble;
    r.money = money;
    r.win = win;
    return fruit::Encode(r);
}

// An empty answer fails the size check and then makes at(0) throw, which ends the test.
fruit::PlayReply PlayReplyOf(const std::vector<std::vector<uint8_t>>& out) {
    EXPECT_EQ(out.size(), 1u);
    auto r = fruit::DecodePlayReply(out.at(0));
    EXPECT_TRUE(r.has_value());
    return r.value_or(fruit::PlayReply{});
}

}  // namespace

// The pool is given as 700, so three 8s must award exactly that even though the lamp's fruit
// carries no bet.
TEST(FruitPay, PaysTheTargetFruitTimesTheLight) {
    fruit::Bets bets{};
    bets[0] = 2;
    bets[4] = 3;
    bets[8] = 1;
    const struct {
        FruitOutcome o;
        int32_t win, award;
        bool poolWon;
    } cases[] = {
        {{19, {1, 2, 3}, 0}, 2 * 2, 0, false},        // fruit 0, light 0
        {{19, {1, 2, 3}, 2}, 2 * 2 * 3, 0, false},    // fruit 0, light 2
        {{4, {1, 2, 3}, 2}, 3 * 20, 0, false},        // fruit 4 has no multiplier
        {{14, {5, 5, 5}, 1}, 1 * 50 * 2, 50, false},  // fruit 8, three 5s
        {{9, {8, 8, 8}, 0}, 0, 700, true},            // fruit 2 unbet, three 8s win the pool
    };
    for (const auto& c : cases) {
        const auto p = PayFruit(c.o, bets, 700);
        EXPECT_EQ(p.win, c.win) << c.o.target;
        EXPECT_EQ(p.award, c.award) << c.o.target;
        EXPECT_EQ(p.poolWon, c.poolWon) << c.o.target;
    }
}

// The bet of 50 leaves 950 and lifts the pool to 505. Fruit 0 with light 1 wins 50 x 2 x 2 = 200
// and three 8s add the 505, so the stake is 705 while the pool is back at its start.
TEST(FruitTable, KeepsTheCreditAndGrowsThePool) {
    FruitTable t(1000, 1);
    t.Script({19, {8, 8, 8}, 1});
    fruit::Bets bets{};
    bets[0] = 50;
    const auto r = PlayReplyOf(t.Handle(Play(950, bets)));
    EXPECT_EQ(r.target, 19);
    EXPECT_EQ(r.win, 50 * 2 * 2);
    EXPECT_EQ(r.pool, kPoolStart + 5);
    EXPECT_EQ(r.award, kPoolStart + 5);
    EXPECT_EQ(t.Pool(), kPoolStart);
    EXPECT_EQ(t.Credit(), 950 + 200 + 505);
    EXPECT_EQ(t.Stake(), 705);
    EXPECT_TRUE(t.Mismatches().empty());
}

TEST(FruitTable, DoubleUpStakesTheLastWinAndAward) {
    FruitTable t(1000, 1);
    t.Script({19, {1, 1, 1}, 0});
    t.ScriptDouble(1);
    t.ScriptDouble(0);
    fruit::Bets bets{};
    bets[0] = 10;
    PlayReplyOf(t.Handle(Play(990, bets)));  // win 20, award 10
    EXPECT_EQ(t.Credit(), 1020);
    // The table checks the claimed win of 30 against its stake; the money sent with a double is
    // not compared.
    auto out = t.Handle(Double(990, 30));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(fruit::DecodeDoubleReply(out[0])->outcome, 1);
    EXPECT_EQ(t.Credit(), 1050);
    EXPECT_EQ(t.Stake(), 60);
    // Losing takes the whole stake of 60 from 1050, which leaves the 990 held before the first
    // win.
    out = t.Handle(Double(990, 60));
    EXPECT_EQ(fruit::DecodeDoubleReply(out[0])->outcome, 0);
    EXPECT_EQ(t.Credit(), 990);
    EXPECT_EQ(t.Stake(), 0);
    EXPECT_TRUE(t.Mismatches().empty());
}

TEST(FruitTable, LogsWhatTheGameClaimsWrongly) {
    FruitTable t(100, 1);
    fruit::Bets bets{};
    bets[1] = 5;
    t.Handle(Play(12345, bets));
    ASSERT_EQ(t.Mismatches().size(), 1u);
    // The outcome is seeded, not scripted, so the expected credit is written with the stake: 100 -
    // 5 plus whatever was won.
    EXPECT_EQ(t.Credit(), 95 + t.Stake());

    FruitTable broke(10, 1);
    bets[1] = 50;
    const auto r = PlayReplyOf(broke.Handle(Play(0, bets)));
    EXPECT_EQ(r.win, 0);
    // The bet of 50 is dropped and nothing is taken from the 10, but an award can still come from
    // the reels.
    EXPECT_EQ(broke.Credit(), 10 + r.award);
    EXPECT_FALSE(broke.Mismatches().empty());
}

// Two tables with one seed must agree play by play. 200 plays at 9 each take at most 1800, so no
// bet is refused for lack of credit.
TEST(FruitTable, SeededOutcomesAreValidAndRepeatable) {
    FruitTable a(100000, 42), b(100000, 42);
    fruit::Bets bets{};
    bets.fill(1);
    for (int i = 0; i < 200; ++i) {
        const auto ra = PlayReplyOf(a.Handle(Play(0, bets)));
        const auto rb = PlayReplyOf(b.Handle(Play(0, bets)));
        EXPECT_EQ(ra.target, rb.target);
        EXPECT_EQ(ra.reels, rb.reels);
    }
    EXPECT_EQ(a.Credit(), b.Credit());
}

TEST(FruitTable, AnswersTheLeaveAndIgnoresOthers) {
    FruitTable t(100, 1);
    fruit::Request leave;
    leave.id = fruit::kLeave;
    const auto out = t.Handle(fruit::Encode(leave));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(fruit::MessageIdOf(out[0]), fruit::kLeave);
    EXPECT_TRUE(t.Left());
    fruit::Request join;
    join.id = fruit::kJoin;
    // A join and a block of zeros both get no reply, whether decoding refuses them or no case
    // handles them.
    EXPECT_TRUE(t.Handle(fruit::Encode(join)).empty());
    EXPECT_TRUE(t.Handle(std::vector<uint8_t>(20, 0)).empty());
}
