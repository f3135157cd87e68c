/*
 * Checks the hand ranking on its own, then whole hands played through Handle with encoded
 * requests. Scripted decks fix the cards, so credit, pool and pay can be worked out by hand. The
 * last test deals from seeded shuffles instead and compares two tables.
 */
#include <gtest/gtest.h>

#include "PokerRules.h"
#include "PokerTable.h"

using namespace machineserver;

namespace {

std::vector<uint8_t> Deal(int bet) {
    poker::Request r;
    r.id = poker::kDeal;
    r.bet = bet;
    return poker::Encode(r);
}

// A hold of 1 keeps the card at that place; the cards are the ones the game claims to have.
std::vector<uint8_t> Draw(int bet, poker::Cards holds, poker::Cards cards) {
    poker::Request r;
    r.id = poker::kDraw;
    r.bet = bet;
    r.holds = holds;
    r.cards = cards;
    return poker::Encode(r);
}

poker::Reply Only(const std::vector<std::vector<uint8_t>>& out) {
    EXPECT_EQ(out.size(), 1u);
    auto r = poker::DecodeReply(out.at(0));
    EXPECT_TRUE(r.has_value());
    return r.value_or(poker::Reply{});
}

}  // namespace

// Each card index starts above the one before, so every set of five comes up once: 52 over 5 is
// 2598960. Checking that count shows that the loops skipped nothing.
TEST(PokerEvaluators, AgreeOnEveryHand) {
    long hands = 0, differ = 0;
    poker::Cards c{};
    for (c[0] = 0; c[0] < 52; ++c[0])
        for (c[1] = c[0] + 1; c[1] < 52; ++c[1])
            for (c[2] = c[1] + 1; c[2] < 52; ++c[2])
                for (c[3] = c[2] + 1; c[3] < 52; ++c[3])
                    for (c[4] = c[3] + 1; c[4] < 52; ++c[4]) {
                        ++hands;
                        differ += poker::EvaluateHand(c).hand != StandardHand(c);
                    }
    EXPECT_EQ(hands, 2598960);
    EXPECT_EQ(differ, 0);
}

TEST(PokerEvaluators, StandardRanking) {
    // The cases sit on the borders: ace to five runs but queen to three does not, and a pair of
    // jacks pays where a pair of tens gives 0.
    const struct {
        poker::Cards cards;
        int hand;
        bool royal;
    } cases[] = {
        {{0, 9, 10, 11, 12}, 1, true},   {{1, 2, 3, 4, 5}, 1, false},
        {{0, 13, 26, 39, 5}, 2, false},  {{0, 13, 26, 1, 14}, 3, false},
        {{0, 2, 4, 6, 8}, 4, false},     {{0, 14, 28, 42, 4}, 5, false},
        {{0, 13, 26, 1, 2}, 6, false},   {{0, 13, 1, 14, 2}, 7, false},
        {{10, 23, 1, 2, 3}, 8, false},   {{9, 22, 1, 2, 3}, 0, false},
        {{11, 12, 0, 14, 15}, 0, false},  // Q K A 2 3 does not run
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StandardHand(c.cards), c.hand) << c.cards[0] << "," << c.cards[1];
        EXPECT_EQ(RoyalFlush(c.cards), c.royal);
    }
}

TEST(PokerTable, DealsDrawsAndPaysFromItsOwnHand) {
    PokerTable t(1000, 1);
    // Dealt A A 6 8 T; the draw brings a third ace, a four and a five.
    t.Script({{0, 13, 5, 20, 35, 26, 3, 17}, false});
    auto deal = Only(t.Handle(Deal(100)));
    EXPECT_EQ(deal.cards, (poker::Cards{0, 13, 5, 20, 35}));
    EXPECT_EQ(deal.pool, kPokerPoolStart + 5);
    EXPECT_EQ(t.Credit(), 900);
    // Holding the two aces lets 26, 3 and 17 fill the last three places in script order. Three
    // aces pay 3 x 100, so 900 becomes 1200.
    auto draw = Only(t.Handle(Draw(100, {1, 1, 0, 0, 0}, deal.cards)));
    EXPECT_EQ(draw.cards, (poker::Cards{0, 13, 26, 3, 17}));
    EXPECT_EQ(draw.win, 300);
    EXPECT_EQ(draw.money, 1200);
    EXPECT_EQ(draw.jackpot, 0);
    EXPECT_EQ(t.Credit(), 1200);
    EXPECT_TRUE(t.Mismatches().empty());
}

