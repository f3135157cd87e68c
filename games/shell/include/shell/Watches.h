// Time the games count in whole seconds, on the monotonic tick of
// platform/win (tests move it by hand): a countdown, a wait for a reply and
// a watch on the link to the server.
#pragma once

#include <cstdint>

namespace kit {

// Whole seconds since some start, from the tick count (wraps safely).
uint32_t SecondsSince(uint32_t startTick);

// Counts whole seconds down from Start; Left is 0 once they have passed.
class Countdown {
public:
    void Start(int seconds);
    void Stop() { running_ = false; }
    bool Running() const { return running_; }
    // Seconds still to go, 0 when stopped or over.
    int Left() const;
    // True once, at the first call after the count has run out.
    bool Ended();

private:
    uint32_t start_ = 0;
    int seconds_ = 0;
    bool running_ = false;
};

// A request that waits for its reply: Overdue once the reply has not come
// within the limit.
class ReplyWatch {
public:
    explicit ReplyWatch(int limitSeconds) : limit_(limitSeconds) {}
    void Asked();
    void Answered() { waiting_ = false; }
    bool Waiting() const { return waiting_; }
    bool Overdue() const;

private:
    int limit_;
    uint32_t since_ = 0;
    bool waiting_ = false;
};

// The server's link: Silent once nothing came for the limit, Lost once the
// library or the game saw it close.
class LinkWatch {
public:
    explicit LinkWatch(int limitSeconds) : limit_(limitSeconds) {}
    void Start();
    void Heard();
    void Closed() { lost_ = true; }
    bool Lost() const { return lost_; }
    bool Silent() const;

private:
    int limit_;
    uint32_t last_ = 0;
    bool started_ = false;
    bool lost_ = false;
};

}  // namespace kit
