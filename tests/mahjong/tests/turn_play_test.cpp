// Turn play on a dealt table: the action timer and its reports, the claim
// options the own hand allows, choices on the hand, auto-play, and the
// settlement with its continue.
#include <gtest/gtest.h>

#include "TableRig.h"

namespace {

using namespace mahjongtest;

// The own hand (seat 0, not the dealer: sixteen tiles) given by the test.
struct OwnHand : Dealt {
    // Empty until Begin() moves the test's tiles in. Begin() does so before it calls
    // Dealt::SetUp(), since Table() reads them.
    std::vector<TileCode> hand;
    TableStart Table() override {
        TableStart t = PlainStart();
        t.setup.dealerWind = 1;
        // All seventeen entries are written whatever the length of the hand. A hand of sixteen
        // leaves only entry 16 to the filler 33.
        for (size_t i = 0; i < 17; ++i) t.setup.ownTiles[i] = i < hand.size() ? hand[i] : 33;
        return t;
    }
    // Left empty so that the framework's own SetUp call deals nothing. A test must call Begin()
    // with its hand first, and that runs Dealt::SetUp().
    void SetUp() override {}
    void Begin(std::vector<TileCode> h) {
        hand = std::move(h);
        Dealt::SetUp();
        // Fixed hit boxes, so that the tests can compute mouse positions: slot n of the first
        // sixteen has its middle at x = n * 40 + 20 (slot 3 at 140), and slot 16, the drawn tile,
        // has the box from 660 to 700.
        r.m.HandBox0 = {0, 500, 639, 560};
        r.m.TilePitch = 40;
        r.m.HandBox1 = {660, 500, 700, 560};
    }
    // The timer's reports and claims sent while the clock runs to ms.
    void RunTo(uint32_t ms) {
        while (r.link.now < ms) r.Frame();
    }
    // Walks the sent messages from the newest back and takes either id, because a claim on another
    // seat's discard and one in the own turn go out under different ids. With no claim it records
    // a failure and returns a default message, so the caller's checks still run.
    ClaimMessage LastClaim() {
        for (auto it = r.link.sent.rbegin(); it != r.link.sent.rend(); ++it)
            if (Word(*it, 0) == kClaim || Word(*it, 0) == kOwnClaim)
                return *Decode<ClaimMessage>(*it);
        ADD_FAILURE() << "no claim sent";
        return {};
    }
};

// Exactly two 20s, so a discarded 20 allows a pong but no kong. There is no 19, 21 or 22, so the
// same 20 never fits a chow of the own hand.
const std::vector<TileCode> kPairOf20 = {20, 20, 0,  1,  2,  10, 11, 12,
                                         27, 27, 27, 30, 31, 32, 33, 8};

TEST_F(OwnHand, AClaimPromptWarnsAtItsWarningAndExpiresAtItsTime) {
    Begin(kPairOf20);
    DiscardBy(3, 20);
    // Sent() also empties the record of sent messages. Calling it here keeps what the deal and the
    // discard sent out of the later comparisons.
    Sent();
    const uint32_t start = r.link.now;
    Chance(2);  // seat 2 may chow
    EXPECT_TRUE(r.m.S.offered[kOptPong]);
    EXPECT_FALSE(r.m.S.offered[kOptChow]);
    // The warning is due at 3000 ms and the expiry at 5000 ms. Each is bracketed by a check 50 ms
    // before, when nothing may have gone out, and one 50 ms after.
    RunTo(start + 2950);
    EXPECT_TRUE(Sent().empty());
    RunTo(start + 3050);
    ASSERT_EQ(r.link.Ids(), std::vector<int32_t>{kTimerWarning});
    // The report names the seat the prompt was for (here 2, not the own seat), then the message
    // that started the timer, then that message's stamp.
    EXPECT_EQ(Word(r.link.sent[0], 16), 2);
    EXPECT_EQ(Word(r.link.sent[0], 20), kClaimChance);
    EXPECT_EQ(Word(r.link.sent[0], 24), 77);
    Sent();
    RunTo(start + 4950);
    EXPECT_TRUE(Sent().empty());
    RunTo(start + 5050);
    EXPECT_EQ(Sent(), std::vector<int32_t>{kTimerExpired});
    EXPECT_FALSE(r.m.S.offered[kOptPong]) << "the panel closes";
}

// The own turn without a click, its timer started at tick `from`.
struct OwnTurnExpiry : OwnHand {
    // Plays one own turn to its end with no click. The order matters: the clock is set after the
    // deal but before the draw and the prompt, so the timer starts at or after `from`.
    void Run(uint32_t from) {
        Begin(kPairOf20);
        r.link.now = from;
        r.Deliver(Encode(Draw(0, {25})));
        OwnTurn();
        ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
        EXPECT_TRUE(r.m.S.flags & kFlagSelecting);
        // Read from the timer and not from the link's clock, because frames have passed since the
        // prompt while the table finished its sequences.
        const uint32_t start = r.m.S.timer.startTick;
        Sent();
        // The counter runs on from earlier sounds, so only the difference across this turn is
        // compared.
        const int before = r.view.soundsPlayed[kSoundCountdown];
        RunTo(start + 4950);
        // No warning while the hand is selectable.
        EXPECT_TRUE(Sent().empty());
        RunTo(start + 5050);
        // The pass must leave before the expiry report. The vector compares ids in the order they
        // were sent, so a swap fails as well as an extra message.
        ASSERT_EQ(r.link.Ids(), (std::vector<int32_t>{kOwnClaim, kTimerExpired}));
        EXPECT_EQ(r.link.sent[0].size(), ClaimMessage::kSize);
        EXPECT_EQ(Word(r.link.sent[0], 16), kClaimPass);
        EXPECT_EQ(Word(r.link.sent[1], 16), 0);
        EXPECT_EQ(Word(r.link.sent[1], 20), kTurnPrompt);
        EXPECT_EQ(Word(r.link.sent[1], 24), 5);
        EXPECT_EQ(r.view.soundsPlayed[kSoundCountdown] - before, 4) << "3, 2, 1 and 0";
    }
    // Hides the base version, whose plain comparison would end at once when ms lies past the wrap.
    // The signed difference keeps going: with now at 0xFFFFFF00 and ms at 0x100 it is -512, still
    // below zero.
    void RunTo(uint32_t ms) {
        while (int32_t(r.link.now - ms) < 0) r.Frame();
    }
};

TEST_F(OwnTurnExpiry, PassesThenReportsTheExpiry) {
    Run(0);
}
TEST_F(OwnTurnExpiry, ExpiresOnTimeAcrossTheTickWrap) {
    // This is 4096 ms before the 32-bit tick returns to 0, so a timer of 5000 ms started from here
    // on cannot expire before the wrap.
    Run(0xFFFFF000u);
}

TEST_F(OwnHand, ADiscardEqualToTheOwnLastOffersAKongButNoPongOrChow) {
    // Three 20s would allow a kong and a pong, and 19 with 21 a chow. The missing pong and chow
    // offers can therefore come only from the last-discard rule, not from missing tiles.
    Begin({20, 20, 20, 0, 1, 2, 10, 11, 12, 27, 27, 30, 31, 32, 19, 21});
    // Set directly in place of playing an own turn that discards a 20.
    r.m.OwnLastDiscard = 20;
    DiscardBy(3, 20);
    Chance(0);  // the own seat may chow (19, 21 with 20)
    EXPECT_TRUE(r.m.S.offered[kOptKong]);
    EXPECT_FALSE(r.m.S.offered[kOptPong]);
    EXPECT_FALSE(r.m.S.offered[kOptChow]);
    EXPECT_TRUE(r.m.S.offered[kOptPass]);
}

TEST_F(OwnHand, APassedWinIsNotOfferedAgainBeforeTheOwnDraw) {
    // Five triplets and a single 5: the win waits on 5.
    Begin({0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5});
    DiscardBy(2, 5);
    Chance(3);
    ASSERT_TRUE(r.m.S.offered[kOptWin]);
    EXPECT_TRUE(r.m.Button(kBtnPass));
    EXPECT_EQ(LastClaim().kind, kClaimPass);
    // The same winning tile comes from another seat with no own draw in between, so the win just
    // passed must stay withheld.
    DiscardBy(3, 5);
    Chance(0);
    EXPECT_FALSE(r.m.S.offered[kOptWin]);
    // The own draw, the drawn tile discarded by a click on it.
    r.Deliver(Encode(Draw(0, {25})));
    OwnTurn();
    ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
    // x = 680 lies in the drawn tile's box, 660 to 700, so the hover selects slot 16.
    r.m.HoverHand(680, 530);
    EXPECT_EQ(r.m.S.selectedSlot, 16);
    Sent();
    r.m.ClickHandTile();
    ASSERT_EQ(r.link.Ids(), std::vector<int32_t>{kDiscardRequest});
    // A discard request carries the slot first and the tile second.
    EXPECT_EQ(Word(r.link.sent[0], 16), 16);
    EXPECT_EQ(Word(r.link.sent[0], 20), 25);
    ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
    // Drawing 25 and discarding it leaves the same sixteen tiles, still waiting on 5. Only the own
    // draw has changed, and it brings the offer back.
    DiscardBy(1, 5);
    Chance(2);
    EXPECT_TRUE(r.m.S.offered[kOptWin]);
}

TEST_F(OwnHand, SevenFlowersWhileAnotherHoldsOneWinWithAnyHand) {
    Begin(kPairOf20);
    // Flower counts are written straight into the seats: seven here and one at seat 2 make eight.
    // The discarded 9 does not complete the hand, so the offer can come only from the flowers.
    r.m.S.seats[0].flowers = 7;
    r.m.S.seats[2].flowers = 1;
    DiscardBy(3, 9);
    Chance(2);
    ASSERT_TRUE(r.m.S.offered[kOptWin]);
    Sent();
    r.m.Button(kBtnWin);
    const ClaimMessage c = LastClaim();
    EXPECT_EQ(c.kind, kClaimWin);
    // This win puts -1 where a pong or chow claim puts a tile.
    EXPECT_EQ(c.a, -1);
}

TEST_F(OwnHand, TheJustPongedTileDoesNotRiseTheOthersDo) {
    // Three 20s: two go to the pong, one stays standing.
    Begin({20, 20, 20, 0, 1, 2, 10, 11, 12, 27, 27, 30, 31, 32, 33, 8});
    DiscardBy(3, 20);
    Chance(2);
    Sent();
    const auto& hand = r.m.S.OwnHand();
    // The slot is looked up in the dealt hand, since the order given to Begin() need not be the
    // order on the table.
    const int first = int(std::find(hand.begin(), hand.end(), 20) - hand.begin());
    r.m.Button(kBtnPong);
    const ClaimMessage c = LastClaim();
    EXPECT_EQ(c.kind, kClaimPong);
    EXPECT_EQ(c.a, 20);
    EXPECT_EQ(c.b, first) << "the first standing slot holding it";
    // The claim is only a request. The meld and the turn that follows it come from this message,
    // delivered here as the server's answer.
    PongMessage p;
    p.seat = 0, p.timeMs = 5000, p.warningMs = 3000, p.stamp = 8, p.tile = 20;
    r.Deliver(Encode(p));
    ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
    ASSERT_EQ(r.m.S.Own().melds, 1);
    ASSERT_TRUE(r.m.S.flags & kFlagSelecting) << "the own turn after the pong";
    // Slots 0-2 are the meld; hover each standing slot.
    int twenties = 0;
    for (int slot = 3; slot < r.m.S.Own().tiles; ++slot) {
        r.m.HoverHand(int(slot * 40 + 20), 530);
        if (r.m.S.OwnHand()[size_t(slot)] == 20) {
            // Counts the standing 20s so that the check below can prove the loop really met one.
            // Without it, a hand with no 20 left would pass unnoticed.
            ++twenties;
            EXPECT_EQ(r.m.S.selectedSlot, -1) << slot;
        } else if (slot < 16) {
            EXPECT_EQ(r.m.S.selectedSlot, slot);
            EXPECT_TRUE(r.m.S.raised[size_t(slot)]);
        }
    }
    EXPECT_EQ(twenties, 1);
}

TEST_F(OwnHand, AChowWithTwoOptionsGreysTheOtherTilesAndSendsTheHoveredOne) {
    // 21 discarded: (22, 23) and (20, 22) both fit.
    Begin({20, 22, 23, 0, 1, 2, 10, 11, 12, 27, 27, 27, 30, 31, 32, 33});
    DiscardBy(3, 21);
    Chance(0);
    ASSERT_TRUE(r.m.S.offered[kOptChow]);
    // The pairs are (20, 22) and (22, 23). With a single pair there would be nothing to choose by
    // hovering.
    ASSERT_EQ(r.m.Chows.count, 2);
    r.m.Button(kBtnChow);
    EXPECT_EQ(r.m.S.selectMode, 0);
    const auto& hand = r.m.S.OwnHand();
    for (int slot = 0; slot < 16; ++slot) {
        const bool optionTile =
            hand[size_t(slot)] == 20 || hand[size_t(slot)] == 22 || hand[size_t(slot)] == 23;
        // The tiles left bright are the union of both pairs, 20, 22 and 23; the 22 belongs to
        // both.
        EXPECT_EQ(r.m.S.greyed[size_t(slot)], !optionTile) << slot;
    }
    // Hover the 20 (option (20, 22)) and click.
    int slot20 = -1;
    for (int slot = 0; slot < 16; ++slot)
        if (hand[size_t(slot)] == 20) slot20 = slot;
    Sent();
    // The 20 occurs only in the pair (20, 22), so hovering it decides the option without doubt.
    // The claim then carries both tiles of the pair and the hovered slot.
    r.m.HoverHand(slot20 * 40 + 20, 530);
    r.m.ClickHandTile();
    const ClaimMessage c = LastClaim();
    EXPECT_EQ(c.kind, kClaimChow);
    EXPECT_EQ(c.a, 20);
    EXPECT_EQ(c.b, 22);
    EXPECT_EQ(c.c, slot20);
}

TEST_F(OwnHand, AutoPlayHandsTheOwnTurnToTheServer) {
    Begin(kPairOf20);
    r.Deliver(Encode(Draw(0, {25})));
    OwnTurn();
    ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
    Sent();
    EXPECT_TRUE(r.m.Button(kBtnAutoOn));
    // The switch goes out first and the hand-over second, because a turn is already waiting. The
    // hand-over names the prompt it gives up, and the hand stops being selectable.
    ASSERT_EQ(r.link.Ids(), (std::vector<int32_t>{kAutoPlayOn, kAutoHandOver}));
    EXPECT_EQ(Word(r.link.sent[1], 16), kTurnPrompt);
    EXPECT_FALSE(r.m.S.flags & kFlagSelecting);
    Sent();
    r.m.Button(kBtnAutoOff);
    EXPECT_EQ(Sent(), std::vector<int32_t>{kAutoPlayOff});
}

// The hover over the own hand with the sixteen tiles' box exactly sixteen
// tiles wide: its right edge is still slot 15, the seventeenth's box 16.
TEST_F(OwnHand, TheHoveredSlotFollowsTheHitBoxesToTheirEdges) {
    Begin(kPairOf20);
    r.Deliver(Encode(Draw(0, {25})));
    OwnTurn();
    ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
    // One pixel wider than the box Begin() sets. At x = 640 a plain division by the pitch gives
    // 16, which is the drawn tile's slot, so the result has to be held at 15.
    r.m.HandBox0 = {0, 500, 640, 560};
    const struct {
        int x, y, slot;
    } cases[] = {
        {0, 530, 0},    {39, 530, 0},   {40, 530, 1},   {639, 530, 15}, {640, 530, 15},
        {641, 530, -1}, {660, 530, 16}, {700, 560, 16}, {320, 499, -1}, {320, 561, -1},
    };
    for (const auto& c : cases) {
        r.m.HoverHand(c.x, c.y);
        EXPECT_EQ(r.m.S.selectedSlot, c.slot) << c.x << ", " << c.y;
    }
}

// The mouse resting on the drawn tile when the own turn comes: the tile
// rises at once and a click discards it.
TEST_F(OwnHand, AMouseRestingOnTheDrawnTileSelectsItWhenTheTurnComes) {
    Begin(kPairOf20);
    // Placed before the draw, and HoverHand() is not called in this test. The table has to look up
    // the resting cursor by itself when the hand becomes selectable.
    r.link.cursor = std::pair{680, 530};
    r.Deliver(Encode(Draw(0, {25})));
    ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 500));
    OwnTurn();
    ASSERT_TRUE(r.RunUntil([&] { return (r.m.S.flags & kFlagSelecting) != 0; }, 500));
    EXPECT_EQ(r.m.S.selectedSlot, 16);
    EXPECT_TRUE(r.m.S.raised[16]);
    Sent();
    r.m.ClickHandTile();
    ASSERT_EQ(r.link.Ids(), std::vector<int32_t>{kDiscardRequest});
    EXPECT_EQ(Word(r.link.sent[0], 20), 25);
}

