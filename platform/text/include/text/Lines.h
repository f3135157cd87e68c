#pragma once
// Text files read as lines, the way the system's files are written: lines end
// in LF or CR LF, and the last one may have no line end at all.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace text {

// The lines of file, each without its line end; nullopt when the file cannot
// be opened or is a folder. An empty file has no lines; "a\n" has one.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file);

}  // namespace text
