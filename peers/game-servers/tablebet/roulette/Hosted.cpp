// The roulette server as a host runs it, registered for game 3. The game
// sends no leave message: the player is gone when the client goes.
#include "RouletteServer.h"

namespace rouletteserver {

namespace {

Settings Make(const gameserver::HostOptions& o) {
    Settings s;
    s.playerMoney = o.startCredit;
    if (o.betSeconds > 0) s.bettingMs = o.betSeconds * 1000;
    const int unit = o.moneyUnit < 1 ? 1 : o.moneyUnit;
    s.insideLimit *= unit;
    s.minTotal *= unit;
    s.maxTotal *= unit;
    for (auto& b : s.botBets) b.second *= unit;
    return s;
}

std::unique_ptr<gameserver::HostedGame> HostRoulette(const gameserver::HostOptions& o) {
    auto s = Make(o);
    auto room = RouletteRoom(s, o.roomLevel, o.roomMode, o.moneyUnit);
    return std::make_unique<tableserver::HostedTable<RouletteTable, Settings>>(
        std::move(s), o.seed, std::move(room),
        [](const RouletteTable& t, const Settings&) -> int32_t { return t.Money(); });
}

}  // namespace

CASINO_GAME_SERVER(3, "roulette", HostRoulette);

}  // namespace rouletteserver
