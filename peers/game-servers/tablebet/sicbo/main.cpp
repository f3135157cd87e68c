// sicbo-server [port [seed [room mode]]]: a sic bo table on 127.0.0.1 for the
// demo and the road tests, with two bots at the table.
#include "SicboServer.h"
#include "gameserver/ServerMain.h"

int main(int argc, char** argv) {
    const char* usage = "sicbo-server [port [seed [room mode 0-9]]]";
    gameserver::PortAndSeed args;
    long roomMode = 0;
    if (!gameserver::ReadPortAndSeed(argc, argv, usage, args)) return 2;
    if (!gameserver::ArgInRange(argc, argv, 3, 0, 0, 9, roomMode)) return gameserver::Usage(usage);
    sicboserver::Settings settings;
    settings.roomMode = int(roomMode);
    const int unit = sicboserver::MoneyUnitOf(settings.roomMode);
    settings.playerMoney = 10000 * unit;
    settings.bots = {
        {2, "\xaa\xb1\xae\x61\xa4\x40", 5000 * unit, {{{14, 10 * unit}, {49, 50 * unit}}}},
        {5, "\xaa\xb1\xae\x61\xa4\x47", 8000 * unit, {{{50, 100 * unit}, {7, 10 * unit}}}}};
    sicboserver::SicboHandler handler(settings, args.seed);
    return gameserver::ServeUntilStopped("sicbo-server", handler, sicboserver::SicboRoom(settings),
                                         args.port);
}
