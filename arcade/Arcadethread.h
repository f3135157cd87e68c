// The polling thread: one pass of the chip, then a 10 ms sleep.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class cArcadeChip;

class cArcadeThread {
public:
    explicit cArcadeThread(cArcadeChip* chip);
    ~cArcadeThread();  // stops and joins
    cArcadeThread(const cArcadeThread&) = delete;
    cArcadeThread& operator=(const cArcadeThread&) = delete;

    // Returns once the running pass has ended; no pass runs afterwards.
    void Stop();

private:
    void Execute();

    cArcadeChip* chip_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};
