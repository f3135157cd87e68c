/*
 * Gives a test its own folder under the system's temporary directory, with helpers that write and
 * read whole files as raw bytes.
 */
#pragma once
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A fresh folder per test, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // The process id keeps parallel runs apart, the clock value folders within one run.
        path = std::filesystem::temp_directory_path() /
               ("vcl_" + std::to_string(::getpid()) + "_" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        // Binary mode leaves CR LF alone; the temporary stream closes at the end of this
        // statement.
        std::ofstream(path / name, std::ios::binary) << bytes;
        return path / name;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};
