// Game020 in the frame library's test mode with the sample media: whole
// rounds against the baccarat server (a fixed shoe), and single messages
// handed to the form by the test while a silent server keeps the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "BaccaratServer.h"
#include "Main.h"
#include "support/GameRig.h"
#include "text/Big5.h"
#include "win/MessageBox.h"

namespace {

namespace fs = std::filesystem;
using namespace baccarat;
using namespace baccaratserver;

// The middle of an area of a seat.
tablebet::Point AreaPoint(int seat, int area) {
    const auto& r = tablebet::kBaccaratBetRects[size_t(seat)][size_t(area)];
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class BaccaratPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(support::GameRig::InstalledMedia(20) / "Table.src"))
            << "the sample installation is written by the build";
        settings_.playerSeat = 1;
        settings_.playerMoney = 10000;
        settings_.minBet = 500;
        settings_.maxTotal = 5000;
        settings_.area0Cap = 1000;
        settings_.bots = {{4, "bot4", 20000, {{{BotStep::kChip, 2, 1000}}}},
                          {7, "bot7", 20000, {{{BotStep::kChip, 0, 500}}}}};
    }
    // The baccarat server with the shoe to come.
    void ServeTable(std::vector<int> shoe) {
        rig_.StopServer();
        table_ = std::make_unique<BaccaratHandler>(settings_, 3);
        table_->With([&](BaccaratTable& t) {
            t.FixShoe(shoe);
            return std::vector<Message>{};
        });
        ASSERT_TRUE(rig_.Serve(*table_, BaccaratRoom(settings_, 1)));
    }
    // A server that answers nothing: the test hands the form its messages.
    void ServeSilent(int ownSeat, int banker = 0, std::vector<gameserver::SeatInfo> others = {},
                     int roomMode = 0) {
        rig_.StopServer();
        gameserver::RoomSetup room;
        room.handle = ownSeat;
        room.playerMax = 8;
        room.table = 3;
        room.money = 10000;
        room.params = {0, 0, banker, roomMode, 1};
        room.others = std::move(others);
        ASSERT_TRUE(rig_.Serve(silent_, room));
    }
    void StartGame() {
        ASSERT_TRUE(rig_.SetCommandLine());
        ASSERT_TRUE(rig_.Open(form_, Form1, true));
        rig_.Step();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return rig_.RunUntil(
            done, maxFrames, [&] { return !(form_->RoundFlags & kScriptRuns); }, 5);
    }
    void Deliver(const Message& m) { form_->GameMessage(m); }
    std::vector<Message> Sent(int32_t id) const {
        std::vector<Message> out;
        for (const auto& m : form_->SendLog)
            if (bytes::Reader(m).I32(0) == id) out.push_back(m);
        return out;
    }
    void Click(int seat, int area, TMouseButton b = mbLeft) {
        const auto p = AreaPoint(seat, area);
        form_->FormMouseDown(b, {}, p.x, p.y);
    }
    int ServerMoney(int seat) {
        int m = 0;
        table_->With([&](BaccaratTable& t) {
            m = t.Money(seat);
            return std::vector<Message>{};
        });
        return m;
    }
    BettingOpen Opening(int shoeTotal = 416, int shoeLeft = 416) {
        BettingOpen b;
        b.table = 3;
        b.minBet = 500;
        b.maxTotal = 5000;
        b.area0Cap = 1000;
        b.round = 7;
        b.bettingMs = 15000;
        b.money = {10000, 10000, 0, 0, 0, 0, 0, 0};
        b.shoeTotal = shoeTotal;
        b.shoeLeft = shoeLeft;
        return b;
    }
    // Seats 0 and 1 taken, betting open.
    void OpenTable(int ownSeat, int banker = 0, int roomMode = 0) {
        std::vector<gameserver::SeatInfo> others;
        if (banker && ownSeat != 0) others.push_back({0, "banker", 50000, 1});
        ServeSilent(ownSeat, banker, others, roomMode);
        StartGame();
        ASSERT_EQ(form_->FrameStage, kStageRunning);
        Deliver(EncodeSeatJoin({0, "left", 10000, 0}));
        Deliver(EncodeSeatJoin({1, "right", 10000, 0}));
        Deliver(EncodeBettingOpen(Opening()));
        rig_.Step();
    }
    // Cards and results; the script runs from the next frame.
    void DealCards(Hand h0, Hand h1, int result, PerSeat<SeatBets> results = {},
                   PerSeat<int32_t> money = {10000, 10000}) {
        Cards c;
        c.hands = {h0, h1};
        c.result = result;
        c.results = results;
        c.money = money;
        Deliver(EncodeCards(c));
    }
    // Steps until the script is at pos (or ended); the positions passed.
    std::vector<int> StepTo(int pos, int maxFrames = 2000) {
        std::vector<int> seen;
        for (int i = 0; i < maxFrames && (form_->RoundFlags & kScriptRuns); ++i) {
            if (seen.empty() || seen.back() != form_->ScriptPos) seen.push_back(form_->ScriptPos);
            if (form_->ScriptPos == pos) break;
            rig_.Step();
        }
        return seen;
    }
    bool Lit(int x, int y, int w, int h) { return rig_.Lit(x, y, w, h); }

    Settings settings_;
    gameserver::ScriptedHandler silent_;
    std::unique_ptr<BaccaratHandler> table_;
    support::GameRig rig_{"baccarat_play", 20};
    TForm1* form_ = nullptr;
};

