// lobby-server --port N [--scenario FILE]: the lobby's test server on
// 127.0.0.1, until interrupted.
#include "peer/LobbyServer.h"
#include "peer/Scenario.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// The handler does nothing but set this flag, since little else is allowed inside a signal
// handler; the wait loop in main polls it about every 50 ms.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Usage() {
    std::fprintf(stderr, "usage: lobby-server [--port N] [--scenario FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long port = 4600;
    std::string scenario;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            port = std::strtol(argv[++i], &end, 10);
            // strtol stops at the first character it can't use, so "46x" is refused. Port 0
            // passes, and the startup line prints server.Port() rather than this value.
            if (*end != '\0' || port < 0 || port > 65535) return Usage();
        } else if (std::strcmp(argv[i], "--scenario") == 0 && i + 1 < argc) {
            scenario = argv[++i];
        } else {
            return Usage();
        }
    }
    peer::LobbyServer server;
    // Loaded before Start, so no client can connect ahead of its answers and a bad file ends the
    // program without listening.
    if (!scenario.empty()) {
        std::string error;
        if (!peer::LoadScenario(server, scenario, &error)) {
            std::fprintf(stderr, "lobby-server: %s\n", error.c_str());
            return 1;
        }
    }
    if (!server.Start(static_cast<uint16_t>(port))) {
        std::fprintf(stderr, "lobby-server: cannot listen on port %ld\n", port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("lobby-server listening on 127.0.0.1 port %u\n", unsigned(server.Port()));
    // Output to a pipe is buffered in blocks; without the flush a process waiting for this line
    // would not see it while the server runs.
    std::fflush(stdout);
    while (!g_stop) ::usleep(50 * 1000);
    server.Stop();
    return 0;
}
