// The frame clock and the test mode.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "Internal.h"
#include "VantrelTest.h"
#include "vcl/Application.h"
#include "win/Debug.h"

namespace vantrel {

namespace {
constexpr int kFrameMs = 16;
bool g_testMode = false;
std::string g_testSource, g_testProgram;

bool EnvTestMode() {
    const char* v = std::getenv("CASINO_VANTREL_TEST");
    return v && std::strcmp(v, "1") == 0;
}
}  // namespace

void Debug(const std::string& s) {
    win::OutputDebugString("Vantrel: " + s);
}
void Guard(const std::function<void()>& fn) {
    TApplication::Guarded(fn);
}
const std::string& TestSourcePath() {
    return g_testSource;
}
const std::string& TestProgramFolder() {
    return g_testProgram;
}

FrameClock::FrameClock(cVantrel::Impl& d) : d_(d), testMode_(vantrel::TestMode()) {}
FrameClock::~FrameClock() = default;

// The mode is read again because it may have changed since construction. A second call while the
// timer exists changes nothing.
void FrameClock::Start() {
    testMode_ = vantrel::TestMode();
    if (testMode_ || timer_) return;
    timer_ = std::make_unique<QTimer>();
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
    timer_->start(kFrameMs);
}

void FrameClock::LinkReady() {
    if (!timer_ || logicStarted_ || released_) return;
    // The frame runs from the event loop, not inside the caller. With the timer as context object,
    // deleting the clock before then also cancels the call.
    QTimer::singleShot(0, timer_.get(), [this] {
        if (logicStarted_) return;
        timer_->start(kFrameMs);
        Tick();  // last: it may delete the library
    });
}

// True means the library still stands. With a release at depth 2, the inner Leave drops to 1 and
// returns false without deleting; the outer one drops to 0 and deletes.
bool FrameClock::Leave() {
    if (--depth_ > 0 || !released_) return !released_;
    delete &d_;  // this clock goes with it
    return false;
}

// Stopping the timer keeps new ticks away while callbacks unwind. Outside any callback the
// library, and this clock with it, is gone on return.
void FrameClock::Release() {
    if (timer_) timer_->stop();
    released_ = true;
    if (depth_ == 0) delete &d_;
}

void FrameClock::Tick() {
    // A frame inside a callback would run the game inside itself (a modal
    // box in LogicFrame), and a first frame inside a modal box would load the
    // game before the form that shows the box is made.
    if (released_ || depth_ > 0) return;
    if (!logicStarted_ && !testMode_ && QApplication::activeModalWidget()) return;
    Enter();
    ++frame_;
    d_.surface.ResetClip();
    d_.surface.Fill(d_.background);
    // Until the link is ready a frame only clears the surface to the background and presents it.
    if (d_.link.Ready()) {
        // Mail goes to the game only once it has had its first frame.
        bool alive = !logicStarted_ || d_.link.Deliver();
        // Any callback may call Release, so released_ is asked again before each next one. The
        // members can still be read here because Enter has raised depth_, which puts the deletion
        // off to Leave.
        if (alive && !released_) Guard([&] { d_.self->LogicFrame(); });
        // From here on Deliver runs at the start of each frame and LinkReady no longer does
        // anything.
        logicStarted_ = true;
        if (alive && !released_) {
            // A clip left set by one callback would otherwise cut what is drawn after it.
            d_.surface.ResetClip();
            Guard([&] { d_.self->RenderFrame(); });
            d_.surface.ResetClip();
            if (!released_) d_.media.DrawUndrawnButtons(frame_);
            if (!released_) Guard([&] { d_.self->GameScreen(); });
        }
        if (alive && !released_) alive = d_.link.CheckWait();
        (void)alive;
    }
    // After a false Leave neither d_ nor this clock may be touched, so Present comes only after
    // this test.
    if (!Leave()) return;
    d_.view.Present();
}

// ---- the test mode ----

void SetTestMode(bool on) {
    g_testMode = on;
}
bool TestMode() {
    return g_testMode || EnvTestMode();
}
void SetTestSourcePath(const std::string& path) {
    g_testSource = path;
}
void SetTestProgramFolder(const std::string& path) {
    g_testProgram = path;
}

// Internal() is asked again after processEvents, since an event handled there can release the
// library.
void StepFrames(cVantrel* f, int count) {
    for (int i = 0; i < count && f->Internal(); ++i) {
        QCoreApplication::processEvents();
        if (f->Internal()) f->Internal()->clock.Tick();
    }
}
const std::vector<uint16_t>& SurfacePixels(cVantrel* f) {
    return f->Internal()->surface.Pixels();
}
uint16_t Pixel(cVantrel* f, int x, int y) {
    return f->Internal()->surface.At(x, y);
}
bool SavePng(cVantrel* f, const std::string& path) {
    auto& s = f->Internal()->surface;
    // The image uses the surface's memory without copying it. The line length is given because
    // QImage otherwise expects lines padded to four bytes, which an odd width of 2-byte pixels is
    // not.
    QImage img(reinterpret_cast<const uchar*>(s.Pixels().data()), s.Width(), s.Height(),
               s.Width() * 2, QImage::Format_RGB16);
    return img.convertToFormat(QImage::Format_RGB32).save(QString::fromStdString(path), "PNG");
}
const std::vector<SoundEvent>& SoundLog(cVantrel* f) {
    return f->Internal()->sounds.Log();
}

namespace {
template <class P>
bool WaitFor(P&& pred, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    // The condition is tested before the time, so one that already holds succeeds even with a
    // timeout of 0.
    while (!pred()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
}  // namespace

bool WaitConnected(cVantrel* f, int timeoutMs) {
    return WaitFor([&] { return f->Internal() && f->Internal()->link.Ready(); }, timeoutMs);
}
bool WaitDelivered(cVantrel* f, int count, int timeoutMs) {
    return WaitFor(
        [&] {
            auto* i = f->Internal();
            // A library that has gone can deliver nothing more, so the wait ends as a success.
            if (!i) return true;
            // Mail reaches the game only within a frame, so one is run here. Tick may delete the
            // library, which is why i is not used after it.
            if (i->link.HasMail()) i->clock.Tick();
            return !f->Internal() || f->Internal()->link.Delivered() >= count;
        },
        timeoutMs);
}
int Delivered(cVantrel* f) {
    return f->Internal()->link.Delivered();
}

}  // namespace vantrel
