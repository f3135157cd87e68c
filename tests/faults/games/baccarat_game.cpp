// Game020 under the wire fault tests, against the baccarat server.
#include "BaccaratServer.h"
#include "FaultGame.h"
#include "Main.h"
#include "tablebet/Tables.h"

namespace faults {

namespace {

using namespace baccarat;

class BaccaratFaultGame : public FaultGame {
public:
    int Number() const override { return 20; }
    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override {
        return baccaratserver::BaccaratRoom(settings_, 1);
    }
    cVantrel* Open() override { return form_.Open(); }
    void Free() override { form_.Free(); }
    // Betting, the own bets not yet final.
    bool Ready() override {
        return (form_->RoundFlags & kBetting) && !(form_->RoundFlags & kReadyPressed);
    }
    int64_t Money() override { return form_->Own().money; }
    int64_t ServerMoney() override {
        int64_t money = 0;
        handler_.With([&](baccaratserver::BaccaratTable& t) {
            money = t.Money(settings_.playerSeat);
            return std::vector<Message>{};
        });
        return money;
    }
    // A chip on the own seat's first area, and ready: the cards are the server's.
    void StartRound(support::GameRig& rig) override {
        const auto& r = tablebet::kBaccaratBetRects[size_t(form_->OwnSeat)][0];
        form_->FormMouseDown(mbLeft, {}, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        rig.Step();
        form_->PressReady();
        rig.Step();
    }
    void Leave(support::GameRig& rig) override {
        form_->StartLeaving();
        rig.Step();
    }
    bool Ending() override {
        return (form_->RoundFlags & (kLeaving | kEndingOnMessage)) || form_->TerminateAsked;
    }
    // Its watch on the clock: 90 s of silence at 200 ms a frame, and some.
    int SilenceFrames() const override { return kSilenceSeconds * 1000 / kFrameMs + 50; }
    // 60 s of silence, inside the watch's 90: the round goes on when the
    // server answers.
    int PatienceFrames() const override { return 60 * 1000 / kFrameMs; }
    uint32_t FrameMs() const override { return kFrameMs; }
    std::set<int32_t> Sends() const override {
        return {kLogin, kCountdownEnd, kPlaceChip, kClearAll,  kClearArea,
                kRebet, kGoOn,         kLeave,     kStillHere, kReady};
    }
    // kRejoin has no body.
    std::set<int32_t> Receives() const override {
        return {kSeatJoin, kSeatLeave,   kWaitSync,     kBettingOpen, kRoundState, kCards,
                kSeatChip, kSeatCleared, kSeatAreaBack, kSeatRebet,   kNotice,     kSeatReady};
    }

private:
    static constexpr int kFrameMs = 200;
    static baccaratserver::Settings Make() {
        baccaratserver::Settings s;
        s.playerSeat = 1;
        s.playerMoney = 10000;
        return s;
    }
    baccaratserver::Settings settings_ = Make();
    baccaratserver::BaccaratHandler handler_{settings_, 3};
    MainForm<TForm1> form_{Form1};
};

}  // namespace

std::unique_ptr<FaultGame> MakeFaultGame() {
    return std::make_unique<BaccaratFaultGame>();
}

}  // namespace faults
