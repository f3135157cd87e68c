/*
 * Plays blackjack rounds against an in-memory table, with no socket and no real clock. Client
 * encodes what a player would send, passes it to the table with a hand-set time, and decodes the
 * replies, so the tests check message ids, step numbers, cards and money together. The order of
 * calls matters: join, joined, bets, the answer to step 6, cards shown, then actions, since the
 * table ignores what its current phase does not expect. Scripted cards fix the outcome where a
 * test checks payouts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BlackjackTable.h"
#include "blackjack/Layout.h"
#include "bytes/Bytes.h"

namespace {

using namespace blackjack;
using namespace bjserver;

// Reads the message id from the first four bytes, so replies can be told apart without decoding
// them.
int32_t Id(const Message& m) {
    return bytes::Reader(m).I32(0);
}

std::vector<int32_t> Ids(const std::vector<Message>& ms) {
    std::vector<int32_t> out;
    for (const auto& m : ms) out.push_back(Id(m));
    return out;
}

// Drives a table the way its game does, keeping what came back.
struct Client {
    // Held by reference, so the table must outlive the client.
    BlackjackTable& table;
    const BlackjackVariant& v;
    int own;
    // Seconds, moved only by the tests. The table measures its betting time from the value passed
    // with the messages, so a Tick must use the same scale.
    int64_t now = 1000;
    std::vector<Message> got;

    Client(BlackjackTable& t, const BlackjackVariant& variant, int ownSeat)
        : table(t), v(variant), own(ownSeat) {}

    // Hands the messages over one by one in order and joins their replies, so a check sees the
    // whole burst as one list.
    std::vector<Message> Send(const std::vector<Message>& ms) {
        std::vector<Message> out;
        for (const auto& m : ms) {
            auto r = table.Handle(m, now);
            out.insert(out.end(), r.begin(), r.end());
        }
        got.insert(got.end(), out.begin(), out.end());
        return out;
    }
    std::vector<Message> Send(const Message& m) { return Send(std::vector<Message>{m}); }
    // The seat that sends and the box it acts for are separate: on the three-box table seat 1 also
    // plays boxes 2 and 5.
    std::vector<Message> Act(int box, int32_t code, int32_t value = 0) {
        return Send(EncodeAction(v, own, box, code, value));
    }
    std::vector<Message> Shown() { return Send(EncodeCardsShown(v, own)); }
    // Picks the step numbers, found at byte 20 of a step message, and keeps their order. Other
    // messages are skipped, so an exact match also proves that no extra step was sent.
    std::vector<int> StepsIn(const std::vector<Message>& ms) {
        std::vector<int> out;
        for (const auto& m : ms)
            if (Id(m) == kStep) out.push_back(bytes::Reader(m).I32(20));
        return out;
    }
    // Searches from the end because one burst can hold several snapshots; settling sends two, and
    // the last one has the paid money. ADD_FAILURE does not stop the test, so an empty snapshot is
    // returned for the checks that follow.
    Snapshot LastSnapshot(const std::vector<Message>& ms) {
        for (auto it = ms.rbegin(); it != ms.rend(); ++it)
            if (Id(*it) == kSnapshot) return std::get<Snapshot>(*DecodeIncoming(v, *it));
        ADD_FAILURE() << "no snapshot";
        return {};
    }
    DealScript LastDeal(const std::vector<Message>& ms) {
        for (auto it = ms.rbegin(); it != ms.rend(); ++it)
            if (Id(*it) == kDeal) return std::get<DealScript>(*DecodeIncoming(v, *it));
        ADD_FAILURE() << "no deal";
        return {};
    }
};

TableSettings Game018At1() {
    TableSettings s;
    s.variant = &Game018();
    s.ownSeat = 1;
    s.startMoney = 100000;
    s.commission = 5;
    return s;
}

TEST(BlackjackTable, ScriptedThreeBoxRoundPaysWhatItSends) {
    BlackjackTable table(Game018At1(), 7);
    // Boxes 1, 2, 5 get 10,9 / A,K / 10,6 and a 10; the dealer 10 up, 8 down.
    const uint8_t cards[] = {0x0A, 0x01, 0x1A, 0x2A, 0x09, 0x0D, 0x06, 0x08, 0x3A};
    // One card goes to each betting box in seat order, then one to the dealer, and the same again.
    // Box 1 thus gets the first and fifth cards (10, 9), the dealer the fourth and eighth; the
    // ninth is left for the hit.
    table.ScriptCards(cards);
    Client c{table, Game018(), 1};

    auto r = c.Send(EncodeJoins(c.v, 1, true));
    EXPECT_EQ(Ids(r), (std::vector<int32_t>{kSettings, kSnapshot, kShoe, kJoinAccepted}));
    const auto settings = std::get<Settings>(*DecodeIncoming(c.v, r[0]));
    EXPECT_EQ(settings.commission, 5);
    EXPECT_EQ(settings.round, 1);
    EXPECT_EQ(Ids(c.Send(EncodeJoineds(c.v, 1))), (std::vector<int32_t>{kBetOpen}));

    // The bet index counts from 0, so index 4 is box 5. Stakes leave the money as they are placed:
    // 100000 - 400 = 99600.
    c.Send(EncodeBoxBet(c.v, 1, 0, 100));
    c.Send(EncodeBoxBet(c.v, 1, 1, 100));
    c.Send(EncodeBoxBet(c.v, 1, 4, 200));
    EXPECT_EQ(table.Money(), 99600);
    const int32_t bets[] = {100, 100, 200};
    // Confirming repeats the stakes already placed and must not charge them twice; the final
    // 100038 depends on that.
    r = c.Send(EncodeBetsConfirmed(c.v, 1, bets, 1));
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{6}));

    r = c.Act(0, kStep6Answer);
    EXPECT_EQ(Ids(r), (std::vector<int32_t>{kOtherBets, kSnapshot, kDeal}));
    // The snapshot before the deal holds no cards yet; the deal hides the hole card.
    EXPECT_EQ(c.LastSnapshot(r).seats[1].hands[0].cards[0], kNoCard);
    const DealScript deal = c.LastDeal(r);
    // An entry reads seat, hand, card position, card. Entries 0 to 2 are the boxes' first cards, 3
    // is the dealer's, and 4 to 7 the second pass; entry 8 is the unused slot after those eight
    // cards.
    EXPECT_EQ(deal.entries[0], (DealEntry{1, 0, 0, 0x0A}));
    EXPECT_EQ(deal.entries[3], (DealEntry{0, 0, 0, 0x2A}));
    EXPECT_EQ(deal.entries[7], (DealEntry{0, 0, 1, kCardBack}));
    EXPECT_EQ(deal.entries[8].card, kNoCard);

    // Only the third report (the own seat's) moves the round on.
    const auto shown = EncodeCardsShown(c.v, 1);
    EXPECT_TRUE(c.Send(shown[0]).empty());
    EXPECT_TRUE(c.Send(shown[1]).empty());
    r = c.Send(shown[2]);
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{9}));
    EXPECT_EQ(table.Steps().back().box, 1);

    // A waiting box's action and a repeated answer change nothing.
    EXPECT_TRUE(c.Act(2, kHit, 0).empty());
    c.Act(1, kReady, 1);
    r = c.Act(1, kStand, 0);
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{10}));
    EXPECT_EQ(table.Steps().back().box, 2);
    EXPECT_TRUE(c.Act(1, kStand, 0).empty());
    r = c.Act(2, kNaturalShown, 0);
    EXPECT_EQ(table.Steps().back().box, 5);
    r = c.Act(5, kHit, 0);
    EXPECT_EQ(Ids(r), (std::vector<int32_t>{kSnapshot, kDeal}));
    EXPECT_EQ(c.LastSnapshot(r).seats[5].hands[0].flag, 1);
    EXPECT_EQ(c.LastDeal(r).entries[0], (DealEntry{5, 0, 2, 0x3A}));
    // The bust shown: the dealer turns its card, stands on 18 and settles.
    r = c.Act(5, kBustShown, 0);
    EXPECT_EQ(Ids(r), (std::vector<int32_t>{kStep, kSnapshot, kSnapshot, kHistory, kStep}));
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{12, 14}));
    EXPECT_EQ(c.LastSnapshot(r).seats[0].hands[0].cards[1], 0x08);

    ASSERT_EQ(table.Results().size(), 1u);
    // Box 1 wins 100 less 5 per cent, 95. Box 2's natural pays 3 to 2, 150, and the 7.5 commission
    // costs only 7, leaving 143. Box 5 busts with 26 and loses 200.
    EXPECT_EQ(table.Results()[0].amounts, (std::array<int32_t, 3>{95, 143, -200}));
    const auto history = std::get<HistoryRecord>(*DecodeIncoming(c.v, r[3]));
    EXPECT_EQ(history.amounts, (std::array<int32_t, 3>{95, 143, -200}));
    // The dealer's side is the boxes' total negated: 95 + 143 - 200 = 38.
    EXPECT_EQ(history.dealerAmount, -38);
    EXPECT_EQ(table.Money(), 100038);
    EXPECT_EQ(c.LastSnapshot(r).seats[1].money, 100038);

    // The next join opens round 2 from the new money.
    r = c.Send(EncodeJoins(c.v, 1, false));
    EXPECT_EQ(std::get<Settings>(*DecodeIncoming(c.v, r[0])).round, 2);
    EXPECT_EQ(c.LastSnapshot(r).seats[1].roundMoney, 100038);
    EXPECT_EQ(c.LastSnapshot(r).seats[5].hands[0].bet, 0);
}

TEST(BlackjackTable, BankerTableInsuranceAgainstANatural) {
    TableSettings s;
    s.variant = &Game010();
    s.ownSeat = 3;
    // This variant counts commission per mille, so 50 here equals the 5 per cent of the other
    // table.
    s.commission = 50;
    s.bots = {{1, 100, 5000, "Bot1"}, {5, 100, 5000, "Bot5"}};
    BlackjackTable table(s, 3);
    // Bots 1, 5 and the player at 3: 9,8 / 10,7 / 10,6; the dealer A up, K down.
    const uint8_t cards[] = {0x09, 0x0A, 0x1A, 0x01, 0x08, 0x17, 0x06, 0x0D};
    table.ScriptCards(cards);
    Client c{table, Game010(), 3};
    c.Send(EncodeJoins(c.v, 3, true));
    c.Send(EncodeJoineds(c.v, 3));
    const int32_t bet[] = {100};
    auto r = c.Send(EncodeBetsConfirmed(c.v, 3, bet, 1));
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{6}));
    r = c.Act(3, kStep6Answer);
    EXPECT_EQ(c.LastDeal(r).entries[0].seat, 1);
    EXPECT_EQ(c.LastSnapshot(r).seats[1].hands[0].bet, 100);  // the bots bet
    r = c.Shown();
    // A single step 7, for box 3: the bots are not asked about insurance.
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{7}));
    EXPECT_EQ(table.Steps().back().box, 3);
    r = c.Act(3, kInsure, 0);
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{8}));
    EXPECT_EQ(c.LastSnapshot(r).seats[3].hands[0].insurance, 50);
    // The insurance costs half the bet, so 100 + 50 has left the money.
    EXPECT_EQ(table.Money(), 100000 - 150);
    r = c.Act(3, kStep8Answer);
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{9}));
    EXPECT_EQ(c.LastSnapshot(r).seats[0].hands[0].cards[1], 0x0D);
    r = c.Act(3, kReady, 1);
    // With a dealer natural the round goes straight to the settlement, with no turns for the boxes
    // or the dealer.
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{14}));
    // The bet of 100 is lost, but the insurance returns its 50 and pays 2 to 1: 99850 + 150 =
    // 100000. No commission is taken from it.
    EXPECT_EQ(table.Money(), 100000);
    EXPECT_EQ(table.Results().back().amounts[0], 0);
    EXPECT_EQ(c.LastSnapshot(r).seats[1].money, 4900);  // the bot lost
}

TEST(BlackjackTable, BotsPlayAndThePlayerWaitsItsTurn) {
    TableSettings s;
    s.variant = &Game010();
    s.ownSeat = 3;
    s.commission = 50;
    s.bots = {{1, 100, 5000, "Bot1"}, {5, 100, 5000, "Bot5"}};
    BlackjackTable table(s, 3);
    // Bot 1: 5,6 then 4, 3 (18); player 10,9; bot 5: 10,8; dealer 10 up, 7 down.
    const uint8_t cards[] = {0x05, 0x0A, 0x1A, 0x2A, 0x06, 0x09, 0x18, 0x07, 0x04, 0x03};
    table.ScriptCards(cards);
    Client c{table, Game010(), 3};
    c.Send(EncodeJoins(c.v, 3, true));
    c.Send(EncodeJoineds(c.v, 3));
    c.Send(EncodeBoxBet(c.v, 3, 0, 1000));
    c.now += 30;  // the betting time runs out without a confirm
    // 30 seconds exceed the default betting time of 20, so the bet already placed stands as if
    // confirmed.
    auto r = table.Tick(c.now);
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{6}));
    c.Act(3, kStep6Answer);
    r = c.Shown();
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{9}));
    EXPECT_EQ(table.Steps().back().box, 1);
    // The bot's turn: announced, its cards dealt, nothing asked of the player.
    EXPECT_TRUE(c.Act(3, kStand, 0).empty());
    r = c.Act(3, kReady, 1);
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{10}));
    // The bot holds 11, draws 4 for 15, then 3 for 18, and stops at 17 or more. Both cards go out
    // in one deal.
    EXPECT_EQ(c.LastDeal(r).entries[0], (DealEntry{1, 0, 2, 0x04}));
    EXPECT_EQ(c.LastDeal(r).entries[1], (DealEntry{1, 0, 3, 0x03}));
    // The table waits for the bot's cards to be reported shown before it passes the turn to box 3.
    r = c.Shown();
    EXPECT_EQ(table.Steps().back().box, 3);
    r = c.Act(3, kStand, 0);
    // Bot 5 stands on 18 at once; the dealer stands on 17.
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{10, 12, 14}));
    EXPECT_EQ(table.Money(), 100000 - 1000 + 1000 + 950);  // per mille commission
    EXPECT_EQ(table.Seats()[1].money, 5100 - 5);
}

TEST(BlackjackTable, DoubleSplitAndRefusals) {
    BlackjackTable table(Game018At1(), 1);
    // Box 1: 8,8 split, each hand gets a 3 and 10; box 2 5,6 doubles a 9;
    // dealer 10 up, 7 down. Box 5 bets nothing.
    const uint8_t cards[] = {0x08, 0x05, 0x0A, 0x18, 0x06, 0x07, 0x03, 0x1A, 0x09};
    table.ScriptCards(cards);
    Client c{table, Game018(), 1};
    c.Send(EncodeJoins(c.v, 1, true));
    c.Send(EncodeJoineds(c.v, 1));
    // A bet above the money is refused; a watcher's confirm is ignored.
    c.Send(EncodeBoxBet(c.v, 1, 0, 100001));
    EXPECT_EQ(table.Money(), 100000);
    const int32_t none[] = {0};
    // Sent from seat 0, which is not the player's. Had it counted, betting would have closed with
    // no stakes.
    c.Send(EncodeBetsConfirmed(c.v, 0, none, 1));
    const int32_t bets[] = {1000, 500, 0};
    c.Send(EncodeBetsConfirmed(c.v, 1, bets, 1));
    c.Act(0, kStep6Answer);
    c.Shown();
    c.Act(1, kReady, 1);
    auto r = c.Act(1, kSplit, 0);
    EXPECT_EQ(Ids(r), (std::vector<int32_t>{kSnapshot, kDeal}));
    // This snapshot precedes the new cards: the second 8 has moved to hand 1 with its own stake of
    // 1000, and hand 0 has an empty second place.
    const auto snap = c.LastSnapshot(r);
    EXPECT_EQ(snap.seats[1].split, 1);
    EXPECT_EQ(snap.seats[1].hands[1].bet, 1000);
    EXPECT_EQ(snap.seats[1].hands[1].cards[0], 0x18);
    EXPECT_EQ(snap.seats[1].hands[0].cards[1], kNoCard);
    EXPECT_EQ(c.LastDeal(r).entries[1], (DealEntry{1, 1, 1, 0x1A}));
    EXPECT_TRUE(c.Act(1, kSplit, 0).empty());  // one split a box; waiting for the cards
    r = c.Shown();
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{10}));
    EXPECT_TRUE(c.Act(1, kSplit, 0).empty());
    r = c.Act(1, kStand, 0);
    // Step 11 moves play to the second hand of the same box; only after that hand stands does box
    // 2 get its turn.
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{11}));
    r = c.Act(1, kStand, 1);
    EXPECT_EQ(table.Steps().back().box, 2);
    r = c.Act(2, kDouble, 0);
    EXPECT_EQ(c.LastSnapshot(r).seats[2].hands[0].bet, 1000);
    // A doubled hand takes one card and ends without a stand, so showing that card lets the dealer
    // play.
    r = c.Shown();
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{12, 14}));
    // 11 loses to 17, 18 wins, a doubled 20 wins.
    EXPECT_EQ(table.Results()[0].amounts, (std::array<int32_t, 3>{-1000, 950, 0}));
    EXPECT_EQ(table.Results()[0].secondAmounts[0], 950);
    EXPECT_EQ(table.Money(), 100000 + 950 - 1000 + 950);
}

TEST(BlackjackTable, NoBetSkipsTheRoundAndLeavingEndsIt) {
    BlackjackTable table(Game018At1(), 1);
    Client c{table, Game018(), 1};
    c.Send(EncodeJoins(c.v, 1, true));
    c.Send(EncodeJoineds(c.v, 1));
    EXPECT_TRUE(table.Tick(c.now + 5).empty());
    auto r = table.Tick(c.now + 60);
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{6}));
    r = c.Act(0, kStep6Answer);
    // Step 6 still comes without a bet; its answer then closes the round through 16 and 14, with
    // no deal.
    EXPECT_EQ(c.StepsIn(r), (std::vector<int>{16, 14}));
    EXPECT_FALSE(c.Send(EncodeJoins(c.v, 1, false)).empty());
    c.Act(0, kLeaving);
    EXPECT_TRUE(table.Left());
    EXPECT_TRUE(c.Send(EncodeJoins(c.v, 1, false)).empty());
}

TEST(BlackjackTable, OneSeedOneShoe) {
    BlackjackTable a(Game018At1(), 42), b(Game018At1(), 42), other(Game018At1(), 43);
    // Four decks of 52 cards.
    EXPECT_EQ(a.ShoeCards().size(), 208u);
    EXPECT_EQ(a.ShoeCards(), b.ShoeCards());
    EXPECT_NE(a.ShoeCards(), other.ShoeCards());
    auto sorted = a.ShoeCards();
    std::sort(sorted.begin(), sorted.end());
    auto fresh = FreshShoe();
    std::sort(fresh.begin(), fresh.end());
    // Sorting both removes the order, so equality shows that shuffling neither lost nor duplicated
    // a card. The comparison runs over the table's 208 cards, so fresh must hold at least that
    // many.
    EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), fresh.begin()));
}

}  // namespace
