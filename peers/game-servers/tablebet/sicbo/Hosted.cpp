// The sic bo server as a host runs it, registered for game 16.
#include "SicboServer.h"
#include "gameserver/Registry.h"

namespace sicboserver {

namespace {

class HostedSicbo : public gameserver::HostedGame {
public:
    explicit HostedSicbo(const gameserver::HostOptions& o)
        : settings_(Make(o)), handler_(settings_, o.seed), room_(SicboRoom(settings_)) {}

    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override { return room_; }
    int32_t Credit() override {
        int32_t money = 0;
        handler_.With([&](SicboTable& t) {
            money = t.Money(settings_.playerSeat);
            return std::vector<Message>{};
        });
        return money;
    }
    // No at the question, exit, or closing the window: continue 0.
    bool Leaves(std::span<const uint8_t> msg) const override {
        const auto h = sicbo::ReadHeader(msg);
        if (!h || h->id != sicbo::kContinue) return false;
        const auto m = sicbo::DecodeSeatMessage(msg);
        return m && m->value == 0;
    }

private:
    static Settings Make(const gameserver::HostOptions& o) {
        Settings s;
        s.roomMode = o.roomMode;
        s.playerMoney = o.startCredit;
        if (!o.nickname.empty()) s.playerName = o.nickname;
        const int unit = MoneyUnitOf(o.roomMode);
        s.bots = {
            {3, "\xbe\xf7\xbe\xb9\xa4\x48", 5000 * unit, {{{14, 10 * unit}, {49, 50 * unit}}}}};
        return s;
    }

    Settings settings_;
    SicboHandler handler_;
    gameserver::RoomSetup room_;
};

std::unique_ptr<gameserver::HostedGame> HostSicbo(const gameserver::HostOptions& options) {
    return std::make_unique<HostedSicbo>(options);
}

}  // namespace

CASINO_GAME_SERVER(16, "sicbo", HostSicbo);

}  // namespace sicboserver
