// Game003 under the wire fault tests, against the roulette server.
#include "FaultGame.h"
#include "Main.h"
#include "RouletteServer.h"
#include "tablebet/Tables.h"

namespace faults {

namespace {

using namespace roulette;

class RouletteFaultGame : public FaultGame {
public:
    int Number() const override { return 3; }
    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override {
        return rouletteserver::RouletteRoom(settings_, 0, 3, 1);
    }
    cVantrel* Open() override { return form_.Open(); }
    void Free() override { form_.Free(); }
    bool Ready() override { return R().Has(kBetting) && !R().Has(kConfirmed); }
    int64_t Money() override { return R().Money; }
    int64_t ServerMoney() override {
        int64_t money = 0;
        handler_.With([&](rouletteserver::RouletteTable& t) {
            money = t.Money();
            return std::vector<roulette::Message>{};
        });
        return money;
    }
    // A chip on number 0 and the confirm: the round then waits for the
    // server's number.
    void StartRound(support::GameRig& rig) override {
        const auto p = Inside(1);
        form_->FormMouseMove({}, p.x, p.y);
        form_->FormMouseDown(mbLeft, {}, p.x, p.y);
        rig.Step();
        R().ConfirmBets();
        rig.Step();
    }
    // The exit button, where it shows.
    void Leave(support::GameRig& rig) override {
        form_->FormMouseMove({}, 700 + 44, 40 + 19);
        form_->FormMouseDown(mbLeft, {}, 700 + 44, 40 + 19);
        rig.Step();
    }
    bool Ending() override { return R().Has(kClosing) || R().Has(kServerStop) || form_->QuitAsked; }
    // Its watch on the clock: 90 s of silence at 200 ms a frame, and some.
    int SilenceFrames() const override { return int(TForm1::kSilenceMs) / kFrameMs + 50; }
    // 60 s of silence, inside the watch's 90: the round goes on when the
    // server answers.
    int PatienceFrames() const override { return 60 * 1000 / kFrameMs; }
    uint32_t FrameMs() const override { return kFrameMs; }
    std::set<int32_t> Sends() const override {
        return {kLogin, kWaitSync, kBettingOpens, kBetsAccepted, kNewRound};
    }
    // 35005 and 35006 have no body; a 35007 of 24 bytes is whole (code and
    // value) and ends the game, as it should.
    std::set<int32_t> Receives() const override {
        return {kWaitSync, kBettingOpens, kTableState, kResult, kAllBets, kAllBets2};
    }

private:
    static constexpr int kFrameMs = 200;
    static rouletteserver::Settings Make() {
        rouletteserver::Settings s;
        s.playerMoney = 10000;
        // Betting stays open through the longer cases, and the others' bets
        // come after the cases that count what arrives.
        s.bettingMs = 60000;
        s.botBetDelayMs = 30000;
        return s;
    }
    // A point of the area that holds the chip's place.
    static tablebet::Point Inside(int area) {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (tablebet::RouletteAreaAt(x, y) == area &&
                    tablebet::RouletteAreaAt(x + 4, y + 4) == area)
                    return {x + 2, y + 2};
        return {-1, -1};
    }
    RouletteRound& R() { return form_->Round; }

    rouletteserver::Settings settings_ = Make();
    rouletteserver::RouletteHandler handler_{settings_, 9};
    MainForm<TForm1> form_{Form1};
};

}  // namespace

std::unique_ptr<FaultGame> MakeFaultGame() {
    return std::make_unique<RouletteFaultGame>();
}

}  // namespace faults
