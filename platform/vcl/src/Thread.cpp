/*
 * Runs Execute on a std::thread and lets it hand work to the application's thread. Start launches
 * Body once, Body stores an escaping exception in fatal_, and WaitFor joins.
 */
#include "vcl/Thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "vcl/Application.h"
#include "win/Debug.h"

TThread::TThread(bool createSuspended) {
    if (!createSuspended) Start();
}

TThread::~TThread() {
    Terminate();
    WaitFor();
}

void TThread::Start() {
    if (started_) return;
    started_ = true;
    thread_ = std::thread([this] { Body(); });
}

void TThread::Body() {
    try {
        Execute();
    } catch (const std::exception& e) {
        fatal_ = std::current_exception();
        win::OutputDebugString(std::string("thread ended by exception: ") + e.what());
    } catch (...) {
        fatal_ = std::current_exception();
        win::OutputDebugString("thread ended by an unknown exception");
    }
    // Reached after an exception as well, since both handlers above swallow it.
    finished_ = true;
}

int TThread::WaitFor() {
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();  // waiting for oneself would never end
        else
            thread_.join();
    }
    return ReturnValue;
}

void TThread::Synchronize(const std::function<void()>& fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        TApplication::Guarded(fn);
        return;
    }
    // Capturing fn by reference works because the caller blocks until it has run. The
    // application's thread must be processing events, or this waits on.
    QMetaObject::invokeMethod(
        app, [&fn] { TApplication::Guarded(fn); }, Qt::BlockingQueuedConnection);
}

void TThread::Queue(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        TApplication::Guarded(fn);
        return;
    }
    // The caller goes on at once, so the queued call has to own the function.
    QMetaObject::invokeMethod(
        app, [fn = std::move(fn)] { TApplication::Guarded(fn); }, Qt::QueuedConnection);
}
