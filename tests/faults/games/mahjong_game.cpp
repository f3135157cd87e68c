// Game023 under the wire fault tests, against the mahjong server: the own
// seat deals, so the table waits for its first discard.
#include "FaultGame.h"
#include "MahjongServer.h"
#include "Main.h"

namespace faults {

namespace {

using namespace mahjong;

class MahjongFaultGame : public FaultGame {
public:
    MahjongFaultGame() {
        mahjongserver::Script script;
        script.winds = {0, 1, 2, 3};  // the own seat 0 is east: the dealer
        handler_.With([&](mahjongserver::MahjongTable& t) { t.SetScript(script); });
    }
    int Number() const override { return 23; }
    gameserver::GameHandler& Handler() override { return handler_; }
    gameserver::RoomSetup Room() const override {
        return mahjongserver::MahjongRoom(settings_, 0, 1, 0);
    }
    cVantrel* Open() override { return form_.Open(); }
    void Free() override { form_.Free(); }
    // The own turn: a tile to discard, nothing running.
    bool Ready() override {
        const uint32_t f = T().S.flags;
        return (f & kFlagSelecting) && (f & kFlagOwnTurn) && !T().Running();
    }
    // Nothing is due while a sequence plays or the action timer runs.
    bool Awaiting() override {
        const auto p = T().Seq();
        const bool still = !T().Running() || (p.program && p.program[p.index] == 0);
        return still && !(T().S.flags & kFlagTimer);
    }
    int64_t Money() override { return T().S.Own().money; }
    int64_t ServerMoney() override {
        int64_t money = 0;
        handler_.With([&](mahjongserver::MahjongTable& t) { money = t.Seat(0).money; });
        return money;
    }
    // A discard: the drawn tile, else the first the hand lets go.
    void StartRound(support::GameRig& rig) override {
        auto& t = T();
        const auto mid = [](const std::array<int, 4>& b, int dx) {
            return std::pair{b[0] + dx, (b[1] + b[3]) / 2};
        };
        std::vector<std::pair<int, int>> points{
            mid(t.HandBox1, (t.HandBox1[2] - t.HandBox1[0]) / 2)};
        for (int slot = 0; slot < 16; ++slot)
            points.push_back(mid(t.HandBox0, int(t.TilePitch * (slot + 0.5))));
        for (auto [x, y] : points) {
            t.HoverHand(x, y);
            if (t.S.selectedSlot >= 0) break;
        }
        t.ClickHandTile();
        rig.Step();
    }
    // The window's close opens the leave dialog.
    void Leave(support::GameRig& rig) override {
        form_->Close();
        rig.Step();
    }
    bool Ending() override { return (T().S.flags & kFlagLeaving) || form_->TerminateAsked; }
    // No silence watch: it waits for its server, and the window's close
    // still ends it; the hand goes on when the server answers.
    int SilenceFrames() const override { return 0; }
    int PatienceFrames() const override { return 200; }
    std::set<int32_t> Sends() const override {
        return {kLogin,
                kTableStartDone,
                kFlowersDone,
                kTimerExpired,
                kTimerWarning,
                kOwnClaim,
                kDiscardRequest,
                kDiscardDone,
                kClaim,
                kHeavenlyAnswer,
                kMarkDone,
                kLeave,
                kContinue,
                kRelogin,
                kDrawDone,
                kCaughtUpBeforeDeal,
                kKongShown,
                kNoRob,
                kRob,
                kAutoHandOver,
                kAutoPlayOn,
                kAutoPlayOff};
    }
    // 35018, 35021 and 35025 have no body; 35016 (20 bytes) and 35017 (24)
    // are whole with eight bytes of one.
    std::set<int32_t> Receives() const override {
        return {kDelayedReplyOrder,
                kSeatInfo,
                kTableStart,
                kFlowerReveal,
                kTurnPrompt,
                kKong,
                kDiscard,
                kClaimChance,
                kChow,
                kPong,
                kDraw,
                kHandResult,
                kServerDiscard,
                kHeavenlyReady,
                kNextHand,
                kDrawnHand,
                kLeaverNote,
                kCatchUpStart,
                kCatchUpHand,
                kTableSync,
                kDiscardPools,
                kRobbableKong,
                kKongNotRobbed,
                kServerPlayedSeats,
                kServerTalk};
    }

private:
    static mahjongserver::Settings Make() {
        mahjongserver::Settings s;
        s.turnMs = 600000;  // the own turn stays through every case
        s.turnWarningMs = 590000;
        return s;
    }
    TableMachine& T() { return form_->Table; }

    mahjongserver::Settings settings_ = Make();
    mahjongserver::MahjongHandler handler_{settings_, 3, 0};
    MainForm<TForm1> form_{Form1};
};

}  // namespace

std::unique_ptr<FaultGame> MakeFaultGame() {
    return std::make_unique<MahjongFaultGame>();
}

}  // namespace faults
