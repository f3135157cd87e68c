// The fixed numbers and orders of the mahjong table's drawing: face offsets
// on tile bodies, the orders that make a perspective table overlap, place
// names of the seat panels, seat texts and the rows of the score board.
#pragma once

#include <array>
#include <string>

namespace mahjong::screen {

// x offset of a face on a body, by the body's draw flag and its cell column.
// The sheet has 11 columns but the offsets only 10: column 10 takes column 9's.
int FaceOffset(bool drawFlag, int bodyCell);

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};
// Where a face goes on a body drawn at (bodyX, bodyY) with scale s.
Point FaceOnBody(float bodyX, float bodyY, float scale, bool drawFlag, int bodyCell, int dx = 0,
                 int dy = 0);

// Small lists drawn every frame: fixed room, no allocation.
template <typename T, int N>
struct FixedList {
    std::array<T, N> items{};
    int count = 0;
    void Add(const T& t) { items[size_t(count++)] = t; }
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + count; }
};

struct WallSlot {
    int layer = 0, stack = 0;
    bool operator==(const WallSlot&) const = default;
};
constexpr int kWallStacks = 18;
// Plain: layer 1 then layer 0, stacks 0-17. Split: each layer 0-8, then 17
// down to 9. The later drawn lies on top.
using WallOrderList = FixedList<WallSlot, 2 * kWallStacks>;
const WallOrderList& WallOrder(bool split);

enum class HandPart { Tile, Flower, Kong };
struct HandItem {
    HandPart part = HandPart::Tile;
    int index = 0;  // hand slot, flower slot or meld
    bool operator==(const HandItem&) const = default;
};
using HandOrderList = FixedList<HandItem, 17 + 8 + 5>;
// The drawing order of a hand at a screen position: front (0, 2) or side
// (1, 3). Kong items stand for every meld slot that may hold a kong; the
// drawer skips those that are not kongs.
HandOrderList HandOrder(int position, int tiles, int flowers);

// A meld as the hand's drawing reads it.
struct MeldLook {
    int kind = 0;  // 0 chow, 1 pong, 2 kong
    bool shown = false;
};
// A hand slot's face shows when the slot is laid down, except in a concealed
// kong, which stays face down.
bool HandFaceShown(int slot, bool laidDown, int melds, const MeldLook* meldLooks);
// The fourth tile of a kong meld: the face when the meld is shown, or always
// for the own seat.
bool KongFaceShown(const MeldLook& meld, bool ownSeat);

// Screen position of a seat, the own seat at 0 and the next in play order at 3.
inline int PositionOf(int ownSeat, int seat) {
    return ((ownSeat - seat) % 4 + 4) % 4;
}
// The seats in the order LoadSeat takes them: the own seat and the seats
// after it up to 3, then 0 up to the own seat.
std::array<int, 4> SeatLoadOrder(int ownSeat);

// "Infomation[\<position name>]\<name>".
std::string InfoPlaceName(int position, const std::string& name);
// The layout names of a per-position place: "ContinueChun\<pos>\<name>".
std::string PositionPlace(const char* group, int position, const char* name);

// Seat panel texts, Big5. A seat without a name reads as "玩家%04d" of
// seat + 1; the prefixes stand only at the side positions.
std::string SeatNameText(int position, int seat, const char* name);
std::string SeatMoneyText(int position, int money);

// Rows of the score board by row 0-3.
struct ScoreRowPlaces {
    int headY, numberY, nameY, moneyY, plateY, panelY;
};
constexpr int kScoreHeadX = 382, kScoreNumberX = 545, kScoreTextX = 532, kScorePlateX = 432,
              kScorePanelX = 393, kScoreDealerX = 428;
ScoreRowPlaces ScoreRow(int row);
// Rows 0-3 show the seats at positions 0, 3, 2, 1 (play order from the own
// seat).
constexpr std::array<int, 4> kScoreRowPositions = {0, 3, 2, 1};

// The score head's frame for a seat: its base (frame / 3 x 3), + 1 for a
// shown result with mark 0, + 2 with mark 1.
int ScoreHeadFrame(int frame, bool resultShown, int mark);

}  // namespace mahjong::screen
