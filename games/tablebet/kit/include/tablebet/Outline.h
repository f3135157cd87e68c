// Bet area outlines: the one description of a table layout from which the
// area maps are generated at build time and the table pictures are drawn, so
// that a drawn area is the area hit.
//
// Text format, one item a line, '#' starts a comment:
//   rect AREA LEFT TOP RIGHT BOTTOM   a point hits when left <= x < right and
//                                     top <= y < bottom; later rects win
//   seat AREA X Y                     the bottom chip of the area's stack
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tablebet {

struct OutlineRect {
    int area = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

struct OutlineSeat {
    int area = 0;
    int x = 0, y = 0;
};

struct Outline {
    std::vector<OutlineRect> rects;
    std::vector<OutlineSeat> seats;
};

// Parses an outline; on a malformed line returns nothing and says which in
// error (when given).
std::optional<Outline> ParseOutline(std::string_view text, std::string* error = nullptr);

// The area of every screen cell (y * width + x), painted in order; 0 = none.
std::vector<int> PaintOutline(const Outline& outline, int width = 800, int height = 600);

}  // namespace tablebet
