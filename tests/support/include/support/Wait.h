// Waits of the tests: while the Qt event loop runs (sockets, posted calls,
// timers of the window under test), or while another thread or process
// does its part. Header only, so that any test or benchmark can wait.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <thread>

namespace support {

// Runs events until done() or ms have passed; false on time-out.
inline bool Until(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs events for ms, for things that must not happen.
inline void RunEventsFor(int ms) {
    Until([] { return false; }, ms);
}

// Polls done() every few milliseconds without running events (a peer's
// thread, another process); the bound only ends a broken run.
inline bool Soon(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Waits until a child process (win::ChildProcess) has ended.
template <class Child>
bool WaitEnded(Child& child, std::chrono::milliseconds timeout) {
    return Soon([&] { return !child.Running(); }, timeout);
}

}  // namespace support
