// The table sequences: the fixed programs and the operations they run, one
// operation a frame, and the table model they change (wall, deal, draws,
// discards, melds, flowers).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "TableMachine.h"

namespace mahjong {

namespace {

// Number of argument words behind each operation, indexed by operation number. Op() steps with
// Next() by the same counts, so a change here needs the same change there. OpStart and
// FinishSequence also walk programs with this table.
constexpr int kArgs[55] = {
    0, 1, 1, 0, 2, 0, 1, 0, 0, 1,  // 0-9
    0, 0, 1, 0, 0, 0, 0, 1, 0, 0,  // 10-19
    0, 0, 0, 0, 0, 0, 0, 1, 0, 1,  // 20-29
    3, 0, 0, 0, 0, 1, 0, 1, 0, 0,  // 30-39
    0, 0, 0, 0, 0, 0, 0, 0, 0, 1,  // 40-49
    1, 1, 0, 0, 0,                 // 50-54
};

// True when walking the program from its start by each operation's
// arguments lands on index at.
template <size_t N>
constexpr bool OpStart(const int32_t (&program)[N], int at) {
    // In kProgDraw the walk visits 0, 2, 3 and 5, so 5 passes, while 4, the argument of operation
    // 27, fails because the walk steps over it.
    int i = 0;
    while (i < at && i < int(N)) i += 1 + kArgs[program[i]];
    return i == at;
}

// Every program in one block so that entries and jump targets are plain
// pointers into it. Each program is listed with its labels.
// clang-format off
constexpr int32_t kProgTableStart[] = {
    49, 0,  1, 0,  51, 10,  2, 0,  3,  4, 0, 10,  5,  1, 0,  6, 4,  8,  9, 20,  7,  10,  4, 0, 20,  5,  11,
    /* target 0 = 27 */ 12, 0,  49, 1,  4, 0, 20,  5,
    /* target 1 = 35 */ 13,  1, 1,  48,  49, 2,  2, 1,  3,
    /* target 2 = 44 */ 14,  15,  34,
};
// Offsets in words, arguments included, counted by hand. Inserting a word before a target shifts
// it; the static_asserts below catch an offset that lands on an argument, but not one that lands
// on the wrong operation.
constexpr int kTarget0 = 27, kTarget1 = 35, kTarget2 = 44;

// Operation 17 with 0 deals four tiles to the dealer and the loop of 15 goes on round the winds:
// 16 packets, four for each seat, 16 tiles a hand. Operation 19 then gives the dealer a
// seventeenth.
constexpr int32_t kProgDeal[] = {
    50, 6,  49, 3,  4, 0, 20,  5,  11,
    /* target 3 = 9 */ 16,  49, 4,  4, 0, 10,  5,
    /* target 4 = 16 */ 17, 0,  6, 15,  17, 1,  4, 0, 2,  5,  7,  18,  4, 0, 10,  5,  19,
    /* target 6 = 33 */ 0,
};
constexpr int kTarget3 = 9, kTarget4 = 16, kTarget6 = 33;

constexpr int32_t kProgNextHand[] = {
    15,  49, 7,  4, 0, 10,  5,  2, 1,  3,
    /* target 7 = 10 */ 34,
};
constexpr int kTarget7 = 10;

constexpr int32_t kProgOpeningFlower[] = {
    20,  49, 5,
    /* target 5 = 3 */ 1, 2,  6, 4,  4, 0, 2,  5,  21,  7,  47,  0,
};
constexpr int kTarget5 = 3;

constexpr int32_t kProgAutoMark[] = {32, 33, 0};
constexpr int32_t kProgServerDiscard[] = {22, 35, 5, 36, 24, 23, 4, 0, 5, 5, 18, 32, 33, 0};
constexpr int32_t kProgDiscard[] = {22, 35, 5, 36, 24, 23, 18, 0};
constexpr int32_t kProgMeld[] = {37, 4, 38, 44, 39, 0};
// The three entries run on into each other. Another seat's kong begins at word 0 with a character
// motion, the own kong skips that, and the draw part begins by loading DrawRec. Operation 52 can
// stop the program before the draw.
constexpr int32_t kProgKong[] = {
    /* other seat = 0 */ 37, 4,  38,
    /* own kong = 3 */ 44,  25,  52,
    /* kong draw = 6 */ 26,  37, 5,  38,  27, 1,  29, 0,
};
constexpr int kKongOwn = 3, kKongDraw = 6;
// Each pass of the loop takes one tile from DrawRec. With a flower and a plain tile queued, drawn
// is 2: the first pass leaves 1, so operation 31 sets the flower aside and 27 draws from the back;
// the second leaves 0 and operation 30 jumps to the end.
constexpr int32_t kProgDraw[] = {
    37, 5,  38,  27, 0,
    /* loop = 5 */ 6, 10,  28,  30, 0, 0, 0,  31,  37, 5,  38,  27, 1,  7,
    /* end = 19 */ 0,
};
constexpr int kDrawLoop = 5, kDrawEnd = 19;
constexpr int32_t kProgWin[] = {53, 54, 37, 4, 38, 28, 29, 3};
constexpr int32_t kProgSettlement[] = {40, 41, 42, 4, 0, 50, 5, 43, 0};
constexpr int32_t kProgDrawnHand[] = {45, 46, 0};
// clang-format on

static_assert(OpStart(kProgTableStart, kTarget0) && OpStart(kProgTableStart, kTarget1) &&
              OpStart(kProgTableStart, kTarget2));
static_assert(OpStart(kProgDeal, kTarget3) && OpStart(kProgDeal, kTarget4) &&
              OpStart(kProgDeal, kTarget6));
static_assert(OpStart(kProgNextHand, kTarget7) && OpStart(kProgOpeningFlower, kTarget5));
static_assert(OpStart(kProgKong, kKongOwn) && OpStart(kProgKong, kKongDraw));
static_assert(OpStart(kProgDraw, kDrawLoop) && OpStart(kProgDraw, kDrawEnd) &&
              kDrawEnd + 1 == int(std::size(kProgDraw)));

}  // namespace

// An entry in the middle of a program is a pointer to that word, and index_ counts from there.
// DrawLoop therefore runs with seq_ at kProgDraw + 5, and a test for "is this the draw program"
// has to compare a range, as FinishSequence does.
const int32_t* ProgramStart(Program p) {
    switch (p) {
        case Program::TableStart:
            return kProgTableStart;
        case Program::Deal:
            return kProgDeal;
        case Program::NextHand:
            return kProgNextHand;
        case Program::OpeningFlower:
            return kProgOpeningFlower;
        case Program::AutoMark:
            return kProgAutoMark;
        case Program::ServerDiscard:
            return kProgServerDiscard;
        case Program::Discard:
            return kProgDiscard;
        case Program::Meld:
            return kProgMeld;
        case Program::KongOther:
            return kProgKong;
        case Program::KongOwn:
            return kProgKong + kKongOwn;
        case Program::KongDraw:
            return kProgKong + kKongDraw;
        case Program::Draw:
            return kProgDraw;
        case Program::DrawLoop:
            return kProgDraw + kDrawLoop;
        case Program::End:
            return kProgDraw + kDrawEnd;
        case Program::Win:
            return kProgWin;
        case Program::Settlement:
            return kProgSettlement;
        case Program::DrawnHand:
            return kProgDrawnHand;
    }
    return kProgDraw + kDrawEnd;
}

const int32_t* CatchUpTarget(int k) {
    switch (k) {
        case 0:
            return kProgTableStart + kTarget0;
        case 1:
            return kProgTableStart + kTarget1;
        case 2:
            return kProgTableStart + kTarget2;
        case 3:
            return kProgDeal + kTarget3;
        case 4:
            return kProgDeal + kTarget4;
        case 5:
            return kProgOpeningFlower + kTarget5;
        case 6:
            return kProgDeal + kTarget6;
        case 7:
            return kProgNextHand + kTarget7;
        default:
            return kProgDraw + kDrawEnd;
    }
}

// Replaces whatever program is running. The wait and loop counters are not reset, so an entry
// point must not lie between an operation 4 and its 5, or inside a loop after its operation 6.
void TableMachine::StartSequence(const int32_t* program) {
    S.flags |= kFlagSequence;
    seq_ = program;
    index_ = 0;
}

// While the own seat has its auto indicator and no settlement is on, the flag stays set and the
// table rests on an operation 0, which then runs again each frame. Clearing the prompt's seat
// keeps operation 0 from offering the same prompt after a later draw.
void TableMachine::StopSequence() {
    const bool stay = !(S.flags & kFlagSettlement) && S.Own().autoIndicator;
    if (!stay)
        S.flags &= ~uint32_t(kFlagSequence);
    else if (!seq_ || seq_[index_] != 0)
        seq_ = ProgramStart(Program::End), index_ = 0;  // an end that repeats
    OwnPrompt.seat = kNoSeat;
}

// One call runs one operation. An operation that has to wait returns without moving index_, so the
// next call runs it again.
void TableMachine::RunSequence() {
    if (!(S.flags & kFlagSequence) || !seq_) return;
    const int op = seq_[index_];
    if (op < 0 || op > 54) return;
    Op(op, seq_ + index_ + 1);
}

// Both discard programs have no entry but their first word, so comparing seq_ with their starts is
// enough. Every other program works on the seat in DrawRec, which must be filled before its seat
// operations run.
int TableMachine::SeqSeat() const {
    if (seq_ == kProgDiscard || seq_ == kProgServerDiscard) return DiscardRec.seat;
    return DrawRec.seat;
}

int TableMachine::SeatOfWind(int wind) const {
    for (int s = 0; s < kSeats; ++s)
        if (S.seats[size_t(s)].wind == wind) return s;
    return kNoSeat;
}

void TableMachine::PlaySound(int slot) {
    if (S.soundOn) view_.PlaySound(slot);
}

// Melds fill the front of the hand, three slots each, and must keep their order. With two melds
// the sort begins at slot 6.
void TableMachine::SortOwnHand() {
    SeatModel& own = S.Own();
    const int first = ConcealedStart(S.ownSeat);
    if (own.tiles > first) SortTiles(own.hand.data() + first, own.tiles - first, false);
}

void TableMachine::SetUpWall() {
    const int a = S.Own().wind;
    // Every hand starts from a whole wall.
    S.wall.Reset();
    S.wall.SetUp(a, Setup.brokenWind, Setup.breakPoint);
    S.handNumber = Setup.handNumber;
    S.dealerWind = Setup.dealerWind;
    // The length of the game comes from the table's start message, while Setup changes with the
    // hand. With 8 hands to play and 3 played this gives 5; it never goes below 0.
    S.settlement.handsLeft = std::max(0, Start.setup.handsToPlay - HandsPlayed);
    // LayKong compares the kong's tile with this value, so a tile left from the last hand could
    // grey a wrong discard.
    LastDiscard = -1;
}

// The wall gives up its four tiles even when no seat has the wind, so its count stays right. The
// own hand is copied again from its first slot: at 8 tiles, slots 0 to 7 are written. For other
// seats only the count grows.
void TableMachine::DealFour() {
    const int seat = SeatOfWind(CurrentWind);
    for (int k = 0; k < 4; ++k) S.wall.DrawFromFront();
    if (!S.catchUp) PlaySound(kSoundTile);
    if (seat < 0) return;
    SeatModel& s = S.seats[size_t(seat)];
    s.tiles = std::min(s.tiles + 4, kMaxHand);
    if (seat == S.ownSeat)
        for (int i = 0; i < s.tiles; ++i) s.hand[size_t(i)] = Setup.ownTiles[size_t(i)];
}

// Moves the wall alone. The tile reaches the hand later, when operation 28 calls TakeDrawnTile.
void TableMachine::DrawTile(bool back) {
    if (!S.catchUp) PlaySound(kSoundTile);
    if (back) {
        S.wall.DrawFromBack();
        if (!S.catchUp) PlaySound(kSoundTile);
    } else {
        S.wall.DrawFromFront();
    }
}

// Takes the first tile of the DrawRec queue and shifts the rest forward. Another seat's tile goes
// into the hand as -1. A flower is written one past the seat's counted flowers; the count rises in
// operation 31, which also takes the tile out of the hand again.
void TableMachine::TakeDrawnTile() {
    const int seat = DrawRec.seat;
    if (seat < 0 || seat >= kSeats || DrawRec.drawn <= 0) return;
    SeatModel& s = S.seats[size_t(seat)];
    const TileCode t = DrawRec.tiles[0];
    if (s.tiles < kMaxHand) {
        s.hand[size_t(s.tiles)] = seat == S.ownSeat ? t : -1;
        s.hidden[size_t(s.tiles)] = false;
        ++s.tiles;
    }
    if (IsFlower(t) && s.flowers < kMaxFlowers) s.flowerTiles[size_t(s.flowers)] = t;
    for (int i = 0; i + 1 < kMaxDrawn; ++i) DrawRec.tiles[size_t(i)] = DrawRec.tiles[size_t(i + 1)];
    DrawRec.tiles[kMaxDrawn - 1] = 0;
    --DrawRec.drawn;
}

// Moves a claimed meld in front of the concealed tiles. The middle entry of tiles is never looked
// for in the own hand, so it has to be the claimed tile. For a pong of 7 with 2 7 7 9 concealed,
// both 7s go and 2 9 follow the meld.
void TableMachine::LayDown(int seat, const std::array<TileCode, 3>& tiles, int kind) {
    if (seat < 0 || seat >= kSeats) return;
    SeatModel& s = S.seats[size_t(seat)];
    if (s.melds >= kMaxMelds) return;
    const int at = 3 * s.melds;
    if (seat == S.ownSeat) {
        // The concealed tiles lose the meld's first tile and, after it, its
        // third; the meld goes in front of the rest.
        std::vector<TileCode> rest(s.hand.begin() + at, s.hand.begin() + std::max(at, s.tiles));
        auto first = std::find(rest.begin(), rest.end(), tiles[0]);
        if (first != rest.end()) {
            const auto pos = first - rest.begin();
            rest.erase(first);
            // The search goes on from where the first tile stood, so a third tile that stands
            // before it is not found. This relies on sorted concealed tiles and on the third tile
            // not sorting below the first.
            auto third = std::find(rest.begin() + pos, rest.end(), tiles[2]);
            if (third != rest.end()) rest.erase(third);
        }
        for (int k = 0; k < 3; ++k) s.hand[size_t(at + k)] = tiles[size_t(k)];
        for (size_t k = 0; k < rest.size() && at + 3 + int(k) < kMaxHand; ++k)
            s.hand[size_t(at + 3) + k] = rest[k];
    } else {
        for (int k = 0; k < 3; ++k) s.hand[size_t(at + k)] = tiles[size_t(k)];
    }
    for (int k = 0; k < 3; ++k) s.laidDown[size_t(at + k)] = true, s.hidden[size_t(at + k)] = false;
    s.meldKind[size_t(s.melds)] = kind;
    s.meldShown[size_t(s.melds)] = true;
    ++s.melds;
    // The count includes laid-down tiles and now means a full hand with a discard due.
    // FinishSequence reads a smaller count as a meld not yet laid.
    s.tiles = kMaxHand;
}

// Greys the claimed discard, then lays the meld that PendingMeld names: 0 from ChowRec, 1 from
// PongRec. Setting it to -1 afterwards keeps a second call from laying the same meld twice.
void TableMachine::LayDownMeld() {
    if (S.lastDiscardSeat >= 0) {
        SeatModel& d = S.seats[size_t(S.lastDiscardSeat)];
        if (d.discards > 0) d.discardGrey[size_t(d.discards - 1)] = true;
    }
    if (PendingMeld == 0)
        LayDown(ChowRec.seat, {ChowRec.tiles[0], ChowRec.tiles[1], ChowRec.tiles[2]},
                kMeldChowKind);
    else if (PendingMeld == 1)
        LayDown(PongRec.seat, {PongRec.tile, PongRec.tile, PongRec.tile}, kMeldPongKind);
    PendingMeld = -1;
}

// Either lays a new kong or turns an existing meld into one. A kong fills three hand slots like
// any other meld, with its tile kept in kongTile too. From 17 tiles, taking out four and writing
// three gives 16; turning a pong into a kong removes one, again 16. The replacement draw then
// brings the seventeenth.
void TableMachine::LayKong(int seat, TileCode b, bool newMeld, bool shown, int meldIndex) {
    if (seat < 0 || seat >= kSeats) return;
    SeatModel& s = S.seats[size_t(seat)];
    const bool own = seat == S.ownSeat;
    auto dropAll = [&](int from) {
        std::vector<TileCode> rest;
        for (int i = from; i < s.tiles; ++i)
            if (s.hand[size_t(i)] != b) rest.push_back(s.hand[size_t(i)]);
        return rest;
    };
    if (newMeld) {
        if (s.melds >= kMaxMelds) return;
        const int m = s.melds, at = 3 * m;
        s.meldKind[size_t(m)] = kMeldKongKind;
        s.meldShown[size_t(m)] = shown;
        // A discard is greyed just for a shown kong of that very tile by a different seat. Without
        // the tile and seat tests, a kong made without the discard could grey it.
        if (shown && S.lastDiscardSeat >= 0 && S.lastDiscardSeat != seat && LastDiscard == b) {
            SeatModel& d = S.seats[size_t(S.lastDiscardSeat)];
            if (d.discards > 0) d.discardGrey[size_t(d.discards - 1)] = true;
        }
        // The rest must be gathered before the kong's three slots are written, because those slots
        // still hold concealed tiles. The meld count has to rise before SortOwnHand, which would
        // otherwise sort the kong's slots into the hand.
        std::vector<TileCode> rest = own ? dropAll(at) : std::vector<TileCode>{};
        ++s.melds;
        for (int k = 0; k < 3; ++k)
            s.hand[size_t(at + k)] = b, s.laidDown[size_t(at + k)] = true,
                               s.hidden[size_t(at + k)] = false;
        s.kongTile[size_t(m)] = b;
        if (own) {
            int n = at + 3;
            for (TileCode t : rest)
                if (n < kMaxHand) s.hand[size_t(n++)] = t;
            s.tiles = n;
            SortOwnHand();
        } else {
            s.tiles = 16;
        }
        return;
    }
    // An index outside the seat's melds, or one that names a chow, leaves the seat unchanged.
    if (meldIndex < 0 || meldIndex >= s.melds || s.meldKind[size_t(meldIndex)] == kMeldChowKind)
        return;
    s.meldKind[size_t(meldIndex)] = kMeldKongKind;
    s.meldShown[size_t(meldIndex)] = true;
    s.kongTile[size_t(meldIndex)] = b;
    if (own) {
        const int at = ConcealedStart(seat);
        std::vector<TileCode> rest = dropAll(at);
        int n = at;
        for (TileCode t : rest) s.hand[size_t(n++)] = t;
        s.tiles = n;
        SortOwnHand();
    } else {
        s.tiles = 16;
    }
}

void TableMachine::SeatsFromWinds(int source) {
    std::array<int, kSeats> winds{};
    for (int s = 0; s < kSeats; ++s)
        winds[size_t(s)] = source == 0 ? Start.drawnWinds[size_t(s)] : Setup.winds[size_t(s)];
    const int v = winds[size_t(S.ownSeat)];
    for (int s = 0; s < kSeats; ++s) {
        // The own seat comes out at position 0. With own wind 2, a seat of wind 1 has a difference
        // of -1, which the added 4 turns into d = 3 and so position 1.
        const int d = ((winds[size_t(s)] - v) % 4 + 4) % 4;  // 0, 1, 2, 3 -> positions 0, 3, 2, 1
        const int position = (4 - d) % 4;
        S.seats[size_t(s)].position = position;
        S.seats[size_t(s)].wind = winds[size_t(s)];
        S.positionSeat[size_t(position)] = s;
        view_.CharacterMotion(s, 1);
        view_.SeatPanel(S, s);
    }
    // This needs the finished positionSeat table, so it cannot move into the loop above. The
    // seat-draw tiles are indexed by position here, not by seat.
    if (source == 0)
        for (int p = 0; p < kSeats; ++p)
            S.seatDraw[size_t(p)].wind = S.seats[size_t(S.positionSeat[size_t(p)])].wind;
}

// Runs one operation with a pointing at its arguments. Each case either steps with Next, jumps,
// starts another program, or returns with index_ unchanged to be run again. The seat pointer is
// null when the record names no valid seat, so cases that use it test it first.
void TableMachine::Op(int op, const int32_t* a) {
    SeatModel* seat = nullptr;
    const int ss = SeqSeat();
    if (ss >= 0 && ss < kSeats) seat = &S.seats[size_t(ss)];
    switch (op) {
        case 0: {
            // The end of a program sends the reply that its flag asks for, one flag a pass in this
            // order. The flag is cleared before the reply because StopSequence may leave this word
            // to repeat each frame, which would send the reply again. The position is kept to
            // notice a program started meanwhile.
            const int32_t* const ending = seq_;
            const int endingIndex = index_;
            if (S.flags & kFlagAckTableStart) {
                S.flags &= ~uint32_t(kFlagAckTableStart);
                SendBare(CaughtUpBeforeDeal ? kCaughtUpBeforeDeal : kTableStartDone);
            } else if (S.flags & kFlagMarkSequence) {
                S.flags &= ~uint32_t(kFlagMarkSequence);
                if (MarkCount > 0) --MarkCount;
                SendBare(kMarkDone);
            } else if (S.flags & kFlagAckFlowers) {
                S.flags &= ~uint32_t(kFlagAckFlowers);
                SendBare(kFlowersDone);
            } else if (S.flags & kFlagAckDraw) {
                S.flags &= ~uint32_t(kFlagAckDraw);
                SendWord(kDrawDone, DrawRec.seat);
                // The own turn's choices are offered here once the draw has been shown and
                // reported, so a prompt that came in during the draw waits in OwnPrompt.
                if (DrawRec.seat == OwnPrompt.seat && OwnPrompt.seat != kNoSeat)
                    OfferTurnOptions(OwnPrompt);
            } else if (S.flags & kFlagDiscardFlow) {
                if (DiscardRec.seat == S.ownSeat) {
                    DiscardSync();
                } else {
                    S.flags &= ~uint32_t(kFlagDiscardFlow);
                    SendBare(kDiscardDone);
                }
            } else if (S.flags & kFlagSettlement) {
                ContinuePrompt();
            }
            if (S.flags & kFlagServerDiscardMark) {
                if (MarkCount > 0) --MarkCount;
                S.flags &= ~uint32_t(kFlagServerDiscardMark);
            }
            // The own prompt may have started a discard at once (the server
            // plays the own seat): that program runs on.
            if (seq_ != ending || index_ != endingIndex) return;
            StopSequence();
            return;
        }
        // CurrentWind holds a seat after arguments 0 and 1 but a wind after 2. Operations 8 and 9
        // read it as a seat, 17 and 21 as a wind, so the argument must suit the loop that follows.
        case 1:
            if (a[0] == 0)
                CurrentWind = Start.seatDrawStarter;
            else if (a[0] == 1)
                CurrentWind = SeatOfWind(0);
            else
                CurrentWind = Setup.dealerWind;
            return Next(1);
        case 2:
            S.dice = a[0] == 0 ? Start.dice1 : Start.dice2;
            S.diceShown = false;
            view_.PlayAnimation(TableAnim::Dice);
            S.flags |= kFlagDiceRolling;
            return Next(1);
        // The frame tests use >= with a flag, so that a frame number passed over still triggers
        // the sound and the dice, and each of them once a roll. Operation 11 clears the flags for
        // the next roll.
        case 3: {
            const int f = view_.AnimationFrame(TableAnim::Dice);
            if (f >= 10 && !(S.flags & kFlagDiceSound)) {
                S.flags |= kFlagDiceSound;
                PlaySound(kSoundDice);
            }
            if (f >= 45 && !(S.flags & kFlagDiceShown)) {
                S.flags |= kFlagDiceShown;
                S.diceShown = true;
            }
            if (view_.AnimationEnded(TableAnim::Dice)) Next(0);
            return;
        }
        // In a catch-up the jump of four words also skips the operation 5 behind this one, so
        // every 4 in a program must be followed directly by a 5.
        case 4:
            if (S.catchUp) {
                index_ += 3 + 1;  // this and the following wait
                return;
            }
            hold_ = a[0], countdown_ = waitLength_ = a[1];
            return Next(2);
        // A wait of 10 takes ten calls to count down and an eleventh to move on. A hold other than
        // 0 never moves on by itself.
        case 5:
            if (countdown_ > 0) {
                --countdown_;
                return;
            }
            countdown_ = waitLength_;
            if (hold_ == 0) Next(0);
            return;
        // Operation 6 with 4 runs the body four times, as operation 7 counts 3, 2, 1, 0 and then
        // falls through. There is one counter and one start, so loops cannot be nested, and the
        // start is an index relative to the current seq_.
        case 6:
            loopCount_ = a[0];
            Next(1);
            loopStart_ = index_;
            return;
        case 7:
            if (loopCount_ != 0) --loopCount_;
            if (loopCount_ != 0)
                index_ = loopStart_;
            else
                Next(0);
            return;
        // Finds the face-down tile with the wind this seat has drawn and the place it should move
        // to. If the view knows no such place, the target is the tile's own position and operation
        // 9 finishes at once.
        case 8: {
            drawTile_ = -1;
            const int s = CurrentWind;  // a seat here
            if (s >= 0 && s < kSeats) {
                const int w = Start.drawnWinds[size_t(s)];
                for (int k = 0; k < kSeats; ++k)
                    if (S.seatDraw[size_t(k)].wind == w) drawTile_ = k;
                if (drawTile_ >= 0) {
                    const auto& t = S.seatDraw[size_t(drawTile_)];
                    drawStartX_ = t.x, drawStartY_ = t.y;
                    char name[32];
                    std::snprintf(name, sizeof name, "GetSeat\\Target%02d",
                                  S.seats[size_t(s)].position);
                    const auto target = view_.Place(name);
                    drawTargetX_ = target ? target->first : t.x;
                    drawTargetY_ = target ? target->second : t.y;
                }
            }
            return Next(0);
        }
        // Moves the tile by a[0] pixels a frame and snaps it to the target when no more than that
        // is left. At a distance of (30, 40) and a step of 20 it moves (12, 16) twice, then jumps
        // the last (6, 8). The label follows in one move on arrival, then the next seat is up.
        case 9: {
            if (drawTile_ >= 0) {
                SeatDrawTile& t = S.seatDraw[size_t(drawTile_)];
                const double dx = drawTargetX_ - t.x, dy = drawTargetY_ - t.y;
                const double dist = std::sqrt(dx * dx + dy * dy);
                if (dist > a[0]) {
                    t.x += int(dx * a[0] / dist), t.y += int(dy * a[0] / dist);
                    return;
                }
                t.x = drawTargetX_, t.y = drawTargetY_;
                t.labelX += drawTargetX_ - drawStartX_, t.labelY += drawTargetY_ - drawStartY_;
            }
            CurrentWind = (CurrentWind + 1) % 4;
            return Next(1);
        }
        case 10:
            for (auto& t : S.seatDraw) t.faceUp = true;
            return Next(0);
        case 11:
            S.flags &= ~uint32_t(kFlagDiceRolling | kFlagDiceShown | kFlagDiceSound);
            return Next(0);
        case 12:
            SeatsFromWinds(a[0]);
            return Next(1);
        case 13:
            for (auto& t : S.seatDraw) t.visible = false;
            S.seatsDrawn = true;
            return Next(0);
        // Must come before operation 15, because SetUpWall reads the hand's values from Setup.
        case 14:
            Setup = Start.setup;
            for (int s = 0; s < kSeats; ++s) view_.SeatPanel(S, s);
            return Next(0);
        case 15:
            SetUpWall();
            return Next(0);
        case 16:
            S.wall.MarkLastTiles();
            return Next(0);
        case 17:
            CurrentWind = a[0] == 0 ? Setup.dealerWind : (CurrentWind + 1) % 4;
            DealFour();
            return Next(1);
        case 18:
            SortOwnHand();
            return Next(0);
        // This runs after the sort of operation 18, so the own dealer's extra tile stays at the
        // end of the hand, apart from the sorted sixteen.
        case 19: {
            S.wall.DrawFromFront();
            const int d = SeatOfWind(Setup.dealerWind);
            if (d >= 0) {
                SeatModel& s = S.seats[size_t(d)];
                if (d == S.ownSeat && s.tiles < kMaxHand)
                    s.hand[size_t(s.tiles)] = Setup.ownTiles[16];
                s.tiles = std::min(s.tiles + 1, kMaxHand);
            }
            return Next(0);
        }
        // Removing flowers just lowers the tile count, which drops tiles from the end of the hand.
        // The own hand is therefore sorted first, and this relies on SortTiles putting flowers
        // last. Two flowers in 16 tiles leave 14, which operation 21 fills up again.
        case 20: {
            if (Flowers.counts[size_t(S.ownSeat)] > 0) SortOwnHand();
            for (int s = 0; s < kSeats; ++s) {
                SeatModel& m = S.seats[size_t(s)];
                const int n = std::clamp(Flowers.counts[size_t(s)], 0, kMaxFlowers);
                for (int k = 0; k < n && m.flowers < kMaxFlowers; ++k) {
                    const TileCode f = Flowers.flowers[size_t(s)][size_t(k)];
                    m.flowerTiles[size_t(m.flowers++)] = f;
                    if (m.tiles > 0) --m.tiles;
                }
            }
            PlaySound(kSoundDiscard);
            return Next(0);
        }
        // One wind a pass, so the loop of four serves all seats in turn from the dealer. Each
        // flower costs a tile from the back of the wall; the own seat gets the real replacements,
        // the others a higher count.
        case 21: {
            const int s = SeatOfWind(CurrentWind);
            CurrentWind = (CurrentWind + 1) % 4;
            if (s >= 0) {
                const int n = std::clamp(Flowers.counts[size_t(s)], 0, kMaxFlowers);
                for (int k = 0; k < n; ++k) S.wall.DrawFromBack();
                if (n > 0 && !S.catchUp) PlaySound(kSoundTile);
                SeatModel& m = S.seats[size_t(s)];
                for (int k = 0; k < n && m.tiles < kMaxHand; ++k) {
                    if (s == S.ownSeat) m.hand[size_t(m.tiles)] = Flowers.replacements[size_t(k)];
                    ++m.tiles;
                }
                if (s == S.ownSeat && n > 0) SortOwnHand();
            }
            return Next(0);
        }
        // The slot is hidden but kept while the discard is shown. Operation 23 removes the tile
        // later.
        case 22:
            if (seat && DiscardRec.slot >= 0 && DiscardRec.slot < kMaxHand)
                seat->hidden[size_t(DiscardRec.slot)] = true;
            return Next(0);
        case 23:
            if (seat) {
                const int slot = std::clamp(DiscardRec.slot, 0, kMaxHand - 1);
                if (seat->tiles > 0) --seat->tiles;
                // Unhidden before the own hand closes up, because the next tile slides into this
                // slot and would otherwise stay invisible.
                seat->hidden[size_t(slot)] = false;
                if (ss == S.ownSeat) {
                    for (int i = slot; i + 1 < kMaxHand; ++i)
                        seat->hand[size_t(i)] = seat->hand[size_t(i + 1)];
                    seat->hand[kMaxHand - 1] = -1;
                }
            }
            return Next(0);
        // The last discard and its seat are set even when the seat's discard row is full, since
        // chow, pong, kong and settlement rely on them to find the tile to grey.
        case 24:
            PlaySound(kSoundDiscard);
            if (seat && seat->discards < kMaxDiscards) {
                seat->discardTiles[size_t(seat->discards)] = DiscardRec.tile;
                seat->discardGrey[size_t(seat->discards)] = false;
                ++seat->discards;
            }
            LastDiscard = DiscardRec.tile;
            S.lastDiscardSeat = ss;
            view_.NameTile(ss, DiscardRec.tile);
            return Next(0);
        case 25:
            LayKong(KongRec.seat, KongRec.kongTile, KongRec.newMeld == 1, KongRec.shown != 0,
                    KongRec.meldIndex);
            return Next(0);
        // Copies the kong's replacement draw into DrawRec, so that the draw operations and SeqSeat
        // work for the kong's seat. It must come before them in the program.
        case 26:
            DrawRec.h = KongRec.h;
            DrawRec.seat = KongRec.seat, DrawRec.timeMs = KongRec.timeMs;
            DrawRec.warningMs = KongRec.warningMs, DrawRec.stamp = KongRec.stamp;
            DrawRec.drawn = KongRec.drawn, DrawRec.tiles = KongRec.tiles;
            return Next(0);
        case 27:
            DrawTile(a[0] == 1);
            return Next(1);
        case 28:
            TakeDrawnTile();
            return Next(0);
        // Jumps to another program instead of stepping on. Argument 0 also raises the flag that
        // makes the closing operation 0 report the draw and offer the own turn; argument 1 enters
        // the same loop without raising it.
        case 29:
            switch (a[0]) {
                case 0:
                    S.flags |= kFlagAckDraw;
                    StartSequence(ProgramStart(Program::DrawLoop));
                    return;
                case 1:
                    StartSequence(ProgramStart(Program::DrawLoop));
                    return;
                case 2:
                    StartSequence(ProgramStart(Program::KongOwn));
                    return;
                case 3:
                    // A win by robbing a kong takes no discard, so none is greyed then.
                    if (!(S.result.items[kRobbedKongItem] != 0) && S.lastDiscardSeat >= 0) {
                        SeatModel& d = S.seats[size_t(S.lastDiscardSeat)];
                        if (d.discards > 0) d.discardGrey[size_t(d.discards - 1)] = true;
                    }
                    StartSequence(ProgramStart(Program::Settlement));
                    return;
                default:
                    index_ = 0;
                    return;
            }
        case 30:
            if (a[0] == 0 && a[1] == DrawRec.drawn) {
                if (a[2] == 0) StartSequence(ProgramStart(Program::End));
                return;
            }
            return Next(3);
        // Completes what TakeDrawnTile began: the flower is already in flowerTiles, and raising
        // the count makes it part of the row while it leaves the hand.
        case 31:
            if (seat) {
                if (seat->flowers < kMaxFlowers) ++seat->flowers;
                if (seat->tiles > 0) --seat->tiles;
                PlaySound(kSoundDiscard);
                view_.SeatCall(ss, 5);
            }
            return Next(0);
        // Shows the first waiting mark, if there is one. Otherwise the step of two also skips
        // operation 33, which would wait for an animation that was never started.
        case 32:
            if (MarkCount > 0 && Marks[0] < kSeats) {
                const SeatModel& m = S.seats[size_t(Marks[0])];
                view_.PlayAnimation(TableAnim::Mark, std::string(m.male ? "M" : "F") +
                                                         char('0' + std::clamp(m.character, 0, 3)));
                PlaySound(kSoundMark);
                return Next(0);
            }
            index_ += 2;
            return;
        case 33:
            if (!view_.AnimationEnded(TableAnim::Mark)) return;
            view_.HideAnimation(TableAnim::Mark);
            if (Marks[0] < kSeats) S.seats[size_t(Marks[0])].autoIndicator = true;
            Marks[0] = kNoMark;
            // Sorting brings the next waiting seat to the front: 1, 3 becomes 3 once seat 1 is
            // done. It depends on kNoMark being larger than any seat. MarkCount is lowered later,
            // by operation 0.
            std::sort(Marks.begin(), Marks.end());
            return Next(0);
        case 34:
            StartSequence(ProgramStart(Program::Deal));
            return;
        // The own seat has no motion to show, so the operation behind this one is skipped as well;
        // it must be the 36 or 38 that ends the motion. For other seats 36 waits for the motion's
        // first frame, while 38 ends it on the next call.
        case 35:
        case 37:
            if (ss == S.ownSeat) {
                index_ += 3;  // this one, its argument and the next operation
                return;
            }
            if (seat) {
                seat->busy = true;
                view_.CharacterMotion(ss, a[0]);
            }
            return Next(1);
        case 36:
            if (seat && view_.CharacterFrame(ss) < 1) return;
            if (seat) {
                seat->busy = false;
                S.flags |= kFlagMotionReturns;
            }
            return Next(0);
        case 38:
            if (seat) {
                seat->busy = false;
                view_.CharacterMotion(ss, 1);
            }
            return Next(0);
        case 39:
            LayDownMeld();
            PlaySound(kSoundTile);
            return Next(0);
        case 40:
            S.flags &= ~uint32_t(kFlagOwnTurn);
            if (S.result.faceUp)
                for (auto& s : S.seats) s.faceUp = true;
            return Next(0);
        case 41:
            for (int s = 0; s < kSeats; ++s) {
                if (s == S.result.winner)
                    view_.CharacterMotion(s, 6);
                else if (S.result.flagA[size_t(s)] || S.result.flagB[size_t(s)])
                    view_.CharacterMotion(s, 7);
                else if (S.seats[size_t(s)].position != 0)
                    view_.CharacterMotion(s, 1);
            }
            return Next(0);
        case 42:
            FillScoreList();
            S.settlement.boardShown = true;
            view_.ScoreBoard(S);
            return Next(0);
        // The settlement flag goes up here so that the operation 0 behind it calls ContinuePrompt
        // and StopSequence really stops. The four button states are saved before they are hidden,
        // since afterwards all would read false. The scroll buttons appear from 13 items on.
        case 43:
            view_.HideAnimation(TableAnim::ResultMark);
            S.flags |= kFlagSettlement | kFlagBoardComplete;
            SavedButtons = {S.buttons.shown[kBtnAutoOn], S.buttons.shown[kBtnAutoOff],
                            S.buttons.shown[kBtnSoundOff], S.buttons.shown[kBtnSoundOn]};
            for (int b : {kBtnAutoOn, kBtnAutoOff, kBtnSoundOff, kBtnSoundOn})
                S.buttons.shown[size_t(b)] = false;
            if (S.settlement.items.size() > 12)
                S.buttons.shown[kBtnScrollUp] = S.buttons.shown[kBtnScrollDown] = true;
            return Next(0);
        // The call is 6 for a chow and 7 for a pong. It has to run before operation 39, because
        // LayDownMeld sets PendingMeld back to -1.
        case 44:
            if (DrawRec.seat >= 0 && DrawRec.seat < kSeats && S.lastDiscardSeat >= 0) {
                view_.CharacterMotion(S.lastDiscardSeat, 8);
                view_.SeatCall(S.lastDiscardSeat, PendingMeld + 6);
                view_.CharacterMotion(DrawRec.seat, 6);
            }
            return Next(0);
        case 45:
            view_.PlayAnimation(TableAnim::DrawnHand);
            PlaySound(kSoundDrawnHand);
            return Next(0);
        case 46:
            if (!view_.AnimationEnded(TableAnim::DrawnHand)) return;
            view_.HideAnimation(TableAnim::DrawnHand);
            S.afterDrawPicture = true;
            return Next(0);
        case 47:
            if (view_.AnimationVisible(TableAnim::FlowerFx)) {
                if (!view_.AnimationEnded(TableAnim::FlowerFx)) return;
                view_.HideAnimation(TableAnim::FlowerFx);
            }
            return Next(0);
        case 48:
            return Next(0);  // the dice's second place is the screen's
        // A catch-up leaps from label to label over dice and waits but still runs the steps that
        // change the table. At table start it goes from word 0 to 27, sets the seats, jumps to 35,
        // then to 44 and on into the deal.
        case 49:
            if (S.catchUp) {
                StartSequence(CatchUpTarget(a[0]));
                return;
            }
            return Next(1);
        // Applies to the first catch-up deal alone. If the setup asks for a stop, the program
        // jumps to its end without dealing, and operation 0 then reports kCaughtUpBeforeDeal in
        // place of kTableStartDone.
        case 50:
            if (S.catchUp && !FirstCatchUpDone) {
                FirstCatchUpDone = true;
                if (Start.setup.catchUpStop != 0) {
                    CaughtUpBeforeDeal = true;
                    StartSequence(CatchUpTarget(a[0]));
                    return;
                }
                CaughtUpBeforeDeal = false;
            }
            return Next(1);
        case 51:
            PlaySound(a[0]);
            return Next(1);
        // While a kong may be robbed, the program stops before the replacement draw, so no tile
        // leaves the wall. The draw part has its own entry, Program::KongDraw.
        case 52:
            if (Robbing) {
                SendBare(kKongShown);
                CheckRobKong(KongRec.seat, KongRec.kongTile);
                StopSequence();
                return;
            }
            return Next(0);
        case 53:
            view_.PlayAnimation(TableAnim::WinFlash);
            PlaySound(kSoundWinFlash);
            return Next(0);
        case 54:
            if (!view_.AnimationEnded(TableAnim::WinFlash)) return;
            view_.HideAnimation(TableAnim::WinFlash);
            return Next(0);
        default:
            return;
    }
}

// Brings the table to the state the running program would reach. A pending chow or pong is laid if
// its seat's hand is not yet full, a draw runs through at once, and any other program is just
// stopped. Other values of PendingMeldSource leave the sequence running.
void TableMachine::FinishSequence() {
    if (PendingMeldSource == 0 || PendingMeldSource == 1) {
        const int seat = PendingMeldSource == 0 ? ChowRec.seat : PongRec.seat;
        if (seat >= 0 && seat < kSeats && S.seats[size_t(seat)].tiles < kMaxHand) LayDownMeld();
    } else if (PendingMeldSource == -1 && seq_ >= kProgDraw &&
               seq_ < kProgDraw + std::size(kProgDraw) && (S.flags & kFlagSequence)) {
        // The rest of the draw at once, without waiting.
        for (int guard = 0; guard < 200 && (S.flags & kFlagSequence); ++guard) {
            // Tested each round because an operation 0 or 30 can start another program. The guard
            // ends the loop if an operation stops advancing; ten full passes of the draw loop need
            // well under 200 steps.
            if (seq_ < kProgDraw || seq_ >= kProgDraw + std::size(kProgDraw)) break;
            const int32_t* w = seq_ + index_;
            switch (*w) {
                case 0:
                case 6:
                case 7:
                case 27:
                case 28:
                case 30:
                case 31:
                    Op(*w, w + 1);
                    break;
                // Motions are stepped over with their argument, so no character starts moving for
                // a draw that is already complete.
                case 37:
                    index_ += 2;
                    break;
                case 38:
                    index_ += 1;
                    break;
                default:
                    Next(kArgs[*w]);
                    break;
            }
            // w still points at the operation just run, even if it moved index_ or changed seq_.
            // Leaving after an operation 0 keeps a resting end from being run over and over.
            if (*w == 0) break;
        }
        return;  // operation 0 stopped it
    } else if (PendingMeldSource != -1) {
        return;
    }
    StopSequence();
}

}  // namespace mahjong
