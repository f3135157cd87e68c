/*
 * Runs blackjack rounds as a state machine: Handle decodes a game message, tests it against phase_
 * and returns the messages to send, while Tick only ends the betting time. A round goes from join
 * and bets through the deal, insurance and the check for a dealer natural to the boxes in seat
 * order, the dealer and Settle. Whenever cards are sent, phase_ becomes AwaitCards and after_
 * tells CardsDone how to go on once the game has shown them. Stakes leave the wallet when placed,
 * so Settle pays back stake and win together. There is no locking here; callers must serialise
 * their calls.
 */
#include "BlackjackTable.h"

#include <algorithm>

#include "blackjack/Cards.h"
#include "blackjack/Layout.h"
#include "blackjack/Money.h"

namespace bjserver {

using namespace blackjack;

namespace {

// Tested only between rounds, in StartRound; a shoe that runs out during a round is replaced by
// Draw.
constexpr int kShoeRenewAt = 31;
constexpr int kDealerStands = 17;
constexpr int kBotStands = 17;
constexpr int64_t kBetGrace = 2;  // the game's own time-out sends its last bet at BetTime

// Cards must lie without gaps from place 0, since counting stops at the first kNoCard. The result
// is also the next free place, which Give relies on.
int CardsIn(const Hand& h) {
    int n = 0;
    while (n < kHandCards && h[size_t(n)] != kNoCard) ++n;
    return n;
}

// An ace and a ten made after a split count as a plain 21, and so does any hand whose flag was set
// by a hit or double.
bool Natural(const SeatRecord& s, int hand) {
    const HandBlock& h = s.hands[size_t(hand)];
    return hand == 0 && !s.split && h.flag == 0 && CardsIn(h.cards) == 2 && TwoCardNatural(h.cards);
}

}  // namespace

BlackjackTable::BlackjackTable(TableSettings settings, uint32_t seed)
    : settings_(std::move(settings)), v_(*settings_.variant), rng_(seed) {
    NewShoe();
    for (int s = 0; s < kSeats; ++s) seats_[size_t(s)].hands = {};
    seats_[0].name = settings_.dealerName;
    SeatRecord& own = seats_[size_t(settings_.ownSeat)];
    own.name = settings_.playerName;
    own.joinMoney = own.roundMoney = own.money = settings_.startMoney;
    for (const Bot& b : settings_.bots) {
        // Bots on an invalid seat or on the player's own are ignored, so they cannot overwrite the
        // own record.
        if (!ValidBox(b.seat) || b.seat == settings_.ownSeat) continue;
        SeatRecord& s = seats_[size_t(b.seat)];
        s.name = b.name;
        s.joinMoney = s.roundMoney = s.money = b.money;
    }
}

// Scripted cards are queued behind earlier ones, and Draw uses them all up before it touches the
// shoe.
void BlackjackTable::ScriptCards(std::span<const uint8_t> cards) {
    script_.insert(script_.end(), cards.begin(), cards.end());
}

void BlackjackTable::NewShoe() {
    const auto fresh = FreshShoe();
    shoe_.assign(fresh.begin(), fresh.end());
    // Fisher-Yates with the seeded engine: the same seed, the same shoe.
    for (size_t i = shoe_.size() - 1; i > 0; --i)
        std::swap(shoe_[i], shoe_[size_t(rng_() % (i + 1))]);
    next_ = 0;
}

uint8_t BlackjackTable::Draw() {
    if (!script_.empty()) {
        const uint8_t c = script_.front();
        script_.pop_front();
        return c;
    }
    if (next_ >= shoe_.size()) NewShoe();
    return shoe_[next_++];
}

bool BlackjackTable::PlayerBox(int seat) const {
    return IsPlayerBox(v_, settings_.ownSeat, seat);
}

bool BlackjackTable::FromPlayer(int box) const {
    return PlayerBox(box);
}

bool BlackjackTable::Answers(int box) const {
    // The three-box program names the acting box, which may be another's.
    return PlayerBox(box) || (v_.actionNamesActingBox && ValidBox(box) && box == acting_);
}

// All of the player's boxes share the money of the own seat; other seats pay from their own
// record. Stakes and winnings must go through here or straight to the own seat, because
// SendSnapshot overwrites the money of the other boxes.
SeatRecord& BlackjackTable::Wallet(int seat) {
    return seats_[size_t(PlayerBox(seat) ? settings_.ownSeat : seat)];
}

bool BlackjackTable::IsBot(int seat) const {
    return std::any_of(settings_.bots.begin(), settings_.bots.end(),
                       [&](const Bot& b) { return b.seat == seat && seat != settings_.ownSeat; });
}

// Counts first hands only, which is enough because it is used before any split can happen.
int32_t BlackjackTable::PlayerBets() const {
    int32_t sum = 0;
    for (int s = 1; s < kSeats; ++s)
        if (PlayerBox(s)) sum += seats_[size_t(s)].hands[0].bet;
    return sum;
}

// Returns 0 when no later seat has a bet, and 0 is also the dealer's seat, so BeginTurn moves on
// to the dealer by itself. With bets at 1 and 5, the box after 1 is 5 and the one after 5 is 0.
int BlackjackTable::NextBox(int after) const {
    for (int s = after + 1; s < kSeats; ++s)
        if (seats_[size_t(s)].hands[0].bet > 0) return s;
    return 0;
}

void BlackjackTable::Announce(int box, int step, std::vector<Message>& out) {
    const StepMessage m{box, step, round_};
    steps_.push_back(m);
    out.push_back(EncodeStep(m));
}

void BlackjackTable::SendSnapshot(std::vector<Message>& out) {
    // The player's other boxes show the player's money.
    const SeatRecord& own = seats_[size_t(settings_.ownSeat)];
    for (int s = 1; s < kSeats; ++s) {
        if (!PlayerBox(s) || s == settings_.ownSeat) continue;
        SeatRecord& box = seats_[size_t(s)];
        box.joinMoney = own.joinMoney, box.roundMoney = own.roundMoney, box.money = own.money;
    }
    out.push_back(EncodeSnapshot(seats_));
}

// Draws a card into the first free place of the hand and returns the entry that shows it to the
// game. A face-down card is stored with its real value here and hidden only in the entry.
DealEntry BlackjackTable::Give(int seat, int hand, bool faceDown) {
    Hand& cards = seats_[size_t(seat)].hands[size_t(hand)].cards;
    const int place = CardsIn(cards);
    const uint8_t card = Draw();
    // With a full hand the card is drawn but not kept, so callers that draw repeatedly check
    // kHandCards first.
    if (place < kHandCards) cards[size_t(place)] = card;
    // The record's second dealer card is soon replaced by the card back, so the real one is kept
    // apart for the natural check and the dealer's turn.
    if (seat == 0 && place == 1) hole_ = card;
    return {seat, hand, place, faceDown ? kCardBack : card};
}

// The message has a fixed number of entries: unused ones are filled with defaults, and entries
// beyond kDealEntries would not be sent, which is why the drawing loops stop there.
void BlackjackTable::SendDeal(const std::vector<DealEntry>& entries, std::vector<Message>& out) {
    DealScript d;
    for (size_t i = 0; i < kDealEntries; ++i)
        d.entries[i] = i < entries.size() ? entries[i] : DealEntry{};
    out.push_back(EncodeDeal(d));
}

void BlackjackTable::StartRound(std::vector<Message>& out) {
    ++round_;
    // Renewed before the gauge is sent further down, so the game is told the count of the new
    // shoe.
    if (ShoeLeft() <= kShoeRenewAt) NewShoe();
    for (int s = 0; s < kSeats; ++s) {
        SeatRecord& seat = seats_[size_t(s)];
        // Fixes the money the round began with; during betting the current money is worked out
        // again from this figure.
        seat.roundMoney = seat.money;
        seat.ClearRound();
        seat.confirmed = 0;
    }
    confirmed_ = {};
    hole_ = 0;
    acting_ = hand_ = 0;
    Settings s{settings_.table, settings_.commission, 0,
               round_,          settings_.moneyUnit,  settings_.moneyCap};
    out.push_back(EncodeSettings(s));
    SendSnapshot(out);
    if (v_.shoeGauge) out.push_back(EncodeShoe(ShoeLeft()));
    out.push_back(EncodeJoinAccepted(round_));
    phase_ = Phase::Joined;
}

void BlackjackTable::OpenBetting(std::vector<Message>& out, int64_t now) {
    betStart_ = now;
    out.push_back(EncodeBetOpen(settings_.betTime));
    phase_ = Phase::Betting;
}

void BlackjackTable::ToStep6(std::vector<Message>& out) {
    Announce(settings_.ownSeat, 6, out);
    phase_ = Phase::Step6;
}

// With a betTime of 20, betting opened at second 100 ends on the first tick at 122 or later. Bets
// are still taken during the grace, and leaving the phase keeps step 6 from being announced twice.
std::vector<Message> BlackjackTable::Tick(int64_t now) {
    std::vector<Message> out;
    if (phase_ == Phase::Betting && now - betStart_ >= settings_.betTime + kBetGrace) ToStep6(out);
    return out;
}

void BlackjackTable::Deal(std::vector<Message>& out) {
    if (PlayerBets() <= 0) {
        // Nobody of the player's boxes bet: the round is skipped.
        Announce(settings_.ownSeat, 16, out);
        Announce(settings_.ownSeat, 14, out);
        phase_ = Phase::Settled;
        return;
    }
    for (const Bot& b : settings_.bots) {
        SeatRecord& s = seats_[size_t(b.seat)];
        // A bot that cannot cover its bet sits this round out.
        if (!ValidBox(b.seat) || !IsBot(b.seat) || b.bet <= 0 || s.money < b.bet) continue;
        s.hands[0].bet = b.bet;
        s.money -= b.bet;
    }
    OtherBets bets;
    for (int s = 0; s < kSeats; ++s) bets.bets[size_t(s)] = seats_[size_t(s)].hands[0].bet;
    out.push_back(EncodeOtherBets(bets));
    // Sent before any card is drawn, so it shows the bets while the cards arrive only through the
    // deal script.
    SendSnapshot(out);
    // One card a box, the dealer's up card, a second card a box, the hole card.
    std::vector<DealEntry> entries;
    // With bets at seats 1 and 3 the order is 1, 3, dealer, 1, 3, dealer, and only the last card
    // is face down.
    for (int pass = 0; pass < 2; ++pass) {
        for (int s = 1; s < kSeats; ++s)
            if (seats_[size_t(s)].hands[0].bet > 0) entries.push_back(Give(s, 0));
        entries.push_back(Give(0, 0, pass == 1));
    }
    // The hole card stays hidden in the record the game sees.
    seats_[0].hands[0].cards[1] = kCardBack;
    SendDeal(entries, out);
    after_ = After::Deal;
    phase_ = Phase::AwaitCards;
}

// Insurance is offered only on a dealer's ace, and only to the player's boxes with a bet; bots are
// never asked. The Insurance phase is entered only with a non-empty list, which Handle relies on
// when it indexes it.
void BlackjackTable::AfterDealShown(std::vector<Message>& out) {
    insuranceBoxes_.clear();
    insuranceIndex_ = 0;
    if (Rank(seats_[0].hands[0].cards[0]) == 1) {
        for (int s = 1; s < kSeats; ++s)
            if (PlayerBox(s) && seats_[size_t(s)].hands[0].bet > 0) insuranceBoxes_.push_back(s);
        if (!insuranceBoxes_.empty()) {
            Announce(insuranceBoxes_[0], 7, out);
            phase_ = Phase::Insurance;
            return;
        }
    }
    CheckDealerNatural(out);
}

bool BlackjackTable::DealerNaturalNow() const {
    Hand h = seats_[0].hands[0].cards;
    // The record holds the card back at this place, so the test works on a copy with the real hole
    // card.
    h[1] = hole_;
    return TwoCardNatural(h);
}

// Step 9 is announced either way and the game's kReady answer is awaited. The phase then decides
// whether that answer leads to Settle or to the first box's turn. Deal has made sure that at least
// one box has a bet, so first is not 0.
void BlackjackTable::CheckDealerNatural(std::vector<Message>& out) {
    const int first = NextBox(0);
    if (DealerNaturalNow()) {
        seats_[0].hands[0].cards[1] = hole_;
        SendSnapshot(out);
        Announce(first, 9, out);
        phase_ = Phase::DealerNatural;
        return;
    }
    Announce(first, 9, out);
    acting_ = first;
    hand_ = 0;
    phase_ = Phase::Ready9;
}

void BlackjackTable::BeginTurn(int seat, std::vector<Message>& out, bool announce) {
    acting_ = seat;
    hand_ = 0;
    if (seat == 0) {
        DealerPlays(out);
        return;
    }
    // The player's box that opens the round comes here with announce false, straight after step 9;
    // later boxes and bots get step 10.
    if (announce) Announce(seat, 10, out);
    if (!IsBot(seat) || PlayerBox(seat)) {
        phase_ = Phase::Acting;
        return;
    }
    SeatRecord& s = seats_[size_t(seat)];
    if (HandValue(s.hands[0].cards) >= kBotStands) {
        // EndHand calls BeginTurn for the next box, so several standing bots are passed within one
        // call. It must end, because NextBox only moves to higher seats and then to the dealer.
        EndHand(out);
        return;
    }
    // The snapshot goes first: it clears the game's deal queue.
    SendSnapshot(out);
    std::vector<DealEntry> entries;
    // The bot's whole turn is drawn at once and sent as one script: from 12, a 3 makes 15 and a 5
    // makes 20, where it stops.
    while (HandValue(s.hands[0].cards) < kBotStands && CardsIn(s.hands[0].cards) < kHandCards &&
           entries.size() < kDealEntries)
        entries.push_back(Give(seat, 0));
    SendDeal(entries, out);
    after_ = After::Bot;
    phase_ = Phase::AwaitCards;
}

// After a split the first hand hands over to the second of the same box with step 11; otherwise
// the turn passes to the next box with a bet.
void BlackjackTable::EndHand(std::vector<Message>& out) {
    const SeatRecord& s = seats_[size_t(acting_)];
    if (s.split && hand_ == 0) {
        hand_ = 1;
        Announce(acting_, 11, out);
        phase_ = Phase::Acting;
        return;
    }
    BeginTurn(NextBox(acting_), out, true);
}

void BlackjackTable::DealerPlays(std::vector<Message>& out) {
    acting_ = 0;
    Announce(0, 12, out);
    SeatRecord& d = seats_[0];
    // The real hole card must be back in the record before HandValue decides whether to draw.
    d.hands[0].cards[1] = hole_;
    SendSnapshot(out);
    std::vector<DealEntry> entries;
    while (HandValue(d.hands[0].cards) < kDealerStands && CardsIn(d.hands[0].cards) < kHandCards &&
           entries.size() < kDealEntries)
        entries.push_back(Give(0, 0));
    // With 17 or more nothing is dealt, so there is no script whose end the game could report, and
    // settling cannot wait for one.
    if (entries.empty()) {
        Settle(out);
        return;
    }
    SendDeal(entries, out);
    after_ = After::Dealer;
    phase_ = Phase::AwaitCards;
}

// Works out for each hand what goes back to the wallet, then sends the result and waits for the
// next join. The order of the tests matters: a hand over 21 loses even if the dealer is over 21
// too, and naturals are settled before totals are compared.
void BlackjackTable::Settle(std::vector<Message>& out) {
    SeatRecord& dealer = seats_[0];
    dealer.hands[0].cards[1] = hole_;
    const int t = HandValue(dealer.hands[0].cards);
    const bool dealerNatural =
        CardsIn(dealer.hands[0].cards) == 2 && TwoCardNatural(dealer.hands[0].cards);
    std::array<std::array<int64_t, 2>, kSeats> nets{};
    for (int seat = 1; seat < kSeats; ++seat) {
        SeatRecord& s = seats_[size_t(seat)];
        int64_t paid = 0;
        for (int h = 0; h < 2; ++h) {
            const HandBlock& hand = s.hands[size_t(h)];
            if (hand.bet <= 0 || (h == 1 && !s.split)) continue;
            const int v = HandValue(hand.cards);
            const bool natural = Natural(s, h);
            // Includes the stake, which has already been taken. For a bet of 100, a tie gives 100
            // back and a net of 0, and a loss gives 0 back and a net of -100.
            int64_t back = 0;
            if (v > 21)
                back = 0;
            else if (natural && !dealerNatural)
                back = hand.bet + WinLessCommission(NaturalWin(hand.bet), settings_.commission,
                                                    v_.commissionBase);
            else if (natural)
                back = hand.bet;
            else if (dealerNatural)
                back = 0;
            else if (t > 21 || v > t)
                back =
                    hand.bet + WinLessCommission(hand.bet, settings_.commission, v_.commissionBase);
            else if (v == t)
                back = hand.bet;
            nets[size_t(seat)][size_t(h)] = back - hand.bet;
            paid += back;
        }
        const int32_t insurance = s.hands[0].insurance;
        // Insurance returns three times its stake on a dealer natural. A bet of 100 insured with
        // 50 loses 100 and gets 150 back, a net of 100 on the insurance, so the two cancel out.
        if (insurance > 0) {
            const int64_t back = dealerNatural ? int64_t(insurance) * 3 : 0;
            nets[size_t(seat)][0] += back - insurance;
            paid += back;
        }
        // Several of the player's boxes add to the same wallet, one after the other.
        SeatRecord& wallet = Wallet(seat);
        wallet.money = int32_t(wallet.money + paid);
    }
    SendSnapshot(out);
    if (v_.roundHistory) {
        HistoryRecord r;
        r.value = round_;
        r.dealerCards = dealer.hands[0].cards;
        int64_t dealerNet = 0;
        const Boxes boxes = PlayerBoxes(v_, settings_.ownSeat);
        // The history is indexed by the order of the player's boxes, not by seat number.
        for (int i = 0; i < boxes.count; ++i) {
            const SeatRecord& s = seats_[size_t(boxes.seats[i])];
            r.amounts[size_t(i)] = int32_t(nets[size_t(boxes.seats[i])][0]);
            r.cards[size_t(i)] = s.hands[0].cards;
            r.split[size_t(i)] = s.split;
            if (s.split) {
                r.secondAmounts[size_t(i)] = int32_t(nets[size_t(boxes.seats[i])][1]);
                r.secondCards[size_t(i)] = s.hands[1].cards;
            }
        }
        // The dealer's result mirrors all seats, bots included: a seat at +100 and another at -50
        // leave the dealer at -50.
        for (const auto& n : nets) dealerNet -= n[0] + n[1];
        r.dealerAmount = int32_t(dealerNet);
        results_.push_back(r);
        out.push_back(EncodeHistory(r));
    } else {
        // Without round history the record is only kept in results_, with the own seat's two
        // hands, and nothing is sent.
        HistoryRecord r;
        r.value = round_;
        r.amounts[0] = int32_t(nets[size_t(settings_.ownSeat)][0]);
        r.secondAmounts[0] = int32_t(nets[size_t(settings_.ownSeat)][1]);
        results_.push_back(r);
    }
    Announce(settings_.ownSeat, 14, out);
    phase_ = Phase::Settled;
}

void BlackjackTable::HitActingHand(After after, std::vector<Message>& out) {
    // A hand that took a card may not double or split any more.
    seats_[size_t(acting_)].hands[size_t(hand_)].flag = 1;
    // Goes out before the card is drawn, so it carries the new flag and a doubled bet, and the
    // card follows in the deal.
    SendSnapshot(out);
    SendDeal({Give(acting_, hand_)}, out);
    after_ = after;
    phase_ = Phase::AwaitCards;
}

void BlackjackTable::Act(const ActionMsg& a, std::vector<Message>& out) {
    // The box that may act: the acting box in the three-box program, the own
    // seat in the other.
    const int actor = v_.actionNamesActingBox ? acting_ : settings_.ownSeat;
    // Messages for the wrong box, or sent while a bot acts, are dropped without an answer.
    if (!PlayerBox(acting_) || a.box != actor) return;
    SeatRecord& s = seats_[size_t(acting_)];
    SeatRecord& wallet = Wallet(acting_);
    HandBlock& h = s.hands[size_t(hand_)];
    switch (a.code) {
        case kStand:
        case kNaturalShown:
            EndHand(out);
            return;
        case kHit: {
            // A refused action leaves the phase at Acting, so the game can still send another one.
            if (HandValue(h.cards) >= 21 || CardsIn(h.cards) >= kHandCards) return;
            HitActingHand(After::Hit, out);
            return;
        }
        case kDouble: {
            // The wallet must cover the bet a second time: with a bet of 100 it pays another 100
            // and the bet becomes 200. After::Double then ends the hand after its single card.
            if (h.flag != 0 || wallet.money < h.bet || CardsIn(h.cards) != 2) return;
            wallet.money -= h.bet;
            h.bet *= 2;
            HitActingHand(After::Double, out);
            return;
        }
        case kSplit: {
            HandBlock& first = s.hands[0];
            const int r0 = Rank(first.cards[0]), r1 = Rank(first.cards[1]);
            // Any two cards of rank 10 or higher count as a pair, such as ranks 10 and 13; below
            // that the ranks must match.
            const bool pair = r0 == r1 || (r0 >= 10 && r1 >= 10);
            if (s.split || hand_ != 0 || first.flag != 0 || CardsIn(first.cards) != 2 || !pair ||
                wallet.money < first.bet)
                return;
            s.split = 1;
            wallet.money -= first.bet;
            HandBlock& second = s.hands[1];
            second = HandBlock{};
            second.bet = first.bet;
            second.cards[0] = first.cards[1];
            // Frees place 1, so that Give puts the new card there and the first hand counts as one
            // card until then.
            first.cards[1] = kNoCard;
            SendSnapshot(out);
            // A braced list is evaluated from left to right, so the first hand gets the first card
            // drawn.
            std::vector<DealEntry> e{Give(acting_, 0), Give(acting_, 1)};
            SendDeal(e, out);
            after_ = After::Split;
            phase_ = Phase::AwaitCards;
            return;
        }
        default:
            return;
    }
}

// Continues the round once the last deal has been shown; after_ must have been set together with
// AwaitCards.
void BlackjackTable::CardsDone(std::vector<Message>& out) {
    switch (after_) {
        case After::Deal:
            AfterDealShown(out);
            return;
        case After::Hit: {
            const int v = HandValue(seats_[size_t(acting_)].hands[size_t(hand_)].cards);
            // At 21 there is nothing left to decide and above it the hand is lost, so both end it
            // without asking the player.
            if (v >= 21) {
                EndHand(out);
                return;
            }
            Announce(acting_, 10, out);
            phase_ = Phase::Acting;
            return;
        }
        case After::Split:
            // Play resumes with the first hand; EndHand moves on to the second.
            hand_ = 0;
            Announce(acting_, 10, out);
            phase_ = Phase::Acting;
            return;
        case After::Double:
        case After::Bot:
            EndHand(out);
            return;
        case After::Dealer:
            Settle(out);
            return;
    }
}

std::vector<Message> BlackjackTable::Handle(std::span<const uint8_t> msg, int64_t now) {
    std::vector<Message> out;
    const auto in = DecodeOutgoing(v_, msg);
    if (!in || phase_ == Phase::Left) return out;
    const int own = settings_.ownSeat;

    // Leaving is handled ahead of the switch, so it works in every phase. Once in Left, all later
    // messages get an empty answer.
    if (const auto* a = std::get_if<ActionMsg>(&*in); a && a->code == kLeaving) {
        if (Answers(a->box)) phase_ = Phase::Left;
        return out;
    }
    if (const auto* l = std::get_if<Leave>(&*in)) {
        if (l->box == own) phase_ = Phase::Left;
        return out;
    }

    switch (phase_) {
        case Phase::WaitJoin:
        // A settled table waits for a join just as a new one does, and that join starts the next
        // round.
        case Phase::Settled:
            if (const auto* j = std::get_if<Join>(&*in); j && j->box == own) StartRound(out);
            break;
        case Phase::Joined:
            if (const auto* j = std::get_if<Joined>(&*in); j && j->box == own)
                OpenBetting(out, now);
            break;
        case Phase::Betting: {
            // Sets the bet of one box, given as an offset from the own seat, and tells whether it
            // was accepted. A new bet replaces the old one, a bet of 0 is allowed, and a confirmed
            // box takes no more changes.
            auto place = [&](int box, int offset, int32_t bet) {
                const int seat = own + offset;
                if (box != own || !PlayerBox(seat) || bet < 0 || confirmed_[size_t(seat)])
                    return false;
                SeatRecord& s = seats_[size_t(seat)];
                // The box's old bet is left out, so a changed bet is not counted twice. With 1000
                // at the start of the round and bets of 300 and 200, the second can rise to 700
                // but not to 701.
                const int32_t others = PlayerBets() - s.hands[0].bet;
                if (int64_t(others) + bet > seats_[size_t(own)].roundMoney) return false;
                s.hands[0].bet = bet;
                // Worked out from roundMoney each time, so repeated changes cannot add up to a
                // wrong balance.
                seats_[size_t(own)].money = seats_[size_t(own)].roundMoney - PlayerBets();
                return true;
            };
            if (const auto* b = std::get_if<BoxBet>(&*in)) place(b->box, b->offset, b->bet);
            if (const auto* c = std::get_if<BetsConfirmedMsg>(&*in)) {
                if (place(c->box, c->offset, c->bet) && c->confirmed)
                    confirmed_[size_t(own + c->offset)] = true;
                const Boxes boxes = PlayerBoxes(v_, own);
                // Betting ends early only when each of the player's boxes is confirmed, including
                // those that bet nothing.
                bool all = boxes.count > 0;
                for (int i = 0; i < boxes.count; ++i)
                    all = all && confirmed_[size_t(boxes.seats[i])];
                if (all) ToStep6(out);
            }
            if (const auto* a = std::get_if<ActionMsg>(&*in);
                a && a->code == kClearBets && Answers(a->box)) {
                for (int s = 1; s < kSeats; ++s)
                    if (PlayerBox(s))
                        seats_[size_t(s)].hands[0].bet = 0, confirmed_[size_t(s)] = false;
                // With all bets withdrawn, the full starting money of the round is back.
                seats_[size_t(own)].money = seats_[size_t(own)].roundMoney;
            }
            break;
        }
        case Phase::Step6:
            if (const auto* a = std::get_if<ActionMsg>(&*in);
                a && a->code == kStep6Answer && Answers(a->box))
                Deal(out);
            break;
        case Phase::Insurance: {
            const auto* a = std::get_if<ActionMsg>(&*in);
            const int box = insuranceBoxes_[insuranceIndex_];
            const int actor = v_.actionNamesActingBox ? box : own;
            if (!a || a->box != actor || (a->code != kPass && a->code != kInsure)) break;
            SeatRecord& s = seats_[size_t(box)];
            // Whole-number division: a bet of 5 can be insured for 2, and a bet of 1 not at all.
            const int32_t half = s.hands[0].bet / 2;
            if (a->code == kInsure && half > 0 && seats_[size_t(own)].money >= half) {
                s.hands[0].insurance = half;
                seats_[size_t(own)].money -= half;
            }
            // An insurance request that cannot be met counts as a pass: the next box is asked
            // either way.
            if (++insuranceIndex_ < insuranceBoxes_.size()) {
                Announce(insuranceBoxes_[insuranceIndex_], 7, out);
            } else {
                // Shows the insurance stakes and the reduced money before step 8.
                SendSnapshot(out);
                Announce(own, 8, out);
                phase_ = Phase::Step8;
            }
            break;
        }
        case Phase::Step8:
            if (const auto* a = std::get_if<ActionMsg>(&*in);
                a && a->code == kStep8Answer && Answers(a->box))
                CheckDealerNatural(out);
            break;
        case Phase::DealerNatural:
            if (const auto* a = std::get_if<ActionMsg>(&*in);
                a && a->code == kReady && Answers(a->box))
                Settle(out);
            break;
        case Phase::Ready9:
            if (const auto* a = std::get_if<ActionMsg>(&*in);
                a && a->code == kReady && a->value == 1 && Answers(a->box))
                BeginTurn(acting_, out, !PlayerBox(acting_));
            break;
        case Phase::Acting:
            if (const auto* a = std::get_if<ActionMsg>(&*in)) Act(*a, out);
            break;
        case Phase::AwaitCards: {
            // The game reports the end of a script once (the three-box program
            // for the own seat last) or shows a bust.
            const auto* shown = std::get_if<CardsShown>(&*in);
            const auto* a = std::get_if<ActionMsg>(&*in);
            if ((shown && shown->box == own) || (a && a->code == kBustShown && Answers(a->box)))
                CardsDone(out);
            break;
        }
        case Phase::Left:
            break;
    }
    return out;
}

}  // namespace bjserver
