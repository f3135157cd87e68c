// The baccarat server as a host runs it, registered for game 20.
#include "BaccaratServer.h"

namespace baccaratserver {

namespace {

Settings Make(const gameserver::HostOptions& o) {
    Settings s;
    s.roomMode = o.roomMode;
    s.playerMoney = o.startCredit;
    // Zero or a negative count keeps the 15000 ms default; 20 gives 20000.
    if (o.betSeconds > 0) s.bettingMs = o.betSeconds * 1000;
    if (!o.nickname.empty()) s.playerName = o.nickname;
    // Each plan holds one round and the last round repeats, so seat 4 puts 500 on area 1 and seat
    // 7 puts 1000 on area 2 in every round.
    s.bots = {{4, "\xbe\xf7\xbe\xb9\xa4\x48", 20000, {{{BotStep::kChip, 1, 500}}}},
              {7, "\xbe\xf7\xbe\xb9\xa4\x48\x32", 20000, {{{BotStep::kChip, 2, 1000}}}}};
    return s;
}

// The leave screen's 35008.
bool Leaves(std::span<const uint8_t> msg) {
    // An unreadable header counts as no leave.
    const auto h = baccarat::ReadHeader(msg);
    return h && h->id == baccarat::kLeave;
}

std::unique_ptr<gameserver::HostedGame> HostBaccarat(const gameserver::HostOptions& o) {
    auto s = Make(o);
    // The room has to be built before s is moved into the hosted table below.
    auto room = BaccaratRoom(s, o.moneyUnit);
    return std::make_unique<tableserver::HostedTable<BaccaratTable, Settings>>(
        std::move(s), o.seed, std::move(room),
        [](const BaccaratTable& t, const Settings& set) -> int32_t {
            return t.Money(set.playerSeat);
        },
        Leaves);
}

}  // namespace

CASINO_GAME_SERVER(20, "baccarat", HostBaccarat);

}  // namespace baccaratserver
