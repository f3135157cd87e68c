/*
 * Computes the pixel positions of one board from the sizes of its parts, and mixes colours for the
 * board pictures. The functions keep no state; PlaceBoard works upwards from the bottom edge,
 * panel first, then list, then rows and titles.
 */
#include "BoardPlace.h"

#include <algorithm>

namespace {

constexpr int kBottomGap = 5;

}  // namespace

uint32_t BlendColours(uint32_t own, uint32_t back, double w) {
    const double rest = 1.0 - w;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const long double a = static_cast<long double>((own >> shift) & 0xFFu) * w;
        const long double b = static_cast<long double>((back >> shift) & 0xFFu) * rest;
        const auto c = static_cast<uint32_t>(std::clamp<long double>(a + b, 0, 255));
        out |= c << shift;
    }
    return out;
}

// `shown` must not be 0, as it divides the width. With a client of 800 x 600, 4 shown, a panel of
// 180 x 30 and a list 160 wide, board 1 has its panel at (210, 565) and its list at left 220.
BoardPlace PlaceBoard(int n, int shown, BoardSize client, BoardSize panel, BoardSize list,
                      int capHeight) {
    BoardPlace p;
    const int cw = client.width / shown;
    const int top = client.height - kBottomGap - panel.height;
    const int left = n * cw + (cw - panel.width) / 2;
    p.panel = {left, top, panel.width, panel.height};
    const int listLeft = left + (panel.width - list.width) / 2;
    p.list = {listLeft, top - list.height, list.width, list.height};
    p.rows = {listLeft, p.list.top + capHeight};
    p.titles = {p.rows.x + kBoardTitleInset, p.rows.y, list.width, list.height - capHeight};
    return p;
}

int TitleTop(int rowHeight, int titleHeight, int row) {
    return (rowHeight - titleHeight) / 2 + row * rowHeight;
}
