/*
 * Checks the blackjack rules with worked values, from card bytes and hand totals through chips,
 * payouts, money texts and limits to table geometry and the byte form of a seat record. Several
 * tests list inputs beside their expected results and loop over them, while the layout tests
 * compare pixel coordinates outright. Where the two programs differ, Game018() or Game010() is
 * passed in, so one rule can have two right answers. The tests share only the helper H and no
 * changing state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blackjack/Cards.h"
#include "blackjack/Layout.h"
#include "blackjack/Money.h"
#include "blackjack/Seats.h"

namespace {

using namespace blackjack;

// Starts from EmptyHand, so places after the given cards keep the empty mark instead of zero,
// which would be a card back. The index is not checked, so the list must fit in a Hand.
Hand H(std::initializer_list<uint8_t> cards) {
    Hand h = EmptyHand();
    size_t i = 0;
    for (uint8_t c : cards) h[i++] = c;
    return h;
}

TEST(Hands, TotalsAndLabels) {
    struct Case {
        const char* name;
        Hand hand;
        int value;
        // No value means no label at all, as for an empty hand or a lone card back; the text "0"
        // would be a different result.
        std::optional<std::string> label;
    };
    // The low four bits of a card byte are its rank, and ranks above ten count ten. One ace may
    // count eleven: A,A,9 is 11+1+9 = 21, while A,6,9 would reach 26 and falls back to 16. The
    // label shows both totals only while the hand is soft and below 21, so A,6 gives "7/17" but
    // A,K just "21".
    const std::vector<Case> cases = {
        {"A,6,9 counts the ace as one", H({0x01, 0x06, 0x09}), 16, "16"},
        {"A,6 is soft", H({0x11, 0x26}), 17, "7/17"},
        {"A,K", H({0x01, 0x0D}), 21, "21"},
        {"A,A,9: the second ace counts one", H({0x01, 0x21, 0x39}), 21, "21"},
        {"5,5,A: the ace comes at ten", H({0x05, 0x15, 0x01}), 21, "21"},
        {"empty", EmptyHand(), 0, std::nullopt},
        {"one back", H({0x00}), 0, std::nullopt},
        {"stops at the first empty place", H({0x0A, 0x80, 0x05}), 10, "10"},
        {"alternate faces count by rank", H({0x4A, 0x7C}), 20, "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HandValue(c.hand), c.value);
        EXPECT_EQ(HandLabel(c.hand), c.label);
    }
}

TEST(Cards, PicturesByTheByteTable) {
    struct Case {
        uint8_t card;
        int previous;
        bool blink;
        int picture;
    };
    // A plain card's picture is suit times 13 plus rank: 0x3D is suit 3, rank 13, so 3*13+13 = 52.
    // Bit 0x40 picks the alternate faces, 60 further on, so 0x7D gives 112. A back switches from 0
    // to 53 on blink, and 0xC0 hands back the previous picture, here 17.
    const std::vector<Case> cases = {
        {0x00, 0, false, 0},  {0x00, 0, true, 53},   {0x01, 0, false, 1},   {0x3D, 0, false, 52},
        {0x41, 0, false, 61}, {0x7D, 0, false, 112}, {0x80, 0, false, 128}, {0x81, 0, false, 53},
        {0xBF, 0, false, 53}, {0xC0, 17, false, 17}, {0xFF, 0, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardPicture(c.card, c.previous, c.blink), c.picture) << int(c.card);
    // An undefined byte repeats the picture before it; an empty place is blank.
    const auto p = HandPictures(H({0x05, 0xC3, 0xC3}));
    EXPECT_EQ(p[1], 5);
    // The second undefined byte also gives 5, so the picture carried along is the last one
    // resolved, not the last valid byte.
    EXPECT_EQ(p[2], 5);
    EXPECT_EQ(p[3], kPictureEmpty);
}

TEST(Chips, StacksByTheProgramsValues) {
    const auto s018 = StackFor(Game018(), 123456);
    // Cells 10, 8, 6 and 4 stand for 100000, 10000, 1000 and 100. Ten places hold 100000 + 2*10000
    // + 3*1000 + 4*100 = 123400, and the 56 that finds no place is the overflow.
    EXPECT_EQ(s018.cells, (std::array<int, 10>{10, 8, 8, 6, 6, 6, 4, 4, 4, 4}));
    EXPECT_EQ(s018.overflow, 56);
    const auto s010 = StackFor(Game010(), 123456);
    EXPECT_EQ(s010.Count(), 10);
    EXPECT_GT(s010.overflow, 0);  // Game010 opens its error box
    EXPECT_EQ(StackFor(Game010(), 10000).cells[0], 8);
    for (int64_t n : {0, -1, -500}) EXPECT_EQ(StackFor(Game018(), n).Count(), 0) << n;
    // 7 is one chip of 5 (cell 1) and two of 1 (cell 0). Unused places hold -1, because 0 is a
    // real chip.
    EXPECT_EQ(StackFor(Game018(), 7).cells,
              (std::array<int, 10>{1, 0, 0, -1, -1, -1, -1, -1, -1, -1}));
}

// A hand over 21 gives None whatever the dealer holds, even 22 against 22. Only then does a dealer
// over 21 count as a win for the hand.
TEST(Payouts, WhichChipsMoveAtSettlement) {
    const struct {
        int dealer, hand;
        Outcome want;
    } cases[] = {
        {20, 21, Outcome::Win},  {22, 12, Outcome::Win},  {22, 22, Outcome::None},
        {18, 18, Outcome::Push}, {21, 21, Outcome::Push}, {19, 17, Outcome::Loss},
        {17, 23, Outcome::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettleOutcome(c.dealer, c.hand), c.want) << c.dealer << " " << c.hand;
}

TEST(Payouts, LessCommissionByProgram) {
    // A natural pays three to two before commission: 37.5 less 5 percent is 35.625 and shows 36.
    // For a bet of 100, 142.5 shows 143, so the fraction is not cut from the result.
    EXPECT_EQ(PayoutShown(Game018(), PayoutKind::Natural, 25, 5), 36);
    EXPECT_EQ(PayoutShown(Game018(), PayoutKind::Win, 100, 5), 95);
    // Insurance pays two to one with no commission taken: 50 gives the full 100.
    EXPECT_EQ(PayoutShown(Game018(), PayoutKind::Insurance, 50, 5), 100);
    EXPECT_EQ(PayoutShown(Game018(), PayoutKind::Natural, 100, 5), 143);
    // Game010 shows the whole win.
    EXPECT_EQ(PayoutShown(Game010(), PayoutKind::Win, 100, 50), 100);
    // The last argument is the base of the rate: 25 in 1000 of 1000 is 25, which leaves 975.
    EXPECT_EQ(WinLessCommission(1000, 25, 1000), 975);
}

TEST(Texts, AmountsByProgramAndRoom) {
    struct Case {
        const BlackjackVariant* v;
        int64_t amount;
        int unit, roomMode;
        std::string bet, now;
    };
    // Game018 divides by the unit and keeps the decimals in the bet, with zeros filled in (1005 at
    // 100 is "10.05"), but cuts the money text to whole units. Game010 ignores the unit in mode 0
    // and uses it with English text in modes 7 and 9.
    const std::vector<Case> cases = {
        {&Game018(), 105, 100, 0, "1.05", "現有:1"},
        {&Game018(), 1005, 100, 0, "10.05", "現有:10"},
        {&Game018(), 1500, 1, 0, "1500", "現有:1500"},
        {&Game018(), 7, 10, 0, "0.7", "現有:0"},
        {&Game010(), 12345, 100, 0, "12345", "現有:12345"},
        {&Game010(), 12345, 100, 7, "123.45", "Current:123.45"},
        {&Game010(), 5, 100, 9, "0.05", "Current:0.05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bet);
        EXPECT_EQ(BetText(*c.v, c.amount, c.unit, c.roomMode), c.bet);
        EXPECT_EQ(MoneyNowText(*c.v, c.amount, c.unit, c.roomMode), c.now);
    }
    EXPECT_EQ(EnglishMoneyText(12345, 100), "  123.45");
    EXPECT_EQ(MoneyAtJoinText(Game018(), 2000, 100, 0), "原有:20");
}

TEST(Limits, ByRoomLevelAndMode) {
    struct Case {
        const BlackjackVariant* v;
        int level, mode;
        BetLimits limits;
    };
    // The four limits are lowest bet, highest bet, first chip's cell and first chip's value. Level
    // 2 of Game018 depends on the mode: the highest bet is 2000 in mode 1 but 5000 in mode 8.
    const std::vector<Case> cases = {
        {&Game018(), 0, 3, {100, 20000, 4, 100}},
        // The first chip is drawn with the chip of its value.
        {&Game018(), 1, 3, {1000, 200000, 6, 1000}},
        {&Game018(), 2, 1, {100, 2000, 4, 100}},
        {&Game018(), 2, 8, {100, 5000, 4, 100}},
        {&Game018(), 7, 3, {100, 20000, 4, 100}},  // out of range counts as 0
        {&Game010(), 1, 0, {500, 10000, 5, 500}},
        {&Game010(), 2, 7, {1000, 200000, 6, 1000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitsFor(*c.v, c.level, c.mode), c.limits) << c.level << "/" << c.mode;
    EXPECT_EQ(RoundLimit(0), 999);
    EXPECT_EQ(RoundLimit(1), 30);
    EXPECT_EQ(RoundLimit(2), 50);
    // A negative setting gets the same 999 as zero.
    EXPECT_EQ(RoundLimit(-3), 999);
}

TEST(Layout, DisplayPositionsAndPaths) {
    // Own seat 3: seats 3, 4, 5, 1, 2 at positions 0-4.
    EXPECT_EQ(SeatsInDisplayOrder(3), (std::array<int, 5>{3, 4, 5, 1, 2}));
    EXPECT_EQ(SeatsInDisplayOrder(0), (std::array<int, 5>{1, 2, 3, 4, 5}));
    // The dealer takes position 5, after the five players, and its path type is 6. Seat 1 sits at
    // position 3 and has type 4, so both types are the position plus one; an unknown seat gives
    // -1.
    EXPECT_EQ(DisplayPosition(3, 0), 5);
    EXPECT_EQ(PathType(3, 0), 6);
    EXPECT_EQ(PathType(3, 1), 4);
    EXPECT_EQ(PathType(3, 9), -1);
    // Seen from seat 3, seat 2 comes after the wrap past seat 5 and seat 4 before it.
    EXPECT_TRUE(PlacedInSecondPass(3, 2));
    EXPECT_FALSE(PlacedInSecondPass(3, 4));
}

TEST(Layout, PlacingRule) {
    const auto p = PlaceSeat(Game018(), 0, false);
    EXPECT_EQ(p[place::kName], (Point{369, 280}));
    EXPECT_EQ(p[place::kMoneyAtJoin], (Point{369, 210}));
    EXPECT_EQ(p[place::kInsuranceChips + 3], (Point{604, 199}));
    EXPECT_EQ(p[place::kBetText], (Point{621, 271}));
    EXPECT_EQ(p[place::kCards + 2], (Point{641, 347}));
    EXPECT_EQ(p[place::Hand(1, place::kCards)], (Point{577, 317}));
    EXPECT_EQ(p[place::Hand(1, place::kBetChips) + 1], (Point{563, 248}));
    EXPECT_EQ(p[place::kPayoutChips], kDealerBank);
    EXPECT_EQ(PlaceSeat(Game018(), 1, true)[place::kPayoutChips], kDealerBankLate);
    // Game010's second hand lies 40 pixels left, its texts 50.
    const auto g = PlaceSeat(Game010(), 0, false);
    EXPECT_EQ(g[place::Hand(1, place::kCards)], (Point{329, 388}));
    EXPECT_EQ(g[place::Hand(1, place::kLabel)], (Point{319, 368}));
    EXPECT_EQ(g[place::Hand(1, place::kBetText)], (Point{330, 350}));
    // The dealer places only its name, money texts, label, first chips and cards.
    const auto d = PlaceSeat(Game018(), kDealerPosition, false);
    EXPECT_EQ(d[place::kMoneyNow], (Point{60, 58}));
    EXPECT_TRUE(d[place::kBetChips]);
    EXPECT_FALSE(d[place::kBetChips + 1]);
    EXPECT_FALSE(d[place::kInsuranceText]);
    EXPECT_FALSE(d[place::Hand(1, place::kCards)]);
}

TEST(Layout, PlayerBoxesStayOnTheTable) {
    // The boxes are the own seat, the next one and the one four further: 1, 2 and 5. Seats past 5
    // are dropped, not wrapped, and only the first count entries are meaningful.
    const Boxes b = PlayerBoxes(Game018(), 1);
    EXPECT_EQ(b.count, 3);
    EXPECT_EQ(b.seats, (std::array<int, 3>{1, 2, 5}));
    const Boxes high = PlayerBoxes(Game018(), 3);  // 3, 4; 7 is no seat
    EXPECT_EQ(high.count, 2);
    EXPECT_EQ(high.seats[1], 4);
    EXPECT_EQ(PlayerBoxes(Game010(), 4).count, 1);
    EXPECT_TRUE(IsPlayerBox(Game018(), 1, 5));
    EXPECT_FALSE(IsPlayerBox(Game018(), 0, 1));  // a watcher has no box
    EXPECT_EQ(BetAreaAt(Game018(), 427, 347), 1);
    // Area 0 is a real hit, so callers must test for an empty result and not for zero.
    EXPECT_EQ(BetAreaAt(Game018(), 616, 255), 0);
    EXPECT_EQ(BetAreaAt(Game018(), 300, 300), std::nullopt);
    EXPECT_EQ(BetAreaAt(Game010(), 371, 326), 0);
}

TEST(Layout, HighlightAndShoe) {
    EXPECT_EQ(HighlightPlace(1, 1)->at, (Point{584, 241}));
    EXPECT_EQ(HighlightPlace(1, 1)->cell, 2);
    EXPECT_EQ(HighlightPlace(0, 5)->cell, 1);
    EXPECT_EQ(HighlightPlace(4, 3)->at, (Point{545, 254}));
    // A cell of -1 still comes with a place to draw at; only the empty result means no highlight.
    EXPECT_EQ(HighlightPlace(4, 3)->cell, -1);
    EXPECT_FALSE(HighlightPlace(1, 0));

    auto visible = [](const std::array<Pile, 5>& p) {
        int n = 0;
        for (auto& x : p) n += x.visible;
        return n;
    };
    EXPECT_EQ(visible(ShoePiles(208, 0)), 5);
    EXPECT_EQ(visible(ShoePiles(0, 0)), 0);
    const auto half = ShoePiles(100, 1);
    EXPECT_EQ(visible(half), 3);
    EXPECT_EQ(half[1].at, (Point{658, 23}));
    // Pile 2 slides 13 steps: 9 left, 4 down.
    EXPECT_EQ(half[2].at, (Point{677 - 9, 16 + 4}));
    EXPECT_EQ(half[2].cell, 1);
    // Pile 2 shows at 100 cards and is gone at 82, which brackets the count where it runs out.
    EXPECT_EQ(ShoePiles(82, 0)[2].visible, false);
}

TEST(Seats, RecordRoundTripsAndSplitIsAFlag) {
    SeatRecord s;
    s.name = "Player";
    s.joinMoney = 1, s.roundMoney = 2, s.money = 3, s.split = 1;
    s.hands[0].bet = 100, s.hands[0].insurance = 50, s.hands[0].cards = H({0x01, 0x0A}),
    s.hands[0].flag = 1;
    s.hands[1].bet = 200;
    std::array<uint8_t, kSeatRecordSize> raw{};
    // Each hand takes 32 bytes: the first bet lies at 40 and the second at 72, the first cards at
    // 52 and the second at 84. The buffer starts zeroed, so the 0x80 at 84 proves that empty
    // places are written out.
    WriteSeat(raw, s);
    EXPECT_EQ(raw[40], 100);
    EXPECT_EQ(raw[48], 50);
    EXPECT_EQ(raw[52], 0x01);
    EXPECT_EQ(raw[68], 1);
    EXPECT_EQ(raw[72], 200);
    EXPECT_EQ(raw[84], 0x80);
    EXPECT_EQ(ReadSeat(raw), s);
    // A stored 7 must read back as 1, so code comparing split with 1 works for such records too.
    raw[36] = 7;
    EXPECT_EQ(ReadSeat(raw).split, 1);
    // A name of twenty bytes with no zero reads twenty bytes.
    for (int i = 0; i < 20; ++i) raw[size_t(i)] = 'a';
    EXPECT_EQ(ReadSeat(raw).name, std::string(20, 'a'));
}

}  // namespace
