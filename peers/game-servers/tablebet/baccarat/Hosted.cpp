// The baccarat server as a host runs it, registered for game 20.
#include "BaccaratServer.h"
#include "gameserver/Registry.h"

namespace baccaratserver {

namespace {

class HostedBaccarat : public gameserver::HostedGame {
public:
    explicit HostedBaccarat(const gameserver::HostOptions& o)
        : settings_(Make(o)),
          handler_(settings_, o.seed),
          room_(BaccaratRoom(settings_, o.moneyUnit)) {}

    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override { return room_; }
    int32_t Credit() override {
        int32_t money = 0;
        handler_.With([&](BaccaratTable& t) {
            money = t.Money(settings_.playerSeat);
            return std::vector<Message>{};
        });
        return money;
    }
    // The leave screen's 35008.
    bool Leaves(std::span<const uint8_t> msg) const override {
        const auto h = baccarat::ReadHeader(msg);
        return h && h->id == baccarat::kLeave;
    }

private:
    static Settings Make(const gameserver::HostOptions& o) {
        Settings s;
        s.roomMode = o.roomMode;
        s.playerMoney = o.startCredit;
        if (!o.nickname.empty()) s.playerName = o.nickname;
        s.bots = {{4, "\xbe\xf7\xbe\xb9\xa4\x48", 20000, {{{BotStep::kChip, 1, 500}}}},
                  {7, "\xbe\xf7\xbe\xb9\xa4\x48\x32", 20000, {{{BotStep::kChip, 2, 1000}}}}};
        return s;
    }

    Settings settings_;
    BaccaratHandler handler_;
    gameserver::RoomSetup room_;
};

std::unique_ptr<gameserver::HostedGame> HostBaccarat(const gameserver::HostOptions& options) {
    return std::make_unique<HostedBaccarat>(options);
}

}  // namespace

CASINO_GAME_SERVER(20, "baccarat", HostBaccarat);

}  // namespace baccaratserver