// Marks for the seats the server plays: one sequence and one 35011 for each
// entry, and a full list takes no more; a mark whose sequence lost bit
// 0x800 to a turn prompt leaves no sequence behind for an empty entry.
TEST_F(OwnHand, AutoPlayMarksFollowTheirEntries) {
    Begin(kPairOf20);
    Sent();
    const auto mark = [&](int seat) {
        SeatServerPlayed m;
        m.seat = seat;
        r.Deliver(Encode(m));
    };
    const int sounds = r.view.soundsPlayed[kSoundMark];
    // Five marks arrive before any frame runs. The list holds four, so the fifth is dropped and
    // must cause neither a sound nor a report.
    for (int seat : {1, 2, 3, 1, 2}) mark(seat);  // not the own seat: its end repeats
    EXPECT_EQ(r.m.MarkCount, 4);
    ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running() && r.m.MarkCount == 0; }, 2000));
    // Further frames after the list is empty, so that a surplus report would have time to appear
    // before the counts are compared.
    r.Frames(20);
    EXPECT_EQ(r.link.Count(kMarkDone), 4u);
    EXPECT_EQ(r.view.soundsPlayed[kSoundMark] - sounds, 4);

    Sent();
    mark(3);
    r.Frame();
    // Cleared by hand once the sequence is running, so that the last check can tell whether the
    // indicator is set again after the prompt cuts the sequence off.
    r.m.S.seats[3].autoIndicator = false;
    ASSERT_TRUE(r.m.S.flags & kFlagMarkSequence);
    TurnPrompt p;
    p.seat = 2, p.timeMs = 5000, p.warningMs = 3000, p.stamp = 6;
    r.Deliver(Encode(p));
    EXPECT_FALSE(r.m.S.flags & kFlagMarkSequence);
    r.Frames(100);
    EXPECT_EQ(r.link.Count(kMarkDone), 0u) << "no sequence for an empty entry";
    EXPECT_EQ(r.m.MarkCount, 0);
    EXPECT_TRUE(r.m.S.seats[3].autoIndicator);
}

