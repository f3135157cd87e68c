// Build-time generator: turns a table outline into constant C++ data, the
// area map of every screen pixel and, when the outline has seats, the chip
// position of every area.
//   tablebet-mapgen OUTLINE OUT.cpp NAME int8|int32 AREAS
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tablebet/Outline.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: tablebet-mapgen OUTLINE OUT.cpp NAME int8|int32 AREAS\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto outline = tablebet::ParseOutline(text.str(), &error);
    if (!outline) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    const std::string name = argv[3], type = argv[4] == std::string("int8") ? "int8_t" : "int32_t";
    const int areas = std::stoi(argv[5]);
    for (const auto& r : outline->rects) {
        if (r.area > areas || (type == "int8_t" && r.area > 127)) {
            std::cerr << argv[1] << ": area " << r.area << " out of range\n";
            return 1;
        }
    }
    const auto cells = tablebet::PaintOutline(*outline);
    std::ostringstream out;
    out << "// Generated from " << argv[1] << " by tablebet-mapgen; do not edit.\n";
    out << "#include <cstdint>\n\nnamespace tablebet::generated {\n\n";
    out << "extern const " << type << " " << name << "Map[800 * 600];\n";
    out << "const " << type << " " << name << "Map[800 * 600] = {\n";
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) out << cells[y * 800 + x] << ',';
        out << '\n';
    }
    out << "};\n";
    if (!outline->seats.empty()) {
        std::vector<std::pair<int, int>> seats(areas + 1, {0, 0});
        for (const auto& s : outline->seats) {
            if (s.area > areas) {
                std::cerr << argv[1] << ": seat area " << s.area << " out of range\n";
                return 1;
            }
            seats[s.area] = {s.x, s.y};
        }
        out << "\nextern const int32_t " << name << "Seats[" << areas + 1 << "][2];\n";
        out << "const int32_t " << name << "Seats[" << areas + 1 << "][2] = {\n";
        for (const auto& [x, y] : seats) out << "{" << x << "," << y << "},\n";
        out << "};\n";
    }
    out << "\n}  // namespace tablebet::generated\n";
    std::ofstream file(argv[2]);
    file << out.str();
    return file ? 0 : 1;
}
