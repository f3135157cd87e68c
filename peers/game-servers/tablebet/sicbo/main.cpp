// sicbo-server [port [seed [room mode]]]: a sic bo table on 127.0.0.1 for the
// demo and the road tests, with two bots at the table.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "SicboServer.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    const int port = argc > 1 ? std::atoi(argv[1]) : 0;
    const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
    const int roomMode = argc > 3 ? std::atoi(argv[3]) : 0;
    if (port < 0 || port > 65535 || roomMode < 0 || roomMode > 9) {
        std::fprintf(stderr, "usage: sicbo-server [port [seed [room mode 0-9]]]\n");
        return 2;
    }
    sicboserver::Settings settings;
    settings.roomMode = roomMode;
    const int unit = sicboserver::MoneyUnitOf(roomMode);
    settings.playerMoney = 10000 * unit;
    settings.bots = {
        {2, "\xaa\xb1\xae\x61\xa4\x40", 5000 * unit, {{{14, 10 * unit}, {49, 50 * unit}}}},
        {5, "\xaa\xb1\xae\x61\xa4\x47", 8000 * unit, {{{50, 100 * unit}, {7, 10 * unit}}}}};
    sicboserver::SicboHandler handler(settings, seed);
    gameserver::GameServerPeer server(handler, sicboserver::SicboRoom(settings));
    if (!server.Start(uint16_t(port))) {
        std::fprintf(stderr, "sicbo-server: cannot listen on 127.0.0.1:%d\n", port);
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
