// Waiting in tests while the Qt event loop runs (sockets, posted calls).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace lobbytest {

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

}  // namespace lobbytest
