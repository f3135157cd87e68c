// mahjong-server [port [seed]]: a mahjong game server on 127.0.0.1 for the
// demo; the client sits at seat 0 against three computer seats.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "MahjongServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    const int port = argc > 1 ? std::atoi(argv[1]) : 0;
    const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "usage: mahjong-server [port [seed]]\n");
        return 2;
    }
    mahjongserver::Settings settings;
    mahjongserver::MahjongHandler handler(settings, seed, 0);
    gameserver::GameServerPeer server(handler, mahjongserver::MahjongRoom(settings, 0, 1, 0));
    if (!server.Start(uint16_t(port))) {
        std::fprintf(stderr, "mahjong-server: cannot listen on 127.0.0.1:%d\n", port);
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
