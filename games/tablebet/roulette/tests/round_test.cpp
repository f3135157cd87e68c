// The roulette round without the library: betting, the live upload, the
// table messages and the result presentation, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "RouletteRound.h"
#include "tablebet/Tables.h"

using namespace roulette;

namespace {

// Records what the round asks of its host instead of doing it. Sounds do not end by themselves:
// Playing answers from the set that a test fills and clears, so the test decides when a call is
// over.
struct FakeHost : Host {
    std::vector<int> sounds;
    std::vector<Message> sent;
    std::set<int> playing;  // sounds that have not ended
    int logins = 0, quits = 0, firstTables = 0, tables = 0;
    std::vector<std::string> boxes;
    void Play(int slot, bool) override { sounds.push_back(slot); }
    void StopSound(int) override {}
    bool Playing(int slot) override { return playing.count(slot) > 0; }
    void Send(const Message& m) override { sent.push_back(m); }
    void Login() override { ++logins; }
    void TableTexts(bool first) override {
        ++tables;
        // Adds 1 for true and 0 for false, so firstTables counts the calls that asked for the
        // first-time texts and tables counts them all.
        firstTables += first;
    }
    void ServerStop(const std::string& t) override { boxes.push_back(t); }
    void Quit() override { ++quits; }
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> out;
        // Dereferences the id unchecked, so whatever the round sends must at least carry a full
        // header.
        for (const auto& m : sent) out.push_back(*MessageIdOf(m));
        return out;
    }
    int Count(int slot) const { return int(std::count(sounds.begin(), sounds.end(), slot)); }
};

// Where the own stack of an area stands: a point that hits it.
tablebet::Point PointOf(int area) {
    // Scans the 800 by 600 screen row by row and takes the topmost, then leftmost hit. Going
    // through the real hit test keeps the bets valid if the table layout moves; an area with no
    // pixel gives {-1, -1}.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (tablebet::RouletteAreaAt(x, y) == area) return {x, y};
    return {-1, -1};
}

class RoundTest : public ::testing::Test {
protected:
    // Each test starts in room mode 3 with money unit 1. A test that needs another unit or room
    // calls Load again on the same round.
    void SetUp() override { Load(3, 1); }
    void Load(int roomMode, int unit, int money = 100000) {
        LoadInfo info;
        info.roomMode = roomMode;
        info.moneyUnit = unit;
        info.money = money;
        info.runMode = 0;
        for (auto& w : info.wheels) w = {true, kWheelOffX, kWheelY, 400, 400, 0};
        info.ballWidth = info.ballHeight = 16;
        info.panelWidth = 100;
        info.panelHeight = 24;
        round.Load(info);
    }
    TableState State(int bettingMs = 20000) {
        TableState s;
        s.insideLimit = 5000;
        s.minTotal = 100;
        s.maxTotal = 20000;
        s.roundNo = 7;
        s.tableNo = 2;
        s.bettingMs = bettingMs;
        return s;
    }
    // The parameter hides the fixture's own clock: betting opens at time 0 unless a test says
    // otherwise, and the countdown times in the tests count from there. A state with maxTotal 0
    // stands for "not given" and is replaced by State().
    void Open(uint32_t now = 0, TableState s = {}) {
        if (s.maxTotal == 0) s = State();
        round.Receive(EncodeTableState(kBettingOpens, s), now);
    }
    // Places a chip the way a player does, by a click on the table: no clear, and -1 for no
    // button. The chip's worth is whatever round.ChipValue holds at that moment.
    void Bet(int area, uint32_t now = 0) {
        const auto p = PointOf(area);
        round.MouseDown(false, -1, false, p.x, p.y, now);
    }
    // This method hides the message type of the same name inside the fixture, hence the qualified
    // roulette::Result. It has no time parameter, so the message arrives at the fixture's clock,
    // which starts at 100000.
    void Result(int number, int style, Ledger won = {}, int moneyAfter = 0) {
        roulette::Result r;
        r.number = number;
        r.style = style;
        r.won = won;
        r.moneyAfter = moneyAfter;
        round.Receive(EncodeResult(r), now);
    }
    // Frames until the script stands at pc (or the limit).
    bool RunTo(int pc, int limit = 5000) {
        // The position is tested before each step, so a script already at pc costs no frame. The
        // limit turns a script that never gets there into a failed check instead of an endless
        // loop.
        for (int i = 0; i < limit; ++i) {
            if (round.ScriptPc == pc) return true;
            Step();
        }
        return round.ScriptPc == pc;
    }
    void Step() {
        now += 50;
        round.Frame(now);
    }

