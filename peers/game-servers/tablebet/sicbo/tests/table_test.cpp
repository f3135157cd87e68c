// The sic bo table against a scripted client, clock set by the test.
#include <gtest/gtest.h>

#include "SicboTable.h"
#include "bytes/Bytes.h"

using namespace sicboserver;
using namespace sicbo;

namespace {

// The message id is the 32-bit integer at offset 0.
int32_t Id(const Message& m) {
    return bytes::Reader(m).I32(0);
}

// Keeps the sending order, so the tests can check sequence as well as content.
std::vector<int32_t> Ids(const std::vector<Message>& ms) {
    std::vector<int32_t> out;
    for (const auto& m : ms) out.push_back(Id(m));
    return out;
}

// Seat 3 can afford its whole plan of 125. Seat 6 has 100 and can cover only the first of its two
// bets, which exercises the cut-off.
Settings TwoBots() {
    Settings s;
    s.playerSeat = 0;
    s.playerMoney = 10000;
    s.bots = {{3, "bot3", 5000, {{{14, 25}, {50, 100}}}}, {6, "bot6", 100, {{{7, 30}, {1, 500}}}}};
    return s;
}

// Slot 0 collects the sum, as ValidBets demands; tests that need a wrong total change it
// afterwards.
Ledger Bets(std::initializer_list<std::pair<int, int>> areas) {
    Ledger l{};
    for (auto [a, v] : areas) {
        l[a] += v;
        l[0] += v;
    }
    return l;
}

}  // namespace

TEST(SicboTable, JoinSeatsEveryoneAndOpensARound) {
    SicboTable t(TwoBots(), 1);
    t.OnConnect(1000);
    const auto out = t.OnMessage(EncodeJoin(0), 1000);
    // Seats come in ascending order, 0, 3 and 6, then the round start; the indexes 1 and 3 below
    // rely on that.
    EXPECT_EQ(Ids(out), (std::vector<int32_t>{kSeatInfo, kSeatInfo, kSeatInfo, kRoundStart}));
    const auto bot = DecodeSeatInfo(out[1]);
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->seat, 3);
    EXPECT_EQ(bot->money, 5000);
    EXPECT_EQ(DecodeRoundStart(out[3])->round, 1);
    EXPECT_EQ(t.CurrentPhase(), SicboTable::kBetting);
    // A join for another seat is refused.
    EXPECT_TRUE(t.OnMessage(EncodeJoin(4), 1000).empty());
    EXPECT_EQ(t.Refused(), 1);
}

TEST(SicboTable, BotsBetOnlyWhileBettingWithinTheirMoney) {
    SicboTable t(TwoBots(), 1);
    t.OnConnect(0);
    t.OnMessage(EncodeJoin(0), 0);
    // The default bot delay is 6000 ms, so 5999 is the last silent moment.
    EXPECT_TRUE(t.Advance(5999).empty());
    const auto out = t.Advance(6000);
    ASSERT_EQ(Ids(out), (std::vector<int32_t>{kSeatBets, kSeatBets}));
    const auto b3 = DecodeSeatBets(out[0]);
    EXPECT_EQ(b3->seat, 3);
    // 25 on area 14 plus 100 on area 50.
    EXPECT_EQ(b3->ledger[0], 125);
    EXPECT_EQ(b3->money, 5000 - 125);
    // Seat 6 has 100: its 500 on area 1 is left out.
    const auto b6 = DecodeSeatBets(out[1]);
    EXPECT_EQ(b6->ledger[0], 30);
    EXPECT_EQ(b6->ledger[1], 0);
    // The bots have bet already, and the first keep-alive is not due before 10000.
    EXPECT_TRUE(t.Advance(7000).empty());
}

TEST(SicboTable, PaysByTheRulesAndOneSeedThrowsTheSameDice) {
    SicboTable t(TwoBots(), 1);
    t.ScriptDice({3, 5, 3});
    t.OnConnect(0);
    t.OnMessage(EncodeJoin(0), 0);
    // Without this step the bots would have no stakes when the dice fall, and their money would
    // not change.
    t.Advance(6000);
    const auto out = t.OnMessage(EncodeBets(kBetsFinal, 0, Bets({{21, 100}, {49, 100}})), 20000);
    ASSERT_EQ(Ids(out), (std::vector<int32_t>{kDiceResult}));
    EXPECT_EQ(DecodeDice(out[0]), (Dice{3, 5, 3}));
    // Total 11 pays 6 to 1 on area 21; small loses.
    EXPECT_EQ(t.Money(0), 10000 + 500);
    const auto* own = t.Log().Find(1, 0);
    ASSERT_TRUE(own);
    // paid holds the stake plus the winnings: 100 + 6 * 100.
    EXPECT_EQ(own->paid[21], 700);
    EXPECT_EQ(own->paid[49], 0);
    EXPECT_EQ(own->moneyBefore, 10000);
    EXPECT_EQ(own->moneyAfter, 10500);
    // Bot 3: 25 on total 4 and 100 on big: big wins 200.
    EXPECT_EQ(t.Money(3), 5000 - 125 + 200);
    // Bot 6: 30 on any triple loses.
    EXPECT_EQ(t.Money(6), 70);

    // Two fresh tables with one seed must throw the same five results in a row.
    std::vector<Dice> first, second;
    for (auto* dice : {&first, &second}) {
        SicboTable s(TwoBots(), 99);
        s.OnConnect(0);
        s.OnMessage(EncodeJoin(0), 0);
        for (int round = 0; round < 5; ++round) {
            // An empty ledger is enough to trigger the throw, so no bet is needed to compare dice.
            const auto res = s.OnMessage(EncodeBets(kBetsFinal, 0, Ledger{}), 1000);
            dice->push_back(*DecodeDice(res.at(0)));
            // Reopens betting; otherwise the next final message would return nothing and at(0)
            // would throw.
            s.OnMessage(EncodeContinue(0, true), 2000);
        }
    }
    EXPECT_EQ(first, second);
}

