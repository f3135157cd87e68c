// One scratch file per fuzzing process, rewritten for every input.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

// The folder is made on the first call and reused after that; the process id in its name keeps
// parallel processes apart.
inline std::filesystem::path ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("casino-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// A folder inside name must already exist, since ofstream creates none.
inline std::filesystem::path WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
    const auto path = ScratchDir() / name;
    // The unnamed stream closes here, before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

}  // namespace fuzz
