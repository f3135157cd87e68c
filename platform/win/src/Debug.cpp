/*
 * Sends each debug message first to the capture hook, in its original Big5, and then to stderr as
 * UTF-8 with the process id in front.
 */
#include "win/Debug.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "text/Big5.h"

namespace win {
namespace {
std::mutex mutex;
DebugCapture capture;

bool ToStderr() {
    // The environment is read once, so later changes to CASINO_DEBUG have no effect.
    static const bool on = [] {
        const char* v = std::getenv("CASINO_DEBUG");
        return !(v && std::strcmp(v, "0") == 0);
    }();
    return on;
}
}  // namespace

void OutputDebugString(std::string_view big5) {
    DebugCapture hook;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Copied under the lock and called outside it, so a hook may itself write debug output or
        // replace the hook without a deadlock.
        hook = capture;
    }
    if (hook) hook(big5);
    if (ToStderr()) {
        std::string line = "[debug " + std::to_string(getpid()) + "] " + text::Big5ToUtf8(big5);
        if (line.empty() || line.back() != '\n') line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

DebugCapture SetDebugCapture(DebugCapture hook) {
    std::lock_guard<std::mutex> lock(mutex);
    std::swap(capture, hook);
    return hook;
}

}  // namespace win
