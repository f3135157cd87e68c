/*
 * Runs video poker hands on the table's own deck, credit and pool. A deal takes the bet, shuffles
 * and remembers the pool it showed; the draw replaces unheld cards, values the hand and credits
 * the win, which becomes the stake of a double-up. What the game claims about its cards or bet is
 * compared and logged, but the hand and bet kept from the deal decide the pay.
 */
#include "PokerTable.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <utility>

namespace machineserver {

namespace {
// Cards run 0 to 51, thirteen to a suit: rank 0 is the ace, 9 the ten, and 10 to 12 jack, queen
// and king.
int Rank(int card) {
    return card % 13;
}
int Suit(int card) {
    return card / 13;
}
}  // namespace

int StandardHand(const poker::Cards& cards) {
    std::array<int, 13> count{};
    for (int c : cards) ++count[size_t(Rank(c))];
    bool flush = true;
    for (int c : cards) flush &= Suit(c) == Suit(cards[0]);
    std::vector<int> groups;
    for (int n : count)
        if (n) groups.push_back(n);
    // The largest group comes first, so a full house reads 3 2 and two pairs read 2 2 1. Five
    // groups mean five different ranks, which a straight needs.
    std::sort(groups.rbegin(), groups.rend());
    bool straight = false;
    if (groups.size() == 5) {
        int lo = 13, hi = -1;
        for (int r = 0; r < 13; ++r)
            if (count[size_t(r)]) lo = std::min(lo, r), hi = std::max(hi, r);
        // Five different ranks spanning 4 are a run, ace to five included. Ten to ace spans 0 to
        // 12, so it is named separately.
        straight = hi - lo == 4 || (count[0] && count[9] && count[10] && count[11] && count[12]);
    }
    if (straight && flush) return 1;
    if (groups[0] == 4) return 2;
    if (groups[0] == 3 && groups[1] == 2) return 3;
    if (flush) return 4;
    if (straight) return 5;
    if (groups[0] == 3) return 6;
    if (groups[0] == 2 && groups[1] == 2) return 7;
    // A single pair counts from jacks up or as aces; a pair of tens, rank 9, falls through to 0.
    if (groups[0] == 2)
        for (int r : {0, 10, 11, 12})
            if (count[size_t(r)] == 2) return 8;
    return 0;
}

// StandardHand vouches for the single suit, and the rank mask then tells ten to ace from the lower
// straight flushes.
bool RoyalFlush(const poker::Cards& cards) {
    if (StandardHand(cards) != 1) return false;
    int mask = 0;
    for (int c : cards) mask |= 1 << Rank(c);
    return mask == (1 << 0 | 1 << 9 | 1 << 10 | 1 << 11 | 1 << 12);
}

PokerTable::PokerTable(int32_t credit, uint32_t seed) : rng_(seed), credit_(credit) {}

void PokerTable::Mismatch(std::string text) {
    std::fprintf(stderr, "poker-server: %s\n", text.c_str());
    mismatches_.push_back(std::move(text));
}

// Clears the last hand's position and jackpot flag first, so a scripted jackpot lasts for one
// hand. A scripted deck leaves the generator untouched.
void PokerTable::Shuffle() {
    next_ = 0;
    scriptedJackpot_ = false;
    if (!script_.empty()) {
        deck_ = std::move(script_.front().deck);
        scriptedJackpot_ = script_.front().jackpot;
        script_.pop_front();
        // A short script goes on with the cards it has not named.
        for (int c = 0; c < poker::kDeckCards; ++c)
            if (std::find(deck_.begin(), deck_.end(), c) == deck_.end()) deck_.push_back(c);
        return;
    }
    deck_.resize(poker::kDeckCards);
    // Starts again from sorted order, so the deck depends on the generator's state and not on the
    // previous deck.
    std::iota(deck_.begin(), deck_.end(), 0);
    std::shuffle(deck_.begin(), deck_.end(), rng_);
}

// Gives card 0 once the deck is used up, or before the first Shuffle.
int PokerTable::Next() {
    return next_ < deck_.size() ? deck_[next_++] : 0;
}

std::vector<std::vector<uint8_t>> PokerTable::ReleaseHeld() {
    return std::exchange(held_, {});
}

std::vector<std::vector<uint8_t>> PokerTable::Handle(std::span<const uint8_t> msg) {
    std::string why;
    const auto req = poker::DecodeRequest(msg, &why);
    if (!req) {
        std::fprintf(stderr, "poker-server: ignored message: %s\n", why.c_str());
        return {};
    }
    poker::Reply r;
    r.id = req->id;
    switch (req->id) {
        case poker::kDeal: {
            int32_t bet = req->bet;
            // A refused bet still gets a hand, dealt at bet 0: the credit stays as it was and a
            // pay hand wins 0.
            if (bet <= 0 || bet > 1000 || bet > credit_) {
                Mismatch("bet " + std::to_string(bet) + " refused at credit " +
                         std::to_string(credit_));
                bet = 0;
            }
            bet_ = bet;
            credit_ -= bet;
            pool_ += bet / 20;
            Shuffle();
            for (auto& c : hand_) c = Next();
            dealtPool_ = pool_;
            r.pool = pool_;
            r.cards = hand_;
            return {poker::Encode(r)};
        }
        case poker::kDraw: {
            if (req->cards != hand_) Mismatch("game's cards differ from the hand dealt");
            if (req->bet != bet_)
                Mismatch("game's bet " + std::to_string(req->bet) + ", dealt at " +
                         std::to_string(bet_));
            // Any hold other than 1 replaces the card, from left to right.
            for (int i = 0; i < poker::kHandCards; ++i)
                if (req->holds[size_t(i)] != 1) hand_[size_t(i)] = Next();
            const int hand = StandardHand(hand_);
            // Hands count from 1 and the pay table from 0: three of a kind is hand 6, entry 5, and
            // pays 300 on a bet of 100.
            r.win = hand ? poker::kPayTable[size_t(hand - 1)] * bet_ : 0;
            r.jackpot = RoyalFlush(hand_) || scriptedJackpot_;
            credit_ += r.win;
            // Taken before the jackpot is added, so the reply's money holds the win but not the
            // pool.
            r.money = credit_;
            r.cards = hand_;
            stake_ = r.win;
            if (r.jackpot) {
                credit_ += dealtPool_;
                pool_ = kPokerPoolStart;
                stake_ = 0;  // a jackpot hand is collected, never doubled
            }
            // The hand is already settled here; just its reply waits for ReleaseHeld.
            if (holdDraws_) {
                held_.push_back(poker::Encode(r));
                return {};
            }
            return {poker::Encode(r)};
        }
        case poker::kDouble: {
            int outcome = 0;
            if (!doubles_.empty()) {
                outcome = doubles_.front();
                doubles_.pop_front();
            } else {
                outcome = int(rng_() % 2);
            }
            // The win is already in the credit, so it is taken back before the outcome decides:
            // 1200 with stake 300 goes to 900, then to 1500 on a 1.
            credit_ -= stake_;
            if (outcome == 1) {
                stake_ *= 2;
                credit_ += stake_;
            } else {
                stake_ = 0;
            }
            r.outcome = outcome;
            return {poker::Encode(r)};
        }
        case poker::kLeave:
            return {poker::EncodeLeaveReply()};
        default:
            return {};
    }
}

}  // namespace machineserver
