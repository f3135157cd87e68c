// The checks of every mahjong message decoder, shared by the fuzz targets.
#pragma once

#include <cstdlib>
#include <type_traits>

#include "MahjongMessages.h"

namespace fuzz {

namespace mahjong_check {

using namespace mahjong;

// Both bounds are allowed values, so callers pass size - 1 for an index and the size itself for a
// count.
inline void In(int32_t v, int32_t lo, int32_t hi) {
    if (v < lo || v > hi) std::abort();
}
// Zero is the lowest value accepted, so a record that marks an empty place with a negative tile
// would abort here.
template <class W>
void Tiles(const W& w, int32_t hi) {
    for (int32_t t : w) In(t, 0, hi);
}

// The indexes the game takes from each record.
inline void Indexes(const ServerMessage& m) {
    // The lambda is compiled once for each record type, and if constexpr drops the blocks that
    // read fields the type does not have. A type named in no block passes unchecked, so a new
    // record with indexes needs its own block.
    std::visit(
        [](const auto& r) {
            using T = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<T, SeatInfo> || std::is_same_v<T, TurnPrompt> ||
                          std::is_same_v<T, PongMessage> || std::is_same_v<T, ChowMessage> ||
                          std::is_same_v<T, SeatServerPlayed> || std::is_same_v<T, HeavenlyReady>)
                In(r.seat, 0, 3);
            if constexpr (std::is_same_v<T, DiscardMessage>) {
                // A discard must be below kTileKinds, while drawn tiles and a player's own
                // starting tiles may run up to kFlowerEnd - 1.
                In(r.seat, 0, 3), In(r.slot, 0, kMaxHand - 1), In(r.tile, 0, kTileKinds - 1);
            }
            if constexpr (std::is_same_v<T, DrawMessage> || std::is_same_v<T, KongMessage>) {
                In(r.seat, 0, 3), In(r.drawn, 0, kMaxDrawn), Tiles(r.tiles, kFlowerEnd - 1);
            }
            if constexpr (std::is_same_v<T, TableStart> || std::is_same_v<T, NextHand>) {
                int seen = 0;
                // Each wind sets one bit, so four different winds give 1 + 2 + 4 + 8 = 15, while
                // 0, 1, 1, 3 gives only 11 and aborts. The range check has to come before the
                // shift, which is undefined for a negative or too large wind.
                for (int32_t w : r.setup.winds) In(w, 0, 3), seen |= 1 << w;
                if (seen != 15) std::abort();
                In(r.setup.breakPoint, 0, 35), In(r.setup.handNumber, 0, 15);
                Tiles(r.setup.ownTiles, kFlowerEnd - 1);
            }
            if constexpr (std::is_same_v<T, FlowerReveal>) {
                for (size_t s = 0; s < 4; ++s) {
                    // The count is checked first because it bounds the loop that reads the
                    // flowers; entries past the count are not looked at.
                    In(r.counts[s], 0, kMaxFlowers);
                    for (int32_t i = 0; i < r.counts[s]; ++i)
                        In(r.flowers[s][size_t(i)], kFirstFlower, kFlowerEnd - 1);
                }
            }
            if constexpr (std::is_same_v<T, HandResult>) {
                In(r.winner, 0, 3);
                for (const auto& h : r.hands) Tiles(h, kTileKinds - 1);
                // The seat is checked only when its flag is set, and the robbed seat and meld
                // below only when their item is present; otherwise their values are left open.
                if (r.onlyFor) In(r.onlyForSeat, 0, 3);
                if (r.items[kRobbedKongItem])
                    In(r.robbedSeat, 0, 3), In(r.robbedMeld, 0, kMaxMelds - 1);
            }
            if constexpr (std::is_same_v<T, TableSync>) {
                for (size_t s = 0; s < 4; ++s) {
                    In(r.flowerCounts[s], 0, kMaxFlowers), In(r.meldCounts[s], 0, kMaxMelds);
                    In(r.tileCounts[s], 0, kMaxHand), Tiles(r.hands[s], kTileKinds - 1);
                }
            }
            if constexpr (std::is_same_v<T, DiscardPools>)
                for (int32_t c : r.counts) In(c, 0, kMaxDiscards);
            if constexpr (std::is_same_v<T, SeatInfo> || std::is_same_v<T, LeaverNote>)
                if (r.name.size() > 24) std::abort();
        },
        m);
}

inline void Indexes(const GameMessage& m) {
    if (const auto* c = std::get_if<ClaimMessage>(&m)) {
        In(c->kind, kClaimChow, kClaimPass);
        // The number of waits is checked for a ready claim only; other kinds may carry any value
        // there.
        if (c->kind == kClaimReady) In(c->waitCount, 0, ClaimMessage::kMaxWaits);
    }
    if (const auto* d = std::get_if<DiscardRequest>(&m)) In(d->slot, 0, kMaxHand - 1);
}

// The first encoding is compared with the second and not with the input, so input bytes that the
// decoder ignores do not count as a difference. The overload of Indexes follows from the decoded
// type and runs before anything is encoded.
template <class Decode, class Encode>
inline void Stable(std::span<const uint8_t> msg, Decode decode, Encode encode) {
    const auto first = decode(msg, nullptr);
    if (!first) return;
    Indexes(*first);
    const auto once = encode(*first);
    const auto again = decode(once, nullptr);
    if (!again || encode(*again) != once) std::abort();
}

}  // namespace mahjong_check

// Aborts when a mahjong decoder accepts what the game cannot index, or
// when what it decodes does not encode back stably.
inline void CheckMahjongMessage(std::span<const uint8_t> msg) {
    using namespace mahjong_check;
    using namespace mahjong;
    Stable(msg, DecodeServerMessage, EncodeServerMessage);
    Stable(msg, DecodeGameMessage, EncodeGameMessage);
}

}  // namespace fuzz