    FakeHost host;
    // Keeps a reference to host, so host has to stay declared above it: members are built in order
    // and destroyed in reverse.
    RouletteRound round{host};
    uint32_t now = 100000;
};

TEST_F(RoundTest, ConfirmBelowTheMinimumAndTheInformationBox) {
    Load(3, 10);
    Open();
    // One chip of 50 is under the table minimum of 100. The confirm must send nothing and show the
    // minimum instead.
    round.ChipValue = 50;
    Bet(10);
    round.ConfirmBets();
    EXPECT_TRUE(host.sent.empty());
    EXPECT_TRUE(round.Has(kInfoShown));
    EXPECT_EQ(round.InfoCell, 1);
    // 100 / 10 = 10: two digits, "1" left of "0".
    EXPECT_TRUE(round.InfoDigits[0].visible && round.InfoDigits[1].visible);
    EXPECT_FALSE(round.InfoDigits[2].visible);
    // Digit 0 is the lowest one and sits furthest right; cell is the digit's value.
    EXPECT_EQ(round.InfoDigits[0].cell, 0);
    EXPECT_EQ(round.InfoDigits[1].cell, 1);
    EXPECT_LT(round.InfoDigits[1].x, round.InfoDigits[0].x);
    EXPECT_FALSE(round.Has(kConfirmed));
    // Held 30 frames, then faded by 15 a frame until it is gone.
    int frames = 0;
    while (round.Has(kInfoShown) && frames < 100) {
        round.FadeInfoBox();
        ++frames;
    }
    // 255 / 15 = 17 fading frames after the 30 held ones.
    EXPECT_EQ(frames, 30 + 17);
    // The refused confirm left the first 50 on the table, so a second chip makes 100, which just
    // meets the minimum and goes out.
    Bet(10);
    round.ConfirmBets();
    ASSERT_EQ(host.Ids(), (std::vector<int32_t>{kWaitSync}));
    EXPECT_EQ(DecodeBets(host.sent[0])->at(10), 100);
}

TEST_F(RoundTest, RefusedChipsShowTheLimitInDisplayUnits) {
    Load(3, 10);
    auto s = State();
    s.insideLimit = 150;
    Open(0, s);
    struct Case {
        int area, chip;
        // Area 10 breaks the inside limit: 200 is over 150, shown as 150 / 10 = 15. Area 45 is
        // held to the table maximum instead: 30000 is over 20000, shown as 2000. The loaded 100000
        // covers both chips, so money is not what refuses them.
        int cell, shown;
    } cases[] = {{10, 200, 0, 15}, {45, 30000, 0, 2000}};
    for (auto c : cases) {
        round.ChipValue = c.chip;
        host.sounds.clear();
        Bet(c.area);
        EXPECT_EQ(host.Count(kSndBetMax), 1);
        EXPECT_EQ(round.InfoCell, c.cell);
        int shown = 0;
        // Rebuilds the number from the highest digit down, skipping hidden ones: 1, then 1 * 10 +
        // 5 = 15.
        for (int i = kInfoDigits - 1; i >= 0; --i)
            if (round.InfoDigits[i].visible) shown = shown * 10 + round.InfoDigits[i].cell;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(round.Ledger.bets[c.area], 0);
    }
}

