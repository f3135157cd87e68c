// Child processes of the test that run a program.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <vector>

namespace support {

// This process's living children (zombies left out) whose executable is program.
std::vector<pid_t> ChildrenRunning(const std::filesystem::path& program);

}  // namespace support