// Player 3 + 4 = 7 stands; banker A + 2 = 3 draws a 5: 8, the banker wins.
const std::vector<int> kBankerThird = {2, 0, 3, 1, 4};

TEST_F(BaccaratPlay, ARoundAgainstTheServer) {
    win::ScopedMessageBoxHook boxes;
    // More cards behind, so that the shoe (and the history) goes on.
    std::vector<int> shoe = kBankerThird;
    for (int i = 0; i < 40; ++i) shoe.push_back(i);
    ServeTable(shoe);
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return (form_->RoundFlags & kBetting) != 0; }));
    EXPECT_EQ(form_->OwnSeat, 1);
    // Loading ticks no countdown second; the betting countdown starts at 15.
    EXPECT_EQ(std::count(form_->SoundLog.begin(), form_->SoundLog.end(), kSndTime), 0);
    EXPECT_EQ(form_->Limits.minBet, 500);
    // Chip buttons 0-2 give 100, 500 and 1000.
    EXPECT_EQ(tablebet::kChipDenominations[size_t(form_->ChosenChip)], 100);
    Click(1, 1);  // a first chip below the minimum: silently nothing
    EXPECT_TRUE(Sent(kPlaceChip).empty());
    form_->SelectChip(kBtnChip2);
    EXPECT_EQ(tablebet::kChipDenominations[size_t(form_->ChosenChip)], 1000);
    form_->SelectChip(kBtnChip1);
    EXPECT_EQ(tablebet::kChipDenominations[size_t(form_->ChosenChip)], 500);
    Click(1, 2, mbRight);  // nothing to take back
    EXPECT_TRUE(Sent(kClearArea).empty());
    Click(1, 1);
    Click(1, 2);
    Click(1, 2);
    Click(1, 2, mbRight);
    Click(1, 2);
    ASSERT_EQ(Sent(kPlaceChip).size(), 4u);
    const auto m = DecodePlaceChip(Sent(kPlaceChip).back());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->seat, 1);
    EXPECT_EQ(m->area, 2);
    EXPECT_EQ(m->bet, 500);
    EXPECT_EQ(m->money, 10000 - 1000);
    ASSERT_EQ(Sent(kClearArea).size(), 1u);
    EXPECT_EQ(DecodeClearArea(Sent(kClearArea)[0])->area, 2);
    EXPECT_TRUE(kit::Visible(form_->clearButton));
    EXPECT_FALSE(kit::Visible(form_->exitButton));
    // The bots' chips arrive; their stacks stand at their anchors.
    ASSERT_TRUE(RunUntil([&] { return form_->Seats[4].ledger.bets[2] == 1000; }));
    auto* botChip = form_->seats[4].betChips[2][0];
    ASSERT_TRUE(kit::Visible(botChip));
    EXPECT_EQ(int(botChip->GetX()), tablebet::kBaccaratStackAnchors[4][2].x);
    rig_.Step();
    EXPECT_TRUE(kit::Visible(form_->highlight));
    EXPECT_TRUE(rig_.Snap("1_betting"));
    // The own 500 chip (violet) stands on the own player area.
    const auto anchor = tablebet::kBaccaratStackAnchors[1][1];
    EXPECT_TRUE(rig_.Any(anchor.x, anchor.y, 40, 39, [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 150 && support::GameRig::Channel(c, 1) < 120 &&
               support::GameRig::Channel(c, 2) > 170;
    }));

    form_->ButtonReleased(kBtnReady);
    EXPECT_TRUE(form_->RoundFlags & kReadyPressed);
    Click(1, 0);  // bets are final
    EXPECT_EQ(Sent(kPlaceChip).size(), 4u);
    ASSERT_TRUE(RunUntil([&] { return (form_->RoundFlags & kScriptRuns) != 0; }));
    // Every seat's money is the server's once the cards are in.
    for (int s : {1, 4, 7}) EXPECT_EQ(form_->Seats[size_t(s)].ledger.money, ServerMoney(s)) << s;
    // The banker won: 500 on the player lost, 500 on the banker won 475.
    EXPECT_EQ(form_->Seats[1].ledger.money, 10000 - 500 + 475);
    ASSERT_TRUE(RunUntil([&] { return form_->ScriptPos >= kStepResult; }));
    rig_.Step();
    EXPECT_TRUE(rig_.Snap("2_cards"));
    EXPECT_EQ(form_->Hands[0].points, 7);
    EXPECT_EQ(form_->Hands[1].points, 8);
    ASSERT_TRUE(RunUntil([&] { return form_->FadeAlpha == 256; }));
    rig_.Step();
    EXPECT_TRUE(rig_.Snap("3_result"));
    // The banker's result picture across the middle.
    EXPECT_TRUE(rig_.Any(300, 310, 200, 60, [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 120 && support::GameRig::Channel(c, 2) < 90;
    }));
    ASSERT_TRUE(RunUntil([&] { return form_->Seats[1].payout[2] > 0; }));
    rig_.Step();
    EXPECT_TRUE(rig_.Snap("4_payout"));
    auto* payoutChip = form_->seats[1].payoutChips[2][0];
    EXPECT_EQ(int(payoutChip->GetX()), tablebet::kBaccaratStackAnchors[1][2].x + 40);
    ASSERT_TRUE(RunUntil([&] { return !Sent(kGoOn).empty(); }));
    EXPECT_FALSE(form_->RoundFlags & kScriptRuns);
    // The server answers 35007 with a rejoin and the next round opens.
    ASSERT_TRUE(
        RunUntil([&] { return form_->RoundNumber == 2 && (form_->RoundFlags & kBetting); }));
    EXPECT_EQ(form_->Seats[1].ledger.money, ServerMoney(1));
    EXPECT_EQ(form_->Seats[1].ledger.lastBets, (std::array<int, 3>{0, 500, 500}));
    EXPECT_TRUE(kit::Visible(form_->rebetButton));
    EXPECT_EQ(form_->MarksInUse, 2);  // one result: a bead and a streak mark
    form_->ButtonReleased(kBtnHistory);
    rig_.Step();
    EXPECT_TRUE(rig_.Snap("5_history"));
    EXPECT_TRUE(rig_.Any(25 + 324, 3, 9, 9, [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 150 && support::GameRig::Channel(c, 1) < 100;
    })) << "the banker's bead";

    form_->ButtonReleased(kBtnExit);
    EXPECT_EQ(form_->RoundFlags, uint32_t(kLeaving));
    ASSERT_TRUE(rig_.Server().WaitForMessage(kLeave, std::chrono::milliseconds(3000)));
    rig_.Step();
    EXPECT_TRUE(rig_.Snap("6_leave"));
    EXPECT_TRUE(kit::Visible(form_->leaveBg));
    EXPECT_TRUE(Lit(364, 285, 60, 14)) << "the own money on the leave screen";
    rig_.Step(kLeaveFrames + 1);
    EXPECT_TRUE(form_->TerminateAsked);
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(BaccaratPlay, CardPointsAndTheScriptsSkips) {
    OpenTable(1);
    // No third card: from the fourth card straight to the result.
    DealCards({0, 9, kNoCard}, {8, 20, kNoCard}, kBankerWins);
    const auto seen = StepTo(kStepResult);
    ASSERT_EQ(seen.back(), kStepResult);
    EXPECT_NE(std::find(seen.begin(), seen.end(), kStepHand0Third), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), kStepHand1Third), seen.end());
    for (int p : seen) {
        EXPECT_FALSE(p > kStepHand0Third && p < kStepHand1Third) << p;
        EXPECT_FALSE(p > kStepHand1Third && p < kStepResult) << p;
    }
    EXPECT_EQ(form_->Hands[0].points, 1);  // A, then a 10 adds nothing
    EXPECT_EQ(form_->Hands[1].points, 7);  // 9, then 9 + 8
    EXPECT_EQ(form_->Hands[1].pointsText.Text(), "7");
    rig_.Step();
    EXPECT_TRUE(rig_.Snap("7_four_cards"));
    EXPECT_TRUE(rig_.Any(473, 248, 30, 40, [](uint16_t c) {
        return support::GameRig::Channel(c, 0) > 200 && support::GameRig::Channel(c, 1) < 80;
    })) << "the banker's points in red";
}

