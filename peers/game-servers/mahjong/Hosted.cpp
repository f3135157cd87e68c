// The mahjong game's server as a host runs it, registered for game 23: the
// player at seat 0 against three computer seats.
#include <mutex>

#include "MahjongHosted.h"
#include "MahjongServer.h"
#include "gameserver/Registry.h"

namespace mahjongserver {

namespace {

std::mutex g_scriptMutex;
std::optional<Script> g_script;

std::optional<Script> HostedScript() {
    std::lock_guard lock(g_scriptMutex);
    return g_script;
}

// The table takes the hosted script when the player logs in to it: a host
// may have made the table before the script was set.
class HostedHandler : public MahjongHandler {
public:
    using MahjongHandler::MahjongHandler;
    void OnLogin(gameserver::Session&, const gameserver::LoginInfo&) override {
        if (auto script = HostedScript())
            With([&](MahjongTable& t) { t.SetScript(std::move(*script)); });
    }
};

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
    HostedHandler handler_;
    gameserver::RoomSetup room_;
};

std::unique_ptr<gameserver::HostedGame> HostMahjong(const gameserver::HostOptions& options) {
    return std::make_unique<HostedMahjong>(options);
}

}  // namespace

void SetHostedScript(std::optional<Script> script) {
    std::lock_guard lock(g_scriptMutex);
    g_script = std::move(script);
}

CASINO_GAME_SERVER(23, "mahjong", HostMahjong);

}  // namespace mahjongserver
