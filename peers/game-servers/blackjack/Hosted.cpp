// The blackjack servers as a host runs them: game 18, the player alone on
// three boxes, and game 10, the player at seat 3 between two bots.
#include "BlackjackServer.h"
#include "gameserver/Registry.h"

namespace bjserver {

namespace {

class HostedBlackjack : public gameserver::HostedGame {
public:
    HostedBlackjack(const gameserver::HostOptions& o, int ownSeat)
        : settings_(Make(o, ownSeat)),
          handler_(settings_, o.seed),
          room_(BlackjackRoom(settings_, o.roomLevel, o.roomMode, o.moneyUnit)) {}

    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override { return room_; }
    int32_t Credit() override {
        int32_t money = 0;
        handler_.With([&](BlackjackTable& t) { money = t.Money(); });
        return money;
    }
    // The leave action (88) or the leave message that repeats after it.
    bool Leaves(std::span<const uint8_t> msg) const override {
        const auto out = blackjack::DecodeOutgoing(*settings_.variant, msg);
        if (!out) return false;
        if (const auto* a = std::get_if<blackjack::ActionMsg>(&*out))
            return a->code == blackjack::kLeaving;
        return std::holds_alternative<blackjack::Leave>(*out);
    }

private:
    static TableSettings Make(const gameserver::HostOptions& o, int ownSeat) {
        TableSettings s = HostTable(o.game, ownSeat, o.startCredit);
        s.moneyUnit = o.moneyUnit;
        if (o.betSeconds > 0) s.betTime = o.betSeconds;
        if (!o.nickname.empty()) s.playerName = o.nickname;
        return s;
    }

    TableSettings settings_;
    BlackjackHandler handler_;
    gameserver::RoomSetup room_;
};

std::unique_ptr<gameserver::HostedGame> Host018(const gameserver::HostOptions& options) {
    return std::make_unique<HostedBlackjack>(options, 1);
}

std::unique_ptr<gameserver::HostedGame> Host010(const gameserver::HostOptions& options) {
    return std::make_unique<HostedBlackjack>(options, 3);
}

}  // namespace

CASINO_GAME_SERVER(18, "blackjack", Host018);
CASINO_GAME_SERVER(10, "banker blackjack", Host010);

}  // namespace bjserver
