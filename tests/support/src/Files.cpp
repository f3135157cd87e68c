/*
 * Reads whole files and gives a test a scratch folder that lives as long as its TempDir object.
 */
#include "support/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace support {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TempDir::TempDir(std::string_view tag) {
    std::string name = std::string(tag) + "_" + std::to_string(::getpid());
    // Outside a running test there is no test info, and the name is just tag and pid.
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += "_";
        for (char c : std::string(info->name()))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    path_ = fs::temp_directory_path() / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // Errors are dropped, since a destructor must not throw.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace support
