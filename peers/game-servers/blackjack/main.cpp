// blackjack-server [port [seed [game [seat]]]]: a blackjack table server on
// 127.0.0.1 for the demo; game 10 seats bots beside the player.
#include "BlackjackServer.h"
#include "gameserver/ServerMain.h"

int main(int argc, char** argv) {
    const char* usage = "blackjack-server [port [seed [10|18 [seat 1-5]]]]";
    gameserver::PortAndSeed args;
    long game = 18, seat = 0;
    if (!gameserver::ReadPortAndSeed(argc, argv, usage, args)) return 2;
    if (!gameserver::ArgInRange(argc, argv, 3, 18, 10, 18, game) || (game != 10 && game != 18) ||
        !gameserver::ArgInRange(argc, argv, 4, game == 10 ? 3 : 1, 1, 5, seat))
        return gameserver::Usage(usage);
    const bjserver::TableSettings settings = bjserver::HostTable(int(game), int(seat), 100000);
    bjserver::BlackjackHandler handler(settings, args.seed);
    return gameserver::ServeUntilStopped("blackjack-server", handler,
                                         bjserver::BlackjackRoom(settings, 0, 3, 1), args.port);
}
