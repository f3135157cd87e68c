// The blackjack servers as the road and the demo host them by game number.
#include <gtest/gtest.h>

#include "blackjack/Messages.h"
#include "gameserver/Registry.h"

namespace {

using namespace blackjack;

TEST(BlackjackHosted, EachProgramsServerSeatsThePlayerAndKnowsTheLeave) {
    const struct {
        int game;
        const BlackjackVariant& v;
        int ownSeat;
        size_t others;  // the dealer and the bots
    } cases[] = {{18, Game018(), 1, 1}, {10, Game010(), 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const gameserver::GameServerEntry* entry = gameserver::FindGameServer(c.game);
        ASSERT_NE(entry, nullptr);
        gameserver::HostOptions o;
        o.game = c.game;
        o.startCredit = 54321;
        // The test sets only the game number and the credit, so the seat and the other players
        // have to come from the entry's own table. The uneven 54321 must show up both as the
        // room's money and in Credit().
        const auto hosted = entry->make(o);
        EXPECT_EQ(hosted->Room().handle, c.ownSeat);
        EXPECT_EQ(hosted->Room().money, 54321);
        EXPECT_EQ(hosted->Room().others.size(), c.others);
        EXPECT_EQ(hosted->Credit(), 54321);
        // A leave comes in two forms, an action with the kLeaving code or a Leave message. The
        // stand below is an ActionMsg too, so Leaves has to look at the code.
        EXPECT_TRUE(hosted->Leaves(EncodeOutgoing(c.v, ActionMsg{c.ownSeat, kLeaving, 0})));
        EXPECT_TRUE(hosted->Leaves(EncodeOutgoing(c.v, Leave{c.ownSeat})));
        EXPECT_FALSE(hosted->Leaves(EncodeOutgoing(c.v, ActionMsg{c.ownSeat, kStand, 0})));
        EXPECT_FALSE(hosted->Leaves(EncodeOutgoing(c.v, Join{c.ownSeat})));
    }
}

}  // namespace