TEST_F(BaccaratPlay, AThirdCardForTheBankerOnly) {
    OpenTable(1);
    DealCards({2, 3, kNoCard}, {0, 1, 4}, kBankerWins);
    StepTo(kStepHand1Third + 4);
    auto& h0 = form_->Hands[0].cards;
    auto& h1 = form_->Hands[1].cards;
    EXPECT_EQ(int(h0[0]->GetX()), 230);
    EXPECT_EQ(int(h0[1]->GetX()), 304);
    std::vector<int> first, second;
    while (form_->ScriptPos < kStepHand1Third + 18) {
        first.push_back(int(h1[0]->GetX()));
        second.push_back(int(h1[1]->GetX()));
        rig_.Step();
    }
    first.erase(std::unique(first.begin(), first.end()), first.end());
    second.erase(std::unique(second.begin(), second.end()), second.end());
    EXPECT_EQ(first, (std::vector<int>{413, 397}));
    EXPECT_EQ(second, (std::vector<int>{487, 472, 457, 442, 427, 412}));
    StepTo(kStepResult);
    EXPECT_TRUE(kit::Visible(h1[2]));
    EXPECT_EQ(int(h1[2]->GetX()), 487);
    EXPECT_EQ(int(h1[2]->GetY()), 145);
    EXPECT_EQ(int(h0[0]->GetX()), 230);
    EXPECT_EQ(form_->Hands[1].points, 8);
    EXPECT_FALSE(kit::Visible(h0[2]));
}