// Sound on again asks for one music: the normal one after a result, else
// the one the auto-play indicators choose.
TEST_F(OwnHand, SoundOnChoosesOneMusic) {
    Begin(kPairOf20);
    for (bool result : {false, true}) {
        SCOPED_TRACE(result);
        // The flag is not cleared again in the loop, so the pass without a result has to come
        // first.
        if (result) r.m.S.flags |= kFlagResultShown;
        ASSERT_TRUE(r.m.Button(kBtnSoundOff));
        EXPECT_FALSE(r.m.S.soundOn);
        // Cleared between the two buttons, so that only what switching the sound on asks for is
        // counted.
        r.view.musics.clear();
        ASSERT_TRUE(r.m.Button(kBtnSoundOn));
        EXPECT_TRUE(r.m.S.soundOn);
        EXPECT_EQ(r.view.musics, std::vector<int>{result ? 0 : -1});
    }
}

// ---- the settlement ----

struct Settled : OwnHand {
    HandResult Result(int items) {
        HandResult h;
        h.winner = 1;
        h.continueMs = 10000, h.continueWarningMs = 5000, h.stamp = 42;
        // Items are numbered from 1, and each seat's money is different, 100 * (seat + 1), so that
        // a mix-up of seats would show.
        for (int i = 0; i < items; ++i) h.items[size_t(i)] = i + 1;
        h.money = {100, 200, 300, 400};
        h.nextHand = 1;
        return h;
    }
    void Show(const HandResult& h) {
        r.Deliver(Encode(h));
        ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 2000));
        ASSERT_TRUE(r.m.S.flags & kFlagSettlement);
    }
};

