/*
 * Reads a table outline and paints it into a grid of area numbers. ParseOutline stops at the first
 * bad line, so the rects it hands to PaintOutline have an area above 0 and a positive size. Rects
 * stay in text order, because painting lets a later one overwrite an earlier one.
 */
#include "tablebet/Outline.h"

#include <algorithm>
#include <sstream>

namespace tablebet {

std::optional<Outline> ParseOutline(std::string_view text, std::string* error) {
    Outline out;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](const char* why) -> std::optional<Outline> {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // Cut before the words are split, so a comment after an item is not taken for a surplus
        // word. Lines left blank are skipped but still counted for the error text.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind)) continue;
        std::string rest;
        if (kind == "rect") {
            OutlineRect r;
            if (!(words >> r.area >> r.left >> r.top >> r.right >> r.bottom) || (words >> rest))
                return fail("rect needs area left top right bottom");
            if (r.area <= 0 || r.left >= r.right || r.top >= r.bottom)
                return fail("rect must have an area above 0 and a positive size");
            out.rects.push_back(r);
        } else if (kind == "seat") {
            OutlineSeat s;
            if (!(words >> s.area >> s.x >> s.y) || (words >> rest))
                return fail("seat needs area x y");
            // Area 0 is allowed here but not for a rect, whose number would read as no area in the
            // grid.
            if (s.area < 0) return fail("seat area below 0");
            out.seats.push_back(s);
        } else {
            return fail("unknown item");
        }
    }
    return out;
}

std::vector<int> PaintOutline(const Outline& outline, int width, int height) {
    std::vector<int> cells(static_cast<size_t>(width) * height, 0);
    for (const auto& r : outline.rects) {
        const int x0 = std::max(r.left, 0), x1 = std::min(r.right, width);
        const int y0 = std::max(r.top, 0), y1 = std::min(r.bottom, height);
        // A rect wholly left of the grid, say with right at -5, has x0 = 0 and x1 = -5; the max
        // below makes that an empty fill.
        for (int y = y0; y < y1; ++y)
            std::fill(cells.begin() + y * width + x0, cells.begin() + y * width + std::max(x0, x1),
                      r.area);
    }
    return cells;
}

}  // namespace tablebet
