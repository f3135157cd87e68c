/*
 * Repeats the chip's pass on a thread of its own, releasing the mutex meanwhile so that Stop can
 * set the flag during a pass.
 */
#include "Arcadethread.h"

#include <chrono>

#include "MorvantaAC.h"

// thread_ is declared last, so the state Execute uses exists before it starts.
cArcadeThread::cArcadeThread(cArcadeChip* chip) : chip_(chip), thread_([this] { Execute(); }) {}

cArcadeThread::~cArcadeThread() {
    Stop();
}

void cArcadeThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void cArcadeThread::Execute() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        lock.unlock();
        chip_->TimerInterval();
        lock.lock();
        // The sleep ends early only to stop.
        wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stop_; });
    }
}
