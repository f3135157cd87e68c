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
