/*
 * Checks the rules of the game apart from any table or network: card values, the banker's drawing
 * table, whole rounds, the pay of each area and the shoe. Cards are codes from 0 to 51, thirteen
 * to a suit starting with the ace, so code 8 is a nine and code 20 an eight. DealRound takes its
 * cards from a callback, which lets the test set the order of the shoe.
 */
#include <gtest/gtest.h>

#include "BaccaratRules.h"

using namespace baccarat;

TEST(BaccaratRules, CardsAndPoints) {
    // Tens and court cards count 0 and the last digit of the sum is kept: codes 8 and 20 are 9 + 8
    // = 17, so 7. An empty first place ends the count, so {kNoCard, 5, 5} gives 0 and not 2.
    struct Case {
        Hand cards;
        int points;
    } cases[] = {
        {{0, kNoCard, kNoCard}, 1}, {{0, 9, kNoCard}, 1}, {{8, 20, kNoCard}, 7},
        {{12, 25, kNoCard}, 0},     {{3, 4, 5}, 5},       {{kNoCard, 5, 5}, 0},
        {{51, 38, kNoCard}, 0},     {{6, 1, 0}, 0},       {{13, 14, kNoCard}, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(HandPoints(c.cards), c.points) << c.cards[0];
    // CardValue gives the rank, up to 13 for a king, and not the points; a code outside the deck
    // gives 0.
    EXPECT_EQ(CardValue(9), 10);
    EXPECT_EQ(CardValue(51), 13);
    EXPECT_EQ(CardValue(52), 0);
    EXPECT_EQ(CardValue(-1), 0);
}

TEST(BaccaratRules, BankerDrawTable) {
    // Banker points by row, player's third card points by column (0-9).
    const char* rows[8] = {
        "DDDDDDDDDD",  // 0
        "DDDDDDDDDD",  // 1
        "DDDDDDDDDD",  // 2
        "DDDDDDDDSD",  // 3
        "SSDDDDDDSS",  // 4
        "SSSSDDDDSS",  // 5
        "SSSSSSDDSS",  // 6
        "SSSSSSSSSS",  // 7
    };
    // The ten stands in for column 0 because t - 1 would be -1 there, which is kNoCard and means
    // that the player did not draw.
    for (int b = 0; b < 8; ++b)
        for (int t = 0; t < 10; ++t)
            // Code t - 1 has the value t; code 9 (a ten) counts 0.
            EXPECT_EQ(BankerDraws(b, t == 0 ? 9 : t - 1), rows[b][t] == 'D') << b << " " << t;
    // When the player stood, the banker draws on 0 to 5 and stands on 6 and 7.
    for (int b = 0; b < 8; ++b) EXPECT_EQ(BankerDraws(b, kNoCard), b <= 5) << b;
}

// The first four cards go in turn to player, banker, player, banker; then come the player's third
// and the banker's third. In the fourth case the player has 2 and draws to 6, the banker has 5 and
// draws a ten, so 6 beats 5.
TEST(BaccaratRules, DealOrderAndThirdCards) {
    struct Case {
        std::vector<int> shoe;
        Hand player, banker;
        int result;
    } cases[] = {
        // Naturals stand: player 8 (3 + 5), banker 3.
        {{2, 0, 4, 1, 30}, {2, 4, kNoCard}, {0, 1, kNoCard}, kPlayerWins},
        // Player 6 and banker 7 both stand.
        {{2, 3, 2, 2, 30}, {2, 2, kNoCard}, {3, 2, kNoCard}, kBankerWins},
        // Player 6 stands, banker 4 draws.
        {{2, 1, 2, 1, 4}, {2, 2, kNoCard}, {1, 1, 4}, kBankerWins},
        // Player 2 draws a 4; banker 5 draws on a 4.
        {{0, 1, 0, 2, 3, 9}, {0, 0, 3}, {1, 2, 9}, kPlayerWins},
        // Player 2 draws an 8; banker 3 stands on an 8.
        {{0, 1, 0, 0, 7, 9}, {0, 0, 7}, {1, 0, kNoCard}, kBankerWins},
        // Player 3 + 4 stands on 7, banker 4 + 3 too: a tie.
        {{2, 3, 3, 2}, {2, 3, kNoCard}, {3, 2, kNoCard}, kTie},
        // Banker natural 9 against player 0: no third cards.
        {{9, 7, 10, 0}, {9, 10, kNoCard}, {7, 0, kNoCard}, kBankerWins},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        size_t pos = 0;
        // at() throws when the shoe runs out, so in the two cases with just four cards a draw too
        // many fails the test.
        const auto d = DealRound([&] { return c.shoe.at(pos++); });
        EXPECT_EQ(d.hands[0], c.player) << i;
        EXPECT_EQ(d.hands[1], c.banker) << i;
        EXPECT_EQ(d.result, c.result) << i;
    }
}

// Results are net of the stake: a tie bet of 100 wins 800, a banker bet of 100 wins 95, a lost bet
// is minus the stake. Player and banker bets get 0 on a tie, and so does an unknown area.
TEST(BaccaratRules, AreaResults) {
    struct Case {
        int area, bet, result, want;
    } cases[] = {
        {kTieArea, 100, kTie, 800},
        {kTieArea, 100, kPlayerWins, -100},
        {kPlayerArea, 100, kPlayerWins, 100},
        {kPlayerArea, 100, kBankerWins, -100},
        {kPlayerArea, 100, kTie, 0},
        {kBankerArea, 100, kBankerWins, 95},
        {kBankerArea, 1000, kPlayerWins, -1000},
        {kBankerArea, 500, kTie, 0},
        {kBankerArea, 0, kBankerWins, 0},
        {3, 100, kTie, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AreaResult(c.area, c.bet, c.result), c.want) << c.area << " " << c.result;
}

TEST(BaccaratRules, ShoeFixedThenShuffled) {
    Shoe shoe(7);
    EXPECT_EQ(shoe.Total(), kShoeCards);
    std::array<int, 52> counts{};
    // Deals the whole shoe; at() throws on a code outside 0 to 51, and every code must turn up
    // once per deck.
    for (int i = 0; i < kShoeCards; ++i) ++counts.at(shoe.Next());
    for (int n : counts) EXPECT_EQ(n, kDecks);
    EXPECT_EQ(shoe.Left(), 0);
    EXPECT_TRUE(shoe.NewShoeIfLow());
    EXPECT_EQ(shoe.Left(), kShoeCards);

    // Three cards would be low for a shuffled shoe. A fixed one is replaced when its last card is
    // gone, and then by a full shoe.
    shoe.Fix({5, 6, 7});
    EXPECT_FALSE(shoe.NewShoeIfLow());  // a fixed shoe plays out
    EXPECT_EQ(shoe.Next(), 5);
    EXPECT_EQ(shoe.Left(), 2);
    shoe.Next();
    shoe.Next();
    EXPECT_TRUE(shoe.NewShoeIfLow());
    EXPECT_EQ(shoe.Left(), kShoeCards);
}
