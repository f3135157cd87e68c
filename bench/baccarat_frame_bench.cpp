// One frame of Game020 (the library's surface fill, LogicFrame and
// RenderFrame) at its busiest: eight seats with full bet and payout stacks
// on all three areas, the dealer's hand carrying a turned card, the dolls
// moving and the history of a hundred results shown, while betting. Beside
// it a full-surface fill in the same run, and the frame as a ratio to a fill
// measured just before it (counter fill_ratio). The game is connected to a
// server that stays silent; the bench hands the form the table's messages,
// with the staged sample media on screen.
#include "BaccaratShow.h"
#include "Main.h"
#include "common/GameBench.h"

namespace {

using namespace baccarat;

class BaccaratBusy {
public:
    bool Start(std::string& error) {
        if (!stage_.Stage("baccarat_frame_bench", 20, "Table.src", true, error)) return false;
        gameserver::RoomSetup room;
        room.handle = 1;
        room.playerMax = 8;
        room.table = 1;
        room.money = 100000;
        room.params = {0, 0, 0, 0, 1};
        if (!stage_.Serve(silent_, room, 20, error) || !stage_.Open(form_, Form1, error))
            return false;
        stage_.Step();
        for (int s = 0; s < kSeats; ++s)
            form_->GameMessage(EncodeSeatJoin({s, "seat" + std::to_string(s), 100000, 0}));
        BettingOpen b;
        b.table = 1;
        b.minBet = 100;
        b.maxTotal = 100000;
        b.area0Cap = 100000;
        b.round = 1;
        b.bettingMs = 60000;
        b.money.fill(100000);
        for (int i = 0; i < 100; ++i) b.history[size_t(i)] = int8_t(i % 7 ? 1 + i % 2 : 0);
        b.historyCount = 100;
        b.shoeTotal = 416;
        b.shoeLeft = 300;
        form_->GameMessage(EncodeBettingOpen(b));
        // 9999 in each area: twenty chips, and as much again on every payout.
        for (int s = 0; s < kSeats; ++s)
            for (int a = 0; a < kAreas; ++a)
                form_->GameMessage(EncodeSeatChip({s, a, 9999, 100000 - 3 * 9999}));
        form_->ButtonReleased(kBtnHistory);
        if (!StacksFull()) return bench::Fail(error, "the bet stacks are not full");
        return form_->HistoryShown ? true : bench::Fail(error, "the history did not open");
    }

    // Every payout chip shown beside its bet stack, the card in the hand
    // turned in its third pose; the clock stands still, so betting stays open.
    void MakeBusy() {
        for (auto& seat : form_->seats)
            for (int a = 0; a < kAreas; ++a)
                for (size_t i = 0; i < seat.payoutChips[size_t(a)].size(); ++i) {
                    auto* bet = seat.betChips[size_t(a)][i];
                    auto* pay = seat.payoutChips[size_t(a)][i];
                    pay->SetIndexNo(bet->GetIndexNo());
                    pay->SetPosition(bet->GetX() + 40, bet->GetY());
                    pay->SetVisible(true);
                }
        const auto& k = kCardKeyframes[3];
        auto* card = form_->cardInHand;
        card->SetIndexNo(17);
        card->SetPosition(k.x, k.y);
        card->SetScale(k.scaleX, k.scaleY);
        card->SetRotation(k.rotation);
        card->SetVisible(true);
    }

    bool Frame() {
        stage_.Step();
        return (form_->RoundFlags & kBetting) != 0;
    }

    size_t LitPixels() const { return stage_.LitPixels(0); }

private:
    bool StacksFull() const {
        for (const auto& seat : form_->seats)
            for (const auto& area : seat.betChips)
                for (auto* c : area)
                    if (!c->GetVisible()) return false;
        return true;
    }

    gameserver::ScriptedHandler silent_;
    TForm1* form_ = nullptr;
    bench::StagedGame stage_;
};

void BM_FullSurfaceFill(benchmark::State& state) {
    bench::FullSurfaceFill(state);
}
BENCHMARK(BM_FullSurfaceFill);

void BM_BaccaratBusiestFrame(benchmark::State& state) {
    const double fill = bench::FillSeconds();
    bench::BusiestFrame<BaccaratBusy>(state, "the game left the betting state during the run",
                                      800 * 600 / 2);
    bench::FillRatio(state, fill);
}
BENCHMARK(BM_BaccaratBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
