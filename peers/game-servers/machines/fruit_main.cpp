// fruit-server [port [seed]]: the fruit machine's game server on 127.0.0.1.
#include "MachineServers.h"
#include "gameserver/ServerMain.h"

// Exits with 2 when the port is refused. The table and the login get the same credit, so the
// game's money starts equal to what the table keeps.
int main(int argc, char** argv) {
    gameserver::PortAndSeed args;
    if (!gameserver::ReadPortAndSeed(argc, argv, "fruit-server [port [seed]]", args)) return 2;
    constexpr int32_t kCredit = 10000;
    machineserver::FruitHandler handler(kCredit, args.seed);
    return gameserver::ServeUntilStopped("fruit-server", handler,
                                         machineserver::MachineRoom(kCredit), args.port);
}
