// slot-server [port [seed]]: a slot game server on 127.0.0.1 for the demo.
#include "SlotServer.h"
#include "gameserver/ServerMain.h"

int main(int argc, char** argv) {
    gameserver::PortAndSeed args;
    if (!gameserver::ReadPortAndSeed(argc, argv, "slot-server [port [seed]]", args)) return 2;
    slotserver::Settings settings;
    slotserver::SlotHandler handler(settings, args.seed);
    return gameserver::ServeUntilStopped("slot-server", handler,
                                         slotserver::SlotRoom(settings, 1, 3, 1), args.port);
}