// Each case: the room, the result, what seat 1 bet and its results; where
// its losing chips go.
struct CollectCase {
    int banker;
    int result;
    tablebet::Point lost;
};

TEST_F(BaccaratPlay, PayoutTurnsAndWhereTheChipsGo) {
    for (const CollectCase c :
         {CollectCase{0, kBankerWins, kDealerPoint}, CollectCase{1, kBankerWins, kBankerDoll},
          CollectCase{0, kTie, kSeatPlaces[1].home}}) {
        SCOPED_TRACE(c.banker * 10 + c.result);
        rig_.Close();
        form_ = nullptr;
        OpenTable(1, c.banker);
        form_->SelectChip(kBtnChip2);
        Click(1, 1);
        Click(1, 2);
        Click(1, 2);
        ASSERT_EQ(form_->Own().bets, (std::array<int, 3>{0, 1000, 2000}));
        // Area 1 lost; area 2 won 1900 (two chips a turn: 1000, then 500, 100 x 4).
        PerSeat<SeatBets> results{};
        results[1] = {0, -1000, c.result == kTie ? 0 : 1900};
        DealCards({2, 3, kNoCard}, {0, 1, 4}, c.result, results, {10000, 10900});
        StepTo(158);  // the payout op
        std::vector<int> turns;
        for (int f = 0; f < 200 && form_->ScriptPos == 158; ++f) {
            const int before = form_->Seats[1].payout[2];
            rig_.Step();
            if (form_->Seats[1].payout[2] != before) turns.push_back(f);
        }
        if (c.result == kTie) {
            EXPECT_TRUE(turns.empty());
        } else {
            EXPECT_EQ(turns, (std::vector<int>{0, 11, 22, 33, 44, 55}));
            EXPECT_EQ(form_->Seats[1].payout[2], 1900);
            rig_.Step();
            EXPECT_TRUE(rig_.Snap(c.banker ? "8_payout_banker" : "8_payout"));
        }
        StepTo(-1);
        EXPECT_FALSE(form_->RoundFlags & kScriptRuns);
        auto* lost = form_->seats[1].betChips[1][0];
        EXPECT_FALSE(kit::Visible(lost));
        EXPECT_EQ(int(lost->GetX()), c.lost.x);
        EXPECT_EQ(int(lost->GetY()), c.lost.y);
        auto* won = form_->seats[1].betChips[2][0];
        EXPECT_EQ(int(won->GetX()), kSeatPlaces[1].home.x);
        EXPECT_EQ(int(won->GetY()), kSeatPlaces[1].home.y);
        // The end: the player goes on, the fade came down to nothing.
        EXPECT_EQ(Sent(kGoOn).size(), 1u);
        EXPECT_EQ(form_->FadeAlpha, 0);
        EXPECT_FALSE(kit::Visible(form_->resultPics[size_t(c.result)]));
    }
}

