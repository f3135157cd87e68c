// The mahjong game's server as a host runs it, registered for game 23: the
// player at seat 0 against three computer seats.
#include "MahjongServer.h"
#include "gameserver/Registry.h"

namespace mahjongserver {

namespace {

class HostedMahjong : public gameserver::HostedGame {
public:
    explicit HostedMahjong(const gameserver::HostOptions& o)
        : settings_{.startMoney = o.startCredit},
          handler_(settings_, o.seed, 0, o.nickname.empty() ? "Player" : o.nickname),
          room_(MahjongRoom(settings_, 0, o.roomLevel, o.roomMode)) {
        room_.params[4] = o.moneyUnit;
    }

    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override { return room_; }
    int32_t Credit() override {
        int32_t credit = 0;
        handler_.With([&](MahjongTable& t) {
            credit = t.LeaveCredit().value_or(t.Seat(t.ClientSeat()).money);
        });
        return credit;
    }
    bool Leaves(std::span<const uint8_t> msg) const override {
        return mahjong::MessageId(msg) == mahjong::kLeave;
    }

private:
    Settings settings_;
    MahjongHandler handler_;
    gameserver::RoomSetup room_;
};

std::unique_ptr<gameserver::HostedGame> HostMahjong(const gameserver::HostOptions& options) {
    return std::make_unique<HostedMahjong>(options);
}

}  // namespace

CASINO_GAME_SERVER(23, "mahjong", HostMahjong);

}  // namespace mahjongserver
