// The roulette server as a host runs it, registered for game 3. The game
// sends no leave message: the player is gone when the client goes.
#include "RouletteServer.h"
#include "gameserver/Registry.h"

namespace rouletteserver {

namespace {

class HostedRoulette : public gameserver::HostedGame {
public:
    explicit HostedRoulette(const gameserver::HostOptions& o)
        : settings_(Make(o)),
          handler_(settings_, o.seed),
          room_(RouletteRoom(settings_, o.roomLevel, o.roomMode, o.moneyUnit)) {}

    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override { return room_; }
    int32_t Credit() override {
        int32_t money = 0;
        handler_.With([&](RouletteTable& t) {
            money = t.Money();
            return std::vector<Message>{};
        });
        return money;
    }

private:
    static Settings Make(const gameserver::HostOptions& o) {
        Settings s;
        s.playerMoney = o.startCredit;
        const int unit = o.moneyUnit < 1 ? 1 : o.moneyUnit;
        s.insideLimit *= unit;
        s.minTotal *= unit;
        s.maxTotal *= unit;
        for (auto& b : s.botBets) b.second *= unit;
        return s;
    }

    Settings settings_;
    RouletteHandler handler_;
    gameserver::RoomSetup room_;
};

std::unique_ptr<gameserver::HostedGame> HostRoulette(const gameserver::HostOptions& options) {
    return std::make_unique<HostedRoulette>(options);
}

}  // namespace

CASINO_GAME_SERVER(3, "roulette", HostRoulette);

}  // namespace rouletteserver
