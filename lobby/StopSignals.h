// SIGTERM and SIGINT end the lobby as its exit button does: the signal
// handler writes a byte into a pipe that the event loop watches.
#pragma once

#include <QSocketNotifier>
#include <array>
#include <functional>
#include <memory>

// Calls stop on the event loop for each stop signal; null when no pipe could
// be made. Both ends of the pipe are close-on-exec: a game the lobby starts
// inherits neither, so it cannot end the lobby.
std::unique_ptr<QSocketNotifier> WatchStopSignals(std::function<void()> stop);
// The pipe's read and write ends, -1 before the watch (for tests).
std::array<int, 2> StopSignalPipe();
