#include "MachineServers.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace machineserver {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
}  // namespace

gameserver::RoomSetup MachineRoom(int32_t credit) {
    gameserver::RoomSetup room;
    room.handle = 0;
    room.money = credit;
    return room;
}

int RunServer(const char* name, int argc, char** argv,
              const std::function<int(uint16_t port, uint32_t seed)>& serve) {
    const long port = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    const uint32_t seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "usage: %s [port [seed]]\n", name);
        return 2;
    }
    return serve(uint16_t(port), seed);
}

void WaitForStop() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace machineserver