TEST_F(BaccaratPlay, BelowTheMinimumAfterTheRoundTheLeaveScreen) {
    OpenTable(1);
    DealCards({2, 3, kNoCard}, {0, 1, 4}, kBankerWins, {}, {10000, 400});
    StepTo(-1);
    EXPECT_TRUE(Sent(kGoOn).empty());
    EXPECT_EQ(Sent(kLeave).size(), 1u);
    EXPECT_EQ(form_->RoundFlags, uint32_t(kLeaving));
    // A rejoin does not take the player off the leave screen; nor does exit
    // send a second leave.
    Deliver(EncodeBare(kRejoin, 3));
    form_->ButtonReleased(kBtnExit);
    EXPECT_EQ(form_->RoundFlags, uint32_t(kLeaving));
    EXPECT_EQ(Sent(kLeave).size(), 1u);
    rig_.Step(kLeaveFrames + 1);
    EXPECT_TRUE(form_->TerminateAsked);
}

// A server that says nothing past any round, or whose link ends, is gone:
// the leave screen, also after the decision that waits for its answer.
TEST_F(BaccaratPlay, ASilentOrLostServerEndsByTheLeaveScreen) {
    ServeSilent(1);
    StartGame();
    rig_.SetFrameTime(1000);
    Deliver(EncodeSeatJoin({1, "me", 10000, 0}));
    RoundState st;
    st.table = 3;
    st.round = 4;
    st.minBet = 500;
    Deliver(EncodeRoundState(st));
    // Waiting, it says it is there every 30 s and keeps its seat.
    rig_.Step(85);
    EXPECT_EQ(Sent(kStillHere).size(), 2u);
    EXPECT_EQ(form_->RoundFlags, uint32_t(kRunning | kWaiting));
    EXPECT_TRUE(Sent(kLeave).empty());
    rig_.Step(10);
    EXPECT_EQ(form_->RoundFlags, uint32_t(kLeaving));
    EXPECT_EQ(Sent(kLeave).size(), 1u);
    rig_.Step(kLeaveFrames + 1);
    EXPECT_TRUE(form_->TerminateAsked);
}

TEST_F(BaccaratPlay, ALinkThatEndsAfterTheDecisionEndsByTheLeaveScreen) {
    OpenTable(1);
    DealCards({2, 3, kNoCard}, {0, 1, 4}, kBankerWins);
    StepTo(-1);
    ASSERT_EQ(Sent(kGoOn).size(), 1u);
    form_->StartLeaving();
    EXPECT_TRUE(Sent(kLeave).empty()) << "the exit waits for the rejoin";
    rig_.Server().CloseClient();
    EXPECT_TRUE(rig_.RunUntil([&] { return form_->RoundFlags == kLeaving; }, 100));
    EXPECT_EQ(Sent(kLeave).size(), 1u);
    rig_.Step(kLeaveFrames + 1);
    EXPECT_TRUE(form_->TerminateAsked);
}

TEST_F(BaccaratPlay, ShoeGaugeDollsAndBlink) {
    ServeSilent(1);
    StartGame();
    Deliver(EncodeSeatJoin({1, "me", 10000, 0}));
    Deliver(EncodeBettingOpen(Opening(400, 250)));
    const bool shown[5] = {true, true, true, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(kit::Visible(form_->shoeCards[size_t(i)]), shown[i]) << i;
    EXPECT_EQ(int(form_->shoeCards[3]->GetX()), 619 - 14);
    EXPECT_EQ(int(form_->shoeCards[3]->GetY()), 21 + 7);
    EXPECT_EQ(int(form_->shoeCards[2]->GetX()), 599);
    // Dolls change cell every fourth frame; the highlight's cycle is 16 frames.
    std::vector<int> changes, alphas;
    int cell = form_->seats[1].doll->GetIndexNo();
    for (int f = 0; f < 32; ++f) {
        rig_.Step();
        if (form_->seats[1].doll->GetIndexNo() != cell) changes.push_back(f);
        cell = form_->seats[1].doll->GetIndexNo();
        alphas.push_back(form_->BlinkAlpha);
    }
    ASSERT_GE(changes.size(), 3u);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 4);
    for (int f = 0; f < 16; ++f) EXPECT_EQ(alphas[size_t(f)], alphas[size_t(f + 16)]) << f;
    EXPECT_EQ(*std::max_element(alphas.begin(), alphas.end()), 128);
    EXPECT_EQ(form_->ownDoll->GetIndexNo(), form_->seats[1].doll->GetIndexNo());
}

