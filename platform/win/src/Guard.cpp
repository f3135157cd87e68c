/*
 * Turns exceptions from a handler into a message for the installed sink, or into a debug line when
 * there is none.
 */
#include "win/Guard.h"

#include <exception>
#include <mutex>
#include <string>

#include "win/Debug.h"

namespace win {
namespace {

std::mutex mutex;

ExceptionSink& Sink() {
    static ExceptionSink sink;
    return sink;
}

void Report(std::string_view message) {
    ExceptionSink sink;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The sink is copied under the lock and run after it is released, so it may call
        // SetExceptionSink itself.
        sink = Sink();
    }
    if (sink)
        sink(message);
    else
        OutputDebugString(std::string("exception: ") + std::string(message));
}

}  // namespace

ExceptionSink SetExceptionSink(ExceptionSink sink) {
    std::lock_guard<std::mutex> lock(mutex);
    std::swap(Sink(), sink);
    return sink;
}

void RunGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Report(e.what());
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to read.
        Report("Unknown exception");
    }
}

}  // namespace win
