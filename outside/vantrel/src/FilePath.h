// Finding a program's files as the system's home platform does: backslashes
// separate folders and a name absent as written matches without letter case.
#pragma once

#include <filesystem>
#include <string_view>

namespace vantrel {

// ASCII letters compare without case; both bytes of a double-byte character
// compare as they are.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// p when it exists, else the existing path whose names match p's without
// letter case; empty when there is none.
std::filesystem::path MatchCase(const std::filesystem::path& p);

// A relative name is looked up in the media folder, then in the program
// folder, never in the current folder. The result names the file for a debug
// line even when it does not exist.
std::filesystem::path FindFile(std::string_view name, const std::filesystem::path& media,
                               const std::filesystem::path& program);

}  // namespace vantrel