TEST_F(BaccaratPlay, TheCountdownEndsTheBetting) {
    OpenTable(1);
    EXPECT_EQ(form_->countdownDigits[0]->GetIndexNo(), 1);
    EXPECT_EQ(form_->countdownDigits[1]->GetIndexNo(), 5);
    const auto ticks = [&] {
        return std::count(form_->SoundLog.begin(), form_->SoundLog.end(), kSndTime);
    };
    rig_.Step(14000 / 50);  // to 14 s in: 1 s left
    EXPECT_EQ(ticks(), 5);  // 5 down to 1
    rig_.Step();
    EXPECT_EQ(ticks(), 6);  // and 0, still betting
    EXPECT_TRUE(form_->RoundFlags & kBetting);
    rig_.Step(20);
    EXPECT_EQ(ticks(), 6);
    EXPECT_FALSE(form_->RoundFlags & (kBetting | kCountdownShown));
    EXPECT_EQ(Sent(kCountdownEnd).size(), 1u);
    for (auto* b : {form_->readyButton, form_->exitButton}) EXPECT_FALSE(kit::Visible(b));
    Click(1, 1);  // betting is over
    EXPECT_TRUE(Sent(kPlaceChip).empty());
}

TEST_F(BaccaratPlay, HistoryOnTheScreen) {
    ServeSilent(1);
    StartGame();
    auto b = Opening();
    const int8_t results[8] = {1, 1, 1, 1, 1, 1, 1, 2};
    std::copy(std::begin(results), std::end(results), b.history.begin());
    b.historyCount = 8;
    Deliver(EncodeBettingOpen(b));
    EXPECT_EQ(form_->MarksInUse, 16);
    // The bead plate: six a column.
    EXPECT_EQ(int(form_->marks[6]->GetX()), 25 + 324 + 10);
    EXPECT_EQ(int(form_->marks[6]->GetY()), 3);
    // The streak grid: the seventh turns in column 1 at row 5.
    EXPECT_EQ(int(form_->marks[14]->GetX()), 25 + 13 + 10);
    EXPECT_EQ(int(form_->marks[14]->GetY()), 3 + 5 * 11);
    // A count past the hundred the message holds reads as a hundred.
    b.historyCount = 250;
    Deliver(EncodeBettingOpen(b));
    EXPECT_LE(form_->MarksInUse, kHistoryMarks);
}

TEST_F(BaccaratPlay, RefusalsSendNothing) {
    OpenTable(1);
    form_->SelectChip(kBtnChip2);
    Click(1, 0);  // area 0 up to its cap of 1000
    Click(1, 0);
    Click(1, 1);
    Click(1, 1);
    Click(1, 2);
    Click(1, 2);
    Click(1, 2);  // the total 5000 would pass
    EXPECT_EQ(form_->Own().bets, (std::array<int, 3>{1000, 2000, 2000}));
    EXPECT_EQ(Sent(kPlaceChip).size(), 5u);
    // Another seat's areas are not the player's.
    Click(0, 1);
    EXPECT_EQ(Sent(kPlaceChip).size(), 5u);
    form_->ClearOwnBets();
    EXPECT_EQ(Sent(kClearAll).size(), 1u);
    EXPECT_EQ(form_->Own().money, 10000);
    form_->ClearOwnBets();
    EXPECT_EQ(Sent(kClearAll).size(), 1u);
    // A rebet needs last bets.
    form_->RepeatLastBets();
    EXPECT_TRUE(Sent(kRebet).empty());
    // Messages out of range or short change nothing.
    Deliver(EncodeSeatChip({9, 1, 500, 1}));
    auto shortChip = EncodeSeatChip({0, 1, 500, 1});
    shortChip.resize(28);
    Deliver(shortChip);
    EXPECT_EQ(form_->Seats[0].ledger.bets[1], 0);
    Deliver(EncodeSeatChip({0, 1, 500, 9500}));
    EXPECT_EQ(form_->Seats[0].ledger.bets[1], 500);
    EXPECT_EQ(form_->Seats[0].ledger.money, 9500);
}

