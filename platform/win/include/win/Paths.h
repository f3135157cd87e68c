#pragma once
#include <filesystem>

namespace win {

// The running executable and its folder (from /proc/self/exe).
std::filesystem::path ProgramPath();
std::filesystem::path ProgramFolder();

}  // namespace win

namespace win {

// The Windows folder: CASINO_WINDOWS_DIR when set, else /etc.
std::filesystem::path WindowsDirectory();

}  // namespace win
