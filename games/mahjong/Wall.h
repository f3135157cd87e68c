// The wall on the table: four sides of 18 stacks of two layers (36 tiles a
// side), a front draw point and a back draw point, and which wall tile
// pictures are still standing and in which look.
#pragma once

#include <array>
#include <cstddef>

namespace mahjong {

struct WallTile {
    int side = 0, stack = 0, layer = 0;
    bool operator==(const WallTile&) const = default;
};

class TableWall {
public:
    static constexpr int kSides = 4, kStacks = 18, kLayers = 2, kPerSide = 36;

    // Every tile standing, in the second look (cells + 11).
    void Reset();
    // The draw points from the own seat's wind a, the wind w of the broken
    // wall and the break point: side 0 when w = a, 3 when w = a + 1, 2 when
    // w = a + 2, 1 when w = a + 3; front index and tiles left = break point
    // (a break point of 0 starts the back draws on the side before).
    void SetUp(int ownWind, int brokenWind, int breakPoint);

    WallTile DrawFromFront();
    WallTile DrawFromBack();  // then MarkLastTiles
    // The sixteen tiles the back draws take next get the first look.
    void MarkLastTiles();

    int FrontSide() const { return frontSide_; }
    int FrontIndex() const { return frontIndex_; }
    int BackSide() const { return backSide_; }
    int BackLeft() const { return backLeft_; }
    bool Standing(const WallTile& t) const { return standing_[Index(t)]; }
    bool FirstLook(const WallTile& t) const { return firstLook_[Index(t)]; }
    int Standing() const;

    static int SideOf(int ownWind, int brokenWind);

private:
    static std::size_t Index(const WallTile& t) {
        return std::size_t((t.side * kLayers + t.layer) * kStacks + t.stack);
    }
    void Take(const WallTile& t) { standing_[Index(t)] = false; }

    std::array<bool, kSides * kLayers * kStacks> standing_{}, firstLook_{};
    int frontSide_ = 0, frontIndex_ = 0, backSide_ = 0, backLeft_ = kPerSide;
};

}  // namespace mahjong