TEST_F(BaccaratPlay, RebetReadyAndTheDecisionUntilTheRejoin) {
    OpenTable(1);
    form_->SelectChip(kBtnChip2);
    Click(1, 1);
    Click(1, 1);
    Click(1, 1);
    form_->ButtonReleased(kBtnReady);
    ASSERT_EQ(Sent(kReady).size(), 1u);
    Click(1, 1, mbRight);  // the bets are final
    EXPECT_TRUE(Sent(kClearArea).empty());
    for (auto* b : {form_->clearButton, form_->rebetButton, form_->exitButton})
        EXPECT_FALSE(kit::Visible(b));
    DealCards({2, 3, kNoCard}, {0, 1, 4}, kBankerWins, {}, {10000, 7000});
    StepTo(-1);
    ASSERT_EQ(Sent(kGoOn).size(), 1u);
    // The decision is sent: exit and a close do nothing until the rejoin.
    form_->ButtonReleased(kBtnExit);
    TCloseAction action = caFree;
    form_->FormClose(action);
    EXPECT_EQ(action, caNone);
    EXPECT_TRUE(Sent(kLeave).empty());
    const size_t logins = rig_.Server().ReceivedWithId(kLogin).size();
    Deliver(EncodeBare(kRejoin, 3));
    EXPECT_EQ(form_->RoundFlags, uint32_t(kRunning));
    EXPECT_EQ(form_->RoundNumber, 8);
    ASSERT_TRUE(rig_.Server().WaitForMessage(kLogin, std::chrono::milliseconds(3000), logins + 1));
    // The next round, with less money than the last bets and then more,
    // and limits the last bets would break: the rebet ignores the limits.
    auto b = Opening();
    b.money = {10000, 2500};
    b.maxTotal = 1000;
    Deliver(EncodeBettingOpen(b));
    EXPECT_TRUE(kit::Visible(form_->rebetButton));
    form_->ButtonReleased(kBtnRebet);
    EXPECT_TRUE(Sent(kRebet).empty());
    b.money = {10000, 4000};
    Deliver(EncodeBettingOpen(b));
    form_->ButtonReleased(kBtnRebet);
    ASSERT_EQ(Sent(kRebet).size(), 1u);
    EXPECT_EQ(form_->Own().bets, (std::array<int, 3>{0, 3000, 0}));
    EXPECT_EQ(form_->Own().money, 1000);
    EXPECT_TRUE(kit::Visible(form_->clearButton));
    EXPECT_FALSE(kit::Visible(form_->rebetButton));
}

TEST_F(BaccaratPlay, ComingInWhileARoundRuns) {
    ServeSilent(1);
    StartGame();
    Deliver(EncodeSeatJoin({0, "left", 8000, 0}));
    Deliver(EncodeSeatJoin({1, "me", 10000, 0}));
    RoundState st;
    st.table = 3;
    st.round = 4;
    st.entryMoney = {9000, 10000};
    st.money = {8000, 10000};
    st.bets[0] = {0, 1000, 500};
    st.shoeTotal = 400;
    st.shoeLeft = 250;
    st.minBet = 500;
    Deliver(EncodeRoundState(st));
    EXPECT_EQ(form_->RoundFlags, uint32_t(kRunning | kWaiting));
    EXPECT_TRUE(kit::Visible(form_->waitPic));
    EXPECT_EQ(form_->Seats[0].ledger.money, 8000 - 1500);
    EXPECT_TRUE(kit::Visible(form_->seats[0].betChips[1][0]));
    EXPECT_TRUE(kit::Visible(form_->shoeCards[3]));
    EXPECT_FALSE(kit::Visible(form_->shoeCards[4]));
    EXPECT_EQ(form_->seats[0].hoverMoney.Text(), "6500");
    // The cards of that round leave every seat's money as it was.
    DealCards({2, 3, kNoCard}, {0, 1, 4}, kBankerWins, {}, {1, 2});
    EXPECT_EQ(form_->Seats[0].ledger.money, 6500);
    EXPECT_EQ(form_->Seats[1].ledger.money, 10000);
    EXPECT_TRUE(form_->RoundFlags & kScriptRuns);
    StepTo(-1);
    EXPECT_EQ(Sent(kGoOn).size(), 1u);
    // Thirty seconds of silence while waiting: one keep-alive.
    rig_.Step(590);
    EXPECT_TRUE(Sent(kStillHere).empty());
    rig_.Step(20);
    EXPECT_EQ(Sent(kStillHere).size(), 1u);
    // A join on a taken seat takes it over, joined during this round.
    Deliver(EncodeSeatJoin({0, "newcomer", 3000, 0}));
    EXPECT_STREQ(form_->Seats[0].name, "newcomer");
    EXPECT_EQ(form_->Seats[0].ledger.money, 3000);
    EXPECT_TRUE(form_->Seats[0].flags & kSeatJoinedThisRound);
    EXPECT_EQ(form_->seats[0].nameLabel.Text(), "(P4)newcomer");
}

