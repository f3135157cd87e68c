// One frame of each blackjack program (LogicFrame and RenderFrame) at its
// busiest, next to a full-surface fill in the same run. Game018: ten cards in
// flight, every stack and both hands of five seats, fifteen history rows under
// the two-row panel. Game010 in its Chinese room: the same table with the two
// natural effects playing. The game talks to a server on a loopback port that
// stays silent, so that only the state set here is drawn; the media are those
// of the staged sample installation (<build>/stage, or CASINO_STAGE).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "../outside/vantrel/src/Raster.h"
#include "BlackjackServer.h"
#include "Main.h"
#include "VantrelTest.h"
#include "shell/Shell.h"

namespace {

namespace fs = std::filesystem;
using namespace blackjack;

fs::path StageDir() {
    if (const char* s = std::getenv("CASINO_STAGE")) return s;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stage";
}

QApplication* App() {
    static int argc = 1;
    static char name[] = "blackjack_frame_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

// A server that answers the login and nothing else.
struct Silent : gameserver::GameHandler {
    void OnMessage(gameserver::Session&, std::span<const uint8_t>) override {}
};

class BusyTable {
public:
    bool Start(const BlackjackVariant& v, int roomMode, std::string& error) {
        App();
        const fs::path media = StageDir() / "Dunmoral" / ("Game0" + std::to_string(v.gameNumber));
        if (!fs::exists(media / "PackCard.src")) {
            error = "no sample installation in " + media.string() + " (build the assets first)";
            return false;
        }
        vantrel::SetTestMode(true);
        vantrel::SetTestSourcePath(media.string());
        folder_ =
            fs::temp_directory_path() / ("blackjack_frame_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        std::ofstream(folder_ / "WindowMode.txt") << "";
        SetShellFolder(folder_);
        bjserver::TableSettings s;
        s.variant = &v;
        s.ownSeat = 1;
        server_ = std::make_unique<gameserver::GameServerPeer>(
            silent_, bjserver::BlackjackRoom(s, 0, roomMode, 1));
        if (!server_->Start(0)) return Fail(error, "the server did not start");
        if (!SetCommandLine(" player secret 127.0.0.1 " + std::to_string(server_->Port()) + " " +
                            std::to_string(v.gameNumber) + " "))
            return Fail(error, "command line refused");
        ChooseBlackjackProgram(v);
        form_ = new TForm1();
        Form1 = form_;
        form_->InitForm();
        if (!form_->InitialOk || !vantrel::WaitConnected(form_->Bridge, 5000))
            return Fail(error, "the game did not connect");
        vantrel::StepFrames(form_->Bridge, 3);
        if (form_->Table.step == 0) return Fail(error, "the table did not load");
        Fill();
        return true;
    }
    ~BusyTable() {
        if (form_) {
            form_->Free();
            QApplication::processEvents();
        }
        server_.reset();
        if (!folder_.empty()) fs::remove_all(folder_);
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
        vantrel::StepFrames(form_->Bridge, 1);
        return form_->Table.step == 14;
    }
    size_t LitPixels() const {
        const auto& px = vantrel::SurfacePixels(form_->Bridge);
        size_t n = 0;
        for (uint16_t c : px) n += c != px[0];
        return n;
    }

private:
    bool Fail(std::string& error, const char* why) {
        error = why;
        return false;
    }
    fs::path folder_;
    Silent silent_;
    std::unique_ptr<gameserver::GameServerPeer> server_;
    TForm1* form_ = nullptr;
};

void BM_FullSurfaceFill(benchmark::State& state) {
    vantrel::Surface surface(800, 600);
    uint16_t c = 0;
    for (auto _ : state) {
        surface.Fill(c++);
        benchmark::DoNotOptimize(surface.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullSurfaceFill);

void BusiestFrame(benchmark::State& state, const BlackjackVariant& v, int roomMode) {
    BusyTable game;
    std::string error;
    if (!game.Start(v, roomMode, error)) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    bool steady = true;
    for (auto _ : state) {
        state.PauseTiming();
        game.MakeBusy();
        state.ResumeTiming();
        steady &= game.Frame();
    }
    if (!steady) state.SkipWithError("the table left the settlement during the run");
    if (game.LitPixels() < 800 * 600 / 4) state.SkipWithError("the frame drew almost nothing");
    state.SetItemsProcessed(state.iterations());
}

void BM_Game018BusiestFrame(benchmark::State& state) {
    BusiestFrame(state, Game018(), 3);
}
BENCHMARK(BM_Game018BusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Game010BusiestFrame(benchmark::State& state) {
    BusiestFrame(state, Game010(), 0);
}
BENCHMARK(BM_Game010BusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
