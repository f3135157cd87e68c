/*
 * Turns stop signals into ordinary calls on the Qt event loop.
 */
#include "StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

int g_signalPipe[2] = {-1, -1};

// Only write is called here because a signal handler may use just async-signal-safe functions,
// which rules out most of Qt.
void OnStopSignal(int) {
    const char c = 1;
    [[maybe_unused]] auto n = ::write(g_signalPipe[1], &c, 1);
}

}  // namespace

std::unique_ptr<QSocketNotifier> WatchStopSignals(std::function<void()> stop) {
    // A later call reuses the existing pipe.
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC) != 0) return nullptr;
    auto notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [stop = std::move(stop)] {
        char c;
        [[maybe_unused]] auto n = ::read(g_signalPipe[0], &c, 1);
        stop();
    });
    // Installed last, when the pipe is ready for the handler's byte.
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    return notifier;
}

std::array<int, 2> StopSignalPipe() {
    return {g_signalPipe[0], g_signalPipe[1]};
}
