#include "text/Lines.h"

#include <fstream>

namespace text {

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file) {
    // A folder opens as a stream that reads nothing: it is no file either.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace text
