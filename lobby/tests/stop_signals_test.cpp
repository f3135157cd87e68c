// The stop signals reach the event loop through a pipe that no started
// game inherits.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <csignal>

#include "StopSignals.h"
#include "support/Wait.h"

namespace {

TEST(StopSignals, ThePipeIsCloseOnExecAndASignalStopsTheLoop) {
    static int argc = 1;
    static char name[] = "stop_signals_test";
    static char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    int stops = 0;
    // The handle is kept until the end of the test, past the last signal raised below.
    const auto watch = WatchStopSignals([&] { ++stops; });
    ASSERT_NE(watch, nullptr);
    for (int fd : StopSignalPipe()) {
        ASSERT_GE(fd, 0);
        EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0)
            << "descriptor " << fd << " would pass to a game";
    }
    for (int sig : {SIGTERM, SIGINT}) {
        // The count is taken before each raise, so a signal must add exactly one stop. The wait is
        // needed because the callback comes through the event loop, not from within raise.
        const int before = stops;
        ASSERT_EQ(std::raise(sig), 0);
        EXPECT_TRUE(support::Until([&] { return stops == before + 1; }, 2000)) << "signal " << sig;
    }
    // With the default handling back, a later signal ends the process again.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace
