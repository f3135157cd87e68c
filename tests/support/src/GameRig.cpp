/*
 * Drives one game's form frame by frame against a game server object held by the rig, on a clock
 * the rig moves itself. The constructor puts test mode, media, shell folder and clock in place. A
 * test then calls Serve, sets the command line, which carries that server's port, opens the form
 * and advances it with Step or RunUntil. The pixel helpers judge what the frame shows.
 */
#include "support/GameRig.h"

#include <QApplication>
#include <cstdio>
#include <fstream>
#include <utility>

#include "VantrelTest.h"
#include "bytes/Bytes.h"
#include "shell/Shell.h"
#include "support/App.h"
#include "support/Install.h"

namespace support {

fs::path GameRig::InstalledMedia(int game) {
    char name[16];
    std::snprintf(name, sizeof name, "Game%03d", game);
    return StagedInstall::Stage() / "Dunmoral" / name;
}

GameRig::GameRig(std::string_view tag, int game) : tag_(tag), game_(game), folder_(tag) {
    QtApp();
    vantrel::SetTestMode(true);
    UseMedia(InstalledMedia(game));
    std::ofstream(folder_ / "WindowMode.txt") << "1";
    SetShellFolder(folder_.Path());
    win::SetClock(&clock_);
}

// The form goes before the server it talks to, and the clock is reset last because clock_ is a
// member that dies with the rig.
GameRig::~GameRig() {
    Close();
    StopServer();
    win::ResetClock();
}

void GameRig::UseMedia(const fs::path& folder) {
    vantrel::SetTestSourcePath(folder.string());
}

void GameRig::Close() {
    if (!close_) return;
    // close_ is emptied before it is called, so a second Close, such as the destructor's, returns
    // at once.
    std::exchange(close_, nullptr)();
    frame_ = nullptr;
    QApplication::processEvents();
}

void GameRig::StopServer() {
    if (server_) server_->Stop();
}

bool GameRig::Serve(gameserver::GameHandler& handler, gameserver::RoomSetup room) {
    StopServer();
    server_ = std::make_unique<gameserver::GameServerPeer>(handler, std::move(room));
    return server_->Start(0);
}

std::string GameRig::CommandLine(std::string_view user, std::string_view password) const {
    const int port = server_ ? server_->Port() : 0;
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a text
    // put before a temporary string.
    std::string line = " ";
    line.append(user).append(" ").append(password).append(" 127.0.0.1 ");
    line.append(std::to_string(port)).append(" ").append(std::to_string(game_)).append(" ");
    return line;
}

bool GameRig::SetCommandLine(std::string_view user, std::string_view password) const {
    return ::SetCommandLine(CommandLine(user, password));
}

bool GameRig::Connected(int timeoutMs) const {
    return frame_ && vantrel::WaitConnected(frame_, timeoutMs);
}

// Pending events are handled before the frame, and the clock moves on by one frame time before the
// server looks for a due tick, so the tick sees the new time.
void GameRig::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        QApplication::processEvents();
        vantrel::StepFrames(frame_, 1);
        clock_.Advance(frameMs_);
        if (serverTicks_ && server_) server_->RunDueTick();
    }
}

bool GameRig::RunUntil(const std::function<bool()>& done, int maxFrames,
                       const std::function<bool()>& awaiting, int waitMs) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        // Without an awaiting callback each frame first waits for one more delivery, up to waitMs;
        // with one, only the frames for which it returns true do.
        if (!awaiting || awaiting())
            vantrel::WaitDelivered(frame_, vantrel::Delivered(frame_) + 1, waitMs);
        Step();
    }
    // The last frame may have met the condition, so it is tested once more; with maxFrames 0 this
    // is the only test.
    return done();
}

uint16_t GameRig::Px(int x, int y) const {
    return vantrel::Pixel(frame_, x, y);
}

// Splits a 5-6-5 pixel and scales each part to 0..255, rounding down: a red of 16 gives 16 * 255 /
// 31 = 131.
int GameRig::Channel(uint16_t c, int which) {
    if (which == 0) return ((c >> 11) & 31) * 255 / 31;
    if (which == 1) return ((c >> 5) & 63) * 255 / 63;
    return (c & 31) * 255 / 31;
}

bool GameRig::Any(int x, int y, int w, int h, const std::function<bool(uint16_t)>& test) const {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (test(Px(i, j))) return true;
    return false;
}

// Blue is not tested, so yellow counts as lit just as white does.
bool GameRig::Lit(int x, int y, int w, int h) const {
    return Any(x, y, w, h, [](uint16_t c) { return Channel(c, 0) > 200 && Channel(c, 1) > 200; });
}

bool GameRig::Snap(const std::string& name) const {
    const fs::path out = fs::path(CASINO_BINARY_DIR) / (tag_ + "_snapshots");
    fs::create_directories(out);
    return vantrel::SavePng(frame_, (out / (name + ".png")).string());
}

std::vector<int32_t> GameRig::Ids(const std::vector<std::vector<uint8_t>>& log) {
    std::vector<int32_t> ids;
    for (const auto& m : log) ids.push_back(bytes::Reader(m).I32(0));
    return ids;
}

}  // namespace support
