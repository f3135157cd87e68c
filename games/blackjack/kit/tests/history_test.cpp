/*
 * Checks the round history and the digit and card drawing helpers used beside it. Round builds a
 * fixed record, which History turns into one row, or two when a box was split. The tests compare
 * rows, source cells and screen points with literal numbers. Row indexes in the expectations
 * depend on the Add calls before them.
 */
#include "blackjack/History.h"

#include <gtest/gtest.h>

#include <vector>

#include "blackjack/Digits.h"
#include "blackjack/Messages.h"

namespace {

using namespace blackjack;

// Fills places from the front and leaves the rest as EmptyHand made them; the list must not be
// longer than a Hand.
Hand H(std::initializer_list<uint8_t> cards) {
    Hand h = EmptyHand();
    size_t i = 0;
    for (uint8_t c : cards) h[i++] = c;
    return h;
}

// Box 1 has 19, box 2 an ace and a king, box 3 goes over with 26, against a dealer's 18. The
// amounts fit bets of 100, 100 and 200 at 5 in 100: 143 is 150 less 7. With splitBox2, box 2 gets
// a second hand of 13 that loses 100.
HistoryRecord Round(int32_t value, bool splitBox2 = false) {
    HistoryRecord r;
    r.value = value;
    r.dealerCards = H({0x0A, 0x08});
    r.cards = {H({0x0A, 0x09}), H({0x01, 0x0D}), H({0x0A, 0x06, 0x0A})};
    r.amounts = {95, 143, -200};
    if (splitBox2) {
        r.split[1] = 1;
        r.secondAmounts[1] = -100;
        r.secondCards[1] = H({0x08, 0x05});
    }
    return r;
}

TEST(History, RowsFromTheRecord) {
    History h;
    h.Add(Round(1));
    EXPECT_EQ(h.Count(), 1);
    const auto& row = h.Rows()[0];
    EXPECT_EQ(row.dealerTotal, 18);
    EXPECT_EQ(row.totals, (std::array<int32_t, 3>{19, kNaturalTotal, 26}));
    EXPECT_EQ(row.amounts[2], -200);

    h.Add(Round(2, true));
    EXPECT_EQ(h.Count(), 3);
    EXPECT_EQ(h.Rows()[2].value, kSecondHandRow);
    EXPECT_EQ(h.Rows()[2].amounts[1], -100);
    EXPECT_EQ(h.Rows()[2].totals[1], 13);
    EXPECT_EQ(h.Rows()[2].cards[0][0], kNoCard);  // box 1 was not split
    // A split box shows no natural; the others keep theirs.
    HistoryRecord r = Round(3);
    r.split[1] = 1;
    h.Add(r);
    EXPECT_EQ(h.Rows()[3].totals[1], 21);
    // The dealer's mark is its own.
    r = Round(4);
    r.dealerCards = H({0x01, 0x0B});
    r.split[0] = 1;
    h.Add(r);
    // Round 3 was split and took rows 3 and 4, so round 4 starts at row 5.
    EXPECT_EQ(h.Rows()[5].dealerTotal, kNaturalTotal);
}

TEST(History, OldestRowsMakeRoom) {
    History h;
    for (int i = 1; i <= 15; ++i) h.Add(Round(i));
    EXPECT_EQ(h.Count(), 15);
    h.Add(Round(16));
    EXPECT_EQ(h.Count(), 15);
    EXPECT_EQ(h.Rows()[0].value, 2);
    EXPECT_EQ(h.Rows()[14].value, 16);
    // A split round takes two rows and drops two.
    h.Add(Round(17, true));
    EXPECT_EQ(h.Count(), 15);
    // Rounds 2 and 3 went, which leaves 13 rows for rounds 4 to 16 plus the two new ones.
    EXPECT_EQ(h.Rows()[0].value, 4);
    EXPECT_EQ(h.Rows()[14].value, kSecondHandRow);
    // Dropping the oldest would leave a second-hand row first: it goes too.
    History s;
    s.Add(Round(1, true));
    for (int i = 2; i <= 14; ++i) s.Add(Round(i));
    EXPECT_EQ(s.Count(), 15);
    s.Add(Round(15));
    // Round 1 held two rows and both leave for one new row: 15 - 2 + 1 = 14. The freed last row
    // must read as empty, hence the value 0 at index 14.
    EXPECT_EQ(s.Count(), 14);
    EXPECT_EQ(s.Rows()[0].value, 2);
    EXPECT_EQ(s.Rows()[13].value, 15);
    EXPECT_EQ(s.Rows()[14].value, 0);
    // Fourteen rows and a split round: one row goes.
    History f;
    for (int i = 1; i <= 14; ++i) f.Add(Round(i));
    f.Add(Round(15, true));
    EXPECT_EQ(f.Count(), 15);
    EXPECT_EQ(f.Rows()[0].value, 2);
}

TEST(History, HoverSelectsTheRoundsFirstRow) {
    History h;
    h.Add(Round(1));
    h.Add(Round(2, true));
    // Row 2 is the second hand of round 2, so the selection moves up to row 1; row 3 is past the
    // last filled row.
    EXPECT_EQ(h.SelectRow(2), 1);
    EXPECT_EQ(h.SelectRow(0), 0);
    EXPECT_EQ(h.SelectRow(3), std::nullopt);
    EXPECT_TRUE(h.TwoRows(1));
    EXPECT_FALSE(h.TwoRows(0));
    EXPECT_FALSE(h.TwoRows(14));  // no row 15 to look at
}

TEST(History, DecodedFromItsMessage) {
    const HistoryRecord r = Round(9, true);
    const auto in = DecodeIncoming(Game018(), EncodeHistory(r));
    ASSERT_TRUE(in);
    EXPECT_EQ(std::get<HistoryRecord>(*in), r);
    EXPECT_EQ(EncodeHistory(r)[88], 1);      // box 2 split flag
    EXPECT_EQ(EncodeHistory(r)[116], 0x08);  // box 2 second cards
}

TEST(History, Cells) {
    EXPECT_EQ(RowNumberCells(7), (std::array<int, 3>{0, 0, 7}));
    EXPECT_EQ(RowNumberCells(-1), (std::array<int, 3>{11, 11, 11}));
    EXPECT_EQ(RowNumberCells(123), (std::array<int, 3>{1, 2, 3}));
    struct Case {
        int32_t total, amount;
        std::optional<Point> src;
    };
    // Cells are 22 wide, one column per total, and y picks the result: 0 won, 20 lost, 40 even. A
    // total of 23 counts as lost even at amount 0, 255 has its own cell whatever the sign, and 0
    // draws nothing.
    const std::vector<Case> cells = {
        {0, 5, std::nullopt},          {255, -100, Point{0, 40}},   {255, 100, Point{0, 40}},
        {23, 0, Point{23 * 22, 20}},   {19, 95, Point{19 * 22, 0}}, {18, 0, Point{18 * 22, 40}},
        {17, -10, Point{17 * 22, 20}},
    };
    for (const auto& c : cells) {
        const auto b = TotalCell(c.total, c.amount, {38, 60});
        EXPECT_EQ(bool(b), bool(c.src)) << c.total;
        // Skipped when either is empty, so a mismatch reported just above does not also read an
        // empty optional.
        if (b && c.src) {
            EXPECT_EQ(b->src, *c.src) << c.total << "/" << c.amount;
        }
    }
    const auto a = AmountCellsFor(-250, 100, 100);
    // The first cell is the sign, 10 for plus and 11 for minus, and 12 is a blank. Five cells
    // remain for digits, so 123456 below shows 23456.
    EXPECT_EQ(a.cells, (std::array<int, 6>{11, 12, 12, 2, 5, 0}));
    EXPECT_EQ(a.pointX, 147);
    EXPECT_EQ(AmountCellsFor(123456, 1, 0).cells, (std::array<int, 6>{10, 2, 3, 4, 5, 6}));
    EXPECT_EQ(AmountCellsFor(123456, 1, 0).pointX, std::nullopt);
    EXPECT_EQ(AmountCellsFor(5, 1, 0).cells, (std::array<int, 6>{10, 12, 12, 12, 12, 5}));
}

TEST(History, CardCornersUseTheCardTable) {
    // 0x00 draws nothing but keeps its place: 0x81 stands at place 2, and 10 + 2 * 16 gives x 42.
    // Pictures lie ten to a row, so 61 is column 1 of row 6.
    const auto b = CardCorners(H({0x41, 0x00, 0x81, 0x0A, 0x01, 0x02}), {10, 20});
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[0].src, (Point{1 * 66, 6 * 97}));  // 0x41: picture 61, a face
    EXPECT_EQ(b[1].src, (Point{3 * 66, 5 * 97}));  // 0x81 face down: picture 53, a back
    EXPECT_EQ(b[1].at, (Point{42, 20}));
    EXPECT_EQ(b[4].at, (Point{10, 40}));  // place 5 opens the second row
    EXPECT_EQ(b[4].h, 28);
    EXPECT_EQ(b[0].h, 30);
}

