/*
 * Decides what a hand can do: win, wait for a tile, or claim one. IsWinningHand is the core: it
 * takes out each possible pair and asks IsAllMelds whether the rest splits into threes, and both
 * ready searches try candidate tiles through it. Results stay in the object and are read through
 * the getters until the next search overwrites them; a ready search also overwrites the win
 * patterns. In the calls with first and end, the tiles before first are the laid melds, three
 * places each, and end is exclusive.
 */
#include "PawnLogic.h"

#include <algorithm>

namespace mahjong {

namespace {

constexpr TileCode kMark = 1000;  // above every tile code: sorts to the end

// Every tile 0-33 whose count in the tiles is not 4, ascending.
int ListCandidateTiles(const TileCode* tiles, int count, TileCode* out) {
    // There are four copies of each tile, so one already held four times cannot be waited for.
    std::array<int, kTileKinds> n{};
    for (int i = 0; i < count; ++i)
        if (IsPlayingTile(tiles[i])) ++n[size_t(tiles[i])];
    int k = 0;
    for (TileCode c = 0; c < kTileKinds; ++c)
        if (n[size_t(c)] != 4) out[k++] = c;
    return k;
}

int ListDistinctTiles(const TileCode* tiles, int count, TileCode* out) {
    int k = 0;
    for (int i = 0; i < count; ++i)
        if (std::find(out, out + k, tiles[i]) == out + k) out[k++] = tiles[i];
    return k;
}

// Each tile whose running count becomes exactly 2, in that order.
int ListPairTiles(const TileCode* tiles, int count, TileCode* out) {
    // Indexes by tile code without a check, so the caller must have ruled out other codes, as
    // IsWinningHand does. Three or four copies still list the tile once.
    std::array<int, kTileKinds> n{};
    int k = 0;
    for (int i = 0; i < count; ++i)
        if (++n[size_t(tiles[i])] == 2) out[k++] = tiles[i];
    return k;
}

// Takes out the first two copies only; a third stays and has to fit into a meld.
int RemovePair(const TileCode* tiles, int count, TileCode pair, TileCode* out) {
    int skipped = 0, k = 0;
    for (int i = 0; i < count; ++i) {
        if (tiles[i] == pair && skipped < 2) {
            ++skipped;
            continue;
        }
        out[k++] = tiles[i];
    }
    return k;
}

int Count(const TileCode* hand, int first, int end, TileCode t) {
    int n = 0;
    for (int i = first; i < end; ++i) n += hand[i] == t;
    return n;
}

}  // namespace

int FaceSet(int bodyCell, bool drawFlag) {
    // Cells count in steps of 11. For bodyCell 14, 14 % 11 = 3 gives b = 6 and set 1, or 4 with
    // drawFlag. Set 0 has no draw variant, so the flag leaves it alone.
    const int b = 9 - bodyCell % 11;
    int set = b < 4 ? 0 : b <= 6 ? 1 : b <= 8 ? 2 : 3;
    if (drawFlag && set > 0) set += 3;
    return set;
}

void SortTiles(TileCode* tiles, int count, bool descending) {
    for (int i = 0; i + 1 < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (descending ? tiles[i] < tiles[j] : tiles[j] < tiles[i])
                std::swap(tiles[i], tiles[j]);
}

// Needs the tiles in ascending order and destroys them. Taking a triplet first loses nothing,
// since three equal runs are also three triplets. For t, t+1, t+2, t+2, t+2, t+2 of one suit, the
// run goes first and the triplet is left. No tiles at all count as all melds.
bool IsAllMelds(TileCode* tiles, int count) {
    int i = 0;
    while (i <= count - 3) {
        if (tiles[i] == tiles[i + 1] && tiles[i] == tiles[i + 2]) {
            std::copy(tiles + i + 3, tiles + count, tiles + i);
            count -= 3;
            continue;
        }
        if (IsSuited(tiles[i])) {
            int k = 1;
            std::array<int, 2> at{};
            for (int j = i + 1; j < count && k < 3; ++j) {
                // In sorted order another suit means that no partner for the run can follow.
                // Further copies of the first tile are passed over.
                if (SuitOf(tiles[j]) != SuitOf(tiles[i])) return false;
                if (tiles[j] == tiles[i] + k) at[size_t(k++ - 1)] = j;
            }
            if (k < 3) return false;
            // Marked tiles sort to the end, where the smaller count cuts them off.
            tiles[i] = tiles[at[0]] = tiles[at[1]] = kMark;
            SortTiles(tiles, count, false);
            count -= 3;
            continue;
        }
        // An honour without two more copies stays behind, so count cannot reach 0 and the answer
        // is false.
        ++i;
    }
    return count == 0;
}

// The count is reset before any return, so a failed call leaves no old patterns. The tiles may be
// in any order and are not changed. Each pattern is the pair tile of one way to split the hand; a
// lone pair wins too.
bool cPawnLogic::IsWinningHand(const TileCode* tiles, int count) {
    patternCount_ = 0;
    if (count < 2 || count > kMaxHand) return false;
    for (int i = 0; i < count; ++i)
        if (!IsPlayingTile(tiles[i])) return false;
    std::array<TileCode, kMaxHand + 1> pairs{}, rest{};
    const int np = ListPairTiles(tiles, count, pairs.data());
    for (int p = 0; p < np && patternCount_ < int(patterns_.size()); ++p) {
        const int n = RemovePair(tiles, count, pairs[size_t(p)], rest.data());
        SortTiles(rest.data(), n, false);
        if (IsAllMelds(rest.data(), n)) patterns_[size_t(patternCount_++)] = pairs[size_t(p)];
    }
    return patternCount_ > 0;
}

bool cPawnLogic::FindReadyDiscards(const TileCode* hand, int first, int end) {
    readyCount_ = 0;
    const int n = end - first;
    if (n <= 0 || first < 0 || end > kMaxHand) return false;
    std::array<TileCode, kMaxHand> distinct{}, work{};
    std::array<TileCode, kTileKinds> candidates{};
    const int nd = ListDistinctTiles(hand + first, n, distinct.data());
    // Counts from 0, not first, so copies in laid melds also use up the four.
    const int nc = ListCandidateTiles(hand, end, candidates.data());
    for (int d = 0; d < nd; ++d) {
        std::copy(hand + first, hand + end, work.begin());
        *std::find(work.begin(), work.begin() + n, distinct[size_t(d)]) = kMark;
        // The discard was replaced by kMark, so sorting leaves it in the last place, n - 1. Each
        // candidate then overwrites just that place.
        SortTiles(work.data(), n, false);
        ReadyEntry& e = ready_[size_t(readyCount_)];
        e.discard = distinct[size_t(d)];
        e.waitCount = 0;
        for (int c = 0; c < nc && e.waitCount < int(e.waits.size()); ++c) {
            work[size_t(n - 1)] = candidates[size_t(c)];
            if (!IsWinningHand(work.data(), n)) continue;
            ReadyWait& w = e.waits[size_t(e.waitCount++)];
            w.tile = candidates[size_t(c)];
            w.patternCount = patternCount_;
            w.patterns = patterns_;
        }
        // The entry is filled in place and counted only when it has a wait; otherwise the next
        // discard reuses it.
        if (e.waitCount > 0) ++readyCount_;
    }
    return readyCount_ > 0;
}

bool cPawnLogic::FindWaitingTiles(const TileCode* hand, int count) {
    readyCount_ = 0;
    if (count != 16) return false;
    std::array<TileCode, kTileKinds> candidates{};
    std::array<TileCode, kMaxHand> work{};
    const int nc = ListCandidateTiles(hand, count, candidates.data());
    std::copy(hand, hand + count, work.begin());
    ReadyEntry& e = ready_[0];
    // No discard is involved here, although 0 is also a tile code; readers should use only the
    // waits.
    e.discard = 0;
    e.waitCount = 0;
    for (int c = 0; c < nc && e.waitCount < int(e.waits.size()); ++c) {
        work[16] = candidates[size_t(c)];
        if (!IsWinningHand(work.data(), kMaxHand)) continue;
        ReadyWait& w = e.waits[size_t(e.waitCount++)];
        w.tile = candidates[size_t(c)];
        w.patternCount = patternCount_;
        w.patterns = patterns_;
    }
    if (e.waitCount > 0) readyCount_ = 1;
    return readyCount_ > 0;
}

bool cPawnLogic::CanChow(const TileCode* hand, int first, int end, TileCode t) const {
    if (!IsSuited(t)) return false;
    // One bit per neighbour: 1 for t-2, 2 for t-1, 4 for t+1, 8 for t+2. Holding t-1 and t+1 gives
    // 6, a chow with t in the middle.
    int bits = 0;
    for (int i = first; i < end; ++i) {
        const TileCode h = hand[i];
        if (!IsSuited(h) || SuitOf(h) != SuitOf(t)) continue;
        if (h == t - 2) bits |= 1;
        if (h == t - 1) bits |= 2;
        if (h == t + 1) bits |= 4;
        if (h == t + 2) bits |= 8;
    }
    return (bits & 3) == 3 || (bits & 6) == 6 || (bits & 12) == 12;
}

bool cPawnLogic::CanPong(const TileCode* hand, int first, int end, TileCode t) const {
    return Count(hand, first, end, t) >= 2;
}

bool cPawnLogic::FindKongOptions(const TileCode* hand, int first, int end, TileCode t,
                                 const int* meldKinds) {
    kongCount_ = 0;
    auto add = [&](uint8_t kind, TileCode tile) {
        if (kongCount_ < int(kongs_.size())) kongs_[size_t(kongCount_++)] = {kind, tile};
    };
    // A full hand of 17 means the own turn: t is ignored, and the choices are adding to a laid
    // pong (kind 0) or four of a kind in hand (kind 1). Otherwise three copies of t are needed.
    if (end == kMaxHand) {
        for (int m = 0; meldKinds && m < first / 3; ++m)
            if (meldKinds[m] == kMeldPong && Count(hand, first, end, hand[3 * m]) > 0)
                add(0, hand[3 * m]);
        std::array<int, kTileKinds> n{};
        for (int i = first; i < end; ++i)
            if (IsPlayingTile(hand[i]) && ++n[size_t(hand[i])] == 4) add(1, hand[i]);
    } else {
        int n = 0;
        for (int i = first; i < end; ++i)
            if (hand[i] == t && ++n == 3) add(1, t);
    }
    return kongCount_ > 0;
}

const ReadyEntry* cPawnLogic::GetReadyEntry(int n) const {
    return n >= 0 && n < readyCount_ ? &ready_[size_t(n)] : nullptr;
}

const TileCode* cPawnLogic::GetWinPattern(int n) const {
    return n >= 0 && n < patternCount_ ? &patterns_[size_t(n)] : nullptr;
}

const KongOption* cPawnLogic::GetKongOption(int n) const {
    return n >= 0 && n < kongCount_ ? &kongs_[size_t(n)] : nullptr;
}

ChowOptions ListChowOptions(const TileCode* hand, int first, int end, TileCode t) {
    ChowOptions out;
    if (!IsSuited(t)) return out;
    const std::array<std::array<TileCode, 2>, 3> pairs = {
        {{t + 1, t + 2}, {t - 1, t + 1}, {t - 2, t - 1}}};
    for (const auto& p : pairs) {
        // Keeps a run from crossing into the next suit or below code 0.
        if (p[0] < 0 || p[1] < 0 || !IsSuited(p[0]) || !IsSuited(p[1]) ||
            SuitOf(p[0]) != SuitOf(t) || SuitOf(p[1]) != SuitOf(t))
            continue;
        bool found = false;
        for (int i = first; i < end && !found; ++i) {
            if (hand[i] != p[0]) continue;
            // The second tile is looked for only after the first, so the hand must be in ascending
            // order.
            for (int j = i + 1; j < end && !found; ++j) found = hand[j] == p[1];
        }
        if (found) out.tiles[size_t(out.count++)] = p;
    }
    return out;
}

}  // namespace mahjong
