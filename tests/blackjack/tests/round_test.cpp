/*
 * Plays the client's Machine through whole rounds and through its time-outs without a window or a
 * socket, on a clock in seconds that is moved by hand. Rig joins it to a BlackjackTable: Pump
 * passes what lands in game.sent to the server and hands the answers back through Receive until
 * nothing is left to forward. Clocked has no server; there a test feeds encoded messages in itself
 * and reads what the machine sent. The checks look at the raw words of sent messages, the
 * machine's public state and the calls noted by Recorder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BlackjackTable.h"
#include "blackjack/Machine.h"
#include "bytes/Bytes.h"

namespace {

using namespace blackjack;

int32_t Id(const Message& m) {
    return bytes::Reader(m).I32(0);
}
// The position is a byte offset, not an index. An action has its code at 20, but the meaning of 20
// and 24 changes with the message and the game: Game018's kBoxBet holds the box offset and then
// the amount, Game010's has the amount at 20.
int32_t Word(const Message& m, size_t at) {
    return bytes::Reader(m).I32(at);
}

// What the screen was asked to do.
struct Recorder : Presenter {
    std::vector<int> sounds;
    std::vector<std::string> debug;
    std::vector<std::pair<int, int>> hands;  // landed cards: seat, hand
    int closed = 0, endPanels = 0;
    void PlaySound(int slot) override { sounds.push_back(slot); }
    void Debug(const std::string& line) override { debug.push_back(line); }
    void ShowHand(int seat, int hand) override { hands.push_back({seat, hand}); }
    void CloseProgram() override { ++closed; }
    void ShowEndPanel() override { ++endPanels; }
};

// The machine and the table server joined: what one sends the other gets.
struct Rig {
    const BlackjackVariant& v;
    // Declared before game, whose constructor takes it: members are built in the order of
    // declaration, whatever the initializer list says.
    Recorder screen;
    Machine game;
    bjserver::BlackjackTable server;
    int64_t now = 1000;
    int frame = 0;
    size_t forwarded = 0;
    std::vector<Message> toGame;  // what the server answered, in order
    bool serverOn = true;

    Rig(const BlackjackVariant& variant, bjserver::TableSettings s, uint32_t seed = 1)
        : v(variant), game(variant, screen), server(std::move(s), seed) {}

    void Pump() {
        // Receive can append to game.sent while this runs, so the loop tests the size afresh and
        // works on a copy of the message, which a growing vector cannot move. With serverOn false
        // the messages still count as forwarded and are dropped, not kept for later.
        while (forwarded < game.sent.size()) {
            const Message m = game.sent[forwarded++];
            if (!serverOn) continue;
            for (const auto& r : server.Handle(m, now)) {
                toGame.push_back(r);
                game.Receive(r, now);
            }
        }
    }
    void Load(int ownSeat, int roomLevel = 0, int roomMode = 3, int moneyUnit = 1) {
        Machine::Room room;
        room.ownSeat = ownSeat;
        room.roomLevel = roomLevel, room.roomMode = roomMode, room.moneyUnit = moneyUnit;
        room.names[size_t(ownSeat)] = "Player";
        room.money.fill(0);
        // The machine starts from the server's own figure, so the two money counts can be compared
        // after a round.
        room.money[size_t(ownSeat)] = server.Money();
        game.Load(room, now);
        Pump();
    }
    // One frame at the library's 60 frames a second.
    void Frame() {
        // One call is one frame, and the clock gains a second on every 60th. The server ticks
        // first, so its messages are in before the machine runs its own timers for that frame.
        if (++frame % 60 == 0) ++now;
        if (serverOn)
            for (const auto& r : server.Tick(now)) game.Receive(r, now), toGame.push_back(r);
        game.Frame(now);
        Pump();
    }
    // Frames until the condition holds; false after the limit.
    bool Until(const std::function<bool()>& done, int limit = 3000) {
        // The condition is tested before a frame is run, so one that already holds costs no frame.
        // The frame counts measured below rest on this.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // A test notes game.sent.size() and passes it as from, so messages of earlier steps stay out
    // of the count.
    std::vector<Message> SentWithId(int32_t id, size_t from = 0) const {
        std::vector<Message> out;
        for (size_t i = from; i < game.sent.size(); ++i)
            if (Id(game.sent[i]) == id) out.push_back(game.sent[i]);
        return out;
    }
    int SentAction(int32_t code, size_t from = 0) const {
        int n = 0;
        for (const auto& m : SentWithId(kAction, from)) n += Word(m, 20) == code;
        return n;
    }
    void Press(int id) {
        // A failed ASSERT returns from this helper only; the test itself goes on without the
        // press.
        ASSERT_TRUE(game.Shown(id)) << "button " << id;
        game.ButtonUp(id, now);
        Pump();
    }
};

bjserver::TableSettings Game018Table() {
    bjserver::TableSettings s;
    s.variant = &Game018();
    s.ownSeat = 1;
    s.commission = 5;
    s.betTime = 20;
    return s;
}

TEST(BlackjackRound, ThreeBoxesAgainstTheScriptedTable) {
    Rig r(Game018(), Game018Table());
    // The low digit is the rank. Two passes over boxes 1, 2, 5 and the dealer give 10+9 = 19, ace
    // and king = 21, 10+6 = 16 and 10+8 = 18. The ninth card is box 5's hit, 26 and bust.
    const uint8_t cards[] = {0x0A, 0x01, 0x1A, 0x2A, 0x09, 0x0D, 0x06, 0x08, 0x3A};
    r.server.ScriptCards(cards);
    r.Load(1);
    const auto joins = r.SentWithId(kJoin);
    ASSERT_EQ(joins.size(), 3u);
    const int32_t boxes[] = {1, 2, 5};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Word(joins[i], 16), boxes[i]);
        EXPECT_EQ(Word(joins[i], 20), 20051028);
        EXPECT_EQ(Word(joins[i], 24), 20070521);
    }
    ASSERT_TRUE(r.Until([&] { return r.game.step == 2; }));
    EXPECT_EQ(r.SentWithId(kJoined).size(), 3u);

    // A chip on each bet area, two on the box of offset 4.
    const size_t before = r.game.sent.size();
    r.game.MouseDown(640, 280, r.now);
    r.game.MouseDown(450, 320, r.now);
    r.game.MouseDown(250, 300, r.now);
    r.game.MouseDown(250, 300, r.now);
    r.Pump();
    const auto bets = r.SentWithId(kBoxBet, before);
    ASSERT_EQ(bets.size(), 4u);
    // The box goes out as an offset from the own seat 1, so boxes 1, 2 and 5 are 0, 1 and 4. The
    // amount is the box's total, not the added chip: 200 after the second click. Four chips of 100
    // leave 99600.
    EXPECT_EQ(Word(bets[0], 20), 0);
    EXPECT_EQ(Word(bets[1], 20), 1);
    EXPECT_EQ(Word(bets[3], 20), 4);
    EXPECT_EQ(Word(bets[3], 24), 200);
    EXPECT_EQ(r.game.seats[1].money, 99600);
    // Above the maximum: refused with its sound, nothing changes.
    r.game.chipValue = 20000;
    r.game.MouseDown(640, 280, r.now);
    EXPECT_EQ(r.screen.sounds.back(), sound::kRefuse);
    EXPECT_EQ(r.game.seats[1].hands[0].bet, 100);
    EXPECT_EQ(r.game.sent.size(), before + 4);
    r.game.chipValue = 100;

    const size_t atDeal = r.game.sent.size();
    r.Press(button::kDeal);
    EXPECT_EQ(r.SentWithId(kBetsConfirmed, atDeal).size(), 3u);

    // Every dealt card sounds and reaches its record only on landing.
    ASSERT_TRUE(r.Until([&] { return r.game.dealPending; }));
    EXPECT_EQ(r.game.seats[1].hands[0].cards[0], kNoCard);
    ASSERT_TRUE(r.Until([&] { return !r.game.dealPending; }));
    int cardSounds = 0;
    for (int s : r.screen.sounds) cardSounds += s == sound::kCard;
    // Four hands of two cards, the dealer's covered one included. The ninth card of the script is
    // not drawn until box 5 hits.
    EXPECT_EQ(cardSounds, 8);
    EXPECT_EQ(r.screen.hands.size(), 8u);
    EXPECT_EQ(HandLabel(r.game.seats[1].hands[0].cards), "19");
    EXPECT_EQ(HandLabel(r.game.seats[2].hands[0].cards), "21");
    EXPECT_EQ(r.game.seats[0].hands[0].cards[1], kCardBack);

    // Box 1 stands; box 2's natural goes out after 45 frames.
    ASSERT_TRUE(r.Until([&] { return r.game.step == 10 && r.game.Shown(button::kStand); }));
    EXPECT_EQ(r.game.actingBox, 1);
    r.Press(button::kStand);
    ASSERT_TRUE(r.Until([&] { return r.game.naturalShow; }));
    const int naturalStart = r.frame;
    ASSERT_TRUE(r.Until([&] { return r.SentAction(kNaturalShown) == 1; }));
    // The span is one frame more than the named count, here 46 for 45; the bust below gives 41 for
    // 40 and the settlement 101 for 100.
    EXPECT_EQ(r.frame - naturalStart, 46);
    // Box 5 hits a 10: the bust shows for 40 frames, then 95.
    ASSERT_TRUE(r.Until([&] { return r.game.actingBox == 5 && r.game.Shown(button::kHit); }));
    r.Press(button::kHit);
    ASSERT_TRUE(r.Until([&] { return r.game.bustShow; }));
    const int bustStart = r.frame;
    ASSERT_TRUE(r.Until([&] { return r.SentAction(kBustShown) == 1; }));
    EXPECT_EQ(r.frame - bustStart, 41);

    // Settlement: 96 at frame 100, then the new round's three joins.
    ASSERT_TRUE(r.Until([&] { return r.game.step == 14; }));
    const size_t atSettle = r.game.sent.size();
    const int settleStart = r.frame;
    ASSERT_TRUE(r.Until([&] { return r.SentAction(kReady, atSettle) >= 1; }));
    EXPECT_EQ(r.frame - settleStart, 101);
    // Box 1 wins 100 less 5 percent, 95; box 2's natural pays 150 less 7.5, booked as 143; box 5
    // loses 200. Together that is +38 on the starting 100000.
    EXPECT_EQ(r.game.seats[1].money, 100038);
    EXPECT_EQ(r.game.history.Count(), 1);
    EXPECT_EQ(r.game.history.Rows()[0].amounts, (std::array<int32_t, 3>{95, 143, -200}));
    ASSERT_TRUE(r.Until([&] { return r.SentWithId(kJoin, atSettle).size() == 3; }));
    // The joins after a settlement carry 0 in this word, where those sent on loading carried
    // 20051028.
    for (const auto& j : r.SentWithId(kJoin, atSettle)) EXPECT_EQ(Word(j, 20), 0);
    EXPECT_EQ(r.server.Money(), 100038);

    // Re-bet repeats the three bets.
    ASSERT_TRUE(r.Until([&] { return r.game.step == 2; }));
    const size_t round2 = r.game.sent.size();
    // In the betting step this button lays the last round's bets again, 100, 100 and 200, with no
    // click on the table.
    r.Press(button::kSixteen);
    EXPECT_EQ(r.game.seats[2].hands[0].bet, 100);
    EXPECT_EQ(r.game.seats[5].hands[0].bet, 200);
    r.Press(button::kDeal);
    const auto again = r.SentWithId(kBetsConfirmed, round2);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(Word(again[2], 24), 200);
}

TEST(BlackjackRound, LeavingRepeatsTheLeaveAndThenTheWindowCloses) {
    Rig r(Game018(), Game018Table());
    r.Load(1);
    ASSERT_TRUE(r.Until([&] { return r.game.step == 2; }));
    EXPECT_FALSE(r.game.CloseRequested(true, r.now));  // the money panel is busy
    EXPECT_EQ(r.game.step, 2);
    r.Press(button::kExit);
    EXPECT_EQ(r.SentAction(kLeaving), 1);
    // From here no answer reaches the machine, so the repeats below come from its own timer. The
    // mark taken next leaves out what the button press itself sent.
    r.serverOn = false;
    const size_t at = r.game.sent.size();
    // 660 frames are 11 seconds, room for two bursts of three leaves, hence the six.
    for (int i = 0; i < 60 * 11; ++i) r.Frame();
    // The end panel, then the leave three times every 5 s.
    EXPECT_EQ(r.SentWithId(kLeave, at).size(), 6u);
    EXPECT_EQ(r.screen.endPanels, 1);
    EXPECT_TRUE(r.game.CloseRequested(false, r.now));
}

TEST(BlackjackRound, BankerTableWithBots) {
    bjserver::TableSettings s;
    s.variant = &Game010();
    s.ownSeat = 3;
    s.commission = 50;
    s.betTime = 10;
    s.bots = {{1, 100, 5000, "Bot1"}, {5, 100, 5000, "Bot5"}};
    Rig r(Game010(), s, 5);
    // Bot 1: 9,8; player 10,7; bot 5: 10,6 hits; dealer A up, K down.
    const uint8_t cards[] = {0x09, 0x0A, 0x1A, 0x01, 0x08, 0x17, 0x06, 0x0D};
    r.server.ScriptCards(cards);
    r.Load(3, 1);
    EXPECT_EQ(r.SentWithId(kJoin).size(), 1u);
    EXPECT_EQ(Word(r.SentWithId(kJoin)[0], 24), 20081016);
    ASSERT_TRUE(r.Until([&] { return r.game.step == 2; }));
    EXPECT_EQ(r.SentAction(kReady), 1);  // 65001 answers 96 first
    // One 100 chip, and deal raises it to the minimum of 500.
    EXPECT_EQ(r.game.chipValue, 500);
    r.Press(button::kChip1);
    r.game.MouseDown(400, 350, r.now);
    const size_t at = r.game.sent.size();
    r.Press(button::kDeal);
    const auto raised = r.SentWithId(kBoxBet, at);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(Word(raised[0], 20), 500);
    const auto confirmed = r.SentWithId(kBetsConfirmed, at);
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(Word(confirmed[0], 24), 1);
    EXPECT_EQ(r.game.seats[3].money, 100000 - 500);
    // Insurance against the dealer's natural leaves the money where it was.
    ASSERT_TRUE(r.Until([&] { return r.game.Shown(button::kInsure); }));
    r.Press(button::kInsure);
    // Either state means the first round is settled: the machine is past the settlement, or the
    // server is already in round 2.
    ASSERT_TRUE(r.Until(
        [&] { return r.game.step == 15 || (r.game.step == 13 && r.server.Round() == 2); }, 5000));
    EXPECT_EQ(r.server.Money(), 100000);
}

TEST(BlackjackRound, ReceiveGate) {
    Recorder screen;
    Machine m(Game018(), screen);
    // Before Load a message stamps lastMessageTime and changes nothing else checked here.
    m.Receive(EncodeJoinAccepted(3), 10);
    EXPECT_EQ(m.step, 0);  // not loaded
    EXPECT_EQ(m.lastMessageTime, 10);
    Machine::Room room;
    room.ownSeat = 1;
    m.Load(room, 20);
    m.Receive(EncodeBetOpen(30), 21);
    EXPECT_EQ(m.step, 2);
    // A marker value: a second bet opening that was taken would set the countdown again and
    // overwrite the 5.
    m.stepTimeout = 5;
    m.Receive(EncodeBetOpen(30), 22);  // already betting: nothing
    EXPECT_EQ(m.stepTimeout, 5);
    m.Receive(EncodeStep({1, 16, 4}), 23);
    // The time stamp moves even for refused messages, as the check after the loop shows, so a
    // server that is being ignored does not count as silent.
    for (const Message& msg : {EncodeBetOpen(30), EncodePause(), EncodeJoinAccepted(9)}) {
        m.Receive(msg, 24);
        EXPECT_EQ(m.step, 16);
    }
    EXPECT_EQ(m.lastMessageTime, 24);
    m.Receive(EncodeStep({1, 12, 4}), 25);
    EXPECT_EQ(m.step, 16);  // only 14-18 while skipping
    m.Receive(EncodeStep({1, 14, 4}), 25);
    EXPECT_EQ(m.step, 14);
    m.Receive(EncodeStep({255, 17, 4}), 26);
    EXPECT_EQ(m.step, 17);
    m.Receive(EncodeStep({1, 2, 4}), 27);
    EXPECT_EQ(m.step, 17);  // leaving: nothing more is taken
    EXPECT_EQ(m.lastMessageTime, 27);
}

// Timers on a hand-moved clock, one frame a call.
struct Clocked {
    Recorder screen;
    Machine m;
    int64_t now = 100;
    explicit Clocked(const BlackjackVariant& v, int ownSeat = 1) : m(v, screen) {
        Machine::Room room;
        room.ownSeat = ownSeat;
        room.money.fill(100000);
        m.Load(room, now);
        // Loading already sent the joins; clearing them lets the counts of a test start from 0.
        m.sent.clear();
    }
    void Run(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // One frame a second makes time-outs quick to reach but lets frame counts lag far
            // behind: 40 seconds are just 40 frames.
            ++now;
            m.Frame(now);
        }
    }
    int Count(int32_t id, int32_t code = -1) {
        int n = 0;
        for (const auto& s : m.sent) n += Id(s) == id && (code < 0 || Word(s, 20) == code);
        return n;
    }
};

TEST(BlackjackTimers, RejoinStep7Step8AndTheStand) {
    Clocked c(Game018());
    c.m.Receive(EncodeStep({1, 3, 1}), c.now);
    c.Run(14);
    EXPECT_EQ(c.Count(kJoin), 0);
    c.Run(1);
    EXPECT_EQ(c.Count(kJoin), 3);
    c.Run(30);
    // Three boxes join at a time, so nine joins by 45 s are three tries. After the third the
    // machine gives up and leaves.
    EXPECT_EQ(c.Count(kJoin), 9);
    EXPECT_EQ(c.m.step, 17);

    Clocked i(Game018());
    Table t{};
    // The bet and the open hand of 5 and 6 give box 1 something to insure. The watcher at the end
    // of this test has neither and passes by itself.
    t[1].hands[0].bet = 100;
    t[1].hands[0].cards = {0x05, 0x06, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    t[1].money = 100000;
    i.m.Receive(EncodeSnapshot(t), i.now);
    i.m.Receive(EncodeStep({1, 7, 1}), i.now);
    EXPECT_TRUE(i.m.Shown(button::kInsure));
    i.Run(5);
    // The pass is due on the sixth second: nothing after 5, one after 6. Step 8 then answers every
    // 3 s, three times in 9.
    EXPECT_EQ(i.Count(kAction, kPass), 0);
    i.Run(1);
    EXPECT_EQ(i.Count(kAction, kPass), 1);
    EXPECT_EQ(i.m.waitReason, kWaitInsuranceTimeout);
    i.m.Receive(EncodeStep({1, 8, 1}), i.now);
    i.Run(9);
    EXPECT_EQ(i.Count(kAction, kStep8Answer), 3);

    // The acting box: stand one second after the countdown's 0.
    i.m.Receive(EncodeStep({1, 10, 1}), i.now);
    EXPECT_TRUE(i.m.Shown(button::kHit));
    i.Run(10);
    EXPECT_EQ(i.m.stepTimeout, 0);
    EXPECT_FALSE(i.m.Shown(button::kHit));
    EXPECT_EQ(i.Count(kAction, kStand), 0);
    i.Run(1);
    EXPECT_EQ(i.Count(kAction, kStand), 1);
    EXPECT_EQ(i.m.waitReason, kWaitActTimeout);

    // A watcher's Step 7 passes every 7 s.
    Clocked w(Game018(), 0);
    w.m.Receive(EncodeStep({1, 7, 1}), w.now);
    w.Run(14);
    EXPECT_EQ(w.Count(kAction, kPass), 2);
}

TEST(BlackjackTimers, NoTimeOutWhileAScriptPlays) {
    Clocked c(Game018());
    c.m.Receive(EncodeStep({1, 13, 1}), c.now);
    DealScript d;
    // Twelve entries for a hand of ten places, so the place wraps round and the last two entries
    // land on 0 and 1 again.
    for (int i = 0; i < 12; ++i) d.entries[size_t(i)] = {1, 0, i % 10, uint8_t(0x02)};
    c.m.Receive(EncodeDeal(d), c.now);
    c.Run(40);  // one frame a second: the script outlasts the waiting report
    EXPECT_EQ(c.Count(kWaiting), 0);
    // Without this check the missing report would prove little, as the script might have ended
    // early.
    EXPECT_TRUE(c.m.dealPending);
}

TEST(BlackjackTimers, SettlementEndsAfterItsTimeAndFrames) {
    Clocked c(Game018());
    c.m.Receive(EncodeStep({1, 14, 1}), c.now);
    // The clock stands 5 s ahead for all 90 calls, so the time condition is met from the first and
    // the frame count alone holds the step. The 91st call ends it.
    for (int i = 0; i < 90; ++i) c.m.Frame(c.now + 5);
    EXPECT_EQ(c.m.step, 14);  // 3 s over, but not yet frame 90
    c.m.Frame(c.now + 5);
    EXPECT_EQ(c.m.step, 15);

    Clocked g(Game010(), 3);
    g.m.Receive(EncodeStep({3, 14, 1}), g.now);
    // Game010 ends the step on its eighth second after as many frames, so Game018's wait for 90
    // frames does not apply to it.
    g.Run(7);
    EXPECT_EQ(g.m.step, 14);
    g.Run(1);
    EXPECT_EQ(g.m.step, 15);
}

TEST(BlackjackTimers, SilentServerLeavesOnceThenCloses) {
    Clocked g(Game010(), 3);
    g.Run(49);
    EXPECT_NE(g.m.step, 17);
    g.Run(1);
    // At least 17, because the machine may already have moved on from leaving within the same
    // frame.
    EXPECT_GE(g.m.step, 17);
    g.Run(4);
    EXPECT_EQ(g.screen.endPanels, 1);
    EXPECT_EQ(g.screen.closed, 0);
    EXPECT_EQ(g.Count(kLeave), 0);
    g.Run(1);
    EXPECT_GE(g.screen.closed, 1);
    EXPECT_EQ(g.screen.debug.back(), "Close...");
}

// Game018 has no watchdog of its own; a server silent for 50 s while the
// game waits for it makes it leave, but betting waits for the player.
TEST(BlackjackTimers, Game018LeavesASilentServerItWaitsFor) {
    Clocked c(Game018());
    c.Run(49);
    EXPECT_EQ(c.m.step, 1);
    c.Run(1);
    EXPECT_EQ(c.m.step, 17);
    EXPECT_EQ(c.Count(kAction, kLeaving), 1);

    Clocked b(Game018());
    b.m.Receive(EncodeBetOpen(20), b.now);
    ASSERT_EQ(b.m.step, 2);
    b.Run(300);
    EXPECT_EQ(b.m.step, 2);
    b.m.MouseDown(640, 280, b.now);
    b.m.ButtonUp(button::kDeal, b.now);
    ASSERT_TRUE(b.m.betsConfirmed);
    // The silence counts from the confirmation, not from the last message: that one is 300 s old
    // by now, yet the machine stays for 49 s more and leaves on the 50th.
    b.Run(49);
    EXPECT_EQ(b.m.step, 2);
    b.Run(1);
    EXPECT_EQ(b.m.step, 17);
    EXPECT_EQ(b.Count(kAction, kLeaving), 1);
}

TEST(BlackjackTimers, BankerBettingTimer) {
    Clocked g(Game010(), 3);
    g.m.Receive(EncodeBetOpen(10), g.now);
    g.m.MouseDown(400, 350, g.now);
    g.Run(10);
    // The time-out sends the bet as it lies and an unconfirmed 35003.
    EXPECT_EQ(g.m.step, 13);
    EXPECT_EQ(g.m.waitReason, kWaitBetTimeout);
    ASSERT_EQ(g.Count(kBetsConfirmed), 1);
    EXPECT_EQ(Word(g.m.sent.back(), 24), 0);
    // One kBoxBet from the click and one from the time-out. The 0 in the confirmation marks it as
    // not confirmed by the player; a pressed deal sends 1 there.
    EXPECT_EQ(g.Count(kBoxBet), 2);

    // Confirmed: 35003 again at BetTime + 3 s, then every 6 s.
    Clocked h(Game010(), 3);
    h.m.Receive(EncodeBetOpen(10), h.now);
    h.m.MouseDown(400, 350, h.now);
    h.m.ButtonUp(button::kDeal, h.now);
    EXPECT_EQ(h.Count(kBetsConfirmed), 1);
    // With a bet time of 10 the repeat is due at 13 s, so 12 s still show the one from the button.
    // The next follows at 19 s.
    h.Run(12);
    EXPECT_EQ(h.Count(kBetsConfirmed), 1);
    h.Run(1);
    EXPECT_EQ(h.Count(kBetsConfirmed), 2);
    h.Run(6);
    EXPECT_EQ(h.Count(kBetsConfirmed), 3);
}

}  // namespace
