// The slot game's server as a host runs it, registered for game 19.
#include "SlotServer.h"
#include "gameserver/Registry.h"

namespace slotserver {

namespace {

// Ties one slot table to the host's interface. Members are built in the order they are declared,
// and both the handler and the room are made from settings_, so settings_ has to stay first.
class HostedSlot : public gameserver::HostedGame {
public:
    explicit HostedSlot(const gameserver::HostOptions& o)
        : settings_{.startCredits = o.startCredit},
          handler_(settings_, o.seed),
          room_(SlotRoom(settings_, o.roomLevel, o.roomMode, o.moneyUnit)) {}

    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override { return room_; }
    int32_t Credit() override {
        int32_t credits = 0;
        // The table is reached through With, so its credits are copied out inside the callback.
        handler_.With([&](SlotTable& t) { credits = t.Credits(); });
        return credits;
    }
    // A message whose header cannot be read is no leave; the test of h keeps its id from being
    // read.
    bool Leaves(std::span<const uint8_t> msg) const override {
        const auto h = slot::ReadHeader(msg);
        return h && h->id == slot::kLeaveRequest;
    }

private:
    Settings settings_;
    SlotHandler handler_;
    gameserver::RoomSetup room_;
};

std::unique_ptr<gameserver::HostedGame> HostSlot(const gameserver::HostOptions& options) {
    return std::make_unique<HostedSlot>(options);
}

}  // namespace

CASINO_GAME_SERVER(19, "slot", HostSlot);

}  // namespace slotserver
