/*
 * Drives the baccarat table with encoded messages and a hand-set clock, then decodes its answers
 * and compares them with its accessors. A test connects and logs in before it bets, and after a
 * deal it sends kGoOn and logs in again to reach the next betting. Time stands still unless a test
 * adds to now and calls Advance. Where exact cards or payouts matter the shoe is fixed before the
 * login, so the seed has no say in them.
 */
#include <gtest/gtest.h>

#include "BaccaratTable.h"
#include "bytes/Bytes.h"

using namespace baccarat;
using namespace baccaratserver;

namespace {

int32_t Id(const Message& m) {
    return bytes::Reader(m).I32(0);
}

std::vector<int32_t> Ids(const std::vector<Message>& out) {
    std::vector<int32_t> ids;
    for (const auto& m : out) ids.push_back(Id(m));
    return ids;
}

// The result points into out, so out must outlive it; null means no message has that id.
const Message* Find(const std::vector<Message>& out, int32_t id) {
    for (const auto& m : out)
        if (Id(m) == id) return &m;
    return nullptr;
}

// The bots stake 600 (seat 4) and 1000 (seat 6) a round, which the expected money further down is
// worked out from.
Settings TwoBots() {
    Settings s;
    s.playerSeat = 1;
    s.playerMoney = 5000;
    s.bots = {
        {4, "bot4", 3000, {{{BotStep::kChip, 1, 500}, {BotStep::kChip, 0, 100}}}},
        {6, "bot6", 2000, {{{BotStep::kChip, 2, 1000}}}},
    };
    return s;
}

struct Fixture {
    BaccaratTable table;
    uint32_t now = 1000;
    explicit Fixture(Settings s = TwoBots()) : table(std::move(s), 99) {}
    std::vector<Message> Send(const Message& m) { return table.OnMessage(m, now); }
    // The connect's own answers are dropped; the caller sees what the login message brings.
    std::vector<Message> Login() {
        table.OnConnect(now);
        return Send(EncodeLogin({kLoginStamp, table.Setup().playerSeat, "me"}));
    }
    // newBet is the area's whole new bet, not the amount added: 500 and then 400 is a bet going
    // down. A seat of -1 stands for the player's own.
    std::vector<Message> Chip(int area, int newBet, int seat = -1) {
        return Send(EncodePlaceChip({seat < 0 ? table.Setup().playerSeat : seat, area, newBet, 0}));
    }
};

}  // namespace

TEST(BaccaratTable, LoginOpensTheRound) {
    Fixture f;
    const auto out = f.Login();
    EXPECT_EQ(Ids(out), (std::vector<int32_t>{kSeatJoin, kSeatJoin, kSeatJoin, kBettingOpen}));
    // The player's own join comes last, after those of the two bots.
    const auto own = DecodeSeatJoin(out[2]);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->seat, 1);
    EXPECT_EQ(own->money, 5000);
    const auto open = DecodeBettingOpen(out[3]);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->round, 1);
    EXPECT_EQ(open->minBet, 100);
    EXPECT_EQ(open->area0Cap, 1000);
    EXPECT_EQ(open->money[1], 5000);
    EXPECT_EQ(open->money[4], 3000);
    EXPECT_EQ(open->money[0], 0);
    EXPECT_EQ(open->shoeTotal, kShoeCards);
    EXPECT_EQ(open->shoeLeft, kShoeCards);
    EXPECT_EQ(f.table.CurrentPhase(), BaccaratTable::kBetting);
}

TEST(BaccaratTable, ChipsWithinTheLimits) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> before;  // area, new bet
        int area, newBet;
        bool taken;
    } cases[] = {
        {"first chip at the minimum", {}, 1, 100, true},
        {"first chip below the minimum", {}, 1, 50, false},
        {"later chip below the minimum", {{2, 100}}, 1, 50, true},
        {"tie area at its cap", {}, 0, 1000, true},
        {"tie area over its cap", {{0, 1000}}, 0, 1100, false},
        {"total over the maximum", {{1, 5000}, {2, 4000}}, 2, 5100, false},
        {"over the round-start money", {{1, 4500}}, 2, 600, false},
        {"bet going down", {{1, 500}}, 1, 400, false},
    };
    for (const auto& c : cases) {
        auto s = TwoBots();
        s.maxTotal = 9000;
        s.playerMoney = 9000;
        // Money of 5000 lets the round-start limit be the one that refuses: 4500 + 600 = 5100 is
        // over it, yet still below the 9000 maximum.
        if (std::string(c.what) == "over the round-start money") s.playerMoney = 5000;
        Fixture f(s);
        f.Login();
        for (auto [a, b] : c.before) f.Chip(a, b);
        // Counted after the preparing chips, so the comparison below sees the tested chip alone.
        const int refused = f.table.Refused();
        f.Chip(c.area, c.newBet);
        EXPECT_EQ(f.table.Refused() == refused, c.taken) << c.what;
        if (c.taken) {
            EXPECT_EQ(f.table.Bets(1)[c.area], c.newBet) << c.what;
        }
    }
    // Another seat's chip and a chip out of the betting are refused.
    Fixture f;
    f.Chip(1, 100);  // not connected: ignored
    f.Login();
    f.Chip(1, 100, 4);
    // One refusal, for the chip on seat 4: the chip sent before the connection did not count.
    EXPECT_EQ(f.table.Refused(), 1);
    EXPECT_EQ(f.table.Bets(4)[1], 0);
}

