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
    // From inside a pass it only asks the loop to end after it.
    void Stop();
    bool IsCurrent() const { return thread_.get_id() == std::this_thread::get_id(); }

private:
    void Execute();

    cArcadeChip* chip_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};
