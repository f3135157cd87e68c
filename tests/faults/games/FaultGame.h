// One game under the wire fault tests: its real server, its form, and what
// the tests ask of it. Each game's test program links one (every game has
// its own TForm1) and the shared tests in tests/wire_test.cpp run on it.
#pragma once

#include <QApplication>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "gameserver/GameServerPeer.h"
#include "support/GameRig.h"

class cVantrel;

namespace faults {

class FaultGame {
public:
    virtual ~FaultGame() = default;
    virtual int Number() const = 0;
    virtual gameserver::GameHandler& Handler() = 0;
    virtual gameserver::RoomSetup Room() const = 0;

    // Makes the main form (the rig's command line is set) and frees it.
    virtual cVantrel* Open() = 0;
    virtual void Free() = 0;

    // Joined and waiting for the player.
    virtual bool Ready() = 0;
    // The credit the game shows and the one its server holds.
    virtual int64_t Money() = 0;
    virtual int64_t ServerMoney() = 0;
    // The player's input that starts a round the server must answer.
    virtual void StartRound(support::GameRig& rig) = 0;
    // The player's leave button, where it can be pressed now.
    virtual void Leave(support::GameRig& rig) = 0;
    // The game is on its way out by its own path (link-off, leave, time-out).
    virtual bool Ending() = 0;
    // Frames within which a silent server ends the game (0: the game has no
    // silence watch and waits for its server), and frames of
    // silence in a round it rides out (0: its rounds run on the server's
    // clock, which a silence stops).
    virtual int SilenceFrames() const = 0;
    virtual int PatienceFrames() const = 0;
    // Milliseconds of the clock a frame: a game whose watch counts the clock
    // runs longer frames, so its silence ends within a few hundred.
    virtual uint32_t FrameMs() const { return 50; }
    // Whether a message from the server is due before the next frame (the
    // tests then wait briefly for it); a game that animates on its own
    // between messages says no while it does.
    virtual bool Awaiting() { return true; }
    // The player's input, each frame, that brings a round to its end (takes a
    // win, draws the cards).
    virtual void Settle(support::GameRig& rig) {}

    // The ids of the game's own messages: what it may send, and those its
    // server sends it with a body.
    virtual std::set<int32_t> Sends() const = 0;
    virtual std::set<int32_t> Receives() const = 0;
};

std::unique_ptr<FaultGame> MakeFaultGame();

// A game's main form, made and freed as its program does; global is the
// program's Form1.
template <class Form>
class MainForm {
public:
    explicit MainForm(Form*& global) : global_(global) {}
    cVantrel* Open() {
        form_ = new Form();
        global_ = form_;
        form_->InitForm();
        return form_->InitialOk ? form_->Bridge : nullptr;
    }
    void Free() {
        if (!form_) return;
        form_->Free();
        QApplication::processEvents();
        form_ = global_ = nullptr;
    }
    Form& operator*() { return *form_; }
    Form* operator->() { return form_; }

private:
    Form*& global_;
    Form* form_ = nullptr;
};

}  // namespace faults
