// A machine game against its table server on the game rig: the program's
// form (each test links its own TForm1), the round it holds (Member), the
// server's handler and a handler that answers nothing.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "MachineServers.h"
#include "Main.h"
#include "VantrelTest.h"
#include "support/GameRig.h"

namespace machinetest {

template <class Round, Round TForm1::*Member, class Handler, class Table>
class MachinePlay : public ::testing::Test {
protected:
    MachinePlay(std::string_view tag, int game, std::span<const machines::ButtonLook> looks)
        : rig_(tag, game), looks_(looks) {}

    // The game started against handler, its join not yet sent.
    void StartGame(gameserver::GameHandler& handler, int32_t credit) {
        ASSERT_TRUE(rig_.Serve(handler, machineserver::MachineRoom(credit)));
        ASSERT_TRUE(rig_.SetCommandLine());
        ASSERT_TRUE(rig_.Open(form_, Form1));
    }
    Round& R() { return form_->*Member; }
    // One frame; a request out gives the server a moment to answer first.
    void Frame() {
        if (R().ReplyWait % 2 == 1 && !noWait_) AwaitDelivery(200);
        rig_.Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool Joined() {
        return RunUntil([&] { return R().state == machines::kStateIdle; }, 10);
    }
    // Waits (real time) for the next message from the server.
    void AwaitDelivery(int ms) {
        vantrel::WaitDelivered(rig_.Frame(), vantrel::Delivered(rig_.Frame()) + 1, ms);
    }
    bool WaitServer(int32_t id) {
        return rig_.Server().WaitForMessage(id, std::chrono::milliseconds(3000));
    }

    // A mouse click on a button of the table, or at a point.
    void Click(int button) {
        const auto& b = looks_[size_t(button)];
        Click(b.x + b.cellWidth / 2, b.y + b.cellHeight / 2);
    }
    void Click(int x, int y) {
        form_->FormMouseMove({}, x, y);
        form_->FormMouseDown(TMouseButton::mbLeft, {}, x, y);
        form_->FormMouseUp(TMouseButton::mbLeft, {}, x, y);
        if (frameAfterClick_) Frame();
    }

    int32_t ServerCredit() {
        return handler_->With([](Table& t) { return t.Credit(); });
    }
    bool ServerMatched() {
        return handler_->With([](Table& t) { return t.Mismatches().empty(); });
    }
    void Snap(const std::string& name) { EXPECT_TRUE(rig_.Snap(name)); }
    uint16_t Px(int x, int y) { return rig_.Px(x, y); }
    static int Red(uint16_t c) { return support::GameRig::Channel(c, 0); }
    static int Green(uint16_t c) { return support::GameRig::Channel(c, 1); }
    static int Blue(uint16_t c) { return support::GameRig::Channel(c, 2); }

    // Before the rig: its server stops before the handlers go.
    std::unique_ptr<Handler> handler_;
    gameserver::ScriptedHandler silent_;  // answers nothing
    support::GameRig rig_;
    TForm1* form_ = nullptr;
    bool noWait_ = false;           // a reply is held back: frames do not wait for it
    bool frameAfterClick_ = false;  // every click is followed by a frame

private:
    std::span<const machines::ButtonLook> looks_;
};

}  // namespace machinetest
