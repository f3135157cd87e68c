// A game program under test, in one process: the frame library in test mode
// (frames stepped by the test, sounds logged), the game's shell folder in a
// scratch folder, the platform clock in the test's hand, and the game's
// server on a loopback port. The test makes its own main form (each game
// has its own) and hands the rig its library with Attach.
//
//   support::GameRig rig("slot_play", 19);
//   rig.Serve(handler, room);
//   ASSERT_TRUE(rig.SetCommandLine());
//   ASSERT_TRUE(rig.Open(form, Form1));  // new TForm1, InitForm, attached, logged in
//   rig.RunUntil([&] { return form->State() == slot::SlotState::Idle; });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gameserver/GameServerPeer.h"
#include "support/Files.h"
#include "win/Clock.h"

class cVantrel;

namespace support {

class GameRig {
public:
    // tag names the scratch folder and the snapshot folder <tag>_snapshots.
    // The game's media are read from its folder of the staged installation.
    GameRig(std::string_view tag, int game);
    ~GameRig();  // stops the server, gives the clock back, removes the folder

    win::ManualClock& Clock() { return clock_; }
    // The game's shell folder ("WindowMode.txt" 1: a window).
    const fs::path& Folder() const { return folder_.Path(); }
    // Reads the media of every frame from folder instead (a broken media set).
    void UseMedia(const fs::path& folder);
    // The staged media folder of a game: Dunmoral/Game%03d.
    static fs::path InstalledMedia(int game);

    // Starts the game's server on a free port, in place of any before.
    bool Serve(gameserver::GameHandler& handler, gameserver::RoomSetup room);
    // Stops the server: call it before replacing the handler it serves.
    void StopServer();
    gameserver::GameServerPeer& Server() { return *server_; }
    // The game's five-token command line to this rig's server.
    std::string CommandLine(std::string_view user = "player",
                            std::string_view password = "secret") const;
    bool SetCommandLine(std::string_view user = "player",
                        std::string_view password = "secret") const;

    void Attach(cVantrel* frame) { frame_ = frame; }
    // The game's main form (global: the program's Form1), its library
    // initialised, attached and logged in to the server. The rig frees it
    // (Close, or at its end) before it stops the server. keepSendLog logs
    // what the form sends from its first message on.
    template <class Form>
    bool Open(Form*& form, Form*& global, bool keepSendLog = false) {
        form = new Form();
        global = form;
        Form* f = form;
        close_ = [f] { f->Free(); };
        f->KeepSendLog = keepSendLog;
        f->InitForm();
        if (!f->InitialOk) return false;
        Attach(f->Bridge);
        return Connected();
    }
    // Frees the form Open made, if any.
    void Close();
    // Each frame also runs the server's due tick (servers that count time).
    void RunServerTicks(bool on) { serverTicks_ = on; }
    cVantrel* Frame() const { return frame_; }
    // Waits (real time) until the library has logged in to the server.
    bool Connected(int timeoutMs = 5000) const;

    // Runs one frame: pending events and messages first, then the clock
    // moves by the frame time (50 ms unless set).
    void Step(int frames = 1);
    void SetFrameTime(uint32_t ms) { frameMs_ = ms; }
    // Steps until done(); before each frame in which awaiting() holds, waits
    // up to waitMs (real) for the next message from the server.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000,
                  const std::function<bool()>& awaiting = {}, int waitMs = 20);

    // The surface: one pixel (RGB565), a channel of it (0 red, 1 green,
    // 2 blue, 0-255), and whether any pixel of the rectangle passes test.
    uint16_t Px(int x, int y) const;
    static int Channel(uint16_t rgb565, int which);
    bool Any(int x, int y, int w, int h, const std::function<bool(uint16_t)>& test) const;
    // Any pixel of the rectangle bright in red and green (text, lit lamps).
    bool Lit(int x, int y, int w, int h) const;
    // Saves the surface as <build>/<tag>_snapshots/<name>.png.
    bool Snap(const std::string& name) const;

    // Ids of a send log (cGameForm::SendLog), oldest first.
    static std::vector<int32_t> Ids(const std::vector<std::vector<uint8_t>>& log);

private:
    std::string tag_;
    int game_;
    TempDir folder_;
    win::ManualClock clock_;
    std::unique_ptr<gameserver::GameServerPeer> server_;
    cVantrel* frame_ = nullptr;
    uint32_t frameMs_ = 50;
    bool serverTicks_ = false;
    std::function<void()> close_;
};

}  // namespace support
