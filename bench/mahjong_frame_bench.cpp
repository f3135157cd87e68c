// One frame of the mahjong table (the library's surface fill and the
// table screen's RenderFrame) at its busiest: the settlement board complete
// over a table with twenty discards a seat, four hands face up, every
// character in an action motion with its second layer, and the win flash
// playing. Beside it a full-surface fill in the same run, and the frame as
// a ratio to it (counter fill_ratio). The library runs without a server,
// with the staged sample media.
#include "TableScreen.h"
#include "common/GameBench.h"

namespace {

using namespace mahjong;
using namespace mahjong::screen;

// The table's program reduced to its screen.
struct Table : cVantrel {
    TableState state;
    TilePlaces places;
    std::unique_ptr<TableScreen> screen;
    void LogicFrame() override {
        if (screen) return;
        GetScreenReader()->LoadFromFile((std::string(GetSourcePath()) + "/Game023.scr").c_str());
        LoadTilePlaces(LibraryLayout(GetScreenReader()), places);
        for (int s = 0; s < 4; ++s)
            state.seats[size_t(s)].male = s % 2, state.seats[size_t(s)].character = s;
        screen = std::make_unique<TableScreen>(*this, places);
        screen->LoadTable(state);
    }
    void RenderFrame() override {
        if (screen) screen->RenderFrame(state);
    }
};

class MahjongBusy {
public:
    bool Start(std::string& error) {
        if (!stage_.Stage("mahjong_frame_bench", 23, "Pawn.src", true, error)) return false;
        table_ = std::make_unique<Table>();
        stage_.Attach(table_.get(), [this] { table_->Release(), table_.reset(); });
        table_->SetGameNumber(23);
        if (!table_->Initial(nullptr, nullptr, nullptr, "", false, false, 800, 600, 16, true))
            return bench::Fail(error, "the library did not start");
        stage_.Step();
        if (!table_->screen || !table_->screen->Loaded())
            return bench::Fail(error, "the table did not load");
        Build();
        return true;
    }

    // Every seat with melds, flowers, twenty discards and a face-up hand;
    // the board complete with every result, twelve score rows.
    void Build() {
        TableState& S = table_->state;
        TableScreen& sc = *table_->screen;
        S.seatsDrawn = true;
        S.wall.Reset();
        S.wall.SetUp(0, 1, 12);
        for (int s = 0; s < 4; ++s) {
            SeatModel& m = S.seats[size_t(s)];
            m.wind = s;
            m.tiles = 17;
            m.faceUp = true;
            m.flowers = 8;
            m.discards = 20;
            m.melds = 2;
            m.meldKind = {1, 2, 0, 0, 0};
            m.meldShown = {true, s % 2 == 0, false, false, false};
            m.autoIndicator = true;
            m.dealerStreak = s == 0 ? 2 : 0;
            for (int i = 0; i < 17; ++i)
                m.hand[size_t(i)] = (i * 3 + s) % 34, m.laidDown[size_t(i)] = true;
            for (int i = 0; i < 8; ++i) m.flowerTiles[size_t(i)] = 34 + i;
            for (int i = 0; i < 20; ++i)
                m.discardTiles[size_t(i)] = (i * 5 + s) % 34, m.discardGrey[size_t(i)] = i % 7 == 0;
            for (int i = 0; i < 17; ++i) S.result.hands[size_t(s)][size_t(i)] = m.hand[size_t(i)];
            S.settlement.resultShown[size_t(s)] = true;
        }
        S.flags = kFlagLoaded | kFlagSettlement | kFlagBoardComplete;
        S.result.winner = 1;
        S.result.faceUp = 1;
        S.result.amount = {-500, 1500, -500, -500};
        for (int i = 0; i < 14; ++i) S.settlement.items.push_back({i * 2, i + 1});
        S.timer.pictureShown = true;
        S.timer.number = 12;
        for (int b : {kBtnContinue, kBtnLeave, kBtnScrollUp, kBtnScrollDown})
            S.buttons.shown[size_t(b)] = true;
        sc.TablePictures(S);
        for (int s = 0; s < 4; ++s) sc.SeatPanel(S, s);
        sc.ScoreBoard(S);
        for (int s = 1; s < 4; ++s) sc.CharacterMotion(s, s == 1 ? kMotionClaim : 4);
        MakeBusy();
    }
    // Characters in action motions with their mirrored layers, the win flash
    // and the result mark, started again whenever they end.
    void MakeBusy() {
        TableScreen& sc = *table_->screen;
        for (int s = 1; s < 4; ++s)
            if (sc.CharacterMotionEnded(s)) sc.CharacterMotion(s, s == 1 ? kMotionClaim : 4);
        if (sc.AnimationEnded(TableAnim::WinFlash)) sc.PlayAnimation(TableAnim::WinFlash);
    }
    bool Frame() {
        stage_.Step();
        TableScreen& sc = *table_->screen;
        return sc.AnimationVisible(TableAnim::WinFlash) && sc.Mirrored(2) && sc.Mirrored(3);
    }
    size_t LitPixels() const { return stage_.LitPixels(0); }

private:
    std::unique_ptr<Table> table_;
    bench::StagedGame stage_;  // the last member: it releases the library first
};

void BM_FullSurfaceFill(benchmark::State& state) {
    bench::FullSurfaceFill(state);
}
BENCHMARK(BM_FullSurfaceFill);

void BM_MahjongBusiestFrame(benchmark::State& state) {
    const double fill = bench::FillSeconds();
    bench::BusiestFrame<MahjongBusy>(state, "the characters or the flash stopped during the run");
    bench::FillRatio(state, fill);
}
BENCHMARK(BM_MahjongBusiestFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
