/*
 * Runs a game server as a console program: it reads port and seed, starts the peer, prints the
 * port and waits for a signal to stop.
 */
#include "gameserver/ServerMain.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace gameserver {

namespace {
// A signal handler may do very little, so it only sets this flag and WaitForStop polls it.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
}  // namespace

bool ArgInRange(int argc, char** argv, int i, long def, long lo, long hi, long& out) {
    out = def;
    if (argc <= i) return true;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(argv[i], &end, 10);
    // Refuses empty text, trailing characters such as 80x, and values that overflow or leave the
    // range; out then keeps the default.
    if (end == argv[i] || *end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = v;
    return true;
}

int Usage(const char* usage) {
    std::fprintf(stderr, "usage: %s\n", usage);
    return 2;
}

bool ReadPortAndSeed(int argc, char** argv, const char* usage, PortAndSeed& out) {
    long port = 0;
    if (!ArgInRange(argc, argv, 1, 0, 0, 65535, port)) {
        Usage(usage);
        return false;
    }
    out.port = uint16_t(port);
    out.seed = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 1;
    return true;
}

void WaitForStop() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

int ServeUntilStopped(const char* name, GameHandler& handler, RoomSetup room, uint16_t port) {
    GameServerPeer server(handler, std::move(room));
    if (!server.Start(port)) {
        std::fprintf(stderr, "%s: cannot listen on 127.0.0.1:%u\n", name, unsigned(port));
        return 1;
    }
    // Port 0 lets the system choose, so the port really bound is printed. The flush gets it to a
    // reader on a pipe at once.
    std::printf("%u\n", unsigned(server.Port()));
    std::fflush(stdout);
    WaitForStop();
    server.Stop();
    return 0;
}

}  // namespace gameserver
