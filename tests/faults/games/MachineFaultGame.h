// The machine games under the wire fault tests: both on the template's
// form, each with its round, its table server and its button looks.
#pragma once

#include <span>
#include <vector>

#include "FaultGame.h"
#include "MachineServers.h"
#include "Main.h"

namespace faults {

// A mouse click through the form's handlers, as the library passes it.
template <class Form>
void ClickForm(Form& form, int x, int y) {
    form.FormMouseMove({}, x, y);
    form.FormMouseDown(TMouseButton::mbLeft, {}, x, y);
    form.FormMouseUp(TMouseButton::mbLeft, {}, x, y);
}

template <class Table, class Round>
class MachineFaultGame : public FaultGame {
public:
    // The button the player presses in a state to end the round.
    struct SettlePress {
        int state, button;
    };
    MachineFaultGame(int number, Round& (*round)(TForm1&),
                     std::span<const machines::ButtonLook> looks, std::set<int32_t> sends,
                     std::set<int32_t> receives, int startButton, int betButton, int exitButton,
                     std::vector<SettlePress> settle)
        : number_(number),
          round_(round),
          looks_(looks),
          sends_(std::move(sends)),
          receives_(std::move(receives)),
          start_(startButton),
          bet_(betButton),
          exit_(exitButton),
          settle_(std::move(settle)) {}

    int Number() const override { return number_; }
    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override { return machineserver::MachineRoom(kCredit); }
    cVantrel* Open() override { return form_.Open(); }
    void Free() override { form_.Free(); }
    bool Ready() override { return R().state == machines::kStateIdle; }
    int64_t Money() override { return R().Money(); }
    int64_t ServerMoney() override {
        return handler_.With([](Table& t) { return t.Credit(); });
    }
    void StartRound(support::GameRig& rig) override {
        Press(bet_);
        rig.Step();
        Press(start_);
        rig.Step();
    }
    void Leave(support::GameRig& rig) override {
        Press(exit_);
        rig.Step();
    }
    bool Ending() override { return R().closed || R().state == machines::kStateLeaving; }
    // The reply time-out (161 frames), then 140 frames of its notice.
    int SilenceFrames() const override { return 400; }
    int PatienceFrames() const override { return 140; }
    // One press a visit of the state: a press latched as the round ends
    // would start the next.
    void Settle(support::GameRig& rig) override {
        if (R().state == pressedIn_) return;
        pressedIn_ = -1;
        for (const auto& p : settle_)
            if (R().state == p.state) {
                Press(p.button);
                pressedIn_ = p.state;
                break;
            }
    }
    std::set<int32_t> Sends() const override { return sends_; }
    std::set<int32_t> Receives() const override { return receives_; }

private:
    static constexpr int32_t kCredit = 500;
    Round& R() { return round_(*form_); }
    void Press(int button) {
        const auto& b = looks_[size_t(button)];
        ClickForm(*form_, b.x + b.cellWidth / 2, b.y + b.cellHeight / 2);
    }

    int number_;
    Round& (*round_)(TForm1&);
    std::span<const machines::ButtonLook> looks_;
    std::set<int32_t> sends_, receives_;
    int start_, bet_, exit_;
    std::vector<SettlePress> settle_;
    int pressedIn_ = -1;
    machineserver::TableHandler<Table> handler_{kCredit, 11u};
    MainForm<TForm1> form_{Form1};
};

}  // namespace faults
