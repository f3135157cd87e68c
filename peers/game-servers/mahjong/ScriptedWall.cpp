/*
 * Lays out a whole wall in dealing order, so that a table reading it front first gives each seat
 * the tiles asked for. DealtWall starts from four of every kind below the flowers, spends them on
 * hands and draws, and appends what is left; FirstDrawWinScript pairs such a wall with fixed winds
 * and break dice.
 */
#include "ScriptedWall.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace mahjongserver {

using namespace mahjong;

std::vector<TileCode> DealtWall(std::array<std::vector<TileCode>, 4> hands, TileCode seventeenth,
                                const std::vector<TileCode>& draws) {
    std::map<TileCode, int> left;
    for (TileCode c = 0; c < kTileKinds; ++c) left[c] = 4;
    bool ok = true;
    // The range test comes before the count, so an out-of-range code adds no entry to the map,
    // whose leftovers are later appended to the wall.
    auto take = [&](TileCode c) { ok = ok && c >= 0 && c < kTileKinds && --left[c] >= 0; };
    for (auto& h : hands) {
        ok = ok && h.size() <= 16;
        for (TileCode c : h) take(c);
    }
    take(seventeenth);
    for (TileCode c : draws) take(c);
    if (!ok) return {};
    const std::vector<TileCode> quiet = {9,  10, 11, 12, 13, 14, 15, 16, 17,
                                         23, 24, 25, 26, 27, 29, 31, 32};
    std::vector<TileCode> all(kTileKinds);
    std::iota(all.begin(), all.end(), 0);
    for (auto& h : hands) {
        auto fillFrom = [&](const std::vector<TileCode>& kinds, bool distinct) {
            for (TileCode c : kinds) {
                if (h.size() >= 16) return;
                if (left[c] == 0 || (distinct && std::find(h.begin(), h.end(), c) != h.end()))
                    continue;
                --left[c];
                h.push_back(c);
            }
        };
        fillFrom(quiet, true);
        fillFrom(all, true);
        while (h.size() < 16) {
            const size_t before = h.size();
            fillFrom(all, false);
            if (h.size() == before) return {};  // the draws took every tile
        }
    }
    std::vector<TileCode> wall;
    // Four rounds of four tiles a seat: block 5 is seat 1's second round and takes its tiles 4 to
    // 7. The dealer's 17th then lands at index 64 and the first draw at 65.
    for (int block = 0; block < 16; ++block)
        for (int i = 0; i < 4; ++i)
            wall.push_back(hands[size_t(block % 4)][size_t(block / 4 * 4 + i)]);
    wall.push_back(seventeenth);
    wall.insert(wall.end(), draws.begin(), draws.end());
    for (auto [c, n] : left) wall.insert(wall.end(), size_t(n), c);
    // Up to 35 listed draws, at indexes 65 to 99, stay ahead of the flowers; a longer list would
    // be split by them.
    const auto flowersAt = wall.begin() + std::min<long>(100, long(wall.size()));
    std::vector<TileCode> flowers(size_t(kFlowerEnd - kFirstFlower));
    std::iota(flowers.begin(), flowers.end(), kFirstFlower);
    wall.insert(flowersAt, flowers.begin(), flowers.end());
    return wall;
}

Script FirstDrawWinScript() {
    Script s;
    s.winds = {0, 1, 2, 3};
    s.breakDice = std::array<int, 3>{1, 2, 3};
    s.walls = {DealtWall({{{}, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5}, {}, {}}}, 33, {5})};
    return s;
}

}  // namespace mahjongserver
