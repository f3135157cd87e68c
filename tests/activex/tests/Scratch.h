#pragma once
// A fresh folder per test, with the files the control reads and a stand-in
// "Patch557.exe" that writes down where and as what it ran.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace activex_test {

namespace fs = std::filesystem;

struct Scratch {
    fs::path path;
    Scratch() {
        path = fs::temp_directory_path() /
               ("activex_" + std::to_string(::getpid()) + "_" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(path);
        path = fs::canonical(path);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path Write(const fs::path& name, const std::string& bytes) const {
        fs::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << bytes;
        return path / name;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A program that appends "$PWD|$0" to marker.
    fs::path FakeProgram(const fs::path& folder, const fs::path& marker) const {
        fs::path p = Write(folder / "Patch557.exe",
                           "#!/bin/sh\necho \"$PWD|$0\" >> '" + marker.string() + "'\n");
        ::chmod(p.c_str(), 0755);
        return p;
    }
};

}  // namespace activex_test
