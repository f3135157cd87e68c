/*
 * Connects the blackjack table to game sessions: messages and ticks go to the table under a lock,
 * and its answers are sent after the lock is released. Two helpers build the table's settings and
 * the matching login room.
 */
#include "BlackjackServer.h"

#include "win/Clock.h"

namespace bjserver {

namespace {
// Whole seconds of the platform clock, which tests replace.
int64_t Seconds(uint32_t ticks) {
    return int64_t(ticks / 1000);
}
}  // namespace

void BlackjackHandler::OnMessage(gameserver::Session& session, std::span<const uint8_t> msg) {
    std::vector<Message> replies;
    {
        std::lock_guard lock(mutex_);
        replies = table_.Handle(msg, Seconds(win::GetTickCount()));
    }
    for (const auto& r : replies) session.Send(r);
}

// The table subtracts the time of an earlier message from now, so both must come from the same
// clock.
void BlackjackHandler::OnTick(gameserver::Session& session, uint32_t now) {
    std::vector<Message> out;
    {
        std::lock_guard lock(mutex_);
        out = table_.Tick(Seconds(now));
    }
    for (const auto& m : out) session.Send(m);
}

TableSettings HostTable(int game, int ownSeat, int32_t startMoney) {
    TableSettings settings;
    settings.ownSeat = ownSeat;
    settings.startMoney = startMoney;
    if (game == 10) {
        settings.variant = &blackjack::Game010();
        settings.commission = 50;
        // A bot whose seat the player has taken is left out: with ownSeat 1 only the bot at seat 5
        // joins.
        for (int s : {1, 5})
            if (s != ownSeat) settings.bots.push_back({s, 100, 100000, s == 1 ? "Bot1" : "Bot5"});
    }
    return settings;
}

gameserver::RoomSetup BlackjackRoom(const TableSettings& settings, int roomLevel, int roomMode,
                                    int moneyUnit) {
    gameserver::RoomSetup room;
    room.handle = settings.ownSeat;
    room.playerMax = 6;
    room.table = settings.table;
    room.money = settings.startMoney;
    room.params = {roomLevel, 0, 0, roomMode, moneyUnit};
    // Seat 0 is the dealer, listed without money.
    room.others.push_back({0, settings.dealerName, 0, 1});
    for (const Bot& b : settings.bots) room.others.push_back({b.seat, b.name, b.money, 1});
    return room;
}

}  // namespace bjserver
