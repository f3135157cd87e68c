/*
 * Drives a MahjongTable through its messages alone and checks rulings, money and repeatability
 * from what it sends back. Play logs in and shows each server message to a responder, whose
 * answers go into Handle and may bring more messages. HandOver is the stock responder; tests
 * override it for the few messages they care about. Prepared walls and scripts fix the deal where
 * a case needs known tiles. The table waits for the acknowledgements it is owed, so a responder
 * that omits one lets the queue run dry, and the test then fails on its closing counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numeric>
#include <string>

#include "MahjongTable.h"
#include "ScriptedWall.h"
#include "bytes/Bytes.h"

namespace {

using namespace mahjong;
using namespace mahjongserver;

// Reads a 32-bit word at a byte offset. The tests use offset 0 for the message id and 16 for the
// seat, which in a hand result is the winner.
int32_t Word(const Message& m, size_t off) {
    return bytes::Reader(m).I32(off);
}

Message OneWordMsg(int32_t id, int32_t v) {
    OneWord w;
    w.h.id = id;
    w.value = v;
    return Encode(w);
}

// What the game sends back to each server message when it hands every
// decision to the server (auto-play): the acknowledgements it owes, a pass
// for other seats' turns, and a hand-over for its own.
std::vector<Message> HandOver(int client, const Message& m) {
    const int32_t id = Word(m, 0);
    const int32_t seat = Word(m, 16);
    switch (id) {
        case kTableStart:
        case kCatchUpStart:
        case kNextHand:
            return {EncodeBare(kTableStartDone)};
        case kFlowerReveal:
            return {EncodeBare(kFlowersDone)};
        case kHeavenlyReady:
            return {OneWordMsg(kHeavenlyAnswer, 0)};
        case kTurnPrompt:
            if (seat == client) return {OneWordMsg(kAutoHandOver, kTurnPrompt)};
            return {Encode(MakeClaim(kClaim, kClaimPass))};
        case kDraw:
        case kKong:
        case kKongNotRobbed:
            return {OneWordMsg(kDrawDone, seat)};
        case kChow:
        case kPong:
            // After its own chow or pong the client owes a discard, so the acknowledgement is
            // followed by a hand-over, as if a turn had been prompted. For another seat's meld the
            // acknowledgement is enough.
            if (seat == client)
                return {OneWordMsg(kDrawDone, seat), OneWordMsg(kAutoHandOver, kTurnPrompt)};
            return {OneWordMsg(kDrawDone, seat)};
        case kDiscard:
        case kServerDiscard:
            return {EncodeBare(kDiscardDone)};
        case kClaimChance:
            return {OneWordMsg(kAutoHandOver, kClaimChance)};
        case kRobbableKong:
            return {EncodeBare(kKongShown), EncodeBare(kNoRob)};
        case kHandResult:
        case kDrawnHand:
            return {EncodeBare(kContinue)};
        case kNextGame: {
            LoginMessage l;
            l.h.id = kRelogin;
            l.stamp = kLoginStamp;
            return {Encode(l)};
        }
        default:
            return {};
    }
}

Message Login() {
    LoginMessage l;
    l.stamp = kLoginStamp;
    return Encode(l);
}

using Responder = std::function<std::vector<Message>(const Message&)>;

// Feeds the login and then each answer back until stop() says so; returns
// every message the server sent.
std::vector<Message> Play(MahjongTable& t, const Responder& answer,
                          const std::function<bool(const Message&)>& stop, int limit = 20000) {
    std::vector<Message> sent, queue = t.Handle(Login());
    size_t next = 0;
    // The limit ends a play that would otherwise never meet its stop condition. An empty queue
    // ends it too: the table is then waiting for something the responder did not send.
    while (next < queue.size() && limit-- > 0) {
        // Copied, not referenced: the pushes below may reallocate the queue while the message is
        // still in use.
        const Message m = queue[next++];
        sent.push_back(m);
        // The stopping message is recorded but not answered, so the table stays as it was after
        // sending that batch and the caller can inspect it.
        if (stop(m)) break;
        for (const Message& a : answer(m))
            for (Message& r : t.Handle(a)) queue.push_back(std::move(r));
    }
    return sent;
}

// Eight seeded tables, with the client at seat 2 handing over its decisions, are each run to four
// results. Money may only move between seats, so the total is compared at every message and not
// just at the results.
TEST(MahjongTable, FourSeatsPlayHandsWithoutLosingMoney) {
    bool sawDrawnHand = false;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Settings s;
        MahjongTable t(s, seed, 2);
        const int total = t.MoneyTotal();
        int results = 0;
        std::array<int, 4> money{};
        // A running copy of each seat's money, advanced only by the results' amounts. Money that
        // changed anywhere else would show as a mismatch at the next result.
        for (int i = 0; i < 4; ++i) money[size_t(i)] = t.Seat(i).money;
        auto stop = [&](const Message& m) {
            const int32_t id = Word(m, 0);
            if (id == kHandResult) {
                auto r = Decode<HandResult>(m);
                EXPECT_TRUE(r);
                // Ends the play on a result that does not decode, since the checks below read
                // through r.
                if (!r) return true;
                EXPECT_EQ(std::accumulate(r->amount.begin(), r->amount.end(), 0), 0);
                for (int i = 0; i < 4; ++i) {
                    EXPECT_EQ(r->money[size_t(i)], money[size_t(i)] + r->amount[size_t(i)]);
                    money[size_t(i)] = r->money[size_t(i)];
                }
                // Each loser pays the stake times the total of the items.
                const int sum = std::accumulate(r->items.begin(), r->items.end(), 0);
                // At a stake of 100, items adding up to 3 make a loser's amount -300. Zero is
                // accepted as well, for a seat the win does not charge.
                for (int i = 0; i < 4; ++i)
                    if (i != r->winner) {
                        EXPECT_TRUE(r->amount[size_t(i)] == 0 ||
                                    r->amount[size_t(i)] == -s.stake * sum);
                    }
                ++results;
            }
            if (id == kDrawnHand) {
                // The next hand waits for the client's continue, so the wall still shows what
                // ended this one: 16 tiles left, and a further draw would cut into the dead wall.
                EXPECT_EQ(t.WallLeft(), kDeadWall);
                sawDrawnHand = true;
                ++results;
            }
            EXPECT_EQ(t.MoneyTotal(), total);
            return results == 4;
        };
        Play(
            t, [&](const Message& m) { return HandOver(2, m); }, stop);
        EXPECT_EQ(results, 4);
        EXPECT_EQ(t.MoneyTotal(), total);
    }
    // Gathered over all eight seeds, because one table may well end its four hands in wins.
    EXPECT_TRUE(sawDrawnHand) << "no seed ended a hand drawn";
}

// With a quota of one hand the table comes to send kNextGame. HandOver answers that with a
// relogin, and the play stops at the second table start.
TEST(MahjongTable, QuotaEndsTheTableAndARelogInStartsAnother) {
    Settings s;
    s.handsToPlay = 1;
    MahjongTable t(s, 11, 0);
    int tableStarts = 0, nextGames = 0;
    Play(
        t, [&](const Message& m) { return HandOver(0, m); },
        [&](const Message& m) {
            tableStarts += Word(m, 0) == kTableStart;
            nextGames += Word(m, 0) == kNextGame;
            return tableStarts == 2;
        });
    EXPECT_EQ(tableStarts, 2);
    EXPECT_GE(nextGames, 1);
}

// The cases' discards (0-8, 28, 30, 33) lie away from the quiet rest of each
// hand, so no seat claims what a case did not give it.
std::vector<TileCode> Wall(std::array<std::vector<TileCode>, 4> hands, TileCode seventeenth) {
    auto wall = DealtWall(std::move(hands), seventeenth);
    // An empty script wall means a shuffled one, so a deal that DealtWall refused would otherwise
    // run on random tiles without any sign of it.
    EXPECT_EQ(wall.size(), size_t(kWallTiles));
    return wall;
}

// Seat 0 is a computer seat in each case; it deals and is scripted to discard the case's tile. The
// first result, meld or draw after that shows whose claim was allowed. Winds equal to the seat
// numbers make seat 1 next in turn, and so the one seat that may chow.
TEST(MahjongTable, ClaimsAreJudgedByPriority) {
    // Five runs, 0-2 up to 12-14, and a lone 30: another 30 completes the pair and wins.
    const std::vector<TileCode> waitingOn30 = {0, 1, 2,  3,  4,  5,  6,  7,
                                               8, 9, 10, 11, 12, 13, 14, 30};
    struct Case {
        std::string name;
        int client;
        std::array<std::vector<TileCode>, 4> hands;
        TileCode discard;
        std::optional<ClaimMessage> clientClaim;  // else a pass
        int32_t id, seat;                         // what the server does next
    };
    // The discard is added to seat 0's hand later and counts towards the four of its kind: in
    // "pong beats chow" seat 0 has one 4, seat 2 two and seat 3 the last. A pong needs two
    // matching tiles in hand, so a single 28 is refused and a pair is allowed. With 2, 2, 3 in
    // seat 1's hand, a chow of the 4 would split the 2s, so that seat draws instead.
    const std::vector<Case> cases = {
        {"win beats an earlier pong", 3, {{{}, {30, 30}, waitingOn30, {}}}, 30, {}, kHandResult, 2},
        {"first win in turn order",
         1,
         {{{}, {}, waitingOn30, {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 27, 27, 30}}},
         30,
         {},
         kHandResult,
         2},
        {"pong beats chow", 3, {{{}, {2, 3, 5, 6}, {4, 4}, {4}}}, 4, {}, kPong, 2},
        {"chow by the next seat", 3, {{{}, {2, 3}, {}, {}}}, 4, {}, kChow, 1},
        {"a chow that breaks a pair is left", 3, {{{}, {2, 2, 3}, {}, {2, 2}}}, 4, {}, kDraw, 1},
        {"kong on three", 3, {{{}, {}, {20, 20, 20}, {}}}, 20, {}, kKong, 2},
        {"illegal client pong is a pass",
         1,
         {{{}, {28}, {}, {}}},
         28,
         MakeClaim(kClaim, kClaimPong, 28, 0),
         kDraw,
         1},
        {"legal client pong",
         1,
         {{{}, {28, 28}, {}, {}}},
         28,
         MakeClaim(kClaim, kClaimPong, 28, 0),
         kPong,
         1},
        {"client chow not next in turn",
         2,
         {{{}, {}, {5, 6}, {}}},
         4,
         MakeClaim(kClaim, kClaimChow, 5, 6, 0),
         kDraw,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hands = c.hands;
        hands[0].push_back(c.discard);
        Script script;
        script.winds = {0, 1, 2, 3};
        script.breakDice = std::array<int, 3>{1, 2, 3};
        script.wall = Wall(hands, 33);
        // Without this, seat 0 would choose its own discard from its 17 tiles and the case's tile
        // might not be offered at all.
        script.discards[0] = {c.discard};
        MahjongTable t(Settings{}, 5, c.client);
        t.SetScript(script);
        bool discarded = false;
        Message outcome;
        Play(
            t,
            [&](const Message& m) -> std::vector<Message> {
                // The pass is sent outright. HandOver would pass the chance to the server, which
                // could then claim for the client's seat and change the outcome.
                if (Word(m, 0) == kClaimChance && c.client != 0) {
                    if (c.clientClaim) return {Encode(*c.clientClaim)};
                    return {Encode(MakeClaim(kClaim, kClaimPass))};
                }
                return HandOver(c.client, m);
            },
            [&](const Message& m) {
                const int32_t id = Word(m, 0);
                // Set before the check below, which therefore ignores a draw or meld sent ahead of
                // the discard.
                if (id == kDiscard) discarded = true;
                if (discarded && (id == kHandResult || id == kPong || id == kChow || id == kKong ||
                                  id == kDraw)) {
                    outcome = m;
                    return true;
                }
                return false;
            });
        ASSERT_TRUE(discarded);
        // Play also returns when its queue runs dry, so there must be an outcome before its words
        // are read.
        ASSERT_FALSE(outcome.empty());
        EXPECT_EQ(Word(outcome, 0), c.id);
        EXPECT_EQ(Word(outcome, 16), c.seat);
        if (c.id == kHandResult) {
            auto r = Decode<HandResult>(outcome);
            ASSERT_TRUE(r);
            EXPECT_LT(r->amount[0], 0) << "the discarder pays";
            EXPECT_GT(r->amount[size_t(c.seat)], 0);
        }
    }
}

// Plays one scripted hand twice, on fresh tables with the same seed and script, and compares the
// messages byte for byte. The winds give wind 0, the dealer's, to seat 3, which is the client.
TEST(MahjongTable, AScriptPlaysTheSameBytesTwice) {
    auto play = [] {
        Script script;
        script.winds = {1, 2, 3, 0};
        script.seatDice = std::array<int, 3>{2, 4, 6};
        script.breakDice = std::array<int, 3>{3, 3, 3};
        std::array<std::vector<TileCode>, 4> hands{};
        script.wall = Wall(hands, 5);
        script.discards[1] = {33, 32};
        script.answers[2] = {Answer::Pass};
        script.serverPlaysClient = true;
        // Draws count from 0, so turn 3 is the fourth draw. The play stops at its first result, so
        // each injection is due once, which the counts at the end rely on.
        script.injections = {{Point::AfterTableStart, 0, EncodeBare(kCatchUpEnd)},
                             {Point::BeforeDraw, 3, Encode(ForcedExit{{kForcedExit}, 5, 0})}};
        MahjongTable t(Settings{}, 99, 3);
        t.SetScript(script);
        int results = 0;
        bool played = false;  // a 35014 came: the game then discards its draws
        std::vector<Message> out = Play(
            t,
            [&](const Message& m) -> std::vector<Message> {
                // The client played by the server: own turns go by 35014, the
                // game then discards its drawn tile by itself.
                if (Word(m, 0) == kServerDiscard) played = true;
                // HandOver would answer this prompt with a hand-over; silence leaves the turn to
                // the table.
                if (Word(m, 0) == kTurnPrompt && Word(m, 16) == 3) return {};
                if (Word(m, 0) == kDraw && Word(m, 16) == 3 && played) {
                    DiscardRequest d;
                    d.slot = 16;
                    // Byte 32 holds the number of tiles drawn and the tiles start at byte 36. The
                    // last is the one that stays in the hand, after any flowers were replaced:
                    // with two drawn it is at 36 + 4 * 1 = 40.
                    d.tile = Word(m, 36 + 4 * size_t(Word(m, 32) - 1));
                    return {OneWordMsg(kDrawDone, 3), Encode(d)};
                }
                if (Word(m, 0) == kClaimChance) return {Encode(MakeClaim(kClaim, kClaimPass))};
                return HandOver(3, m);
            },
            [&](const Message& m) {
                results += Word(m, 0) == kHandResult || Word(m, 0) == kDrawnHand;
                return results == 1;
            });
        return out;
    };
    const auto a = play(), b = play();
    // Two runs that both broke off early would compare equal as well, so a minimum length is
    // required first.
    ASSERT_GT(a.size(), 20u);
    EXPECT_EQ(a, b);
    size_t serverDiscards = 0, forced = 0, catchUpEnds = 0;
    for (const auto& m : a) {
        serverDiscards += Word(m, 0) == kServerDiscard;
        forced += Word(m, 0) == kForcedExit;
        catchUpEnds += Word(m, 0) == kCatchUpEnd;
        EXPECT_TRUE(DecodeServerMessage(m)) << Word(m, 0);
    }
    EXPECT_GE(serverDiscards, 1u);
    EXPECT_EQ(forced, 1u);
    EXPECT_EQ(catchUpEnds, 1u);
}

// Each hand deals the next wall of the queue, then the fixed wall. Wall A
// deals only tiles 0-15, wall B only 16-31, whoever deals.
TEST(MahjongTable, HandsDealTheQueuedWallsInOrderThenTheFixedOne) {
    // Seat s gets four each of kinds 4s to 4s + 3, and of the kinds 16 higher in the other wall:
    // seat 1 has 4-7, then 20-23. That names all 16 tiles of every hand, so DealtWall fills in
    // nothing and the range of a hand tells which wall it came from.
    std::array<std::vector<TileCode>, 4> low, high;
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 4; ++k)
            for (int n = 0; n < 4; ++n) {
                low[size_t(s)].push_back(TileCode(4 * s + k));
                high[size_t(s)].push_back(TileCode(16 + 4 * s + k));
            }
    Script script;
    script.winds = {0, 1, 2, 3};
    script.walls = {DealtWall(low, 33), DealtWall(high, 33)};
    script.wall = DealtWall(low, 33);
    for (const auto& w : script.walls) ASSERT_EQ(w.size(), size_t(kWallTiles));
    MahjongTable t(Settings{}, 4, 0);
    t.SetScript(script);
    std::vector<std::pair<TileCode, TileCode>> dealt;  // lowest and highest own tile
    Play(
        t, [&](const Message& m) { return HandOver(0, m); },
        [&](const Message& m) {
            std::optional<HandSetup> setup;
            // The first hand arrives inside the table start and later ones as kNextHand, both
            // carrying the same kind of setup.
            if (Word(m, 0) == kTableStart) setup = Decode<TableStart>(m)->setup;
            if (Word(m, 0) == kNextHand) setup = Decode<NextHand>(m)->setup;
            if (setup) {
                // Only the first 16 tiles are compared: the dealer's 17th is a 33 and would break
                // either upper bound.
                const auto first = setup->ownTiles.begin(), end = first + 16;
                dealt.emplace_back(*std::min_element(first, end), *std::max_element(first, end));
            }
            return dealt.size() == 3;
        });
    ASSERT_EQ(dealt.size(), 3u);
    EXPECT_GE(dealt[0].first, 0);
    EXPECT_LE(dealt[0].second, 15);
    EXPECT_GE(dealt[1].first, 16);
    EXPECT_LE(dealt[1].second, 31);
    EXPECT_LE(dealt[2].second, 15) << "the fixed wall once the queue is empty";
}

// The acknowledgements sent on the way to the first prompt do not count as acting: the first case
// leaves after them at no charge. The last case shows that an over-turn room overrides leaveCosts.
TEST(MahjongTable, LeavingCostsThePenaltyOnlyAfterTheClientActed) {
    struct Case {
        std::string name;
        bool act, leaveCosts, overTurn;
        int credit;  // relative to the money before
    };
    const std::vector<Case> cases = {
        {"not acted", false, true, false, 0},
        {"acted", true, true, false, -1000},
        {"table without a cost", true, false, false, 0},
        {"over-turn room", true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        s.leaveCosts = c.leaveCosts;
        s.overTurn = c.overTurn;
        MahjongTable t(s, 3, 0);
        const int before = t.Seat(0).money;
        // Seat 0 deals: its first prompt comes before any draw.
        Play(
            t,
            [&](const Message& m) -> std::vector<Message> {
                if (Word(m, 0) == kTurnPrompt && Word(m, 16) == 0) {
                    if (!c.act) return {EncodeBare(kLeave)};
                    // The dealer holds 17 tiles here, so the last slot is 16. The leave follows
                    // the discard before that is acknowledged, so no hand has been settled and the
                    // penalty is the whole difference in money.
                    const std::vector<TileCode> hand = t.HandSlots(0);
                    DiscardRequest d;
                    d.slot = int32_t(hand.size()) - 1;
                    d.tile = hand.back();
                    return {Encode(d), EncodeBare(kLeave)};
                }
                return HandOver(0, m);
            },
            [&](const Message&) { return t.Left(); });
        // An empty queue ends Play just as Left does, so the leave itself is checked before the
        // credit is dereferenced.
        ASSERT_TRUE(t.Left());
        ASSERT_TRUE(t.LeaveCredit());
        EXPECT_EQ(*t.LeaveCredit(), before + c.credit);
    }
}

// Three messages must bring no reply: ten bytes, too few to reach the word at offset 16; a timer
// report with a foreign stamp; and a discard from slot 17, one past the drawn tile's slot. The
// last two follow a login whose non-empty reply shows that the table was running.
TEST(MahjongTable, BadMessagesAreDroppedAndStaleReportsIgnored) {
    MahjongTable t(Settings{}, 1, 0);
    EXPECT_TRUE(t.Handle(Message(10, 0)).empty());
    const auto start = t.Handle(Login());
    ASSERT_FALSE(start.empty());
    // A report with another stamp does not stand for an answer.
    TimerReport stale;
    stale.seat = 0, stale.promptId = kTurnPrompt, stale.stamp = 12345;
    EXPECT_TRUE(t.Handle(Encode(stale)).empty());
    DiscardRequest bad;
    bad.slot = 17;
    EXPECT_TRUE(t.Handle(Encode(bad)).empty());
}

}  // namespace
