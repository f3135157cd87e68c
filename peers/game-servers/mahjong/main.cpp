// mahjong-server [port [seed]]: a mahjong game server on 127.0.0.1 for the
// demo; the client sits at seat 0 against three computer seats.
#include "MahjongServer.h"
#include "gameserver/ServerMain.h"

int main(int argc, char** argv) {
    gameserver::PortAndSeed args;
    if (!gameserver::ReadPortAndSeed(argc, argv, "mahjong-server [port [seed]]", args)) return 2;
    mahjongserver::Settings settings;
    mahjongserver::MahjongHandler handler(settings, args.seed, 0);
    return gameserver::ServeUntilStopped("mahjong-server", handler,
                                         mahjongserver::MahjongRoom(settings, 0, 1, 0), args.port);
}
