// The table machine plays hands against the mahjong server's table: the
// model follows the server after every step and every acknowledgement goes
// out once, in the order the server waits for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TableRig.h"

namespace {

using namespace mahjongtest;
using mahjongserver::MahjongTable;
using mahjongserver::Settings;

// Nothing left to show: no message waits and no sequence runs (or it stays on
// an end while the server plays the own seat).
bool Settled(TableRig& r) {
    if (!r.link.inbox.empty()) return false;
    if (!r.m.Running()) return true;
    // The end that repeats while the server plays the own seat, with nothing
    // left to acknowledge.
    const uint32_t acks =
        kFlagAckTableStart | kFlagMarkSequence | kFlagAckFlowers | kFlagAckDraw | kFlagDiscardFlow;
    const auto p = r.m.Seq();
    return p.program && p.program[p.index] == 0 && !(r.m.S.flags & acks);
}

void ExpectInStep(TableRig& r, const MahjongTable& t, const std::string& when) {
    SCOPED_TRACE(when);
    const TableState& s = r.m.S;
    for (int seat = 0; seat < 4; ++seat) {
        const auto& srv = t.Seat(seat);
        const auto& mdl = s.seats[size_t(seat)];
        EXPECT_EQ(mdl.tiles, srv.TileCount()) << "seat " << seat;
        EXPECT_EQ(mdl.flowers, int(srv.flowers.size())) << "seat " << seat;
        EXPECT_EQ(mdl.melds, int(srv.melds.size())) << "seat " << seat;
        EXPECT_EQ(mdl.discards, int(srv.discards.size())) << "seat " << seat;
        EXPECT_EQ(mdl.wind, srv.wind) << "seat " << seat;
    }
    const int own = s.ownSeat;
    const auto slots = t.HandSlots(own);
    std::vector<TileCode> model(s.OwnHand().begin(), s.OwnHand().begin() + s.Own().tiles);
    ASSERT_EQ(model.size(), slots.size());
    const size_t melds = size_t(3 * s.Own().melds);
    EXPECT_TRUE(std::equal(model.begin(), model.begin() + long(melds), slots.begin()));
    std::sort(model.begin() + long(melds), model.end());
    std::vector<TileCode> server(slots.begin(), slots.end());
    std::sort(server.begin() + long(melds), server.end());
    EXPECT_EQ(model, server);
    EXPECT_EQ(s.wall.Standing(), t.WallLeft());
}

TEST(TablePlay, TheServerPlaysTheOwnSeatThroughAHandAndTheModelFollows) {
    int pongs = 0, kongs = 0, flowers = 0;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Settings settings;
        const int own = int(seed % 4);
        MahjongTable table(settings, seed, own);
        mahjongserver::Script script;
        script.serverPlaysClient = true;
        table.SetScript(script);
        TableRig r;
        r.link.table = &table;
        r.link.handle = own;
        std::map<int32_t, int> received;
        bool result = false;
        r.onReceive = [&](const Message& msg) {
            const int32_t id = Word(msg, 0);
            ++received[id];
            pongs += id == kPong;
            kongs += id == kKong || id == kRobbableKong;
            result = result || id == kHandResult || id == kDrawnHand;
        };
        r.Start();
        ASSERT_EQ(r.link.sent.size(), 1u);
        EXPECT_EQ(Word(r.link.sent[0], 0), kLogin);
        EXPECT_EQ(Word(r.link.sent[0], 16), kLoginStamp);
        EXPECT_TRUE(r.m.S.flags & kFlagLoaded);

        bool dealt = false;
        // To the result, its continue and the next hand's deal.
        const auto nextDealt = [&] { return r.link.Count(kTableStartDone) == 2 && Settled(r); };
        for (int frame = 0; frame < 20000 && !nextDealt(); ++frame) {
            r.Frame();
            if (!dealt && r.link.Count(kTableStartDone) == 1) {
                dealt = true;
                // The deal: sixteen each, the dealer's seventeenth.
                int total = 0;
                for (int s = 0; s < 4; ++s) total += r.m.S.seats[size_t(s)].tiles;
                EXPECT_EQ(total, 4 * 16 + 1);
                EXPECT_EQ(r.m.S.seats[size_t(r.m.SeatOfWind(r.m.Setup.dealerWind))].tiles, 17);
            }
            if (Settled(r) && dealt && !(r.m.S.flags & kFlagResultShown))
                ExpectInStep(r, table, "frame " + std::to_string(frame));
            if (::testing::Test::HasFailure()) return;
        }
        ASSERT_TRUE(result);
        ASSERT_TRUE(nextDealt());
        EXPECT_EQ(r.link.Count(kContinue), 1u);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(r.m.S.seats[size_t(s)].money, table.Seat(s).money) << "seat " << s;
        // The next hand starts from a clean table and plays on: its discards
        // are acknowledged and the model follows the server.
        ExpectInStep(r, table, "the next deal");
        const size_t acks = r.link.Count(kDiscardDone);
        ASSERT_TRUE(
            r.RunUntil([&] { return r.link.Count(kDiscardDone) >= acks + 4 && Settled(r); }, 5000))
            << "the next hand's discards";
        if (!(r.m.S.flags & kFlagResultShown)) ExpectInStep(r, table, "the next hand");
        flowers += received[kFlowerReveal];
        // One acknowledgement for each: the table start, each flower reveal,
        // each draw.
        EXPECT_EQ(r.link.Count(kFlowersDone), size_t(received[kFlowerReveal]));
        EXPECT_EQ(r.link.Count(kDrawDone),
                  size_t(received[kDraw] + received[kPong] + received[kChow] + received[kKong] +
                         received[kKongNotRobbed]));
        // Each other seat's discard is acknowledged once.
        EXPECT_LE(r.link.Count(kDiscardDone),
                  size_t(received[kDiscard] + received[kServerDiscard]));
        EXPECT_GE(r.link.Count(kDiscardDone), size_t(received[kDiscard]));
        // The order: the table start's before any flower's, each draw
        // acknowledged before the next draw arrives (the server waits).
        const auto ids = r.link.Ids();
        const auto first = [&](int32_t id) { return std::find(ids.begin(), ids.end(), id); };
        EXPECT_LT(first(kTableStartDone), first(kDrawDone));
        if (received[kFlowerReveal]) {
            EXPECT_LT(first(kTableStartDone), first(kFlowersDone));
        }
    }
    EXPECT_GT(flowers, 0) << "no seed revealed opening flowers";
    EXPECT_GT(pongs, 0) << "no seed had a pong";
    EXPECT_GT(kongs, 0) << "no seed had a kong";
}

}  // namespace
