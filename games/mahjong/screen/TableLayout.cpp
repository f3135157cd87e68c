/*
 * Computes where and in which order the table's pieces are drawn, and builds the place names and
 * texts that go with them. These are pure functions of their arguments with constant tables behind
 * them. The order lists matter most: HandOrder and WallOrder fix which tile covers which, and the
 * drawing code walks them as they come, skipping entries that do not apply.
 */
#include "TableLayout.h"

#include <cstdio>

#include "TilePlaces.h"
#include "text/Big5.h"

namespace mahjong::screen {

namespace {
constexpr int kFaceOffsets[2][10] = {{6, 6, 6, 4, 6, 4, 7, 6, 5, 5},
                                     {-55, -50, -50, -48, -44, -42, -39, -38, -37, -37}};
}

int FaceOffset(bool drawFlag, int bodyCell) {
    // The second modulo makes negative cells valid: -1 becomes column 10, which then shares the
    // offset of column 9. Cell 25 is column 3.
    int column = ((bodyCell % 11) + 11) % 11;
    if (column > 9) column = 9;
    return kFaceOffsets[drawFlag ? 1 : 0][column];
}

Point FaceOnBody(float bodyX, float bodyY, float scale, bool drawFlag, int bodyCell, int dx,
                 int dy) {
    // The body's position is cut to whole pixels before the scaled offset is added. Body x 100.6
    // at scale 0.5 with cell 2 and no flag gives 100 + 3 = 103.
    const int bx = int(bodyX + float(dx));
    const int by = int(bodyY + float(dy));
    return {int(float(bx) + float(FaceOffset(drawFlag, bodyCell)) * scale),
            int(float(by) + 4.0f * scale)};
}

namespace {
WallOrderList MakeWallOrder(bool split) {
    WallOrderList list;
    // The lower layer comes first so that the upper one covers it.
    for (int layer : {1, 0}) {
        if (!split) {
            for (int s = 0; s < kWallStacks; ++s) list.Add({layer, s});
            continue;
        }
        // Split order runs inward from both ends and meets between stacks 8 and 9, so tiles
        // overlap towards the middle on either side.
        for (int s = 0; s <= 8; ++s) list.Add({layer, s});
        for (int s = kWallStacks - 1; s >= 9; --s) list.Add({layer, s});
    }
    return list;
}
}  // namespace

const WallOrderList& WallOrder(bool split) {
    // Both lists are built once, on the first call, and returned by reference for each later
    // frame.
    static const WallOrderList plain = MakeWallOrder(false), splitOrder = MakeWallOrder(true);
    return split ? splitOrder : plain;
}

// Lists what to draw at a position, back to front, without looking at the melds; the caller drops
// kongs that do not exist. With 17 tiles, positions 0 and 2 run 0-7 and then 16 down to 8.
HandOrderList HandOrder(int position, int tiles, int flowers) {
    HandOrderList list;
    auto tile = [&](int i) { list.Add({HandPart::Tile, i}); };
    auto flower = [&](int i) { list.Add({HandPart::Flower, i}); };
    auto kongs = [&] {
        for (int m = 0; m < 5; ++m) list.Add({HandPart::Kong, m});
    };
    switch (position) {
        case 0:
        case 2: {
            if (position == 0)
                for (int i = 0; i < flowers; ++i) flower(i);
            // The tiles meet at 8: the right-hand ones come down from the last.
            for (int i = 0; i < tiles && i < 8; ++i) tile(i);
            for (int i = tiles - 1; i >= 8; --i) tile(i);
            if (position == 2)
                for (int i = 0; i < flowers; ++i) flower(i);
            kongs();
            break;
        }
        case 3:
            for (int i = tiles - 1; i >= 0; --i) tile(i);
            for (int i = flowers - 1; i >= 0; --i) flower(i);
            kongs();
            break;
        default:
            for (int i = 0; i < tiles; ++i) {
                tile(i);
                // The fourth tile of a kong follows the middle tile of its meld, so tile 4 is
                // followed by kong 1. Tile 16 yields kong 5, which lies beyond the five melds and
                // must be rejected by the caller.
                if (i % 3 == 1) list.Add({HandPart::Kong, i / 3});
            }
            for (int i = 0; i < flowers; ++i) flower(i);
            break;
    }
    return list;
}

bool HandFaceShown(int slot, bool laidDown, int melds, const MeldLook* meldLooks) {
    if (!laidDown) return false;
    const int m = slot / 3;
    // The test against 5 guards the array, as slots 15 and 16 give 5. A meld count of 0 shows each
    // laid-down face.
    if (m < melds && m < 5 && meldLooks[m].kind == 2 && !meldLooks[m].shown) return false;
    return true;
}

bool KongFaceShown(const MeldLook& meld, bool ownSeat) {
    return meld.shown || ownSeat;
}

// Starts at the own seat and wraps round: own seat 2 gives 2, 3, 0, 1.
std::array<int, 4> SeatLoadOrder(int ownSeat) {
    std::array<int, 4> order{};
    int k = 0;
    for (int s = ownSeat; s < 4; ++s) order[size_t(k++)] = s;
    for (int s = 0; s < ownSeat && k < 4; ++s) order[size_t(k++)] = s;
    return order;
}

std::string InfoPlaceName(int position, const std::string& name) {
    std::string place = "Infomation";
    // Position 0 has no folder level of its own, so its name follows the group directly.
    if (position > 0 && position < 4) place += std::string("\\") + kPositionNames[size_t(position)];
    return place + "\\" + name;
}

std::string PositionPlace(const char* group, int position, const char* name) {
    return std::string(group) + "\\" + kPositionNames[size_t(position & 3)] + "\\" + name;
}

std::string SeatNameText(int position, int seat, const char* name) {
    std::string text = position == 0 ? std::string() : text::B5("暱稱 : ");
    // A null or empty name falls through to a numbered one: seat 0 becomes 玩家0001. The label in
    // front is left out at the own position.
    if (name && *name) return text + name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", seat + 1);
    return text + text::B5("玩家") + buf;
}

std::string SeatMoneyText(int position, int money) {
    return (position == 0 ? std::string() : text::B5("點數 : ")) + std::to_string(money);
}

ScoreRowPlaces ScoreRow(int row) {
    // Written out in full because the last two columns do not keep the even step of 88 that the
    // first four have.
    static constexpr ScoreRowPlaces rows[4] = {{123, 123, 159, 179, 168, 122},
                                               {211, 211, 247, 267, 256, 210},
                                               {299, 299, 335, 355, 343, 298},
                                               {387, 387, 423, 443, 431, 388}};
    return rows[row & 3];
}

int ScoreHeadFrame(int frame, bool resultShown, int mark) {
    // Each head has three cells: plain, mark 0 and any other mark. Frame 7 belongs to the group at
    // 6 and gives 6, 7 or 8, so passing in an earlier result is harmless.
    const int base = frame / 3 * 3;
    if (!resultShown) return base;
    return base + (mark == 0 ? 1 : 2);
}

}  // namespace mahjong::screen