TEST_F(BaccaratPlay, TheHoveredSeatIsTheFirstTakenDollUnderTheMouse) {
    OpenTable(1);  // seats 0 and 1 taken
    struct Case {
        int x, y, seat;
    };
    for (const Case c :
         {Case{10, 160, 0},  // seat 0's doll (seat 2's box too, but empty)
          Case{44, 200, 0},  // its right and bottom edges count
          Case{45, 200, -1}, Case{760, 160, 1}, Case{760, 125, -1},  // seats 3 and 5 are empty
          Case{400, 300, -1}}) {
        form_->FormMouseMove({}, c.x, c.y);
        EXPECT_EQ(form_->HoveredSeat, c.seat) << c.x << "," << c.y;
    }
    Deliver(EncodeSeatJoin({3, "third", 5000, 0}));
    form_->FormMouseMove({}, 760, 160);
    EXPECT_EQ(form_->HoveredSeat, 1) << "the first seat in seat order";
    form_->FormMouseMove({}, 760, 125);
    EXPECT_EQ(form_->HoveredSeat, 3);
    EXPECT_EQ(form_->seats[3].hoverName.Text(), "third");
}

TEST_F(BaccaratPlay, TheBankersSeat) {
    OpenTable(0, 2);  // parameter 2 of any non-zero value
    EXPECT_TRUE(form_->OwnIsBanker());
    form_->SelectChip(kBtnChip2);
    EXPECT_EQ(form_->ChosenChip, kFirstChip);
    Click(0, 1);
    EXPECT_TRUE(Sent(kPlaceChip).empty());
    EXPECT_FALSE(kit::Visible(form_->readyButton));
    EXPECT_FALSE(kit::Visible(form_->rebetButton));
    EXPECT_TRUE(kit::Visible(form_->bankerMark));
    EXPECT_TRUE(kit::Visible(form_->highlight));
    Deliver(EncodeSeatChip({0, 1, 0, 8000}));
    EXPECT_EQ(form_->bankerMoney.Text(), "8000");
}

TEST_F(BaccaratPlay, ServerNoticesEndTheGame) {
    struct Case {
        int code, a;
        const char* text;
    };
    for (const Case c : {Case{5, 3, "連續3局未押注"}, Case{1, 0, "玩家全部離線,局結束"}}) {
        rig_.Close();
        form_ = nullptr;
        win::ScopedMessageBoxHook boxes;
        OpenTable(1);
        Deliver(EncodeNotice({c.code, c.a, 0}));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, text::B5(c.text));
        EXPECT_EQ(boxes.Calls()[0].caption, text::B5("伺服器訊息"));
        EXPECT_EQ(form_->RoundFlags, uint32_t(kLeaving));
        Deliver(EncodeBare(kRejoin, 3));
        EXPECT_EQ(form_->RoundFlags, uint32_t(kLeaving));
    }
}

TEST_F(BaccaratPlay, RoomModeSevenEndsWithoutTheLeaveScreen) {
    win::ScopedMessageBoxHook boxes;
    OpenTable(1, 0, 7);
    Deliver(EncodeNotice({6, 0, 0}));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text,
              text::B5("Server is under maintenance, no game are available"));
    EXPECT_EQ(boxes.Calls()[0].caption, text::B5("Server Message"));
    EXPECT_TRUE(form_->TerminateAsked);
    EXPECT_TRUE(Sent(kLeave).empty());
    EXPECT_FALSE(kit::Visible(form_->leaveBg));
}

TEST_F(BaccaratPlay, NoBankerAtTheStartOfABankerRoom) {
    win::ScopedMessageBoxHook boxes;
    ServeSilent(1, 1);
    StartGame();
    EXPECT_EQ(form_->FrameStage, kStageHalted);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, text::B5("莊家不在局中,局結束"));
    EXPECT_EQ(form_->RoundFlags, uint32_t(kLeaving));
    EXPECT_EQ(Sent(kLeave).size(), 1u);
    Deliver(EncodeBare(kRejoin, 3));
    EXPECT_EQ(form_->RoundFlags, uint32_t(kLeaving));
    rig_.Step(kLeaveFrames);
    EXPECT_FALSE(form_->TerminateAsked);
    rig_.Step();
    EXPECT_TRUE(form_->TerminateAsked);
}

}  // namespace
