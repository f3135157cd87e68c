// The blackjack games under the wire fault tests: both programs on the one
// table form, each with its variant, its table and its leave.
#pragma once

#include <vector>

#include "BlackjackServer.h"
#include "FaultGame.h"
#include "Main.h"

namespace faults {

class BlackjackFaultGame : public FaultGame {
public:
    struct Point {
        int x, y;
    };
    // chips: the presses on the table that bet before the deal; leave: the
    // buttons the player releases to leave.
    BlackjackFaultGame(bjserver::TableSettings settings, std::vector<int> beforeBets,
                       std::vector<Point> chips, std::vector<int> leave)
        : settings_(std::move(settings)),
          beforeBets_(std::move(beforeBets)),
          chips_(std::move(chips)),
          leave_(std::move(leave)),
          handler_(settings_, 3) {}

    int Number() const override { return settings_.variant->gameNumber; }
    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override {
        return bjserver::BlackjackRoom(settings_, 0, 3, 1);
    }
    cVantrel* Open() override {
        ChooseBlackjackProgram(*settings_.variant);
        return form_.Open();
    }
    void Free() override { form_.Free(); }
    bool Ready() override { return M().step == 2 && !M().betsConfirmed; }
    int64_t Money() override { return M().seats[size_t(settings_.ownSeat)].money; }
    int64_t ServerMoney() override {
        int64_t money = 0;
        handler_.With([&](bjserver::BlackjackTable& t) { money = t.Money(); });
        return money;
    }
    // Chips on the table and the deal: the round then waits for the cards.
    void StartRound(support::GameRig& rig) override {
        for (int id : beforeBets_) Release(id);
        for (auto [x, y] : chips_) form_->FormMouseDown(mbLeft, {}, x, y);
        Release(blackjack::button::kDeal);
        rig.Step();
    }
    void Leave(support::GameRig& rig) override {
        for (int id : leave_) Release(id);
        rig.Step();
    }
    // Step 17 and on: the leave, the end panel, the close.
    bool Ending() override { return M().step >= 17; }
    // The watchdog's 50 s of silence, on the whole seconds of the clock.
    int SilenceFrames() const override {
        return settings_.variant->watchdogLeaveSeconds * 1000 / kFrameMs + 20;
    }
    // 20 s of silence, well inside the watchdog's 50: the round goes on
    // when the server answers.
    int PatienceFrames() const override { return 20 * 1000 / kFrameMs; }
    uint32_t FrameMs() const override { return kFrameMs; }
    // Stands on every hand and passes the insurance.
    void Settle(support::GameRig& rig) override {
        for (int id : {blackjack::button::kStand, blackjack::button::kPass}) Release(id);
    }
    std::set<int32_t> Sends() const override {
        using namespace blackjack;
        return {kJoin, kJoined, kBetsConfirmed, kBoxBet, kAction, kWaiting, kLeave, kCardsShown};
    }
    // 65002 has no body; 65007 (24 bytes) and 65008 (20) are whole with
    // eight bytes of one.
    std::set<int32_t> Receives() const override {
        using namespace blackjack;
        std::set<int32_t> ids{kBetOpen, kSnapshot, kOtherBets, kStep, kSeatTaken, kDeal, kSettings};
        if (settings_.variant->roundHistory) ids.insert(kHistory);
        if (settings_.variant->shoeGauge) ids.insert(kShoe);
        return ids;
    }

private:
    static constexpr int kFrameMs = 250;
    blackjack::Machine& M() { return form_->Table; }
    // A button's release, where it shows.
    void Release(int id) {
        if (!M().Shown(id)) return;
        M().ButtonUp(id, TForm1::Now());
        form_->Flush();
    }

    bjserver::TableSettings settings_;
    std::vector<int> beforeBets_;
    std::vector<Point> chips_;
    std::vector<int> leave_;
    bjserver::BlackjackHandler handler_;
    MainForm<TForm1> form_{Form1};
};

// The table of the fault tests: no bots, so nothing but the answers comes;
// a betting time the longer cases fit in (and below the watchdog's).
inline bjserver::TableSettings FaultTable(const blackjack::BlackjackVariant& v, int ownSeat) {
    bjserver::TableSettings s;
    s.variant = &v;
    s.ownSeat = ownSeat;
    s.betTime = 40;
    return s;
}

}  // namespace faults
