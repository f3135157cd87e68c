// poker-server [port [seed]]: the video poker's game server on 127.0.0.1.
#include <cstdio>

#include "MachineServers.h"

int main(int argc, char** argv) {
    return machineserver::RunServer("poker-server", argc, argv, [](uint16_t port, uint32_t seed) {
        constexpr int32_t kCredit = 10000;
        // Declared before the server, which works on it, so that it is destroyed after it.
        machineserver::PokerHandler handler(kCredit, seed);
        gameserver::GameServerPeer server(handler, machineserver::MachineRoom(kCredit));
        if (!server.Start(port)) {
            std::fprintf(stderr, "poker-server: cannot listen on 127.0.0.1:%u\n", unsigned(port));
            return 1;
        }
        std::printf("%u\n", unsigned(server.Port()));
        // Output to a pipe is buffered, so without the flush a program waiting for the port would
        // not see it while the server runs.
        std::fflush(stdout);
        machineserver::WaitForStop();
        server.Stop();
        return 0;
    });
}