TEST(BaccaratTable, ScriptedShoeDealsAndPaysWhatItSends) {
    Fixture f;
    // Player 0, 9 (1 point), banker 8, 20 (7): player draws 3 (4 -> 5),
    // banker 7 stands: the banker wins. Six cards stay in the shoe.
    f.table.FixShoe({0, 8, 9, 20, 3, 40, 40, 40, 40, 40, 40});
    f.Login();
    f.Chip(1, 500);
    f.Chip(0, 100);
    f.Chip(2, 600);
    auto out = f.Send(EncodeBare(kClearArea));  // short: dropped
    EXPECT_TRUE(out.empty());
    // Takes the 100 off area 0 again, leaving 500 on area 1 and 600 on area 2 for the deal.
    f.Send(EncodeClearArea(1, 0));
    // The player's ready ends the betting with no time passing, so the bots' bets and the cards
    // arrive in one answer.
    out = f.Send(EncodeBare(kReady));
    // The bots bet before the deal.
    EXPECT_EQ(Ids(out), (std::vector<int32_t>{kSeatChip, kSeatChip, kSeatReady, kSeatChip,
                                              kSeatReady, kCards}));
    const auto bot = DecodeSeatChip(out[1]);
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->seat, 4);
    EXPECT_EQ(bot->area, 0);
    EXPECT_EQ(bot->bet, 100);
    // The money sent with a chip already has the stakes taken off: 3000 - 500 - 100 = 2400.
    EXPECT_EQ(bot->money, 2400);
    const auto cards = DecodeCards(out.back());
    ASSERT_TRUE(cards);
    // Cards go out in turn, player first: 0 and 9 to the player, 8 and 20 to the banker, then 3 as
    // the player's third.
    EXPECT_EQ(cards->hands[0], (Hand{0, 9, 3}));
    EXPECT_EQ(cards->hands[1], (Hand{8, 20, kNoCard}));
    EXPECT_EQ(cards->result, kBankerWins);
    // A banker win pays 95%: 600 brings 570 and bot 6's 1000 brings 950, while bets on the other
    // two areas are lost whole.
    EXPECT_EQ(cards->results[1], (SeatBets{0, -500, 570}));
    EXPECT_EQ(cards->results[4], (SeatBets{-100, -500, 0}));
    EXPECT_EQ(cards->results[6], (SeatBets{0, 0, 950}));
    const int start[kSeats] = {0, 5000, 0, 0, 3000, 0, 2000, 0};
    for (int s = 0; s < kSeats; ++s) {
        const auto& r = cards->results[s];
        // The results are net, so they add straight onto the round-start money: 5000 - 500 + 570 =
        // 5070 for the player. Empty seats must report 0.
        const int want = s == 1 || s == 4 || s == 6 ? start[s] + r[0] + r[1] + r[2] : 0;
        EXPECT_EQ(cards->money[s], want) << s;
        EXPECT_EQ(f.table.Money(s), want) << s;
    }
    EXPECT_EQ(f.table.Log().Find(1, 1)->moneyAfter, 5070);

    // Going on: rejoin, login, the next round with the history and the money.
    out = f.Send(EncodeBare(kGoOn));
    // Going on brings just the rejoin; the next round opens with the login that follows.
    EXPECT_EQ(Ids(out), (std::vector<int32_t>{kRejoin}));
    out = f.Send(EncodeLogin({kLoginStamp, 1, "me"}));
    const auto open = DecodeBettingOpen(out.back());
    ASSERT_TRUE(open);
    EXPECT_EQ(open->round, 2);
    EXPECT_EQ(open->historyCount, 1);
    EXPECT_EQ(open->history[0], kBankerWins);
    EXPECT_EQ(open->money[1], 5070);
    // The total is the length of the fixed list, and five of its 11 cards were dealt, so the shoe
    // carries over between rounds.
    EXPECT_EQ(open->shoeTotal, 11);
    EXPECT_EQ(open->shoeLeft, 6);

    // The rebet takes the last bets whole.
    f.Send(EncodeBare(kRebet));
    // Area 0 stays at 0, since the rebet restores the bets as they stood at the deal, after the
    // clearing.
    EXPECT_EQ(f.table.Bets(1), (std::array<int, 3>{0, 500, 600}));
    f.Send(EncodeBare(kClearAll));
    EXPECT_EQ(f.table.Bets(1), (std::array<int, 3>{}));
}

