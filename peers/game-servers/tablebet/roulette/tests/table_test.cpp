// The roulette table against a scripted game, clock set by the test.
#include <gtest/gtest.h>

#include "RouletteRules.h"
#include "RouletteTable.h"

using namespace rouletteserver;
using namespace roulette;

namespace {
int32_t Id(const Message& m) {
    return *MessageIdOf(m);
}
}  // namespace

TEST(RouletteTable, OnlyConfirmedBetsPlayAndPayByTheLabels) {
    Settings s;
    s.playerMoney = 10000;
    RouletteTable t(s, 1);
    t.Script(5, 3);
    const auto open = t.OnLogin(0);
    ASSERT_EQ(Id(open.at(0)), kBettingOpens);
    EXPECT_EQ(DecodeTableState(open[0])->bettingMs, 20000);
    // Live bets show in the totals with the others'; a later change is not confirmed.
    Ledger bets{};
    bets[6] = 100;   // number 5: 36 back
    bets[46] = 200;  // red: 5 is red, 2 back
    bets[47] = 300;  // black loses
    auto totals = t.OnMessage(EncodeBets(kNewRound, bets), 1000);
    ASSERT_EQ(Id(totals.at(0)), kAllBets);
    EXPECT_EQ(DecodeBets(totals[0])->at(6), 100);
    totals = t.Advance(3000);
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(DecodeBets(totals[0])->at(45), 500);  // the others' red
    const auto accepted = t.OnMessage(EncodeBets(kWaitSync, bets), 4000);
    ASSERT_EQ(Id(accepted.at(0)), kBetsAccepted);
    Ledger more = bets;
    more[1] = 1000;
    t.OnMessage(EncodeBets(kNewRound, more), 5000);
    const auto result = t.OnMessage(EncodeHeaderOnly(kBettingOpens), 20000);
    ASSERT_EQ(Id(result.at(0)), kResult);
    const auto r = DecodeResult(result[0]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->number, 5);
    EXPECT_EQ(r->style, 3);
    EXPECT_EQ(r->won[6], 3500);
    EXPECT_EQ(r->won[46], 200);
    EXPECT_EQ(r->won[47], 0);
    EXPECT_EQ(r->won[1], 0) << "an unconfirmed change does not play";
    // Start - stake + each winning stack (bet + won).
    EXPECT_EQ(r->moneyAfter, 10000 - 600 + 3600 + 400);
    EXPECT_EQ(t.Money(), r->moneyAfter);
    EXPECT_EQ(Id(t.OnMessage(EncodeHeaderOnly(kBetsAccepted), 30000).at(0)), kNewRound);
    const auto next = t.OnLogin(31000);
    EXPECT_EQ(DecodeTableState(next.at(0))->historyCount, 1);
    EXPECT_EQ(DecodeTableState(next[0])->history[0], 5);
    EXPECT_EQ(t.Round(), 2);
}

TEST(RouletteTable, RefusedConfirmsAndALateJoiner) {
    Settings s;
    s.playerMoney = 500;
    RouletteTable t(s, 1);
    t.OnLogin(0);
    struct Case {
        const char* what;
        int area, amount;
    } cases[] = {{"over the inside limit", 6, 1001},
                 {"below the minimum", 6, 5},
                 {"over the money", 44, 600},
                 {"area 0", 0, 100}};
    for (auto c : cases) {
        Ledger b{};
        b[c.area] = c.amount;
        EXPECT_TRUE(t.OnMessage(EncodeBets(kWaitSync, b), 1000).empty()) << c.what;
    }
    // A second login in the round gets the state between rounds.
    EXPECT_EQ(Id(t.OnLogin(2000).at(0)), kTableState);
    // Without the game's 35003 the table draws after a grace.
    EXPECT_TRUE(t.Advance(22999).empty());
    EXPECT_EQ(Id(t.Advance(23000).back()), kResult);
    EXPECT_EQ(t.Money(), 500);
}

TEST(RouletteTable, SeedRepeatsAndScriptedServerMessages) {
    std::vector<int> a, b;
    for (auto* out : {&a, &b}) {
        RouletteTable t({}, 42);
        for (int i = 0; i < 5; ++i) {
            t.OnLogin(i * 100000);
            out->push_back(
                DecodeResult(t.OnMessage(EncodeHeaderOnly(kBettingOpens), i * 100000 + 1).at(0))
                    ->number);
            t.OnMessage(EncodeHeaderOnly(kBetsAccepted), i * 100000 + 2);
        }
    }
    EXPECT_EQ(a, b);
    RouletteTable t({}, 1);
    for (int code : {0, 1, 2})
        EXPECT_EQ(DecodeServerMessage(t.ServerMessage(code, 7).at(0))->code, code);
}
