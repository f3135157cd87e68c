// blackjack-server [port [seed [game [seat]]]]: a blackjack table server on
// 127.0.0.1 for the demo; game 10 seats bots beside the player.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "BlackjackServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    const int port = argc > 1 ? std::atoi(argv[1]) : 0;
    const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
    const int game = argc > 3 ? std::atoi(argv[3]) : 18;
    const int seat = argc > 4 ? std::atoi(argv[4]) : (game == 10 ? 3 : 1);
    if (port < 0 || port > 65535 || (game != 10 && game != 18) || seat < 1 || seat > 5) {
        std::fprintf(stderr, "usage: blackjack-server [port [seed [10|18 [seat 1-5]]]]\n");
        return 2;
    }
    const bjserver::TableSettings settings = bjserver::HostTable(game, seat, 100000);
    bjserver::BlackjackHandler handler(settings, seed);
    gameserver::GameServerPeer server(handler, bjserver::BlackjackRoom(settings, 0, 3, 1));
    if (!server.Start(uint16_t(port))) {
        std::fprintf(stderr, "blackjack-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("%u\n", unsigned(server.Port()));
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