TEST_F(RoundTest, LiveUploadQuickChangesAndTheTimer) {
    Open(0);
    round.ChipValue = 10;
    // Twenty changes at one moment are held back. The next one passes the limit and carries the
    // whole state, 21 * 10 = 210, not just the last chip.
    for (int i = 0; i < 20; ++i) Bet(5, 100);
    EXPECT_TRUE(host.sent.empty());
    Bet(5, 100);  // the 21st change goes out at once
    ASSERT_EQ(host.Ids(), (std::vector<int32_t>{kNewRound}));
    EXPECT_EQ(DecodeBets(host.sent[0])->at(5), 210);
    // One change goes out 2.5 s after the last upload.
    Bet(6, 200);
    // The last upload was at 100, so the next is due at 100 + 2500 = 2600; one millisecond earlier
    // nothing may go out.
    round.CheckLiveUpload(2599);
    EXPECT_EQ(host.sent.size(), 1u);
    round.CheckLiveUpload(2600);
    ASSERT_EQ(host.sent.size(), 2u);
    // Clearing after an upload: the next upload carries the clear.
    const auto p = PointOf(6);
    // true as the first argument clears the area under the point instead of betting on it. The
    // upload at 2600 moves the next due time to 5100.
    round.MouseDown(true, -1, false, p.x, p.y, 3000);
    round.CheckLiveUpload(5100);
    ASSERT_EQ(host.sent.size(), 3u);
    EXPECT_EQ(DecodeBets(host.sent[2])->at(6), 0);
    // A change 2.5 s after betting opened; nothing once betting closed.
    host.sent.clear();
    // Opening restarts the upload timer: 10000 + 2500 = 12500, whatever was sent in the round
    // before.
    Open(10000);
    Bet(7, 10000);
    round.CountdownTick(12400);
    round.CheckLiveUpload(12400);
    EXPECT_TRUE(host.sent.empty());
    round.CheckLiveUpload(12500);
    EXPECT_EQ(host.Ids(), (std::vector<int32_t>{kNewRound}));
    host.sent.clear();
    // This change is still waiting when betting ends at 10000 + 20000 = 30000. The check at 40000
    // must not upload it, which leaves the closing header as the only message.
    Bet(8, 13000);
    round.CountdownTick(30000);  // betting closes: the header-only 35003
    EXPECT_FALSE(round.Has(kBetting));
    round.CheckLiveUpload(40000);
    EXPECT_EQ(host.Ids(), (std::vector<int32_t>{kBettingOpens}));
    EXPECT_EQ(host.sent[0].size(), kHeaderSize);
}

TEST_F(RoundTest, CountdownBellsAndTheEndOfBetting) {
    Open(0, State(15000));
    EXPECT_EQ(round.CountdownSeconds, 15);
    round.CountdownTick(5000);  // 10 s left
    // Half a second on, the first bell must not ring again. The three ticks together give one ring
    // of each bell.
    round.CountdownTick(5500);
    round.CountdownTick(12000);  // 3 s left
    EXPECT_EQ(host.Count(kSndBell1), 1);
    EXPECT_EQ(host.Count(kSndBell2), 1);
    EXPECT_EQ(round.CountdownSeconds, 3);
    round.CountdownTick(15000);
    EXPECT_FALSE(round.Has(kBetting) || round.Has(kCountdownOn));
    EXPECT_EQ(round.HintCell, 1);
    EXPECT_EQ(host.Count(kSndBetStop), 1);
}

