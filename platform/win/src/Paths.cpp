/*
 * Finds the running program through the /proc/self/exe link and a system folder through an
 * environment variable; a failed link lookup yields an empty path, and an unset or empty variable
 * yields /etc.
 */
#include "win/Paths.h"

namespace win {

std::filesystem::path ProgramPath() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

std::filesystem::path ProgramFolder() {
    return ProgramPath().parent_path();
}

}  // namespace win

#include <cstdlib>

namespace win {

std::filesystem::path WindowsDirectory() {
    const char* dir = std::getenv("CASINO_WINDOWS_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("/etc");
}

}  // namespace win
