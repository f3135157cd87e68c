/*
 * Works out which sheet cells show a number and which keyframes fly a card to its place. Both
 * digit functions run from the units upward, so entry 0 of the result is the last digit on screen,
 * and their power of ten stops growing before it would overflow. CardPath joins a fixed start at
 * the shoe, a straight run to the landing point and a closing kLand keyframe, chosen by variant,
 * path type and entry.
 */
#include "blackjack/Digits.h"

#include <cstdio>

#include "blackjack/Money.h"

namespace blackjack {

std::vector<DigitCell> DigitCells(Point at, int dx, int dy, int64_t value, int count, int divisor,
                                  int cellOffset, bool leftAligned) {
    if (count < 0) count = 0;
    std::vector<DigitCell> out(size_t(count) + 1);
    char text[32];
    const int len = std::snprintf(text, sizeof text, "%lld", (long long)value);
    const int q = DigitDecimals(divisor);
    const bool placed = at.x != 0 && at.y != 0;
    const int64_t mag = value < 0 ? -value : value;
    int64_t h = 1;
    for (int r = 0; r<count; ++r, h = h> INT64_MAX / 10 ? h : h * 10) {
        int digit = int(mag / h % 10);
        const bool blank =
            (value > 0 && h > value) || (value < 0 && -h < value) || (value == 0 && h != 1);
        // Zeros stay up to place q so that the decimals have a digit before the point: value 5
        // with two decimals keeps places 0 to 2 and reads 0.05.
        if (blank && r > q) digit = kBlankDigit;
        DigitCell& d = out[size_t(r)];
        d.cell = cellOffset + digit;
        d.visible = true;
        if (placed) {
            // len counts a minus sign as well, so left-aligned 123 puts its units in slot 2 and
            // -123 in slot 3.
            const int slot = leftAligned ? len - 1 - r : count - 1 - r;
            d.at = {at.x + slot * dx, at.y + slot * dy};
            d.placed = true;
        }
    }
    DigitCell& point = out[size_t(count)];
    if (q > 0) {
        point.cell = kPointCell;
        // The last q slots hold the decimals: with 6 cells and q = 2 the point goes one pixel left
        // of slot 4.
        point.at = {at.x + dx * (count - q) - 1, at.y + dy * (count - q)};
        point.placed = true;
        point.visible = true;
    }
    return out;
}

std::vector<int> PlainDigitCells(int64_t value, int count) {
    std::vector<int> out(size_t(count < 0 ? 0 : count), kBlankDigit);
    const int64_t mag = value < 0 ? -value : value;
    int64_t h = 1;
    for (int i = 0; i<count; ++i, h = h> INT64_MAX / 10 ? h : h * 10) {
        // Zero matches neither test, so value 0 gives 0 in all cells, where DigitCells blanks the
        // places above q.
        const bool blank = (value > 0 && value < h) || (value < 0 && -h < value);
        out[size_t(i)] = blank ? kBlankDigit : int(mag / h % 10);
    }
    return out;
}

namespace {

struct Bases {
    Point only, first, second;
};

// Landing bases by path type 1-6.
constexpr Bases k018Bases[6] = {
    {{629, 255}, {691, 255}, {577, 255}}, {{422, 290}, {481, 290}, {370, 290}},
    {{90, 218}, {120, 218}, {50, 218}},   {{190, 400}, {220, 400}, {150, 400}},
    {{211, 282}, {262, 282}, {159, 282}}, {{350, 78}, {350, 78}, {350, 78}},
};
constexpr Bases k010Bases[6] = {
    {{380, 388}, {410, 388}, {340, 388}}, {{190, 338}, {220, 338}, {150, 338}},
    {{90, 218}, {120, 218}, {50, 218}},   {{680, 208}, {710, 208}, {640, 208}},
    {{575, 338}, {605, 338}, {535, 338}}, {{350, 78}, {380, 78}, {310, 78}},
};

}  // namespace

std::vector<Keyframe> CardPath(const BlackjackVariant& v, int pathType, int entry) {
    if (pathType < 1 || pathType > 6 || entry < 0 || entry >= 30) return {};
    // Entries 0-9 are the card places of an unsplit hand, 10-19 those of the first split hand and
    // 20-29 those of the second. Entry 23 is place 3 of the second, and on scaled path 1 it lands
    // at 577 + 30, 255 + 30.
    const int group = entry / 10, placeNo = entry % 10;
    const bool scaled = v.flightScaled;
    const Bases& b = (scaled ? k018Bases : k010Bases)[pathType - 1];
    const Point base = group == 0 ? b.only : group == 1 ? b.first : b.second;
    // Game010's path 4 fans the cards to the right only.
    const bool flat = !scaled && pathType == 4;
    const Point land{base.x + 10 * placeNo, base.y + (flat ? 0 : 10 * placeNo)};

    std::vector<Keyframe> path;
    if (scaled) {
        const Keyframe shoe[5] = {{{660, 13}, 0, 0, 60, 70, 100, keyframe::kShowFace},
                                  {{610, 43}, 0, 0, 65, 50, 100, keyframe::kShowFace},
                                  {{580, 13}, 0, 0, 75, 50, 100, keyframe::kShowFace},
                                  {{564, 3}, 0, 0, 85, 50, 100, keyframe::kShowFace},
                                  {{532, 3}, 0, 0, 100, 20, 100, keyframe::kShowFace}};
        path.assign(std::begin(shoe), std::end(shoe));
    } else {
        const Keyframe shoe[4] = {{{628, 3}, 1, 0, 100, 70, 100, keyframe::kShowFace},
                                  {{596, 3}, 0, 0, 100, 60, 100, keyframe::kShowFace},
                                  {{564, 3}, 0, 0, 100, 50, 100, keyframe::kShowFace},
                                  {{532, 3}, 0, 0, 100, 20, 100, keyframe::kShowFace}};
        path.assign(std::begin(shoe), std::end(shoe));
    }
    Point from{500, 65};
    if (!scaled && group == 1) from = {530, 65};
    if (!scaled && group == 2) from = {460, 65};
    // Five steps, the fifth at the landing point; one less for the last place
    // (of the dealer only in Game010's paths).
    const bool shorter = placeNo == 9 && (scaled || pathType == 6);
    const int steps = shorter ? 4 : 5;
    for (int j = 0; j < steps; ++j) {
        // The run is cut in quarters, so the full five steps reach the landing point at j = 4. The
        // short run goes from the halfway point straight to the landing point.
        const Point at = j == steps - 1 ? land
                                        : Point{from.x + (land.x - from.x) * j / 4,
                                                from.y + (land.y - from.y) * j / 4};
        path.push_back({at, 0, 0, 100, 0, 100, keyframe::kShowDealt});
    }
    // Machine::AnimateCards writes the card into the hand at this keyframe; without it the card
    // would fly but not arrive.
    path.push_back({land, 0, 0, 100, 0, 100, keyframe::kLand});
    return path;
}

}  // namespace blackjack
