/*
 * Keeps one process-wide list of game servers by game number, filled by registration and read by
 * lookups under one mutex.
 */
#include "gameserver/Registry.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace gameserver {

namespace {

// Filled by static initialisers of other libraries: built on first use.
std::map<int, GameServerEntry>& Entries() {
    static std::map<int, GameServerEntry> entries;
    return entries;
}

std::mutex& EntriesMutex() {
    // Built on first use like the map, since registration can run before main.
    static std::mutex m;
    return m;
}

}  // namespace

bool RegisterGameServer(const GameServerEntry& entry) {
    std::lock_guard lock(EntriesMutex());
    // The first entry for a game stays; emplace does not replace it.
    if (!entry.make || !Entries().emplace(entry.game, entry).second) {
        std::fprintf(stderr, "game servers: game %d (%s) not registered: taken or no factory\n",
                     entry.game, entry.name);
        return false;
    }
    return true;
}

const GameServerEntry* FindGameServer(int game) {
    std::lock_guard lock(EntriesMutex());
    const auto it = Entries().find(game);
    // The pointer stays good after the unlock, as map entries do not move and none is erased here.
    return it == Entries().end() ? nullptr : &it->second;
}

std::vector<GameServerEntry> GameServers() {
    std::lock_guard lock(EntriesMutex());
    std::vector<GameServerEntry> out;
    for (const auto& [game, e] : Entries()) out.push_back(e);
    return out;
}

}  // namespace gameserver
