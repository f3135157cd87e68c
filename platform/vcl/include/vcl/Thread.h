#pragma once
// TThread over std::thread. Execute runs on its own thread and must touch
// nothing of the GUI except through Synchronize or Queue. A subclass stops
// the thread (Terminate, WaitFor) in its own destructor, before its members go.
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

class TThread {
public:
    explicit TThread(bool createSuspended = true);
    virtual ~TThread();  // Terminate and WaitFor when still running
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Start();
    void Resume() { Start(); }
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    bool Finished() const { return finished_; }
    // Waits for Execute to end; returns ReturnValue.
    int WaitFor();
    int ReturnValue = 0;
    // The exception Execute ended with, if any (also written as a debug line).
    std::exception_ptr FatalException() const { return fatal_; }

    // Runs fn on the GUI thread and waits for it (the GUI thread must not be
    // waiting for this thread meanwhile); runs it directly when called there
    // or when there is no application.
    static void Synchronize(const std::function<void()>& fn);
    // Runs fn on the GUI thread later, guarded.
    static void Queue(std::function<void()> fn);

protected:
    virtual void Execute() = 0;

private:
    void Body();
    std::thread thread_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    bool started_ = false;
    std::exception_ptr fatal_;
};
