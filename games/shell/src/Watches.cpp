/*
 * Measures whole seconds on a 32-bit millisecond tick for a countdown, a reply limit and a link's
 * silence. Each keeps a start tick, and unsigned subtraction carries it over the wrap: from
 * 0xFFFFF000 to 0 is 4096 ms, so 4 s.
 */
#include "shell/Watches.h"

#include "win/Clock.h"

namespace kit {

uint32_t SecondsSince(uint32_t startTick) {
    return (win::GetTickCount() - startTick) / 1000u;
}

void Countdown::Start(int seconds) {
    start_ = win::GetTickCount();
    seconds_ = seconds < 0 ? 0 : seconds;
    running_ = true;
}

int Countdown::Left() const {
    if (!running_) return 0;
    const uint32_t passed = SecondsSince(start_);
    return passed >= uint32_t(seconds_) ? 0 : seconds_ - int(passed);
}

// True once per Start, because that answer stops the countdown.
bool Countdown::Ended() {
    if (!running_ || Left() > 0) return false;
    running_ = false;
    return true;
}

void ReplyWatch::Asked() {
    since_ = win::GetTickCount();
    waiting_ = true;
}

bool ReplyWatch::Overdue() const {
    return waiting_ && SecondsSince(since_) >= uint32_t(limit_);
}

void LinkWatch::Start() {
    started_ = true;
    last_ = win::GetTickCount();
}

void LinkWatch::Heard() {
    started_ = true;
    last_ = win::GetTickCount();
}

bool LinkWatch::Silent() const {
    return started_ && SecondsSince(last_) >= uint32_t(limit_);
}

}  // namespace kit
