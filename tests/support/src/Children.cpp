/*
 * Finds the live direct children of the calling process that run a given executable, by walking
 * the numbered folders of /proc.
 */
#include "support/Children.h"

#include <unistd.h>

#include <sstream>
#include <string>

#include "support/Files.h"

namespace support {

std::vector<pid_t> ChildrenRunning(const std::filesystem::path& program) {
    std::vector<pid_t> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ReadAll(e.path() / "stat");
        // The command name in parentheses may hold spaces or ')' itself, so parsing starts after
        // the last one: "12 (a b) S 7" gives state S, parent 7.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 2 > stat.size()) continue;
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        // A zombie has already ended and only waits to be reaped.
        if (parent != ::getpid() || state == 'Z') continue;
        if (fs::read_symlink(e.path() / "exe", ec) == program)
            found.push_back(pid_t(std::stoi(name)));
    }
    return found;
}

}  // namespace support
