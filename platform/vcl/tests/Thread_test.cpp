/*
 * Runs a small counting thread to check suspended start, termination, return value, kept
 * exceptions and calls handed to the GUI thread. The test body is on the GUI thread and uses
 * WaitFor while the worker needs it.
 */
#include "vcl/Thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "AppFixture.h"

namespace {

// Counts until told to stop, as a polling thread does.
class TCounter : public TThread {
public:
    TCounter() : TThread(true) {}
    // Stops the thread here because Execute uses members of this class, which are gone by the time
    // the base destructor runs.
    ~TCounter() override {
        Terminate();
        WaitFor();
    }
    std::atomic<int> ticks{0};
    bool throwAt3 = false;
    QThread* syncThread = nullptr;

protected:
    void Execute() override {
        while (!Terminated()) {
            if (++ticks == 3) {
                if (throwAt3) throw std::runtime_error("board gone");
                Synchronize([this] { syncThread = QThread::currentThread(); });
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ReturnValue = 5;
    }
};

using ThreadTest = AppTest;

TEST_F(ThreadTest, RunsUntilTerminatedAndSynchronizesWithTheGuiThread) {
    TCounter t;
    QTest::qWait(20);
    EXPECT_EQ(t.ticks, 0) << "created suspended";
    t.Start();
    // More than five ticks means the loop has got past the Synchronize call at tick 3.
    ASSERT_TRUE(WaitFor([&] { return t.ticks > 5; }));
    EXPECT_EQ(t.syncThread, QCoreApplication::instance()->thread());
    t.Terminate();
    EXPECT_EQ(t.WaitFor(), 5);
    EXPECT_TRUE(t.Finished());
    EXPECT_FALSE(t.FatalException());
}

TEST_F(ThreadTest, ExceptionEndsTheThreadAndIsKept) {
    TCounter t;
    t.throwAt3 = true;
    t.Start();
    ASSERT_TRUE(WaitFor([&] { return t.Finished(); }));
    t.WaitFor();
    ASSERT_TRUE(t.FatalException());
    EXPECT_THROW(std::rethrow_exception(t.FatalException()), std::runtime_error);
    EXPECT_EQ(t.ticks, 3);
}

TEST_F(ThreadTest, QueueRunsLaterOnTheGuiThread) {
    QThread* ran = nullptr;
    std::thread([&] { TThread::Queue([&] { ran = QThread::currentThread(); }); }).join();
    // The queuing thread has already ended, yet the call must not have run before the GUI thread
    // handles its events.
    EXPECT_EQ(ran, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ran != nullptr; }));
    EXPECT_EQ(ran, QCoreApplication::instance()->thread());
}

}  // namespace
