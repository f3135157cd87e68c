/*
 * Builds one fixed list pairing each layout name with a function that leads to its place in
 * TilePlaces, then fills the tables by walking that list. The list is made on first use and kept.
 * LoadTilePlaces asks the reader for each name, converts the record with CopyPlace and writes it
 * through the entry's slot function. Names the reader lacks are collected and returned while the
 * load goes on.
 */
#include "TilePlaces.h"

#include <cstdio>

namespace mahjong {

namespace {

// Turns a table member into a plain function, so tables of different sizes share one pointer type.
// Mutable gives null outside a table and the loader writes through the result directly, so the
// counts in BuildNames must stay within the table sizes.
template <auto Member>
TilePlace* Slot(TilePlaces& p, int position, int index) {
    return (p.*Member).Mutable(position, index);
}

std::string Pawn(const std::string& group, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\Pawn_%02d", i);
    return group + buf;
}

std::string Image(const std::string& group, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\Image_%02d", i);
    return group + buf;
}

std::vector<TilePlaceName> BuildNames() {
    std::vector<TilePlaceName> out;
    // 144 wall, 188 body, 120 face, 17 own, 2 touch, 120 score and 160 pool places make 751;
    // change kTilePlaceCount along with any count below.
    out.reserve(kTilePlaceCount);
    auto rows = [&](const std::string& group, int count, auto slot, int position, bool image) {
        for (int i = 0; i < count; ++i)
            out.push_back({image ? Image(group, i) : Pawn(group, i), slot, position, i});
    };
    for (int p = 0; p < 4; ++p) {
        const std::string pos = kPositionNames[size_t(p)];
        rows("TablePawn\\" + pos + "\\Low", 18, &Slot<&TilePlaces::wallLow>, p, false);
        rows("TablePawn\\" + pos + "\\High", 18, &Slot<&TilePlaces::wallHigh>, p, false);
    }
    for (int p = 0; p < 4; ++p) {
        const std::string g = std::string("PlayerPawn\\") + kPositionNames[size_t(p)];
        rows(g + "\\Stand", 17, &Slot<&TilePlaces::handStand>, p, false);
        rows(g + "\\Sit", 17, &Slot<&TilePlaces::handSit>, p, false);
        rows(g + "\\Flower", 8, &Slot<&TilePlaces::flowerBody>, p, false);
        rows(g + "\\Gon", 5, &Slot<&TilePlaces::kongBody>, p, false);
    }
    for (int p = 0; p < 4; ++p) {
        const std::string g = std::string("PlayerPawn\\") + kPositionNames[size_t(p)];
        rows(g + "\\SitImage", 17, &Slot<&TilePlaces::sitFace>, p, true);
        rows(g + "\\FlowerImage", 8, &Slot<&TilePlaces::flowerFace>, p, true);
        rows(g + "\\GonImage", 5, &Slot<&TilePlaces::kongFace>, p, true);
    }
    rows("PlayerPawn\\Down\\StandImage", 17, &Slot<&TilePlaces::ownStandFace>, 0, true);
    for (int i = 0; i < 2; ++i)
        out.push_back({"Touch\\Block_" + std::to_string(i), &Slot<&TilePlaces::touchBlock>, 0, i});
    for (int p = 0; p < 4; ++p) {
        const std::string g = std::string("Score\\") + kPositionNames[size_t(p)];
        rows(g + "\\Hand", 17, &Slot<&TilePlaces::scoreHand>, p, false);
        rows(g + "\\Flower", 8, &Slot<&TilePlaces::scoreFlower>, p, false);
        rows(g + "\\Gon", 5, &Slot<&TilePlaces::scoreKong>, p, false);
    }
    for (int p = 0; p < 4; ++p) {
        const std::string g = std::string("PoolPawn\\") + kPositionNames[size_t(p)];
        for (int i = 0; i < 20; ++i) {
            out.push_back({Pawn(g, i), &Slot<&TilePlaces::discardBody>, p, i});
            // The faces sit in a sibling group: "PoolPawn\Down\Pawn_03" pairs with
            // "PoolPawn\DownImage\Image_03".
            out.push_back({Image(g + "Image", i), &Slot<&TilePlaces::discardFace>, p, i});
        }
    }
    return out;
}

}  // namespace

TilePlace CopyPlace(const LayoutRecord& r) {
    TilePlace t;
    t.frame = r.frame;
    t.x = r.x, t.y = r.y;
    // Per cent becomes a factor: 85 gives 0.85.
    t.scaleX = r.scaleX * 0.01, t.scaleY = r.scaleY * 0.01;
    t.drawFlag1 = r.drawFlag1 != 0, t.drawFlag2 = r.drawFlag2 != 0;
    t.cellWidth = r.cellWidth, t.cellHeight = r.cellHeight;
    return t;
}

const std::vector<TilePlaceName>& TilePlaceNames() {
    static const std::vector<TilePlaceName> names = BuildNames();
    return names;
}

std::vector<std::string> LoadTilePlaces(const LayoutReader& reader, TilePlaces& places) {
    std::vector<std::string> missing;
    for (const auto& n : TilePlaceNames()) {
        // A missing name leaves its place untouched, so tables that were filled before keep their
        // old entry.
        if (auto r = reader.FindImage(n.name))
            *n.slot(places, n.position, n.index) = CopyPlace(*r);
        else
            missing.push_back(n.name);
    }
    return missing;
}

}  // namespace mahjong