TEST(Digits, ShowDigits) {
    auto cells = [](const std::vector<DigitCell>& d) {
        std::vector<int> out;
        for (const auto& c : d) out.push_back(c.visible ? c.cell : -1);
        return out;
    };
    // 5 at 100 in eight places: 0.05.
    auto d = DigitCells({700, 580}, 12, 0, 5, 8, 100, 0, false);
    // Lowest digit first, with the decimal point as an extra last entry. Cell 10 is a blank, and
    // zeros are kept up to the units place.
    EXPECT_EQ(cells(d), (std::vector<int>{5, 0, 0, 10, 10, 10, 10, 10, 11}));
    EXPECT_EQ(d[8].at, (Point{700 + 12 * 6 - 1, 580}));
    EXPECT_EQ(d[0].at, (Point{700 + 12 * 7, 580}));
    EXPECT_EQ(cells(DigitCells({1, 1}, 8, 0, 0, 4, 1, 0, false)),
              (std::vector<int>{0, 10, 10, 10, -1}));
    EXPECT_EQ(cells(DigitCells({1, 1}, 8, 0, 1234, 4, 50, 0, false)),
              (std::vector<int>{4, 3, 2, 1, -1}));
    // Negative values show their magnitude; left-aligned starts at x.
    EXPECT_EQ(cells(DigitCells({1, 1}, 8, 0, -12, 3, 1, 11, false)),
              (std::vector<int>{13, 12, 21, -1}));
    const auto left = DigitCells({76, 30}, 8, 0, 2000, 7, 1, 0, true);
    EXPECT_EQ(left[3].at, (Point{76, 30}));
    // 2000 has four digits, so the lowest stands three steps of 8 to the right of x.
    EXPECT_EQ(left[0].at, (Point{76 + 24, 30}));
    EXPECT_FALSE(DigitCells({0, 0}, 39, 0, 12, 2, 1, 0, false)[0].placed);
    EXPECT_EQ(PlainDigitCells(7, 2), (std::vector<int>{7, 10}));
    EXPECT_EQ(PlainDigitCells(0, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(PlainDigitCells(-15, 3), (std::vector<int>{5, 1, 10}));
}

TEST(Digits, CardPaths) {
    const auto p = CardPath(Game018(), 1, 0);
    // Opening frames, flight frames and one landing frame. Game018 opens with five and Game010
    // with four; the flight takes five or four, depending on the path.
    ASSERT_EQ(p.size(), 5u + 5 + 1);
    EXPECT_EQ(p[0].at, (Point{660, 13}));
    EXPECT_EQ(p[0].scale, 60);
    EXPECT_EQ(p[0].kind, keyframe::kShowFace);
    EXPECT_EQ(p[5].at, (Point{500, 65}));
    EXPECT_EQ(p[5].kind, keyframe::kShowDealt);
    EXPECT_EQ(p[9].at, (Point{629, 255}));
    EXPECT_EQ(p[10].kind, keyframe::kLand);
    EXPECT_EQ(CardPath(Game018(), 2, PathEntry(1, 1, 3)).back().at, (Point{370 + 30, 290 + 30}));
    EXPECT_EQ(CardPath(Game018(), 3, 9).size(), 5u + 4 + 1);
    const auto g = CardPath(Game010(), 4, PathEntry(0, 0, 2));
    EXPECT_EQ(g.size(), 4u + 5 + 1);
    EXPECT_EQ(g[0].hold, 1);
    EXPECT_EQ(g.back().at, (Point{700, 208}));  // path 4 fans right only
    EXPECT_EQ(CardPath(Game010(), 6, 9).size(), 4u + 4 + 1);
    EXPECT_EQ(CardPath(Game010(), 5, 9).size(), 4u + 5 + 1);
    EXPECT_EQ(CardPath(Game010(), 1, PathEntry(0, 1, 0))[4].at, (Point{530, 65}));
    EXPECT_TRUE(CardPath(Game018(), 7, 0).empty());
    EXPECT_TRUE(CardPath(Game018(), 1, 30).empty());
}

}  // namespace
