/*
 * Runs the table as a state machine: Handle decodes a client message, phase_ says which
 * acknowledgement or answer is awaited, and the step it triggers queues messages in out_ and sets
 * the next phase. A hand goes from StartHand through flower reveals and the heavenly offer to
 * BeginTurn, then loops through discard, claims and draw or meld until Win or DrawnHand. The steps
 * share seats_, wall_ and the last discard. Timer reports count only if they carry the current
 * stamp_ and promptId_, so a step that prompts sets those before it returns.
 */
#include "MahjongTable.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "TableRules.h"

namespace mahjongserver {

using namespace mahjong;

namespace {

// Hand slots as the analysis wants them, with the meld kinds.
struct AnalysisHand {
    // Slots run melds first, three each, then the concealed tiles, then the drawn tile; end is the
    // number filled.
    std::array<TileCode, kMaxHand> tiles{};
    // first is where the concealed tiles begin: with two melds it is 6, and the drawn tile, if
    // there is one, sits at end - 1.
    int first = 0, end = 0;
    std::array<int, kMaxMelds> kinds{};
};

// Flattens a seat into slots. A kong takes three slots like the other melds, so a hand keeps its
// length when a meld becomes a kong. Whatever would pass kMaxHand is left out.
AnalysisHand ForAnalysis(const SeatState& s) {
    AnalysisHand h;
    for (const Meld& m : s.melds) {
        if (h.end + 3 > kMaxHand) break;
        // first still points at this meld's own first slot here, so first / 3 is the meld's index;
        // it moves on only after the tiles are copied.
        h.kinds[size_t(h.first / 3)] = m.kind;
        for (TileCode t : m.tiles) h.tiles[size_t(h.end++)] = t;
        h.first = h.end;
    }
    for (TileCode t : s.concealed)
        if (h.end < kMaxHand) h.tiles[size_t(h.end++)] = t;
    if (s.drawn && h.end < kMaxHand) h.tiles[size_t(h.end++)] = *s.drawn;
    return h;
}

// Copies into a fixed-size message field: a shorter list leaves zeros behind it and a longer one
// is cut at N, so the receiver needs a separate count where the length can vary.
template <size_t N>
Words<N> ToWords(const std::vector<TileCode>& v) {
    Words<N> w{};
    for (size_t i = 0; i < std::min(N, v.size()); ++i) w[i] = v[i];
    return w;
}

}  // namespace

std::string ComputerName(int seat) {
    return "Computer" + std::to_string(seat + 1);
}

// The seed fixes winds, walls and dice, which share rng_; an added or reordered random draw
// changes everything after it for the same seed.
MahjongTable::MahjongTable(Settings settings, uint32_t seed, int clientSeat, std::string clientName)
    : settings_(settings), rng_(seed), client_(std::clamp(clientSeat, 0, 3)) {
    for (int s = 0; s < 4; ++s) {
        SeatState& st = seats_[size_t(s)];
        st.money = settings_.startMoney;
        // Compared with client_, not clientSeat, because only client_ has been clamped to 0..3.
        st.computer = s != client_;
        st.name = s == client_ ? clientName : ComputerName(s);
    }
}

// Win only moves money between seats, so it leaves this sum unchanged; a leave that costs the
// penalty does not.
int MahjongTable::MoneyTotal() const {
    int sum = 0;
    for (const auto& s : seats_) sum += s.money;
    return sum;
}

// Depends on what the last result left behind, so Leave asks before it changes any state.
bool MahjongTable::LeaveWasFree() const {
    return LeaveIsFree({clientActed_, settings_.leaveCosts, settings_.overTurn, lastResultNewHand_,
                        handsPlayed_, settings_.handsToPlay});
}

std::vector<TileCode> MahjongTable::HandSlots(int seat) const {
    const AnalysisHand h = ForAnalysis(seats_[size_t(seat)]);
    return {h.tiles.begin(), h.tiles.begin() + h.end};
}

// Winds are a permutation of 0..3 dealt in StartTable, so one seat matches; the 0 at the end only
// satisfies the signature.
int MahjongTable::SeatOfWind(int wind) const {
    for (int s = 0; s < 4; ++s)
        if (seats_[size_t(s)].wind == wind) return s;
    return 0;
}

// Counts the drawn tile too, but not melds. An empty drawn compares unequal to every tile.
int MahjongTable::Count(int seat, TileCode t) const {
    const SeatState& s = seats_[size_t(seat)];
    return int(std::count(s.concealed.begin(), s.concealed.end(), t)) + (s.drawn == t ? 1 : 0);
}

// Merges the drawn tile into the concealed ones. The binary search needs concealed sorted, which
// StartHand sets up and each later insert keeps.
void MahjongTable::Settle(SeatState& s) {
    if (!s.drawn) return;
    s.concealed.insert(std::upper_bound(s.concealed.begin(), s.concealed.end(), *s.drawn),
                       *s.drawn);
    s.drawn.reset();
}

// Removes one copy. The drawn tile goes first when it matches; otherwise a concealed copy goes and
// the drawn tile is merged in its place, so drawn is empty afterwards either way.
void MahjongTable::TakeFromHand(SeatState& s, TileCode tile) {
    if (s.drawn == tile) {
        s.drawn.reset();
        return;
    }
    auto it = std::find(s.concealed.begin(), s.concealed.end(), tile);
    if (it != s.concealed.end()) s.concealed.erase(it);
    Settle(s);
}

// Prefers the drawn copy just as TakeFromHand does, so the slot shown is the one emptied. It must
// be asked before the tile is removed. With two melds and ten concealed tiles, the drawn tile is
// at 6 + 10 = 16 and the third concealed tile at 6 + 2 = 8.
int MahjongTable::SlotOf(int seat, TileCode tile) const {
    const SeatState& s = seats_[size_t(seat)];
    const int first = int(3 * s.melds.size());
    if (s.drawn == tile) return first + int(s.concealed.size());
    auto it = std::find(s.concealed.begin(), s.concealed.end(), tile);
    return first + int(it - s.concealed.begin());
}

// The live end of the wall, for the deal and ordinary draws. The wall must not be empty.
TileCode MahjongTable::DrawFront() {
    const TileCode t = wall_.front();
    wall_.pop_front();
    return t;
}

// The far end, for tiles that replace flowers and kongs. The wall must not be empty here either.
TileCode MahjongTable::DrawBack() {
    const TileCode t = wall_.back();
    wall_.pop_back();
    return t;
}

// Sends the scripted messages due at this point, each at most once per table object: the flags are
// not cleared between hands, so an injection for turn 0 does not repeat in the next hand.
void MahjongTable::Inject(Point point, int turn) {
    injected_.resize(script_.injections.size());
    for (size_t i = 0; i < script_.injections.size(); ++i) {
        const Injection& in = script_.injections[i];
        // Only these two points count turns, from 0 within each hand; at the other points the turn
        // is ignored.
        const bool counted = point == Point::BeforeDraw || point == Point::AfterDiscard;
        if (injected_[i] || in.point != point || (counted && in.turn != turn)) continue;
        injected_[i] = true;
        Out(in.message);
    }
}

// ---- messages in ----

std::vector<Message> MahjongTable::Handle(std::span<const uint8_t> msg) {
    // Answers gather here while the message is handled and are moved out at the end, so each call
    // returns only its own.
    out_.clear();
    std::string why;
    const auto decoded = DecodeGameMessage(msg, &why);
    if (!decoded) {
        std::fprintf(stderr, "mahjong-server: dropped: %s\n", why.c_str());
        return {};
    }
    const GameMessage& m = *decoded;
    const int32_t id = MessageId(msg);
    // A report counts only if it names both the newest stamp and the prompt now open. One that
    // arrives late, after its prompt was answered and a newer one sent, therefore does nothing.
    auto timerMatches = [&](int32_t prompt) {
        const auto* r = std::get_if<TimerReport>(&m);
        return r && id == kTimerExpired && r->stamp == stamp_ && r->promptId == prompt &&
               promptId_ == prompt;
    };
    // Leaving and the auto-play switch are taken in any phase, so they come before the switch on
    // phase_.
    if (id == kLeave) {
        Leave();
        return std::move(out_);
    }
    if (id == kAutoPlayOn || id == kAutoPlayOff) {
        clientAutoPlay_ = id == kAutoPlayOn;
        return {};
    }
    switch (phase_) {
        case Phase::Login:
            if (id == kLogin) StartTable();
            break;
        case Phase::TableStartAck:
        case Phase::CatchUpAck:
            if (id == kTableStartDone || id == kCaughtUpBeforeDeal) {
                // The catch-up ends with its own message, which has to precede whatever AfterDeal
                // sends.
                if (phase_ == Phase::CatchUpAck) Out(EncodeBare(kCatchUpEnd));
                AfterDeal();
            }
            break;
        case Phase::FlowersAck:
            // Replacement tiles can be flowers themselves, so the reveal runs again after each
            // acknowledgement until a round finds none.
            if (id == kFlowersDone) RevealFlowers();
            break;
        case Phase::HeavenlyAnswer:
            if (id == kHeavenlyAnswer || timerMatches(kHeavenlyReady)) {
                // Only an answer of 1 counts as the client acting; any other answer or an expiry
                // still starts the dealer's turn.
                if (const auto* a = std::get_if<OneWord>(&m); a && a->value == 1)
                    clientActed_ = true;
                BeginTurn(SeatOfWind(dealerWind_));
            }
            break;
        case Phase::DrawAck:
        case Phase::KongAck:
            // phase_ is left as it is for BeginTurn, which reads it to tell a turn after a draw or
            // kong from the first turn of a hand.
            if (const auto* a = std::get_if<OneWord>(&m);
                a && id == kDrawDone && a->value == expectAckSeat_)
                BeginTurn(expectAckSeat_);
            break;
        case Phase::MeldAck:
            // A claimed meld leads straight to a discard: BeginTurn is skipped, and the meld
            // message already set up the turn prompt and its times.
            if (const auto* a = std::get_if<OneWord>(&m);
                a && id == kDrawDone && a->value == expectAckSeat_) {
                turn_ = expectAckSeat_;
                if (turn_ == client_ && !clientServerPlayed_) {
                    promptSeat_ = client_, promptId_ = kTurnPrompt;
                    phase_ = Phase::TurnAnswer;
                } else if (turn_ == client_) {
                    ServerDiscardForClient();
                } else {
                    // A computer seat only discards after a meld; wins and kongs are looked for in
                    // PlayTurn, after a draw.
                    const TileCode t = ChooseDiscard(turn_);
                    Discard(turn_, t, SlotOf(turn_, t), false);
                }
            }
            break;
        case Phase::TurnAnswer:
            if (turn_ != client_) {
                // On a computer's turn the client's claim message, whatever its kind, or the
                // prompt's expiry is just the signal for that seat to play.
                if (std::holds_alternative<ClaimMessage>(m) || timerMatches(kTurnPrompt))
                    PlayTurn(turn_);
            } else {
                ClientTurnAnswer(m);
            }
            break;
        case Phase::DiscardAck:
            if (id == kDiscardDone) OfferClaims();
            break;
        case Phase::ClaimAnswer:
            if (const auto* c = std::get_if<ClaimMessage>(&m)) {
                Judge(ClientClaim(*c));
            } else if (timerMatches(kClaimChance)) {
                // No value means the time ran out, which Judge treats differently from a pass the
                // client sent.
                Judge(std::nullopt);
            } else if (const auto* h = std::get_if<OneWord>(&m); h && id == kAutoHandOver) {
                // With auto-play the client's seat is judged by the same rule as the computers.
                Judge(RuleClaim(client_));
            }
            break;
        case Phase::KongShown:
        case Phase::RobAnswer:
            // The client first reports that the kong was shown; the rob answer is accepted in
            // either phase, whichever message arrives first.
            if (id == kKongShown) phase_ = Phase::RobAnswer;
            if (id == kRob || id == kNoRob) AfterRobChance(id == kRob);
            if (timerMatches(kForcedExit)) AfterRobChance(false);
            break;
        case Phase::Continue:
            if (id == kContinue) AfterContinue();
            break;
        case Phase::Relogin:
            if (id == kRelogin) {
                // A new table gives the client its turns back, and the flag below lets a client
                // who deals see the first prompt at once.
                clientServerPlayed_ = false;
                clientShowAtOnce_ = true;
                StartTable();
            }
            break;
        case Phase::Over:
            break;
    }
    return std::move(out_);
}

// Handles what the client sends on its own turn. A request the hand does not support changes
// nothing, so the prompt stays open until a valid answer or its expiry.
void MahjongTable::ClientTurnAnswer(const GameMessage& m) {
    if (const auto* d = std::get_if<DiscardRequest>(&m)) {
        if (Count(client_, d->tile) == 0) return;  // not held: the timer decides
        clientActed_ = true;
        Discard(client_, d->tile, d->slot, false);
        return;
    }
    if (const auto* r = std::get_if<TimerReport>(&m)) {
        if (r->h.id == kTimerExpired && r->stamp == stamp_ && r->promptId == kTurnPrompt)
            ServerDiscardForClient();
        return;
    }
    if (const auto* h = std::get_if<OneWord>(&m)) {
        // Handing over lets the server play the whole turn as for a computer seat, with wins and
        // kongs, whereas an expiry only discards.
        if (h->h.id == kAutoHandOver && h->value == kTurnPrompt) PlayTurn(client_);
        return;
    }
    const auto* c = std::get_if<ClaimMessage>(&m);
    if (!c) return;
    switch (c->kind) {
        case kClaimKong:
            // TryOwnKong returns false before touching the hand, so a refused kong does not count
            // as the client having acted.
            if (TryOwnKong(client_, KongOption{uint8_t(c->b), c->a})) clientActed_ = true;
            break;
        case kClaimReady:
            if (Count(client_, c->readyDiscard) == 0) return;
            clientActed_ = true;
            Discard(client_, c->readyDiscard, c->readySlot, false);
            break;
        case kClaimWin:
            if (CanWin(client_, std::nullopt)) {
                clientActed_ = true;
                Win(client_, -1, false);
            }
            break;
        default:
            break;  // a pass: the expiry report follows
    }
}

// ---- the table and the hand ----

void MahjongTable::StartTable() {
    ++serial_;
    handNumber_ = 0;
    dealerWind_ = 0;
    tableHands_ = 0;
    std::array<int, 4> winds = {0, 1, 2, 3};
    if (script_.winds)
        winds = *script_.winds;
    else
        std::shuffle(winds.begin(), winds.end(), rng_);
    for (int s = 0; s < 4; ++s) {
        SeatState& st = seats_[size_t(s)];
        st.wind = winds[size_t(s)];
        st.dealerStreak = 0;
        SeatInfo info;
        // The four seats go out before the table start message that StartHand sends.
        info.seat = s;
        info.name = st.name;
        info.money = st.money;
        info.computer = st.computer ? 1 : 0;
        Send(info);
    }
    Inject(Point::AfterSeats, 0);
    StartHand(true);
}

// Needs the dice rolled and the deal finished, because it reads breakDice_ and dealtClient_.
HandSetup MahjongTable::Setup() const {
    HandSetup h;
    h.handNumber = handNumber_;
    h.serial = serial_;
    for (int s = 0; s < 4; ++s) {
        const SeatState& st = seats_[size_t(s)];
        h.winds[size_t(s)] = st.wind;
        h.money[size_t(s)] = st.money;
        h.computer[size_t(s)] = st.computer ? 1 : 0;
        h.dealerStreak[size_t(s)] = st.dealerStreak;
    }
    const int sum = breakDice_[0] + breakDice_[1] + breakDice_[2];
    // Counts round from the dealer, who is 1. With dealer wind 0 and dice 3, 4 and 5 the sum is
    // 12, so the wind is 11 % 4 = 3 and the break point 24; a sum of 18 wraps to break point 0.
    h.brokenWind = (dealerWind_ + sum - 1) % 4;
    h.breakPoint = (2 * sum) % 36;
    h.tie = settings_.tie;
    h.di = settings_.di;
    h.penalty = settings_.penalty;
    h.handsToPlay = settings_.handsToPlay;
    h.leaveCosts = settings_.leaveCosts ? 1 : 0;
    h.dealerWind = dealerWind_;
    // The client's tiles in the order dealt, not sorted.
    h.ownTiles = ToWords<17>(dealtClient_);
    return h;
}

// Sets up the wall, dice and deal, then announces the hand. The scripted wall for this hand comes
// first, then the fixed scripted wall, then a shuffle.
void MahjongTable::StartHand(bool first) {
    wall_.clear();
    std::vector<TileCode> next;
    if (!script_.walls.empty()) {
        next = std::move(script_.walls.front());
        script_.walls.pop_front();
    }
    // A scripted wall of the wrong length is passed over, though one from the queue is used up all
    // the same.
    if (next.size() == size_t(kWallTiles)) {
        wall_.assign(next.begin(), next.end());
    } else if (script_.wall.size() == size_t(kWallTiles)) {
        wall_.assign(script_.wall.begin(), script_.wall.end());
    } else {
        std::vector<TileCode> w;
        for (TileCode t = 0; t < kTileKinds; ++t) w.insert(w.end(), 4, t);
        for (TileCode f = kFirstFlower; f < kFlowerEnd; ++f) w.push_back(f);
        std::shuffle(w.begin(), w.end(), rng_);
        wall_.assign(w.begin(), w.end());
    }
    auto roll = [&](const std::optional<std::array<int, 3>>& fixed) {
        if (fixed) return *fixed;
        std::uniform_int_distribution<int> die(1, 6);
        // Braced initialisers are evaluated left to right, so the dice take their values from rng_
        // in a fixed order.
        return std::array<int, 3>{die(rng_), die(rng_), die(rng_)};
    };
    seatDice_ = roll(script_.seatDice);
    breakDice_ = roll(script_.breakDice);
    for (auto& s : seats_) {
        s.concealed.clear();
        s.drawn.reset();
        s.melds.clear();
        s.flowers.clear();
        s.discards.clear();
    }
    draws_ = discardsMade_ = 0;
    lastDiscarder_ = -1;
    lastDiscard_ = -1;
    dealtClient_.clear();
    // Four at a time from the dealer on, sixteen each; then the dealer's 17th.
    const int dealer = SeatOfWind(dealerWind_);
    for (int block = 0; block < 16; ++block) {
        // Seats are served by wind from the dealer: with dealer wind 2 the blocks go to winds 2,
        // 3, 0, 1 and round again, four times.
        const int seat = SeatOfWind((dealerWind_ + block) % 4);
        for (int i = 0; i < 4; ++i) {
            const TileCode t = DrawFront();
            seats_[size_t(seat)].concealed.push_back(t);
            if (seat == client_) dealtClient_.push_back(t);
        }
    }
    const TileCode extra = DrawFront();
    // The 17th tile is held as drawn, so the dealer starts like a seat that has just drawn.
    seats_[size_t(dealer)].drawn = extra;
    if (dealer == client_) dealtClient_.push_back(extra);
    // Settle and the flower replacements insert by binary search, so the hands must be sorted from
    // here on.
    for (auto& s : seats_) std::sort(s.concealed.begin(), s.concealed.end());

    if (first) {
        TableStart ts;
        ts.setup = Setup();
        // Catch-up uses the same contents under another id, and its own phase so that Handle knows
        // to close it.
        ts.setup.h.id = script_.catchUp ? kCatchUpStart : kTableStart;
        ts.seatDrawStarter = dealer;
        std::array<int, 4> shown = {0, 1, 2, 3};
        std::shuffle(shown.begin(), shown.end(), rng_);
        for (int i = 0; i < 4; ++i) {
            ts.seatDrawWinds[size_t(i)] = shown[size_t(i)];
            ts.drawnWinds[size_t(i)] = seats_[size_t(i)].wind;
        }
        for (int i = 0; i < 3; ++i)
            ts.dice1[size_t(i)] = seatDice_[size_t(i)], ts.dice2[size_t(i)] = breakDice_[size_t(i)];
        Send(ts);
        phase_ = script_.catchUp ? Phase::CatchUpAck : Phase::TableStartAck;
    } else {
        NextHand nh;
        nh.setup = Setup();
        nh.setup.h.id = kNextHand;
        nh.currentWind = dealerWind_;
        for (int i = 0; i < 3; ++i) nh.dice[size_t(i)] = breakDice_[size_t(i)];
        Send(nh);
        phase_ = Phase::TableStartAck;
    }
    Inject(Point::AfterTableStart, 0);
}

void MahjongTable::AfterDeal() {
    RevealFlowers();
}

// Moves one round of flowers out of the hands and draws as many replacements. With no flower left
// in any hand it goes on to the heavenly offer.
void MahjongTable::RevealFlowers() {
    FlowerReveal fr;
    bool any = false;
    std::array<int, 4> count{};
    for (int s = 0; s < 4; ++s) {
        SeatState& st = seats_[size_t(s)];
        const bool reveals = std::any_of(st.concealed.begin(), st.concealed.end(), IsFlower) ||
                             (st.drawn && IsFlower(*st.drawn));
        if (!reveals) continue;  // the dealer's 17th then stays at slot 16
        // The dealer's drawn tile joins the others, so a dealer who reveals begins the first turn
        // with drawn empty.
        Settle(st);              // a seat that reveals sorts its hand
        std::vector<TileCode> keep;
        for (TileCode t : st.concealed) {
            // Flowers over the limit of one message stay in the hand and are revealed in the next
            // round.
            if (IsFlower(t) && count[size_t(s)] < kMaxFlowers) {
                fr.flowers[size_t(s)][size_t(count[size_t(s)]++)] = t;
                st.flowers.push_back(t);
            } else {
                keep.push_back(t);
            }
        }
        st.concealed = keep;
        any = true;
    }
    if (!any) {
        OfferHeavenly();
        return;
    }
    int own = 0;
    for (int k = 0; k < 4; ++k) {
        // Replacements are drawn in turn order from the dealer, not in seat order, which decides
        // who gets which tile from the back.
        const int s = SeatOfWind((dealerWind_ + k) % 4);
        SeatState& st = seats_[size_t(s)];
        for (int i = 0; i < count[size_t(s)]; ++i) {
            const TileCode t = DrawBack();
            st.concealed.insert(std::upper_bound(st.concealed.begin(), st.concealed.end(), t), t);
            // Only the client's own replacements are put in the message; the other seats show just
            // their counts.
            if (s == client_ && own < kMaxFlowers) fr.replacements[size_t(own++)] = t;
        }
    }
    for (int s = 0; s < 4; ++s) fr.counts[size_t(s)] = count[size_t(s)];
    Send(fr);
    phase_ = Phase::FlowersAck;
}

// The prompt goes out whoever deals, and the dealer's turn waits for its answer or expiry.
void MahjongTable::OfferHeavenly() {
    HeavenlyReady h;
    h.seat = SeatOfWind(dealerWind_);
    h.timeMs = settings_.claimMs;
    h.warningMs = settings_.claimWarningMs;
    h.stamp = NextStamp();
    h.nextWind = dealerWind_;
    promptId_ = kHeavenlyReady;
    Send(h);
    phase_ = Phase::HeavenlyAnswer;
}

// Opens a turn with a prompt, for computer seats too, since the client's reply paces them. It must
// run before phase_ changes, because the old phase tells how the turn came about.
void MahjongTable::BeginTurn(int seat) {
    turn_ = seat;
    const bool afterDraw = phase_ == Phase::DrawAck;
    const bool afterKong = phase_ == Phase::KongAck;
    if (seat == client_) {
        const bool firstOfHand = !afterDraw && !afterKong;
        // Holds for one turn only, as ServerDiscardForClient sets clientServerPlayed_; a win on
        // that turn ends the hand instead.
        if (script_.serverPlaysClient && !clientServerPlayed_) {
            if (CanWin(client_, std::nullopt))
                Win(client_, -1, false);
            else
                ServerDiscardForClient();
            return;
        }
        // A dealer's first prompt is shown only right after a table reset;
        // otherwise the client would wait for a draw that never comes.
        if (firstOfHand && !clientShowAtOnce_) {
            ServerDiscardForClient();
            return;
        }
        clientShowAtOnce_ = false;
    }
    TurnPrompt p;
    p.h.id = kTurnPrompt;
    p.seat = seat;
    p.timeMs = settings_.turnMs;
    p.warningMs = settings_.turnWarningMs;
    // After a draw the prompt keeps the current stamp; otherwise it takes a new one, which makes
    // older reports stale.
    p.stamp = afterDraw ? stamp_ : NextStamp();
    promptSeat_ = seat, promptId_ = kTurnPrompt;
    Send(p);
    phase_ = Phase::TurnAnswer;
}

// Draws one tile and replaces flowers from the back, returning every tile in order. Two flowers
// and then a suited tile give three tiles: the flowers go to the seat's flowers and the last
// becomes drawn.
std::vector<TileCode> MahjongTable::DrawReplacing(int seat, bool fromBack) {
    SeatState& st = seats_[size_t(seat)];
    Settle(st);
    std::vector<TileCode> tiles{fromBack ? DrawBack() : DrawFront()};
    while (IsFlower(tiles.back()) && tiles.size() < size_t(kMaxDrawn) && !wall_.empty()) {
        st.flowers.push_back(tiles.back());
        tiles.push_back(DrawBack());
    }
    // Reached with a flower only when the message is full or the wall is empty; the seat then has
    // no drawn tile.
    if (IsFlower(tiles.back()))
        st.flowers.push_back(tiles.back());
    else
        st.drawn = tiles.back();
    return tiles;
}

// Draws for a seat, or ends the hand without a winner once only the reserved tiles are left.
void MahjongTable::Draw(int seat) {
    Inject(Point::BeforeDraw, draws_);
    if (int(wall_.size()) <= kDeadWall) {
        DrawnHand();
        return;
    }
    DrawMessage d;
    TurnTimes(d, seat);
    const auto tiles = DrawReplacing(seat, false);
    d.drawn = int32_t(tiles.size());
    d.tiles = ToWords<9>(tiles);
    ++draws_;
    Send(d);
    expectAckSeat_ = seat;
    phase_ = Phase::DrawAck;
}

// A win comes before a kong and a kong before a discard; TryOwnKong has already set the next phase
// when it returns true.
void MahjongTable::PlayTurn(int seat) {
    if (CanWin(seat, std::nullopt)) {
        Win(seat, -1, false);
        return;
    }
    if (TryOwnKong(seat, std::nullopt)) return;
    const TileCode t = ChooseDiscard(seat);
    Discard(seat, t, SlotOf(seat, t), false);
}

void MahjongTable::ServerDiscardForClient() {
    const SeatState& st = seats_[size_t(client_)];
    // The drawn tile goes back out if there is one. After a meld, or when a dealer has revealed
    // flowers, there is none, and the scoring chooses.
    const TileCode t = st.drawn ? *st.drawn : ChooseDiscard(client_);
    DiscardMessage d;
    d.h.id = kServerDiscard;
    d.seat = client_;
    // Taken before Discard removes the tile, after which the slot could no longer be found.
    d.slot = SlotOf(client_, t);
    d.tile = t;
    Send(d);
    clientServerPlayed_ = true;
    Discard(client_, t, d.slot, true);
}

// Moves the tile to the discards and waits for the acknowledgement. With byServer the caller has
// already sent its own message, so none goes out here.
void MahjongTable::Discard(int seat, TileCode tile, int slot, bool byServer) {
    SeatState& st = seats_[size_t(seat)];
    TakeFromHand(st, tile);
    Settle(st);
    st.discards.push_back(tile);
    lastDiscarder_ = seat;
    lastDiscard_ = tile;
    if (!byServer) {
        DiscardMessage d;
        d.seat = seat;
        // The slot only tells the client where the tile lay; the tile itself decides what leaves
        // the hand. It can come from the client's message, hence the clamp.
        d.slot = std::clamp(slot, 0, kMaxHand - 1);
        d.tile = tile;
        Send(d);
    }
    // Counts from 0: the first discard of a hand passes 0 and leaves the counter at 1.
    Inject(Point::AfterDiscard, discardsMade_++);
    // The client acknowledges every discard once its sequence has shown it,
    // also one the server played (its mark sequence ends in the
    // acknowledgement).
    phase_ = Phase::DiscardAck;
}

void MahjongTable::OfferClaims() {
    TurnPrompt p;
    p.h.id = kClaimChance;
    // This prompt carries the next player's wind, whereas the turn prompt in BeginTurn carries a
    // seat number.
    p.seat = seats_[size_t(NextSeat(lastDiscarder_))].wind;
    p.timeMs = settings_.claimMs;
    p.warningMs = settings_.claimWarningMs;
    p.stamp = NextStamp();
    promptId_ = kClaimChance;
    Send(p);
    phase_ = Phase::ClaimAnswer;
}

// ---- claims ----

bool MahjongTable::FlowerWin(int seat) const {
    const size_t n = seats_[size_t(seat)].flowers.size();
    if (n >= 8) return true;
    if (n != 7) return false;
    for (int s = 0; s < 4; ++s)
        if (s != seat && seats_[size_t(s)].flowers.size() == 1) return true;
    return false;
}

// Melds are not passed on: only the concealed tiles, the drawn tile and the tile to be claimed are
// tested. The hand itself is not changed.
bool MahjongTable::CanWin(int seat, std::optional<TileCode> extra) const {
    if (FlowerWin(seat)) return true;
    const SeatState& st = seats_[size_t(seat)];
    std::vector<TileCode> tiles = st.concealed;
    if (st.drawn) tiles.push_back(*st.drawn);
    if (extra) tiles.push_back(*extra);
    cPawnLogic logic;
    return logic.IsWinningHand(tiles.data(), int(tiles.size()));
}

// The final check on a claim, wherever it came from. The discarder, or anyone before the first
// discard, may only pass.
bool MahjongTable::Allowed(int seat, const Claim& c) const {
    if (seat == lastDiscarder_ || lastDiscard_ < 0) return c.what == Answer::Pass;
    const TileCode d = lastDiscard_;
    switch (c.what) {
        case Answer::Pass:
            return true;
        case Answer::Win:
            return CanWin(seat, d);
        case Answer::Kong:
            return Count(seat, d) >= 3;
        case Answer::Pong:
            return Count(seat, d) >= 2;
        case Answer::Chow: {
            if (seat != NextSeat(lastDiscarder_) || !IsSuited(d)) return false;
            // The two held tiles and the discard must sort to three codes in a row: a discard of 5
            // goes with 4 and 6, or with 3 and 4. The suit test stops a run that crosses from one
            // suit's codes into the next.
            std::array<TileCode, 3> run = {c.chow[0], c.chow[1], d};
            std::sort(run.begin(), run.end());
            for (TileCode t : run)
                if (!IsSuited(t) || SuitOf(t) != SuitOf(d)) return false;
            if (run[1] != run[0] + 1 || run[2] != run[1] + 1) return false;
            if (c.chow[0] == c.chow[1]) return false;
            return Count(seat, c.chow[0]) > 0 && Count(seat, c.chow[1]) > 0;
        }
    }
    return false;
}

// The automatic choice for the last discard: win, kong, pong, then chow. The discarder gets an
// empty claim.
MahjongTable::Claim MahjongTable::RuleClaim(int seat) const {
    if (seat == lastDiscarder_) return {};
    const TileCode d = lastDiscard_;
    if (CanWin(seat, d)) return {Answer::Win};
    if (Count(seat, d) >= 3) return {Answer::Kong};
    if (Count(seat, d) >= 2) return {Answer::Pong};
    if (seat == NextSeat(lastDiscarder_)) {
        // first lets the search skip the meld slots, so melded tiles are not offered for a chow.
        const AnalysisHand h = ForAnalysis(seats_[size_t(seat)]);
        const ChowOptions o = ListChowOptions(h.tiles.data(), h.first, h.end, d);
        for (int i = 0; i < o.count; ++i) {
            const auto& p = o.tiles[size_t(i)];
            // Only when no pair breaks.
            if (Count(seat, p[0]) == 1 && Count(seat, p[1]) == 1) return {Answer::Chow, p};
        }
    }
    return {};
}

// Kong needs no test of its own: three copies also satisfy the two a pong needs.
bool MahjongTable::HasOption(int seat) const {
    if (seat == lastDiscarder_ || lastDiscard_ < 0) return false;
    if (Allowed(seat, {Answer::Win}) || Allowed(seat, {Answer::Pong})) return true;
    if (seat != NextSeat(lastDiscarder_)) return false;
    const AnalysisHand h = ForAnalysis(seats_[size_t(seat)]);
    return ListChowOptions(h.tiles.data(), h.first, h.end, lastDiscard_).count > 0;
}

// Always gives a value, also for a pass, so that Judge can tell an answer from an expired prompt.
std::optional<MahjongTable::Claim> MahjongTable::ClientClaim(const ClaimMessage& c) const {
    switch (c.kind) {
        case kClaimChow:
            return Claim{Answer::Chow, {c.a, c.b}};
        case kClaimPong:
            return Claim{Answer::Pong};
        case kClaimKong:
            return Claim{Answer::Kong};
        case kClaimWin:
            return Claim{Answer::Win};
        default:
            return Claim{};
    }
}

// Collects a claim from each seat but the discarder, drops those not allowed, and carries out the
// strongest. An empty argument means the client did not answer in time.
void MahjongTable::Judge(std::optional<Claim> clientClaim) {
    const int d = lastDiscarder_;
    std::array<Claim, 4> claims{};
    for (int k = 1; k <= 3; ++k) {
        // Order of play after the discarder: from wind 2 the winds are asked as 3, 0, 1.
        const int s = SeatOfWind((seats_[size_t(d)].wind + k) % 4);
        Claim c;
        if (s == client_) {
            if (clientClaim) {
                c = *clientClaim;
                if (c.what != Answer::Pass) clientActed_ = true;
                // A pass where a claim was possible is a decision too.
                if (c.what == Answer::Pass && HasOption(s)) clientActed_ = true;
            }
        } else {
            auto& queue = script_.answers[size_t(s)];
            // A scripted answer is used up only on a discard the seat could claim, so the script
            // need not list a pass for each of the others.
            if (!queue.empty() && HasOption(s)) {
                c.what = queue.front();
                queue.pop_front();
                if (c.what == Answer::Chow) {
                    const AnalysisHand h = ForAnalysis(seats_[size_t(s)]);
                    const ChowOptions o =
                        ListChowOptions(h.tiles.data(), h.first, h.end, lastDiscard_);
                    if (o.count > 0) c.chow = o.tiles[0];
                }
            } else {
                c = RuleClaim(s);
            }
        }
        // A claim the hand does not support becomes a pass, including one from the client or the
        // script.
        claims[size_t(s)] = Allowed(s, c) ? c : Claim{};
    }
    // Among seats with the same claim, the nearest after the discarder gets the tile.
    auto first = [&](Answer a) {
        for (int k = 1; k <= 3; ++k) {
            const int s = SeatOfWind((seats_[size_t(d)].wind + k) % 4);
            if (claims[size_t(s)].what == a) return s;
        }
        return -1;
    };
    // The kind of claim outranks the distance: a win by the third seat beats a pong by the first.
    // With no claim left, the next seat draws.
    if (int s = first(Answer::Win); s >= 0) return Win(s, d, false);
    if (int s = first(Answer::Kong); s >= 0) return KongFromDiscard(s);
    if (int s = first(Answer::Pong); s >= 0) return Pong(s);
    if (int s = first(Answer::Chow); s >= 0) return Chow(s, claims[size_t(s)].chow);
    Draw(NextSeat(d));
}

void MahjongTable::Pong(int seat) {
    SeatState& st = seats_[size_t(seat)];
    const TileCode d = lastDiscard_;
    Settle(st);
    for (int i = 0; i < 2; ++i) TakeFromHand(st, d);
    // Kind 0 is a chow, 1 a pong and 2 a kong; the last field says whether the meld is shown.
    st.melds.push_back({1, {d, d, d}, true});
    PongMessage p;
    TurnTimes(p, seat);
    p.tile = d;
    // Set here because no separate turn prompt follows a meld, yet its expiry still has to be
    // recognised.
    promptId_ = kTurnPrompt;
    Send(p);
    expectAckSeat_ = seat;
    phase_ = Phase::MeldAck;
}

void MahjongTable::Chow(int seat, std::array<TileCode, 2> tiles) {
    SeatState& st = seats_[size_t(seat)];
    Settle(st);
    TakeFromHand(st, tiles[0]);
    TakeFromHand(st, tiles[1]);
    // The claimed tile goes in the middle whatever its rank: a 3 claimed with 4 and 5 is kept as
    // 4, 3, 5. The message uses the same order.
    st.melds.push_back({0, {tiles[0], lastDiscard_, tiles[1]}, true});
    ChowMessage c;
    TurnTimes(c, seat);
    c.tiles = {tiles[0], lastDiscard_, tiles[1]};
    promptId_ = kTurnPrompt;
    Send(c);
    expectAckSeat_ = seat;
    phase_ = Phase::MeldAck;
}

// Announces a kong whose tiles the caller has already taken from the hand. A robbable one draws
// nothing yet: its replacement waits for AfterRobChance.
void MahjongTable::FinishKong(int seat, int32_t id, TileCode tile, bool shown, bool newMeld,
                              int meldIndex) {
    KongMessage k;
    k.h.id = id;
    TurnTimes(k, seat);
    k.kongTile = tile;
    k.shown = shown ? 1 : 0;
    k.newMeld = newMeld ? 1 : 0;
    k.meldIndex = meldIndex;
    if (id != kRobbableKong) {
        const auto tiles = DrawReplacing(seat, true);
        k.drawn = int32_t(tiles.size());
        k.tiles = ToWords<9>(tiles);
        expectAckSeat_ = seat;
        phase_ = Phase::KongAck;
    } else {
        promptId_ = kForcedExit;  // the client's robbing prompt reports as 35017
        phase_ = Phase::KongShown;
    }
    Send(k);
}

void MahjongTable::KongFromDiscard(int seat) {
    // A kong needs a replacement tile; once only the reserved tiles are left, the claim is carried
    // out as a pong.
    if (int(wall_.size()) <= kDeadWall) return Pong(seat);
    SeatState& st = seats_[size_t(seat)];
    const TileCode d = lastDiscard_;
    Settle(st);
    for (int i = 0; i < 3; ++i) TakeFromHand(st, d);
    // Three tiles are stored although the kong has four, which keeps each meld at three slots.
    st.melds.push_back({2, {d, d, d}, true});
    FinishKong(seat, kKong, d, true, true, int(st.melds.size()) - 1);
}

// Declares a kong from the seat's own hand: the chosen one, or the first found when none is given.
// It returns false with the hand unchanged if nothing fits.
bool MahjongTable::TryOwnKong(int seat, std::optional<KongOption> chosen) {
    if (int(wall_.size()) <= kDeadWall) return false;
    SeatState& st = seats_[size_t(seat)];
    AnalysisHand h = ForAnalysis(st);
    // Only a full hand, one tile more than when waiting, may declare.
    if (h.end != kMaxHand) return false;
    cPawnLogic logic;
    if (!logic.FindKongOptions(h.tiles.data(), h.first, h.end, -1, h.kinds.data())) return false;
    const KongOption* pick = nullptr;
    for (int i = 0; i < logic.GetKongOptionCount(); ++i) {
        const KongOption* o = logic.GetKongOption(i);
        if (!chosen || (o->kind == chosen->kind && o->tile == chosen->tile)) {
            pick = o;
            break;
        }
    }
    if (!pick) return false;
    const TileCode t = pick->tile;
    // Four held tiles make a concealed kong, which nobody gets a chance to rob; the other branch
    // adds a fourth tile to a shown pong.
    if (pick->kind == 1) {
        for (int i = 0; i < 4; ++i) TakeFromHand(st, t);
        st.melds.push_back({2, {t, t, t}, false});
        FinishKong(seat, kKong, t, false, true, int(st.melds.size()) - 1);
        return true;
    }
    int m = 0;
    while (m < int(st.melds.size()) &&
           !(st.melds[size_t(m)].kind == 1 && st.melds[size_t(m)].tiles[0] == t))
        ++m;
    if (m == int(st.melds.size())) return false;
    TakeFromHand(st, t);
    st.melds[size_t(m)].kind = 2;
    // Kept for AfterRobChance and for Win, which need the seat, tile and meld once the client has
    // answered.
    kongSeat_ = seat, kongTile_ = t, kongMeld_ = m;
    FinishKong(seat, kRobbableKong, t, true, false, m);
    return true;
}

// Computer seats rob whenever the tile wins for them, the client only when it asked to. Seats are
// tried in order of play after the kong, and the first that can win ends the hand.
void MahjongTable::AfterRobChance(bool clientRobs) {
    const int k = kongSeat_;
    for (int i = 1; i <= 3; ++i) {
        const int s = SeatOfWind((seats_[size_t(k)].wind + i) % 4);
        const bool wants = s == client_ ? clientRobs : true;
        if (wants && CanWin(s, kongTile_)) {
            if (s == client_) clientActed_ = true;
            return Win(s, k, true);
        }
    }
    KongMessage k2;
    k2.h.id = kKongNotRobbed;
    TurnTimes(k2, k);
    // The replacement is drawn only now, since a robbed kong gets none.
    const auto tiles = DrawReplacing(k, true);
    k2.drawn = int32_t(tiles.size());
    k2.tiles = ToWords<9>(tiles);
    k2.kongTile = kongTile_;
    k2.shown = 1;
    k2.meldIndex = kongMeld_;
    Send(k2);
    expectAckSeat_ = k;
    phase_ = Phase::KongAck;
}

// ---- results ----

void MahjongTable::Win(int winner, int loser, bool robbed) {
    SeatState& w = seats_[size_t(winner)];
    const bool self = loser < 0;
    if (!self) {
        Settle(w);
        // The winning tile is placed as drawn so that HandSlots includes it, in the last slot.
        w.drawn = robbed ? kongTile_ : lastDiscard_;
        // The fourth tile has gone to the winner, so the loser's kong becomes a pong again.
        if (robbed) seats_[size_t(loser)].melds[size_t(kongMeld_)].kind = 1;
    }
    HandResult r;
    r.winner = winner;
    for (int s = 0; s < 4; ++s) r.hands[size_t(s)] = ToWords<17>(HandSlots(s));
    r.continueMs = settings_.continueMs;
    r.continueWarningMs = settings_.continueWarningMs;
    r.stamp = NextStamp();
    r.faceUp = 1;
    const int dealer = SeatOfWind(dealerWind_);
    r.items[0] = 1;
    r.items[1] = self ? 1 : 0;
    // Read before the streak is raised below: a dealer on a streak of 2 scores 1 + 2 = 3.
    r.items[2] = winner == dealer ? 1 + w.dealerStreak : 0;
    r.items[3] =
        std::all_of(w.melds.begin(), w.melds.end(), [](const Meld& m) { return !m.shown; }) ? 1 : 0;
    r.items[4] = int32_t(w.flowers.size());
    r.items[kRobbedKongItem] = robbed ? 1 : 0;
    const int total = std::accumulate(r.items.begin(), r.items.end(), 0);
    // A dealer with streak 2 who draws the winning tile with nothing shown and three flowers has 1
    // + 1 + 3 + 1 + 3 = 9, so each of the three others pays 9 stakes.
    const int pay = settings_.stake * total;
    for (int s = 0; s < 4; ++s) {
        // On a win by discard or robbery only the loser pays; on a self-drawn win all three others
        // do.
        if (s == winner || (!self && s != loser)) continue;
        r.amount[size_t(s)] -= pay;
        r.amount[size_t(winner)] += pay;
    }
    for (int s = 0; s < 4; ++s) {
        seats_[size_t(s)].money += r.amount[size_t(s)];
        r.money[size_t(s)] = seats_[size_t(s)].money;
    }
    if (robbed) r.robbedSeat = loser, r.robbedTile = kongTile_, r.robbedMeld = kongMeld_;
    // The dealer keeps the deal by winning; otherwise it passes on.
    if (winner == dealer) {
        ++seats_[size_t(dealer)].dealerStreak;
    } else {
        seats_[size_t(dealer)].dealerStreak = 0;
        dealerWind_ = (dealerWind_ + 1) % 4;
        handNumber_ = (handNumber_ + 1) % 16;
    }
    r.nextHand = handNumber_;
    // The hand counts rise only when the deal passes on, so a dealer's win does not bring the end
    // of the table nearer.
    lastResultNewHand_ = winner != dealer;
    if (lastResultNewHand_) ++handsPlayed_, ++tableHands_;
    Send(r);
    Inject(Point::AtResult, 0);
    promptId_ = kHandResult;
    phase_ = Phase::Continue;
}

void MahjongTable::DrawnHand() {
    // The qualifier is needed because the plain name finds this method inside the class.
    mahjong::DrawnHand d;
    for (int s = 0; s < 4; ++s) d.hands[size_t(s)] = ToWords<17>(HandSlots(s));
    d.continueMs = settings_.continueMs;
    d.continueWarningMs = settings_.continueWarningMs;
    // The dealer stays and the streak grows; no money moves, and neither the hand number nor the
    // hand counts advance.
    ++seats_[size_t(SeatOfWind(dealerWind_))].dealerStreak;
    d.nextHand = handNumber_;
    lastResultNewHand_ = false;
    Send(d);
    Inject(Point::AtResult, 0);
    promptId_ = kHandResult;
    phase_ = Phase::Continue;
}

void MahjongTable::AfterContinue() {
    // Counts hands in which the deal passed, so with a limit of 4 a table with one drawn hand and
    // one dealer win lasts six hands.
    if (tableHands_ >= settings_.handsToPlay) {
        Out(EncodeBare(kNextGame));
        phase_ = Phase::Relogin;
        return;
    }
    StartHand(false);
}

// Works out what the client leaves with. Over is final: later game messages change nothing, and
// left_ stops a second leave from charging the penalty again.
void MahjongTable::Leave() {
    if (left_) return;
    SeatState& st = seats_[size_t(client_)];
    st.money = MoneyAfterLeave(st.money, settings_.penalty, LeaveWasFree());
    leaveCredit_ = st.money;
    left_ = true;
    phase_ = Phase::Over;
}

// Computer seats follow their script first, dropping entries they do not hold. Otherwise the tile
// that is least useful to the hand goes.
TileCode MahjongTable::ChooseDiscard(int seat) {
    SeatState& st = seats_[size_t(seat)];
    if (seat != client_) {
        auto& queue = script_.discards[size_t(seat)];
        while (!queue.empty()) {
            const TileCode t = queue.front();
            queue.pop_front();
            if (Count(seat, t) > 0) return t;
        }
    }
    std::vector<TileCode> tiles = st.concealed;
    if (st.drawn) tiles.push_back(*st.drawn);
    TileCode best = tiles.empty() ? 0 : tiles[0];
    int bestScore = 1 << 30;
    for (TileCode t : tiles) {
        // Each further copy adds 10, a direct neighbour in the suit 4 and one two away 2. Holding
        // 1, 2 and 4 of one suit, they score 4, 6 and 2, so the 4 goes.
        int score = (Count(seat, t) - 1) * 10;
        if (IsSuited(t))
            for (int k : {-2, -1, 1, 2}) {
                const TileCode n = t + k;
                if (IsSuited(n) && SuitOf(n) == SuitOf(t) && Count(seat, n) > 0)
                    score += k == -1 || k == 1 ? 4 : 2;
            }
        // On equal scores the higher code goes, so the choice does not depend on the order of the
        // hand.
        if (score < bestScore || (score == bestScore && t > best)) best = t, bestScore = score;
    }
    return best;
}

}  // namespace mahjongserver