TEST(SicboTable, OnlyBetsThePlayerCanCoverPlay) {
    // Each case breaks one rule of ValidBets. The last one stakes 5 * 100 = 500 against 400.
    struct Case {
        const char* what;
        Ledger ledger;
    } cases[] = {
        {"total not the sum",
         [] {
             auto l = Bets({{21, 100}});
             l[0] = 50;
             return l;
         }()},
        {"area over its limit", Bets({{14, 30}})},
        {"negative area",
         [] {
             Ledger l{};
             l[21] = -100;
             l[0] = -100;
             return l;
         }()},
        {"more than the money", Bets({{21, 100}, {22, 100}, {1, 100}, {2, 100}, {3, 100}})},
    };
    for (const auto& c : cases) {
        Settings s = TwoBots();
        s.playerMoney = 400;
        SicboTable t(s, 1);
        // These dice pay on area 21, so a bad ledger on that area would move the money if it were
        // played.
        t.ScriptDice({3, 5, 3});
        t.OnConnect(0);
        t.OnMessage(EncodeJoin(0), 0);
        t.OnMessage(EncodeBets(kBetsFinal, 0, c.ledger), 1000);
        // The final message still throws the dice, but with the player's bets cleared the 400
        // stays whole.
        EXPECT_EQ(t.Money(0), 400) << c.what;
        EXPECT_EQ(t.Refused(), 1) << c.what;
    }
}

TEST(SicboTable, TimeOutThrowsWithTheConfirmedBets) {
    SicboTable t(TwoBots(), 1);
    t.ScriptDice({1, 1, 2});
    t.OnConnect(0);
    t.OnMessage(EncodeJoin(0), 0);
    // A confirm stores the bets without throwing, which leaves the throw to the timeout.
    t.OnMessage(EncodeBets(kBetsConfirm, 0, Bets({{14, 20}})), 25000);
    // This call may carry a keep-alive and the bots' bets, so only the dice are ruled out.
    for (int32_t id : Ids(t.Advance(59999))) EXPECT_NE(id, kDiceResult);
    const auto out = t.Advance(60000);
    ASSERT_FALSE(out.empty());
    // The dice are appended last, after any keep-alive.
    EXPECT_EQ(Id(out.back()), kDiceResult);
    // Dice 1, 1, 2 total 4, and area 14 returns 61 times the stake: 10000 - 20 + 1220 = 11200.
    EXPECT_EQ(t.Money(0), 10000 - 20 + 20 * 61);
}

TEST(SicboTable, ContinueKeepAliveAndLeaving) {
    SicboTable t(TwoBots(), 1);
    t.OnConnect(0);
    t.OnMessage(EncodeJoin(0), 0);
    // Both the keep-alive and the bots' delay have passed by this first call; the keep-alive goes
    // out first.
    EXPECT_EQ(Ids(t.Advance(10000)), (std::vector<int32_t>{kKeepAlive, kSeatBets, kSeatBets}));
    EXPECT_TRUE(t.Advance(19999).empty());
    EXPECT_EQ(Ids(t.Advance(20000)), (std::vector<int32_t>{kKeepAlive}));
    // A link check is answered at once, without consulting the timer, so the earlier clock value
    // does not matter here.
    EXPECT_EQ(Ids(t.OnMessage(EncodeLinkCheck(0), 10500)), (std::vector<int32_t>{kKeepAlive}));
    // 35006 before the result changes nothing.
    EXPECT_TRUE(t.OnMessage(EncodeContinue(0, true), 11000).empty());
    t.OnMessage(EncodeBets(kBetsFinal, 0, Ledger{}), 12000);
    // The same answer that was ignored during betting now opens round 2, because the dice have
    // been thrown.
    const auto next = t.OnMessage(EncodeContinue(0, true), 30000);
    ASSERT_EQ(Ids(next), (std::vector<int32_t>{kRoundStart}));
    EXPECT_EQ(DecodeRoundStart(next[0])->round, 2);
    t.OnMessage(EncodeBets(kBetsFinal, 0, Ledger{}), 40000);
    // Leaving sends no reply; the change shows only in the phase.
    EXPECT_TRUE(t.OnMessage(EncodeContinue(0, false), 50000).empty());
    EXPECT_EQ(t.CurrentPhase(), SicboTable::kGone);
    EXPECT_TRUE(t.Advance(100000).empty());  // no keep-alive to a player who left
}

TEST(SicboTable, ScriptedTableEventsAndMoneyUnits) {
    SicboTable t(TwoBots(), 1);
    // The literal pins the number on the wire, so a changed constant would fail here.
    EXPECT_EQ(DecodeTableCode(t.CloseAfterRound().at(0)), 11902);
    EXPECT_EQ(DecodeSetAside(t.SetAside(5).at(0)), 5);
    EXPECT_TRUE(DecodeBare(t.WaitNextGame().at(0), kWaitNextGame));
    const auto back = DecodeComeBack(t.ComeBack().at(0));
    // Bots are seated by the constructor, so their money is there before anyone connects.
    EXPECT_EQ(back->money[3], 5000);
    // The two lists together cover modes 0 to 9.
    for (int mode : {0, 1, 2, 8}) EXPECT_EQ(MoneyUnitOf(mode), 1) << mode;
    for (int mode : {3, 4, 5, 6, 7, 9}) EXPECT_EQ(MoneyUnitOf(mode), 100) << mode;
}
