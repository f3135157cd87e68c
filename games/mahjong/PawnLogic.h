// Tile codes, face cells and the analysis of the own hand that decides which
// claims the player is offered (the server rules on every claim).
#pragma once

#include <array>
#include <cstdint>

namespace mahjong {

// 0-26 suited (suit = code / 9, rank = code % 9), 27-33 honours, 34-41 flowers.
using TileCode = int32_t;
constexpr TileCode kSuitedEnd = 27;
constexpr TileCode kTileKinds = 34;
constexpr TileCode kFirstFlower = 34;
constexpr TileCode kFlowerEnd = 42;
constexpr int kFaceDownCell = 42;  // the face-down cell of the settlement faces
constexpr int kMaxHand = 17;
constexpr int kMaxFlowers = 8;
constexpr int kMaxMelds = 5;
constexpr int kMaxDiscards = 20;
constexpr int kMaxDrawn = 9;

inline bool IsPlayingTile(TileCode t) {
    return t >= 0 && t < kTileKinds;
}
inline bool IsFlower(TileCode t) {
    return t >= kFirstFlower && t < kFlowerEnd;
}
inline bool IsSuited(TileCode t) {
    return t >= 0 && t < kSuitedEnd;
}
inline int SuitOf(TileCode t) {
    return t / 9;
}

// The face set over a body cell: b = 9 - column; sets 1-3 become 4-6 when the
// body's draw flag is set.
int FaceSet(int bodyCell, bool drawFlag);
// Face cell of a tile over a body (hand and flower tiles at positions 0 and 2,
// kongs, seat-draw tiles).
inline int FaceCell(int bodyCell, bool drawFlag, TileCode t) {
    return FaceSet(bodyCell, drawFlag) * 42 + t;
}
// A discard face keeps the set of its layout frame.
inline int DiscardFaceCell(int frameCell, TileCode t) {
    return frameCell / 42 * 42 + t;
}

// Exchange sort; equal tiles are never swapped.
void SortTiles(TileCode* tiles, int count, bool descending);

struct ReadyWait {
    TileCode tile = 0;
    int patternCount = 0;
    std::array<TileCode, 8> patterns{};  // pair tiles
};

struct ReadyEntry {
    TileCode discard = 0;
    int waitCount = 0;
    std::array<ReadyWait, 9> waits{};
};

struct KongOption {
    uint8_t kind = 0;  // 0 add to an exposed pong, 1 four of a kind
    TileCode tile = 0;
};

constexpr int kMeldPong = 1;

class cPawnLogic {
public:
    cPawnLogic() = default;

    bool IsWinningHand(const TileCode* tiles, int count);
    bool FindReadyDiscards(const TileCode* hand, int first, int end);
    bool FindWaitingTiles(const TileCode* hand, int count);
    bool CanChow(const TileCode* hand, int first, int end, TileCode t) const;
    bool CanPong(const TileCode* hand, int first, int end, TileCode t) const;
    // meldKinds holds the kind of each exposed meld (first / 3 of them).
    bool FindKongOptions(const TileCode* hand, int first, int end, TileCode t,
                         const int* meldKinds);

    int GetReadyCount() const { return readyCount_; }
    const ReadyEntry* GetReadyEntry(int n) const;
    int GetWinPatternCount() const { return patternCount_; }
    const TileCode* GetWinPattern(int n) const;
    int GetKongOptionCount() const { return kongCount_; }
    const KongOption* GetKongOption(int n) const;

    static void SortTiles(TileCode* tiles, int count, bool descending) {
        mahjong::SortTiles(tiles, count, descending);
    }

private:
    std::array<TileCode, 8> patterns_{};
    int patternCount_ = 0;
    std::array<ReadyEntry, kMaxHand> ready_{};
    int readyCount_ = 0;
    std::array<KongOption, 4> kongs_{};
    int kongCount_ = 0;
};

// The chow options for discard t, in the order (t+1, t+2), (t-1, t+1),
// (t-2, t-1): each the two hand tiles; at most three.
struct ChowOptions {
    int count = 0;
    std::array<std::array<TileCode, 2>, 3> tiles{};
};
ChowOptions ListChowOptions(const TileCode* hand, int first, int end, TileCode t);

// True when the sorted tiles split into triplets and runs (shortens the list).
bool IsAllMelds(TileCode* tiles, int count);

}  // namespace mahjong
