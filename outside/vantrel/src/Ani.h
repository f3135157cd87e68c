// The ".ani" animation file: one picture cut into cells and numbered motions
// of cell lists with delays. A text file of sections and keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct AniMotionDef {
    int number = 0;
    std::string name;
    bool loop = false;
    std::vector<int> frames;  // cells
    std::vector<int> delays;  // surface frames per cell, each at least 1
};

struct AniDef {
    std::string file;  // picture, relative to the ".ani" file's folder
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<AniMotionDef> motions;  // ordered by number
};

// nullopt (with error set) when the text is not a usable animation.
std::optional<AniDef> ParseAni(std::string_view text, std::string* error = nullptr);

}  // namespace vantrel
