/*
 * Holds the card arithmetic of the round: pay amounts, the reading of a hand, the jackpot count
 * and the choice of the double-up card. The functions keep no state of their own; JackpotStep
 * changes the two amounts passed to it and DoubleUpCard draws from the source it is given. Cards
 * are numbers from 0 to 51 that Rank and Suit split, with the ace as rank 0.
 */
#include "PokerRules.h"

#include <algorithm>

#include "MachineRecords.h"

namespace poker {

std::array<int, kHands> PayAmounts(int bet) {
    std::array<int, kHands> out{};
    for (int h = 0; h < kHands; ++h) out[size_t(h)] = kPayTable[size_t(h)] * (bet == 0 ? 1 : bet);
    return out;
}

// Works upward from draws to the straight flush, each later match replacing the hand and holds
// found before it, so the order of the blocks is the ranking. With hand 0 the holds may still
// suggest a draw.
Evaluation EvaluateHand(const Cards& cards) {
    Evaluation e;
    auto& flags = e.holds;
    // R[5] is a value no rank has, so the last card never pairs with it or
    // runs on from it.
    std::array<int, 6> R{};
    // The ranks are sorted for the pattern tests, while the suits stay in deal order because the
    // flags belong to card positions.
    for (int i = 0; i < kHandCards; ++i) R[size_t(i)] = Rank(cards[size_t(i)]);
    std::sort(R.begin(), R.begin() + kHandCards);
    R[5] = -1;
    std::array<int, kHandCards> S{};
    for (int i = 0; i < kHandCards; ++i) S[size_t(i)] = Suit(cards[size_t(i)]);
    auto clear = [&] { flags.fill(0); };
    auto flagRank = [&](int rank) {
        for (int i = 0; i < kHandCards; ++i)
            if (Rank(cards[size_t(i)]) == rank) flags[size_t(i)] = 1;
    };

    // Flush draw among the first four cards dealt.
    for (int p = 0; p < 4; ++p) {
        int same = 0;
        for (int i = 0; i < 4; ++i) same += S[size_t(i)] == S[size_t(p)];
        // Three of a suit among the first four are enough, and the fifth card joins if it matches.
        // Suits 0, 0, 1, 0, 2 flag the first, second and fourth card.
        if (same >= 3) {
            for (int i = 0; i < kHandCards; ++i)
                if (S[size_t(i)] == S[size_t(p)]) flags[size_t(i)] = 1;
            break;
        }
    }

    // Straight draw.
    int doubled = -1, count = 0;
    std::array<int, kHandCards> run;
    run.fill(-1);
    // Counts steps of one between sorted ranks. An equal rank is remembered and does not break the
    // run. A gap starts it over except before the last card, where 3, 4, 5, 6, 11 must keep its
    // run of four.
    for (int i = 0; i < kHandCards; ++i) {
        const int d = R[size_t(i) + 1] - R[size_t(i)];
        if (d == 0) {
            doubled = R[size_t(i)];
        } else if (d > 1 && i < 3) {
            count = 0;
        } else if (d == 1 && count + 1 < kHandCards) {
            run[size_t(count)] = R[size_t(i)];
            run[size_t(count) + 1] = R[size_t(i) + 1];
            ++count;
        }
    }
    // Three steps make four ranks in a row, which replaces a flush draw.
    if (count >= 3) {
        clear();
        bool passed = false;
        for (int i = 0; i < kHandCards; ++i) {
            const int r = Rank(cards[size_t(i)]);
            // Of a pair inside the run only the second card dealt is held: 3, 4, 4, 5, 6 leaves
            // one 4 to be exchanged.
            if (r == doubled && !passed) {
                passed = true;
                continue;
            }
            if (std::find(run.begin(), run.end(), r) != run.end()) flags[size_t(i)] = 1;
        }
    }

    auto high = [](int r) { return r == 0 || r >= 10; };
    int highPairs = 0, highRank = -1;
    for (int i = 0; i < 4; ++i) {
        if (R[size_t(i)] != R[size_t(i) + 1]) continue;
        if (high(R[size_t(i)])) {
            ++highPairs;
            highRank = R[size_t(i)];
        }
    }
    // Three of a kind counts as two neighbouring pairs and two high pairs also give 2, so exactly
    // 1 means a single pair of jacks or better.
    if (highPairs == 1) {
        e.hand = 8;
        clear();
        flagRank(highRank);
    }
    int twoPairs = 0, pairRanks[2] = {-1, -1};
    for (int i = 0; i < 4; ++i)
        if (R[size_t(i)] == R[size_t(i) + 1] && R[size_t(i) + 1] != R[size_t(i) + 2]) {
            if (twoPairs < 2) pairRanks[twoPairs] = R[size_t(i)];
            ++twoPairs;
        }
    if (twoPairs == 2) {
        e.hand = 7;
        clear();
        flagRank(pairRanks[0]);
        flagRank(pairRanks[1]);
    }
    int triples = 0, tripleRank = -1;
    for (int i = 0; i < 3; ++i)
        if (R[size_t(i)] == R[size_t(i) + 1] && R[size_t(i) + 1] == R[size_t(i) + 2]) {
            ++triples;
            tripleRank = R[size_t(i)];
        }
    // Four of a kind holds two overlapping triples and is left to the later test.
    if (triples == 1) {
        e.hand = 6;
        clear();
        flagRank(tripleRank);
    }
    int straight = 0;
    for (int i = 0; i < 4; ++i) straight += R[size_t(i) + 1] - R[size_t(i)] == 1;
    // An ace sorts first, so ten to king after it gives only three steps; this adds the fourth.
    if (R[0] == 0 && R[1] == 9) ++straight;
    if (straight == 4) {
        e.hand = 5;
        flags.fill(1);
    }
    bool flush = true;
    for (int i = 0; i < 4; ++i) flush &= S[size_t(i)] == S[size_t(i) + 1];
    if (flush) {
        e.hand = 4;
        flags.fill(1);
    }
    if ((R[0] == R[1] && R[1] == R[2] && R[3] == R[4]) ||
        (R[0] == R[1] && R[2] == R[3] && R[3] == R[4])) {
        e.hand = 3;
        flags.fill(1);
    }
    if ((R[0] == R[1] && R[1] == R[2] && R[2] == R[3]) ||
        (R[1] == R[2] && R[2] == R[3] && R[3] == R[4])) {
        e.hand = 2;
        clear();
        // The middle of the sorted ranks belongs to the four whether the odd card is lowest or
        // highest.
        flagRank(R[2]);
    }
    if (straight == 4 && flush) {
        e.hand = 1;
        flags.fill(1);
    }
    return e;
}

int JackpotStep(int& pool, int& win) {
    int d = 13;
    // The last step takes what is left: a pool of 30 moves 13, 13, 4 and then 0, which the caller
    // reads as the end.
    if (int64_t(pool) - 13 <= 0) d = pool;
    pool = machines::ClampAmount(int64_t(pool) - d);
    win = machines::ClampAmount(int64_t(win) + d);
    return d;
}

bool FitsDoubleUp(int card, bool won, int choice) {
    const int r = Rank(card);
    // Rank 6, the seven, wins with either choice and loses with neither.
    if (won) return choice == 0 ? r <= 6 : r >= 6;
    return choice == 0 ? r > 6 : r < 6;
}

int DoubleUpCard(const std::function<uint32_t()>& mixWord0, bool won, int choice,
                 std::span<const int> shown) {
    auto isShown = [&](int v) { return std::find(shown.begin(), shown.end(), v) != shown.end(); };
    for (int n = 0; n < kDoubleUpDraws; ++n) {
        int v = int(mixWord0() % 52u);
        const int r = v % 13;
        if (!won) {
            // No shift can make a seven lose, so it is drawn again.
            if (r == 6) continue;
            // A shift of 7 stays within the suit and lands on the other side of the seven. Card 16
            // has rank 3; if small was chosen and lost, it becomes 23 with rank 10.
            if (r < 6 && choice == 0) v += 7;
            if (r > 6 && choice == 1) v -= 7;
        } else {
            if (r > 6 && choice == 0) v -= 7;
            if (r < 6 && choice == 1) v += 7;
        }
        if (!isShown(v)) return v;
    }
    // The ordered search bounds the work when the draws keep hitting cards already on the table.
    for (int v = 0; v < kDeckCards; ++v)
        if (FitsDoubleUp(v, won, choice) && !isShown(v)) return v;
    return 0;  // never: at least 15 fitting cards are off the table
}

}  // namespace poker