TEST_F(Settled, ThirteenItemsScrollOnceAndTheEdgesPlayNoSound) {
    Begin(kPairOf20);
    Show(Result(13));
    EXPECT_EQ(r.m.S.settlement.items.size(), 13u);
    EXPECT_TRUE(r.m.S.buttons.shown[kBtnScrollDown]);
    EXPECT_FALSE(r.m.Button(kBtnScrollUp)) << "at the top";
    EXPECT_TRUE(r.m.Button(kBtnScrollDown));
    // Twelve rows fit, so thirteen items leave exactly one step: the first row is 0 or 1. The
    // second press is still accepted but must not go past 1.
    EXPECT_EQ(r.m.S.settlement.firstRow, 1);
    EXPECT_TRUE(r.m.Button(kBtnScrollDown));
    EXPECT_EQ(r.m.S.settlement.firstRow, 1) << "at the bottom: sound, no move";
    for (int s = 0; s < 4; ++s) EXPECT_EQ(r.m.S.seats[size_t(s)].money, 100 * (s + 1));
    EXPECT_TRUE(r.m.S.buttons.shown[kBtnContinue]);
}

// The result mark: motions 0-3 for a win by itself, 4-7 on a discard, by
// the winner's position; it hides when the board is complete.
TEST_F(Settled, TheResultMarkShowsTheWinnersPositionUntilTheBoard) {
    Begin(kPairOf20);
    for (int tiles : {16, 17}) {
        SCOPED_TRACE(tiles);
        // Set before the result is delivered, because the motion is checked right after the
        // delivery. Seventeen tiles stand for a win on the own draw and sixteen for one on a
        // discard: position 2 gives motion 2 or 6.
        r.m.S.seats[1].tiles = tiles;
        r.Deliver(Encode(Result(3)));
        EXPECT_TRUE(r.view.AnimationVisible(TableAnim::ResultMark));
        const int base = tiles == 17 ? 0 : 4;
        EXPECT_EQ(r.view.Motion(TableAnim::ResultMark),
                  std::to_string(base + r.m.S.seats[1].position));
        ASSERT_TRUE(r.RunUntil([&] { return (r.m.S.flags & kFlagBoardComplete) != 0; }, 2000));
        EXPECT_FALSE(r.view.AnimationVisible(TableAnim::ResultMark));
        // Without this the second pass would find the flag of the first, and its wait would end
        // before the new board is built.
        r.m.S.flags &= ~uint32_t(kFlagBoardComplete);
    }
}

