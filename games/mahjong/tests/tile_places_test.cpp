/*
 * Checks that each named layout place is loaded into its own slot of TilePlaces. An in-memory
 * reader supplies records keyed by name, LoadTilePlaces copies them in and returns the names it
 * couldn't find, and the name list's slot function leads back to the place to compare. The last
 * test covers the accessors, which give null outside their table.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "TilePlaces.h"

namespace {

using namespace mahjong;

// Stands in for the layout file. A name not in the map gives nullopt, which is how a test makes a
// place missing.
class MapReader : public LayoutReader {
public:
    std::optional<LayoutRecord> FindImage(const std::string& name) const override {
        auto it = places.find(name);
        if (it == places.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, LayoutRecord> places;
};

TEST(TilePlaces, EveryListedPlaceFillsItsOwnSlot) {
    const auto& names = TilePlaceNames();
    ASSERT_EQ(names.size(), size_t(kTilePlaceCount));
    std::set<std::string> unique;
    for (const auto& n : names) unique.insert(n.name);
    EXPECT_EQ(unique.size(), names.size());
    // Spot names of each table.
    for (const char* n :
         {"TablePawn\\Down\\Low\\Pawn_00", "TablePawn\\Right\\High\\Pawn_17",
          "PlayerPawn\\Left\\Stand\\Pawn_16", "PlayerPawn\\Top\\Gon\\Pawn_04",
          "PlayerPawn\\Right\\FlowerImage\\Image_07", "PlayerPawn\\Down\\StandImage\\Image_16",
          "Touch\\Block_1", "Score\\Top\\Flower\\Pawn_07", "PoolPawn\\Left\\Pawn_19",
          "PoolPawn\\LeftImage\\Image_19"})
        EXPECT_TRUE(unique.count(n)) << n;

    MapReader reader;
    int i = 0;
    for (const auto& n : names) {
        LayoutRecord r;
        // x is the running index and so unique, which lets a later check tell exactly whose record
        // a slot received.
        r.x = i, r.y = -i, r.frame = i % 55, r.cellWidth = 30, r.cellHeight = 40;
        // i & 2 gives 2 and not 1, so the loader must test for non-zero. Scales are percentages:
        // 200 must arrive as 2.0.
        r.drawFlag1 = uint16_t(i & 1), r.drawFlag2 = uint16_t(i & 2), r.scaleX = 50, r.scaleY = 200;
        reader.places[n.name] = r;
        ++i;
    }
    TilePlaces places;
    EXPECT_TRUE(LoadTilePlaces(reader, places).empty());
    // Each slot got the record of its own name.
    std::set<const TilePlace*> slots;
    i = 0;
    for (const auto& n : names) {
        const TilePlace* p = n.slot(places, n.position, n.index);
        ASSERT_NE(p, nullptr) << n.name;
        // Two names that lead to the same slot would shrink this set below the number of names.
        slots.insert(p);
        EXPECT_EQ(p->x, i) << n.name;
        EXPECT_EQ(p->drawFlag1, (i & 1) != 0);
        EXPECT_EQ(p->drawFlag2, (i & 2) != 0);
        EXPECT_DOUBLE_EQ(p->scaleY, 2.0);
        ++i;
    }
    EXPECT_EQ(slots.size(), names.size());
    // Position 1 is Left, so the accessor and the place name must agree on the order of positions.
    EXPECT_EQ(places.discardFace.At(1, 19)->x, reader.places["PoolPawn\\LeftImage\\Image_19"].x);
}

TEST(TilePlaces, MissingPlacesAreNamedAndStayZero) {
    MapReader reader;
    for (const auto& n : TilePlaceNames()) reader.places[n.name].x = 9;
    reader.places.erase("Touch\\Block_0");
    reader.places.erase("PoolPawn\\TopImage\\Image_03");
    TilePlaces places;
    // The result follows the order of the place list, Touch before PoolPawn, and not the
    // alphabetical order of the map.
    EXPECT_EQ(LoadTilePlaces(reader, places),
              (std::vector<std::string>{"Touch\\Block_0", "PoolPawn\\TopImage\\Image_03"}));
    EXPECT_EQ(places.touchBlock.At(0, 0)->x, 0);
    // The neighbour still gets its 9, so a missing place doesn't stop the load.
    EXPECT_EQ(places.touchBlock.At(0, 1)->x, 9);
    EXPECT_EQ(places.discardFace.At(2, 3)->x, 0);
}

// The first argument is the position and the second the index. Walls have indexes 0 to 17 and
// discards 0 to 19, while ownStandFace has just position 0.
TEST(TilePlaces, AccessorsAreNullOutOfRange) {
    TilePlaces p;
    EXPECT_EQ(p.wallLow.At(4, 0), nullptr);
    EXPECT_EQ(p.wallLow.At(0, 18), nullptr);
    EXPECT_EQ(p.ownStandFace.At(1, 0), nullptr);
    EXPECT_EQ(p.discardBody.At(-1, 0), nullptr);
    EXPECT_NE(p.discardBody.At(3, 19), nullptr);
}

}  // namespace
