/*
 * A timer that calls OnTimer through TApplication::Guarded; each change of interval or state goes
 * through Apply.
 */
#include "vcl/Timer.h"

#include <QCoreApplication>
#include <QTimer>

#include "vcl/Application.h"

TTimer::TTimer(QObject* owner) : timer_(std::make_unique<QTimer>()) {
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
    Apply();
}

TTimer::~TTimer() {
    timer_->stop();
}

void TTimer::SetInterval(unsigned ms) {
    interval_ = ms;
    Apply();
}

void TTimer::SetEnabled(bool on) {
    enabled_ = on;
    Apply();
}

void TTimer::Tick() {
    if (OnTimer) TApplication::Guarded(OnTimer);
}

void TTimer::Apply() {
    // Changing the interval or switching on restarts the period.
    timer_->stop();
    // QTimer would fire a 0 interval on every turn of the event loop; here 0 means off.
    if (enabled_ && interval_ > 0 && QCoreApplication::instance())
        timer_->start(static_cast<int>(interval_));
}
