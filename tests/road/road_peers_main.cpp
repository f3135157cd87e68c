// road-peers [--lobby-port N] [--seed S] --scenario FILE: the lobby test
// server and the game server of each game the scenario starts, on
// 127.0.0.1, until interrupted. Prints "lobby PORT" and one "game N PORT"
// line a hosted game once all listen.
// road-peers --games: one "N NAME" line a game that has a server.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "RoadPeers.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

int Usage() {
    std::fprintf(stderr, "usage: road-peers [--lobby-port N] [--seed S] --scenario FILE | --games\n");
    return 2;
}

bool Number(const char* text, long max, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return *text && *end == '\0' && out >= 0 && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
    road::RoadOptions options;
    std::string scenario;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        long v = 0;
        if (std::strcmp(argv[i], "--games") == 0 && argc == 2) {
            for (const auto& g : gameserver::GameServers()) std::printf("%d %s\n", g.game, g.name);
            return 0;
        } else if (std::strcmp(argv[i], "--scenario") == 0 && more) {
            scenario = argv[++i];
        } else if (std::strcmp(argv[i], "--lobby-port") == 0 && more &&
                   Number(argv[++i], 65535, v)) {
            options.lobbyPort = uint16_t(v);
        } else if (std::strcmp(argv[i], "--seed") == 0 && more &&
                   Number(argv[++i], 0x7fffffff, v)) {
            options.seed = uint32_t(v);
        } else {
            return Usage();
        }
    }
    if (scenario.empty()) return Usage();
    road::RoadPeers peers(options);
    std::string error;
    if (!peers.StartFromFile(scenario, &error)) {
        std::fprintf(stderr, "road-peers: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("lobby %u\n", unsigned(peers.Lobby().Port()));
    for (int game : peers.Games())
        std::printf("game %d %u\n", game, unsigned(peers.Server(game)->Port()));
    std::fflush(stdout);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    peers.Stop();
    return 0;
}
