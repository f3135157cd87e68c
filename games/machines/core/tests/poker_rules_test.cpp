#include <gtest/gtest.h>

#include <algorithm>

#include "PokerRules.h"
#include "bytes/Bytes.h"

using namespace poker;

TEST(PokerRules, EvaluateHandOnTheExamples) {
    const struct {
        Cards cards;
        int hand;
        std::array<int, 5> holds;  // checked when the hand or the draw says so
        bool checkHolds;
    } cases[] = {
        {{0, 9, 23, 11, 12}, 5, {1, 1, 1, 1, 1}, true},   // A-10-J-Q-K
        {{0, 9, 10, 11, 12}, 1, {1, 1, 1, 1, 1}, true},   // the same in one suit
        {{0, 14, 28, 42, 4}, 5, {1, 1, 1, 1, 1}, true},   // A-2-3-4-5
        {{0, 13, 5, 20, 35}, 8, {1, 1, 0, 0, 0}, true},   // A A 6 8 T
        {{9, 22, 1, 16, 31}, 0, {0, 0, 0, 0, 0}, false},  // a pair of tens
        {{10, 23, 36, 2, 17}, 6, {1, 1, 1, 0, 0}, true},  // three jacks
        {{1, 14, 27, 5, 18}, 3, {1, 1, 1, 1, 1}, true},   // full house
        {{12, 25, 38, 51, 3}, 2, {1, 1, 1, 1, 0}, true},  // four kings
        {{1, 3, 17, 33, 6},
         0,
         {0, 0, 0, 0, 0},
         true},  // suit 0 at positions 1, 2, 5: no flush draw
        {{1, 3, 5, 20, 30}, 0, {1, 1, 1, 0, 0}, true},  // three of suit 0 in the first four: drawn
        {{8, 22, 10, 24, 12}, 5, {1, 1, 1, 1, 1}, true},  // 9-10-J-Q-K
        {{10, 23, 11, 24, 1}, 7, {1, 1, 1, 1, 0}, true},  // two pairs
    };
    for (const auto& c : cases) {
        const auto e = EvaluateHand(c.cards);
        EXPECT_EQ(e.hand, c.hand) << c.cards[0] << "," << c.cards[1] << "," << c.cards[2];
        if (c.checkHolds) {
            EXPECT_EQ(e.holds, c.holds) << c.cards[0] << "," << c.cards[1] << "," << c.cards[2];
        }
    }
    EXPECT_EQ(BarY(EvaluateHand({0, 9, 23, 11, 12}).Row()), 207);
}

TEST(PokerRules, StraightDrawPassesOverTheDoubledRankOnce) {
    // 5 6 7 7 8: the run with the first seven passed over.
    const auto e = EvaluateHand({4, 5, 6, 19, 7});
    EXPECT_EQ(e.hand, 0);
    EXPECT_EQ(e.holds, (std::array<int, 5>{1, 1, 0, 1, 1}));
    // An ace outside a run of 3-4-5-6 is neither flagged nor taken as doubled.
    const auto f = EvaluateHand({0, 2, 16, 30, 44});
    EXPECT_EQ(f.hand, 0);
    EXPECT_EQ(f.holds, (std::array<int, 5>{0, 1, 1, 1, 1}));
}

TEST(PokerRules, PayAmountsAtABet) {
    EXPECT_EQ(PayAmounts(100), (std::array<int, 8>{10000, 4000, 1000, 700, 500, 300, 200, 100}));
    EXPECT_EQ(PayAmounts(0), kPayTable);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(PayRowY(r), 136 + 19 * r);
}

TEST(PokerRules, JackpotCountsIn13AFrame) {
    int pool = 20, win = 0;
    EXPECT_EQ(JackpotStep(pool, win), 13);
    EXPECT_EQ(JackpotStep(pool, win), 7);
    EXPECT_EQ(JackpotStep(pool, win), 0);
    EXPECT_EQ(win, 20);
}

TEST(PokerRules, DoubleUpCardAgreesWithTheOutcome) {
    // Every word 0 the mixer may give, for every outcome and choice.
    const int shown[10] = {52, 52, 52, 52, 52, 4, 7, 10, 13, 16};
    for (int won = 0; won < 2; ++won)
        for (int choice = 0; choice < 2; ++choice)
            for (uint32_t w = 0; w < 52 * 4; ++w) {
                uint32_t word = w;
                const int v = DoubleUpCard([&] { return word++; }, won, choice, shown);
                const int r = v % 13;
                ASSERT_TRUE(v >= 0 && v < 52);
                EXPECT_TRUE(std::find(std::begin(shown), std::end(shown), v) == std::end(shown));
                if (won) {
                    EXPECT_TRUE(choice == 0 ? r <= 6 : r >= 6) << v;
                } else {
                    EXPECT_TRUE(choice == 0 ? r > 6 : r < 6) << v;
                    EXPECT_NE(r, 6);
                }
            }
}

TEST(PokerRules, DoubleUpCardEndsWhenTheMixerRepeats) {
    // A mixer stuck on a seven never gives a losing card: the draw ends anyway.
    int calls = 0;
    const int shown[10] = {7, 8, 9, 10, 11, 12, 20, 21, 22, 23};
    const int v = DoubleUpCard(
        [&] {
            ++calls;
            return 6u;
        },
        false, 0, shown);
    EXPECT_EQ(calls, kDoubleUpDraws);
    EXPECT_TRUE(FitsDoubleUp(v, false, 0));
    EXPECT_EQ(v, 24);  // the first large card off the table
}

TEST(PokerMessages, DrawCarriesBetHoldsAndCards) {
    Request r;
    r.id = kDraw;
    r.handle = 3;
    r.bet = 150;
    r.holds = {1, 1, 0, 0, 0};
    r.cards = {0, 13, 5, 20, 35};
    const auto m = Encode(r);
    ASSERT_EQ(m.size(), kMessageSize);
    bytes::Reader rd(m);
    EXPECT_EQ(rd.I32(0), kDraw);
    EXPECT_EQ(rd.I32(4), 88);
    EXPECT_EQ(rd.I32(16), 3);
    EXPECT_EQ(rd.I32(28), 0);
    EXPECT_EQ(rd.I32(36), 150);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rd.I32(40 + 4 * size_t(i)), r.holds[size_t(i)]);
        EXPECT_EQ(rd.I32(60 + 4 * size_t(i)), r.cards[size_t(i)]);
    }
    EXPECT_EQ(DecodeRequest(m)->holds, r.holds);
}

TEST(PokerMessages, RepliesOutOfRangeAreRefused) {
    Reply ok;
    ok.id = kDraw;
    ok.money = 1500;
    ok.win = 50;
    ok.cards = {0, 1, 2, 3, 51};
    const auto good = Encode(ok);
    ASSERT_TRUE(DecodeReply(good).has_value());
    EXPECT_EQ(DecodeReply(good)->money, 1500);
    auto shortMsg = good;
    shortMsg.resize(84);
    EXPECT_FALSE(DecodeReply(shortMsg));
    for (const int bad : {-1, 52}) {
        auto r = ok;
        r.cards[2] = bad;
        std::string why;
        EXPECT_FALSE(DecodeReply(Encode(r), &why));
        EXPECT_NE(why.find("outside"), std::string::npos);
    }
    Reply dbl;
    dbl.id = kDouble;
    dbl.outcome = 1;
    EXPECT_EQ(DecodeReply(Encode(dbl))->outcome, 1);
}
