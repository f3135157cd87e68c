// Game016 under the wire fault tests, against the sic bo server.
#include "FaultGame.h"
#include "Main.h"
#include "SicboServer.h"

namespace faults {

namespace {

using namespace sicbo;

class SicboFaultGame : public FaultGame {
public:
    int Number() const override { return 16; }
    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override { return sicboserver::SicboRoom(settings_); }
    cVantrel* Open() override { return form_.Open(); }
    void Free() override { form_.Free(); }
    bool Ready() override { return form_->GameState == kBetting; }
    int64_t Money() override { return form_->Own().money; }
    int64_t ServerMoney() override {
        int64_t money = 0;
        handler_.With([&](sicboserver::SicboTable& t) {
            money = t.Money(settings_.playerSeat);
            return std::vector<sicboserver::Message>{};
        });
        return money;
    }
    // A chip on 大: the round then waits for the server's dice.
    void StartRound(support::GameRig& rig) override {
        form_->ChipValue = 10;
        const auto p = AreaChipPos(16);
        form_->FormMouseDown(mbLeft, {}, p.x + 3, p.y + 3);
        rig.Step();
    }
    void Leave(support::GameRig& rig) override {
        form_->ButtonEvent(kEvExit);
        rig.Step();
    }
    bool Ending() override { return form_->GameState == kClosing || form_->CloseRequested; }
    // The watchdog's 40 s of silence at 20 frames a second, and some.
    int SilenceFrames() const override { return 40 * 20 + 100; }
    // Its rounds are the server's: a held server holds the round itself.
    int PatienceFrames() const override { return 0; }
    std::set<int32_t> Sends() const override {
        return {kJoin,        kPoll,      kBetsEarly, kLinkCheck,
                kBetsConfirm, kBetsFinal, kContinue,  kTooManyChips};
    }
    std::set<int32_t> Receives() const override {
        return {kRoundStart, kSeatInfo,     kSeatBets, kDiceResult, kTableCode,
                kSetAside,   kWaitNextGame, kComeBack, kKeepAlive,  kSeatLeft};
    }

private:
    sicboserver::Settings settings_;
    sicboserver::SicboHandler handler_{settings_, 5};
    MainForm<TForm1> form_{Form1};
};

}  // namespace

std::unique_ptr<FaultGame> MakeFaultGame() {
    return std::make_unique<SicboFaultGame>();
}

}  // namespace faults
