// The machine games' servers as a host runs them: game 4 the fruit machine,
// game 6 the video poker.
#include "MachineServers.h"
#include "gameserver/Registry.h"

namespace machineserver {

namespace {

// Fits a table to the host's interface. Table needs a constructor from credit and seed, Credit()
// and Handle(); LeaveId is the message id by which the host can tell that the player leaves.
template <class Table, int32_t LeaveId>
class HostedMachine : public gameserver::HostedGame {
public:
    // The same credit goes to the table and to the login room, so both start from one figure.
    explicit HostedMachine(const gameserver::HostOptions& o)
        : handler_(o.startCredit, o.seed), room_(MachineRoom(o.startCredit)) {}

    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override { return room_; }
    int32_t Credit() override {
        // Read under the handler's lock, as a message may be changing the credit meanwhile.
        return handler_.With([](Table& t) { return t.Credit(); });
    }
    bool Leaves(std::span<const uint8_t> msg) const override {
        return fruit::MessageIdOf(msg) == LeaveId;
    }

private:
    TableHandler<Table> handler_;
    gameserver::RoomSetup room_;
};

std::unique_ptr<gameserver::HostedGame> HostFruit(const gameserver::HostOptions& options) {
    return std::make_unique<HostedMachine<FruitTable, fruit::kLeave>>(options);
}

std::unique_ptr<gameserver::HostedGame> HostPoker(const gameserver::HostOptions& options) {
    return std::make_unique<HostedMachine<PokerTable, poker::kLeave>>(options);
}

}  // namespace

CASINO_GAME_SERVER(4, "fruit", HostFruit);
CASINO_GAME_SERVER(6, "poker", HostPoker);

}  // namespace machineserver
