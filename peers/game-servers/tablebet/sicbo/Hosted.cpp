// The sic bo server as a host runs it, registered for game 16.
#include "SicboServer.h"

namespace sicboserver {

namespace {

Settings Make(const gameserver::HostOptions& o) {
    Settings s;
    s.roomMode = o.roomMode;
    s.playerMoney = o.startCredit;
    if (!o.nickname.empty()) s.playerName = o.nickname;
    const int unit = MoneyUnitOf(o.roomMode);
    s.bots = {{3, "\xbe\xf7\xbe\xb9\xa4\x48", 5000 * unit, {{{14, 10 * unit}, {49, 50 * unit}}}}};
    return s;
}

// No at the question, exit, or closing the window: continue 0.
bool Leaves(std::span<const uint8_t> msg) {
    const auto h = sicbo::ReadHeader(msg);
    if (!h || h->id != sicbo::kContinue) return false;
    const auto m = sicbo::DecodeSeatMessage(msg);
    return m && m->value == 0;
}

std::unique_ptr<gameserver::HostedGame> HostSicbo(const gameserver::HostOptions& o) {
    auto s = Make(o);
    auto room = SicboRoom(s);
    return std::make_unique<tableserver::HostedTable<SicboTable, Settings>>(
        std::move(s), o.seed, std::move(room),
        [](const SicboTable& t, const Settings& set) -> int32_t { return t.Money(set.playerSeat); },
        Leaves);
}

}  // namespace

CASINO_GAME_SERVER(16, "sicbo", HostSicbo);

}  // namespace sicboserver
