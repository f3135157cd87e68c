// The frame clock: the timer, the order of one frame's calls, SetStop, and
// frames that come in while a game callback runs.
#pragma once

#include <cstdint>
#include <memory>

#include "Vantrel.h"

class QTimer;

namespace vantrel {

class FrameClock {
public:
    explicit FrameClock(cVantrel::Impl& d);
    ~FrameClock();

    // Starts the timer unless the test mode, as it is now, steps the frames.
    void Start();
    // One frame: mail for the game, LogicFrame, RenderFrame, the library's
    // own layer. A frame asked for while a callback of the game runs (a
    // modal box's loop) does nothing, and the first frame never runs inside
    // a modal box.
    void Tick();
    // The link is ready: the first frame at once rather than at the next
    // timer tick, and the ticks counted from it.
    void LinkReady();
    // From now on no game message reaches the game; frames go on.
    void Stop() { stopped_ = true; }
    bool Stopped() const { return stopped_; }
    bool TestMode() const { return testMode_; }
    uint64_t Frame() const { return frame_; }

    // Around every call into the game. Release inside it deletes the library
    // only once the outermost call has returned: Leave is then false and the
    // caller must touch nothing of the library.
    void Enter() { ++depth_; }
    [[nodiscard]] bool Leave();
    // The library's part of cVantrel::Release.
    void Release();
    bool Released() const { return released_; }

private:
    cVantrel::Impl& d_;
    std::unique_ptr<QTimer> timer_;
    bool testMode_ = false;
    bool stopped_ = false;
    bool released_ = false;
    bool logicStarted_ = false;
    int depth_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace vantrel