TEST_F(Settled, TwelveItemsOrFewerDoNotScroll) {
    Begin(kPairOf20);
    Show(Result(12));
    EXPECT_FALSE(r.m.S.buttons.shown[kBtnScrollDown]);
    EXPECT_FALSE(r.m.Button(kBtnScrollDown));
}

struct AutoContinue : Settled {
    void Run(int t) {
        Begin(kPairOf20);
        r.m.Button(kBtnAutoOn);
        HandResult h = Result(3);
        h.continueMs = t;
        Show(h);
        const uint32_t start = r.m.S.timer.startTick;
        // The automatic continue comes after half the time given, but at most after 3000 ms: 10000
        // gives 3000, and 4000 gives 2000.
        const uint32_t delay = uint32_t(std::min(3000, t / 2));
        Sent();
        RunTo(start + delay - 50);
        EXPECT_EQ(r.link.Count(kContinue), 0u);
        RunTo(start + delay + 50);
        EXPECT_EQ(r.link.Count(kContinue), 1u);
    }
};

TEST_F(AutoContinue, AfterThreeSecondsOfTen) {
    Run(10000);
}
TEST_F(AutoContinue, AfterTwoSecondsOfFour) {
    Run(4000);
}

TEST_F(Settled, ADrawnHandShowsNoBoardAndReportsTheLastResultsStamp) {
    Begin(kPairOf20);
    DrawnHand d;
    d.continueMs = 2000, d.continueWarningMs = 1000;
    // The drawn hand is given no stamp of its own here, so this earlier one must turn up in the
    // expiry report.
    r.m.S.result.stamp = 42;
    r.Deliver(Encode(d));
    ASSERT_TRUE(r.RunUntil([&] { return !r.m.Running(); }, 2000));
    EXPECT_FALSE(r.m.S.settlement.boardShown);
    EXPECT_TRUE(r.m.S.buttons.shown[kBtnContinue]);
    Sent();
    RunTo(r.m.S.timer.startTick + 2050);
    // 2050 ms pass both the warning at 1000 and the end at 2000. The continue is sent for the
    // player before the expiry is reported.
    ASSERT_EQ(r.link.Ids(), (std::vector<int32_t>{kTimerWarning, kContinue, kTimerExpired}));
    EXPECT_EQ(Word(r.link.sent[2], 20), kHandResult);
    EXPECT_EQ(Word(r.link.sent[2], 24), 42);
}

TEST_F(Settled, TheOverTurnExpiryClosesTheWindowWithoutAReport) {
    Begin(kPairOf20);
    // Must be set before the result is shown. The same expiry that otherwise sends a continue and
    // a report then only closes the window.
    r.m.S.overTurn = true;
    Show(Result(2));
    Sent();
    RunTo(r.m.S.timer.startTick + 10050);
    EXPECT_EQ(r.link.closes, 1);
    EXPECT_EQ(r.link.Count(kTimerExpired), 0u);
    EXPECT_EQ(r.link.Count(kContinue), 0u);
}

}  // namespace
