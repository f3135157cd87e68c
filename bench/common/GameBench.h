// What the frame benchmarks of games against their server share (beside
// FrameBench.h's fill and busiest-frame loop): the staged sample media in
// the frame library's test mode, a shell folder of their own, the game's
// server on a loopback port and the game's form logged in to it (or a form
// without a server, or a library the bench makes itself).
//
//   class Busy {  // Start(error), MakeBusy(), Frame() (still in its state), LitPixels()
//       bool Start(std::string& error) {
//           return stage_.Stage("slot_frame_bench", 19, "Source01/Source", true, error) &&
//                  stage_.Serve(*handler_, room, 19, error) && stage_.Open(form_, Form1, error);
//       }
//       ...
//       bench::StagedGame stage_;  // the last member: it closes the form and the server first
//   };
//   void BM_SlotBusiestFrame(benchmark::State& s) { bench::BusiestFrame<Busy>(s, "..."); }
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "../FrameBench.h"
#include "VantrelTest.h"
#include "gameserver/GameServerPeer.h"
#include "shell/Shell.h"
#include "win/Clock.h"
#include "win/MessageBox.h"

namespace bench {

namespace fs = std::filesystem;

// The staged installation: <build>/stage, or CASINO_STAGE.
inline fs::path StageDir() {
    if (const char* s = std::getenv("CASINO_STAGE")) return s;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stage";
}

inline void App() {
    static int argc = 1;
    static char name[] = "frame_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

inline bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
}

class StagedGame {
public:
    StagedGame() = default;
    StagedGame(const StagedGame&) = delete;
    StagedGame& operator=(const StagedGame&) = delete;
    ~StagedGame() {
        if (close_) {
            close_();
            QApplication::processEvents();
        }
        server_.reset();
        if (handClock_) win::ResetClock();
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    // The media of Dunmoral/Game<game> (marker: a file that shows they are
    // staged) in test mode; handClock: the platform clock in the bench's hand.
    bool Stage(const char* tag, int game, const char* marker, bool handClock, std::string& error) {
        App();
        char media[16];
        std::snprintf(media, sizeof media, "Game%03d", game);
        const fs::path install = StageDir() / "Dunmoral" / media;
        if (!fs::exists(install / marker)) {
            error = "no sample installation in " + install.string() + " (build the assets first)";
            return false;
        }
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(install.string());
        folder_ = fs::temp_directory_path() / (std::string(tag) + "_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "WindowMode.txt") << "1";
        SetShellFolder(folder_);
        handClock_ = handClock;
        if (handClock) win::SetClock(&clock_);
        return true;
    }

    // The game's server on a free loopback port, and the command line to it.
    bool Serve(gameserver::GameHandler& handler, gameserver::RoomSetup room, int game,
               std::string& error) {
        server_ = std::make_unique<gameserver::GameServerPeer>(handler, std::move(room));
        if (!server_->Start(0)) return Fail(error, "the game server did not start");
        if (!SetCommandLine(" player secret 127.0.0.1 " + std::to_string(server_->Port()) + " " +
                            std::to_string(game) + " "))
            return Fail(error, "command line refused");
        return true;
    }

    // The game's main form (global: the program's Form1), logged in unless
    // the game plays without a server.
    template <class Form>
    bool Open(Form*& form, Form*& global, std::string& error, bool login = true) {
        form = new Form();
        global = form;
        Form* f = form;
        close_ = [f] { f->Free(); };
        f->InitForm();
        if (!f->InitialOk) return Fail(error, "the library did not start");
        if (login && !vantrel::WaitConnected(f->Bridge, 5000))
            return Fail(error, "the game did not connect");
        frame_ = f->Bridge;
        return true;
    }
    // A library the bench made itself, and how to end it.
    void Attach(cVantrel* frame, std::function<void()> close) {
        frame_ = frame;
        close_ = std::move(close);
    }

    // Frames until done (at most 3000); before each, up to waitMs for a
    // server message when awaiting says one is due (always without it).
    bool RunUntil(const std::function<bool()>& done, const std::function<bool()>& awaiting = {},
                  int waitMs = 2) {
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            if (!awaiting || awaiting())
                vantrel::WaitDelivered(frame_, vantrel::Delivered(frame_) + 1, waitMs);
            Step();
            if (handClock_) clock_.Advance(50);
        }
        return done();
    }
    void Step(int frames = 1) { vantrel::StepFrames(frame_, frames); }

    // Pixels unlike the background (the first pixel when none is given).
    size_t LitPixels(std::optional<uint16_t> background = {}) const {
        const auto& px = vantrel::SurfacePixels(frame_);
        const uint16_t bg = background.value_or(px.empty() ? 0 : px[0]);
        size_t n = 0;
        for (uint16_t c : px) n += c != bg;
        return n;
    }

    win::ManualClock& Clock() { return clock_; }

private:
    win::ManualClock clock_;
    win::ScopedMessageBoxHook boxes_;
    bool handClock_ = false;
    fs::path folder_;
    std::unique_ptr<gameserver::GameServerPeer> server_;
    std::function<void()> close_;
    cVantrel* frame_ = nullptr;
};

}  // namespace bench
