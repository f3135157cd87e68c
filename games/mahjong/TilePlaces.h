// Where every tile sprite of the table stands: the tile place tables read
// from the screen layout, and the one list of the places they look up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mahjong {

// Screen positions 0-3; the own seat sits at 0.
constexpr std::array<const char*, 4> kPositionNames = {"Down", "Left", "Top", "Right"};

// A layout record as the screen reader finds it.
struct LayoutRecord {
    int32_t x = 0, y = 0, cellWidth = 0, cellHeight = 0, frame = 0;
    uint16_t drawFlag1 = 0, drawFlag2 = 0;
    int32_t scaleX = 100, scaleY = 100;  // per cent
};

class LayoutReader {
public:
    virtual ~LayoutReader() = default;
    virtual std::optional<LayoutRecord> FindImage(const std::string& name) const = 0;
};

struct TilePlace {
    int32_t frame = 0;
    int32_t x = 0, y = 0;
    double scaleX = 0, scaleY = 0;
    bool drawFlag1 = false, drawFlag2 = false;
    int32_t cellWidth = 0, cellHeight = 0;
};

TilePlace CopyPlace(const LayoutRecord& r);

// One table of places: positions x count (positions 1 for the own-only and
// touch tables).
template <int Positions, int Count>
class PlaceTable {
public:
    static constexpr int kPositions = Positions;
    static constexpr int kCount = Count;
    const TilePlace* At(int position, int index) const {
        if (position < 0 || position >= Positions || index < 0 || index >= Count) return nullptr;
        return &places_[size_t(position)][size_t(index)];
    }
    TilePlace* Mutable(int position, int index) {
        return const_cast<TilePlace*>(static_cast<const PlaceTable&>(*this).At(position, index));
    }

private:
    std::array<std::array<TilePlace, Count>, Positions> places_{};
};

struct TilePlaces {
    PlaceTable<4, 18> wallLow, wallHigh;
    PlaceTable<4, 17> handStand, handSit;
    PlaceTable<4, 8> flowerBody;
    PlaceTable<4, 5> kongBody;
    PlaceTable<4, 17> sitFace;
    PlaceTable<4, 8> flowerFace;
    PlaceTable<4, 5> kongFace;
    PlaceTable<1, 17> ownStandFace;
    PlaceTable<1, 2> touchBlock;
    PlaceTable<4, 17> scoreHand;
    PlaceTable<4, 8> scoreFlower;
    PlaceTable<4, 5> scoreKong;
    PlaceTable<4, 20> discardBody, discardFace;
};

constexpr int kTilePlaceCount = 751;

// Every tile place name in loading order, each with its slot in the tables.
struct TilePlaceName {
    std::string name;
    TilePlace* (*slot)(TilePlaces&, int position, int index);
    int position, index;
};
const std::vector<TilePlaceName>& TilePlaceNames();

// Fills every table; returns the names the layout lacks (their places stay
// zero).
std::vector<std::string> LoadTilePlaces(const LayoutReader& reader, TilePlaces& places);

}  // namespace mahjong