// The exit shows from every table message until a chip or a confirm; while
// it shows, it leaves.
TEST_F(RoundTest, TheExitLeavesWheneverItShows) {
    const struct {
        const char* when;
        int32_t id;
        bool closeBetting;
    } cases[] = {{"betting", kBettingOpens, false},
                 {"betting closed", kBettingOpens, true},
                 {"come in late", kTableState, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // A fresh host and round for each case, so that neither the exit nor the button sound
        // carries over from the case before.
        FakeHost h;
        RouletteRound r(h);
        r.Load({});
        r.Receive(EncodeTableState(c.id, State(15000)), 0);
        if (c.closeBetting) r.CountdownTick(15000);
        ASSERT_TRUE(r.ExitShown);
        // The second argument is the button hit; clicks on the table pass -1 there.
        r.MouseDown(false, kBtnExit, false, 0, 0, 16000);
        EXPECT_TRUE(r.WantsClose());
        EXPECT_EQ(h.Count(kSndButton), 1);
    }
}

TEST_F(RoundTest, UnconfirmedBetsAreRefundedAtTheResult) {
    Open();
    round.ChipValue = 100;
    Bet(5);
    Bet(45);
    // Chips leave the money as soon as they are placed, before any confirm.
    EXPECT_EQ(round.Money, 100000 - 200);
    round.CountdownTick(30000);
    // No ConfirmBets came before this result, so both chips go back: 99800 + 200 = 100000. The
    // message's moneyAfter of 0 does not touch the money yet; it is taken over only when the
    // script settles.
    Result(4, 0);
    EXPECT_EQ(round.Money, 100000);
    EXPECT_EQ(round.Ledger.total, 0);
    EXPECT_FALSE(round.OwnStacks[5][0].visible);
    EXPECT_TRUE(round.Has(kScript));
    EXPECT_FALSE(round.ExitShown);
}

TEST_F(RoundTest, LateJoinTablesTextsAndTheChipChoice) {
    round.Receive(EncodeTableState(kTableState, State()), 0);
    EXPECT_TRUE(round.Has(kLateJoin) && round.WaitShown);
    EXPECT_FALSE(round.Has(kCountdownOn) || round.Has(kBetting));
    Ledger totals{};
    totals[5] = 500;
    // Someone who joins late sits this round out, so the bets of the others are ignored under
    // either message id until a new round begins.
    round.Receive(EncodeBets(kAllBets, totals), 0);
    round.Receive(EncodeBets(kAllBets2, totals), 0);
    EXPECT_EQ(round.Ledger.otherBets[5], 0);
    EXPECT_FALSE(round.OtherStacks[5][0].visible);
    // Input waits for betting.
    Bet(5);
    EXPECT_EQ(round.Ledger.bets[5], 0);
    // The same id goes both ways: from the server it is a bare header that starts a new round,
    // from the client it carries the live bets. Here it must wipe the late join and leave kRun as
    // the sole flag.
    round.Receive(EncodeHeaderOnly(kNewRound), 0);
    EXPECT_EQ(round.RoundFlags, uint32_t(kRun));
    EXPECT_EQ(host.logins, 1);
    // The first table message wrote the range and table texts; later ones
    // only the round.
    Open();
    EXPECT_EQ(host.firstTables, 1);
    EXPECT_EQ(host.tables, 2);
    round.Receive(EncodeBets(kAllBets, totals), 0);
    EXPECT_EQ(round.Ledger.otherBets[5], 500);
    ASSERT_TRUE(round.OtherStacks[5][0].visible);
    const auto seat = tablebet::RouletteAreaSeat(5);
    // The others' stacks stand 6 pixels right of and below the seat.
    EXPECT_EQ(round.OtherStacks[5][0].x, seat.x + 6);
    EXPECT_EQ(round.OtherStacks[5][0].y, seat.y + 6);
    // Money below the chosen chip at a new round: back to the first chip.
    round.SelectChip(3);
    EXPECT_EQ(round.ChipValue, 10000);
    // Less than the selected chip of 10000, so opening the next round falls back to chip 0, worth
    // 100.
    round.Money = 5000;
    Open();
    EXPECT_EQ(round.SelectedChip, 0);
    EXPECT_EQ(round.ChipValue, 100);
}

TEST_F(RoundTest, HintReadsBetSeparatorReturn) {
    Open();
    round.ChipValue = 500;
    Bet(10);
    Bet(10);
    round.ChipValue = 500;
    Bet(10);  // 1500 on number 9
    // With no area hovered, area 10 counts as newly entered and its hint is worked out from the
    // present bet. The same reset is needed below, after the bet is changed by hand.
    round.HoverArea = -1;
    const auto p = PointOf(10);
    round.ShowAreaHint(p.x, p.y);
    std::vector<std::pair<int, int>> shown;  // x, cell
    for (const auto& d : round.HintDigits)
        if (d.visible) shown.push_back({d.x, d.cell});
    // Sorting by x gives the order a player reads, whichever sprite holds which digit: 1500, the
    // separator, then 36 for a single number.
    std::sort(shown.begin(), shown.end());
    std::vector<int> cells;
    for (auto [x, c] : shown) cells.push_back(c);
    EXPECT_EQ(cells, (std::vector<int>{1, 5, 0, 0, kSeparatorCell, 3, 6}));
    EXPECT_TRUE(round.HintPanel.visible);
    // A bet too long for the ten digits keeps to them.
    round.Ledger.bets[10] = 1234567890;
    round.HoverArea = -1;
    round.ShowAreaHint(p.x, p.y);
    EXPECT_TRUE(round.HintDigits[9].visible);
}

TEST_F(RoundTest, RebetTakesTheConfirmedBetsNotThePaidStacks) {
    Open();
    round.ChipValue = 100;
    Bet(6);  // number 5
    round.ConfirmBets();
    // Past the 20 seconds of betting. The bet was confirmed before, so the result pays it instead
    // of refunding it.
    round.CountdownTick(30000);
    Ledger won{};
    won[6] = 3500;
    Result(5, 0, won, 100000 + 3500);
    ASSERT_TRUE(RunTo(39));  // paid: the stack holds 3600
    // Payment is added to the same ledger entry that held the bet: 100 + 3500 = 3600.
    EXPECT_EQ(round.Ledger.bets[6], 3600);
    // The acceptance arrives after the payment. Copying the ledger at this point would store 3600
    // as the bet to repeat, so the stored bets must come from what was confirmed, 100.
    round.Receive(EncodeHeaderOnly(kBetsAccepted), now);  // late
    EXPECT_EQ(round.Ledger.lastTotal, 100);
    EXPECT_EQ(round.Ledger.lastBets[6], 100);
}

TEST_F(RoundTest, ServerMessagesAndLeaving) {
    struct Case {
        int code, value;
        const char* text;
    } cases[] = {{0, 0, "Game Server Stop Service , Close Game"},
                 {1, 500, "Your point is no enough , min Bet is 50"},
                 {2, 3, "The bet is not for 3 consecutive"}};
    for (auto c : cases) {
        FakeHost h;
        RouletteRound r(h);
        LoadInfo info;
        info.moneyUnit = 10;
        info.roomMode = 3;
        r.Load(info);
        r.Receive(EncodeServerMessage({c.code, c.value}), 0);
        ASSERT_EQ(h.boxes.size(), 1u);
        EXPECT_EQ(h.boxes[0], c.text);
        EXPECT_EQ(r.RoundFlags, uint32_t(kClosing));
        // The leave screen stands for kLeaveFrames full frames; the quit comes on the one after,
        // and just once.
        for (int i = 0; i < kLeaveFrames; ++i) r.Frame(0);
        EXPECT_EQ(h.quits, 0);
        r.Frame(0);
        EXPECT_EQ(h.quits, 1);
        // Closing: messages are dropped.
        r.Receive(EncodeTableState(kBettingOpens, State()), 0);
        EXPECT_FALSE(r.Has(kBetting));
    }
    // Room 7 ends at once.
    Load(7, 1);
    round.ShowLeaveScreen();
    EXPECT_EQ(host.quits, 1);
    EXPECT_FALSE(round.Has(kClosing));
}

TEST_F(RoundTest, ShortAndOutOfRangeMessagesAreDropped) {
    auto open = EncodeTableState(kBettingOpens, State());
    open.pop_back();
    round.Receive(open, 0);
    EXPECT_FALSE(round.Has(kBetting));
    Open();
    auto state = State();
    // Far more than the ten entries a state can hold. The count must come out as 10, or reading
    // the history would run past its end.
    state.historyCount = 99;
    round.Receive(EncodeTableState(kBettingOpens, state), 0);
    EXPECT_EQ(round.HistoryCount, 10);
    // Each pair has one value just outside its range, 0 to 36 for the number or 0 to 4 for the
    // style. Such a result must not start the script, since the number later serves as an index
    // into the wheel tables.
    for (auto [number, style] : {std::pair{37, 0}, {-1, 0}, {5, 5}, {5, -1}}) {
        roulette::Result r;
        r.number = number;
        r.style = style;
        round.Receive(EncodeResult(r), 0);
        EXPECT_FALSE(round.Has(kScript)) << number << " " << style;
    }
}

TEST_F(RoundTest, AmountsAtTheEndsOfIntStayInRange) {
    Open();
    round.ChipValue = 100;
    Bet(6);
    Ledger totals{};
    // Area 6 also carries the player's own 100. A negative total has to end as 0 for the others,
    // not wrap round to a huge positive bet.
    totals[6] = INT32_MIN;
    totals[7] = INT32_MAX;
    round.Receive(EncodeBets(kAllBets, totals), 0);
    EXPECT_EQ(round.Ledger.otherBets[6], 0);
    EXPECT_EQ(round.Ledger.otherBets[7], INT32_MAX);
    EXPECT_EQ(round.OtherStacks[7][29].visible, true) << "a full stack";
    // The money stands at 99900, so a plain sum would overflow. It is capped 100 below INT32_MAX,
    // which leaves room to give the chip on the table back.
    round.MoneyDelta(INT32_MAX);
    EXPECT_EQ(round.Money, INT32_MAX - 100) << "with the 100 on the table";
    Ledger won{};
    // Several areas win on one number, each with the largest int here, so the total has to stop at
    // INT32_MAX while it is being summed.
    for (int a : WinAreas(5)) won[a] = INT32_MAX;
    Result(5, 0, won, 0);
    // Setting ScriptPc by hand skips the wheel and the ball; one call of RunResultScript then runs
    // the step at that position.
    round.ScriptPc = 37;
    round.RunResultScript();
    EXPECT_EQ(round.TotalWon, INT32_MAX);
}

// ---- the presentation ----

TEST_F(RoundTest, WheelSlidesInTurnsAndWaits) {
    Result(7, 0);
    int frames = 0;
    while (round.ScriptPc == 0 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(round.Wheels()[1].x, 40);
    EXPECT_EQ(frames, 14);  // 13 moves, then the test passes
    ASSERT_TRUE(RunTo(7));
    ASSERT_TRUE(round.Has(kWheelTurning));
    // This step takes the script from 7 to 10, where it waits. Were it elsewhere, the loop below
    // would count 0 frames and fail the check.
    Step();  // op 3
    int wait = 0;
    while (round.ScriptPc == 10 && wait < 200) {
        Step();
        ++wait;
    }
    EXPECT_EQ(wait, 81);
}

TEST_F(RoundTest, WheelAngleRunsDownAndWraps) {
    // The start angle is entry 0, so entry n is the angle after n turns: 179 * -2 = -358, and the
    // 180th turn gives 0 instead of -360.
    std::vector<int> angles{round.WheelAngle};
    for (int i = 0; i < 180; ++i) {
        round.TurnWheels();
        angles.push_back(round.WheelAngle);
    }
    EXPECT_EQ(angles[1], -2);
    EXPECT_EQ(angles[179], -358);
    EXPECT_EQ(angles[180], 0);
    round.TurnWheels();
    EXPECT_TRUE(round.ShineAngle == -2 || round.ShineAngle == 0);
}

TEST_F(RoundTest, ColourAndNumberCalls) {
    struct Case {
        int number;
        std::vector<int> calls;
    } cases[] = {{0, {kSndNumber0}}, {1, {kSndRed, kSndNumber0 + 1}}, {2, {kSndBlack, 12}}};
    for (const auto& c : cases) {
        FakeHost h;
        RouletteRound r(h);
        roulette::Result res;
        res.number = c.number;
        r.Receive(EncodeResult(res), 0);
        r.ScriptPc = 17;
        // Both colours count as still playing, so whichever was called holds the number back until
        // the set is cleared. For zero the set stays filled, which shows that it waits for
        // neither.
        h.playing = {kSndRed, kSndBlack};
        r.RunResultScript();  // op 19
        if (c.number != 0) {
            for (int i = 0; i < 5; ++i) r.RunResultScript();
            EXPECT_EQ(r.ScriptPc, 18) << "the number waits for the colour call";
            EXPECT_EQ(h.sounds.size(), 1u);
            h.playing.clear();
        }
        for (int i = 0; i < 3 && r.ScriptPc == 18; ++i) r.RunResultScript();
        EXPECT_EQ(r.ScriptPc, 19) << c.number;
        std::vector<int> calls;
        for (int s : h.sounds)
            if (s >= kSndNumber0 && s <= kSndBlack) calls.push_back(s);
        EXPECT_EQ(calls, c.calls) << c.number;
    }
}

TEST_F(RoundTest, PaymentChipByChipThreeFramesApart) {
    struct Case {
        int won;
        // The win is split into the largest chips first: 3600 is three of 1000, one of 500 and one
        // of 100. Nothing won, or a negative amount, puts no chip down.
        std::vector<int> steps;
    } cases[] = {{3600, {1000, 1000, 1000, 500, 100}}, {0, {}}, {-50, {}}};
    for (const auto& c : cases) {
        FakeHost h;
        RouletteRound r(h);
        LoadInfo info;
        info.moneyUnit = 1;
        r.Load(info);
        roulette::Result res;
        res.number = 5;
        res.won[6] = c.won;
        r.Receive(EncodeResult(res), 0);
        r.ScriptPc = 37;
        r.RunResultScript();  // op 5
        ASSERT_EQ(r.ScriptPc, 38);
        std::vector<int> steps;
        int frame = 0, last = 0, lastFrame = 0;
        while (r.ScriptPc == 38 && frame < 100) {
            r.RunResultScript();
            ++frame;
            // No bet was placed, so the ledger entry starts at 0 and each change is exactly one
            // chip.
            if (r.Ledger.bets[6] != last) {
                steps.push_back(r.Ledger.bets[6] - last);
                EXPECT_EQ(frame - lastFrame, 3);
                last = r.Ledger.bets[6];
                lastFrame = frame;
            }
        }
        EXPECT_EQ(steps, c.steps) << c.won;
        // The last paying frame sees nothing left; no win ends on frame 3.
        EXPECT_EQ(frame, 3 * (int(c.steps.size()) + 1)) << c.won;
    }
}

TEST_F(RoundTest, FadeSixteenFramesHiddenOnTheSeventeenth) {
    Open();
    round.ChipValue = 100;
    Bet(6);   // number 5: wins
    Bet(20);  // number 19: loses
    round.ConfirmBets();
    round.CountdownTick(30000);
    Result(5, 0);
    // Starts right at the fading step, with both stacks still at their places, so y0 below is the
    // resting height.
    round.ScriptPc = 31;  // losing chips fade
    const int y0 = round.OwnStacks[20][0].y;
    int frames = 0;
    while (round.ScriptPc == 31 && frames < 100) {
        round.RunResultScript();
        ++frames;
        if (frames == 16) {
            EXPECT_TRUE(round.OwnStacks[20][0].visible);
            EXPECT_EQ(round.OwnStacks[20][0].alpha, 0);
            // The chips climb 8 pixels a frame while they fade, 128 in all.
            EXPECT_EQ(round.OwnStacks[20][0].y, y0 - 8 * 16);
        }
    }
    EXPECT_EQ(frames, 17);
    EXPECT_FALSE(round.OwnStacks[20][0].visible);
    // Opacity is restored on the frame that hides the chip; a stack shown here later would
    // otherwise be invisible.
    EXPECT_EQ(round.OwnStacks[20][0].alpha, 255);
    EXPECT_TRUE(round.OwnStacks[6][0].visible) << "winning stacks stay";
}

TEST_F(RoundTest, SettlingTakesTheResultMoneyWithOutsideCredit) {
    Open();
    Result(5, 0, {}, 123456);
    round.WinShown = true;
    // Money credited while the result is being presented. It shows at once, and must survive when
    // the result's money replaces the balance: 123456 + 1000 = 124456, not 123456.
    round.MoneyDelta(1000);
    EXPECT_EQ(round.Money, 101000);
    round.ScriptPc = 49;
    round.RunResultScript();
    EXPECT_EQ(round.Money, 124456);
    EXPECT_FALSE(round.WinShown);
    host.sent.clear();
    // The step after settling reports back with a bare header and ends the script.
    round.RunResultScript();
    ASSERT_EQ(host.Ids(), (std::vector<int32_t>{kBetsAccepted}));
    EXPECT_EQ(host.sent[0].size(), kHeaderSize);
    EXPECT_FALSE(round.Has(kScript));
}

int Circular(int a, int b) {
    // Distance the short way round the circle: 358 and 2 differ by 356, which gives 360 - 356 = 4.
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

// Runs one result from the launch to the end of the landing.
struct Landing {
    std::vector<int> ys;           // the ball's y every frame
    std::vector<int> speeds;       // BallSpeed at each change
    std::vector<int> restPockets;  // where the ball rests before a hop
    bool ended = false;
};

Landing Land(int number, int style, int startAngle) {
    FakeHost h;
    RouletteRound r(h);
    LoadInfo info;
    for (auto& w : info.wheels) w = {true, kWheelOffX, kWheelY, 400, 400, 0};
    info.ballWidth = info.ballHeight = 16;
    r.Load(info);
    roulette::Result res;
    res.number = number;
    res.style = style;
    r.Receive(EncodeResult(res), 0);
    // Puts the wheels where the slide-in would have left them and sets them turning, so the run
    // can begin at the launch with a chosen wheel angle.
    for (auto& w : r.Wheels()) w.x = 40;
    r.RoundFlags |= kWheelTurning;
    r.WheelAngle = startAngle;
    r.ScriptPc = 5;  // the launch
    Landing out;
    bool settled = false;
    int prevTarget = -1, prevRn = 0;
    for (int f = 0; f < 6000 && r.ScriptPc <= 12; ++f) {
        if (r.ScriptPc == 7) r.ScriptPc = 11;  // no wait before the landing
        // The time stays 0 throughout: launch and landing advance by frames, not by the clock.
        r.Frame(0);
        out.ys.push_back(r.BallSprite().y);
        if (r.Has(kBallOn) && (out.speeds.empty() || out.speeds.back() != r.BallSpeed))
            out.speeds.push_back(r.BallSpeed);
        // The pocket the ball rests in before a hop: the target of the
        // frame that passed over it.
        if (!settled && r.LandingStep == 5) {
            settled = true;
            out.restPockets.push_back(prevTarget);
            // 37 pockets lie about 360 / 37 = 9.7 degrees apart, so 5 degrees is roughly half a
            // pocket.
            EXPECT_LE(Circular(prevRn, kPocketAngle[prevTarget]), 5);
        }
        prevTarget = r.TargetPocket;
        // Brings a negative angle into 0 to 359 before it is compared: -2 becomes 358.
        prevRn = (r.RelativeAngle() + 360) % 360;
    }
    out.ended = r.ScriptPc == 13;
    if (out.ended) {
        EXPECT_LE(Circular((r.RelativeAngle() + 360) % 360, kPocketAngle[number]), 5)
            << number << " style " << style << " from " << startAngle;
    }
    EXPECT_EQ(r.BallSprite().y, kBallRestY) << number << " style " << style;
    return out;
}

TEST(RouletteLanding, EveryNumberStyleAndWheelAngleRestsInItsPocket) {
    for (int number = 0; number <= 36; ++number)
        for (int style = 0; style <= 4; ++style)
            for (int angle = 0; angle > -360; angle -= 2) {
                const auto l = Land(number, style, angle);
                ASSERT_TRUE(l.ended) << number << " style " << style << " from " << angle;
            }
}

TEST(RouletteLanding, NeighbourThenHopForStylesThreeAndFour) {
    for (int number : {0, 5, 32}) {
        // Style 3 rests first in the pocket before the number in wheel order, style 4 in the one
        // after. Adding 36 modulo 37 steps back by one without going negative: index 0 gives 36.
        const int i = WheelIndexOf(number);
        EXPECT_EQ(Land(number, 3, -100).restPockets,
                  (std::vector<int>{kWheelOrder[(i + 36) % 37]}));
        EXPECT_EQ(Land(number, 4, -100).restPockets, (std::vector<int>{kWheelOrder[(i + 1) % 37]}));
    }
}

TEST(RouletteLanding, StyleTwoBouncesTwice) {
    const auto l = Land(17, 2, 0);
    // Rises: runs of frames in which the ball goes up.
    std::vector<int> rises;
    int run = 0;
    for (size_t i = 1; i < l.ys.size(); ++i) {
        // Screen y grows downwards, so a smaller y means the ball went up. A run is stored once
        // the ball stops rising, which makes each entry the full height of one bounce, 36 and then
        // 15.
        if (l.ys[i] < l.ys[i - 1]) {
            run += l.ys[i - 1] - l.ys[i];
        } else if (run > 0) {
            rises.push_back(run);
            run = 0;
        }
    }
    EXPECT_EQ(rises, (std::vector<int>{36, 15}));
    EXPECT_EQ(l.speeds, (std::vector<int>{10, 5, 2, 1}));
}

}  // namespace