TEST(PokerTable, IgnoresWhatTheGameClaimsAndLogsIt) {
    PokerTable t(1000, 1);
    t.Script({{0, 13, 5, 20, 35, 26, 3, 17}, false});
    Only(t.Handle(Deal(100)));
    // The game claims other cards and a bigger bet: the table keeps its own.
    auto draw = Only(t.Handle(Draw(500, {1, 1, 0, 0, 0}, {1, 2, 3, 4, 6})));
    EXPECT_EQ(draw.win, 300);
    // One mismatch is for the cards and one for the bet; the win stays 3 x 100, not 3 x 500.
    EXPECT_EQ(t.Mismatches().size(), 2u);
}

// The bet of 200 leaves 800 and lifts the pool to 1010. The royal flush pays 100 x 200 = 20000,
// which the reply's money includes, while the 1010 shows up in the table's credit alone.
TEST(PokerTable, JackpotCreditsTheDealtPool) {
    PokerTable t(1000, 1);
    t.Script({{0, 9, 10, 11, 12}, false});  // a royal flush, all held
    auto deal = Only(t.Handle(Deal(200)));
    auto draw = Only(t.Handle(Draw(200, {1, 1, 1, 1, 1}, deal.cards)));
    EXPECT_EQ(draw.jackpot, 1);
    EXPECT_EQ(draw.win, 20000);
    EXPECT_EQ(draw.money, 800 + 20000);
    EXPECT_EQ(t.Credit(), 800 + 20000 + deal.pool);
    EXPECT_EQ(t.Pool(), kPokerPoolStart);

    // The script's flag makes a jackpot of a hand that is no royal flush, and the hand still gets
    // its normal pay of 3 x 10.
    t.Script({{1, 14, 27, 3, 17}, true});  // scripted jackpot on three twos
    deal = Only(t.Handle(Deal(10)));
    draw = Only(t.Handle(Draw(10, {1, 1, 1, 1, 1}, deal.cards)));
    EXPECT_EQ(draw.jackpot, 1);
    EXPECT_EQ(draw.win, 30);
}

TEST(PokerTable, DoubleUpStakesTheWin) {
    PokerTable t(1000, 1);
    t.Script({{0, 13, 5, 20, 35, 26, 3, 17}, false});
    t.ScriptDouble(1);
    t.ScriptDouble(2);  // anything but 1 loses
    Only(t.Handle(Deal(100)));
    Only(t.Handle(Draw(100, {1, 1, 0, 0, 0}, {0, 13, 5, 20, 35})));
    // The request carries just the id, since the table doubles its own stake of 300: 1200 goes to
    // 1500, and losing the 600 then leaves 900.
    poker::Request d;
    d.id = poker::kDouble;
    EXPECT_EQ(Only(t.Handle(poker::Encode(d))).outcome, 1);
    EXPECT_EQ(t.Credit(), 1500);
    EXPECT_EQ(Only(t.Handle(poker::Encode(d))).outcome, 2);
    EXPECT_EQ(t.Credit(), 900);
}

TEST(PokerTable, SeededShufflesAreFairAndRepeatable) {
    PokerTable a(100000, 9), b(100000, 9);
    for (int i = 0; i < 100; ++i) {
        const auto ra = Only(a.Handle(Deal(10)));
        const auto rb = Only(b.Handle(Deal(10)));
        EXPECT_EQ(ra.cards, rb.cards);
        auto sorted = ra.cards;
        // Sorting brings equal cards side by side, which adjacent_find needs to spot a duplicate.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << "five different cards";
        // Empty holds are all zero, so the five cards are replaced and each hand uses ten cards of
        // the deck.
        Only(a.Handle(Draw(10, {}, ra.cards)));
        Only(b.Handle(Draw(10, {}, rb.cards)));
    }
    // Equal credits show that the replacement cards and the wins agreed too, not just the hands
    // dealt.
    EXPECT_EQ(a.Credit(), b.Credit());
}
