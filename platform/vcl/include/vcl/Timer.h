#pragma once
// TTimer over QTimer. OnTimer runs on the GUI thread, guarded.
#include <functional>
#include <memory>

class QObject;
class QTimer;

class TTimer {
public:
    explicit TTimer(QObject* owner = nullptr);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    // Milliseconds, 1000 by default; 0 stops the timer.
    void SetInterval(unsigned ms);
    unsigned Interval() const { return interval_; }
    // Enabled by default, as a timer dropped on a form is.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }

    std::function<void()> OnTimer;

    // Runs OnTimer now, as a tick would (frame-stepped tests use it).
    void Tick();

private:
    void Apply();
    std::unique_ptr<QTimer> timer_;
    unsigned interval_ = 1000;
    bool enabled_ = true;
};
