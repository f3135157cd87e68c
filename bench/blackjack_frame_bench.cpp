// One frame of each blackjack program (LogicFrame and RenderFrame) at its
// busiest, next to a full-surface fill in the same run. Game018: ten cards in
// flight, every stack and both hands of five seats, fifteen history rows under
// the two-row panel. Game010 in its Chinese room: the same table with the two
// natural effects playing. The game talks to a server on a loopback port that
// stays silent, so that only the state set here is drawn; the media are those
// of the staged sample installation (<build>/stage, or CASINO_STAGE).
#include "BlackjackServer.h"
#include "Main.h"
#include "common/GameBench.h"

namespace {

using namespace blackjack;

class BusyTable {
public:
    bool Start(const BlackjackVariant& v, int roomMode, std::string& error) {
        if (!stage_.Stage("blackjack_frame_bench", v.gameNumber, "PackCard.src", false, error))
            return false;
        bjserver::TableSettings s;
        s.variant = &v;
        s.ownSeat = 1;
        if (!stage_.Serve(silent_, bjserver::BlackjackRoom(s, 0, roomMode, 1), v.gameNumber, error))
            return false;
        ChooseBlackjackProgram(v);
        if (!stage_.Open(form_, Form1, error)) return false;
        stage_.Step(3);
        if (form_->Table.step == 0) return bench::Fail(error, "the table did not load");
        Fill();
        return true;
    }
    // Every seat split with five cards a hand, bets, insurance and payouts;
    // the history full; the natural effects started.
    void Fill() {
        Machine& m = form_->Table;
        for (int s = 0; s < kSeats; ++s) {
            SeatRecord& r = m.seats[size_t(s)];
            r.money = r.roundMoney = 123456;
            r.split = s != 0;
            for (int h = 0; h < 2; ++h) {
                r.hands[size_t(h)].bet = 12345;
                for (int k = 0; k < 5; ++k)
                    r.hands[size_t(h)].cards[size_t(k)] = uint8_t(1 + (s * 7 + h * 3 + k) % 13);
            }
            r.hands[0].insurance = 5555;
        }
        form_->ShowSeat(0);
        form_->ShowSeatCards(0);
        for (int s = 1; s < kSeats; ++s) {
            form_->ShowPayout(s, PayoutKind::Win);
            form_->ShowPayout(s, PayoutKind::Insurance);
        }
        if (m.variant.roundHistory) {
            HistoryRecord h;
            h.dealerCards = m.seats[0].hands[0].cards;
            for (int b = 0; b < 3; ++b) {
                h.cards[size_t(b)] = h.secondCards[size_t(b)] = m.seats[1].hands[0].cards;
                h.amounts[size_t(b)] = -250 + 300 * b;
            }
            h.split = {1, 0, 1};
            for (int i = 0; i < 8; ++i) h.value = i + 1, m.history.Add(h);
            // The cursor on a second-hand row: the round's two-row panel.
            form_->FormMouseMove({}, 50, 60 + 22 * 1 + 5);
        }
    }
    // Back to the busiest look each frame: settlement under way, ten cards
    // leaving the shoe.
    void MakeBusy() {
        Machine& m = form_->Table;
        m.step = 14;
        m.frameCount = 40;
        m.stepTime = TForm1::Now();
        m.dealPending = false;
        m.naturalShow = !m.variant.roundHistory;
        if (m.naturalShow && !form_->EffectsPlaying()) {
            form_->PlayNaturalEffect(m.ownSeat);
            form_->PlayNaturalEffect(3);
        }
        for (int i = 0; i < kFlightSlots; ++i) {
            Flight& f = m.flights[size_t(i)];
            f = Flight{};
            f.busy = true;
            f.sprite = i;
            f.path = 1 + i % 6;
            f.seat = i % kSeats;
            f.hand = 0;
            f.place = 6 + i % 4;
            f.card = uint8_t(1 + i);
            f.keyframe = 3;
        }
    }
    bool Frame() {
        stage_.Step();
        return form_->Table.step == 14;
    }
    size_t LitPixels() const { return stage_.LitPixels(); }

private:
    gameserver::ScriptedHandler silent_;  // answers the login and nothing else
    TForm1* form_ = nullptr;
    bench::StagedGame stage_;  // the last member: it closes the form and the server first
};

// The two programs, each in its room.
template <const BlackjackVariant& (*Variant)(), int RoomMode>
struct BusyProgram : BusyTable {
    bool Start(std::string& error) { return BusyTable::Start(Variant(), RoomMode, error); }
};

void BM_FullSurfaceFill(benchmark::State& state) {
    bench::FullSurfaceFill(state);
}
BENCHMARK(BM_FullSurfaceFill);

void BM_Game018BusiestFrame(benchmark::State& state) {
    bench::BusiestFrame<BusyProgram<Game018, 3>>(
        state, "the table left the settlement during the run", 800 * 600 / 4);
}
BENCHMARK(BM_Game018BusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Game010BusiestFrame(benchmark::State& state) {
    bench::BusiestFrame<BusyProgram<Game010, 0>>(
        state, "the table left the settlement during the run", 800 * 600 / 4);
}
BENCHMARK(BM_Game010BusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
