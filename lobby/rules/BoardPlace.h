// The boards along the bottom edge of the lobby window: where each board's
// panel, list and titles go, and the colour mixing of their pictures.
#pragma once

#include <cstdint>

// Only four columns fit the bottom edge; later boards stay off screen.
inline constexpr int kMaxShownBoards = 4;
// The titles start this far right of their rows.
inline constexpr int kBoardTitleInset = 4;

// Mixes two colours 0x00BBGGRR channel by channel: own x w + back x (1 - w),
// each sum truncated (products and sum at extended precision).
uint32_t BlendColours(uint32_t own, uint32_t back, double w);

struct BoardSize {
    int width = 0, height = 0;
};
struct BoardPoint {
    int x = 0, y = 0;
    bool operator==(const BoardPoint&) const = default;
};
struct BoardRect {
    int left = 0, top = 0, width = 0, height = 0;
    BoardPoint TopLeft() const { return {left, top}; }
    bool operator==(const BoardRect&) const = default;
};

// Where board n of shown boards goes on a client area: the panel, the list
// standing on the panel's top edge, the titles over its rows and the top
// left of row 0.
struct BoardPlace {
    BoardRect panel;
    BoardRect list;
    BoardRect titles;
    BoardPoint rows;
};
BoardPlace PlaceBoard(int n, int shown, BoardSize client, BoardSize panel, BoardSize list,
                      int capHeight);
// Top of a title of titleHeight in row of rowHeight rows, in titles coordinates.
int TitleTop(int rowHeight, int titleHeight, int row);