TEST(BaccaratTable, TieRoundPushesPlayerAndBanker) {
    Fixture f;
    // Both hands hold a 3 and a 4, so it is 7 against 7 and neither side draws.
    f.table.FixShoe({2, 3, 3, 2, 40, 40, 40, 40});
    f.Login();
    f.Chip(0, 200);
    f.Chip(1, 300);
    const auto out = f.Send(EncodeBare(kCountdownEnd));
    const auto cards = DecodeCards(*Find(out, kCards));
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->result, kTie);
    // The tie pays eight to one, 200 * 8 = 1600, and the 300 on area 1 is a push.
    EXPECT_EQ(cards->results[1], (SeatBets{1600, 0, 0}));
    EXPECT_EQ(cards->results[6], (SeatBets{0, 0, 0}));
    EXPECT_EQ(cards->money[1], 6600);
    EXPECT_EQ(cards->money[6], 2000);
    // The payout counts returned stakes as well: 1600 + 200 + 300 = 2100, where the results hold
    // the net win.
    EXPECT_EQ(cards->payout[1], 2100);
}

TEST(BaccaratTable, TimedRoundAndLeaving) {
    Fixture f;
    f.Login();
    // Reaches botBetDelayMs exactly, so the bots bet while the round stays open.
    f.now += 2000;
    auto out = f.table.Advance(f.now);
    EXPECT_EQ(Ids(out),
              (std::vector<int32_t>{kSeatChip, kSeatChip, kSeatReady, kSeatChip, kSeatReady}));
    f.now += 15000;
    // 17000 ms into the round the betting time is over, but the 3000 ms grace still holds the deal
    // back until 18000.
    EXPECT_TRUE(f.table.Advance(f.now).empty());
    f.now += 1000;
    out = f.table.Advance(f.now);
    ASSERT_EQ(Ids(out), (std::vector<int32_t>{kCards}));
    EXPECT_TRUE(DecodeCards(out[0]));
    // No answer for two minutes: the player is gone.
    f.now += 120000;
    f.table.Advance(f.now);
    EXPECT_FALSE(f.table.Present());

    Fixture g;
    g.Login();
    g.Send(EncodeBare(kLeave));
    EXPECT_FALSE(g.table.Present());
    // Once the player has left, his messages get no answer.
    EXPECT_TRUE(g.Send(EncodeBare(kGoOn)).empty());
}

TEST(BaccaratTable, LateJoinerWaitsForTheRound) {
    Fixture f;
    // The round runs before anyone connects, so the login is answered with the round's state
    // instead of a betting open.
    f.table.OpenRound(f.now);
    const auto out = f.Login();
    ASSERT_EQ(Ids(out).back(), kRoundState);
    const auto state = DecodeRoundState(out.back());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->round, 1);
    EXPECT_EQ(state->money[4], 3000);
    EXPECT_EQ(state->entryMoney[1], 5000);
    EXPECT_TRUE(f.table.Waiting());
    f.Chip(1, 100);
    EXPECT_EQ(f.table.Bets(1)[1], 0);
    EXPECT_TRUE(f.Send(EncodeBare(kReady)).empty());
    // Betting time plus grace, 15000 + 3000, in one step: the deal comes without the waiting
    // player's ready.
    f.now += 18000;
    const auto dealt = f.table.Advance(f.now);
    const auto cards = DecodeCards(*Find(dealt, kCards));
    ASSERT_TRUE(cards);
    // His chip was not taken, so the round leaves his money alone.
    EXPECT_EQ(cards->money[1], 5000);
    EXPECT_EQ(Ids(f.Send(EncodeBare(kGoOn))), (std::vector<int32_t>{kRejoin}));
    EXPECT_FALSE(f.table.Waiting());
    EXPECT_EQ(Ids(f.Send(EncodeLogin({kLoginStamp, 1, "me"}))).back(), kBettingOpen);
}

TEST(BaccaratTable, PlayerBankerTakesWhatTheOthersLose) {
    auto s = TwoBots();
    s.playerBanker = true;
    // The banker's plan is empty, as seat 0 places no bets in this kind of room.
    s.bots.push_back({0, "banker", 50000, {}});
    Fixture f(s);
    f.table.FixShoe({0, 8, 9, 20, 3});
    f.Login();
    f.Chip(1, 1000);
    const auto out = f.Send(EncodeBare(kReady));
    const auto cards = DecodeCards(*Find(out, kCards));
    ASSERT_TRUE(cards);
    // Player -1000, bot 4 -600, bot 6 +950: the banker nets +650.
    EXPECT_EQ(cards->results[0], (SeatBets{650, 0, 0}));
    EXPECT_EQ(cards->money[0], 50650);
    EXPECT_EQ(f.table.Money(0), 50650);

    // The player in the banker's seat cannot bet.
    auto t = TwoBots();
    t.playerBanker = true;
    t.playerSeat = 0;
    Fixture g(t);
    g.Login();
    g.Chip(1, 100);
    EXPECT_EQ(g.table.Bets(0)[1], 0);
}
