// What every demo game server program does around its table: read the port
// and the seed from its command line, listen on 127.0.0.1, print the port it
// took (the demo and the road tests read it), serve until SIGINT or SIGTERM.
#pragma once

#include <cstdint>

#include "gameserver/GameServerPeer.h"

namespace gameserver {

// argv[i] as an integer, def when absent; out of [lo, hi] is refused.
bool ArgInRange(int argc, char** argv, int i, long def, long lo, long hi, long& out);

struct PortAndSeed {
    uint16_t port = 0;
    uint32_t seed = 1;
};
// argv[1] the port (0: any), argv[2] the seed; false (usage printed) when
// the port is not one.
bool ReadPortAndSeed(int argc, char** argv, const char* usage, PortAndSeed& out);

// Prints the usage line and returns the usage exit code.
int Usage(const char* usage);

// Starts the server on the port, prints the port it took, and serves until
// a stop signal. Returns the program's exit code.
int ServeUntilStopped(const char* name, GameHandler& handler, RoomSetup room, uint16_t port);

// Waits until SIGINT or SIGTERM.
void WaitForStop();

}  // namespace gameserver
